// The windows as a desktop treats them: which have a close box and what a close request
// does, which button Return presses, and the windowing platform the game asks for.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <map>
#include <memory>

#include "testmain.h"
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
#include "ui/form.h"
#include "ui/layer.h"
#include "ui/platform.h"
#include "ui/x11frame.h"

using namespace brova;

namespace {

ui::form& windownamed(const QString& name)
{
    static const std::map<QString, std::function<ui::form&()>> windows{
        {"map", [] () -> ui::form& { return win::map(); }},
        {"info0", [] () -> ui::form& { return win::info0(); }},
        {"info1", [] () -> ui::form& { return win::info1(); }},
        {"info2", [] () -> ui::form& { return win::info2(); }},
        {"info3", [] () -> ui::form& { return win::info3(); }},
        {"dice", [] () -> ui::form& { return win::dice(); }},
        {"syunyu", [] () -> ui::form& { return win::syunyu(); }},
        {"sisyutu", [] () -> ui::form& { return win::sisyutu(); }},
        {"aboutinfo", [] () -> ui::form& { return win::aboutinfo(); }},
        {"townmap", [] () -> ui::form& { return win::townmap(); }},
        {"shop", [] () -> ui::form& { return win::shop(); }},
        {"totalshop", [] () -> ui::form& { return win::totalshop(); }},
        {"ibentinfo", [] () -> ui::form& { return win::ibentinfo(); }},
        {"shop1info", [] () -> ui::form& { return win::shop1info(); }},
        {"shop2info", [] () -> ui::form& { return win::shop2info(); }},
        {"shop3info", [] () -> ui::form& { return win::shop3info(); }},
        {"shop4info", [] () -> ui::form& { return win::shop4info(); }},
        {"shop5info", [] () -> ui::form& { return win::shop5info(); }},
        {"shop6info", [] () -> ui::form& { return win::shop6info(); }},
        {"shop7info", [] () -> ui::form& { return win::shop7info(); }},
        {"totalmoney", [] () -> ui::form& { return win::totalmoney(); }},
        {"endinginfo", [] () -> ui::form& { return win::endinginfo(); }},
        {"endinginfo2", [] () -> ui::form& { return win::endinginfo2(); }},
    };
    return windows.at(name)();
}

// The buttons a player can reach: shown and enabled.
QList<QPushButton*> reachable(ui::form& f)
{
    QList<QPushButton*> out;
    for (QPushButton* b : f.findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled())
            out << b;
    return out;
}

// Counts the clicks of every button of a window. The buttons' own handlers are taken off
// first: this test looks at which button a key presses, not at what the button then does.
struct clicks {
    explicit clicks(ui::form& f)
    {
        for (QPushButton* b : f.findChildren<QPushButton*>()) {
            QObject::disconnect(b, &QPushButton::clicked, nullptr, nullptr);
            spies.emplace_back(b, std::make_unique<QSignalSpy>(b, &QPushButton::clicked));
        }
    }
    // The captions of the buttons clicked since the last call.
    QStringList take()
    {
        QStringList out;
        for (auto& [b, spy] : spies) {
            for (int i = 0; i < spy->count(); ++i)
                out << b->text();
            spy->clear();
        }
        return out;
    }
    std::vector<std::pair<QPushButton*, std::unique_ptr<QSignalSpy>>> spies;
};

// The window of that name, shown and active; null when it does not become active.
ui::form* shownwindow(const QString& name)
{
    ui::form& f = windownamed(name);
    f.showwindow();
    return QTest::qWaitForWindowActive(&f) ? &f : nullptr;
}

} // namespace

