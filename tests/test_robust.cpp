// The data files missing, empty, short, corrupt or unwritable at each moment the game reads
// or writes them, and a second copy of the program.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/resource.h>

#include "testmain.h"
#include "cities/fees.h"
#include "core/bank.h"
#include "core/datacheck.h"
#include "core/dice.h"
#include "core/info0.h"
#include "core/map.h"
#include "core/notice.h"
#include "core/records.h"
#include "core/savegame.h"
#include "core/state.h"
#include "ending/assets.h"
#include "testsupport.h"
#include "ui/layer.h"
#include "ui/singleinstance.h"

using namespace brova;

namespace {

QByteArray filebytes(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writebytes(const QString& name, const QByteArray& b)
{
    QFile f(name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(b), b.size());
}

QString field(const QString& s) { return s + QString(20 - s.size(), QLatin1Char(' ')); }

// A city whose slot 1 belongs to `owner` (0 none) at `price` and 10 %.
townrecord city(int n, int owner = 0, int price = 1000, int kind = 1)
{
    townrecord t;
    t.townname = field(QStringLiteral("CITY%1").arg(n));
    for (int s = 1; s <= 4; ++s) {
        t.slotname(s) = field(QStringLiteral("SHOP%1").arg(s));
        t.slotprice(s) = price;
        t.slotpercent(s) = 10;
    }
    t.slotkind(1) = static_cast<int16_t>(kind);
    t.slotowner(1) = static_cast<int16_t>(owner);
    return t;
}

QByteArray cities(int count = citycount, int tag = 0)
{
    QByteArray b;
    for (int n = 1; n <= count; ++n)
        b += encode(city(n, 0, 1000 + tag));
    return b;
}

// A game that can go on: 2 players, 3 years, in year 2, month 5, both cars at the start.
gamerecord soundgame()
{
    gamerecord g;
    g.players = 2;
    g.years = 3;
    for (int i = 1; i <= 4; ++i) {
        g.playername(i) = field(QStringLiteral("P%1").arg(i));
        g.money(i) = 1000 * i;
        g.mapleft(i) = 64;
        g.maptop(i) = -96;
    }
    g.year = 2;
    g.month = 5;
    return g;
}

// The file names of the data folder with their contents.
QMap<QString, QByteArray> snapshot()
{
    QMap<QString, QByteArray> m;
    for (const QString& f : QDir::current().entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
        m[f] = filebytes(f);
    return m;
}

// Runs `act`, expecting it to show the navigator's notice; answers the notice's text.
QString withnotice(const std::function<void()>& act)
{
    // Shared, so that a notice that never came cannot reach a later test's stack.
    auto text = std::make_shared<QString>();
    test::whenmodal(&win::notice(), [text] {
        *text = win::notice().Label1->text();
        QTest::mouseClick(win::notice().okbutton, Qt::LeftButton);
    });
    act();
    return *text;
}

// Makes every file write past `bytes` fail, as on a full disk, until it goes away.
class sizelimit {
public:
    explicit sizelimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~sizelimit() { setrlimit(RLIMIT_FSIZE, &old); }

private:
    rlimit old{};
};

// True when the folder really refuses new files (not so for the superuser).
bool makereadonly(const QString& dir)
{
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(QDir(dir).filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}

void makewritable(const QString& dir)
{
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

class test_robust : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::catchprogramend(); }
    void init()
    {
        resetstate();
        ui::resetprogramended();
    }
    void cleanup()
    {
        test::hideall();
        resetstate();
    }

    // "はじめて" with start data that cannot be used, or nowhere to put the working copy:
    // a message naming the file, no new game, the working file as it was.
    void newgamerefused_data()
    {
        QTest::addColumn<int>("startbytes"); // -1: no "town1.brov"
        QTest::addColumn<bool>("full");      // no room to write
        QTest::addColumn<QString>("named");
        QTest::newRow("missing") << -1 << false << "town1.brov";
        QTest::newRow("empty") << 0 << false << "town1.brov";
        QTest::newRow("19 cities") << 19 * townrecordlen << false << "town1.brov";
        QTest::newRow("one byte short") << 20 * townrecordlen - 1 << false << "town1.brov";
        QTest::newRow("no room for the working file") << 20 * townrecordlen << true << "town0.brov";
    }
    void newgamerefused()
    {
        QFETCH(int, startbytes);
        QFETCH(bool, full);
        QFETCH(QString, named);
        test::datadir dir(false);
        writebytes(workingtownfile, cities(20, 7));
        if (startbytes >= 0)
            writebytes(starttownfile, cities().left(startbytes));
        const auto before = snapshot();
        bool ok = true;
        QString text;
        {
            std::unique_ptr<sizelimit> limit(full ? new sizelimit(100) : nullptr);
            text = withnotice([&] { ok = newfromstartdata(); });
        }
        QVERIFY(!ok);
        QVERIFY2(text.contains(named), qPrintable(text));
        QCOMPARE(gamemode, int16_t(0));
        QCOMPARE(snapshot(), before);
    }

    // A saved game record that no game writes: "つづき" and LOAD refuse it, naming the file,
    // and change nothing; the game in play goes on.
    void corruptrecord_data()
    {
        QTest::addColumn<bool>("load"); // LOAD on the board, else the greeting's "つづき"
        QTest::addColumn<int>("field");
        QTest::addColumn<int>("value");
        enum { players, years, year, month };
        const struct {
            const char* name;
            int field, value;
        } rows[] = {{"players 0", players, 0},   {"players 7", players, 7},
                    {"players -1", players, -1}, {"years 0", years, 0},
                    {"years 100", years, 100},   {"year 0", year, 0},
                    {"year past years", year, 4}, {"month 0", month, 0},
                    {"month 13", month, 13}};
        for (bool load : {false, true})
            for (const auto& r : rows)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(load ? "LOAD" : "つづき", r.name)))
                    << load << r.field << r.value;
    }
    void corruptrecord()
    {
        QFETCH(bool, load);
        QFETCH(int, field);
        QFETCH(int, value);
        test::datadir dir(false);
        gamerecord bad = soundgame();
        const auto v = static_cast<int16_t>(value);
        switch (field) {
        case 0: bad.players = v; break;
        case 1: bad.years = v; break;
        case 2: bad.year = v; break;
        default: bad.month = v; break;
        }
        writebytes(workingtownfile, cities(20, 1));
        writebytes(savedtownfile, cities(20, 2));
        writebytes(gamefile, encode(bad));
        gamerecord inplay = soundgame();
        inplay.money(1) = 4321;
        gamedata = inplay;
        gamemode = 1;
        if (load) {
            QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
            QVERIFY(playerfile.open(QString::fromLatin1(gamefile), gamerecordlen));
        }
        const auto before = snapshot();
        bool ok = true;
        const QString text = withnotice([&] { ok = load ? loadfromslot() : continuefromslot(); });
        QVERIFY(!ok);
        QVERIFY2(text.contains(QStringLiteral("player.brov")), qPrintable(text));
        QCOMPARE(snapshot(), before);
        QCOMPARE(gamemode, int16_t(1));
        QVERIFY(gamedata == inplay);
    }

    // The check lets through every game the program itself can save.
    void soundrecord_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("1 player, first month") << 1 << 1 << 1 << 1;
        QTest::newRow("4 players, last month of 99 years") << 4 << 99 << 99 << 12;
        QTest::newRow("3 players, mid-game") << 3 << 10 << 4 << 7;
    }
    void soundrecord()
    {
        QFETCH(int, players);
        QFETCH(int, years);
        QFETCH(int, year);
        QFETCH(int, month);
        test::datadir dir(false);
        gamerecord g = soundgame();
        g.players = int16_t(players);
        g.years = int16_t(years);
        g.year = int16_t(year);
        g.month = int16_t(month);
        QVERIFY(gamerecordsound(g));
        writebytes(workingtownfile, cities(20, 1));
        writebytes(savedtownfile, cities(20, 2));
        writebytes(gamefile, encode(g));
        QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
        QVERIFY(loadfromslot());
        QVERIFY(gamedata == g);
        QCOMPARE(filebytes(workingtownfile), cities(20, 2));
    }

