// The cars on the board when a game begins: a new game, the saved game from the greeting,
// and LOAD into a game of another number of players.
#include <QTest>

#include "testmain.h"
#include "boarddriver.h"
#include "core/map.h"
#include "core/state.h"
#include "testsupport.h"

using namespace brova;

namespace {

map& board() { return win::map(); }

// Which cars show on the board, car 1 first: "1100".
QString cars()
{
    QString s;
    for (int i = 1; i <= 4; ++i)
        s += board().player[i]->isVisibleTo(board().mappic) ? '1' : '0';
    return s;
}

// A saved game of `players` players in its second year; player i's view is column i + 7
// of row 7.
gamerecord savedgame(int players)
{
    using test::view;
    gamerecord g = test::savedgame(players, {view(8, 7), view(9, 7), view(10, 7), view(11, 7)});
    g.year = 2;
    g.month = 3;
    return g;
}

} // namespace

class test_cars : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::boardfixture::first(); }

    void init() { fixture.begin(); }

    void cleanup() { fixture.end(); }

    // The start hides every car before it shows those of the game's players; car 1
    // stands in the middle of the view.
    void atthestart_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("before");  // cars shown before (LOAD: the players of the game left)
        QTest::addColumn<int>("players"); // of the new or the saved game
        QTest::addColumn<QString>("shown");
        QTest::newRow("new game of 1, four cars left shown") << "new" << 4 << 1 << "1000";
        QTest::newRow("new game of 3, four cars left shown") << "new" << 4 << 3 << "1110";
        QTest::newRow("new game of 4") << "new" << 0 << 4 << "1111";
        // From the greeting the saved game is read only by the start itself: its number of
        // players is not known yet, so car 1 alone shows.
        QTest::newRow("saved game of 3 from the greeting") << "continue" << 4 << 3 << "1000";
        QTest::newRow("LOAD of 2 into a game of 4") << "load" << 4 << 2 << "1100";
        QTest::newRow("LOAD of 1 into a game of 4") << "load" << 4 << 1 << "1000";
        QTest::newRow("LOAD of 3 into a game of 1") << "load" << 1 << 3 << "1110";
        QTest::newRow("LOAD of 4 into a game of 2") << "load" << 2 << 4 << "1111";
        QTest::newRow("LOAD of 2 into a game of 3") << "load" << 3 << 2 << "1100";
    }
    void atthestart()
    {
        QFETCH(QString, how);
        QFETCH(int, before);
        QFETCH(int, players);
        QFETCH(QString, shown);
        map& m = board();
        QString seen;
        QPoint car1;
        auto look = [&] {
            seen = cars();
            car1 = test::carinclient(1);
        };
        if (how == "load") {
            // The saved game, then a game of `before` players in play when LOAD comes.
            test::continuedgame(savedgame(players), 1);
            m.savegame->trigger();
            test::resetboard();
            test::opendatafiles();
            test::newgame(before, 5, 1);
            QCOMPARE(cars(), QString("1111").left(before) + QString("0000").left(4 - before));
            test::rollnext(2, look);
            m.loadgame->trigger();
            QCOMPARE(gamedata.players, int16_t(players));
        } else {
            for (int i = 1; i <= before; ++i)
                m.player[i]->show();
            if (how == "new")
                test::newgame(players, 5, 2, look);
            else
                test::continuedgame(savedgame(players), 2, look);
        }
        QCOMPARE(seen, shown);
        QCOMPARE(car1, QPoint(288, 160));
        if (how != "new")
            QCOMPARE(m.mappic->pos(), QPoint(savedgame(players).mapleft(1), savedgame(players).maptop(1)));
        QCOMPARE(cars(), shown); // the first step's preparation adds no car
    }

private:
    test::boardfixture fixture;
};

BROVA_TEST_MAIN(test_cars)

#include "test_cars.moc"