class test_desktop : public QObject {
    Q_OBJECT
    // Per window: whether its title bar has the close box, and which button is its default
    // button (the one Return presses wherever the focus is), or none. `noclosebox`: only the
    // windows without a close box.
    void table(bool noclosebox)
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("closebox");
        QTest::addColumn<QString>("defaultbutton");
        struct row {
            QString window;
            bool closebox;
            QString defaultbutton;
        };
        QList<row> rows{{"map", true, ""},         {"info0", false, ""},       {"info1", false, ""},
                        {"info2", false, ""},      {"info3", true, ""},        {"dice", false, "STOP"},
                        {"syunyu", false, "STOP"}, {"sisyutu", false, "STOP"}, {"aboutinfo", false, "OK"},
                        {"townmap", false, ""},    {"shop", false, ""},        {"totalshop", true, ""},
                        {"ibentinfo", false, "OK"}};
        for (int k = 1; k <= 7; ++k)
            rows.append({QStringLiteral("shop%1info").arg(k), false, "OK"});
        rows.append({{"totalmoney", true, ""}, {"endinginfo", false, "OK"}, {"endinginfo2", false, ""}});
        for (const row& r : rows)
            if (!noclosebox || !r.closebox)
                QTest::newRow(qPrintable(r.window)) << r.window << r.closebox << r.defaultbutton;
    }

