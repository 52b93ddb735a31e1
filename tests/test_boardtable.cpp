// The square table: its squares, their kinds and the road network they form.
#include <QApplication>
#include <QTest>
#include <map>
#include <set>

#include "testmain.h"
#include "core/boardtable.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// The board drawn by rows, an independent record of the same layout: each cell is
// "." (no square) or a kind letter (E event, I income, X expense, B bank, Cn city n),
// a colon and the open directions.
const char* const byrows[9] = {
    "E:ES C1:ESW X:EW E:EW X:EW E:SW . . C2:ES I:EW I:EW C3:SW . .",
    "X:NS I:NS . . . C4:NES I:EW E:EW X:NEW C5:EW X:EW C6:NESW X:EW C7:SW",
    "X:NS I:NS . . . X:NS . . . . . X:NS C8:ES I:NW",
    "C9:NES X:NESW E:EW B:EW E:EW C10:NSW . . . . . E:NES I:NW .",
    "E:NS I:NS . . . E:NS . . . . B:ES E:NW . .",
    "X:NS C11:NS . . . E:NS . . . X:ES E:NSW . . .",
    "E:NS X:NS . . . E:NS . . C12:ES E:NW C13:NS . . .",
    "C14:NE E:NEW I:EW C15:EW X:EW C16:NEW X:EW C17:EW E:NEW I:EW E:NESW X:EW C18:EW X:SW",
    ". . . . . . . . . . E:NE C19:EW E:EW C20:NW",
};

using test::cell;

// The letters come in the fixed order N, E, S, W, which byrows and the exit kind table also use,
// so the strings compare directly. A square open west and east gives "EW", never "WE"; no open
// side gives an empty string.
QString directions(const exits& e)
{
    QString d;
    if (e.north) d += 'N';
    if (e.east) d += 'E';
    if (e.south) d += 'S';
    if (e.west) d += 'W';
    return d;
}

// Gives the kind part of a byrows cell. City kinds start at 10, so 10 becomes "C1" and 29 becomes
// "C20". Any other value also falls to the default, where 0 would give "C-9" and match no cell.
QString kindcode(int kind)
{
    switch (kind) {
    case 1: return "E";
    case 2: return "I";
    case 3: return "X";
    case 4: return "B";
    default: return QString("C%1").arg(kind - 9);
    }
}

} // namespace

class test_boardtable : public QObject {
    Q_OBJECT
private slots:
    void countsbysquarekind()
    {
        std::map<int, int> bykind;
        std::set<int> cities;
        for (const square& s : boardtable) {
            if (s.squarekind >= 10 && s.squarekind <= 29) {
                // insert reports false in second when the kind is already in the set, so each city
                // may stand on one square only.
                QVERIFY2(cities.insert(s.squarekind).second, "a city occurs twice");
                // All cities are counted together under key 10; the set keeps them apart.
                ++bykind[10];
            } else {
                ++bykind[s.squarekind];
            }
        }
        QCOMPARE(bykind[1], 20);
        QCOMPARE(bykind[2], 10);
        QCOMPARE(bykind[3], 17);
        QCOMPARE(bykind[4], 2);
        QCOMPARE(bykind[10], 20);
        // A kind outside 1 to 4 and 10 to 29 would have made a key of its own, so five keys mean
        // that no such kind occurs.
        QCOMPARE(int(bykind.size()), 5);
        QCOMPARE(int(cities.size()), 20);
    }

    void countsbyexitkind()
    {
        const std::map<int, int> expected{{1, 3}, {2, 1}, {3, 4}, {4, 2}, {5, 3}, {6, 16},
                                          {7, 23}, {8, 2}, {9, 5}, {10, 6}, {11, 4}};
        std::map<int, int> got;
        for (const square& s : boardtable)
            ++got[s.exitkind];
        // The maps must match key for key, so an exit kind missing from the expected list, such as
        // 12, fails as well as a wrong count. Both counts add up to 69 squares.
        QCOMPARE(got, expected);
    }

