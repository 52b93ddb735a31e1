#include "core/map.h"

#include "cities/townmap.h"
#include "core/boardtable.h"
#include "core/notice.h"
#include "core/sisyutu.h"
#include "core/syunyu.h"
#include "ending/endinginfo.h"
#include "events/ibentinfo.h"
#include "core/state.h"
#include "ui/layer.h"

namespace brova {

namespace {

// How the board picture moves for a step in each direction, and which step undoes it.
constexpr int boardmove[5][2] = {{0, 0}, {0, 64}, {64, 0}, {0, -64}, {-64, 0}};
constexpr int16_t reverse[5] = {0, 3, 4, 1, 2};

constexpr QRgb playercolour[5] = {0, ui::bgr(0xFF0000), ui::bgr(0x0000FF), ui::bgr(0x00FF00),
                                  ui::bgr(0x00FFFF)};

} // namespace

// Prepares the next step of player Index: the steps left, the square, the open arrows.
void map::pmove(int16_t Index)
{
    player[Index]->show();
    Label1->setText(QStringLiteral("あと%1マスです").arg(stepsleft(Index)));
    position(Index);
    moveenabled(Index);
    keyenabled = 1;
}

void map::moveenabled(int16_t Index)
{
    const int16_t kind = posexit(Index);
    if (kind >= 1 && kind <= 12) {
        // The buttons read the square table's own exits: north, west, south, east.
        const exits e = openexits(kind);
        button[1]->setEnabled(e.north);
        button[2]->setEnabled(e.west);
        button[3]->setEnabled(e.south);
        button[4]->setEnabled(e.east);
    }
    if (kind == 12)
        lastbutton(Index) = 10;
    lastbuttoncheck();
}

// A car never turns straight back within a round's turn.
void map::lastbuttoncheck()
{
    for (int i = 1; i <= 4; ++i)
        if (lastbutton(i) == 10)
            button[1]->setEnabled(true);
    const int16_t last = lastbutton(currentplayer);
    if (last >= 1 && last <= 4)
        button[reverse[last]]->setEnabled(false);
}

void map::setmappos()
{
    gamedata.mapleft(moveplayer) = int16_t(mappic->x());
    gamedata.maptop(moveplayer) = int16_t(mappic->y());
}

// One step of the current player's car: the board moves, the car stays in the middle.
void map::arrowclick(int16_t dir)
{
    bankmsg1->clear();
    bankmsg2->clear();
    lastbutton(currentplayer) = dir;
    moveplayer = currentplayer;
    const int16_t i = moveplayer;
    const std::array<QLabel*, 5>* stores[5] = {nullptr, &player2, &player3, &player1, &player4};
    player[i]->show();
    player[i]->setPixmap((*stores[dir])[i]->pixmap());
    ui::playsound(QStringLiteral("move.wav"));
    mappic->move(mappic->x() + boardmove[dir][0], mappic->y() + boardmove[dir][1]);
    setmappos();
    player[i]->move(288 - gamedata.mapleft(i), 160 - gamedata.maptop(i));
    stepsleft(i) = int16_t(stepsleft(i) - 1);
    if (stepsleft(i) != 0) {
        pmove(i);
        return;
    }
    landing(i);
}

// The end of a move: what the square does, then the turn passes and the next roll opens.
void map::landing(int16_t i)
{
    position(i);
    switch (poskind) {
    case 1:
        ibentmsg1();
        break;
    case 2:
        win::syunyu().load();
        win::syunyu().showmodal();
        break;
    case 3:
        win::sisyutu().load();
        win::sisyutu().showmodal();
        break;
    case 4:
        bankmsg();
        break;
    default:
        // A city the working file no longer holds whole is not entered: its window would
        // show the city read before, and a purchase would write that one over this record.
        if (poskind >= 10 && poskind <= 29 && !readcity(poskind - 9)) {
            shownotice(QStringLiteral("ファイル「%1」からこの都市のデータが読めないので、この都市には入れません。")
                           .arg(QString::fromLatin1(workingtownfile)));
            break;
        }
        win::townmap().load();
        win::townmap().disptown();
        win::townmap().showmodal();
        break;
    }
    if (ui::programended())
        return;

    // A player number past the recorded number of players (a record changed outside the
    // game) closes the round as well, so that no turn goes to a player who is not there.
    int16_t next;
    if (i >= gamedata.players) {
        currentplayer = 1;
        turnchange();
        if (ui::programended())
            return;
        next = 1;
    } else {
        next = int16_t(i + 1);
        currentplayer = next;
    }
    player[i]->hide();
    mappic->move(gamedata.mapleft(next), gamedata.maptop(next));
    player[next]->move(288 - gamedata.mapleft(next), 160 - gamedata.maptop(next));
    player[next]->show();
    showturn(next);
    opendice();
}

// Whose turn it is: name in his colour, his money, the message line.
void map::showturn(int16_t Index)
{
    const QString name = trimname(gamedata.playername(Index));
    namebox->setText(name);
    QPalette p = namebox->palette();
    p.setColor(QPalette::WindowText, playercolour[Index]);
    namebox->setPalette(p);
    moneybox->setText(QString::number(gamedata.money(Index)));
    Label1->setText(name + QStringLiteral("さんの番です"));
}

// The end of a round: a possible event, the calendar, the year notices, the ending.
void map::turnchange()
{
    const int d = ui::randomdraw(5);
    const int x = d + 4 - gamedata.players;
    if (x == 1 || x == 2) {
        win::ibentinfo().load();
        win::ibentinfo().start();
        win::ibentinfo().showmodal();
    }

    lastbutton = {};

    if (gamedata.month == 12) {
        gamedata.month = 1;
        gamedata.year = int16_t(gamedata.year + 1);
        const int n = gamedata.year;
        const int y = gamedata.years;
        if (n < y || n == y) {
            ibentinfo& info = win::ibentinfo();
            info.load();
            if (n < y) {
                info.Label1->setText(QStringLiteral("%1年目です").arg(n));
                info.Picture1->setPixmap(ui::navpicture(QStringLiteral("tave1.bmp")));
            } else {
                info.Label1->setText(
                    QStringLiteral("%1年目、最後の年になりました 皆さん頑張ってください！").arg(n));
                info.Picture1->setPixmap(ui::navpicture(QStringLiteral("tave2.bmp")));
            }
            ui::playsound(QStringLiteral("info.wav"));
            info.showmodal();
        }
        if (n == y + 1) {
            win::endinginfo().load();
            win::endinginfo().ending();
            ui::playsound(QStringLiteral("claps.wav"));
            win::endinginfo().showmodal();
            if (ui::programended())
                return;
        }
    } else {
        gamedata.month = int16_t(gamedata.month + 1);
    }

    ninzubox->setText(QString::number(gamedata.players));
    nensubox->setText(QString::number(gamedata.years));
    nokoribox->setText(QStringLiteral("あと%1年です").arg(gamedata.years - gamedata.year + 1));
    yearbox->setText(QString::number(gamedata.year));
    monthbox->setText(QString::number(gamedata.month));
}

} // namespace brova
