// Every change of money and percent, from every place that makes one, near both ends of
// the 32-bit range: a result beyond the range stops at its end and never wraps round.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <limits>

#include "testmain.h"
#include "cities/shop.h"
#include "cities/townmap.h"
#include "core/map.h"
#include "core/money.h"
#include "core/sisyutu.h"
#include "core/state.h"
#include "core/syunyu.h"
#include "events/ibentinfo.h"
#include "events/shop1info.h"
#include "events/shop3info.h"
#include "events/shop6info.h"
#include "events/shop7info.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

constexpr int lo = std::numeric_limits<int32_t>::min();
constexpr int hi = std::numeric_limits<int32_t>::max();

enum source {
    incomeroulette,
    expenseroulette,
    bank,
    visitfee,
    buying,
    investing,
    birthday,     // a game of one player
    birthdaygift, // a game of four players
    boom,
    recession,
    shopboom,
    offergain,
    offerloss,
    bombpayment,
    bombdamage,
    robbery,
};

// A free place of the city, or one owned by `owner`, at `price` and `percent`.
townrecord town(int owner, int price, int percent, int kind = 1, int places = 1)
{
    townrecord t;
    t.townname = namefield(QStringLiteral("港町"));
    for (int s = 1; s <= 4; ++s) {
        t.slotname(s) = namefield(QStringLiteral("店%1").arg(s));
        t.slotprice(s) = 1000;
        t.slotpercent(s) = 10;
    }
    for (int s = 1; s <= places; ++s) {
        t.slotprice(s) = price;
        t.slotpercent(s) = static_cast<int16_t>(percent);
        t.slotowner(s) = static_cast<int16_t>(owner);
        t.slotkind(s) = static_cast<int16_t>(owner ? kind : 0);
    }
    return t;
}

// The working city file with `city` as city 3 and free places elsewhere; the current
// player stands on city 3.
void citiesaround(const townrecord& city)
{
    std::vector<townrecord> all(citycount, town(0, 1000, 10));
    all[2] = city;
    test::writecityfile(all);
    poskind = 12;
}

void stoproulette(roulette& w, int number)
{
    w.load();
    w.roulettenum = static_cast<int16_t>(number);
    w.stopclick();
}

// The shop event of `kind` on slot 1 of the city in townbuf, owned by player 1.
template <class dialog>
void runshopevent(dialog& w, int kind, const std::vector<std::pair<int, int>>& draws, int button = 0)
{
    townbuf = town(1, 1000, 10, kind);
    test::scriptdraws(draws);
    w.start(1);
    if (button == 1)
        w.button1->click();
    else if (button == 2)
        w.button2->click();
}

} // namespace

