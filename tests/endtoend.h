#pragma once
// The player's side of the end-to-end games: the real program in its own process under an X
// server of its own (Xvfb), driven from outside with xdotool through its windows only, by the
// mouse or by the keyboard alone. The dice and every other draw are scripted by
// BROVA_RANDOM_SCRIPT so that each run plays the same game.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>
#include <unistd.h>


namespace endtoend {

// Every draw the same value: the dice stops on 4 whenever STOP is pressed, and every other
// draw is just as fixed, whatever the timing.
inline const char* const randomscript = "0.5*200000";

inline QString gamedir() { return QStringLiteral(BROVA_GAME_DIR); }

struct window {
    QString id;
    QString name;
    };

class xserver {
public:
    ~xserver() { stop(); }
    bool start()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            return false;
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int n = 100 + (int(getpid()) * 7 + attempt * 13) % 800;
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            proc.start(xvfb, {QStringLiteral(":%1").arg(n), "-screen", "0", "1280x1024x24",
                              "-nolisten", "tcp", "-noreset"});
            if (!proc.waitForStarted(3000))
                return false;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 5000 && proc.state() == QProcess::Running) {
                if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))) {
                    display = QStringLiteral(":%1").arg(n);
                    return true;
                }
                QThread::msleep(50);
            }
            stop();
        }
        return false;
    }
    void stop()
    {
        if (proc.state() != QProcess::NotRunning) {
            proc.terminate();
            if (!proc.waitForFinished(3000)) {
                proc.kill();
                proc.waitForFinished(3000);
            }
        }
    }
    QString display;

private:
    QProcess proc;
};

inline xserver* xs = nullptr;

// One run of the program in a data folder, and the player's hands.
class player {
public:
    enum hands { keyboard, mouse };
    player(const QString& folder, hands h, const QString& shots) : dir(folder), by(h), shotdir(shots)
    {
    }
    ~player() { quit(); }

    void start()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", xs->display);
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("BROVA_RANDOM_SCRIPT", randomscript);
        env.remove("QT_LOGGING_RULES");
        env.insert("QT_LOGGING_RULES", "qt.multimedia*=false");
        game.setProcessEnvironment(env);
        game.setWorkingDirectory(dir);
        game.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        game.start(gamedir() + "/brova", {});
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

