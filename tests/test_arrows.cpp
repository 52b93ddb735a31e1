// The arrow pad of the board: which arrows each kind of crossing opens, on the squares of the
// board as a car finds them, and the bar on going straight back.
#include <QPushButton>
#include <QTest>

#include "testmain.h"
#include "boarddriver.h"
#include "core/map.h"
#include "core/state.h"
#include "testsupport.h"

using namespace brova;

namespace {

map& board() { return win::map(); }

using test::arrows;

// The arrows each exit kind opens, north west south east, kind 1 first.
const char* const openbykind[12] = {"1111", "0111", "1101", "1110", "1011", "1010",
                                    "0101", "1001", "1100", "0011", "0110", "1000"};

// A square of the board for each exit kind 1 to 11 (column, row).
const QPoint squareofkind[12] = {{}, {1, 3}, {1, 0}, {8, 1}, {5, 3}, {0, 3}, {0, 1},
                                 {3, 3}, {0, 7}, {13, 2}, {0, 0}, {5, 0}};

// Sets the four arrows to the flags of `s`.
void setarrows(const QString& s)
{
    for (int d = 1; d <= 4; ++d)
        board().button[d]->setEnabled(s[d - 1] == '1');
}

QString inverted(QString s)
{
    for (QChar& c : s)
        c = c == '1' ? '0' : '1';
    return s;
}

} // namespace

class test_arrows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::boardfixture::first(); }

    void init() { fixture.begin(false); }

    void cleanup() { fixture.end(); }

    // Every exit kind opens exactly its own arrows, whatever the arrows showed before.
    void bykind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("open");
        for (int k = 1; k <= 12; ++k)
            QTest::addRow("exit kind %d", k) << k << QString(openbykind[k - 1]);
    }
    void bykind()
    {
        QFETCH(int, kind);
        QFETCH(QString, open);
        currentplayer = 1;
        posexit(1) = int16_t(kind);
        setarrows(inverted(open));
        board().moveenabled(1);
        QCOMPARE(arrows(), open);
    }

    // A car at the start of its turn on a square of each exit kind finds those arrows open.
    void onthesquare_data()
    {
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<QString>("open");
        for (int k = 1; k <= 11; ++k)
            QTest::addRow("exit kind %d, column %d row %d", k, squareofkind[k].x(),
                          squareofkind[k].y())
                << squareofkind[k] << QString(openbykind[k - 1]);
    }
    void onthesquare()
    {
        QFETCH(QPoint, cell);
        QFETCH(QString, open);
        test::opendatafiles();
        setarrows(inverted(open));
        test::continuedgame(test::savedgame(1, {test::view(cell.x(), cell.y())}), 2);
        QCOMPARE(arrows(), open);
        QCOMPARE(keyenabled, int16_t(1));
    }

    // The arrow that would undo the last step is off; every other open arrow stays on.
    void nowayback_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("open");
        // The last step north bars south, west bars east, south bars north, east bars west.
        const int barred[5] = {0, 3, 4, 1, 2};
        const char* const names[5] = {"", "north", "west", "south", "east"};
        for (int k = 1; k <= 11; ++k)
            for (int last = 1; last <= 4; ++last) {
                QString open(openbykind[k - 1]);
                open[barred[last] - 1] = '0';
                QTest::addRow("exit kind %d after a step %s", k, names[last]) << k << last << open;
            }
    }
    void nowayback()
    {
        QFETCH(int, kind);
        QFETCH(int, last);
        QFETCH(QString, open);
        currentplayer = 2;
        lastbutton(2) = int16_t(last);
        posexit(2) = int16_t(kind);
        // The other players' last steps do not count.
        lastbutton(1) = int16_t(last % 4 + 1);
        lastbutton(3) = int16_t((last + 1) % 4 + 1);
        board().moveenabled(2);
        QCOMPARE(arrows(), open);
    }

private:
    test::boardfixture fixture;
};

BROVA_TEST_MAIN(test_arrows)

#include "test_arrows.moc"