    void exitkinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("open");
        const char* table[] = {"NESW", "ESW", "NEW", "NSW", "NES", "NS",
                               "EW", "NE", "NW", "ES", "SW", "N"};
        for (int k = 1; k <= 12; ++k)
            QTest::addRow("kind %d", k) << k << QString(table[k - 1]);
        // Kinds just outside 1 to 12 must open no direction.
        QTest::addRow("kind 0") << 0 << QString();
        QTest::addRow("kind 13") << 13 << QString();
    }
    void exitkinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, open);
        QCOMPARE(directions(openexits(kind)), open);
    }

    // Column, row and view position agree, the cells are distinct and on the grid.
    void viewpositions()
    {
        std::set<std::pair<int, int>> seen;
        for (const square& s : boardtable) {
            QVERIFY(s.column >= 0 && s.column <= 13 && s.row >= 0 && s.row <= 8);
            // The view moves against the square: column 13 gives 256 - 832 = -576, and row 8 gives
            // 96 - 512 = -416.
            QCOMPARE(int(s.mapleft), 256 - 64 * s.column);
            QCOMPARE(int(s.maptop), 96 - 64 * s.row);
            QVERIFY2(seen.insert({s.column, s.row}).second, "two squares share a cell");
            // Compares addresses, so the lookup must return this very element of the table; the
            // loop takes s by reference for that reason.
            QCOMPARE(squareat(s.mapleft, s.maptop), &s);
        }
    }

    // Every open direction leads to a square that is open back; no dead ends.
    void roadnetworkclosed()
    {
        for (const square& s : boardtable) {
            const exits e = openexits(s.exitkind);
            const int open = e.north + e.east + e.south + e.west;
            QVERIFY2(open >= 2, qPrintable(QString("square %1,%2").arg(s.column).arg(s.row)));
            // Rows grow southwards and columns eastwards, so north is row -1 and west is column
            // -1.
            struct { bool out; int dc, dr; } dirs[] = {
                {e.north, 0, -1}, {e.east, 1, 0}, {e.south, 0, 1}, {e.west, -1, 0}};
            for (auto d : dirs) {
                const square* n = cell(s.column + d.dc, s.row + d.dr);
                const QString where = QString("from %1,%2 by %3,%4")
                                          .arg(s.column).arg(s.row).arg(d.dc).arg(d.dr);
                // A closed side may border an empty cell, so it is skipped before n is tested.
                if (!d.out)
                    continue;
                QVERIFY2(n, qPrintable(where + ": no square"));
                const exits b = openexits(n->exitkind);
                // The neighbour must be open on the opposite side: after a step north (dr -1), its
                // south.
                const bool back = d.dr == -1 ? b.south : d.dr == 1 ? b.north
                                : d.dc == 1 ? b.west : b.east;
                QVERIFY2(back, qPrintable(where + ": not open back"));
            }
        }
    }

    void agreeswithboardbyrows()
    {
        for (int r = 0; r < 9; ++r) {
            const QStringList cells = QString(byrows[r]).split(' ');
            // Guards the indexing below: a missing cell or a doubled space in a row changes the
            // count.
            QCOMPARE(cells.size(), 14);
            for (int c = 0; c < 14; ++c) {
                const square* s = cell(c, r);
                const QString where = QString("%1,%2").arg(c).arg(r);
                if (cells[c] == ".") {
                    QVERIFY2(!s, qPrintable(where));
                    continue;
                }
                QVERIFY2(s, qPrintable(where));
                QCOMPARE(kindcode(s->squarekind) + ":" + directions(openexits(s->exitkind)),
                         cells[c]);
            }
        }
    }

    void lookups_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("exitkind");
        QTest::addColumn<int>("squarekind");
        QTest::newRow("start square, a bank") << 64 << -96 << 7 << 4;
        QTest::newRow("north-west corner") << 256 << 96 << 10 << 1;
        QTest::newRow("city 20, south-east corner") << -576 << -416 << 9 << 29;
        // Columns 0 and 1 of row 1 are both open north and south only, although they touch.
        QTest::newRow("beside its neighbour, no road across") << 256 << 32 << 6 << 3;
        QTest::newRow("the other of the pair") << 192 << 32 << 6 << 2;
        QTest::newRow("the second bank") << -384 << -160 << 10 << 4;
    }
    void lookups()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        const square* s = squareat(left, top);
        QVERIFY(s);
        QTEST(int(s->exitkind), "exitkind");
        QTEST(int(s->squarekind), "squarekind");
    }

    void positionswithoutsquare_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::newRow("no road there") << 128 << 32;
        // Top -64 is row 2.5 in column 3. Rounding to row 3 would find the bank there, so only
        // exact positions may match.
        QTest::newRow("off the grid by half a cell") << 64 << -64;
        QTest::newRow("west of column 0") << 320 << 96;
        // Left -384 is column 10, whose row 8 has a square, but top -480 is row 9.
        QTest::newRow("south of row 8") << -384 << -480;
    }
    void positionswithoutsquare()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QVERIFY(!squareat(left, top));
    }
};

BROVA_TEST_MAIN(test_boardtable)

#include "test_boardtable.moc"
