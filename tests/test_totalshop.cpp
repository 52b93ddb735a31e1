// The owned-shops list: its lines, their order, the names as the file holds them, the tabs
// and a fresh list at every opening.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTest>

#include "testmain.h"
#include "cities/totalshop.h"
#include "core/map.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// Twenty free cities "CITY1" .. "CITY20", with free places "P1" .. "P4".
std::vector<townrecord> freecities()
{
    std::vector<townrecord> v(citycount);
    for (int r = 1; r <= citycount; ++r) {
        townrecord& t = v[r - 1];
        t.townname = test::field(QStringLiteral("CITY%1").arg(r));
        for (int j = 1; j <= 4; ++j) {
            t.slotname(j) = test::field(QStringLiteral("P%1").arg(j));
            t.slotprice(j) = 100 * j;
            t.slotpercent(j) = 5;
        }
    }
    return v;
}

void own(townrecord& t, int slot, int owner, int kind, const QString& name, int32_t price,
         int16_t percent)
{
    t.slotowner(slot) = int16_t(owner);
    t.slotkind(slot) = int16_t(kind);
    t.slotname(slot) = test::field(name);
    t.slotprice(slot) = price;
    t.slotpercent(slot) = percent;
}

void setplayers(int n)
{
    gamedata.players = int16_t(n);
    const char* names[4] = {"TAVELRO", "  HANAKO ", "JIRO", "SABURO"};
    for (int i = 1; i <= 4; ++i)
        gamedata.playername(i) = test::field(QString::fromLatin1(names[i - 1]));
}

QStringList items(const QListWidget* l)
{
    QStringList s;
    for (int i = 0; i < l->count(); ++i)
        s << l->item(i)->text();
    return s;
}

} // namespace

