// The greeting and the set-up dialogs, driven through their buttons and keys.
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "core/dice.h"
#include "core/info0.h"
#include "core/info1.h"
#include "core/info2.h"
#include "core/info3.h"
#include "core/map.h"
#include "core/notice.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"
#include "ui/singleinstance.h"

using namespace brova;

namespace {

using test::field;

using test::filebytes;
using test::withnotice;
using test::writebytes;

// A city file of `count` records, each byte telling which file it is.
// `count` free cities, told apart by `tag` in their names.
QByteArray cityfile(char tag, int count = citycount)
{
    QByteArray b;
    for (int n = 1; n <= count; ++n) {
        townrecord t;
        t.townname = field(QStringLiteral("CITY%1-%2").arg(QLatin1Char(tag)).arg(n));
        for (int s = 1; s <= 4; ++s) {
            t.slotname(s) = field(QStringLiteral("SHOP%1").arg(s));
            t.slotprice(s) = 1000 * s;
            t.slotpercent(s) = 10;
        }
        b += encode(t);
    }
    return b;
}

gamerecord savedgame()
{
    gamerecord g;
    g.players = 2;
    g.years = 5;
    for (int i = 1; i <= 4; ++i)
        g.playername(i) = field(QStringLiteral("SAVED%1").arg(i));
    for (int i = 1; i <= 4; ++i) { // every car at the start
        g.mapleft(i) = 64;
        g.maptop(i) = -96;
    }
    g.year = 3;
    g.month = 4;
    return g;
}

// Types the text key by key, as a keyboard (or an input method) delivers it.
void typetext(QWidget* w, const QString& text)
{
    for (const uint c : text.toUcs4()) {
        const char32_t ch = c;
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&ch, 1), Qt::NoModifier);
    }
}

void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
// The control that has (or, as its window becomes active, gets) the focus.
QWidget* focused()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->focusWidget() : QApplication::focusWidget();
}

// Acts on the window once it shows modally; a failed check ends every showing, so that
// the test never waits on a window that nobody will close.
void drive(QWidget* w, std::function<void()> act)
{
    test::whenmodal(w, [act] {
        act();
        if (QTest::currentTestFailed())
            test::hideall();
    });
}

// The file names of the data folder with their contents.
QMap<QString, QByteArray> snapshot()
{
    QMap<QString, QByteArray> m;
    for (const QString& f : QDir::current().entryList(QDir::Files))
        m[f] = filebytes(f);
    return m;
}

} // namespace

class test_setup : public QObject {
    Q_OBJECT

    info0& greet = win::info0();
    info1& players = win::info1();
    info2& names = win::info2();
    info3& years = win::info3();

private slots:
    void initTestCase()
    {
        test::catchprogramend();
        // The chain ends in the board's first dice roll, which these tests do not play.
        test::autodismiss(&win::dice());
    }
    void init()
    {
        resetstate();
        ui::resetprogramended();
        for (ui::form* f : std::initializer_list<ui::form*>{&greet, &players, &names, &years})
            f->unload();
        // A window that hid while it was active with no other window to take over (the
        // greeting after END) stays the platform's focus window, and showing it again would
        // not activate it: a scratch window takes the activation first.
        if (QWindow* last = QGuiApplication::focusWindow(); last && !last->isVisible()) {
            QWidget scratch;
            scratch.show();
            scratch.activateWindow();
            QTRY_VERIFY(QGuiApplication::focusWindow() == scratch.windowHandle());
        }
    }
    void cleanup() { test::hideall(); }

