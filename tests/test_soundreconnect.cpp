// The sound comes back: a game whose sound server is not up yet at its first sound, or goes
// away mid-game and is started again, is heard again within a few seconds of the server being
// back. Each case plays in a program of its own (soundchild.h), whose first sound is its
// player's first try of the server, against a sound server of the test's own (soundserver.h)
// that is stopped and started again on the same socket and FIFO.
#include <QTest>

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
        QString failure = g.start("claps.wav,move.wav/4000", false);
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
};

BROVA_SOUND_TEST_MAIN(test_soundreconnect)
#include "test_soundreconnect.moc"
