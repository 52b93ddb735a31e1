// The board window: its layout and menus, the program's start, the start of a new and of
// a continued game, and the ways it ends the program.
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>

#include "testmain.h"
#include "boarddriver.h"
#include "core/dice.h"
#include "core/info0.h"
#include "core/map.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {
// Reads the colour from the widget's palette rather than from painted pixels, so the window need
// not be drawn for the check. Labels draw their text in the WindowText role.
QRgb textcolour(QWidget* w) { return w->palette().color(QPalette::WindowText).rgb(); }
QRgb backcolour(QWidget* w) { return w->palette().color(QPalette::Window).rgb(); }
} // namespace

// The tests share one board window, win::map(), and global state such as gamedata, townbuf,
// posexit and poskind. A test therefore sets the values it depends on itself. Qt Test runs the
// slots in the order they are declared, and a slot with a matching _data function once per row.
class test_map : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The board is loaded while d is alive; d goes out of scope at the
    // end of this function, so tests that open data files make a datadir of their own.
    void initTestCase()
    {
        test::catchprogramend();
        test::datadir d(false);
        test::loadboard();
    }

    // Qt Test calls init and cleanup around each data row, not just around each function, so every
    // row of layout or startup begins with a reset board.
    void init() { test::resetboard(); }
    void cleanup() { test::hideall(); }

    // The places are in pixels and relative to the parent named in the row. For example, button1
    // at (43, 3) in Picture5, itself at (520, 384), lies at (563, 387) of the client area.
    void layout_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("place");
        struct row {
            const char* name;
            const char* parent;
            QRect r;
        };
        // A control's name serves both as the row's title and as the object name that layout()
        // searches for. The row of mappic is the view of the start square: the picture is larger
        // than the 652 by 457 client area and begins 96 pixels above it.
        const row rows[] = {
            {"Picture6", "client", {608, 83, 44, 270}},
            {"Picture1", "client", {608, 0, 44, 84}},
            {"SSCommand2", "Picture1", {0, 0, 40, 40}},
            {"SSCommand1", "Picture1", {0, 40, 40, 40}},
            {"Picture5", "client", {520, 384, 133, 73}},
            {"button1", "Picture5", {43, 3, 41, 33}},
            {"button2", "Picture5", {3, 20, 41, 33}},
            {"button3", "Picture5", {43, 36, 41, 33}},
            {"button4", "Picture5", {83, 20, 41, 33}},
            {"Picture4", "client", {400, 384, 121, 73}},
            {"Label4", "Picture4", {8, 8, 41, 17}},
            {"Label7", "Picture4", {8, 24, 41, 17}},
            {"ninzubox", "Picture4", {48, 8, 41, 17}},
            {"nensubox", "Picture4", {48, 24, 41, 17}},
            {"nokoribox", "Picture4", {0, 48, 113, 17}},
            {"Label9", "Picture4", {96, 8, 25, 17}},
            {"Label10", "Picture4", {96, 24, 25, 17}},
            {"Picture3", "client", {0, 384, 401, 73}},
            {"Label1", "Picture3", {0, 0, 353, 33}},
            {"bankmsg1", "Picture3", {0, 32, 329, 17}},
            {"bankmsg2", "Picture3", {0, 48, 289, 17}},
            {"Picture2", "client", {0, 352, 652, 33}},
            {"Label2", "Picture2", {8, 8, 41, 17}},
            {"namebox", "Picture2", {40, 8, 121, 17}},
            {"Label3", "Picture2", {176, 8, 49, 17}},
            {"moneybox", "Picture2", {224, 8, 161, 17}},
            {"Label5", "Picture2", {392, 8, 41, 17}},
            {"yearbox", "Picture2", {480, 8, 41, 17}},
            {"Label6", "Picture2", {528, 8, 33, 17}},
            {"monthbox", "Picture2", {576, 8, 33, 17}},
            {"Label8", "Picture2", {616, 8, 17, 17}},
            {"mappic", "client", {64, -96, 960, 640}},
            {"player1", "mappic", {224, 256, 32, 32}},
            {"player4", "mappic", {224, 256, 32, 32}},
            {"Text1", "client", {648, 424, 33, 18}},
        };
        for (const row& r : rows)
            QTest::newRow(r.name) << r.name << r.parent << r.r;
    }

    void layout()
    {
        QFETCH(QString, control);
        QFETCH(QString, parent);
        QFETCH(QRect, place);
        auto* w = win::map().findChild<QWidget*>(control);
        // QVERIFY leaves the function when it fails, so a control that is not found is never
        // dereferenced below.
        QVERIFY(w);
        // The parent is checked along with the geometry because the same rectangle under another
        // parent would be another place on the window.
        QCOMPARE(w->parentWidget()->objectName(), parent);
        QCOMPARE(w->geometry(), place);
    }

    void looks()
    {
        map& m = win::map();
        QCOMPARE(m.windowTitle(), QStringLiteral("MAP"));
        QCOMPARE(m.client()->size(), QSize(652, 457));
        QCOMPARE(backcolour(m.client()), qRgb(0, 0, 128));
        QCOMPARE(backcolour(m.Picture1), qRgb(192, 192, 192));
        QCOMPARE(backcolour(m.Picture3), qRgb(255, 255, 255));
        QCOMPARE(textcolour(m.bankmsg2), qRgb(0, 0, 255));
        // Yellow belongs to the state without a game; newgamelabels() expects blue in the same box
        // once player 1 has the turn.
        QCOMPARE(textcolour(m.namebox), qRgb(255, 255, 0)); // before any game
        for (const char* name : {"Label2", "Label5", "Label10"}) {
            auto* l = m.findChild<QLabel*>(name);
            QVERIFY(l->font().bold());
            QCOMPARE(l->font().pointSizeF(), 9.0);
        }
        QCOMPARE(m.findChild<QLabel*>("Label5")->text(), QStringLiteral("ﾋﾞｰｽﾞ"));
        QVERIFY(m.moneybox->alignment() & Qt::AlignRight);
        QVERIFY(m.nokoribox->alignment() & Qt::AlignHCenter);
        QCOMPARE(m.Text1->text(), QStringLiteral("Text1"));
        // The board picture lies under everything else: the right column and the panels
        // cover it.
        QCOMPARE(m.client()->childAt(300, 100), m.mappic);
        // childAt gives the topmost child at a point. (620, 200) lies in Picture6 and (100, 400)
        // in Picture3, and mappic spans both points, so getting another widget there proves the
        // stacking order.
        QVERIFY(m.client()->childAt(620, 200) != m.mappic);
        QVERIFY(m.client()->childAt(100, 400) != m.mappic);
        // Text1 reaches from x 648 to 680 and Picture5 from 520 to 652, so they overlap in a strip
        // at the right edge. The point (650, 430) is in that strip, and Text1 must not be the one
        // on top.
        QVERIFY(m.Text1->geometry().intersects(m.Picture5->geometry()));
        QVERIFY(m.client()->childAt(650, 430) != m.Text1);
        // The arrows are numbered from 1. Without a roll to walk, none of them may be pressed.
        for (int d = 1; d <= 4; ++d)
            QVERIFY(!m.button[d]->isEnabled());
    }

    void menus()
    {
        QMenuBar* bar = win::map().menubar();
        QStringList top;
        for (QAction* a : bar->actions())
            top << a->text();
        // This comparison also guards the at(0), at(1) and at(2) below: with a different number of
        // menus the test stops here.
        QCOMPARE(top, QStringList({"FILE(&F)", "SHOW(&V)", "ABOUT(&A)"}));
        QStringList file, show;
        // A separator is written as "-" so that its position between the entries is compared too.
        for (QAction* a : bar->actions().at(0)->menu()->actions())
            file << (a->isSeparator() ? QStringLiteral("-") : a->text());
        for (QAction* a : bar->actions().at(1)->menu()->actions())
            show << a->text();
        QCOMPARE(file, QStringList({"SAVE(&S)", "LOAD(&O)", "-", "END(&X)"}));
        QCOMPARE(show, QStringList({"総資産", "所有店舗"}));
        // The third entry of the bar is itself the action kept in about.
        QCOMPARE(win::map().about, bar->actions().at(2));
    }

    // The start: hourglass and no files while the greeting runs; then the working city
    // file, and the game file for a new game (a continued game opened it in the greeting).
    void startup_data()
    {
        // The value goes into gamemode, as the choice made in the greeting: 1 for a new game, 2
        // for a continued one.
        QTest::addColumn<int>("mode");
        QTest::newRow("new game") << 1;
        QTest::newRow("continued game") << 2;
    }
    void startup()
    {
        QFETCH(int, mode);
        test::datadir d(false);
        map& m = win::map();
        // Unloading first makes startup() begin with a fresh window instead of the one loaded by
        // initTestCase().
        m.unload();
        // Set to 1 so that the 0 seen during the greeting must come from startup().
        gamedata.shopflag = 1;
        bool hourglass = false, nofiles = false;
        // Starts at -1, a value the start never gives, so the check below also fails if the
        // greeting was not shown.
        int shopflag = -1;
        // The callback runs while the greeting is modal, the one moment when the state before the
        // files are opened can be seen. It records what it finds, sets the mode and hides the
        // greeting, which lets startup() go on.
        test::whenmodal(&win::info0(), [&] {
            hourglass = m.cursor().shape() == Qt::WaitCursor;
            nofiles = !townfile.isopen() && !playerfile.isopen() && !QFile::exists("town0.brov");
            shopflag = gamedata.shopflag;
            gamemode = int16_t(mode);
            win::info0().hidewindow();
        });
        m.startup();
        QVERIFY(hourglass);
        QVERIFY(nofiles);
        QCOMPARE(shopflag, 0);
        QVERIFY(townfile.isopen());
        QCOMPARE(townfile.path(), QStringLiteral("town0.brov"));
        QVERIFY(QFile::exists("town0.brov"));
        // In the continued case the greeting would have opened the game file, but the callback
        // sets just the mode. The file therefore stays closed, which shows that startup() leaves
        // it alone.
        QCOMPARE(playerfile.isopen(), mode == 1);
        QCOMPARE(m.cursor().shape(), Qt::ArrowCursor);
        // Centred on the screen by its outer size.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The positions are in twips, 15 to a pixel, so the tolerance allows one pixel for
        // rounding in the halves and conversions.
        QVERIFY(qAbs(m.lefttw() + m.widthtw() / 2 - ui::tw(screen.width()) / 2) <= 15);
        QVERIFY(qAbs(m.toptw() + m.heighttw() / 2 - ui::tw(screen.height()) / 2) <= 15);
        townfile.close();
        playerfile.close();
    }

    // "END" in the greeting: the start goes no further and opens no file.
    void startupendedinthegreeting()
    {
        test::datadir d(false);
        map& m = win::map();
        m.unload();
        // The program is ended from inside the modal greeting without hiding it by hand; startup()
        // must still return, and must look at the end before it opens anything.
        test::whenmodal(&win::info0(), [] { ui::endprogram(); });
        m.startup();
        QVERIFY(ui::programended());
        QVERIFY(!townfile.isopen());
        QVERIFY(!playerfile.isopen());
        QVERIFY(!QFile::exists("town0.brov"));
        QVERIFY(!QFile::exists("player.brov"));
        // Cleared here so that this end does not carry over into later tests.
        ui::resetprogramended();
    }

    void newgamelabels_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("years");
        QTest::newRow("2 players, 5 years") << 2 << 5;
        QTest::newRow("4 players, 99 years") << 4 << 99;
        QTest::newRow("1 player, 1 year") << 1 << 1;
    }
    void newgamelabels()
    {
        QFETCH(int, players);
        QFETCH(int, years);
        test::datadir d(false);
        test::opendatafiles();
        map& m = win::map();
        // Leftovers of an earlier game, for players 2 and 3. The new game must overwrite them with
        // 1000 and 64, also in the row with one player, where neither takes part.
        gamedata.money(2) = 77;
        gamedata.mapleft(3) = 0;
        bool checked = false;
        // The callback sees the board before the roll of 3 is handed over. The turn announcement
        // in Label1 has to be checked here, since the count of remaining squares replaces it
        // afterwards.
        test::newgame(players, years, 3, [&] {
            QCOMPARE(m.ninzubox->text(), QString::number(players));
            QCOMPARE(m.nensubox->text(), QString::number(years));
            // The current year counts as remaining, so in year 1 the number equals the length of
            // the game.
            QCOMPARE(m.nokoribox->text(), QStringLiteral("あと%1年です").arg(years));
            QCOMPARE(m.yearbox->text(), QStringLiteral("1"));
            QCOMPARE(m.monthbox->text(), QStringLiteral("1"));
            QCOMPARE(m.namebox->text(), QStringLiteral("TAVELRO"));
            QCOMPARE(textcolour(m.namebox), qRgb(0, 0, 255));
            QCOMPARE(m.moneybox->text(), QStringLiteral("1000"));
            QCOMPARE(m.Label1->text(), QStringLiteral("TAVELROさんの番です"));
            for (int i = 1; i <= 4; ++i) {
                // isVisibleTo asks whether the car would show if the board picture did, so the
                // answer does not depend on the window being on screen.
                QCOMPARE(m.player[i]->isVisibleTo(m.mappic), i <= players);
                QCOMPARE(m.player[i]->pos(), QPoint(224, 256));
            }
            QCOMPARE(m.mappic->pos(), QPoint(64, -96));
            // A failing QCOMPARE leaves just the lambda. The flag is set last, so it stays false
            // both then and when the callback never runs.
            checked = true;
        });
        QVERIFY(checked);
        QCOMPARE(currentplayer, int16_t(1));
        // The starting values are written for four players whatever the number playing.
        for (int i = 1; i <= 4; ++i) {
            QCOMPARE(gamedata.money(i), 1000);
            QCOMPARE(gamedata.mapleft(i), int16_t(64));
            QCOMPARE(gamedata.maptop(i), int16_t(-96));
        }
        QCOMPARE(gamedata.year, int16_t(1));
        QCOMPARE(gamedata.month, int16_t(1));
        // The roll has been handed over: player 1 steers from the start square.
        QCOMPARE(m.Label1->text(), QStringLiteral("あと3マスです"));
        // Arrows 2 and 4 lead west and east, the two ways open from the start square; north (1)
        // and south (3) are closed there.
        QCOMPARE(m.button[2]->isEnabled() && m.button[4]->isEnabled(), true);
        QCOMPARE(m.button[1]->isEnabled() || m.button[3]->isEnabled(), false);
    }

    // "つづき" right after the program's start: the record is read by the start itself, so
    // only car 1 shows, at player 1's saved view; names are cleaned of what follows a NUL.
    void continuedgamelabels_data()
    {
        QTest::addColumn<QString>("storedname");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("money");
        QTest::newRow("name with NUL, negative money")
            << QStringLiteral("TAVELRO") + QChar(0) + QStringLiteral("xyz") << "TAVELRO" << -350;
        QTest::newRow("name padded") << QStringLiteral("TAVELRO").leftJustified(20) << "TAVELRO"
                                     << 1200;
        // An empty name is allowed: the turn message then consists of its fixed ending alone.
        QTest::newRow("only spaces") << QString(20, ' ') << "" << 0;
    }
    void continuedgamelabels()
    {
        QFETCH(QString, storedname);
        QFETCH(QString, shown);
        QFETCH(int, money);
        test::datadir d(false);
        test::opendatafiles();
        gamerecord saved;
        saved.players = 2;
        saved.years = 5;
        saved.year = 3;
        saved.month = 7;
        // Fills in all four players first; the lines after the loop then replace player 1's name,
        // money and view with the values under test.
        for (int i = 1; i <= 4; ++i) {
            saved.playername(i) = test::defaultname(i);
            saved.money(i) = 500 * i;
            saved.mapleft(i) = 64;
            saved.maptop(i) = -96;
        }
        saved.playername(1) = storedname;
        saved.money(1) = money;
        // The start view has 64 here. A step east moves the picture 64 pixels left, so -64 is two
        // steps east of the start.
        saved.mapleft(1) = -64; // city 10
        saved.maptop(1) = -96;
        map& m = win::map();
        bool checked = false;
        test::continuedgame(saved, 2, [&] {
            QCOMPARE(m.ninzubox->text(), QStringLiteral("2"));
            QCOMPARE(m.nensubox->text(), QStringLiteral("5"));
            // Year 3 of 5 leaves 5 - 3 + 1 = 3 years, the current one included.
            QCOMPARE(m.nokoribox->text(), QStringLiteral("あと3年です"));
            QCOMPARE(m.yearbox->text(), QStringLiteral("3"));
            QCOMPARE(m.monthbox->text(), QStringLiteral("7"));
            QCOMPARE(m.namebox->text(), shown);
            QCOMPARE(m.moneybox->text(), QString::number(money));
            QCOMPARE(m.Label1->text(), shown + QStringLiteral("さんの番です"));
            QVERIFY(m.player[1]->isVisibleTo(m.mappic));
            for (int i = 2; i <= 4; ++i)
                QVERIFY(!m.player[i]->isVisibleTo(m.mappic));
            QCOMPARE(m.mappic->pos(), QPoint(-64, -96));
            // The car keeps its place in the client area while the picture moves beneath it. With
            // the picture at (-64, -96), a car at (288, 160) stands at (352, 256) on the picture,
            // against (224, 256) at the start.
            QCOMPARE(test::carinclient(1), QPoint(288, 160));
            checked = true;
        });
        QVERIFY(checked);
        // The cleaned name is also written back to the record, padded with spaces to the field
        // width of 20.
        QCOMPARE(gamedata.playername(1), shown.leftJustified(20));
        QCOMPARE(gamedata.money(1), money);
        QCOMPARE(m.Label1->text(), QStringLiteral("あと2マスです"));
    }

    void settownandsetplayer()
    {
        // A NUL ends the name: it and what follows give way to spaces up to 20 characters. Names
        // without a NUL, such as player 4's, must come through unchanged.
        townbuf.townname = QStringLiteral("ABC") + QChar(0) + QStringLiteral("DEF");
        for (int s = 1; s <= 4; ++s)
            townbuf.slotname(s) = QStringLiteral("S%1").arg(s) + QChar(0);
        gamedata.playername(3) = QStringLiteral("P") + QChar(0) + QStringLiteral("Q");
        gamedata.playername(4) = QStringLiteral("KEEP").leftJustified(20);
        win::map().settown();
        win::map().setplayer();
        QCOMPARE(townbuf.townname, QStringLiteral("ABC").leftJustified(20));
        QCOMPARE(townbuf.slotname(4), QStringLiteral("S4").leftJustified(20));
        QCOMPARE(gamedata.playername(3), QStringLiteral("P").leftJustified(20));
        QCOMPARE(gamedata.playername(4), QStringLiteral("KEEP").leftJustified(20));
    }

    void position_data()
    {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("exitkind");
        QTest::addColumn<int>("squarekind");
        // The rows give a saved view and the two codes expected for it. The picture moves against
        // the car, so larger values lie further west and north: from (64, -96) to (256, 96) is
        // three steps of 64 each way.
        QTest::newRow("start square") << 64 << -96 << 7 << 4;
        QTest::newRow("north-west corner") << 256 << 96 << 10 << 1;
        QTest::newRow("city 20") << -576 << -416 << 9 << 29;
        // 99 is the value position() below presets, so at a view with no road both codes are
        // expected to hold it still.
        QTest::newRow("no road") << 128 << 32 << 99 << 99;
    }
    void position()
    {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, exitkind);
        QFETCH(int, squarekind);
        posexit(2) = 99;
        // A marker for player 1, checked at the end: looking up player 2's square must not touch
        // another player's exits. poskind, by contrast, is one value shared by the players.
        posexit(1) = 5;
        poskind = 99;
        gamedata.mapleft(2) = int16_t(left);
        gamedata.maptop(2) = int16_t(top);
        win::map().position(2);
        // The casts are needed because QCOMPARE takes two values of the same type, and the columns
        // are int.
        QCOMPARE(posexit(2), int16_t(exitkind));
        QCOMPARE(poskind, int16_t(squarekind));
        QCOMPARE(posexit(1), int16_t(5));
    }

    void endfromthemenuandtheclosebox()
    {
        win::map().endgame->trigger();
        QVERIFY(ui::programended());
        // Without this reset the second check would pass on the end that the menu caused, even if
        // closing the window did nothing.
        ui::resetprogramended();
        win::map().show();
        win::map().close();
        QVERIFY(ui::programended());
        ui::resetprogramended();
    }
};

BROVA_TEST_MAIN(test_map)

#include "test_map.moc"
