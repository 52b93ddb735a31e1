// Pictures of every window as a player sees it, for looking at by eye: BROVA_SHOTS names
// the folder they are written to. It checks nothing a test could, so it is a tool beside the
// tests and no part of the suite: `BROVA_SHOTS=shots build/tests/looks`.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>

#include "boarddriver.h"
#include "cities/shop.h"
#include "cities/totalshop.h"
#include "cities/townmap.h"
#include "core/aboutinfo.h"
#include "core/dice.h"
#include "core/info0.h"
#include "core/info1.h"
#include "core/info2.h"
#include "core/info3.h"
#include "core/map.h"
#include "core/notice.h"
#include "core/sisyutu.h"
#include "core/state.h"
#include "core/syunyu.h"
#include "ending/endinginfo.h"
#include "ending/endinginfo2.h"
#include "ending/totalmoney.h"
#include "events/ibentinfo.h"
#include "events/shop1info.h"
#include "events/shop2info.h"
#include "events/shop3info.h"
#include "events/shop4info.h"
#include "events/shop5info.h"
#include "events/shop6info.h"
#include "events/shop7info.h"
#include "testsupport.h"
#include "ui/layer.h"
#include "ui/sstab.h"

using namespace brova;

namespace {

// Read from the environment on every call. An unset variable gives an empty string, which main()
// turns away before any window is made.
QString shotdir() { return qEnvironmentVariable("BROVA_SHOTS"); }

// Writes the picture of `w` as name.png, then walks its child widgets to look at their fonts. A
// wrong font gives a warning in the output and does not fail the run.
void save(QWidget* w, const QString& name)
{
    QTest::qWait(350); // the timers run a little: the mouth, the roulettes
    w->grab().save(QDir(shotdir()).filePath(name + ".png"));
    // Every text is drawn in the substituted game font (the title "BROVA" aside).
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const auto* l = qobject_cast<QLabel*>(c);
        const auto* b = qobject_cast<QPushButton*>(c);
        // Only labels and buttons that have text go on, so below this a null `l` means that `b` is
        // set and b->text() can be called.
        if (!(l && !l->text().isEmpty()) && !(b && !b->text().isEmpty()))
            continue;
        // QFontInfo tells the font really used on this machine, where c->font() alone would give
        // back the family that was asked for.
        const QString family = QFontInfo(c->font()).family();
        if (!family.startsWith("IPA") && !(l && l->text() == "BROVA"))
            qWarning() << name << c->objectName() << (l ? l->text() : b->text()) << "in" << family;
    }
}

// Takes the picture of `w` once it shows modally, then hides it; `launch` shows it.
void modalshot(ui::form& w, const QString& name, std::function<void()> launch,
               std::function<void()> before = {}, bool unload = false)
{
    // Set up before launch(), since this handler is what closes the window that launch() opens. It
    // copies `name`, `before` and `unload` but holds `w` by reference, so the window must outlive
    // the call.
    test::whenmodal(&w, [&w, name, before, unload] {
        // Runs with the window already on screen, so clicks and tab changes made here show in the
        // picture.
        if (before)
            before();
        save(&w, name);
        // Closed as a player closes it: its OK stops the mouth, for one.
        auto* ok = w.findChild<QPushButton*>("okbutton");
        // `ok` is null for a window with no child named okbutton. It is used only for the shop and
        // event windows, which must have one.
        if (unload)
            w.unload(); // as the window's own OK does
        else if (qobject_cast<shopinfo*>(&w) || qobject_cast<ibentinfo*>(&w))
            ok->click();
        // Catches the windows that neither branch closed, and those still showing after their OK.
        if (w.isVisible())
            w.hidewindow();
    });
    launch();
}

