// A two-player game by the mouse, the real program driven from outside (endtoend.h).
#include "testmain.h"
#include "endtoend.h"
#include "ui/layer.h"

using namespace endtoend;

class test_endtoend_mouse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!s.begin())
            QSKIP("no X server with a window manager (Xvfb, openbox)");
    }
    void cleanupTestCase() { s.end(); }
    void init() { s.newfolder(); }

    // Two players, two years, by the mouse, buying a shop in 水戸: the results window at the
    // end; the shop bought stands in the city file under the name typed. The shop-founding
    // dialog and both ending windows stay at a close request, and sit centred on the board.
    void twoplayersbymouse()
    {
        player p(s.path(), player::mouse, s.shots("twoplayers-mouse"));
        // Every draw 0.42: the dice shows 3, the birthday's player is player 2, and a shop
        // event takes city 9 (水戸) and its place 2, so that is where the shop is bought: a
        // shop event's draws end at the first try.
        p.script = "0.42*200000";
        p.buyin = QStringLiteral("水戸");
        p.buyplace = 2;
        p.closewindows = true;
        if (!p.begin(2, 2))
            return;
        p.play(150000);
        QCOMPARE(p.exitcode(), 0);
        QVERIFY2(p.scripted(), "the game ran out of scripted draws");
        QCOMPARE(p.ending, QStringLiteral("results"));
        QCOMPARE(p.rolls, 48);
        QVERIFY(p.shopsbought > 0);
        const QByteArray towns = contents(s.file("town0.brov"));
        QVERIFY2(towns.contains("SHOP"), "no shop of the ones named is in the city file");
        for (const char* k : {"SHOP", "ENDING-farewell", "ENDING-results"}) {
            QVERIFY2(p.closed.contains(k), qPrintable(QStringLiteral("no close request reached %1").arg(k)));
            QVERIFY2(p.centring.contains(k) && p.centring.value(k) <= 1,
                     qPrintable(QStringLiteral("%1 is %2 px off centre").arg(k).arg(p.centring.value(k))));
        }
    }

private:
    suite s;
};

BROVA_TEST_MAIN(test_endtoend_mouse)

#include "test_endtoend_mouse.moc"
