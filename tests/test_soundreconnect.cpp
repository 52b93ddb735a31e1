// The sound comes back: a game whose sound server is not up yet at its first sound, or goes
// away mid-game and is started again, is heard again within a few seconds of the server being
// back. Each case plays in a program of its own (soundchild.h), whose first sound is its
// player's first try of the server, against a sound server of the test's own (soundserver.h)
// that is stopped and started again on the same socket and FIFO. That server never outlives
// the program that started it, however the program ends.
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "soundchild.h"
#include "soundserver.h"
#include "ui/layer.h"

using namespace brova;
using test::nowns;

namespace {

constexpr int64_t ms = 1000000;

// Waits until the server has played everything up to `t`.
bool heardto(const test::soundserver& s, int64_t t)
{
    return QTest::qWaitFor([&] { return s.heardupto() >= t; }, 10000);
}

// The test's own server and a game in a child program that plays against it.
struct childgame {
    test::soundserver server;
    QProcess child;
    test::childreport report;

    // Starts the server (stopped again at once unless `up`), then the child playing `script`;
    // answers an empty string once the child has made its first call, or what went wrong.
    QString start(const QString& script, bool up)
    {
        const QString failure = server.start();
        if (!failure.isEmpty())
            return failure;
        if (!up)
            server.stop();
        test::startsoundchild(child, script, server.address());
        if (!child.waitForStarted(5000))
            return QStringLiteral("the child does not start");
        return calls(1) ? QString() : QStringLiteral("the child makes no call");
    }
    // Waits until the child has made `n` calls.
    bool calls(size_t n)
    {
        return QTest::qWaitFor([&] { report.read(child); return report.calls.size() >= n; }, 20000);
    }
    ~childgame()
    {
        child.kill();
        child.waitForFinished(5000);
    }
};

// Process `pid` as /proc tells it: its name and its state ('R', 'S', 'T', 'Z' and so on), or a
// state of 0 when it is gone.
std::pair<QByteArray, char> process(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {{}, 0};
    // "PID (NAME) STATE ...", where the name may hold spaces and brackets itself.
    const QByteArray stat = f.readAll();
    const qsizetype from = stat.indexOf('('), to = stat.lastIndexOf(')');
    if (from < 0 || to < from || stat.size() < to + 3)
        return {{}, 0};
    return {stat.mid(from + 1, to - from - 1), stat[to + 2]};
}

// Whether process `pid` runs. An ended process may linger as a zombie: its new parent, PID 1
// in a container, need not reap it.
bool runs(qint64 pid)
{
    const char state = process(pid).second;
    return state != 0 && state != 'Z';
}

// Kills a server that a failing case has left running.
struct leftover {
    qint64 pid = 0;
    ~leftover()
    {
        if (pid > 0 && runs(pid))
            ::kill(pid_t(pid), SIGKILL);
    }
};

} // namespace

class test_soundreconnect : public QObject {
    Q_OBJECT
private slots:
    // A dice roll (a sound every 50 ms) goes on while the server is away; from two seconds
    // after the server is back, the roll carries sound again.
    void comesback_data()
    {
        QTest::addColumn<bool>("upfirst");
        QTest::newRow("the server starts after the first sound") << false;
        QTest::newRow("the server goes away mid-game and comes back") << true;
    }
    void comesback()
    {
        QFETCH(bool, upfirst);
        childgame g;
        QString failure = g.start("dice.wav*240/50", upfirst);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        test::soundserver& s = g.server;
        if (upfirst) {
            // Heard, then the server goes away for two seconds.
            QVERIFY2(QTest::qWaitFor([&] {
                         const int64_t now = s.heardupto();
                         return now > 0 && s.soundshare(now - 500 * ms, now) >= 0.5;
                     }, 10000),
                     "the roll is never heard");
            s.stop();
        }
        QTest::qWait(2000);
        failure = s.restart();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const int64_t up = nowns();
        QVERIFY(heardto(s, up + 3000 * ms));
        const int64_t back = s.firstsound(up, up + 3000 * ms);
        const double share = s.soundshare(up + 2000 * ms, up + 3000 * ms);
        QVERIFY2(share >= 0.5, qPrintable(QStringLiteral("sound over %1 of the roll's third second, "
                                                         "the first sound %2 ms after the server was back")
                                              .arg(share)
                                              .arg(back < 0 ? -1 : (back - up) / ms)));
        // No call waited, while the server was away nor while the player found it again.
        g.report.read(g.child);
        QVERIFY2(g.report.longest() < 50 * ms, qPrintable(QString::number(g.report.longest() / ms)));
    }