    // One player: only the first row shows; the four default names are stored padded.
    void oneplayer()
    {
        test::datadir dir(false);
        writebytes(starttownfile, cityfile('1'));
        bool sawnames = false;
        drive(&greet, [&] {
            QCOMPARE(focused(), greet.Command1);
            QTest::keyClick(greet.Command1, Qt::Key_Return); // Return opens the players' dialog
        });
        drive(&players, [&] {
            QCOMPARE(focused(), players.ninzubutton[0]);
            click(players.ninzubutton[0]);
        });
        drive(&names, [&] {
            sawnames = true;
            QCOMPARE(focused(), names.nameinputbox[0]);
            QVERIFY(names.rowlabel[0]->isVisible() && names.nameinputbox[0]->isVisible());
            for (int i = 1; i < 4; ++i)
                QVERIFY(!names.rowlabel[i]->isVisible() && !names.nameinputbox[i]->isVisible());
            QCOMPARE(names.nameinputbox[0]->text(), QStringLiteral("TAVELRO"));
            click(names.okbutton);
        });
        drive(&years, [&] {
            QCOMPARE(focused(), years.okbutton);
            QCOMPARE(years.Text1->text(), QStringLiteral("1"));
            click(years.okbutton);
        });
        greet.showmodal();
        QVERIFY(sawnames);
        QCOMPARE(gamemode, int16_t(1));
        QCOMPARE(gamedata.players, int16_t(1));
        QCOMPARE(gamedata.years, int16_t(1));
        QCOMPARE(gamedata.playername(1), field("TAVELRO"));
        QCOMPARE(gamedata.playername(2), field("PELOMIRU"));
        QCOMPARE(gamedata.playername(3), field("ERUSA"));
        QCOMPARE(gamedata.playername(4), field("Q'v"));
        QCOMPARE(filebytes(workingtownfile), cityfile('1'));
        QVERIFY(win::map().isVisible());
        for (ui::form* f : std::initializer_list<ui::form*>{&greet, &players, &names, &years})
            QVERIFY(!f->isVisible() && !f->loaded());
    }

    // Only the box that changed decides OK; an emptied name is stored as spaces.
    void okfollowsthechangedbox()
    {
        test::datadir dir(false);
        writebytes(starttownfile, cityfile('1'));
        gamedata.players = 2;
        drive(&names, [&] {
            QLineEdit* first = names.nameinputbox[0];
            QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(first, Qt::Key_Backspace);
            QCOMPARE(first->text(), QString());
            QVERIFY(!names.okbutton->isEnabled());
            QTest::keyClick(names.nameinputbox[1], Qt::Key_End);
            QTest::keyClicks(names.nameinputbox[1], "X");
            QVERIFY(names.okbutton->isEnabled());
            click(names.okbutton);
        });
        drive(&years, [&] { click(years.okbutton); });
        names.showmodal();
        QCOMPARE(gamedata.playername(1), field(""));
        QCOMPARE(gamedata.playername(2), field("PELOMIRUX"));
    }

    // Characters that Shift-JIS cannot hold cannot be typed or pasted; a long name is cut.
    void namesholdonlyshiftjis()
    {
        gamedata.players = 1;
        drive(&names, [&] {
            QLineEdit* box = names.nameinputbox[0];
            box->selectAll();
            typetext(box, QString::fromUtf8("タ한ベ"));
            QCOMPARE(box->text(), QStringLiteral("タベ"));
            box->insert(QString::fromUtf8("X\xF0\x9F\x98\x80"));
            QCOMPARE(box->text(), QStringLiteral("タベ"));
            box->insert(QStringLiteral("ルロあいうえおかきくけこ"));
            click(names.okbutton);
        });
        drive(&years, [&] { click(years.okbutton); });
        names.showmodal();
        QCOMPARE(gamedata.playername(1), field(QStringLiteral("タベルロあいうえおか")));
    }

