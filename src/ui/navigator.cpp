/*
 * Lays out a message panel and a framed picture holding two small mouths, each toggled by its own
 * timer. The constructor builds the controls and then puts them in their design state, with mouths
 * hidden and timers stopped; the timers run once a user of the window starts them.
 */
#include "ui/navigator.h"

#include "ui/layer.h"

namespace brova::ui {

navigatorwindow::navigatorwindow(const QString& caption, int clientwidth, int clientheight,
                                 bool controlbox, QRect panel, QRect portrait)
    : form(caption, clientwidth, clientheight, controlbox)
{
    Label1 = label(client(), panel.x(), panel.y(), panel.width(), panel.height());
    Label1->setObjectName("Label1");
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet("QLabel#Label1 { background: white; color: black; border: 1px solid black; padding: 2px; }");
    Label1->lower();

    Picture1 = picturebox(client(), portrait.x(), portrait.y(), portrait.width(), portrait.height());
    Picture1->setObjectName("Picture1");
    // Child positions count from the outer edge of the frame, so its width is added: 1410 twips
    // are 94 pixels, plus the inset.
    const int inset = Picture1->frameWidth();
    mouse1 = image(Picture1, px(1410) + inset, px(1170) + inset, 15, 11, picture("mouse1"));
    mouse2 = image(Picture1, px(1440) + inset, px(1170) + inset, 11, 11, picture("mouse2"));
    mouse1->setObjectName("mouse1");
    mouse2->setObjectName("mouse2");

    mtimer1 = new QTimer(this);
    mtimer1->setInterval(300);
    connect(mtimer1, &QTimer::timeout, this, [this] { mouthblink(mouse1); });
    mtimer2 = new QTimer(this);
    mtimer2->setInterval(300);
    connect(mtimer2, &QTimer::timeout, this, [this] { mouthblink(mouse2); });
    // The base constructor cannot reach this override, so it is called here, once the controls it
    // touches exist.
    navigatorwindow::design();
}

// isHidden reads the mouth's own flag; isVisible would also depend on the window being shown.
void navigatorwindow::mouthblink(QLabel* mouth) { mouth->setVisible(mouth->isHidden()); }

QPixmap navigatorwindow::storedportrait() { return picture("portrait"); }

void navigatorwindow::design()
{
    mouse1->hide();
    mouse2->hide();
    mtimer1->stop();
    mtimer2->stop();
}

} // namespace brova::ui
