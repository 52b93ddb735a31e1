#pragma once
// The player's side of the end-to-end games: the real program in its own process under an X
// server of its own (Xvfb), driven from outside with xdotool through its windows only, by the
// mouse or by the keyboard alone. The dice and every other draw are scripted by
// BROVA_RANDOM_SCRIPT so that each run plays the same game.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <unistd.h>


namespace endtoend {

// Every draw the same value, so that the dice stops on the same face whenever STOP is pressed
// and every other draw is just as fixed, whatever the timing. A draw the game repeats until
// it fits (the birthday's player, the city and place of a shop event) repeats for ever on a
// value that never fits, and the script runs dry: the value must fit the game played.
// 0.2: the dice shows 2, the birthday's player is player 1.
inline const char* const randomscript = "0.2*200000";

inline QString gamedir() { return QStringLiteral(BROVA_GAME_DIR); }

struct window {
    QString id;
    QString name;
    };

// The environment of a program run on the display.
inline QProcessEnvironment displayenv(const QString& display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    return env;
}

// Runs a tool on the display; its standard output, or an empty string when it fails.
inline QString runon(const QString& display, const QString& tool, const QStringList& args,
                     bool* ok = nullptr)
{
    QProcess p;
    p.setProcessEnvironment(displayenv(display));
    p.start(tool, args);
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
    }
    if (ok)
        *ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The X server (Xvfb, on a display number it picks itself among the free ones) and the
// window manager beside it (openbox, with a configuration of our own: Alt+F4 closes, a
// click focuses, new windows take the focus).
class xserver {
public:
    ~xserver() { stop(); }
    // Empty when all is running, else what went wrong.
    QString start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return QStringLiteral("Xvfb is not installed");
        const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (openbox.isEmpty())
            return QStringLiteral("openbox is not installed");
        const QString why = QStringLiteral("Xvfb does not start");
        for (int attempt = 0; attempt < 5 && display.isEmpty(); ++attempt) {
            // -displayfd: the server takes the first free display and writes its number.
            proc.start(xvfb, {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten",
                              "tcp", "-noreset"});
            if (!proc.waitForStarted(3000))
                continue;
            QByteArray out;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 10000 && proc.state() == QProcess::Running && !out.contains('\n')) {
                proc.waitForReadyRead(100);
                out += proc.readAllStandardOutput();
            }
            bool number = false;
            const int n = out.trimmed().toInt(&number);
            if (number && proc.state() == QProcess::Running)
                display = QStringLiteral(":%1").arg(n);
            else
                stop();
        }
        if (display.isEmpty())
            return why;
        QFile rc(config.filePath("rc.xml"));
        if (!rc.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write the window manager's configuration");
        rc.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <theme><name>Clearlooks</name></theme>
  <desktops><number>1</number></desktops>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
  <mouse><context name="Client">
    <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
  </context></mouse>
</openbox_config>
)");
        rc.close();
        wm.setProcessEnvironment(displayenv(display));
        wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        wm.start(openbox, {"--config-file", rc.fileName()});
        if (!wm.waitForStarted(3000))
            return QStringLiteral("openbox does not start");
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000 && wm.state() == QProcess::Running) {
            bool ok = false;
            runon(display, "wmctrl", {"-m"}, &ok); // succeeds once a manager has the screen
            if (ok)
                return {};
            QThread::msleep(50);
        }
        return QStringLiteral("openbox does not take the screen");
    }
    void stop()
    {
        for (QProcess* p : {&wm, &proc})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000)) {
                    p->kill();
                    p->waitForFinished(3000);
                }
            }
    }
    QString display;

private:
    QProcess proc;
    QProcess wm;
    QTemporaryDir config;
};

inline xserver* xs = nullptr;

inline QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One run of the program in a data folder, and the player's hands.
class player {
public:
    enum hands { keyboard, mouse };
    player(const QString& folder, hands h, const QString& shots) : dir(folder), by(h), shotdir(shots)
    {
    }
    ~player()
    {
        quit();
        if (const QByteArray e = contents(errorfile()); !e.isEmpty())
            qInfo().noquote() << "standard error of the program:\n" + QString::fromUtf8(e).trimmed();
    }
    // What the program wrote to its standard error.
    QString errorfile() const { return dir + "/stderr.txt"; }
    // False when the game ran out of scripted draws and went on with unscripted ones.
    bool scripted() const { return !contents(errorfile()).contains("random script ran dry"); }