    void yearscircle_data()
    {
        QTest::addColumn<QString>("by");
        QTest::newRow("spin arrows") << "spin";
        QTest::newRow("Page keys on OK") << "ok";
        QTest::newRow("Page keys on CANCEL") << "cancel";
        QTest::newRow("Page keys on the box") << "box";
    }
    // 1, down to 99, up to 1, up to 2; OK stores what the box shows.
    void yearscircle()
    {
        QFETCH(QString, by);
        auto step = [&](bool up) {
            if (by == "spin") {
                ui::spinbutton* s = years.SpinButton1;
                QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() / 2, up ? 1 : s->height() - 2));
                return;
            }
            QWidget* target = by == "ok" ? static_cast<QWidget*>(years.okbutton)
                              : by == "cancel" ? static_cast<QWidget*>(years.cancelbutton)
                                               : static_cast<QWidget*>(years.Text1);
            QTest::keyClick(target, up ? Qt::Key_PageUp : Qt::Key_PageDown);
        };
        drive(&years, [&] {
            QCOMPARE(gamedata.years, int16_t(1));
            const struct { bool up; int want; } steps[] = {{false, 99}, {true, 1}, {true, 2}};
            for (auto s : steps) {
                step(s.up);
                QCOMPARE(years.Text1->text(), QString::number(s.want));
                QCOMPARE(gamedata.years, int16_t(s.want));
            }
            QVERIFY(years.isVisible()); // no key closed or pressed anything
            click(years.okbutton);
        });
        years.showmodal();
        QCOMPARE(gamedata.years, int16_t(2));
    }

    // CANCEL in the players' dialog back to a fresh greeting; "はじめて" copies again and
    // shows the players' dialog as it was left.
    void cancelplayerstogreeting()
    {
        test::datadir dir(false);
        writebytes(starttownfile, cityfile('1'));
        drive(&greet, [&] { click(greet.Command1); });
        drive(&players, [&] {
            writebytes(workingtownfile, cityfile('x')); // the copy is made again below
            click(players.cancelbutton);
        });
        drive(&greet, [&] {
            QCOMPARE(focused(), greet.Command1);
            QVERIFY(!greet.mouse1->isVisible());
            QVERIFY(players.loaded() && !players.isVisible());
            click(greet.Command1);
        });
        drive(&players, [&] {
            QCOMPARE(filebytes(workingtownfile), cityfile('1'));
            click(players.ninzubutton[1]);
        });
        drive(&names, [&] {
            QVERIFY(names.nameinputbox[1]->isVisible() && !names.nameinputbox[2]->isVisible());
            click(names.okbutton);
        });
        drive(&years, [&] { click(years.okbutton); });
        greet.showmodal();
        QCOMPARE(gamedata.players, int16_t(2));
        QVERIFY(!players.loaded());
    }

    // Escape in a name box goes back; the names typed are lost.
    void escapeinnames()
    {
        gamedata.players = 4;
        drive(&names, [&] {
            QTest::keyClicks(names.nameinputbox[2], "ZZ");
            QTest::keyClick(names.nameinputbox[2], Qt::Key_Escape);
        });
        drive(&players, [&] { click(players.ninzubutton[2]); });
        drive(&names, [&] {
            QCOMPARE(names.nameinputbox[2]->text(), QStringLiteral("ERUSA"));
            QVERIFY(names.nameinputbox[2]->isVisible() && !names.nameinputbox[3]->isVisible());
            click(names.okbutton);
        });
        drive(&years, [&] { click(years.okbutton); });
        names.showmodal();
        QCOMPARE(gamedata.players, int16_t(3));
        QCOMPARE(gamedata.playername(3), field("ERUSA"));
    }

    void backfromyears_data()
    {
        QTest::addColumn<bool>("closebox");
        QTest::newRow("CANCEL") << false;
        QTest::newRow("close box") << true;
    }
    // Back from the years dialog: fresh names; the years dialog keeps its number.
    void backfromyears()
    {
        QFETCH(bool, closebox);
        gamedata.players = 2;
        drive(&names, [&] {
            QTest::keyClicks(names.nameinputbox[0], "Q");
            click(names.okbutton);
        });
        drive(&years, [&] {
            QTest::keyClick(years.okbutton, Qt::Key_PageUp);
            QTest::keyClick(years.okbutton, Qt::Key_PageUp);
            if (closebox)
                years.close();
            else
                click(years.cancelbutton);
        });
        drive(&names, [&] {
            QVERIFY(years.loaded() && !years.isVisible());
            QCOMPARE(names.nameinputbox[0]->text(), QStringLiteral("TAVELRO"));
            QVERIFY(names.okbutton->isEnabled());
            QVERIFY(!win::map().isVisible());
            click(names.okbutton);
        });
        drive(&years, [&] {
            QCOMPARE(years.Text1->text(), QStringLiteral("3"));
            QCOMPARE(focused(), years.okbutton);
            click(years.okbutton);
        });
        names.showmodal();
        QCOMPARE(gamedata.years, int16_t(3));
        QCOMPARE(gamedata.playername(1), field("TAVELRO"));
        QVERIFY(win::map().isVisible());
    }

    // CANCEL after "はじめて", then "つづき": the saved cities are the working cities.
    void continueaftercancel()
    {
        test::datadir dir(false);
        writebytes(starttownfile, cityfile('1'));
        writebytes(savedtownfile, cityfile('2'));
        writebytes(gamefile, encode(savedgame()));
        drive(&greet, [&] { click(greet.Command1); });
        drive(&players, [&] { click(players.cancelbutton); });
        drive(&greet, [&] {
            QCOMPARE(filebytes(workingtownfile), cityfile('1'));
            click(greet.Command2);
        });
        greet.showmodal();
        QCOMPARE(gamemode, int16_t(2));
        QCOMPARE(filebytes(workingtownfile), cityfile('2'));
        QVERIFY(playerfile.isopen());
        QVERIFY(win::map().isVisible());
        QVERIFY(!greet.loaded());
        QVERIFY(readgame());
        QVERIFY(gamedata == savedgame());
    }

    // "END" ends the program and touches no file.
    void endfromgreeting()
    {
        test::datadir dir(false);
        writebytes(starttownfile, cityfile('1'));
        const auto before = snapshot();
        drive(&greet, [&] { click(greet.cancelbutton); });
        greet.showmodal();
        QVERIFY(ui::programended());
        QCOMPARE(snapshot(), before);
        QVERIFY(!townfile.isopen() && !playerfile.isopen());
    }

    void missingdata_data()
    {
        QTest::addColumn<bool>("newgame");
        QTest::addColumn<int>("town1");       // records, -1 no file
        QTest::addColumn<int>("town2");       // records, -1 no file
        QTest::addColumn<int>("playerbytes"); // -1 no file, -2 a folder of that name
        QTest::addColumn<QString>("named");
        QTest::newRow("はじめて, no town1.brov") << true << -1 << 20 << 122 << "town1.brov";
        QTest::newRow("はじめて, town1.brov of 19") << true << 19 << 20 << 122 << "town1.brov";
        QTest::newRow("はじめて, a folder named player.brov") << true << 20 << 20 << -2 << "player.brov";
        QTest::newRow("つづき, no town2.brov") << false << 20 << -1 << 122 << "town2.brov";
        QTest::newRow("つづき, town2.brov of 3") << false << 20 << 3 << 122 << "town2.brov";
        QTest::newRow("つづき, no player.brov") << false << 20 << 20 << -1 << "player.brov";
        QTest::newRow("つづき, empty player.brov") << false << 20 << 20 << 0 << "player.brov";
    }
    // Without usable data: the message names the file, the greeting stays, no file changes.
    void missingdata()
    {
        QFETCH(bool, newgame);
        QFETCH(int, town1);
        QFETCH(int, town2);
        QFETCH(int, playerbytes);
        QFETCH(QString, named);
        test::datadir dir(false);
        writebytes(workingtownfile, cityfile('0'));
        if (town1 >= 0)
            writebytes(starttownfile, cityfile('1', town1));
        if (town2 >= 0)
            writebytes(savedtownfile, cityfile('2', town2));
        if (playerbytes >= 0)
            writebytes(gamefile, encode(savedgame()).left(playerbytes));
        if (playerbytes == -2)
            QVERIFY(QDir().mkdir(gamefile));
        const auto before = snapshot();
        QString text;
        drive(&greet, [&] {
            text = withnotice([&] { click(newgame ? greet.Command1 : greet.Command2); });
            QVERIFY(greet.isVisible() && greet.loaded());
            QCOMPARE(QApplication::activeModalWidget(), &greet);
            click(greet.cancelbutton);
        });
        greet.showmodal();
        QVERIFY2(text.contains(named), qPrintable(text));
        QCOMPARE(snapshot(), before);
        QCOMPARE(gamemode, int16_t(0));
        QVERIFY(!players.isVisible() && !win::map().isVisible());
        QVERIFY(!playerfile.isopen());
    }

    // The portrait, and the locked years box, hand the focus to the first control.
    void portraitpassesfocus()
    {
        test::datadir dir(false);
        writebytes(starttownfile, cityfile('1'));
        auto check = [](QWidget* other, QWidget* portrait, QWidget* first) {
            other->setFocus();
            QTRY_COMPARE(focused(), other);
            QTest::mouseClick(portrait, Qt::LeftButton);
            QTRY_COMPARE(focused(), first);
        };
        drive(&greet, [&] {
            check(greet.cancelbutton, greet.Picture1, greet.Command1);
            click(greet.Command1);
        });
        drive(&players, [&] {
            check(players.cancelbutton, players.Picture1, players.ninzubutton[0]);
            click(players.ninzubutton[0]);
        });
        drive(&names, [&] {
            check(names.okbutton, names.Picture1, names.nameinputbox[0]);
            click(names.okbutton);
        });
        drive(&years, [&] {
            check(years.cancelbutton, years.Picture1, years.okbutton);
            check(years.cancelbutton, years.Text1, years.okbutton);
            click(years.okbutton);
        });
        greet.showmodal();
        QCOMPARE(gamedata.players, int16_t(1));
    }

    void taborder_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::newRow("greeting") << 0;
        QTest::newRow("players") << 1;
        QTest::newRow("names, 2 players") << 2;
        QTest::newRow("years") << 3;
    }
    // Tab runs along the focus order; the portrait (and the years box) hand the focus on,
    // so the order comes round to the first control.
    void taborder()
    {
        QFETCH(int, dialog);
        gamedata.players = 2;
        ui::form* w = nullptr;
        std::vector<QWidget*> order;
        switch (dialog) {
        case 0: w = &greet; order = {greet.Command1, greet.Command2, greet.cancelbutton, greet.Command1}; break;
        case 1:
            w = &players;
            order = {players.ninzubutton[0], players.ninzubutton[1], players.ninzubutton[2],
                     players.ninzubutton[3], players.cancelbutton, players.ninzubutton[0]};
            break;
        case 2:
            w = &names;
            order = {names.nameinputbox[0], names.nameinputbox[1], names.okbutton, names.cancelbutton,
                     names.nameinputbox[0]};
            break;
        default: w = &years; order = {years.okbutton, years.cancelbutton, years.okbutton}; break;
        }
        drive(w, [&] {
            QTRY_COMPARE(QApplication::focusWidget(), order.front());
            for (std::size_t i = 1; i < order.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTRY_COMPARE(QApplication::focusWidget(), order[i]);
            }
            test::hideall();
        });
        w->showmodal();
    }

    // Each dialog's mouth opens and shuts from its load; it starts hidden.
    void mouthmoves()
    {
        drive(&greet, [&] {
            QVERIFY(!greet.mouse1->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(greet.mouse1->isVisible(), 3000);
            QTRY_VERIFY_WITH_TIMEOUT(!greet.mouse1->isVisible(), 3000);
            QVERIFY(!greet.mouse2->isVisible());
            click(greet.cancelbutton);
        });
        greet.showmodal();
    }

    // A second copy of the program finds the first one running; no data file is made.
    void secondinstance()
    {
        test::datadir dir(false);
        QVERIFY(ui::claiminstance());
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BROVA_CLAIM_PROBE", "1");
        probe.setProcessEnvironment(env);
        probe.setWorkingDirectory(dir.path());
        probe.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(probe.waitForFinished(10000));
        QCOMPARE(probe.exitCode(), 3);
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }
};

int main(int argc, char** argv)
{
    // Our own lock folder, so that other tests running at the same time do not interfere.
    static QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("BROVA_CLAIM_PROBE"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    if (qEnvironmentVariableIsSet("BROVA_CLAIM_PROBE")) {
        QCoreApplication app(argc, argv);
        return ui::claiminstance() ? 0 : 3;
    }
    QApplication app(argc, argv);
    ui::setupapplication(app);
    test::watchmodals();
    test_setup t;
    return QTest::qExec(&t, argc, argv);
}
#include "test_setup.moc"
