// The cursor keys: on the board they steer the car as the arrows do; in the dialogs they
// move the focus from button to button along the focus order, and a text box or a list
// keeps them for itself.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "testmain.h"
#include "boarddriver.h"
#include "cities/shop.h"
#include "cities/townmap.h"
#include "core/info0.h"
#include "core/info1.h"
#include "core/info2.h"
#include "core/info3.h"
#include "core/map.h"
#include "core/state.h"
#include "events/ibentinfo.h"
#include "events/shop6info.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

map& board() { return win::map(); }

using test::view;

int sounds(const QString& name)
{
    return int(std::count(ui::soundlog().begin(), ui::soundlog().end(), name));
}

Qt::Key keynamed(const QString& name)
{
    if (name == "Up") return Qt::Key_Up;
    if (name == "Down") return Qt::Key_Down;
    if (name == "Left") return Qt::Key_Left;
    if (name == "Right") return Qt::Key_Right;
    return Qt::Key_unknown;
}

enum dialogs { greeting, players, names, years, city, citychoice, founding, hotelchoice, eventwindow };

// The dialog shown and active, in the state the row needs, with its controls by name.
ui::form* opendialog(int which, std::map<QString, QWidget*>& named)
{
    ui::form* f = nullptr;
    switch (which) {
    case greeting: {
        info0& w = win::info0();
        named = {{"Command1", w.Command1}, {"Command2", w.Command2},
                 {"cancelbutton", w.cancelbutton}};
        f = &w;
        break;
    }
    case players: {
        info1& w = win::info1();
        named = {{"cancelbutton", w.cancelbutton}};
        for (int i = 0; i < 4; ++i)
            named[QString("ninzubutton%1").arg(i)] = w.ninzubutton[i];
        f = &w;
        break;
    }
    case names: {
        gamedata.players = 2;
        info2& w = win::info2();
        named = {{"okbutton", w.okbutton}, {"cancelbutton", w.cancelbutton}};
        for (int i = 0; i < 4; ++i)
            named[QString("nameinputbox%1").arg(i)] = w.nameinputbox[i];
        f = &w;
        break;
    }
    case years: {
        info3& w = win::info3();
        named = {{"okbutton", w.okbutton}, {"cancelbutton", w.cancelbutton}, {"Text1", w.Text1}};
        f = &w;
        break;
    }
    case city:
    case citychoice: {
        townmap& w = win::townmap();
        gamedata.players = 2;
        for (int k = 1; k <= 4; ++k) {
            gamedata.playername(k) = test::defaultname(k);
            gamedata.money(k) = 1000;
        }
        currentplayer = 1;
        // City 3 with places 1 and 3 free, 2 and 4 owned by player 2.
        std::vector<townrecord> cities(citycount);
        for (int n = 1; n <= citycount; ++n) {
            townrecord& t = cities[n - 1];
            t.townname = test::field(QStringLiteral("CITY%1").arg(n));
            for (int s = 1; s <= 4; ++s) {
                t.slotname(s) = test::field(QStringLiteral("PLACE%1").arg(s));
                t.slotprice(s) = 100;
                t.slotpercent(s) = 10;
                if (n == 3 && s % 2 == 0) {
                    t.slotowner(s) = 2;
                    t.slotkind(s) = 1;
                }
            }
        }
        test::writecityfile(cities);
        poskind = 12;
        w.load();
        w.disptown();
        named = {{"button1", w.button1}, {"button2", w.button2}, {"button3", w.button3},
                 {"cancelbutton", w.cancelbutton}};
        for (int i = 0; i < 4; ++i)
            named[QString("shopbutton%1").arg(i)] = w.shopbutton[i];
        f = &w;
        break;
    }
    case founding: {
        shop& w = win::shop();
        named = {{"nameinputbox", w.nameinputbox}, {"shopkind", w.shopkind},
                 {"okbutton", w.okbutton}, {"cancelbutton", w.cancelbutton}};
        f = &w;
        break;
    }
    case hotelchoice: {
        // The bomb threat of a hotel: two choices open.
        gamedata.players = 2;
        gamedata.year = 1;
        gamedata.shopflag = 1;
        for (int k = 1; k <= 4; ++k) {
            gamedata.playername(k) = test::defaultname(k);
            gamedata.money(k) = 1000;
            townbuf.slotname(k) = test::field("PLACE");
        }
        townbuf.townname = test::field("CITY");
        townbuf.slotkind(2) = 6;
        townbuf.slotowner(2) = 1;
        currentplayer = 1;
        test::scriptdraws({{2, 2}, {1, 2}, {1, 14}});
        shop6info& w = win::shop6info();
        w.start(2);
        named = {{"okbutton", w.okbutton}, {"button1", w.button1}, {"button2", w.button2}};
        f = &w;
        break;
    }
    case eventwindow: {
        ibentinfo& w = win::ibentinfo();
        named = {{"okbutton", w.okbutton}, {"Picture1", w.Picture1}};
        f = &w;
        break;
    }
    }
    f->showwindow();
    if (which == founding)
        win::shop().nameinputbox->setText("SHOP"); // OK is on once the shop has a name
    if (which == citychoice)
        static_cast<townmap*>(f)->button1->click(); // the buy choice: free places 1 and 3
    return f;
}

} // namespace

