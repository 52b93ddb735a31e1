// The bank square's payout and the event square's dispatch to the event dialogs.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <map>

#include "testmain.h"
#include "core/bank.h"
#include "core/map.h"
#include "core/state.h"
#include "events/ibentinfo.h"
#include "events/shop1info.h"
#include "events/shop2info.h"
#include "events/shop3info.h"
#include "events/shop4info.h"
#include "events/shop5info.h"
#include "events/shop6info.h"
#include "events/shop7info.h"
#include "testsupport.h"
#include "ui/form.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// One owned (or named) place of the fixture: city, slot, owner, kind, price, percent.
struct place {
    int city, slot, owner, kind, price, percent;
};
using places = std::vector<place>;
using drawlist = std::vector<std::pair<int, int>>;

// Writes a working city file of 20 cities named "CITY1" .. "CITY20" holding the places
// given, and opens it as the game does.
void writetowns(const places& owned)
{
    std::vector<townrecord> towns(citycount);
    for (int c = 1; c <= citycount; ++c) {
        towns[c - 1].townname = namefield(QStringLiteral("CITY%1").arg(c));
        for (int s = 1; s <= 4; ++s) {
            towns[c - 1].slotname(s) = namefield(QStringLiteral("SHOP%1-%2").arg(c).arg(s));
            towns[c - 1].slotprice(s) = 100000; // a price nobody's income may include
            towns[c - 1].slotpercent(s) = 50;
        }
    }
    for (const place& p : owned) {
        townrecord& t = towns[p.city - 1];
        t.slotowner(p.slot) = static_cast<int16_t>(p.owner);
        t.slotkind(p.slot) = static_cast<int16_t>(p.kind);
        t.slotprice(p.slot) = p.price;
        t.slotpercent(p.slot) = static_cast<int16_t>(p.percent);
    }
    test::writecityfile(towns);
}

// The event windows that the event square may open, by kind (0: the general event).
ui::form* eventwindow(int kind)
{
    switch (kind) {
    case 0: return &win::ibentinfo();
    case 1: return &win::shop1info();
    case 2: return &win::shop2info();
    case 3: return &win::shop3info();
    case 4: return &win::shop4info();
    case 5: return &win::shop5info();
    case 6: return &win::shop6info();
    case 7: return &win::shop7info();
    default: return nullptr;
    }
}

// What one landing on an event square opened.
struct opened {
    ui::form* window = nullptr;
    int count = 0;
    int16_t slot = 0;     // eventslot while the window showed
    int16_t town = 0;     // eventtown while the window showed
    QString townname;     // townbuf's city while the window showed
};

// Runs map.ibentmsg1 expecting `expected` to open modally; records what showed.
opened landexpecting(ui::form* expected)
{
    opened o;
    test::whenmodal(expected, [&] {
        o.window = expected;
        ++o.count;
        o.slot = eventslot;
        o.town = eventtown;
        o.townname = townbuf.townname.trimmed();
        expected->hidewindow();
    });
    win::map().ibentmsg1();
    return o;
}

} // namespace

Q_DECLARE_METATYPE(places)
Q_DECLARE_METATYPE(drawlist)