// Four players; city 1 has shops of players 1 and 2, the rest is free.
void gamestate()
{
    // Overwrites the global game data, so a slot that wants other values sets them after calling
    // gamestate().
    gamedata.players = 4;
    gamedata.years = 10;
    gamedata.year = 3;
    gamedata.month = 7;
    gamedata.shopflag = 1;
    const char* names[4] = {"たろう", "はなこ", "じろう", "さくら"};
    for (int k = 1; k <= 4; ++k) {
        // Players count from 1 and the array from 0. Names are padded with spaces to 20
        // characters; leftJustified() does not cut a longer one.
        gamedata.playername(k) = QString::fromUtf8(names[k - 1]).leftJustified(20, ' ');
        // Gives 12345, 24690, 37035 and 49380, so that each player's sum can be told apart in the
        // pictures.
        gamedata.money(k) = 12345 * k;
    }
    currentplayer = 3;
    // townbuf holds one city at a time: read it, change the slots, write it back. City 1 must be
    // written before city 2 is read into the same buffer.
    readcity(1);
    townbuf.slotowner(1) = 1;
    townbuf.slotkind(1) = 2;
    townbuf.slotname(1) = QStringLiteral("駅前ホテル").leftJustified(20, ' ');
    townbuf.slotpercent(1) = 25;
    townbuf.slotowner(3) = 2;
    townbuf.slotkind(3) = 5;
    townbuf.slotname(3) = QStringLiteral("はなこの本屋さん").leftJustified(20, ' ');
    townbuf.slotpercent(3) = 10;
    writecity(1);
    // City 2 gets a shop of player 3, the current player. This city is also the one left in
    // townbuf when gamestate() returns.
    readcity(2);
    townbuf.slotowner(2) = 3;
    townbuf.slotkind(2) = 7;
    townbuf.slotname(2) = QStringLiteral("コンビニ").leftJustified(20, ' ');
    writecity(2);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with initTestCase() first and
// cleanupTestCase() last. The windows and the global game data carry over from one slot to the
// next, so moving a slot can change the pictures after it.
class test_looks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // mkpath() also makes missing parent folders and succeeds when the folder is already
        // there.
        QVERIFY2(QDir().mkpath(shotdir()), qPrintable(shotdir()));
        test::catchprogramend();
        dir = std::make_unique<test::datadir>(true);
        // QFile::copy() does not overwrite, so a working file that already exists stays as it is.
        QFile::copy("town1.brov", workingtownfile);
    }

    // Fails unless the game font resolves to an IPA family, then prints the line height and the
    // widths of two sample texts for judging the layout by.
    void font()
    {
        const QFontInfo fi(ui::gamefont(9));
        qInfo() << "game font" << ui::gamefontname << "->" << fi.family() << fi.pointSizeF();
        QVERIFY(fi.family().contains("IPA"));
        const QFontMetrics fm(ui::gamefont(9));
        qInfo() << "line" << fm.height() << "date" << fm.horizontalAdvance(QStringLiteral("作った日：1996/5/19"))
                << "kind" << fm.horizontalAdvance(QStringLiteral("ラーメン屋"));
    }

    void greeting()
    {
        // map().startup() brings up info0 itself, so it is the launch here in place of
        // showmodal().
        modalshot(win::info0(), "info0", [] { win::map().startup(); });
        // Both files are closed first, so that the opens below begin afresh with the given record
        // lengths whatever startup() left open.
        townfile.close();
        playerfile.close();
        townfile.open(workingtownfile, townrecordlen);
        playerfile.open(brova::gamefile, gamerecordlen);
        gamedata.players = 4;
        modalshot(win::info1(), "info1", [] { win::info1().showmodal(); });
        modalshot(win::info2(), "info2", [] { win::info2().showmodal(); });
        modalshot(win::info3(), "info3", [] { win::info3().showmodal(); });
    }

    void board()
    {
        // The dice are photographed from the callback given to newgame(). gamestate() comes after
        // it, so that its names and sums are the ones that stay.
        test::newgame(4, 10, 3, [] { save(&win::dice(), "dice"); });
        gamestate();
        win::map().setplayer();
        save(&win::map(), "map");
        const auto menus = win::map().menubar()->findChildren<QMenu*>();
        int n = 0;
        for (QMenu* m : menus) {
            // findChildren() goes down into submenus too; only menus directly under the bar are
            // wanted. Skipped ones do not raise `n`, so the files run map_menu1, map_menu2 and on
            // without gaps.
            if (m->parent() != win::map().menubar())
                continue;
            // popup() returns at once, where exec() would wait for a choice and hold up the loop.
            m->popup(win::map().mapToGlobal(QPoint(0, 0)));
            QTest::qWait(100);
            save(m, QStringLiteral("map_menu%1").arg(++n));
            m->hide();
        }
        // Set by hand to match currentplayer, which gamestate() makes 3: じろう.
        win::map().Label1->setText(QStringLiteral("じろうさんの番です"));
        win::map().bankmsg();
        save(&win::map(), "map_bank");
        modalshot(win::syunyu(), "syunyu", [] { win::syunyu().showmodal(); });
        modalshot(win::sisyutu(), "sisyutu", [] { win::sisyutu().showmodal(); });
    }

    void city()
    {
        gamestate();
        poskind = 10;
        modalshot(win::townmap(), "townmap", [] {
            win::townmap().disptown();
            win::townmap().showmodal();
        });
        modalshot(win::townmap(), "townmap_buy", [] {
            win::townmap().disptown();
            win::townmap().showmodal();
        }, [] { win::townmap().button1->click(); });
        // Player 3 is the current player, so this replaces the 37035 from gamestate() with too
        // little for the picture of a poor buyer.
        gamedata.money(3) = 10;
        modalshot(win::townmap(), "townmap_poor", [] {
            win::townmap().cancelbutton->click(); // the choice of the picture before ends
            win::townmap().disptown();
            win::townmap().showmodal();
        }, [] {
            win::townmap().button1->click();
            win::townmap().shopbutton[1]->click();
        });
        // Undoes the 10 set above, so the windows that follow show a player with money again.
        gamedata.money(3) = 50000;
        modalshot(win::shop(), "shop", [] { win::shop().showmodal(); });
        // The list is filled before the window shows, and the tab is picked once it is up. The
        // last argument closes the window through unload() instead of a plain hide.
        modalshot(win::totalshop(), "totalshop", [] {
            win::totalshop().intolist();
            win::totalshop().showmodal();
        }, [] { win::totalshop().shoptab->setCurrentIndex(0); }, true);
        modalshot(win::totalshop(), "totalshop_tab2", [] {
            win::totalshop().intolist();
            win::totalshop().showmodal();
        }, [] { win::totalshop().shoptab->setCurrentIndex(1); }, true);
        modalshot(win::totalmoney(), "totalmoney", [] {
            win::totalmoney().putdata();
            win::totalmoney().showmodal();
        });
        modalshot(win::aboutinfo(), "aboutinfo", [] { win::aboutinfo().showmodal(); });
        // shownotice() opens the notice window itself, so no showmodal() is needed.
        modalshot(win::notice(), "notice", [] {
            shownotice(QStringLiteral("セーブデータがありません"));
        });
    }

    void events()
    {
        gamestate();
        for (int k = 1; k <= 3; ++k) {
            // Queued before start(), which uses the draws. Only the first pair changes between
            // passes: {1, 3}, {2, 3}, then {3, 3}, one picture for each.
            test::scriptdraws({{k, 3}, {2, 4}, {3, 5}, {3, 10}, {2, 4}});
            ibentinfo& w = win::ibentinfo();
            w.start();
            modalshot(w, QStringLiteral("ibentinfo%1").arg(k), [&w] { w.showmodal(); });
        }
        ibentinfo& w = win::ibentinfo();
        // This is the same window as in the loop and start() is not called for it, so the texts of
        // the last event have to be cleared by hand.
        w.bluemsgbox->clear();
        w.redmsgbox->clear();
        w.Label1->setText(QStringLiteral("%1年目、最後の年になりました 皆さん頑張ってください！").arg(10));
        modalshot(w, "ibentinfo_year", [&w] { w.showmodal(); });

        for (int kind = 1; kind <= 7; ++kind) {
            for (bool boom : {true, false}) {
                // Run afresh for each picture, so that money or shops changed by the one before do
                // not carry over.
                gamestate();
                // Needed because gamestate() leaves city 2 in townbuf. The new kind is put only in
                // the buffer and not written back here; start(1) then works on slot 1.
                readcity(1);
                townbuf.slotkind(1) = int16_t(kind);
                std::pair<int, int> first;
                // The first draw picks the picture: 1 for the boom, the pair's second number for
                // the event. Kind 3 uses {1, 12} and {12, 12}, kind 6 {1, 2} and {2, 2}, the
                // others {1, 10} and {10, 10}.
                if (kind == 3)
                    first = boom ? std::pair{1, 12} : std::pair{12, 12};
                else if (kind == 6)
                    first = {boom ? 1 : 2, 2};
                else
                    first = {boom ? 1 : 10, 10};
                test::scriptdraws({first, {5, 10}, {2, 5}, {3, 5}, {2, 2}, {3, 10}});
                shopinfo& s = test::shopdialog(kind);
                s.start(1);
                modalshot(s, QStringLiteral("shop%1info_%2").arg(kind).arg(boom ? "boom" : "event"),
                          [&s] { s.showmodal(); });
                // Only shops whose window has a button1 get a third picture, taken after it is
                // clicked. The draws are queued again for the second start(), while the game data
                // stays as the first round left it.
                if (!boom && s.button1) {
                    test::scriptdraws({first, {5, 10}, {2, 5}, {3, 5}, {2, 2}, {3, 10}});
                    s.start(1);
                    modalshot(s, QStringLiteral("shop%1info_outcome").arg(kind), [&s] { s.showmodal(); },
                              [&s] { s.button1->click(); });
                }
            }
        }
    }

    void ending()
    {
        gamestate();
        // One player gives the farewell picture; the gamestate() further down sets four again for
        // the results. Both use the same window, and ending() fills it before it shows.
        gamedata.players = 1;
        endinginfo& e = win::endinginfo();
        modalshot(e, "endinginfo_farewell", [&e] {
            e.ending();
            e.showmodal();
        });
        gamestate();
        modalshot(e, "endinginfo_results", [&e] {
            e.ending();
            e.showmodal();
        });
        endinginfo2& r = win::endinginfo2();
        // disprank() runs again for each tab, because the window is unloaded after every picture.
        modalshot(r, "endinginfo2_tab1", [&r] {
            r.disprank();
            r.showmodal();
        }, [&r] { r.SSTab1->setCurrentIndex(0); }, true);
        modalshot(r, "endinginfo2_tab2", [&r] {
            r.disprank();
            r.showmodal();
        }, [&r] { r.SSTab1->setCurrentIndex(1); }, true);
    }

    void cleanupTestCase() { test::hideall(); }

private:
    // Made in initTestCase() and kept until the test object goes at the end of main(), so it
    // outlasts every slot.
    std::unique_ptr<test::datadir> dir;
};

int main(int argc, char** argv)
{
    // Checked before QApplication exists, so a call without the folder ends with code 2 and needs
    // no display.
    if (shotdir().isEmpty()) {
        std::fprintf(stderr, "usage: BROVA_SHOTS=<folder> %s\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    // Done before any test slot runs, as the windows and the font check depend on the application
    // being set up.
    ui::setupapplication(app);
    test_looks t;
    return QTest::qExec(&t, argc, argv);
}

#include "looks.moc"
