/*
 * Rolls a die until the player stops it, then moves the car. Activation starts a timer whose ticks
 * each draw and show a new face; stopclick freezes the face, stores it as the current player's
 * steps and hands over to the map window.
 */
#include "core/dice.h"

#include "core/map.h"
#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(dice)

namespace brova {

dice::dice() : ui::form(QStringLiteral("DICE"), 1695, 1230)
{
    Timer1 = new QTimer(this);
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &dice::tick);

    stopbutton = ui::button(client(), 120, 720, 1455, 375, QStringLiteral("STOP"));
    stopbutton->setDefault(true);
    connect(stopbutton, &QPushButton::clicked, this, &dice::stopclick);

    auto grey = [](QLabel* l) {
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, QColor(ui::bgr(0x00C0C0C0)));
        l->setPalette(p);
        l->setAlignment(Qt::AlignCenter);
        l->setFocusPolicy(Qt::NoFocus);
    };
    dicemain = ui::picturebox(client(), 600, 120, 495, 495, false);
    grey(dicemain);
    for (int k = 0; k < 6; ++k) {
        dicepic[k] = ui::picturebox(client(), 240 + 480 * (k % 3), k < 3 ? 2520 : 3000, 495, 495, false);
        grey(dicepic[k]);
        dicepic[k]->setPixmap(ui::picture(QStringLiteral("dice%1").arg(k + 1)));
        dicepic[k]->hide();
    }
    // Runs after the faces are loaded, since it copies the first one's picture.
    dice::design();
}

void dice::design()
{
    Timer1->stop();
    dicemain->setPixmap(dicepic[0]->pixmap());
    shown = 1;
}

void dice::onload() { placebymap(7205, 4035); }

void dice::onactivate()
{
    // An activation while the window is hidden must not set the die rolling.
    if (isVisible())
        Timer1->start();
}

void dice::tick()
{
    ui::playsound(QStringLiteral("dice.wav"));
    diceface = static_cast<int16_t>(ui::randomdraw(6));
    shown = diceface;
    dicemain->setPixmap(dicepic[diceface - 1]->pixmap());
}

void dice::stopclick()
{
    // Stopped first, so that no further tick can replace the face being taken.
    Timer1->stop();
    // Before the first face of the run is drawn the design face, one pip, is on display.
    if (diceface < 1 || diceface > 6)
        diceface = static_cast<int16_t>(shown);
    // Has to be set before pmove, which is passed only the player and not the number of steps.
    stepsleft(currentplayer) = diceface;
    hidewindow();
    map& board = win::map();
    board.showwindow();
    if (board.mappic)
        board.mappic->setFocus();
    board.pmove(currentplayer);
}

} // namespace brova