    // The working city file unreadable in part or whole while playing: the bank, the event
    // draw, the owned-shops count and the total assets skip what they cannot read and
    // never count a city twice; none of them waits for ever.
    void workingfileduringplay_data()
    {
        QTest::addColumn<int>("records");   // whole records in the file, -1: not open
        QTest::addColumn<int>("trailing");  // bytes of a cut record after them
        QTest::addColumn<int>("owned");     // how many of them belong to player 1
        QTest::newRow("not open") << -1 << 0 << 0;
        QTest::newRow("empty") << 0 << 0 << 0;
        QTest::newRow("half a record") << 0 << 70 << 0;
        QTest::newRow("10 cities") << 10 << 0 << 10;
        QTest::newRow("19 cities and a cut one") << 19 << 139 << 19;
    }
    void workingfileduringplay()
    {
        QFETCH(int, records);
        QFETCH(int, trailing);
        QFETCH(int, owned);
        test::datadir dir(false);
        QByteArray b;
        for (int n = 1; n <= records; ++n)
            b += encode(city(n, 1, 1000));
        b += encode(city(20, 1, 1000)).left(trailing);
        if (records >= 0) {
            writebytes(workingtownfile, b);
            QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
        }
        // A buffer left from an earlier read must never be counted again.
        townbuf = city(99, 1, 50000);
        QCOMPARE(shopincome(1), int32_t(100 * owned));
        const holdings h = countshops(2);
        // Each shop of price 1000 at 10 % is worth 1000 + 100.
        QCOMPARE(h.shops(1), int32_t(1100 * owned));
        QCOMPARE(anyownedplace(), owned > 0);
        gamedata.shopflag = 1;
        if (owned)
            test::scriptdraws({{20, 20}, {owned, 20}, {1, 4}});
        QCOMPARE(drawshopevent(), owned > 0);
        if (owned) {
            QCOMPARE(eventtown, int16_t(owned));
            QCOMPARE(eventslot, int16_t(1));
            QVERIFY(townbuf == city(owned, 1, 1000));
        }
        QCOMPARE(filebytes(workingtownfile), records >= 0 ? b : QByteArray());
    }

