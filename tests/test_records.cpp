// The game record and the city record on disk, the name fields, and the save slot.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <string>
#include <sys/resource.h>

#include "testmain.h"
#include "core/boardtable.h"
#include "core/notice.h"
#include "core/records.h"
#include "core/savegame.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"
#include "ui/sjis.h"

using namespace brova;

namespace {

// The lowest n bytes of `u`, least significant first. A negative value passed through the casts
// below keeps its two's complement bits: le16(-128) starts from 0xFFFFFF80 and gives the bytes 80
// FF.
QByteArray le(quint32 u, int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char((u >> (8 * i)) & 0xff));
    return b;
}
QByteArray le16(int v) { return le(static_cast<quint32>(v), 2); }
QByteArray le32(qint64 v) { return le(static_cast<quint32>(v), 4); }
// Pads by bytes, not characters: the four kana of `taverulo` take 8 bytes and get 12 blanks. The
// text must not exceed 20 bytes, since nothing is cut here and a longer one would shift every
// later offset.
QByteArray padded(const QByteArray& b) { return b + QByteArray(20 - b.size(), ' '); }
using test::field;

// "タベルロ" in Shift-JIS, written out by hand.
const QByteArray taverulo("\x83\x5E\x83\x78\x83\x8B\x83\x8D", 8);

using test::filebytes;
using test::writebytes;

// 20 distinct cities; `tag` makes one set differ from another.
QByteArray cities(int tag, int count = citycount)
{
    // Built through encode(), so the result can be compared byte for byte with a whole file on
    // disk. A `count` below 20 gives a file that is too short, as loadwithoutslot needs.
    QByteArray all;
    for (int n = 1; n <= count; ++n) {
        townrecord t;
        t.townname = field(QStringLiteral("CITY%1-%2").arg(n).arg(tag));
        for (int s = 1; s <= 4; ++s) {
            t.slotname(s) = field(QStringLiteral("SHOP%1").arg(s));
            // Differs by city, slot and tag: slot 1 of city 3 with tag 1 costs 300 + 1 + 1 = 302.
            // Owners and kinds keep their defaults, and saveandload relies on the owner being 0.
            t.slotprice(s) = 100 * n + s + tag;
            t.slotpercent(s) = static_cast<int16_t>(5 * s);
        }
        all += encode(t);
    }
    return all;
}

// A game that differs by `tag` in names, money, squares and month, so a test can tell which save
// it got back.
gamerecord samplegame(int tag)
{
    gamerecord g;
    g.players = 3;
    g.years = 5;
    for (int i = 1; i <= 4; ++i) {
        g.playername(i) = field(QStringLiteral("P%1-%2").arg(i).arg(tag));
        // Gives balances on both sides of zero: with tag 1 player 1 has -1499 and player 4 has
        // 1501.
        g.money(i) = 1000 * i - 2500 + tag;
        // Each car on a square of the board, a different one for every game.
        const square& at = boardtable[std::size_t(7 * i + tag) % squarecount];
        g.mapleft(i) = at.mapleft;
        g.maptop(i) = at.maptop;
    }
    g.year = 2;
    // The remainder keeps the month within 1 to 12 for any tag that is not negative: tag 1 gives
    // 2, tag 12 gives 1.
    g.month = static_cast<int16_t>(tag % 12 + 1);
    g.shopflag = 1;
    return g;
}

// The files as the board holds them during play: the working cities and the game file open.
void openasinplay()
{
    // QVERIFY returns only from this helper. If an open fails the test is marked as failed, but
    // the caller still runs on. The working cities must be written before the call, while the game
    // file may still be missing, as in saveandload.
    QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
    QVERIFY(playerfile.open(QString::fromLatin1(gamefile), gamerecordlen));
}

using test::withnotice;

// Renames onto a file of a base name in here fail, as on a disk gone bad, once the number of
// them given has gone through.
std::map<std::string, int> failingrenames;

} // namespace