class test_money : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::catchprogramend();
        win::map().movetw(1500, 1500);
    }
    void init() { resetstate(); }
    void cleanup()
    {
        townmap& t = win::townmap();
        if (!t.cancelbutton->isHidden())
            t.cancelbutton->click(); // ends the choice, so that the next visit starts afresh
        test::hideall();
        win::shop().unload();
        resetstate();
    }

    // `draw` is the roulette's number, the event's multiple or a place's price; `extra` a
    // place's percent. Every balance starts at `before`; player `who` ends at `after`.
    void everysource_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("extra");
        QTest::addColumn<int>("who");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");

        // 9 x 100 x 99 = 89100
        QTest::newRow("income roulette, plain") << int(incomeroulette) << 3 << 7 << 0 << 1 << 1000 << 3100;
        QTest::newRow("income roulette at the top") << int(incomeroulette) << 99 << 9 << 0 << 1 << 2147483000 << hi;
        QTest::newRow("income roulette from the bottom") << int(incomeroulette) << 99 << 9 << 0 << 1 << lo << lo + 89100;
        QTest::newRow("expense roulette, plain") << int(expenseroulette) << 3 << 7 << 0 << 1 << 1000 << -1100;
        QTest::newRow("expense roulette at the bottom") << int(expenseroulette) << 99 << 9 << 0 << 1 << -2147483000 << lo;
        QTest::newRow("expense roulette from the top") << int(expenseroulette) << 99 << 9 << 0 << 1 << hi << hi - 89100;

        // Four places of player 1 in city 3; each slot's income is rounded (halves to even).
        // 2147483647 x 32767 / 100 is far beyond 32 bits: the income stops at the top.
        QTest::newRow("bank, each slot's income at the top") << int(bank) << 1 << hi << 32767 << 1 << lo << -1;
        QTest::newRow("bank, the sum of the slots at the top") << int(bank) << 1 << hi << 100 << 1 << lo << -1;
        // 4 x 10.5, rounded after every slot: 10, 20, 30, 40 (halves to even each time).
        QTest::newRow("bank, plain") << int(bank) << 1 << 210 << 5 << 1 << 100 << 140;
        QTest::newRow("bank, the add at the top") << int(bank) << 1 << 210 << 5 << 1 << hi - 5 << hi;

        // Four places of player 2, each bringing a fee of `draw` at `extra` %: 4 x 20000000.
        QTest::newRow("visiting fee, the visitor at the bottom") << int(visitfee) << 1 << 20000000 << 100 << 1 << lo + 1000 << lo;
        QTest::newRow("visiting fee, the owner at the top") << int(visitfee) << 1 << 20000000 << 100 << 2 << hi - 1000 << hi;
        QTest::newRow("visiting fee, plain") << int(visitfee) << 1 << 100 << 10 << 1 << 1000 << 600;

        QTest::newRow("buying, money equal to the price") << int(buying) << 1 << hi << 10 << 1 << hi << 0;
        QTest::newRow("buying, plain") << int(buying) << 1 << 1500 << 10 << 1 << 2000 << 500;
        // A price below zero comes only from a file changed outside the game.
        QTest::newRow("buying at a price below zero") << int(buying) << 1 << -2000 << 10 << 1 << 2147483000 << hi;
        QTest::newRow("investing, money equal to the price") << int(investing) << 1 << hi << 10 << 1 << hi << 0;
        QTest::newRow("investing, plain") << int(investing) << 1 << 1500 << 10 << 1 << 2000 << 500;
        QTest::newRow("investing at a price below zero") << int(investing) << 1 << -2000 << 10 << 1 << 2147483000 << hi;

        // 100 x 5 x 99 = 49500
        QTest::newRow("birthday present at the top") << int(birthday) << 99 << 5 << 0 << 1 << 2147480000 << hi;
        QTest::newRow("birthday present, plain") << int(birthday) << 2 << 3 << 0 << 1 << 1000 << 1600;
        // 100 x (4 + 1) x 99 = 49500 to player 1; 49500 / 3 = 16500 from every other slot.
        QTest::newRow("birthday gift at the top") << int(birthdaygift) << 99 << 4 << 0 << 1 << hi - 100 << hi;
        QTest::newRow("birthday share at the bottom") << int(birthdaygift) << 99 << 4 << 0 << 3 << lo + 100 << lo;
        QTest::newRow("birthday share, plain") << int(birthdaygift) << 1 << 1 << 0 << 2 << 1000 << 934;
        // 100 x 10 x 2 = 2000
        QTest::newRow("boom at the top") << int(boom) << 2 << 10 << 0 << 4 << 2147483000 << hi;
        QTest::newRow("boom, plain") << int(boom) << 2 << 10 << 0 << 4 << -500 << 1500;
        // 100 x 3 x 99 / 3 x 2 = 19800
        QTest::newRow("recession at the bottom") << int(recession) << 99 << 3 << 0 << 2 << -2147480000 << lo;
        QTest::newRow("recession, plain") << int(recession) << 1 << 1 << 0 << 2 << 1000 << 934;

        // The hotel's boom: 1000 x 10 x 99 = 990000
        QTest::newRow("shop boom at the top") << int(shopboom) << 99 << 10 << 0 << 1 << 2147000000 << hi;
        QTest::newRow("shop boom, plain") << int(shopboom) << 3 << 7 << 0 << 1 << 1000 << 22000;
        // The noodle shop's offer: 100 x 7 x 99 = 69300
        QTest::newRow("offer won at the top") << int(offergain) << 99 << 7 << 0 << 1 << hi << hi;
        QTest::newRow("offer won, plain") << int(offergain) << 1 << 3 << 0 << 1 << 1000 << 1300;
        // The park's offer: 1000 x 6 x 99 / 3 x 2 = 396000
        QTest::newRow("offer lost at the bottom") << int(offerloss) << 99 << 6 << 0 << 1 << lo + 1 << lo;
        QTest::newRow("offer lost, plain") << int(offerloss) << 1 << 1 << 0 << 1 << 1000 << 334;
        // 500 x 14 x 99 = 693000
        QTest::newRow("bomb payment at the bottom") << int(bombpayment) << 99 << 14 << 0 << 1 << -2147000000 << lo;
        QTest::newRow("bomb payment, plain") << int(bombpayment) << 2 << 3 << 0 << 1 << 1000 << -2000;
        // 1000 x 19 x 99 = 1881000
        QTest::newRow("bomb damage at the bottom") << int(bombdamage) << 99 << 19 << 0 << 1 << -2146000000 << lo;
        QTest::newRow("bomb damage, plain") << int(bombdamage) << 1 << 2 << 0 << 1 << 1000 << -1000;
        // 100 x 15 x 99 = 148500
        QTest::newRow("robbery at the bottom") << int(robbery) << 99 << 15 << 0 << 1 << lo << lo;
        QTest::newRow("robbery, plain") << int(robbery) << 2 << 4 << 0 << 1 << 1000 << 200;
    }
    void everysource()
    {
        QFETCH(int, source);
        QFETCH(int, year);
        QFETCH(int, draw);
        QFETCH(int, extra);
        QFETCH(int, who);
        QFETCH(int, before);
        QFETCH(int, after);
        test::datadir dir(false);
        gamedata.players = 4;
        gamedata.years = 99;
        gamedata.year = static_cast<int16_t>(year);
        gamedata.month = 1;
        for (int k = 1; k <= 4; ++k) {
            gamedata.playername(k) = namefield(QStringLiteral("P%1").arg(k));
            gamedata.money(k) = before;
        }
        currentplayer = 1;

        switch (source) {
        case incomeroulette: {
            syunyu w;
            stoproulette(w, draw);
            break;
        }
        case expenseroulette: {
            sisyutu w;
            stoproulette(w, draw);
            break;
        }
        case bank:
            citiesaround(town(1, draw, extra, 1, 4));
            win::map().bankmsg();
            break;
        case visitfee:
            citiesaround(town(2, draw * 100 / extra, extra, 1, 4));
            win::townmap().disptown();
            break;
        case buying: {
            citiesaround(town(0, draw, extra));
            townmap& t = win::townmap();
            t.disptown();
            t.button1->click();
            shop& s = win::shop();
            test::whenmodal(&s, [&s] {
                s.nameinputbox->setText(QStringLiteral("新店"));
                s.okbutton->click();
            });
            t.shopbutton[0]->click();
            QCOMPARE(townbuf.slotowner(1), int16_t(1));
            break;
        }
        case investing: {
            citiesaround(town(1, draw, extra));
            townmap& t = win::townmap();
            t.disptown();
            t.button2->click();
            t.shopbutton[0]->click();
            QCOMPARE(townbuf.slotpercent(1), int16_t(extra + 5));
            break;
        }
        case birthday:
            gamedata.players = 1;
            test::scriptdraws({{1, 3}, {1, 4}, {draw, 5}});
            win::ibentinfo().start();
            break;
        case birthdaygift:
            test::scriptdraws({{1, 3}, {1, 4}, {draw, 4}});
            win::ibentinfo().start();
            break;
        case boom:
            test::scriptdraws({{2, 3}, {1, 4}, {draw, 10}});
            win::ibentinfo().start();
            break;
        case recession:
            test::scriptdraws({{3, 3}, {1, 4}, {draw, 3}});
            win::ibentinfo().start();
            break;
        case shopboom:
            runshopevent(win::shop6info(), 6, {{1, 2}, {draw, 10}});
            break;
        case offergain:
            // not the boom, two captions, the first button wins, the gain
            runshopevent(win::shop1info(), 1, {{10, 10}, {1, 5}, {1, 5}, {1, 2}, {draw, 7}}, 1);
            break;
        case offerloss:
            runshopevent(win::shop7info(), 7, {{10, 10}, {1, 5}, {1, 5}, {1, 2}, {draw, 6}}, 2);
            break;
        case bombpayment:
            runshopevent(win::shop6info(), 6, {{2, 2}, {1, 2}, {draw, 14}}, 1);
            break;
        case bombdamage:
            runshopevent(win::shop6info(), 6, {{2, 2}, {2, 2}, {draw, 19}}, 2);
            break;
        case robbery:
            runshopevent(win::shop3info(), 3, {{12, 12}, {draw, 15}});
            break;
        }
        QCOMPARE(ui::scriptedleft(), std::size_t(0));
        QCOMPARE(gamedata.money(who), int32_t(after));
    }

    // An investment raises the percent by 5, up to the largest 16-bit value. One that would
    // pass it is neither made nor paid for, and the city window says why.
    void percentstops_data()
    {
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("raised"); // -1: refused
        QTest::newRow("10") << 10 << 15;
        QTest::newRow("5 below the top") << 32762 << 32767;
        QTest::newRow("4 below the top") << 32763 << -1;
        QTest::newRow("1 below the top") << 32766 << -1;
        QTest::newRow("at the top") << 32767 << -1;
    }
    void percentstops()
    {
        QFETCH(int, percent);
        QFETCH(int, raised);
        const bool refused = raised < 0;
        const int after = refused ? percent : raised;
        test::datadir dir(false);
        gamedata.players = 2;
        gamedata.year = 1;
        gamedata.money(1) = 5000;
        currentplayer = 1;
        citiesaround(town(1, 1000, percent));
        townmap& t = win::townmap();
        t.disptown();
        t.button2->click();
        // Pressed twice: a refusal stays a refusal and costs nothing either time.
        for (int press = 1; press <= 2 && (refused || press == 1); ++press)
            t.shopbutton[0]->click();
        QCOMPARE(townbuf.slotpercent(1), int16_t(after));
        QCOMPARE(t.percent[0]->text(), QString::number(after));
        QCOMPARE(gamedata.money(1), int32_t(refused ? 5000 : 4000));
        QCOMPARE(t.msgbox->text(), refused ? QStringLiteral("この店にはこれ以上増資できません！")
                                           : QStringLiteral("どの店に増資しますか？"));
        QByteArray b;
        QVERIFY(townfile.read(3, b));
        townrecord stored;
        QVERIFY(decode(b, stored));
        QCOMPARE(stored.slotpercent(1), int16_t(after));
    }
};

BROVA_TEST_MAIN(test_money)
#include "test_money.moc"