class test_bank : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::catchprogramend(); }
    void init()
    {
        resetstate();
        ui::soundlog().clear();
        // The board's panel lines, when this build's board does not make them itself.
        map& m = win::map();
        if (!m.bankmsg1)
            m.bankmsg1 = new QLabel(m.client());
        if (!m.bankmsg2)
            m.bankmsg2 = new QLabel(m.client());
    }
    void cleanup()
    {
        test::hideall();
        resetstate();
    }

    void slotincomerounds_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("after");
        QTest::newRow("10.5 as the first slot") << 0 << 210 << 5 << 10;
        QTest::newRow("11.5 after an income of 1") << 1 << 210 << 5 << 12;
        QTest::newRow("2.5 down to even") << 0 << 50 << 5 << 2;
        QTest::newRow("3.5 up to even") << 0 << 70 << 5 << 4;
        QTest::newRow("no half") << 7 << 1234 << 15 << 192;
        QTest::newRow("price times percent beyond 32 bits")
            << 0 << 2000000000 << 10 << 200000000;
        QTest::newRow("negative income") << -3 << 210 << 5 << 8;
    }
    void slotincomerounds()
    {
        QFETCH(int, before);
        QFETCH(int, price);
        QFETCH(int, percent);
        QFETCH(int, after);
        QCOMPARE(addslotincome(before, price, static_cast<int16_t>(percent)), after);
    }

    // The whole payout through the board's method: income, money, sounds and the two lines.
    void bankpays_data()
    {
        QTest::addColumn<places>("owned");
        QTest::addColumn<int>("expected");
        QTest::newRow("no shops") << places{{5, 1, 1, 1, 300, 10}} << 0;
        QTest::newRow("first slot 10.5") << places{{4, 2, 2, 1, 210, 5}} << 10;
        QTest::newRow("after an income of 1")
            << places{{4, 1, 2, 1, 20, 5}, {4, 2, 2, 1, 210, 5}} << 12;
        // Rounded after every slot: 10.5 gives 10, then 20.5 gives 20 (not 21 in total).
        QTest::newRow("two halves in turn")
            << places{{4, 1, 2, 1, 210, 5}, {9, 3, 2, 2, 210, 5}} << 20;
        QTest::newRow("cities 1 and 20")
            << places{{1, 1, 2, 1, 1000, 10}, {20, 4, 2, 7, 500, 20}, {10, 2, 3, 1, 800, 50}}
            << 200;
    }
    void bankpays()
    {
        QFETCH(places, owned);
        QFETCH(int, expected);
        test::datadir dir(false);
        writetowns(owned);
        gamedata.playername(2) = namefield(QStringLiteral("TAVELRO"));
        gamedata.money = {{1000, -50, 1000, 1000}};
        currentplayer = 2;
        income(2) = 777; // left from the fees of a city

        map& m = win::map();
        m.bankmsg();

        QCOMPARE(income(2), expected);
        QCOMPARE(gamedata.money, (arr4<int32_t>{{1000, -50 + expected, 1000, 1000}}));
        QCOMPARE(ui::soundlog(),
                 (std::vector<QString>{QStringLiteral("cash.wav"), QStringLiteral("cash.wav")}));
        QCOMPARE(m.bankmsg1->text(), QStringLiteral("TAVELROの所有している店の収入が入りました"));
        QCOMPARE(m.bankmsg2->text(), QStringLiteral("プラス%1ビーズ").arg(expected));
        QCOMPARE(townbuf.townname.trimmed(), QStringLiteral("CITY20"));
    }

    void beforefirstshopgeneralevent()
    {
        test::datadir dir(false);
        writetowns({});
        gamedata.shopflag = 0;
        gamedata.players = 1;
        currentplayer = 1;
        const opened o = landexpecting(&win::ibentinfo());
        QCOMPARE(o.count, 1);
    }

    // Every kind opens its own dialog with the drawn slot; the draws are scripted.
    void shopeventdialog_data()
    {
        QTest::addColumn<int>("kind");
        for (int k = 1; k <= 7; ++k)
            QTest::addRow("kind %d", k) << k;
    }
    void shopeventdialog()
    {
        QFETCH(int, kind);
        test::datadir dir(false);
        writetowns({{12, 3, 4, kind, 500, 10}});
        gamedata.shopflag = 1;
        currentplayer = 1; // not the owner: the owner's shop has its event all the same
        test::scriptdraws({{2, 20}, {12, 20}, {1, 4}, {4, 4}, {3, 4}});
        const opened o = landexpecting(eventwindow(kind));
        QCOMPARE(o.count, 1);
        QCOMPARE(o.town, int16_t(12));
        QCOMPARE(o.slot, int16_t(3));
        QCOMPARE(o.townname, QStringLiteral("CITY12"));
        for (int k = 0; k <= 7; ++k)
            QVERIFY(!eventwindow(k)->isVisible());
    }

    // The only shop of the game comes up at every event square, without scripting.
    void loneshopalwaysdrawn()
    {
        test::datadir dir(false);
        writetowns({{17, 2, 3, 5, 500, 10}});
        gamedata.shopflag = 1;
        for (int turn = 1; turn <= 8; ++turn) {
            currentplayer = static_cast<int16_t>(1 + turn % 4);
            const opened o = landexpecting(&win::shop5info());
            QCOMPARE(o.count, 1);
            QCOMPARE(o.town, int16_t(17));
            QCOMPARE(o.slot, int16_t(2));
        }
    }

    // A kind outside 1 to 7 opens nothing, and the landing returns.
    void unknownkindopensnothing()
    {
        test::datadir dir(false);
        writetowns({{6, 1, 2, 0, 500, 10}});
        gamedata.shopflag = 1;
        currentplayer = 2;
        ui::form* shown = nullptr;
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, [&] {
            if (auto* f = qobject_cast<ui::form*>(QApplication::activeModalWidget())) {
                shown = f;
                f->hidewindow();
            }
        });
        watch.start();
        // A dialog opened by the landing is modal: it would have shown, and been hidden by
        // the watch, before the landing returns.
        win::map().ibentmsg1();
        QCOMPARE(shown, nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY2(!qobject_cast<ui::form*>(w) || !w->isVisible(), qPrintable(w->windowTitle()));
        QCOMPARE(eventtown, int16_t(6));
        QCOMPARE(eventslot, int16_t(1));
    }

    // The city is drawn first, uniformly over the cities with an owned place: one draw of
    // a city decides, whatever the number of its owned places.
    void citydrawnbeforeslot_data()
    {
        QTest::addColumn<drawlist>("draws");
        QTest::addColumn<int>("town");
        QTest::addColumn<int>("slot");
        QTest::newRow("lone shop at the first draw") << drawlist{
            {3, 20}, {1, 4}, {4, 4}, {2, 4}} << 3 << 2;
        QTest::newRow("full city at the first draw")
            << drawlist{{17, 20}, {4, 4}} << 17 << 4;
        QTest::newRow("empty cities drawn again")
            << drawlist{{1, 20}, {20, 20}, {17, 20}, {1, 4}} << 17 << 1;
    }
    void citydrawnbeforeslot()
    {
        QFETCH(drawlist, draws);
        QFETCH(int, town);
        QFETCH(int, slot);
        test::datadir dir(false);
        writetowns(onewithfour());
        test::scriptdraws(draws);
        QVERIFY(drawshopevent());
        QCOMPARE(eventtown, int16_t(town));
        QCOMPARE(eventslot, int16_t(slot));
        QCOMPARE(townbuf.townname.trimmed(), QStringLiteral("CITY%1").arg(town));
        QCOMPARE(ui::scriptedleft(), std::size_t(0));
    }

    // Left to the generator: the city with one place comes up as often as the city with
    // four, so its lone shop comes up four times as often as each of the four.
    void citieswithownersequallylikely()
    {
        test::datadir dir(false);
        writetowns(onewithfour());
        const int runs = 4000;
        std::map<std::pair<int, int>, int> seen;
        int reads = 0;
        for (int i = 0; i < runs; ++i) {
            QVERIFY(drawshopevent([&] { ++reads; }));
            ++seen[{eventtown, eventslot}];
        }
        QCOMPARE(seen.size(), std::size_t(5));
        const int lone = seen[{3, 2}];
        QVERIFY2(lone > runs * 45 / 100 && lone < runs * 55 / 100, qPrintable(QString::number(lone)));
        for (int s = 1; s <= 4; ++s) {
            const int n = seen[{17, s}];
            QVERIFY2(n > runs * 9 / 100 && n < runs * 16 / 100, qPrintable(QString::number(n)));
        }
        QVERIFY(reads >= runs); // every drawn city was read and handed on
    }

    // A game record that claims a shop beside city records without owners (files changed
    // outside the game) brings the general event instead of drawing for ever.
    void claimedshopwithoutownersfallsback_data()
    {
        QTest::addColumn<bool>("cityfile");
        QTest::newRow("cities without owners") << true;
        QTest::newRow("no city records") << false;
    }
    void claimedshopwithoutownersfallsback()
    {
        QFETCH(bool, cityfile);
        test::datadir dir(false);
        if (cityfile)
            writetowns({});
        else
            QVERIFY(townfile.open(workingtownfile, townrecordlen));
        gamedata.shopflag = 1;
        currentplayer = 1;
        eventtown = 0;
        eventslot = 0;
        const opened o = landexpecting(&win::ibentinfo());
        QCOMPARE(o.count, 1);
        QCOMPARE(eventtown, int16_t(0));
        QCOMPARE(eventslot, int16_t(0));
    }

private:
    // City 3 with its slot 2 owned, city 17 with all four owned.
    static places onewithfour()
    {
        return {{3, 2, 1, 1, 500, 10},
                {17, 1, 2, 1, 500, 10},
                {17, 2, 3, 2, 500, 10},
                {17, 3, 4, 4, 500, 10},
                {17, 4, 1, 7, 500, 10}};
    }
};

BROVA_TEST_MAIN(test_bank)
#include "test_bank.moc"
