// The amounts of the events: two thirds cut down, the birthday's share, the largest amounts.
#include <QApplication>
#include <QTest>

#include "testmain.h"
#include "core/money.h"
#include "events/eventrules.h"
#include "ui/layer.h"

using namespace brova;

// Calls the amount functions directly, with the draw and the year as plain arguments, so no
// scripted random numbers are needed. Qt Test runs a slot once per row of the slot with the same
// name plus _data, so the two names must change together.
class test_eventrules : public QObject {
    Q_OBJECT
private slots:
    void twothirds_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("draw");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("amount");
        // 100 times the draw, times 2/3, with the fraction dropped: draw 2 gives 133.33 and so
        // 133, but draw 1 gives 66.67 and still 66, which rounding to nearest would turn into 67.
        const int yearone[6] = {66, 133, 200, 266, 333, 400};
        for (int d = 1; d <= 6; ++d)
            QTest::addRow("100 x %d, year 1", d) << 100 << d << 1 << yearone[d - 1];
        QTest::newRow("1000 x 1, year 1") << 1000 << 1 << 1 << 666;
        QTest::newRow("100 x 3, year 3") << 100 << 3 << 3 << 600;
        QTest::newRow("1000 x 6, year 99") << 1000 << 6 << 99 << 396000;
        QTest::newRow("1000 x 5, year 97") << 1000 << 5 << 97 << 323333;
    }
    void twothirds()
    {
        QFETCH(int, base);
        QFETCH(int, draw);
        QFETCH(int, year);
        QFETCH(int, amount);
        QCOMPARE(events::twothirds(base, draw, year), amount);
        QCOMPARE(events::offerloss(base, draw, year), amount);
        // recessionloss takes no base; its amounts match the rows of base 100, so the rows of 1000
        // leave it out.
        if (base == 100)
            QCOMPARE(events::recessionloss(draw, year), amount);
    }

    // The gift is divided by the number of players less one, fraction dropped: 500 / (4 - 1) =
    // 166.67 gives 166.
    void birthdayshare_data()
    {
        QTest::addColumn<int>("gift");
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("share");
        QTest::newRow("two players pay it all") << 300 << 2 << 300;
        QTest::newRow("three players, halves") << 500 << 3 << 250;
        QTest::newRow("four players, 200") << 200 << 4 << 66;
        QTest::newRow("four players, 500") << 500 << 4 << 166;
        QTest::newRow("four players, 900") << 900 << 4 << 300;
    }
    void birthdayshare()
    {
        QFETCH(int, gift);
        QFETCH(int, players);
        QFETCH(int, share);
        QCOMPARE(events::birthdayshare(gift, players), share);
    }

    // The multiple of the gift runs from 2, the present's from 1.
    void birthdaymultiples()
    {
        QCOMPARE(events::birthdaygift(1, 1), 200);
        // 100 x (4 + 1) x 3: the draw is raised by one first, whereas the present takes it as it
        // is, 100 x 5 x 2 = 1000.
        QCOMPARE(events::birthdaygift(4, 3), 1500);
        QCOMPARE(events::birthdaypresent(1, 1), 100);
        QCOMPARE(events::birthdaypresent(5, 2), 1000);
    }

    void largestamounts()
    {
        QCOMPARE(events::shopboom(1000, 10, 99), 990000);
        QCOMPARE(events::offergain(1000, 7, 99), 693000);
        QCOMPARE(events::bombpayment(14, 99), 693000);
        QCOMPARE(events::bombdamage(19, 99), 1881000);
        QCOMPARE(events::robberyloss(15, 99), 148500);
        int32_t balance = 100;
        // A loss may exceed the balance: the result is -1880900, not 0.
        addmoney(balance, -events::bombdamage(19, 99));
        QCOMPARE(balance, 100 - 1881000);
    }
};

BROVA_TEST_MAIN(test_eventrules)
#include "test_eventrules.moc"