class test_totalshop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::catchprogramend(); }
    void init() { resetstate(); }
    void cleanup()
    {
        win::totalshop().unload();
        resetstate();
    }

    void kindfield_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "ラーメン屋";
        QTest::newRow("2") << 2 << "レストラン";
        QTest::newRow("3") << 3 << "コンビニ";
        QTest::newRow("4") << 4 << "本屋";
        QTest::newRow("5") << 5 << "楽器屋";
        QTest::newRow("6") << 6 << "ホテル";
        QTest::newRow("7") << 7 << "遊園地";
    }
    // Each kind fills the 15-character field from the left, padded with spaces.
    void kindfield()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        totalshop& ts = win::totalshop();
        townbuf.slotkind(3) = int16_t(kind);
        ts.listslot = 3;
        ts.intokindname();
        QCOMPARE(ts.kindname, text + QString(15 - text.size(), QLatin1Char(' ')));
        QCOMPARE(ts.kindname.size(), 15);
    }

    // A kind code outside 1 to 7 leaves the field as the last named kind left it.
    void unknownkindkeepsfield()
    {
        totalshop& ts = win::totalshop();
        townbuf.slotkind(1) = 4;
        ts.listslot = 1;
        ts.intokindname();
        for (int bad : {0, 8, -1}) {
            townbuf.slotkind(2) = int16_t(bad);
            ts.listslot = 2;
            ts.intokindname();
            QCOMPARE(ts.kindname, QStringLiteral("本屋") + QString(13, QLatin1Char(' ')));
        }
    }

    // The full line: both 20-character names, the 15-character kind, two-space gaps, the
    // price and the percent as plain digits, " %" at the end.
    void lineformat()
    {
        test::datadir dir(false);
        setplayers(2);
        auto cities = freecities();
        own(cities[4], 2, 2, 4, QStringLiteral("BOOKS"), 130, 15);
        own(cities[6], 1, 2, 1, QStringLiteral("ラーメン"), -50, 0);
        test::writecityfile(cities);

        totalshop& ts = win::totalshop();
        ts.intolist();
        const QString sp2 = QStringLiteral("  ");
        const QStringList expected = {
            QStringLiteral("CITY5") + QString(15, ' ') + sp2 + QStringLiteral("BOOKS") +
                QString(15, ' ') + sp2 + QStringLiteral("本屋") + QString(13, ' ') + sp2 +
                QStringLiteral("130  15 %"),
            QStringLiteral("CITY7") + QString(15, ' ') + sp2 + QStringLiteral("ラーメン") +
                QString(16, ' ') + sp2 + QStringLiteral("ラーメン屋") + QString(10, ' ') + sp2 +
                QStringLiteral("-50  0 %"),
        };
        QCOMPARE(items(ts.shoplist[1]), expected);
        for (int i : {0, 2, 3})
            QCOMPARE(ts.shoplist[i]->count(), 0);
    }

    // Each player's shops by city (record 1 first), then by slot; every owner on his own list.
    void orderbycitythenslot()
    {
        test::datadir dir(false);
        setplayers(4);
        auto cities = freecities();
        own(cities[11], 1, 1, 2, QStringLiteral("A12S1"), 300, 5);
        own(cities[2], 4, 1, 3, QStringLiteral("A3S4"), 200, 10);
        own(cities[2], 2, 1, 5, QStringLiteral("A3S2"), 100, 20);
        own(cities[2], 1, 3, 6, QStringLiteral("C3S1"), 500, 5);
        own(cities[19], 3, 4, 7, QStringLiteral("D20S3"), 900, 5);
        test::writecityfile(cities);

        totalshop& ts = win::totalshop();
        ts.intolist();
        auto shopnames = [&](int i) {
            QStringList s;
            for (const QString& line : items(ts.shoplist[i]))
                s << line.mid(22, 20).trimmed();
            return s;
        };
        QCOMPARE(shopnames(0), (QStringList{"A3S2", "A3S4", "A12S1"}));
        QCOMPARE(shopnames(1), QStringList{});
        QCOMPARE(shopnames(2), QStringList{"C3S1"});
        QCOMPARE(shopnames(3), QStringList{"D20S3"});
        QCOMPARE(townbuf.townname.trimmed(), QStringLiteral("CITY20")); // the last city read
    }

    // No shop bought: every list empty.
    void noshops()
    {
        test::datadir dir(false);
        setplayers(3);
        test::writecityfile(freecities());
        totalshop& ts = win::totalshop();
        ts.intolist();
        for (QListWidget* l : ts.shoplist)
            QCOMPARE(l->count(), 0);
    }

    // A name cut short by a NUL in the file shows up to the NUL, then spaces; the file
    // itself stays as it was.
    void nulinname()
    {
        test::datadir dir(false);
        setplayers(1);
        auto cities = freecities();
        own(cities[0], 3, 1, 6, QStringLiteral("HOTELXYZ"), 400, 5);
        test::writecityfile(cities, [](int r, QByteArray& b) {
            if (r == 1) {
                b[2] = '\0';              // townname "CI\0Y1..."
                b[20 + 2 * 20 + 5] = '\0'; // slotname(3) "HOTEL\0YZ"
            }
        });
        QFile f(workingtownfile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        totalshop& ts = win::totalshop();
        ts.intolist();
        const QStringList lines = items(ts.shoplist[0]);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(QStringLiteral("CI") + QString(18, ' ') + "  " +
                                     QStringLiteral("HOTEL") + QString(15, ' ') + "  " +
                                     QStringLiteral("ホテル")),
                 qPrintable(lines[0]));
        QVERIFY(!lines[0].contains(QChar(u'\0')));

        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // A city file that stops short lists each shop it holds once, not the last city read
    // again for every missing record.
    void shortfile()
    {
        test::datadir dir(false);
        setplayers(2);
        auto cities = freecities();
        own(cities[2], 1, 2, 4, QStringLiteral("ONLY"), 100, 5);
        cities.resize(3);
        test::writecityfile(cities);
        totalshop& ts = win::totalshop();
        ts.intolist();
        QCOMPARE(ts.shoplist[1]->count(), 1);
    }

    // A game of one player: his name (trimmed) on tab 0, empty captions beside it, and the
    // window opens on tab 1, his empty neighbour.
    void tabsofoneplayer()
    {
        test::datadir dir(false);
        setplayers(1);
        gamedata.playername(1) = test::field(QStringLiteral("  SOLO"));
        auto cities = freecities();
        own(cities[0], 1, 1, 1, QStringLiteral("S"), 100, 5);
        test::writecityfile(cities);

        ui::form& board = win::map();
        board.movetw(2250, 1500);
        totalshop& ts = win::totalshop();
        ts.intolist();
        int current = -1;
        QStringList captions;
        QPoint place, centre;
        test::whenmodal(&ts, [&] {
            place = QPoint(ts.lefttw(), ts.toptw());
            centre = QPoint(board.lefttw() + board.widthtw() / 2 - ts.widthtw() / 2,
                            board.toptw() + board.heighttw() / 2 - ts.heighttw() / 2);
            current = ts.shoptab->currentIndex();
            for (int i = 0; i < 4; ++i)
                captions << ts.shoptab->tabText(i);
            ts.okbutton->click();
        });
        ts.showmodal();
        QCOMPARE(current, 1);
        QCOMPARE(captions, (QStringList{"SOLO", "", "", ""}));
        QVERIFY(!ts.loaded()); // OK unloads it
        // Centred on the board, to the half pixel that whole pixels allow.
        QVERIFY2((place - centre).manhattanLength() <= 14,
                 qPrintable(QStringLiteral("%1,%2 / %3,%4").arg(place.x()).arg(place.y())
                                .arg(centre.x()).arg(centre.y())));
    }

    // Every opening starts again from empty lists on tab 1 and shows the file as it stands
    // now, whether the last one ended with OK or with the close box.
    void freshateveryopening()
    {
        test::datadir dir(false);
        setplayers(3);
        auto cities = freecities();
        own(cities[8], 2, 3, 4, QStringLiteral("SHOP"), 200, 10);
        test::writecityfile(cities);

        totalshop& ts = win::totalshop();
        ts.intolist();
        test::whenmodal(&ts, [&] {
            ts.shoptab->setCurrentIndex(3);
            ts.close(); // the close box
        });
        ts.showmodal();
        QVERIFY(!ts.loaded());

        // An investment of 5 percent in between.
        QVERIFY(readcity(9));
        townbuf.slotpercent(2) = 15;
        QVERIFY(writecity(9));

        ts.intolist();
        int current = -1;
        QStringList lines;
        test::whenmodal(&ts, [&] {
            current = ts.shoptab->currentIndex();
            lines = items(ts.shoplist[2]);
            ts.okbutton->click();
        });
        ts.showmodal();
        QCOMPARE(current, 1);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].endsWith(QStringLiteral("  200  15 %")), qPrintable(lines[0]));
    }
};

BROVA_TEST_MAIN(test_totalshop)
#include "test_totalshop.moc"