private slots:
    void initTestCase()
    {
        test::catchprogramend();
        gamedata.players = 4;
        gamedata.year = 1;
    }
    void cleanup()
    {
        test::hideall();
        ui::resetprogramended();
    }

    void windows_data() { table(false); }
    void windows()
    {
        QFETCH(QString, window);
        QFETCH(bool, closebox);
        QFETCH(QString, defaultbutton);
        ui::form& f = windownamed(window);
        QCOMPARE(f.hascontrolbox(), closebox);
        QCOMPARE(bool(f.windowFlags() & Qt::WindowCloseButtonHint), closebox);
        QCOMPARE(bool(f.windowFlags() & Qt::WindowSystemMenuHint), closebox);

        QVERIFY2(shownwindow(window), "the window does not become active");
        clicks pressed(f);
        const QList<QPushButton*> buttons = reachable(f);
        QVERIFY(!buttons.isEmpty());

        // Each button takes the focus in turn (as Tab gives it); Return presses the button
        // with the focus and none other.
        for (QPushButton* b : buttons) {
            b->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(f.focusWidget(), b);
            QTest::keyClick(b, Qt::Key_Return);
            QCOMPARE(pressed.take(), QStringList{b->text()});
        }
        // Taking the focus made no button a default button.
        QStringList defaults;
        for (QPushButton* b : f.findChildren<QPushButton*>())
            if (b->isDefault())
                defaults << b->text();
        QCOMPARE(defaults, defaultbutton.isEmpty() ? QStringList{} : QStringList{defaultbutton});

        // Return where no button has the focus: the default button, or nothing.
        f.client()->setFocus();
        QTest::keyClick(f.client(), Qt::Key_Return);
        QCOMPARE(pressed.take(), defaultbutton.isEmpty() ? QStringList{} : QStringList{defaultbutton});
        QTest::keyClick(f.client(), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(pressed.take(), defaultbutton.isEmpty() ? QStringList{} : QStringList{defaultbutton});
    }

    // Return in a name box presses nothing: neither the names dialog nor the shop-founding
    // dialog has a default button, so the typed name is never taken by Return.
    void returninanamebox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("info2") << "info2";
        QTest::newRow("shop") << "shop";
    }
    void returninanamebox()
    {
        QFETCH(QString, window);
        ui::form* shown = shownwindow(window);
        QVERIFY2(shown, "the window does not become active");
        ui::form& f = *shown;
        QLineEdit* box = window == "info2" ? win::info2().nameinputbox[0] : win::shop().nameinputbox;
        clicks pressed(f);
        box->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(f.focusWidget(), box);
        QTest::keyClicks(box, "NAME");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(pressed.take().isEmpty());
        QVERIFY(f.isVisible());
        QCOMPARE(f.focusWidget(), box);
    }

    // A close request from the desktop (Alt+F4, a task bar) reaches a window with no close box
    // all the same: nothing changes, the window stays shown and loaded, and its focus stays.
    void closerequestwithoutclosebox_data() { table(true); }
    void closerequestwithoutclosebox()
    {
        QFETCH(QString, window);
        ui::form* shown = shownwindow(window);
        QVERIFY2(shown, "the window does not become active");
        ui::form& f = *shown;
        QList<QPushButton*> buttons = reachable(f);
        QVERIFY(!buttons.isEmpty());
        buttons.last()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(f.focusWidget(), buttons.last());
        clicks pressed(f);
        QVERIFY(!f.close());
        QCoreApplication::processEvents();
        QVERIFY(f.isVisible());
        QVERIFY(f.loaded());
        QCOMPARE(f.focusWidget(), buttons.last());
        QVERIFY(pressed.take().isEmpty());
        QVERIFY(!ui::programended());
    }

    // The close box does what each window's own rules say: the board ends the program, the
    // total assets and the owned shops unload, the years dialog goes back to the names.
    void closebox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("effect");
        QTest::newRow("map") << "map" << "ends the program";
        QTest::newRow("totalshop") << "totalshop" << "unloads";
        QTest::newRow("totalmoney") << "totalmoney" << "unloads";
        QTest::newRow("info3") << "info3" << "back to the names";
    }
    void closebox()
    {
        QFETCH(QString, window);
        QFETCH(QString, effect);
        ui::form* shown = shownwindow(window);
        QVERIFY2(shown, "the window does not become active");
        ui::form& f = *shown;
        bool names = false;
        if (effect == "back to the names")
            test::whenmodal(&win::info2(), [&] {
                names = true;
                win::info2().hidewindow();
            });
        f.close();
        QCOMPARE(ui::programended(), effect == "ends the program");
        if (effect == "unloads") {
            QVERIFY(!f.isVisible());
            QVERIFY(!f.loaded());
        }
        if (effect == "back to the names") {
            QVERIFY(names);
            QVERIFY(!f.isVisible());
        }
    }

    // The platform asked of Qt: xcb in a Wayland session that offers X11 too, so that the
    // game's own placing holds; otherwise Qt's own choice; a platform the user set is kept.
    void platform_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QByteArray>("platform");
        QTest::newRow("X11 session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << QByteArray();
        QTest::newRow("Wayland with XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
                                               << QByteArray("xcb;wayland");
        QTest::newRow("Wayland session type with XWayland")
            << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << QByteArray("xcb;wayland");
        QTest::newRow("Wayland without X11") << QStringList{"WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland"}
                                             << QByteArray();
        QTest::newRow("Wayland chosen by the user")
            << QStringList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QByteArray();
        QTest::newRow("offscreen chosen by the user")
            << QStringList{"QT_QPA_PLATFORM=offscreen", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QByteArray();
        QTest::newRow("empty DISPLAY") << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY="} << QByteArray();
        QTest::newRow("no display at all") << QStringList{} << QByteArray();
    }
    void platform()
    {
        QFETCH(QStringList, environment);
        QFETCH(QByteArray, platform);
        QProcessEnvironment env;
        for (const QString& kv : environment)
            env.insert(kv.section('=', 0, 0), kv.section('=', 1));
        QCOMPARE(ui::qpaplatform(env), platform);
    }

    // A shown window's frame as Qt reports it is taken for its frame only when it can be one
    // and, on X11, is the one the window manager says it made; Qt's passing reports while
    // the manager frames a window (seen under load) would place it wrongly.
    void realframe_data()
    {
        using said = std::optional<QMargins>;
        QTest::addColumn<QMargins>("qt");
        QTest::addColumn<said>("manager");
        QTest::addColumn<bool>("real");
        const QMargins openbox(1, 20, 1, 1);
        QTest::newRow("as the manager says") << openbox << said(openbox) << true;
        QTest::newRow("no frame yet") << QMargins() << said(QMargins()) << false;
        QTest::newRow("a 1x1 frame") << QMargins(0, 0, -512, -256) << said(openbox) << false;
        QTest::newRow("frame size at the inside's place") << QMargins(0, 0, 2, 21) << said(openbox) << false;
        QTest::newRow("manager has said nothing yet") << openbox << said(QMargins()) << false;
        QTest::newRow("not X11") << openbox << said() << true;
        QTest::newRow("not X11, nothing") << QMargins() << said() << false;
        QTest::newRow("not X11, negative") << QMargins(-1, 20, 1, 1) << said() << false;
    }
    void realframe()
    {
        QFETCH(QMargins, qt);
        QFETCH(std::optional<QMargins>, manager);
        QFETCH(bool, real);
        QCOMPARE(ui::realframe(qt, manager), real);
    }
};

BROVA_TEST_MAIN(test_desktop)

#include "test_desktop.moc"
