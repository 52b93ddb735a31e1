/*
 * A timer keeps drawing a number and showing its amount until STOP books that amount on the
 * current player, added or taken by direction. The label and the booking both use amount(), so the
 * player gets the figure on display.
 */
#include "core/roulette.h"

#include <QPalette>

#include "core/bank.h"
#include "core/map.h"
#include "core/money.h"
#include "core/state.h"
#include "ui/layer.h"

namespace brova {

// Only the pointer to the sound name is kept, so that string must outlive the window; the other
// texts are copied into QStrings.
roulette::roulette(const look& l)
    : ui::form(QString::fromUtf8(l.caption), l.clientwidth, 1095), sound(l.sound),
      direction(l.direction)
{
    QPalette colour;
    colour.setColor(QPalette::WindowText, QColor(ui::bgr(l.colour)));

    Label3 = ui::label(client(), 120, 120, l.signwidth, 255, QString::fromUtf8(l.sign));
    Label3->setFont(ui::gamefont(9, true));
    Label3->setPalette(colour);

    amountbox = ui::label(client(), 720, 120, 2175, 255);
    amountbox->setAlignment(Qt::AlignRight | Qt::AlignTop);
    amountbox->setPalette(colour);

    Label2 = ui::label(client(), 3000, 120, 615, 255, QStringLiteral("ﾋﾞｰｽﾞ"));
    Label2->setFont(ui::gamefont(9, true));

    stopbutton = ui::button(client(), 1080, 600, 1575, 375, QStringLiteral("STOP"));
    stopbutton->setDefault(true);
    connect(stopbutton, &QPushButton::clicked, this, &roulette::stopclick);

    Timer1 = new QTimer(this);
    Timer1->setInterval(30);
    connect(Timer1, &QTimer::timeout, this, &roulette::timertick);
}

void roulette::design()
{
    // Number and label are reset together; the label stays blank until the first tick.
    roulettenum = 0;
    amountbox->clear();
    stopbutton->setDefault(true);
    Timer1->start();
}

void roulette::onload()
{
    // Placed once; a roulette is hidden, never unloaded, and keeps this place.
    placebymap(5205, 4335);
}

int32_t roulette::amount() const { return rouletteamount(roulettenum, gamedata.year); }

void roulette::timertick()
{
    roulettenum = static_cast<int16_t>(ui::randomdraw(9));
    amountbox->setText(QString::number(amount()));
}

void roulette::stopclick()
{
    // With the timer stopped, no tick can change the number before it is booked.
    Timer1->stop();
    ui::playsound(QString::fromUtf8(sound));
    // A direction of -1 turns the amount into a loss; the product is a double, so addmoney can
    // clamp the new balance.
    addmoney(gamedata.money(currentplayer), double(direction) * amount());
    // The window is hidden, not unloaded, so the timer is set going again here for the next
    // showing.
    Timer1->start();
    hidewindow();
    // The board is loaded whenever a car can stop on a roulette square.
    if (win::map().loaded())
        win::map().showwindow();
}

} // namespace brova
