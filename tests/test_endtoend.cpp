// Whole games as a player plays them, the real program driven from outside (endtoend.h).
#include "testmain.h"
#include "endtoend.h"
#include "ui/layer.h"

using namespace endtoend;

class test_endtoend : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (!s.begin())
            QSKIP("Xvfb cannot be started");
    }
    void cleanupTestCase() { s.end(); }
    void init() { s.newfolder(); }

    // One player, one year, the keyboard alone: twelve rolls and the farewell ending.
    void oneplayerbykeyboard()
    {
        player p(s.path(), player::keyboard, s.shots("oneplayer-keyboard"));
        p.start();
        if (QTest::currentTestFailed())
            return;
        p.newgame(1, 1);
        if (QTest::currentTestFailed())
            return;
        p.play(50000);
        QCOMPARE(p.exitcode(), 0);
        QCOMPARE(p.ending, QStringLiteral("farewell"));
        QCOMPARE(p.rolls, 12);
        QVERIFY(QFile::exists(s.file("town0.brov")));
        QVERIFY(QFile::exists(s.file("player.brov")));
        QCOMPARE(contents(s.file("town1.brov")), contents(gamedir() + "/town1.brov"));
    }

    // SAVE in the middle of a game, play on, LOAD: the game goes on from the save. After a
    // restart "つづき" resumes the same save, and both plays from it take the same rolls.
    void saveloadandcontinue()
    {
        int fromload = 0;
        {
            player p(s.path(), player::keyboard, s.shots("saveload"));
            p.start();
            if (QTest::currentTestFailed())
                return;
            p.newgame(1, 1);
            if (QTest::currentTestFailed())
                return;
            p.play(20000, [&] { return p.rolls == 3; });
            p.filemenu("s");
            QVERIFY(QFile::exists(s.file("town2.brov")));
            const QByteArray saved = contents(s.file("player.brov"));
            QVERIFY(!saved.isEmpty());
            p.play(20000, [&] { return p.rolls == 6; });
            p.filemenu("o");
            QCOMPARE(contents(s.file("player.brov")), saved);
            const int before = p.rolls;
            p.play(50000);
            QCOMPARE(p.exitcode(), 0);
            QCOMPARE(p.ending, QStringLiteral("farewell"));
            fromload = p.rolls - before;
            QVERIFY(fromload > 0);
        }
        player p(s.path(), player::keyboard, s.shots("continue"));
        p.start();
        if (QTest::currentTestFailed())
            return;
        const window w = p.waitfor("^INFOMATION$");
        QVERIFY(!w.id.isEmpty());
        p.keys(w, {"Tab", "Return"}); // つづき
        p.play(50000);
        QCOMPARE(p.exitcode(), 0);
        QCOMPARE(p.ending, QStringLiteral("farewell"));
        QCOMPARE(p.rolls, fromload);
    }

private:
    suite s;
};

BROVA_TEST_MAIN(test_endtoend)

#include "test_endtoend.moc"
