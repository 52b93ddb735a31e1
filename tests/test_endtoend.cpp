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
            QSKIP("no X server with a window manager (Xvfb, openbox)");
    }
    void cleanupTestCase() { s.end(); }
    void init() { s.newfolder(); }

    // One player, one year, the keyboard alone: twelve rolls and the farewell ending. On the
    // way every window gets a close request from the desktop: those without a close box stay
    // as they were, the years dialog leads back to the names. Return on the board moves no
    // car, and the centred windows sit centred with their frames.
    void oneplayerbykeyboard()
    {
        player p(s.path(), player::keyboard, s.shots("oneplayer-keyboard"));
        p.closewindows = true;
        p.returnchecks = 16;
        if (!p.begin(1, 1))
            return;
        p.play(50000);
        QCOMPARE(p.exitcode(), 0);
        QVERIFY2(p.scripted(), "the game ran out of scripted draws");
        QCOMPARE(p.ending, QStringLiteral("farewell"));
        QCOMPARE(p.rolls, 12);
        qInfo() << "roads:" << p.roads << "close requests:" << p.closed;
        const QStringList kinds{"greeting", "players", "names", "years", "DICE", "CITY",
                                "INFOMATION", "支出", "収入", "ENDING-farewell"};
        for (const QString& k : kinds)
            QVERIFY2(p.closed.contains(k), qPrintable("no close request reached a window " + k));
        QCOMPARE(p.returnchecks, 0);
        for (const char* k : {"greeting", "players", "names", "years", "MAP", "INFOMATION", "ENDING-farewell"}) {
            QVERIFY2(p.centring.contains(k), qPrintable("not measured: " + QString(k)));
            QVERIFY2(p.centring.value(k) <= 1,
                     qPrintable(QStringLiteral("%1 is %2 px off centre").arg(QString(k)).arg(p.centring.value(k))));
        }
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
            if (!p.begin(1, 1))
                return;
            p.play(20000, [&] { return p.rolls == 3; });
            p.filemenu("s");
            QVERIFY(p.within(5000, [&] {
                return QFile::exists(s.file("town2.brov")) && contents(s.file("player.brov")).size() == 122;
            }));
            const QByteArray saved = contents(s.file("player.brov"));
            QVERIFY(!saved.isEmpty());
            p.play(20000, [&] { return p.rolls == 6; });
            p.filemenu("o");
            QVERIFY2(!p.waitfor("^DICE$").id.isEmpty(), "LOAD opens no dice window");
            QCOMPARE(contents(s.file("player.brov")), saved);
            const int before = p.rolls;
            p.play(50000);
            QCOMPARE(p.exitcode(), 0);
            QCOMPARE(p.ending, QStringLiteral("farewell"));
            QVERIFY2(p.scripted(), "the game ran out of scripted draws");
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
        QVERIFY2(p.scripted(), "the game ran out of scripted draws");
        QCOMPARE(p.ending, QStringLiteral("farewell"));
        QCOMPARE(p.rolls, fromload);
    }

    // The program held still for a second where a busy machine may hold it, each time the
    // board shows what it showed under a window that has gone, not yet repainted: as the
    // working files are opened (the set-up ends so, after the first STOP has taken the dice
    // from the screen; a busy disk is slow there), as a dice is about to open (the window
    // before it has gone), and as a step is prepared (STOP has just taken the dice away; the
    // steps left and the arrows come with the next paint). The first rolls take the same
    // roads as when the program runs freely, two steps each, as the dice shows two.
    void heldstill_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<int>("holds");
        QTest::newRow("files opening") << "ui::recordfile::open" << 2; // the cities, the game
        QTest::newRow("dice opening") << "map::opendice" << 2;
        QTest::newRow("step prepared") << "map::pmove" << 4; // STOP and the first step, twice
    }
    void heldstill()
    {
        QFETCH(QString, place);
        QFETCH(int, holds);
        const QString gdb = QStandardPaths::findExecutable(QStringLiteral("gdb"));
        QVERIFY2(!gdb.isEmpty(), "gdb is not installed");
        QTemporaryDir gdbdir;
        const QString held = gdbdir.filePath("held.txt");
        QFile commands(gdbdir.filePath("hold.gdb"));
        QVERIFY(commands.open(QIODevice::WriteOnly));
        commands.write(QStringLiteral("set pagination off\n"
                                      "set debuginfod enabled off\n"
                                      "set breakpoint pending off\n"
                                      "set startup-with-shell off\n"
                                      "handle SIGPIPE nostop noprint pass\n"
                                      "set $holds = %1\n"
                                      "break brova::%2\n"
                                      "commands\nsilent\n"
                                      "if $holds > 0\n"
                                      "set $holds = $holds - 1\n"
                                      "shell echo held >> '%3'\n"
                                      "shell sleep 1\n"
                                      "end\n"
                                      "continue\nend\n"
                                      "run\n")
                           .arg(holds)
                           .arg(place, held)
                           .toUtf8());
        commands.close();

        QString roads[2];
        for (const bool hold : {false, true}) {
            if (hold)
                s.newfolder(); // a new game begins where none has been played
            const QString shots =
                (hold ? "held-" : "free-") + QString(QTest::currentDataTag()).replace(' ', '-');
            player p(s.path(), player::keyboard, s.shots(qPrintable(shots)));
            if (hold)
                p.under = QStringList{gdb, "-batch", "-nx", "-q", "-x", commands.fileName(), "--args"};
            if (!p.begin(1, 1))
                return;
            p.play(30000, [&] { return p.rolls == 3; });
            if (QTest::currentTestFailed())
                return;
            roads[hold] = p.roads;
        }
        QCOMPARE(contents(held).count('\n'), holds);
        QVERIFY2(QRegularExpression(QStringLiteral("^( [ULDR]{2}){2} $")).match(roads[0]).hasMatch(),
                 qPrintable(roads[0]));
        QCOMPARE(roads[1], roads[0]);
    }

    // The windows with a close box: the total assets and the owned shops go away at a close
    // request and play goes on; the board's ends the program at once.
    void closeboxes_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Alt+F4") << int(player::altf4);
        QTest::newRow("wmctrl -c") << int(player::wmctrl);
    }
    void closeboxes()
    {
        QFETCH(int, how);
        const auto way = player::closeway(how);
        player p(s.path(), player::keyboard, s.shots(how == player::altf4 ? "close-altf4" : "close-wmctrl"));
        if (!p.begin(1, 1))
            return;
        p.play(20000, [&] { return p.rolls == 1; });
        const window board = p.waitfor("^MAP$");
        QVERIFY(!board.id.isEmpty());
        // SHOW: 総資産, then 所有店舗 (by the menu's keys).
        const QList<std::pair<QString, QStringList>> shows{{"^総資産$", {"Return"}},
                                                           {"^所有店舗一覧$", {"Down", "Return"}}};
        for (const auto& [name, pick] : shows) {
            p.keys(board, {"alt+v"});
            p.keys(board, pick, false);
            const window w = p.waitfor(name);
            QVERIFY2(!w.id.isEmpty(), qPrintable(name + " does not open"));
            QVERIFY2(p.offcentre(w.id, p.frame(board.id)) <= 1, qPrintable(name + " is not centred on the board"));
            p.closerequest(w, way);
            QVERIFY2(p.gone(w), qPrintable(name + " stays after a close request"));
            QVERIFY(p.running());
        }
        QVERIFY(p.returnmovesnothing(board));
        p.closerequest(board, way);
        QCOMPARE(p.exitcode(), 0);
    }

private:
    suite s;
};

BROVA_TEST_MAIN(test_endtoend)

#include "test_endtoend.moc"
