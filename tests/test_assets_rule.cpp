// Total assets, the ranking by totals and the titles per shop kind.
#include <QApplication>
#include <QTest>
#include <limits>

#include "testmain.h"
#include "core/state.h"
#include "ending/assets.h"
#include "ending_fixture.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;
using shops = std::vector<test::shopat>;

// Makes the list usable as a test data column. The macro has to stand at global scope, so it
// cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(shops)

namespace {
arr4<int32_t> four(int32_t a, int32_t b, int32_t c, int32_t d) { return {{a, b, c, d}}; }
}

class test_assets_rule : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before every test and every data row, so money set by one row cannot
    // reach the next.
    void init() { resetstate(); }
    void cleanup() { resetstate(); }

    void addshop_data()
    {
        QTest::addColumn<int>("sum");
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("percent");
        QTest::addColumn<int>("expected");
        // 130 * 1.05 = 136.5 lies halfway and goes to the even neighbour; ordinary rounding would
        // give 137.
        QTest::newRow("136.5 to the even 136") << 0 << 130 << 5 << 136;
        QTest::newRow("157.5 to the even 158") << 0 << 150 << 5 << 158;
        // 158 + 157.5 = 315.5 gives 316. Adding the two shops unrounded would give 315, so this
        // row fixes the rounding after each shop.
        QTest::newRow("second shop on a rounded sum") << 158 << 150 << 5 << 316;
        QTest::newRow("151.5 up to 152") << 0 << 101 << 50 << 152;
        QTest::newRow("no yield") << 40 << 100 << 0 << 140;
        QTest::newRow("large percent") << 0 << 2000 << 155 << 5100;
        // The sum would pass the largest 32-bit value by 95; it has to stop there and not wrap to
        // a negative number.
        QTest::newRow("stops at the 32-bit limit")
            << std::numeric_limits<int32_t>::max() - 10 << 100 << 5 << std::numeric_limits<int32_t>::max();
    }
    void addshop()
    {
        QFETCH(int, sum);
        QFETCH(int, price);
        QFETCH(int, percent);
        QFETCH(int, expected);
        // The qualifier is needed, since inside the class the plain name means the test method
        // itself.
        QCOMPARE(brova::addshop(sum, price, static_cast<int16_t>(percent)), expected);
    }

    // Totals from a working city file: the shops' worth, rounded after every shop, plus cash.
    void totals_data()
    {
        QTest::addColumn<shops>("owned");
        QTest::addColumn<int>("players");
        QTest::addColumn<arr4<int32_t>>("money");
        QTest::addColumn<arr4<int32_t>>("expected");
        QTest::newRow("one shop of 130 at 5 % with 1000")
            << shops{{4, 2, 1, 1, 130, 5}} << 1 << four(1000, 0, 0, 0) << four(1136, 0, 0, 0);
        QTest::newRow("two shops of 150 at 5 %: rounded after each")
            << shops{{1, 1, 2, 3, 150, 5}, {20, 4, 2, 6, 150, 5}} << 2 << four(0, 0, 0, 0)
            << four(0, 316, 0, 0);
        QTest::newRow("two shops of 150 in one city")
            << shops{{7, 1, 1, 3, 150, 5}, {7, 3, 1, 3, 150, 5}} << 2 << four(10, 20, 0, 0)
            << four(326, 20, 0, 0);
        // Player 3 gets 500 * 1.1 = 550 for the shop, less the debt of 2, which makes 548.
        QTest::newRow("without shops the cash; negative stays negative")
            << shops{{2, 1, 3, 2, 500, 10}} << 3 << four(-700, 1000, -2, 0) << four(-700, 1000, 548, 0);
        // With two players, player 3's shop of 900 is left out, and so is the cash of players 3
        // and 4: their totals are 0 despite the 5 each holds.
        QTest::newRow("an absent owner counts for nobody")
            << shops{{3, 1, 3, 1, 900, 0}, {3, 2, 1, 1, 100, 0}} << 2 << four(5, 5, 5, 5)
            << four(105, 5, 0, 0);
    }
    void totals()
    {
        QFETCH(shops, owned);
        QFETCH(int, players);
        QFETCH(arr4<int32_t>, money);
        QFETCH(arr4<int32_t>, expected);
        test::datadir dir(false);
        // Has to come before totalassets, which takes the shops from the city file and only the
        // cash from gamedata.
        test::writetowns(owned);
        gamedata.money = money;
        QCOMPARE(totalassets(players), expected);
        QCOMPARE(townbuf.townname.trimmed(), QStringLiteral("city20")); // read last
    }

    void countsperkind()
    {
        test::datadir dir(false);
        test::writetowns({{1, 1, 2, 1, 100, 5}, {9, 4, 2, 1, 100, 5}, {15, 2, 2, 1, 100, 5},
                          {15, 3, 1, 7, 100, 5}, {16, 1, 1, 0, 100, 5}});
        // The argument is the number of players. Counts are read by player first, then by kind.
        const holdings h = countshops(2);
        QCOMPARE(h.counts(2)(1), int16_t(3)); // three ramen shops in three cities
        QCOMPARE(h.counts(1)(7), int16_t(1));
        arr7 none;
        QCOMPARE(h.counts(3), none);
        // A slot owned without a kind is worth its price but counts for no kind.
        QCOMPARE(h.shops(1), 210);
    }

    // A city file cut short: the missing records add nothing, not the last city again.
    void missingcitycountsnothing()
    {
        test::datadir dir(false);
        // Writes only 19 records, with the one shop in the last. Counting that record again in
        // place of city 20 would give 400.
        test::writetowns({{19, 1, 1, 5, 200, 0}}, 19);
        QCOMPARE(countshops(1).shops(1), 200);
    }

    void ranking_data()
    {
        QTest::addColumn<arr4<int32_t>>("total");
        QTest::addColumn<int>("players");
        // The player number at each place, not the place of each player; places without a player
        // hold 0.
        QTest::addColumn<arr4<int16_t>>("expected");
        using o = arr4<int16_t>;
        // Players 2 and 3 tie at 5000, and the lower number goes first.
        QTest::newRow("3000/5000/5000") << four(3000, 5000, 5000, 0) << 3 << o{{2, 3, 1, 0}};
        QTest::newRow("all equal") << four(7, 7, 7, 7) << 4 << o{{1, 2, 3, 4}};
        QTest::newRow("negative behind positive") << four(-500, 100, 0, 0) << 2 << o{{2, 1, 0, 0}};
        QTest::newRow("reversed") << four(1, 2, 3, 4) << 4 << o{{4, 3, 2, 1}};
        // The absent players' totals of 0 are higher than -5 and -9, yet they must not be placed
        // ahead.
        QTest::newRow("absent players are not ranked") << four(-5, -9, 0, 0) << 2 << o{{1, 2, 0, 0}};
        QTest::newRow("ties among others") << four(10, 30, 10, 30) << 4 << o{{2, 4, 1, 3}};
    }
    void ranking()
    {
        QFETCH(arr4<int32_t>, total);
        QFETCH(int, players);
        QFETCH(arr4<int16_t>, expected);
        QCOMPARE(rankbytotal(total, players), expected);
    }

    void titles()
    {
        // Indexed by player, then by shop kind.
        arr4<arr7> c;
        c(2)(1) = 2; // ramen: 0, 2, 1
        c(3)(1) = 1;
        c(1)(2) = 1; // restaurants: 1, 2, 2
        c(2)(2) = 2;
        c(3)(2) = 2;
        c(4)(7) = 1; // amusement parks: player 4 alone
        c(1)(5) = 3; // music shops: all equal
        c(2)(5) = 3;
        c(3)(5) = 3;
        c(4)(5) = 3;
        const arr7 king = kings(c);
        QCOMPARE(king(1), int16_t(2));
        // Players 2 and 3 tie with two restaurants each; the title goes to the lower number.
        QCOMPARE(king(2), int16_t(2));
        // A highest count of zero gives no title, so the tie rule must not hand it to player 1.
        QCOMPARE(king(3), int16_t(0)); // nobody
        QCOMPARE(king(5), int16_t(1));
        QCOMPARE(king(7), int16_t(4));
    }
};

BROVA_TEST_MAIN(test_assets_rule)
#include "test_assets_rule.moc"