    void start()
    {
        QProcessEnvironment env = displayenv(xs->display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("BROVA_RANDOM_SCRIPT", script);
        env.remove("QT_LOGGING_RULES");
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(dir);
        game.setStandardErrorFile(errorfile());
        if (under.isEmpty()) {
            game.start(gamedir() + "/brova", {});
        } else {
            game.setStandardOutputFile(QProcess::nullDevice());
            game.start(under.first(), under.mid(1) << gamedir() + "/brova");
        }
        QVERIFY2(game.waitForStarted(5000), "brova does not start");
    }
    void quit()
    {
        if (game.state() != QProcess::NotRunning) {
            game.kill();
            game.waitForFinished(3000);
        }
    }
    // The state changes only when asked, as this side runs no event loop.
    bool running()
    {
        game.waitForFinished(0);
        return game.state() == QProcess::Running;
    }
    // Waits for the program to leave by itself; its exit code, or -1 on a timeout or crash.
    int exitcode(int ms = 5000)
    {
        if (!game.waitForFinished(ms) && game.state() != QProcess::NotRunning)
            return -1;
        return game.exitStatus() == QProcess::NormalExit ? game.exitCode() : -1;
    }

    static QString xdo(const QStringList& args) { return runon(xs->display, "xdotool", args); }

    // The program's shown windows, the board included.
    QList<window> windows()
    {
        QList<window> out;
        const QStringList ids =
            xdo({"search", "--onlyvisible", "--name", "."}).split('\n', Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            window w;
            w.id = id;
            // The board and Qt's hidden helpers keep their names; dialogs (the city window
            // among them) change theirs, so those are asked each time.
            if (fixednames.contains(id)) {
                w.name = fixednames.value(id);
            } else {
                w.name = xdo({"getwindowname", id});
                if (w.name == "MAP" || w.name == "brova" || w.name.startsWith("Qt "))
                    fixednames.insert(id, w.name);
            }
            if (w.name == "brova" || w.name.startsWith("Qt "))
                continue;
            out << w;
        }
        return out;
    }

    QRect geometry(const QString& id)
    {
        {
            const QString g = xdo({"getwindowgeometry", "--shell", id});
            static const QRegularExpression num(QStringLiteral("(\\w+)=(-?\\d+)"));
            int x = 0, y = 0, wd = 0, ht = 0;
            for (auto m = num.globalMatch(g); m.hasNext();) {
                auto mm = m.next();
                const int v = mm.captured(2).toInt();
                if (mm.captured(1) == "X") x = v;
                if (mm.captured(1) == "Y") y = v;
                if (mm.captured(1) == "WIDTH") wd = v;
                if (mm.captured(1) == "HEIGHT") ht = v;
            }
            return QRect(x, y, wd, ht);
        }
    }

    // The outer frame of a window on the screen, as the window manager framed it: the
    // inside (xwininfo: xdotool's figures are off for framed windows) grown by the frame
    // extents the manager reports.
    QRect frame(const QString& id)
    {
        const QString info = runon(xs->display, "xwininfo", {"-id", id});
        auto field = [&](const char* name) {
            const QRegularExpression re(QStringLiteral("%1:\\s*(-?\\d+)").arg(name));
            return re.match(info).captured(1).toInt();
        };
        QRect r(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                field("Height"));
        const QString ext = runon(xs->display, "xprop", {"-id", id, "_NET_FRAME_EXTENTS"});
        const QStringList e = ext.section('=', 1).split(',', Qt::SkipEmptyParts);
        if (e.size() == 4)
            r.adjust(-e[0].trimmed().toInt(), -e[2].trimmed().toInt(), e[1].trimmed().toInt(),
                     e[3].trimmed().toInt());
        return r;
    }
    // How far the centre of a window's frame lies from the centre of another's (or of the
    // screen), in pixels, the larger of the two axes.
    int offcentre(const QString& id, const QRect& on)
    {
        const QRect f = frame(id);
        const QPoint d2 = (f.topLeft() * 2 + QPoint(f.width(), f.height())) -
                          (on.topLeft() * 2 + QPoint(on.width(), on.height()));
        return (qMax(qAbs(d2.x()), qAbs(d2.y())) + 1) / 2;
    }
    static QRect screen() { return QRect(0, 0, 1280, 1024); }

    // A close request from the desktop, as Alt+F4 or a task bar sends it through the window
    // manager.
    enum closeway { altf4, wmctrl };
    void closerequest(const window& w, closeway how)
    {
        if (how == altf4) {
            xdo({"windowfocus", "--sync", w.id});
            xdo({"key", "alt+F4"});
        } else {
            runon(xs->display, "wmctrl", {"-i", "-c", QStringLiteral("0x%1").arg(w.id.toULong(), 0, 16)});
        }
    }
    bool onscreen(const window& w)
    {
        return running() && xdo({"search", "--onlyvisible", "--name", "."}).split('\n').contains(w.id);
    }
    // Polls the condition for up to `ms`; true as soon as it holds.
    static bool within(int ms, const std::function<bool()>& holds)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (holds())
                return true;
            QThread::msleep(40);
        }
        return false;
    }
    // True when the window is still on screen all through `ms` after a close request.
    bool stays(const window& w, int ms = 400)
    {
        return !within(ms, [&] { return !onscreen(w); });
    }
    // Waits until the window is gone from the screen.
    bool gone(const window& w, int ms = 5000)
    {
        return within(ms, [&] { return !onscreen(w); });
    }
    // The pixels of a piece of a window's inside.
    QByteArray pixels(const window& w, const QRect& r)
    {
        QProcess p;
        p.setProcessEnvironment(displayenv(xs->display));
        p.start("import", {"-window", w.id, "-crop",
                           QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()),
                           "-depth", "8", "rgb:-"});
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(1000);
        }
        return p.readAllStandardOutput();
    }
    // Return pressed on the board, where the focus is in keyboard play, moves no car: the
    // status strip and the message panel (steps left, whose turn) stay as they were.
    bool returnmovesnothing(const window& board)
    {
        // Below the map, whose sea has ships going by: from the strip's top line down.
        const QRect panels(0, 370, 400, 104);
        const QByteArray before = pixels(board, panels);
        keys(board, {"Return"});
        const bool changed = within(400, [&] { return !front().id.isEmpty() || pixels(board, panels) != before; });
        return !changed && !before.isEmpty();
    }

    // The dialog in front of the board, or an empty window when the board alone shows; the
    // board itself, where it shows, into `board` when that is given.
    window front(window* board = nullptr)
    {
        window f;
        for (const window& w : windows())
            if (w.name != "MAP")
                f = w;
            else if (board)
                *board = w;
        return f;
    }

    // Waits until a window whose name matches shows; fails the test on a timeout.
    window waitfor(const QString& pattern, int ms = 5000)
    {
        const QRegularExpression re(pattern);
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms && running()) {
            for (const window& w : windows())
                if (re.match(w.name).hasMatch()) {
                    // A dialog takes the focus as it comes up; the board under a dialog never.
                    within(500, [&] { return xdo({"getactivewindow"}) == w.id; });
                    return w;
                }
            QThread::msleep(50);
        }
        return {};
    }

    void shot(const QString& kind)
    {
        if (kind.isEmpty() || shots.contains(kind))
            return;
        shots << kind;
        QThread::msleep(150);
        QProcess p;
        p.setProcessEnvironment(displayenv(xs->display));
        QString file = kind;
        file.replace(QRegularExpression("[/\\s]"), "_");
        p.start("import", {"-window", "root",
                           QStringLiteral("%1/%2_%3.png").arg(shotdir).arg(shots.size(), 2, 10,
                                                                          QChar('0')).arg(file)});
        p.waitForFinished(5000);
    }

    void keys(const window& w, const QStringList& k, bool focus = true)
    {
        if (focus)
            xdo({"windowfocus", "--sync", w.id});
        xdo(QStringList{"key", "--delay", "30"} + k);
        QThread::msleep(60);
    }
    void click(const window& w, int x, int y)
    {
        xdo({"mousemove", "--window", w.id, QString::number(x), QString::number(y), "click", "1"});
        QThread::msleep(60);
    }

    // Starts the program and sets up a new game; false when that failed the test.
    bool begin(int players, int years)
    {
        start();
        playing = players;
        if (!QTest::currentTestFailed())
            newgame(players, years);
        return !QTest::currentTestFailed();
    }

    // A set-up dialog has come up: measured against the screen and, with closewindows, sent
    // a close request that must change nothing.
    void setupdialog(const window& w, const QString& kind)
    {
        centring[kind] = offcentre(w.id, screen());
        if (!closewindows)
            return;
        closed << kind;
        closerequest(w, closed.size() % 2 ? altf4 : wmctrl);
        QVERIFY2(stays(w), qPrintable("a close request closed the " + kind));
    }

    // The greeting and the set-up: a new game of `players` players and `years` years.
    void newgame(int players, int years)
    {
        window w = waitfor("^INFOMATION$");
        QVERIFY2(!w.id.isEmpty(), "no greeting");
        shot("greeting");
        setupdialog(w, "greeting");
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!QFile::exists(dir + "/town0.brov"), "the greeting's close request began a game");
        if (by == keyboard)
            keys(w, {"Return"}); // はじめて has the focus
        else
            click(w, 68, 236);
        w = waitfor("^INFOMATION$");
        QVERIFY2(!w.id.isEmpty(), "no players dialog");
        shot("players");
        setupdialog(w, "players");
        if (QTest::currentTestFailed())
            return;
        if (by == keyboard) {
            QStringList k;
            for (int i = 1; i < players; ++i)
                k << "Right";
            keys(w, k << "Return");
        } else {
            click(w, 40 + 72 * (players - 1), 236);
        }
        for (bool again : {false, true}) {
            w = waitfor("^INFOMATION$");
            QVERIFY2(!w.id.isEmpty(), "no names dialog");
            shot("names");
            if (!again)
                setupdialog(w, "names");
            if (QTest::currentTestFailed())
                return;
            if (by == keyboard)
                keys(w, {"Tab", "Return"}); // Tab walks the names; Return on ＯＫ presses it
            else
                click(w, 340, 236);
            w = waitfor("^INFORMATION$");
            QVERIFY2(!w.id.isEmpty(), "no years dialog");
            shot("years");
            centring["years"] = offcentre(w.id, screen());
            if (!closewindows || again)
                break;
            // The years dialog has a close box: it leads back to the names, as CANCEL does.
            closed << "years";
            closerequest(w, wmctrl);
            QVERIFY2(gone(w), "a close request left the years dialog open");
        }
        if (by == keyboard) {
            QStringList k{"Prior", "Prior", "Next", "Next"};
            for (int i = 1; i < years; ++i)
                k << "Prior";
            keys(w, k << "Return");
        } else {
            for (int i = 1; i < years; ++i)
                click(w, 156, 121); // the box's up arrow
            click(w, 340, 236);
        }
        const window board = waitfor("^MAP$");
        QVERIFY2(!board.id.isEmpty(), "no board");
        centring["MAP"] = offcentre(board.id, screen());
    }

    // Plays on until the program leaves or `stop` says so (checked with the board alone
    // on screen). Counts the dice rolls and the windows seen.
    void play(int ms, std::function<bool()> stop = {})
    {
        static const char* const arrowkeys[4] = {"Up", "Left", "Down", "Right"};
        static const QPoint arrowbuttons[4] = {{583, 421}, {543, 439}, {583, 454}, {623, 439}};
        QString lastcity;
        window board;
        bool boardfocused = false;
        QElapsedTimer t;
        t.start();
        while (running()) {
            QVERIFY2(t.elapsed() < ms, "the game does not end in time");
            // The board is known from the first window in front of it on, so that the message
            // line under the first dice is marked as no sign of a step, as under every other.
            const window f = front(board.id.isEmpty() ? &board : nullptr);
            if (f.id.isEmpty()) {
                if (stop && stop())
                    return;
                lastcity.clear();
                if (board.id.isEmpty())
                    board = waitfor("^MAP$", 1000);
                const window m = board;
                // The board is ready for a step once its message line shows the steps left
                // ("あと…マスです", told by its start) as it did not show them before the last
                // step nor under any window: written as the step before has been taken. A window
                // that goes leaves the board as it was painted under it until the program has
                // repainted it: STOP takes the dice from the screen at once, and the steps left
                // and the arrows come with the board's next paint (at the first roll only after
                // the set-up has opened the working files, which a busy disk makes slow). So no
                // line seen under a window counts, nor any line before the first roll. The
                // first line after a roll that differs from the one under the dice sets what the
                // start of the steps left looks like.
                const QByteArray pad = boardpad(m);
                const QByteArray line = padline(pad);
                if (pad.isEmpty() || notready.contains(line) || (stepsleft.isEmpty() && rolls == 0) ||
                    (!stepsleft.isEmpty() && linestart(line) != stepsleft) || boardpad(m) != pad) {
                    QThread::msleep(40);
                    continue;
                }
                if (stepsleft.isEmpty())
                    stepsleft = linestart(line);
                if (by == keyboard && returnchecks > 0 && !returnedhere) {
                    // Before a step, while the arrows stand open as the square has them.
                    --returnchecks;
                    returnedhere = true;
                    QVERIFY2(returnmovesnothing(m), "Return on the board changed the board");
                    continue;
                }
                returnedhere = false;
                // Drive on the way the car went last; where that is closed, the next open
                // road in turn (the closed ones before it would have done nothing).
                int& turn = heading[(rolls + playing - 1) % playing];
                int road = -1;
                for (int k = 0; k < 4 && road < 0; ++k)
                    if (roadopen(pad, (turn + k) % 4))
                        road = (turn + k) % 4;
                if (road < 0)
                    keep(pad, "no-open-road");
                QVERIFY2(road >= 0, "the board is ready for a step but shows no open road");
                turn = road;
                roads += "ULDR"[road];
                notready.insert(line);
                if (by == keyboard)
                    keys(m, {arrowkeys[road]}, !boardfocused);
                else
                    click(m, arrowbuttons[road].x(), arrowbuttons[road].y());
                boardfocused = true;
                continue;
            }
            // Whatever the message line shows under a window is no sign of a step to take.
            notnow(board);
            seen << f.name;
            boardfocused = false;
            // The first window of each kind: a close request changes nothing; the window's
            // own keys below then still work from the focus it had.
            if (f.name == "ENDING")
                // The navigator-sized one is the farewell alone, or the announcement before
                // the results; the tall one is the results window.
                ending = geometry(f.id).height() > 300 ? "results" : "farewell";
            const QString kind = f.name.endsWith("CITY") ? QStringLiteral("CITY")
                                 : f.name == "ENDING"     ? "ENDING-" + ending
                                                          : f.name;
            if (closewindows && !closed.contains(kind)) {
                closed << kind;
                closerequest(f, closed.size() % 2 ? altf4 : wmctrl);
                QVERIFY2(stays(f), qPrintable("a close request closed " + f.name));
            }
            // Windows centred on the board sit with their frames' centres on the board's.
            if (!board.id.isEmpty() && (f.name == "ENDING" || f.name == "INFOMATION" || f.name == "SHOP"))
                centring[kind] = qMax(centring.value(kind), offcentre(f.id, frame(board.id)));
            if (qEnvironmentVariableIsSet("BROVA_E2E_TRACE"))
                qInfo() << t.elapsed() << f.name << rolls;
            if (f.name.endsWith("CITY")) {
                shot("city");
                if (f.id + f.name == lastcity) {
                    // Still there: give it time to go, as a click where it stood would
                    // fall into what lies under it; if it stays, leave it with the mouse.
                    if (within(3000, [&] {
                            const window n = front();
                            return n.id != f.id || n.name != f.name;
                        }))
                        continue;
                    click(f, 544, 228); // CANCEL of an offer
                    click(f, 64, 236);  // 町を出る
                    continue;
                }
                lastcity = f.id + f.name;
                if (!buyin.isEmpty() && f.name == buyin + "CITY") {
                    click(f, 64, 132); // 店を買う
                    shot("city-offer");
                    click(f, buyplace % 2 ? 220 : 396, buyplace > 2 ? 228 : 196);
                    const window after = front();
                    if (after.id != f.id)
                        continue; // a message came up; the loop handles it
                    click(f, 544, 228);
                    click(f, 64, 236);
                } else if (by == keyboard) {
                    keys(f, {"Tab", "Tab", "Return"}); // past 店を買う and 店に増資する to 町を出る
                } else {
                    click(f, 64, 236);
                }
                continue;
            }
            if (f.name == "SHOP") {
                // Name the shop (its kind list starts on a kind already) and take it.
                shot("shop");
                keys(f, {});
                xdo({"type", "--delay", "30", QStringLiteral("SHOP%1").arg(rolls)});
                if (by == keyboard)
                    keys(f, {"Tab", "Return", "Return"}, false); // to the kinds, to ＯＫ, ＯＫ
                else
                    click(f, 188, 333);
                ++shopsbought;
                continue;
            }
            if (f.name == "DICE") {
                shot("dice");
                ++rolls;
                // The steps left are written anew.
                roads += ' ';
                // The dice turns from its window's activation on; STOP before its first turn
                // takes the face it opened with, one (red) pip. So wait until it shows another
                // face, or long enough that a one must have been drawn.
                const bool turning = within(3000, [&] {
                    const QByteArray px = pixels(f, QRect(54, 22, 5, 5));
                    if (px.size() != 75)
                        return false;
                    for (int i = 0; i < 75; i += 3)
                        if (uchar(px[i]) > 150 && uchar(px[i + 1]) < 80 && uchar(px[i + 2]) < 80)
                            return false;
                    return true;
                });
                if (qEnvironmentVariableIsSet("BROVA_E2E_TRACE"))
                    qInfo() << "dice turning" << turning;
                notready.clear();
                notnow(board);
                if (by == keyboard)
                    keys(f, {"Return"}); // STOP is the default button
                else
                    click(f, 56, 60);
                continue;
            }
            shot(f.name == "ENDING" ? "ending-" + ending : f.name);
            if (f.name == "ENDING" && ending == "results") {
                // The results window has no default button: its one button ends the game,
                // after the tabs in the focus order.
                if (by == keyboard)
                    keys(f, {"Tab", "Return"});
                else
                    click(f, 276, 404);
                continue;
            }
            keys(f, {"Return"}); // the window's default button
        }
    }

    // The board's message line and arrow pad, in one piece.
    static QRect padrect() { return QRect(0, 402, 650, 72); }
    QByteArray boardpad(const window& board)
    {
        const QByteArray px = pixels(board, padrect());
        return px.size() == padrect().width() * padrect().height() * 3 ? px : QByteArray();
    }
    // A pad as read, into the screenshot folder as a picture.
    void keep(const QByteArray& pad, const QString& name) const
    {
        QImage(reinterpret_cast<const uchar*>(pad.constData()), padrect().width(), padrect().height(),
               padrect().width() * 3, QImage::Format_RGB888)
            .save(shotdir + "/" + name + ".png");
    }
    // What the board's message line shows now is no sign of a step to take.
    void notnow(const window& board)
    {
        if (!board.id.isEmpty())
            if (const QByteArray pad = boardpad(board); !pad.isEmpty())
                notready.insert(padline(pad));
    }
    // The message line's part of it.
    static QByteArray padline(const QByteArray& pad)
    {
        QByteArray line;
        for (int y = 0; y < 33; ++y)
            line += pad.mid(y * padrect().width() * 3, 353 * 3);
        return line;
    }
    // The first characters of the message line.
    static QByteArray linestart(const QByteArray& line)
    {
        QByteArray start;
        for (int y = 0; y < 33; ++y)
            start += line.mid(y * 353 * 3, 20 * 3); // "あと", short of the number
        return start;
    }
    // Whether the arrow's caption is written in black (an open road) rather than greyed.
    static bool roadopen(const QByteArray& pad, int road)
    {
        static const QPoint centre[4] = {{583, 19}, {543, 37}, {583, 52}, {623, 37}};
        if (pad.size() != padrect().width() * padrect().height() * 3)
            return false;
        for (int y = centre[road].y() - 6; y <= centre[road].y() + 6; ++y)
            for (int x = centre[road].x() - 8; x <= centre[road].x() + 8; ++x) {
                const int i = (y * padrect().width() + x) * 3;
                if (uchar(pad[i]) < 80 && uchar(pad[i + 1]) < 80 && uchar(pad[i + 2]) < 80)
                    return true;
            }
        return false;
    }

    // Opens the board's FILE menu by its access key and picks an entry by its letter.
    void filemenu(const QString& letter)
    {
        const window m = waitfor("^MAP$");
        keys(m, {"alt+f"});
        shot("file-menu");
        keys(m, {letter});
    }

    QString dir;
    hands by;
    QString shotdir;
    QString script = QString::fromLatin1(randomscript);
    // The program and its arguments are appended to this command when it is not empty: a
    // debugger that holds the program still at given places.
    QStringList under;
    QStringList shots;
    QSet<QString> seen;
    QHash<QString, QString> fixednames;
    QString ending;
    int rolls = 0;
    // The city (by name) and place (1 to 4) where a shop is bought whenever the car arrives;
    // none when empty.
    QString buyin;
    int buyplace = 1;
    // Send a close request to the first window of each kind (DICE, 収入, CITY ...).
    bool closewindows = false;
    QStringList closed;
    // Press Return on the board before each of the next steps, as many times.
    int returnchecks = 0;
    bool returnedhere = false;
    // Message lines that show no step is to be taken now.
    QSet<QByteArray> notready;
    QByteArray stepsleft;
    // The roads taken, a space before each roll.
    QString roads;
    // Per window kind, the largest distance of a centred window from the board's centre.
    QHash<QString, int> centring;
    int shopsbought = 0;
    // The players of the game (one after another, a roll each) and the way each car went last.
    int playing = 1;
    int heading[4] = {};
    QProcess game;
};

