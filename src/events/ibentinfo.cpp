/*
 * Runs one random event and reports it in the navigator window. start() draws the event and a
 * player, then calls one of three handlers, which sets the picture, sound and message and books
 * the money at once; okclick() only tidies up and hides the window. The drawn event goes into the
 * shared eventkind, the player into eventplayer. The window stays loaded between events, so
 * start() and okclick() must clear what the previous event left.
 */
#include "events/ibentinfo.h"

#include "core/money.h"
#include "core/moneylines.h"
#include "core/state.h"
#include "events/eventrules.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(ibentinfo)

namespace brova {

ibentinfo::ibentinfo() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7695, 3840)
{
    bluemsgbox = ui::label(client(), 240, 1680, 3975, 255);
    bluemsgbox->setObjectName("bluemsgbox");
    bluemsgbox->setWordWrap(false);
    bluemsgbox->setAutoFillBackground(true);
    bluemsgbox->setStyleSheet("QLabel { background: white; color: rgb(0, 0, 255); }");
    redmsgbox = ui::label(client(), 240, 2040, 3975, 255);
    redmsgbox->setObjectName("redmsgbox");
    redmsgbox->setWordWrap(false);
    redmsgbox->setAutoFillBackground(true);
    redmsgbox->setStyleSheet("QLabel { background: white; color: rgb(255, 0, 0); }");

    okbutton = ui::button(client(), 6000, 3360, 1575, 375, QStringLiteral("OK"));
    okbutton->setObjectName("okbutton");
    okbutton->setDefault(true);
    connect(okbutton, &QPushButton::clicked, this, &ibentinfo::okclick);
    setTabOrder(okbutton, Picture1);

    // Created hidden at first use and never unloaded: load it now, so that a notice
    // written into it before its first showing stays.
    load();
    movetw(2295, 2790);
}

void ibentinfo::design()
{
    navigatorwindow::design();
    Label1->clear();
    bluemsgbox->clear();
    redmsgbox->clear();
    eventplayer = 0;
}

// Label1 is not cleared here because each handler writes it. The two message boxes are, since a
// handler may fill just one of them and the other would keep an old line.
void ibentinfo::start()
{
    centeronmap();
    bluemsgbox->clear();
    redmsgbox->clear();
    eventkind = static_cast<int16_t>(ui::randomdraw(3));
    // A game record that claims no player at all still gets player 1, never an endless draw.
    const int players = gamedata.players < 1 ? 1 : gamedata.players;
    // Draws out of four and repeats until the number belongs to a player: in a game of two, a 3 or
    // 4 is thrown away. Only the birthday uses the result.
    do
        eventplayer = static_cast<int16_t>(ui::randomdraw(4));
    while (eventplayer > players);
    switch (eventkind) {
    case 1:
        ibent1();
        break;
    case 2:
        ibent2();
        break;
    case 3:
        ibent3();
        break;
    }
    okbutton->setFocus();
}

// A lone player simply receives a present and nobody pays. With more players the gift is shared
// out: with 3 players, a draw of 2 and year 1 the gift is 100 * 3 * 1 = 300 and each share 300 / 2
// = 150. The red line shows one share, not the sum.
void ibentinfo::ibent1()
{
    Picture1->setPixmap(ui::navpicture("tave1.bmp"));
    mtimer1->start();
    ui::playsound("info.wav");

    const int b = eventplayer;
    const QString name = trimmedname(b);
    const int year = gamedata.year;
    if (gamedata.players == 1) {
        const int32_t a = events::birthdaypresent(ui::randomdraw(5), year);
        Label1->setText(QStringLiteral("突然ですが、今日は") + name +
                        QStringLiteral("の誕生日です おめでとう！"));
        bluemsgbox->setText(gainline(name, a));
        addmoney(gamedata.money(b), a);
        // Leaves before the share is computed, which would divide by zero for one player.
        return;
    }
    const int players = gamedata.players;
    const int32_t a = events::birthdaygift(ui::randomdraw(players), year);
    const int32_t s = events::birthdayshare(a, players);
    Label1->setText(QStringLiteral("突然ですが、今日は") + name +
                    QStringLiteral("の誕生日です 他のプレイヤーから贈り物が届きました"));
    bluemsgbox->setText(gainline(name, a));
    redmsgbox->setText(lossline(QStringLiteral("他のプレイヤー"), s));
    addmoney(gamedata.money(b), a);
    // Every other slot sends its share, also the slots no player uses.
    for (int k = 1; k <= 4; ++k)
        if (k != b)
            addmoney(gamedata.money(k), -s);
}

// One draw serves everybody: the amount shown is what each of the four slots receives, whether or
// not a player uses it.
void ibentinfo::ibent2()
{
    ui::playsound("cash.wav");
    mtimer1->start();
    Picture1->setPixmap(ui::navpicture("tave2.bmp"));
    Label1->setText(QStringLiteral("好景気でプレイヤー全員に臨時収入が入りました"));
    const int32_t a = events::boomgain(ui::randomdraw(10), gamedata.year);
    bluemsgbox->setText(QStringLiteral("全員、プラス") + QString::number(a) + QStringLiteral("ﾋﾞｰｽﾞ"));
    for (int k = 1; k <= 4; ++k)
        addmoney(gamedata.money(k), a);
}

// Animated by mtimer2, where the other two events use mtimer1. A draw of 2 in year 3 gives 600 / 3
// * 2 = 400, taken from each of the four slots; the amount is kept positive for the message and
// negated only when booked.
void ibentinfo::ibent3()
{
    Picture1->setPixmap(ui::navpicture("tave3.bmp"));
    mtimer2->start();
    ui::playsound("lost.wav");
    Label1->setText(QStringLiteral("不景気のためプレイヤー全員が緊急出費"));
    const int32_t a = events::recessionloss(ui::randomdraw(3), gamedata.year);
    redmsgbox->setText(QStringLiteral("全員、マイナス") + QString::number(a) + QStringLiteral("ﾋﾞｰｽﾞ"));
    for (int k = 1; k <= 4; ++k)
        addmoney(gamedata.money(k), -a);
}

void ibentinfo::okclick()
{
    bluemsgbox->clear();
    redmsgbox->clear();
    // Which timer is running depends on the event, so both are stopped; stopping an idle QTimer
    // does nothing.
    mtimer1->stop();
    mtimer2->stop();
    mouse1->hide();
    mouse2->hide();
    // Hidden rather than unloaded, so the window and its widgets are kept for the next event.
    hidewindow();
}

} // namespace brova