// Every rename of the program and of Qt comes through here.
extern "C" int rename(const char* from, const char* to)
{
    const char* base = std::strrchr(to, '/');
    const auto it = failingrenames.find(base ? base + 1 : to);
    if (it != failingrenames.end() && it->second-- <= 0) {
        errno = EIO;
        return -1;
    }
    using renamefn = int (*)(const char*, const char*);
    static const auto real = reinterpret_cast<renamefn>(dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

class test_records : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::catchprogramend(); }
    // The tests work on the program's global gamedata, townbuf, gamemode and open files. QtTest
    // calls init and cleanup around every test function and every data row, so no row builds on
    // the state of another.
    void init() { resetstate(); }
    void cleanup() { resetstate(); }

    // Every field at its offset, against bytes written out by hand.
    void gamerecordlayout()
    {
        QByteArray b;
        // The number at the start of each group is its byte offset. Four names of 20 bytes from 4
        // end at 84, four balances of 4 bytes end at 100, and the flag at 120 makes 122 bytes in
        // all.
        b += le16(3) + le16(12);                                               // 0 players, 2 years
        b += padded(taverulo) + padded("PELOMIRU") + padded("ERUSA") + padded("Q'v"); // 4 names
        // The lowest 32-bit value is written as a difference because 2147483648 does not fit an
        // int literal. It must appear on disk as 00 00 00 80.
        b += le32(1000) + le32(-1234) + le32(70000) + le32(-2147483647 - 1);   // 84 money
        b += le16(7) + le16(11);                                               // 100 year, 102 month
        b += le16(64) + le16(-128) + le16(-576) + le16(0);                     // 104 mapleft
        b += le16(-96) + le16(-32) + le16(-224) + le16(160);                   // 112 maptop
        b += le16(1);                                                          // 120 shopflag
        QCOMPARE(b.size(), gamerecordlen);

        gamerecord want;
        want.players = 3;
        want.years = 12;
        want.playername(1) = field(QStringLiteral("タベルロ"));
        want.playername(2) = field(QStringLiteral("PELOMIRU"));
        want.playername(3) = field(QStringLiteral("ERUSA"));
        want.playername(4) = field(QStringLiteral("Q'v"));
        want.money = {{1000, -1234, 70000, INT32_MIN}};
        want.year = 7;
        want.month = 11;
        want.mapleft = {{64, -128, -576, 0}};
        want.maptop = {{-96, -32, -224, 160}};
        want.shopflag = 1;

        // Both directions are checked against the handwritten bytes. A mere round trip would also
        // pass if encode and decode shared the same wrong order.
        QCOMPARE(encode(want), b);
        gamerecord got;
        QVERIFY(decode(b, got));
        QVERIFY(got == want);
        // A record even one byte short must be refused; loadwithoutslot depends on this with its
        // game file of 121 bytes.
        QVERIFY(!decode(b.left(gamerecordlen - 1), got));
    }

    void townrecordlayout()
    {
        QByteArray b;
        b += padded(taverulo);                                                     // 0 townname
        // An empty name is 20 blanks on disk, not NULs. Five names of 20 bytes put the kinds at
        // 100, and the owners from 132 end the record at 140.
        b += padded("RAMEN") + padded(taverulo) + padded("") + padded("NO-ONE");  // 20 slot names
        b += le16(1) + le16(7) + le16(0) + le16(3);                                // 100 kinds
        b += le32(500) + le32(123456) + le32(-5) + le32(2000000000);               // 108 prices
        b += le16(10) + le16(15) + le16(200) + le16(5);                            // 124 percents
        b += le16(2) + le16(4) + le16(0) + le16(1);                                // 132 owners
        QCOMPARE(b.size(), townrecordlen);

        townrecord want;
        want.townname = field(QStringLiteral("タベルロ"));
        want.slotname = {{field("RAMEN"), field(QStringLiteral("タベルロ")), field(""), field("NO-ONE")}};
        want.slotkind = {{1, 7, 0, 3}};
        want.slotprice = {{500, 123456, -5, 2000000000}};
        want.slotpercent = {{10, 15, 200, 5}};
        want.slotowner = {{2, 4, 0, 1}};

        QCOMPARE(encode(want), b);
        townrecord got;
        QVERIFY(decode(b, got));
        QVERIFY(got == want);
    }

    void cleanname_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        const QChar nul(u'\0');
        QTest::newRow("no NUL: unchanged") << field("TAVELRO") << field("TAVELRO");
        // Without a NUL nothing is touched, not even the length: two characters stay two and are
        // not padded.
        QTest::newRow("no NUL, short: unchanged") << QStringLiteral("AB") << QStringLiteral("AB");
        QTest::newRow("NUL after text") << QString("TAVELRO" + QString(13, nul)) << field("TAVELRO");
        // The first NUL ends the name. CD behind it is dropped and the place is filled with blanks
        // up to the full field.
        QTest::newRow("NUL then text") << QString(QStringLiteral("AB") + nul + QStringLiteral("CD") + QString(15, ' '))
                                       << field("AB");
        QTest::newRow("NUL first") << QString(20, nul) << field("");
        QTest::newRow("Japanese then NUL") << QString(QStringLiteral("東京") + nul + QString(9, nul))
                                           << field(QStringLiteral("東京"));
    }
    void cleanname()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // Qualified because the test slot of the same name hides the function inside this class.
        brova::cleanname(in);
        QCOMPARE(in, out);
    }

    void namefield_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("short") << QStringLiteral("TAVELRO") << field("TAVELRO");
        QTest::newRow("empty") << QString() << field("");
        QTest::newRow("25 characters: first 20") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY")
                                                << QStringLiteral("ABCDEFGHIJKLMNOPQRST");
        // The limit counts Shift-JIS bytes: ten characters of two bytes fill all 20, so the
        // eleventh goes.
        QTest::newRow("11 double-byte: 10 fit") << QStringLiteral("あいうえおかきくけこさ")
                                               << field(QStringLiteral("あいうえおかきくけこ"));
        // One byte for A and 18 for nine kana make 19. The tenth kana would need bytes 20 and 21,
        // so it is left out whole and a blank takes its place.
        QTest::newRow("odd byte left: not cut inside") << QStringLiteral("Aあいうえおかきくけこ")
                                                      << field(QStringLiteral("Aあいうえおかきくけ"));
        QTest::newRow("half-width kana are one byte") << QStringLiteral("ﾋﾞｰｽﾞﾋﾞｰｽﾞﾋﾞｰｽﾞﾋﾞｰｽﾞﾋﾞｰｽﾞ")
                                                     << QStringLiteral("ﾋﾞｰｽﾞﾋﾞｰｽﾞﾋﾞｰｽﾞﾋﾞｰｽﾞ");
        // The literal is split before B because B is a hex digit and would otherwise be read as
        // part of the \x80 escape.
        QTest::newRow("not in code page 932: left out")
            << QString::fromUtf8("A\xF0\x9F\x98\x80" "B한C") << field("ABC");
    }
    void namefield()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const QString got = brova::namefield(typed);
        QCOMPARE(got, stored);
        QCOMPARE(got.size(), fieldchars);
        // The field is padded to a fixed number of characters, while the byte limit holds for the
        // text alone. Ten kana with ten blanks are 20 characters but 30 bytes, so the blanks are
        // trimmed before counting.
        QVERIFY(ui::sjislength(got.trimmed()) <= fieldbytes);
        // What is stored is what comes back from the disk.
        gamerecord g;
        g.playername(1) = got;
        gamerecord back;
        QVERIFY(decode(encode(g), back));
        QCOMPARE(back.playername(1), got);
    }

    // Bytes that are not Shift-JIS decode to a field that can be cleaned and shown.
    void undecodablefield()
    {
        QByteArray b = encode(gamerecord{});
        // The length is given because the bytes contain a NUL, at which a plain C string would
        // end.
        const QByteArray bad("AB\x81 CD\xFF\xFD\0\x41\x82", 11);
        // Offset 4 is the first player's name, behind players and years. As many bytes go out as
        // come in, so the record keeps its length.
        b.replace(4, bad.size(), bad);
        b[4 + 19] = '\x83'; // a lead byte with its trail byte cut off by the field's end
        gamerecord g;
        QVERIFY(decode(b, g));
        QString name = g.playername(1);
        brova::cleanname(name);
        QCOMPARE(name.size(), fieldchars);
        QVERIFY(name.startsWith(QStringLiteral("AB")));
        // CD stands before the NUL, so it has to survive both the undecodable bytes around it and
        // the cut made by cleanname.
        QVERIFY(name.contains(QStringLiteral("CD")));
        QVERIFY(!name.contains(QChar(u'\0')));
        // The cleaned name must be expressible in Shift-JIS again, or the next save could not
        // write it back.
        QVERIFY(ui::sjisable(name));
        QCOMPARE(g.playername(2), field("")); // the next field is not disturbed
    }

    void saveandload()
    {
        test::datadir dir(false);
        writebytes(workingtownfile, cities(1));
        openasinplay();
        const gamerecord saved = samplegame(1);
        gamedata = saved;
        QVERIFY(savetoslot());
        // A successful save or load leaves gamemode at 2. The failure tests set it to 1 first and
        // check that it stays there.
        QCOMPARE(gamemode, int16_t(2));
        QCOMPARE(filebytes(savedtownfile), cities(1));
        QCOMPARE(filebytes(gamefile), encode(saved));

        // Play goes on: a city changes, the game changes.
        QVERIFY(readcity(3));
        townbuf.slotowner(2) = 2;
        QVERIFY(writecity(3));
        gamedata = samplegame(2);
        // Set back so that the 2 expected after the load must come from loadfromslot and not from
        // the save above.
        gamemode = 1;

        QVERIFY(loadfromslot());
        QCOMPARE(gamemode, int16_t(2));
        QVERIFY(gamedata == saved);
        QCOMPARE(filebytes(workingtownfile), cities(1));
        // The working file open after LOAD is the restored one.
        QVERIFY(readcity(3));
        // Owner 2 was written here after the save. Reading 0 through the open file shows that it
        // is the restored file and not the one it replaced.
        QCOMPARE(townbuf.slotowner(2), int16_t(0));
        townbuf.slotowner(1) = 4;
        QVERIFY(writecity(3));
        // Read by file name and not through the open file, to show where the write landed. City 3
        // is the third record, so its first owner is at 2 x 140 + 132 = 412.
        QCOMPARE(filebytes(workingtownfile).mid(2 * townrecordlen + 132, 2), le16(4));
    }

    void secondsavereplacesfirst()
    {
        test::datadir dir(false);
        writebytes(workingtownfile, cities(1));
        openasinplay();
        gamedata = samplegame(1);
        QVERIFY(savetoslot());
        QVERIFY(readcity(5));
        townbuf.slotowner(3) = 1;
        QVERIFY(writecity(5));
        gamedata = samplegame(2);
        QVERIFY(savetoslot());
        const QByteArray second = filebytes(workingtownfile);
        QCOMPARE(filebytes(savedtownfile), second);
        // The open game file follows the new file: reading it back gives the second game.
        gamedata = samplegame(3);
        QVERIFY(readgame());
        // Game 3 was put in memory first, so only a real read can give game 2. A handle left on
        // the replaced file would give game 1.
        QVERIFY(gamedata == samplegame(2));
        gamedata = samplegame(4);
        QVERIFY(loadfromslot());
        QVERIFY(gamedata == samplegame(2));
        QCOMPARE(filebytes(workingtownfile), second);
        // Both halves of the slot are first written under a .new name; none of these may remain
        // after a successful save.
        QVERIFY(!QFile::exists(QStringLiteral("town2.brov.new")));
        QVERIFY(!QFile::exists(QStringLiteral("player.brov.new")));
    }

    // LOAD without a usable slot: a message naming the file, and nothing changes.
    void loadwithoutslot_data()
    {
        QTest::addColumn<bool>("town2");
        QTest::addColumn<int>("town2records");
        QTest::addColumn<int>("playerbytes"); // -1: no file
        QTest::addColumn<QString>("named");
        QTest::newRow("no town2.brov") << false << 0 << 122 << "town2.brov";
        // In the rows about the cities the game file is a full 122 bytes, and in the others all 20
        // cities are there, so each message can be blamed on one file alone.
        QTest::newRow("town2.brov of 19 cities") << true << 19 << 122 << "town2.brov";
        QTest::newRow("empty town2.brov") << true << 0 << 122 << "town2.brov";
        QTest::newRow("no player.brov") << true << 20 << -1 << "player.brov";
        QTest::newRow("empty player.brov") << true << 20 << 0 << "player.brov";
        QTest::newRow("player.brov short of record 1") << true << 20 << 121 << "player.brov";
    }
    void loadwithoutslot()
    {
        QFETCH(bool, town2);
        QFETCH(int, town2records);
        QFETCH(int, playerbytes);
        QFETCH(QString, named);
        test::datadir dir(false);
        writebytes(workingtownfile, cities(1));
        if (town2)
            writebytes(savedtownfile, cities(2, town2records));
        if (playerbytes >= 0)
            writebytes(gamefile, encode(samplegame(2)).left(playerbytes));
        // The game file is left unopened here, so that in the row without one only the load itself
        // could create it.
        QVERIFY(townfile.open(QString::fromLatin1(workingtownfile), townrecordlen));
        gamedata = samplegame(1);
        gamemode = 1;

        // Starts as the wrong answer, so the check below also fails if the call never assigns a
        // result.
        bool loaded = true;
        const QString text = withnotice([&] { loaded = loadfromslot(); });
        QVERIFY(!loaded);
        QVERIFY2(text.contains(named), qPrintable(text));
        QVERIFY(gamedata == samplegame(1));
        QCOMPARE(gamemode, int16_t(1));
        QCOMPARE(filebytes(workingtownfile), cities(1));
        QCOMPARE(QFile::exists(gamefile), playerbytes >= 0);
        QVERIFY(readcity(1)); // the working file is still open
    }

    // SAVE that cannot write: a message, the previous slot whole, play goes on. When the
    // previous saved cities cannot be put back either, the message does not say they are.
    void savefails_data()
    {
        QTest::addColumn<QString>("blocked"); // a directory where a new file must go
        QTest::addColumn<int>("sizelimit");   // bytes a file may grow to, 0 no limit
        QTest::addColumn<QStringList>("renames"); // "name:n": renames onto it fail after n
        QTest::addColumn<bool>("intact");     // the previous slot is still whole
        QTest::newRow("saved cities cannot be written") << "town2.brov.new" << 0 << QStringList() << true;
        QTest::newRow("game file cannot be written") << "player.brov.new" << 0 << QStringList() << true;
        QTest::newRow("disk full") << "" << 1000 << QStringList() << true;
        QTest::newRow("the new game file cannot take its place")
            << "" << 0 << QStringList{"player.brov:0"} << true;
        QTest::newRow("nor the previous saved cities theirs again")
            << "" << 0 << QStringList{"player.brov:0", "town2.brov:1"} << false;
    }
    void savefails()
    {
        QFETCH(QString, blocked);
        QFETCH(int, sizelimit);
        QFETCH(QStringList, renames);
        QFETCH(bool, intact);
        test::datadir dir(false);
        writebytes(workingtownfile, cities(2));
        writebytes(savedtownfile, cities(1));
        writebytes(gamefile, encode(samplegame(1)));
        openasinplay();
        gamedata = samplegame(2);
        gamemode = 1;
        if (!blocked.isEmpty())
            QVERIFY(QDir().mkdir(blocked));

        rlimit old{};
        if (sizelimit) {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit small = old;
            small.rlim_cur = static_cast<rlim_t>(sizelimit);
            setrlimit(RLIMIT_FSIZE, &small);
        }
        for (const QString& r : renames)
            failingrenames[r.section(':', 0, 0).toStdString()] = r.section(':', 1).toInt();
        bool saved = true;
        const QString text = withnotice([&] { saved = savetoslot(); });
        failingrenames.clear();
        if (sizelimit)
            setrlimit(RLIMIT_FSIZE, &old);

        QVERIFY(!saved);
        QVERIFY2(text.contains(QStringLiteral("セーブできませんでした")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("前のセーブデータはそのまま残っています")) == intact, qPrintable(text));
        QCOMPARE(gamemode, int16_t(1));
        QCOMPARE(QDir::current().entryList({"*.new"}, QDir::AllEntries | QDir::NoDotAndDotDot),
                 blocked.isEmpty() ? QStringList() : QStringList{blocked});
        QCOMPARE(filebytes(gamefile), encode(samplegame(1)));
        QVERIFY(gamedata == samplegame(2));
        if (!intact)
            return;
        QCOMPARE(filebytes(savedtownfile), cities(1));
        // Play goes on with both files open, and the slot still loads the previous game.
        QVERIFY(readcity(20));
        QVERIFY(playerfile.isopen());
        QVERIFY(loadfromslot());
        QVERIFY(gamedata == samplegame(1));
        QCOMPARE(filebytes(workingtownfile), cities(1));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the code that moc generates for it has to
// be included here, after the class.
BROVA_TEST_MAIN(test_records)
#include "test_records.moc"
