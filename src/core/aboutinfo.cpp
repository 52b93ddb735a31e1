#include "core/aboutinfo.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(aboutinfo)

namespace brova {

aboutinfo::aboutinfo() : ui::navigatorwindow(QStringLiteral("INFORMATION"), 7695, 3855)
{
    QWidget* c = client();
    Label2 = ui::label(c, 240, 240, 3975, 495, QStringLiteral("BROVA"));
    Label2->setObjectName("Label2");
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont f(QStringLiteral("Times New Roman"));
    f.setPointSizeF(20.25);
    f.setBold(true);
    Label2->setFont(f);
    ui::onwhite(Label2);

    // The icons sit on the name's white strip, one on each side of the name.
    Picture2 = ui::picturebox(c, 960, 240, 495, 495, false);
    Picture2->setObjectName("Picture2");
    Picture3 = ui::picturebox(c, 3000, 240, 495, 495, false);
    Picture3->setObjectName("Picture3");
    for (QLabel* p : {Picture2, Picture3}) {
        p->setPixmap(ui::windowicon());
        ui::onwhite(p);
    }

    Label4 = ui::label(c, 1440, 1680, 1815, 255, QStringLiteral("作った日：1996/5/19"));
    Label4->setObjectName("Label4");
    Label4->setWordWrap(false); // one line, a little wider than drawn: the substituted font runs wider
    ui::onwhite(Label4);

    Picture1->setPixmap(storedportrait());

    okbutton = ui::button(c, 6000, 3360, 1575, 375, QStringLiteral("OK"));
    okbutton->setObjectName("okbutton");
    okbutton->setDefault(true);
    connect(okbutton, &QPushButton::clicked, this, [this] {
        // The mouth stops for good: later showings in this run keep it still.
        mtimer1->stop();
        hidewindow();
    });
}

// The mouth opens and shuts from the load on; the window is loaded once per run, since OK
// only hides it.
void aboutinfo::onload() { mtimer1->start(); }

} // namespace brova
