// While no sound server answers the game plays silently and never waits for one, and it tries
// the server again about once a second. Each case runs in a program of its own (soundchild.h):
// the player connects at its first sound, once per program.
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

#include "soundchild.h"
#include "soundserver.h"
#include "ui/layer.h"

using namespace brova;
using test::nowns;

namespace {

constexpr int64_t ms = 1000000;

// Waits until the child has ended; answers when it did (nowns), or -1.
int64_t ended(QProcess& p, test::childreport& r)
{
    int64_t at = -1;
    const QMetaObject::Connection c = QObject::connect(&p, &QProcess::finished, [&] { at = nowns(); });
    const bool done = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 20000);
    QObject::disconnect(c);
    if (!done)
        return -1;
    r.read(p);
    return at;
}

// A server of the test's own at a socket in a folder of its own, listening once `listen` is
// called: it takes each connection and keeps it without a word, or hangs up at once; it notes
// when each attempt came.
struct fakeserver {
    QTemporaryDir dir;
    QLocalServer server;
    std::vector<int64_t> tries;

    explicit fakeserver(bool hangup)
    {
        server.setSocketOptions(QLocalServer::WorldAccessOption);
        QObject::connect(&server, &QLocalServer::newConnection, &server, [this, hangup] {
            while (QLocalSocket* s = server.nextPendingConnection()) {
                tries.push_back(nowns());
                if (hangup)
                    s->abort();
            }
        });
    }
    QString address() const { return "unix:" + dir.filePath("native"); }
    bool listen() { return dir.isValid() && server.listen(dir.filePath("native")); }
};

} // namespace

class test_soundsilent : public QObject {
    Q_OBJECT
private slots:
    void nowait_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("script");
        // A dice roll's worth of sounds; the last case plays on until a second attempt has
        // found the server.
        QTest::newRow("no server at the address") << "none" << "dice.wav,dice.wav+move.wav*60/5";
        QTest::newRow("a server that never answers") << "mute" << "dice.wav,dice.wav+move.wav*60/5";
        QTest::newRow("no server at first, then one that never answers")
            << "late mute" << "dice.wav,dice.wav+move.wav*400/5";
    }
    void nowait()
    {
        QFETCH(QString, server);
        QFETCH(QString, script);
        fakeserver mute(false);
        if (server == "mute")
            QVERIFY(mute.listen());
        QProcess p;
        test::childreport r;
        test::startsoundchild(p, script, mute.address());
        QVERIFY(p.waitForStarted(5000));
        if (server == "late mute") {
            QVERIFY(QTest::qWaitFor([&] { r.read(p); return !r.calls.empty(); }, 10000));
            QVERIFY(mute.listen());
        }
        const int64_t end = ended(p, r);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(r.calls.size() > 60);
        // Loading the player may take a moment; no call waits for the server.
        QVERIFY2(r.calls[0].second < 1000 * ms, qPrintable(QString::number(r.calls[0].second / ms)));
        QVERIFY2(r.longest() < 50 * ms, qPrintable(QString::number(r.longest() / ms)));
        // Nor does the program's end, with an attempt still to come or under way.
        const int64_t last = r.calls.back().first + r.calls.back().second;
        QVERIFY2(end >= 0 && end - last < 500 * ms,
                 qPrintable(QStringLiteral("ended %1 ms after its last sound").arg((end - last) / ms)));
        if (server != "none")
            QVERIFY(!mute.tries.empty()); // the player did try the server
    }

    // While no server answers, the player tries again about once a second: not more often,
    // and not never.
    void retries_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("a server that hangs up at once") << "hangup";
        QTest::newRow("no server at the address") << "none";
    }
    void retries()
    {
        QFETCH(QString, server);
        fakeserver hangup(true);
        if (server == "hangup")
            QVERIFY(hangup.listen());
        QProcess p;
        test::childreport r;
        test::startsoundchild(p, "dice.wav*80/50", hangup.address()); // a roll of 4 s
        QVERIFY(p.waitForStarted(5000));
        QVERIFY(ended(p, r) >= 0);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(r.calls.size() == 80);
        const std::vector<int64_t>& tries = hangup.tries;
        if (server == "hangup") {
            QVERIFY2(tries.size() >= 3, qPrintable(QStringLiteral("%1 tries").arg(tries.size())));
            for (size_t i = 1; i < tries.size(); ++i)
                QVERIFY2(tries[i] - tries[i - 1] >= 800 * ms,
                         qPrintable(QStringLiteral("a try %1 ms after the one before")
                                        .arg((tries[i] - tries[i - 1]) / ms)));
        } else {
            // Where there is nothing to count, tries in a loop would show in the CPU time.
            const int64_t wall = r.calls.back().first - r.calls.front().first;
            QVERIFY(r.cpu >= 0 && wall > 0);
            QVERIFY2(r.cpu < wall / 20, qPrintable(QStringLiteral("%1 ms of CPU in %2 ms")
                                                       .arg(r.cpu / ms)
                                                       .arg(wall / ms)));
        }
    }
};

BROVA_SOUND_TEST_MAIN(test_soundsilent)
#include "test_soundsilent.moc"