    static QString xdo(const QStringList& args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", xs->display);
        p.setProcessEnvironment(env);
        p.start("xdotool", args);
        if (!p.waitForFinished(5000)) {
            p.kill();
            p.waitForFinished(1000);
        }
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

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

    // The dialog in front of the board, or an empty window when the board alone shows.
    window front()
    {
        window f;
        for (const window& w : windows())
            if (w.name != "MAP")
                f = w;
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
                    QThread::msleep(100); // let it paint and take the focus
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
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", xs->display);
        p.setProcessEnvironment(env);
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

    // The greeting and the set-up: a new game of `players` players and `years` years.
    void newgame(int players, int years)
    {
        window w = waitfor("^INFOMATION$");
        QVERIFY2(!w.id.isEmpty(), "no greeting");
        shot("greeting");
        if (by == keyboard)
            keys(w, {"Return"}); // はじめて has the focus
        else
            click(w, 68, 236);
        w = waitfor("^INFOMATION$");
        shot("players");
        if (by == keyboard) {
            QStringList k;
            for (int i = 1; i < players; ++i)
                k << "Right";
            keys(w, k << "Return");
        } else {
            click(w, 40 + 72 * (players - 1), 236);
        }
        w = waitfor("^INFOMATION$");
        shot("names");
        if (by == keyboard)
            keys(w, {"Tab", "Return"}); // Tab walks the names; Return is OK
        else
            click(w, 340, 236);
        w = waitfor("^INFORMATION$");
        QVERIFY2(!w.id.isEmpty(), "no years dialog");
        shot("years");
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
    }

    // Plays on until the program leaves or `stop` says so (checked with the board alone
    // on screen). Counts the dice rolls and the windows seen.
    void play(int ms, std::function<bool()> stop = {})
    {
        static const char* const arrowkeys[4] = {"Up", "Left", "Down", "Right"};
        static const QPoint arrowbuttons[4] = {{583, 421}, {543, 439}, {583, 454}, {623, 439}};
        int turn = 0;
        QString lastcity;
        window board;
        bool boardfocused = false;
        QElapsedTimer t;
        t.start();
        while (running()) {
            QVERIFY2(t.elapsed() < ms, "the game does not end in time");
            const window f = front();
            if (f.id.isEmpty()) {
                if (stop && stop())
                    return;
                lastcity.clear();
                if (board.id.isEmpty())
                    board = waitfor("^MAP$", 1000);
                const window m = board;
                // Try the roads in turn; a closed one does nothing.
                if (by == keyboard)
                    keys(m, {arrowkeys[turn % 4]}, !boardfocused);
                else
                    click(m, arrowbuttons[turn % 4].x(), arrowbuttons[turn % 4].y());
                ++turn;
                boardfocused = true;
                continue;
            }
            seen << f.name;
            boardfocused = false;
            if (qEnvironmentVariableIsSet("BROVA_E2E_TRACE"))
                qInfo() << t.elapsed() << f.name << rolls;
            if (f.name.endsWith("CITY")) {
                shot("city");
                if (f.id + f.name == lastcity) {
                    // Still there: leave it with the mouse.
                    click(f, 544, 228); // CANCEL of an offer
                    click(f, 64, 236);  // 町を出る
                    continue;
                }
                lastcity = f.id + f.name;
                if (buyshops) {
                    click(f, 64, 132); // 店を買う
                    shot("city-offer");
                    click(f, 220, 196); // the first shop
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
                    keys(f, {"Return"}, false);
                else
                    click(f, 188, 333);
                ++shopsbought;
                continue;
            }
            if (f.name == "DICE") {
                shot("dice");
                ++rolls;
                if (by == keyboard)
                    keys(f, {"Return"}); // STOP is the default button
                else
                    click(f, 56, 60);
                continue;
            }
            if (f.name == "ENDING")
                // The navigator-sized one is the farewell alone, or the announcement before
                // the results; the tall one is the results window.
                ending = geometry(f.id).height() > 300 ? "results" : "farewell";
            shot(f.name == "ENDING" ? "ending-" + ending : f.name);
            keys(f, {"Return"}); // the window's default button
        }
    }

    // Opens the board's FILE menu by its access key and picks an entry by its letter.
    void filemenu(const QString& letter)
    {
        const window m = waitfor("^MAP$");
        keys(m, {"alt+f"});
        shot("file-menu");
        keys(m, {letter});
        QThread::msleep(300);
    }

    QString dir;
    hands by;
    QString shotdir;
    QStringList shots;
    QSet<QString> seen;
    QHash<QString, QString> fixednames;
    QString ending;
    int rolls = 0;
    bool buyshops = false;
    int shopsbought = 0;
    QProcess game;
};

inline QByteArray contents(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What each end-to-end test binary sets up: the X server for the whole binary, a scratch data
// folder with the start data and portraits for each test, and a screenshot folder per game.
class suite {
public:
    // False when Xvfb cannot be started (the binary then skips); a missing tool fails.
    bool begin()
    {
        for (const char* tool : {"xdotool", "import"})
            if (QStandardPaths::findExecutable(tool).isEmpty()) {
                QTest::qFail(qPrintable(QStringLiteral("%1 is not installed").arg(tool)), __FILE__, __LINE__);
                return true;
            }
        if (!QFile::exists(gamedir() + "/brova")) {
            QTest::qFail("the program has not been built", __FILE__, __LINE__);
            return true;
        }
        xs = new xserver;
        if (!xs->start()) {
            delete xs;
            xs = nullptr;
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