class test_keys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { test::boardfixture::first(); }

    void init() { fixture.begin(false); }

    void cleanup()
    {
        fixture.end();
        // The set-up dialogs and the founding dialog are unloaded when they close.
        for (ui::form* f : std::initializer_list<ui::form*>{
                 &win::info0(), &win::info1(), &win::info2(), &win::info3(), &win::shop()})
            f->unload();
        resetstate();
    }

    // Each cursor key steps the car the way of its arrow, from whichever control has the
    // focus, with or without Shift; where its arrow is off it does nothing.
    void board_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("onarrow"); // the focus on an arrow button, else on the board
        QTest::addColumn<QPoint>("shift");  // of the board picture; none: no step
        QTest::addColumn<int>("code");      // the step's code kept as the last step
        const QPoint crossing = view(1, 3); // open every way
        const int none = Qt::NoModifier;
        QTest::newRow("Up steps north") << crossing << int(Qt::Key_Up) << none << false << QPoint(0, 64) << 1;
        QTest::newRow("Left steps west") << crossing << int(Qt::Key_Left) << none << false << QPoint(64, 0) << 2;
        QTest::newRow("Down steps south") << crossing << int(Qt::Key_Down) << none << false << QPoint(0, -64) << 3;
        QTest::newRow("Right steps east") << crossing << int(Qt::Key_Right) << none << false << QPoint(-64, 0) << 4;
        QTest::newRow("Down with the focus on an arrow") << crossing << int(Qt::Key_Down) << none << true << QPoint(0, -64) << 3;
        QTest::newRow("Up with the focus on an arrow") << crossing << int(Qt::Key_Up) << none << true << QPoint(0, 64) << 1;
        QTest::newRow("Shift+Right steps east") << crossing << int(Qt::Key_Right) << int(Qt::ShiftModifier) << false << QPoint(-64, 0) << 4;
        const QPoint eastwest = view(3, 3), northsouth = view(0, 1);
        QTest::newRow("Up, north closed") << eastwest << int(Qt::Key_Up) << none << false << QPoint() << 0;
        QTest::newRow("Down, south closed") << eastwest << int(Qt::Key_Down) << none << false << QPoint() << 0;
        QTest::newRow("Left, west closed") << northsouth << int(Qt::Key_Left) << none << false << QPoint() << 0;
        QTest::newRow("Right, east closed") << northsouth << int(Qt::Key_Right) << none << true << QPoint() << 0;
    }
    void board()
    {
        QFETCH(QPoint, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, onarrow);
        QFETCH(QPoint, shift);
        QFETCH(int, code);
        map& m = ::board();
        test::opendatafiles();
        test::continuedgame(test::savedgame(1, {from}), 3);
        QCOMPARE(QPoint(gamedata.mapleft(1), gamedata.maptop(1)), from);
        if (onarrow) {
            // An open arrow that the key does not press.
            for (int d = 1; d <= 4; ++d)
                if (m.button[d]->isEnabled() && d != code) {
                    m.button[d]->setFocus();
                    break;
                }
        } else {
            m.mappic->setFocus();
        }
        ui::soundlog().clear();
        QWidget* target = m.focusWidget() ? m.focusWidget() : &m;
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m.mappic->pos(), from + shift);
        QCOMPARE(QPoint(gamedata.mapleft(1), gamedata.maptop(1)), from + shift);
        QCOMPARE(test::carinclient(1), QPoint(288, 160));
        QCOMPARE(lastbutton(1), int16_t(code));
        const bool stepped = code != 0;
        QCOMPARE(sounds("move.wav"), stepped ? 1 : 0);
        QCOMPARE(stepsleft(1), int16_t(stepped ? 2 : 3));
        QCOMPARE(m.Label1->text(), stepped ? QStringLiteral("あと2マスです") : QStringLiteral("あと3マスです"));
    }

    // In the dialogs Left and Up move the focus back along the focus order, Right and Down
    // forward; disabled and hidden controls are passed over, and a portrait hands the
    // focus on. A text box or a list keeps the keys and the focus.
    void dialogs_data()
    {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focus"); // the control with the focus after each key
        QTest::newRow("greeting") << int(greeting) << "Command1" << "Right Down Left Up"
                                  << "Command2 cancelbutton Command2 Command1";
        QTest::newRow("greeting, round past the portrait") << int(greeting) << "cancelbutton"
                                  << "Right Left" << "Command1 Command1";
        QTest::newRow("players") << int(players) << "ninzubutton0" << "Right Right Down Down Up Left"
                                 << "ninzubutton1 ninzubutton2 ninzubutton3 cancelbutton ninzubutton3 ninzubutton2";
        QTest::newRow("players, round past the portrait") << int(players) << "cancelbutton"
                                 << "Down Up" << "ninzubutton0 ninzubutton0";
        QTest::newRow("names, buttons") << int(names) << "okbutton" << "Right Left Up"
                                        << "cancelbutton okbutton nameinputbox1";
        QTest::newRow("names, in a name box") << int(names) << "nameinputbox1"
                                              << "Left Right Up Down" << "nameinputbox1 nameinputbox1 nameinputbox1 nameinputbox1";
        QTest::newRow("names, round past the portrait") << int(names) << "cancelbutton" << "Down"
                                                        << "nameinputbox0";
        QTest::newRow("years") << int(years) << "okbutton" << "Right Left Down" << "cancelbutton okbutton cancelbutton";
        QTest::newRow("years, round past the years box") << int(years) << "cancelbutton" << "Right Up"
                                                         << "okbutton okbutton";
        QTest::newRow("city, arrival") << int(city) << "button1" << "Right Down Left Up"
                                       << "button2 button3 button2 button1";
        QTest::newRow("city, buy choice") << int(citychoice) << "shopbutton0" << "Right Down Up Left"
                                          << "shopbutton2 cancelbutton shopbutton2 shopbutton0";
        QTest::newRow("founding, buttons") << int(founding) << "okbutton" << "Right Left Up"
                                           << "cancelbutton okbutton shopkind";
        QTest::newRow("founding, name box") << int(founding) << "nameinputbox" << "Left Right Up Down"
                                            << "nameinputbox nameinputbox nameinputbox nameinputbox";
        QTest::newRow("founding, kind list") << int(founding) << "shopkind" << "Down Up Right Left"
                                             << "shopkind shopkind shopkind shopkind";
        QTest::newRow("shop event, choice open") << int(hotelchoice) << "button1" << "Right Right Left Down Up"
                                                 << "button2 button1 button1 button2 button1";
        // The event window's portrait keeps the focus, and takes no cursor key.
        QTest::newRow("event window") << int(eventwindow) << "okbutton" << "Right Left Up Down"
                                      << "Picture1 Picture1 Picture1 Picture1";
    }
    void dialogs()
    {
        QFETCH(int, dialog);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        std::map<QString, QWidget*> named;
        ui::form* f = opendialog(dialog, named);
        // The offscreen platform keeps a hidden window as its focus window, so a window
        // shown again is not activated by itself.
        if (QApplication::activeWindow() != f)
            QApplication::setActiveWindow(f);
        QTRY_VERIFY(QApplication::activeWindow() == f);
        auto name = [&](QWidget* w) {
            for (auto& [n, c] : named)
                if (c == w)
                    return n;
            return w ? QString(w->metaObject()->className()) : QString("nothing");
        };
        QVERIFY2(named.count(start), qPrintable(start));
        named[start]->setFocus();
        QTRY_COMPARE(name(QApplication::focusWidget()), start);
        const QStringList k = keys.split(' '), expected = focus.split(' ');
        QCOMPARE(k.size(), expected.size());
        for (int i = 0; i < k.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), keynamed(k[i]));
            QCOMPARE(name(QApplication::focusWidget()), expected[i]);
        }
        QVERIFY(f->isVisible()); // no key pressed a button that closes the window
    }

private:
    test::boardfixture fixture;
};

BROVA_TEST_MAIN(test_keys)

#include "test_keys.moc"
