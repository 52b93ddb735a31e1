/*
 * One notice window serves every message: shownotice fills it, shows it modally and unloads it,
 * while design picks the portrait and onload the place.
 */
#include "core/notice.h"

#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(notice)

namespace brova {

notice::notice() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7695, 3855)
{
    okbutton = ui::button(client(), 6000, 3360, 1575, 375, QStringLiteral("ＯＫ"));
    Label1->setContentsMargins(ui::px(120), ui::px(240), ui::px(120), 0);
    connect(okbutton, &QPushButton::clicked, this, [this] { hidewindow(); });
    setTabOrder(okbutton, Picture1);
    ui::passfocus(Picture1, [this] { return okbutton; });
    notice::design();
}

void notice::design()
{
    ui::navigatorwindow::design();
    QPixmap face = ui::navpicture(QStringLiteral("tave1.bmp"));
    // A picture that cannot be loaded comes back null; the stored portrait then takes its place.
    Picture1->setPixmap(face.isNull() ? storedportrait() : face);
}

void notice::onload()
{
    if (ui::boardwindow() && ui::boardwindow()->isVisible())
        centeronmap();
    else
        centeronscreen();
    okbutton->setFocus();
}

void shownotice(const QString& text)
{
    notice& n = win::notice();
    // Unloading lets onload run again, so the place follows whether the board is visible now.
    n.unload();
    n.Label1->setText(text);
    n.showmodal();
    n.unload();
}

} // namespace brova