    // City fields that no game writes (an unknown kind, an owner who is no player) are
    // passed over by every rule that indexes by them.
    void corruptcityfields_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("owner");
        QTest::newRow("kind 9") << 9 << 2;
        QTest::newRow("kind -1") << -1 << 2;
        QTest::newRow("kind 32767") << 32767 << 1;
        QTest::newRow("owner 7") << 3 << 7;
        QTest::newRow("owner 5") << 3 << 5;
        QTest::newRow("owner -3") << 3 << -3;
        QTest::newRow("owner 3 of a 2-player game") << 3 << 3;
    }
    void corruptcityfields()
    {
        QFETCH(int, kind);
        QFETCH(int, owner);
        test::datadir dir(false);
        QByteArray b;
        for (int n = 1; n <= citycount; ++n)
            b += encode(n == 5 ? city(n, owner, 1000, kind) : city(n));
        writebytes(workingtownfile, b);
        QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
        const bool player = owner >= 1 && owner <= 2;
        const int32_t worth = 1100; // the shop of price 1000 at 10 %

        const holdings h = countshops(2);
        for (int p = 1; p <= 4; ++p) {
            QCOMPARE(h.shops(p), p == owner && player ? worth : 0);
            for (int k = 1; k <= 7; ++k)
                QCOMPARE(h.counts(p)(k), p == owner && player && k == kind ? 1 : 0);
        }
        gamedata = soundgame();
        const arr4<int32_t> total = totalassets(2);
        QCOMPARE(total(1), gamedata.money(1) + (owner == 1 ? worth : 0));
        QCOMPARE(total(2), gamedata.money(2) + (owner == 2 ? worth : 0));
        for (int16_t p = 1; p <= 4; ++p)
            QCOMPARE(shopincome(p), p == owner ? int32_t(100) : 0);
        const visitfees f = visitingfees(city(5, owner, 1000, kind), 1);
        const bool payee = owner >= 2 && owner <= 4;
        QCOMPARE(f.paytotal, payee ? int32_t(100) : 0);
        // The event draw lands on the odd slot and its window is left to the kind.
        gamedata.shopflag = 1;
        test::scriptdraws({{5, 20}, {1, 4}});
        QCOMPARE(drawshopevent(), owner != 0);
        QCOMPARE(eventtown, int16_t(5));
        QCOMPARE(filebytes(workingtownfile), b);
    }

    // The working file cannot be opened when the first roll is over: the player is told,
    // the program ends and the saved game is left as it was.
    // A purchase or an investment whose city cannot be written is told to the player.
    void citychangenotwritten()
    {
        test::datadir dir(false);
        writebytes(workingtownfile, cities(20, 1));
        QVERIFY(townfile.open(workingtownfile, townrecordlen));
        QVERIFY(readcity(1));
        townno = 1;
        QVERIFY(storecity());
        townfile.close(); // the write now fails, as on a broken disk
        bool stored = true;
        const QString text = withnotice([&] { stored = storecity(); });
        QVERIFY(!stored);
        QVERIFY2(text.contains(QStringLiteral("town0.brov")), qPrintable(text));
        QCOMPARE(filebytes(workingtownfile), cities(20, 1));
    }

    void workingfileunopenable()
    {
        test::datadir dir(false);
        writebytes(savedtownfile, cities(20, 2));
        writebytes(gamefile, encode(soundgame()));
        info0& greet = win::info0();
        greet.unload();
        test::whenmodal(&greet, [&] { QTest::mouseClick(greet.Command2, Qt::LeftButton); });
        test::whenmodal(&win::dice(), [&] {
            // Something outside the game puts a folder where the working file was.
            QVERIFY(QFile::remove(workingtownfile));
            QVERIFY(QDir().mkdir(workingtownfile));
            win::dice().hidewindow();
        });
        const QString text = withnotice([] { win::map().startup(); });
        QVERIFY2(text.contains(QStringLiteral("town0.brov")), qPrintable(text));
        QVERIFY(ui::programended());
        QVERIFY(!townfile.isopen());
        QCOMPARE(filebytes(savedtownfile), cities(20, 2));
        QCOMPARE(filebytes(gamefile), encode(soundgame()));
        win::map().hidewindow();
    }

    // A read-only data folder: neither "はじめて", "つづき", LOAD nor SAVE changes a file,
    // and each says why.
    void readonlyfolder_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("said");
        QTest::newRow("はじめて") << 0 << "town0.brov";
        QTest::newRow("つづき") << 1 << "town0.brov";
        QTest::newRow("LOAD") << 2 << "town0.brov";
        QTest::newRow("SAVE") << 3 << "セーブできませんでした";
    }
    void readonlyfolder()
    {
        QFETCH(int, action);
        QFETCH(QString, said);
        test::datadir dir(false);
        writebytes(starttownfile, cities(20, 1));
        writebytes(workingtownfile, cities(20, 3));
        writebytes(savedtownfile, cities(20, 2));
        writebytes(gamefile, encode(soundgame()));
        QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
        QVERIFY(playerfile.open(QString::fromLatin1(gamefile), gamerecordlen));
        const auto before = snapshot();
        const bool readonly = makereadonly(dir.path());
        // Without a read-only folder (the superuser writes anywhere), a full disk stands in.
        std::unique_ptr<sizelimit> limit(readonly ? nullptr : new sizelimit(100));
        gamedata = soundgame();
        gamedata.money(1) = 777;
        bool ok = true;
        const QString text = withnotice([&] {
            switch (action) {
            case 0: ok = newfromstartdata(); break;
            case 1: ok = continuefromslot(); break;
            case 2: ok = loadfromslot(); break;
            default: ok = savetoslot(); break;
            }
        });
        limit.reset();
        makewritable(dir.path());
        QVERIFY(!ok);
        QVERIFY2(text.contains(said), qPrintable(text));
        QCOMPARE(snapshot(), before);
        QCOMPARE(gamedata.money(1), int32_t(777));
    }

    // A second copy of the program leaves at once, without a window and without touching
    // the data folder.
    void secondinstance()
    {
        const QString program = test::gamefile(QStringLiteral("brova"));
        if (!QFile::exists(program))
            QSKIP("the program is not built");
        QVERIFY(ui::claiminstance());
        test::datadir dir(false);
        writebytes(starttownfile, cities(20, 1));
        const auto before = snapshot();
        QProcess second;
        second.setWorkingDirectory(dir.path());
        second.start(program, {});
        QVERIFY(second.waitForStarted(5000));
        const bool ended = second.waitForFinished(10000);
        if (!ended)
            second.kill();
        QVERIFY(ended);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(snapshot(), before);
    }
};

BROVA_TEST_MAIN(test_robust)
#include "test_robust.moc"