// What each end-to-end test binary sets up: the X server for the whole binary, a scratch data
// folder with the start data and portraits for each test, and a screenshot folder per game.
class suite {
public:
    // False when the X server or the window manager cannot be started: the binary then
    // skips, unless BROVA_E2E_REQUIRED is set (./test sets it, as it installs them), when
    // that fails the test. A missing tool fails.
    bool begin()
    {
        for (const char* tool : {"xdotool", "import", "wmctrl", "xprop", "xwininfo"})
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                QTest::qFail(qPrintable(QStringLiteral("%1 is not installed").arg(tool)), __FILE__, __LINE__);
                return true;
            }
        if (!QFile::exists(gamedir() + "/brova")) {
            QTest::qFail("the program has not been built", __FILE__, __LINE__);
            return true;
        }
        xs = new xserver;
        if (const QString why = xs->start(); !why.isEmpty()) {
            delete xs;
            xs = nullptr;
            if (qEnvironmentVariableIsSet("BROVA_E2E_REQUIRED")) {
                QTest::qFail(qPrintable(why), __FILE__, __LINE__);
                return true;
            }
            return false;
        }
        shotroot = QDir(QStringLiteral(BROVA_GAME_DIR "/../tests/endtoend-screens")).absolutePath();
        QDir().mkpath(shotroot);
        return true;
    }
    void end()
    {
        delete xs;
        xs = nullptr;
    }
    void newfolder()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        QDir game(gamedir());
        for (const QString& f : game.entryList({"town1.brov", "*.bmp"}, QDir::Files))
            QVERIFY(QFile::copy(game.filePath(f), folder->filePath(f)));
    }
    QString shots(const char* name)
    {
        const QString d = shotroot + "/" + name;
        QDir(d).removeRecursively();
        QDir().mkpath(d);
        return d;
    }
    QString path() const { return folder->path(); }
    QString file(const QString& name) const { return folder->filePath(name); }

private:
    QString shotroot;
    std::unique_ptr<QTemporaryDir> folder;
};

} // namespace endtoend

