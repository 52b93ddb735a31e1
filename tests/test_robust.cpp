// The data files missing, empty, short, corrupt or unwritable at each moment the game reads
// or writes them, and a second copy of the program.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <random>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>

#include "testmain.h"
#include "cities/fees.h"
#include "cities/shop.h"
#include "cities/townmap.h"
#include "core/bank.h"
#include "core/datacheck.h"
#include "core/dice.h"
#include "core/info0.h"
#include "core/map.h"
#include "core/notice.h"
#include "core/records.h"
#include "core/savegame.h"
#include "core/state.h"
#include "events/ibentinfo.h"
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

// A game that can go on: 2 players, 3 years, in year 2, month 5, car 1 at the start and
// car 2 on the income square at the top of the board.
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
    g.mapleft(2) = -320;
    g.maptop(2) = 96;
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

// Runs `act`, which must show no notice. A notice that shows all the same is closed, so
// that nothing waits for it, and the answer is false.
bool withoutnotice(const std::function<void()>& act)
{
    bool shown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&shown] {
        if (win::notice().isVisible()) {
            shown = true;
            win::notice().hidewindow();
        }
    });
    poll.start();
    act();
    return !shown;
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

// The base name of a file that cannot be opened for writing while set, as a file the
// player may read but not change (the superuser would change it all the same).
const char* unwritable = nullptr;

struct refusewrites {
    explicit refusewrites(const char* name) { unwritable = name; }
    ~refusewrites() { unwritable = nullptr; }
};

} // namespace