    // A sound asked for while no server answers is not played when the server comes back a
    // second later: it no longer belongs to its moment. The next sound is heard at its own.
    void nolateburst()
    {
        childgame g;
        QString failure = g.start("claps.wav,move.wav/4000,/2000", false);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        test::soundserver& s = g.server;
        const test::childreport& r = g.report;
        failure = s.restart(); // well before the player's next try, a second after the first
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        const int64_t up = nowns();
        QVERIFY(g.calls(2));
        const int64_t next = r.calls[1].first;
        QVERIFY(heardto(s, next + 500 * ms));
        const int64_t early = s.firstsound(up, next);
        QVERIFY2(early < 0, qPrintable(QStringLiteral("sound %1 ms after the server was back, %2 ms "
                                                      "after the claps were asked for")
                                           .arg((early - up) / ms)
                                           .arg((early - r.calls[0].first) / ms)));
        QVERIFY2(s.firstsound(next, next + 100 * ms) >= 0, "the next sound is not heard at its moment");
    }

    // The server started by a program ends with it within a few seconds, whichever way the
    // program ends: killed from outside (as at a test's time limit), even while the server is
    // frozen and takes no gentler signal; crashed; aborted (as a sanitizer does); or gone
    // through exit(), which runs no destructor of what is on the stack.
    void endswithbinary_data()
    {
        QTest::addColumn<QString>("ending"); // as serverchild() takes it
        QTest::addColumn<bool>("killed");    // by this test, with SIGKILL
        QTest::newRow("killed") << "wait" << true;
        QTest::newRow("killed, the server frozen") << "frozen" << true;
        QTest::newRow("crashes with SIGSEGV") << "segv" << false;
        QTest::newRow("aborts") << "abort" << false;
        QTest::newRow("exit() without unwinding") << "exit" << false;
    }
    void endswithbinary()
    {
        QFETCH(QString, ending);
        QFETCH(bool, killed);
        QTemporaryDir tmp;
        leftover server;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        test::startserverchild(child, ending, tmp.path());
        QVERIFY(QTest::qWaitFor(
            [&] { return child.canReadLine() || child.state() == QProcess::NotRunning; }, 15000));
        const QByteArray line = child.readLine().trimmed();
        QVERIFY2(line.startsWith("server "), line.constData());
        server.pid = line.mid(7).toLongLong();
        QCOMPARE(process(server.pid).first, QByteArray("pulseaudio"));
        QVERIFY(runs(server.pid));

        if (killed) {
            child.kill();
        } else {
            child.write("end\n");
            QVERIFY(child.waitForBytesWritten(5000));
        }
        QVERIFY(child.waitForFinished(5000));
        // The child ended the way asked, not some other way.
        if (ending == "exit") {
            QCOMPARE(child.exitStatus(), QProcess::NormalExit);
            QCOMPARE(child.exitCode(), 3);
        } else {
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        }
        QVERIFY2(QTest::qWaitFor([&] { return !runs(server.pid); }, 3000),
                 qPrintable(QStringLiteral("the server (pid %1) outlives the program that started it")
                                .arg(server.pid)));
    }
};

BROVA_SOUND_TEST_MAIN(test_soundreconnect)
#include "test_soundreconnect.moc"
