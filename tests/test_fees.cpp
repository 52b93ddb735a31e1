// The money rules of a city visit: fees rounded sum by sum, the owner lines, the limits.
#include <QApplication>
#include <QTest>
#include <limits>

#include "testmain.h"
#include "cities/fees.h"
#include "ui/layer.h"

using namespace brova;

// Checks the fee arithmetic of a city visit, the order of the owner lines, and the limits on money
// and percents. Each fee row builds a town record, names the visiting player, and gives the total
// he should pay and the income each of the four players should receive. The record travels through
// the test table as a QVariant, so its type is declared to Qt here, at global scope, before a
// column uses it.
Q_DECLARE_METATYPE(townrecord)

namespace {
// A city whose slots have the given owners, prices and percents.
townrecord city(std::array<int16_t, 4> owners, std::array<int32_t, 4> prices, std::array<int16_t, 4> percents)
{
    townrecord t;
    for (int i = 1; i <= 4; ++i) {
        t.slotowner(i) = owners[i - 1];
        t.slotprice(i) = prices[i - 1];
        t.slotpercent(i) = percents[i - 1];
        // Any nonzero owner gets kind 1, even an invalid one such as 5 or -1, so those slots count
        // as built on too.
        t.slotkind(i) = owners[i - 1] ? 1 : 0;
    }
    return t;
}
} // namespace

class test_fees : public QObject {
    Q_OBJECT
private slots:
    void visitingfees_data()
    {
        QTest::addColumn<townrecord>("town");
        QTest::addColumn<int>("visitor");
        QTest::addColumn<int>("paid");
        QTest::addColumn<QList<int>>("received");

        QTest::newRow("nobody owns") << city({0, 0, 0, 0}, {150, 200, 300, 400}, {10, 10, 10, 10}) << 1 << 0
                                     << QList<int>{0, 0, 0, 0};
        // 150 at 1 percent is 1.5. Together with the 2.5 of the next row this pins rounding of
        // halves to the even neighbour.
        QTest::newRow("1.5 rounds up to 2") << city({2, 0, 0, 0}, {150, 0, 0, 0}, {1, 0, 0, 0}) << 1 << 2
                                            << QList<int>{0, 2, 0, 0};
        QTest::newRow("2.5 rounds down to 2") << city({2, 0, 0, 0}, {250, 0, 0, 0}, {1, 0, 0, 0}) << 1 << 2
                                              << QList<int>{0, 2, 0, 0};
        // Each running sum is rounded after every addition, so the order of the slots counts.
        QTest::newRow("1 then 0.5") << city({2, 3, 0, 0}, {100, 50, 0, 0}, {1, 1, 0, 0}) << 1 << 2
                                    << QList<int>{0, 1, 0, 0};
        // 0.5 rounds to 0 before the 1 is added, giving 1; the opposite order gives 1.5 and so 2.
        QTest::newRow("0.5 then 1") << city({3, 2, 0, 0}, {50, 100, 0, 0}, {1, 1, 0, 0}) << 1 << 1
                                    << QList<int>{0, 1, 0, 0};
        // Player 2 gets 100 from slot 1 and 210 from slot 3, player 3 gets 100 from slot 2.
        QTest::newRow("two owners, one with two places")
            << city({2, 3, 2, 0}, {1000, 2000, 3000, 500}, {10, 5, 7, 10}) << 1 << 410
            << QList<int>{0, 310, 100, 0};
        QTest::newRow("visitor owns every owned place")
            << city({4, 0, 4, 4}, {1000, 2000, 3000, 500}, {10, 5, 7, 10}) << 4 << 0 << QList<int>{0, 0, 0, 0};
        QTest::newRow("owner out of range charges nothing")
            << city({5, -1, 1, 0}, {1000, 1000, 1000, 1000}, {10, 10, 10, 10}) << 2 << 100
            << QList<int>{100, 0, 0, 0};
        // The product is held at 2147483647 before the division by 100; unlimited it would give
        // 42949673.
        QTest::newRow("product stops at the 32-bit limit")
            << city({1, 0, 0, 0}, {std::numeric_limits<int32_t>::max(), 0, 0, 0}, {200, 0, 0, 0}) << 2
            << 21474836 << QList<int>{21474836, 0, 0, 0};
    }
    void visitingfees()
    {
        QFETCH(townrecord, town);
        QFETCH(int, visitor);
        QFETCH(int, paid);
        QFETCH(QList<int>, received);
        // The qualifier is needed because the test method of the same name hides the function.
        const visitfees f = brova::visitingfees(town, visitor);
        QCOMPARE(f.paytotal, paid);
        for (int k = 1; k <= 4; ++k)
            QCOMPARE(f.income(k), received[k - 1]);
    }

    void ownerlines()
    {
        // The lines run 2, 3, 4, with player 1 taking the visitor's own place.
        QCOMPARE(brova::ownerlines(1), (std::array<int, 3>{2, 3, 4}));
        QCOMPARE(brova::ownerlines(2), (std::array<int, 3>{1, 3, 4}));
        QCOMPARE(brova::ownerlines(3), (std::array<int, 3>{2, 1, 4}));
        QCOMPARE(brova::ownerlines(4), (std::array<int, 3>{2, 3, 1}));
    }

    void limits()
    {
        constexpr int32_t lo = std::numeric_limits<int32_t>::min();
        constexpr int32_t hi = std::numeric_limits<int32_t>::max();
        // The sum is made in double, since in int32_t it would overflow before the clamp.
        QCOMPARE(clampmoney(double(lo) - 5), lo);
        QCOMPARE(clampmoney(double(hi) + 1), hi);
        QCOMPARE(clampmoney(-40), -40);
        // A raise is made in full or not at all.
        QCOMPARE(raisepercent(10), std::optional<int16_t>(15));
        // 32762 + 5 just fits in int16_t; from 32763 on there is no result.
        QCOMPARE(raisepercent(32762), std::optional<int16_t>(32767));
        QCOMPARE(raisepercent(32763), std::nullopt);
        QCOMPARE(raisepercent(32767), std::nullopt);
    }
};

BROVA_TEST_MAIN(test_fees)
#include "test_fees.moc"