// Every file opened by the program and by Qt comes through here, under either name.
extern "C" int open64(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (unwritable && (flags & O_ACCMODE) != O_RDONLY) {
        const char* base = std::strrchr(path, '/');
        if (std::strcmp(base ? base + 1 : path, unwritable) == 0) {
            errno = EACCES;
            return -1;
        }
    }
    using openfn = int (*)(const char*, int, ...);
    static const auto real = reinterpret_cast<openfn>(dlsym(RTLD_NEXT, "open64"));
    return real(path, flags, mode);
}
extern "C" int open(const char* path, int flags, ...) __attribute__((alias("open64")));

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

    // "はじめて" with start data that cannot be used, nowhere to put the working copy, or a
    // game file that could not be written: a message naming the file, no new game, every
    // file as it was.
    void newgamerefused_data()
    {
        QTest::addColumn<int>("startbytes"); // -1: no "town1.brov"
        QTest::addColumn<bool>("full");      // no room to write
        QTest::addColumn<bool>("locked");    // a saved "player.brov" that cannot be opened for writing
        QTest::addColumn<QString>("named");
        QTest::newRow("missing") << -1 << false << false << "town1.brov";
        QTest::newRow("empty") << 0 << false << false << "town1.brov";
        QTest::newRow("19 cities") << 19 * townrecordlen << false << false << "town1.brov";
        QTest::newRow("one byte short") << 20 * townrecordlen - 1 << false << false << "town1.brov";
        QTest::newRow("no room for the working file") << 20 * townrecordlen << true << false << "town0.brov";
        QTest::newRow("player.brov that cannot be opened for writing")
            << 20 * townrecordlen << false << true << "player.brov";
    }
    void newgamerefused()
    {
        QFETCH(int, startbytes);
        QFETCH(bool, full);
        QFETCH(bool, locked);
        QFETCH(QString, named);
        test::datadir dir(false);
        writebytes(workingtownfile, cities(20, 7));
        if (startbytes >= 0)
            writebytes(starttownfile, cities().left(startbytes));
        if (locked)
            writebytes(gamefile, encode(soundgame()));
        const auto before = snapshot();
        bool ok = true;
        QString text;
        {
            std::unique_ptr<sizelimit> limit(full ? new sizelimit(100) : nullptr);
            std::unique_ptr<refusewrites> refuse(locked ? new refusewrites("player.brov") : nullptr);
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
        enum { players, years, year, month, offboard, between };
        const struct {
            const char* name;
            int field, value;
        } rows[] = {{"players 0", players, 0},   {"players 7", players, 7},
                    {"players -1", players, -1}, {"years 0", years, 0},
                    {"years 100", years, 100},   {"year 0", year, 0},
                    {"year past years", year, 4}, {"month 0", month, 0},
                    {"month 13", month, 13},
                    // The value is the player whose car stands where no square is.
                    {"car 1 off the board", offboard, 1}, {"car 2 off the board", offboard, 2},
                    {"car 1 half a square off", between, 1}, {"car 2 where no road runs", between, 2}};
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
        case 3: bad.month = v; break;
        case 4: // far outside the board picture
            bad.mapleft(v) = 30000;
            bad.maptop(v) = -30000;
            break;
        default: // half a square beside the start; the gap in the top row of the board
            bad.mapleft(v) = v == 1 ? 32 : -128;
            bad.maptop(v) = v == 1 ? -96 : 96;
            break;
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

    // "つづき" or LOAD that cannot open or read what it needs: a game file that cannot be
    // opened for writing, a working city file that cannot be opened again once the saved
    // cities are copied over it, or a game file open in play that holds no record 1 (the file
    // of that name was replaced while the game ran). Each is refused, naming the file, and
    // changes nothing: the game in play goes on with its own working city file.
    void slotunusable_data()
    {
        QTest::addColumn<bool>("load");
        QTest::addColumn<QString>("refused"); // the file that cannot be opened for writing, or "record"
        QTest::newRow("つづき") << false << "player.brov";
        QTest::newRow("LOAD after the game file was lost") << true << "player.brov";
        QTest::newRow("LOAD, the working city file cannot be opened again") << true << "town0.brov";
        QTest::newRow("LOAD, the open game file holds no record") << true << "record";
    }
    void slotunusable()
    {
        QFETCH(bool, load);
        QFETCH(QString, refused);
        test::datadir dir(false);
        writebytes(workingtownfile, cities(20, 1));
        writebytes(savedtownfile, cities(20, 2));
        writebytes(gamefile, encode(soundgame()));
        gamerecord inplay = soundgame();
        inplay.money(1) = 4321;
        gamedata = inplay;
        gamemode = load ? 2 : 0;
        if (load)
            QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
        if (refused == "town0.brov")
            QVERIFY(playerfile.open(QString::fromLatin1(gamefile), gamerecordlen));
        if (refused == "record") {
            writebytes(gamefile, {});
            QVERIFY(playerfile.open(QString::fromLatin1(gamefile), gamerecordlen));
            writebytes("saved", encode(soundgame()));
            QVERIFY(std::rename("saved", gamefile) == 0);
        }
        const bool wasopen = playerfile.isopen();
        const auto before = snapshot();
        bool ok = true;
        QString text;
        {
            std::unique_ptr<refusewrites> refuse(
                refused == "record" ? nullptr : new refusewrites(refused == "town0.brov" ? workingtownfile : gamefile));
            text = withnotice([&] { ok = load ? loadfromslot() : continuefromslot(); });
        }
        QVERIFY(!ok);
        QVERIFY2(text.contains(refused == "record" ? QStringLiteral("player.brov") : refused), qPrintable(text));
        QCOMPARE(snapshot(), before);
        QCOMPARE(gamemode, int16_t(load ? 2 : 0));
        QVERIFY(gamedata == inplay);
        QCOMPARE(playerfile.isopen(), wasopen);
        if (load) {
            // Play goes on with the working city file under its name: a city read and
            // changed reaches that file.
            QVERIFY(readcity(2));
            QVERIFY(townbuf == city(2, 0, 1001));
            townbuf.slotpercent(1) = 15;
            townno = 2;
            QVERIFY(storecity());
            QCOMPARE(filebytes(workingtownfile).mid(townrecordlen, townrecordlen), encode(townbuf));
        }
        // The same files, with nothing refused, go on.
        if (refused == "record")
            playerfile.close();
        QVERIFY(load ? loadfromslot() : continuefromslot());
        QVERIFY(playerfile.isopen());
        QCOMPARE(filebytes(workingtownfile), cities(20, 2));
        if (load)
            QVERIFY(gamedata == soundgame());
    }

    // City data that no game writes, as start data or as the saved cities: "はじめて",
    // "つづき" and LOAD refuse it with a message naming the file, and nothing changes.
    void corruptcityfile_data()
    {
        QTest::addColumn<int>("action"); // 0 はじめて, 1 つづき, 2 LOAD
        QTest::addColumn<int>("offset"); // in the last city's record; -1: the whole file
        QTest::addColumn<QByteArray>("bytes");
        const auto i16 = [](int v) {
            return QByteArray(1, char(v & 0xff)) + QByteArray(1, char((v >> 8) & 0xff));
        };
        const auto i32 = [&](int v) { return i16(v & 0xffff) + i16((v >> 16) & 0xffff); };
        const struct {
            const char* name;
            int offset;
            QByteArray bytes;
        } faults[] = {
            {"owner 5", 132, i16(5)},
            {"owner -1 in place 4", 138, i16(-1)},
            {"kind 8", 100, i16(8)},
            {"kind -1 in place 3", 104, i16(-1)},
            {"price -1", 108, i32(-1)},
            {"price of the lowest 32-bit value in place 4", 120, i32(int(0x80000000u))},
            {"percent -5", 124, i16(-5)},
            {"city name with a byte that is no character", 3, QByteArray("\xff", 1)},
            {"place name with a lead byte cut off at its end", 20 + 3 * 20 + 19, QByteArray("\x82", 1)},
            {"place name with a lead byte before a NUL", 40, QByteArray("\x88\0", 2)},
            {"2800 random bytes", -1, {}},
        };
        const char* const names[3] = {"はじめて", "つづき", "LOAD"};
        for (int action = 0; action < 3; ++action)
            for (const auto& f : faults)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(names[action], f.name)))
                    << action << f.offset << f.bytes;
    }
    void corruptcityfile()
    {
        QFETCH(int, action);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        test::datadir dir(false);
        QByteArray bad = cities(20, 5);
        if (offset < 0) {
            std::mt19937 random(2800);
            for (char& c : bad)
                c = static_cast<char>(random() & 0xff);
        } else {
            bad.replace(19 * townrecordlen + offset, bytes.size(), bytes);
        }
        const char* file = action == 0 ? starttownfile : savedtownfile;
        writebytes(starttownfile, cities(20, 1));
        writebytes(workingtownfile, cities(20, 3));
        writebytes(savedtownfile, cities(20, 2));
        writebytes(gamefile, encode(soundgame()));
        writebytes(file, bad);
        if (action == 2) {
            QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
            QVERIFY(playerfile.open(QString::fromLatin1(gamefile), gamerecordlen));
        }
        gamedata = soundgame();
        gamedata.money(1) = 777;
        const gamerecord inplay = gamedata;
        const auto before = snapshot();
        bool ok = true;
        const QString text = withnotice([&] {
            ok = action == 0 ? newfromstartdata() : action == 1 ? continuefromslot() : loadfromslot();
        });
        QVERIFY(!ok);
        QVERIFY2(text.contains(QString::fromLatin1(file)), qPrintable(text));
        QCOMPARE(snapshot(), before);
        QCOMPARE(gamemode, int16_t(0));
        QVERIFY(gamedata == inplay);
    }

    // Every city the game itself writes, and start data with NUL bytes in its names, is
    // taken as it is.
    void soundcityfile_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("owner");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("price");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("nul"); // the name's field ends in NUL bytes, and garbage after
        QTest::newRow("はじめて, free places") << 0 << 0 << 0 << 0 << 0 << "駅前" << false;
        QTest::newRow("はじめて, names ended by NUL") << 0 << 0 << 0 << 1000 << 10 << "駅前" << true;
        QTest::newRow("つづき, the highest price and percent") << 1 << 4 << 7 << 2147483647 << 32767 << "丘の上" << false;
        QTest::newRow("つづき, a name of ten double-byte characters") << 1 << 1 << 1 << 500 << 15 << "一二三四五六七八九十" << false;
        QTest::newRow("LOAD, a name of half-width katakana") << 2 << 2 << 6 << 3000 << 40 << "ﾎﾃﾙﾀﾍﾞﾙﾛ" << false;
        QTest::newRow("LOAD, a name made of spaces") << 2 << 3 << 3 << 100 << 5 << "    " << false;
    }
    void soundcityfile()
    {
        QFETCH(int, action);
        QFETCH(int, owner);
        QFETCH(int, kind);
        QFETCH(int, price);
        QFETCH(int, percent);
        QFETCH(QString, name);
        QFETCH(bool, nul);
        test::datadir dir(false);
        QByteArray good;
        for (int n = 1; n <= citycount; ++n) {
            townrecord t = city(n);
            for (int s = 1; s <= 4; ++s) {
                t.slotname(s) = namefield(name);
                t.slotowner(s) = int16_t(owner);
                t.slotkind(s) = int16_t(kind);
                t.slotprice(s) = price;
                t.slotpercent(s) = int16_t(percent);
            }
            QByteArray b = encode(t);
            if (nul)
                for (int f = 0; f < 5; ++f)
                    b.replace(f * 20 + 8, 12, QByteArray("\0\0\xff\xff\x82", 5) + QByteArray(7, '\0'));
            good += b;
        }
        const char* file = action == 0 ? starttownfile : savedtownfile;
        writebytes(file, good);
        writebytes(gamefile, encode(soundgame()));
        if (action == 2) {
            writebytes(workingtownfile, cities(20, 3));
            QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
            QVERIFY(playerfile.open(QString::fromLatin1(gamefile), gamerecordlen));
        }
        bool ok = false;
        QVERIFY(withoutnotice([&] {
            ok = action == 0 ? newfromstartdata() : action == 1 ? continuefromslot() : loadfromslot();
        }));
        QVERIFY(ok);
        QCOMPARE(filebytes(workingtownfile), good);
    }

    // The start data the game comes with is taken.
    void shippedstartdata()
    {
        test::datadir dir(true);
        bool ok = false;
        QVERIFY(withoutnotice([&] { ok = newfromstartdata(); }));
        QVERIFY(ok);
        QCOMPARE(filebytes(workingtownfile), filebytes(test::gamefile(QStringLiteral("town1.brov"))));
    }

    // A portrait file that is missing or no picture: the event window shows an empty
    // portrait and the game plays on, the money changed as the event says.
    void portraitunusable_data()
    {
        QTest::addColumn<int>("state"); // 0 missing, 1 empty, 2 not a picture, 3 a folder
        QTest::addColumn<int>("kind");  // the random event: 1 birthday, 2 boom, 3 recession
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("change"); // of player 1's money, year 1, each draw 1
        const char* const states[4] = {"missing", "empty", "not a picture", "a folder"};
        for (int state = 0; state < 4; ++state) {
            QTest::newRow(qPrintable(QStringLiteral("birthday, tave1.bmp %1").arg(states[state])))
                << state << 1 << "tave1.bmp" << 100;
            QTest::newRow(qPrintable(QStringLiteral("boom, tave2.bmp %1").arg(states[state])))
                << state << 2 << "tave2.bmp" << 100;
            QTest::newRow(qPrintable(QStringLiteral("recession, tave3.bmp %1").arg(states[state])))
                << state << 3 << "tave3.bmp" << -66;
        }
    }
    void portraitunusable()
    {
        QFETCH(int, state);
        QFETCH(int, kind);
        QFETCH(QString, file);
        QFETCH(int, change);
        test::datadir dir(true); // the portraits are there; one of them is spoilt below
        QFile::remove(file);
        if (state == 1)
            writebytes(file, {});
        else if (state == 2)
            writebytes(file, QByteArray("BM this is no bitmap at all"));
        else if (state == 3)
            QVERIFY(QDir().mkdir(file));
        gamedata = soundgame();
        gamedata.players = 1;
        gamedata.year = 1;
        ibentinfo& w = win::ibentinfo();
        test::scriptdraws({{kind, 3}, {1, 4}, {1, kind == 1 ? 5 : kind == 2 ? 10 : 3}});
        w.start();
        QVERIFY(w.Picture1->pixmap().isNull());
        QCOMPARE(gamedata.money(1), soundgame().money(1) + change);
        test::whenmodal(&w, [&w] { w.okbutton->click(); });
        w.showmodal();
        QVERIFY(!w.isVisible());
        QVERIFY(!ui::programended());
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

    // A purchase or an investment that cannot be written is neither kept nor paid: the
    // money, the city in the window and on disk and the choice stay as they were. The write
    // fails on a file that is gone, or on a full disk (a file-size limit) at the record's
    // place or in the middle of it; the disk then has room again, before the cities are read
    // again or only after play has read them once more while it was still full, and nothing
    // of the failed write may reach the disk then.
    void unwrittenchangenotpaid_data()
    {
        QTest::addColumn<bool>("buy"); // else an investment in the player's own place 1
        QTest::addColumn<int>("room"); // bytes of the city's record that fit, -1: the file closed
        QTest::addColumn<bool>("readwhilefull"); // the bank reads every city before there is room
        // Place 2's name and kind and place 1's percent lie in the first 126 bytes of a
        // record, place 2's owner after them: 125 bytes cut the percent in half.
        for (const bool buy : {false, true}) {
            const char* what = buy ? "buying" : "investing";
            QTest::newRow(qPrintable(QStringLiteral("%1, the file gone").arg(what))) << buy << -1 << false;
            for (const int room : {0, 125})
                for (const bool readwhilefull : {false, true})
                    QTest::newRow(qPrintable(QStringLiteral("%1, disk full %2, room again %3")
                                                 .arg(what, room ? "inside the record" : "at the record",
                                                      readwhilefull ? "after the bank" : "at once")))
                        << buy << room << readwhilefull;
        }
    }
    void unwrittenchangenotpaid()
    {
        QFETCH(bool, buy);
        QFETCH(int, room);
        QFETCH(bool, readwhilefull);
        test::datadir dir(false);
        QByteArray b;
        townrecord harbour = city(3, 1, 1000);
        for (int n = 1; n <= citycount; ++n)
            b += encode(n == 3 ? harbour : city(n));
        writebytes(workingtownfile, b);
        QVERIFY(townfile.open(workingtownfile, townrecordlen));
        gamedata = soundgame();
        gamedata.money(1) = 5000;
        currentplayer = 1;
        poskind = 12;
        win::map().movetw(1500, 1500);
        townmap& t = win::townmap();
        struct endchoice {
            townmap& t;
            ~endchoice()
            {
                if (!t.cancelbutton->isHidden())
                    t.cancelbutton->click();
                win::shop().unload();
            }
        } guard{t};
        t.disptown();
        QCOMPARE(townbuf, harbour);
        std::unique_ptr<sizelimit> full;
        if (room < 0)
            townfile.close(); // every write fails from now on, as on a broken disk
        else
            full.reset(new sizelimit(rlim_t(2 * townrecordlen + room)));

        QString text;
        if (buy) {
            t.button1->click();
            shop& s = win::shop();
            test::whenmodal(&s, [&s] {
                s.nameinputbox->setText(QStringLiteral("新店"));
                s.okbutton->click();
            });
            text = withnotice([&] { t.shopbutton[1]->click(); });
            QVERIFY(!s.isVisible());
            QVERIFY(s.loaded()); // stepped back as CANCEL does: the name is still there
            QCOMPARE(s.nameinputbox->text(), QStringLiteral("新店"));
            QVERIFY(t.shopbutton[1]->isEnabled());
            QCOMPARE(t.owner[1]->text(), QStringLiteral("NO-ONE"));
        } else {
            t.button2->click();
            text = withnotice([&] { t.shopbutton[0]->click(); });
            QCOMPARE(t.percent[0]->text(), QStringLiteral("10"));
        }
        QVERIFY2(text.contains(QStringLiteral("town0.brov")), qPrintable(text));
        QCOMPARE(gamedata.money(1), int32_t(5000));
        QCOMPARE(gamedata.shopflag, int16_t(0));
        QCOMPARE(townbuf, harbour);
        QVERIFY(!t.button1->isEnabled()); // the choice goes on
        QVERIFY(!t.cancelbutton->isHidden());

        // Play reads the cities again: the bank (player 1's shop of 1000 at 10 %), then,
        // with room on the disk, the total assets.
        if (readwhilefull)
            QCOMPARE(shopincome(1), int32_t(room < 0 ? 0 : 100));
        full.reset();
        if (room >= 0) {
            QCOMPARE(shopincome(1), int32_t(100));
            QCOMPARE(totalassets(2)(1), int32_t(5000 + 1100));
        }
        townfile.close(); // as the program's end closes it
        QCOMPARE(filebytes(workingtownfile), b);
    }

    // The working file cannot be opened when the first roll is over: the player is told,
    // the program ends and the saved game is left as it was.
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
