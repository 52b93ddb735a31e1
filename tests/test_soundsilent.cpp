// Without a sound server the game plays silently and never waits for one: each case runs in a
// program of its own (the player connects once per program), which plays a dice roll's worth
// of sounds through the real sound player and reports how long the calls took.
#include <QApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "ui/layer.h"

using namespace brova;

namespace {

// The child: the first sound (which loads the player) and the longest of the calls after it,
// in milliseconds.
int child()
{
    QElapsedTimer t;
    t.start();
    ui::playsound(QStringLiteral("dice.wav"));
    const qint64 first = t.elapsed();
    qint64 longest = 0;
    for (int i = 0; i < 60; ++i) {
        QTest::qWait(5);
        QElapsedTimer c;
        c.start();
        ui::playsound(QString::fromLatin1(i % 2 ? "move.wav" : "dice.wav"));
        longest = std::max(longest, c.elapsed());
    }
    std::printf("%lld %lld\n", static_cast<long long>(first), static_cast<long long>(longest));
    return 0;
}

} // namespace

class test_soundsilent : public QObject {
    Q_OBJECT
private slots:
    void nowait_data()
    {
        QTest::addColumn<QString>("server");
        QTest::newRow("no server at the address") << "none";
        QTest::newRow("a server that never answers") << "mute";
    }
    void nowait()
    {
        QFETCH(QString, server);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString socket = dir.filePath("native");
        QLocalServer mute; // takes the connection and never says a word
        std::vector<QLocalSocket*> kept;
        if (server == "mute") {
            mute.setSocketOptions(QLocalServer::WorldAccessOption);
            QVERIFY(mute.listen(socket));
            connect(&mute, &QLocalServer::newConnection, this, [&] {
                while (QLocalSocket* s = mute.nextPendingConnection())
                    kept.push_back(s);
            });
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("BROVA_SILENT_CHILD", "1");
        env.insert("PULSE_SERVER", "unix:" + socket);
        env.remove("BROVA_NO_SOUND");
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(p.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(p.state() == QProcess::NotRunning, 20000);
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
        QCOMPARE(f.size(), 2);
        // Loading the player may take a moment; no call waits for the server.
        QVERIFY2(f[0].toLongLong() < 1000, f[0].constData());
        QVERIFY2(f[1].toLongLong() < 50, f[1].constData());
        if (server == "mute")
            QVERIFY(!kept.empty()); // the player did try the server
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ui::setupapplication(app);
    if (qEnvironmentVariableIsSet("BROVA_SILENT_CHILD"))
        return child();
    test_soundsilent t;
    return QTest::qExec(&t, argc, argv);
}

#include "test_soundsilent.moc"
