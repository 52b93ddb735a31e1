// The sounds as a player hears them: the game's real windows, offscreen, with the real sound
// player loaded against a sound server of the test's own, whose output is read back from a
// FIFO. Every check compares when a sound comes out of the server, and for how long, with the
// moment the game was asked to make it.
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "testmain.h"
#include "ui/form.h"
#include "boarddriver.h"
#include "cities/townmap.h"
#include "core/dice.h"
#include "core/map.h"
#include "core/sisyutu.h"
#include "core/state.h"
#include "core/syunyu.h"
#include "ending/endinginfo.h"
#include "events/ibentinfo.h"
#include "soundserver.h"
#include "testsupport.h"
#include "ui/layer.h"
#include "wavfile.h"

using namespace brova;
using test::nowns;

namespace {

constexpr int64_t ms = 1000000;
// A sound is on time when it comes out of the server at most this long after its call.
constexpr int64_t ontime = 100 * ms;

test::soundserver& server()
{
    static test::soundserver s;
    return s;
}

// How long a sound file is audible: from its first to its last loud sample.
int64_t audible(const QString& file)
{
    const std::vector<short> pcm =
        readwav(QDir(QCoreApplication::applicationDirPath()).filePath(file).toStdString(), 22050);
    int first = -1, last = -1;
    for (int i = 0; i < int(pcm.size()); ++i)
        if (std::abs(int(pcm[size_t(i)])) > test::soundserver::loud) {
            if (first < 0)
                first = i;
            last = i;
        }
    return first < 0 ? 0 : int64_t(last - first) * 1000000000 / 22050;
}

// Waits until the server has been quiet for 200 ms, so that what comes next is heard alone.
bool quiet()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 5000) {
        const int64_t now = nowns();
        if (server().heardupto() >= now && server().firstsound(now - 200 * ms, now) < 0)
            return true;
        QTest::qWait(10);
    }
    return false;
}

// Waits until the server has played everything up to `t`.
bool heardto(int64_t t)
{
    QElapsedTimer w;
    w.start();
    while (server().heardupto() < t && w.elapsed() < 5000)
        QTest::qWait(5);
    return server().heardupto() >= t;
}

// The program's resident memory, in kB.
qint64 residentkb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return -1;
}

QPushButton* stopof(QWidget* w)
{
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("STOP"))
            return b;
    return nullptr;
}

// The moments a scene asked for its sound: not before `from`, not after `to`.
struct moment {
    int64_t from = 0, to = 0;
};

} // namespace

class test_sound : public QObject {
    Q_OBJECT

    std::unique_ptr<test::boardcase> game;
    int64_t length = 0; // how long the scene's sound is audible

    // A window that shows the sound's outcome stays open until the sound is over, as a player
    // reads it: whatever the game plays next would cut it off.
    bool heardout() { return heardto(nowns() + length + 300 * ms); }
    // The next player's dice window: held still until the sound is over, then closed.
    void nextdice()
    {
        test::whenmodal(&win::dice(), [this] {
            win::dice().Timer1->stop();
            QVERIFY(heardout());
            win::dice().hidewindow();
        });
    }

    // Each scene plays the real windows to its sound; it answers the moment of the sound.
    moment step(bool key)
    {
        test::newgame(1, 5, 3);
        moment m{nowns(), 0};
        key ? test::pressarrow(4) : test::clickarrow(4);
        m.to = nowns();
        return m;
    }

    // `act` leads to the window `w`, which shows the sound's outcome: the moment runs from
    // the start of `act` to the showing of `w`; `w` stays open until the sound is over, and
    // the next player's dice window, when one comes, is held still meanwhile.
    moment uptowindow(ui::form& w, const std::function<void()>& act, bool dicenext)
    {
        moment m;
        test::whenmodal(&w, [&] {
            m.to = nowns();
            QVERIFY(heardout());
            if (dicenext)
                nextdice();
            w.hidewindow();
        });
        m.from = nowns();
        act();
        return m;
    }

    moment arrival()
    {
        test::continuedgame(test::savedgame(2, {test::view(4, 3), test::view(3, 3)}), 1);
        return uptowindow(win::townmap(), [] { test::clickarrow(4); }, true); // onto city 10
    }

    moment aftercancel()
    {
        moment m;
        test::continuedgame(test::savedgame(2, {test::view(4, 3), test::view(3, 3)}), 1);
        test::whenmodal(&win::townmap(), [&] {
            townmap& t = win::townmap();
            // The arrival's own sound is over before the player chooses.
            QVERIFY(heardto(nowns() + 1000 * ms));
            QVERIFY(quiet());
            t.button1->click(); // "店を買う"
            m.from = nowns();
            t.cancelbutton->click();
            m.to = nowns();
            QVERIFY(heardout());
            nextdice();
            t.hidewindow();
        });
        test::clickarrow(4);
        return m;
    }

    moment roulettestop(bool income)
    {
        moment m;
        roulette& r = income ? static_cast<roulette&>(win::syunyu()) : win::sisyutu();
        test::continuedgame(test::savedgame(2, {income ? test::view(1, 3) : test::view(0, 3), test::view(3, 3)}), 1);
        test::whenmodal(&r, [&] {
            QPushButton* stop = stopof(&r);
            QVERIFY(stop);
            nextdice();
            m.from = nowns();
            stop->click();
            m.to = nowns();
        });
        test::clickarrow(1); // north onto the roulette square
        return m;
    }

    moment event(int kind)
    {
        gamedata.players = 1;
        gamedata.year = 1;
        gamedata.shopflag = 0;
        test::scriptdraws({{kind, 3}, {1, 4}, {1, 5}, {1, 10}});
        return uptowindow(win::ibentinfo(), [] { win::map().ibentmsg1(); }, false);
    }

    moment ending()
    {
        gamedata.players = 1;
        gamedata.years = 1;
        gamedata.year = 1;
        gamedata.month = 12;
        return uptowindow(win::endinginfo(), [] { win::map().turnchange(); }, false);
    }

private slots:
    void initTestCase()
    {
        test::catchprogramend();
        const QString failure = server().start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        qputenv("PULSE_SERVER", server().address().toUtf8());
        // The player is loaded, and finds the server, at the first sound.
        const int64_t t = nowns();
        ui::playsound(QStringLiteral("move.wav"));
        QVERIFY(heardto(t + 1000 * ms));
        QVERIFY2(server().firstsound(t, t + 1000 * ms) >= 0, "the first sound is never heard");
        test::datadir d(false);
        test::loadboard();
    }

    void init()
    {
        game = std::make_unique<test::boardcase>();
        QVERIFY2(quiet(), "the server never falls quiet");
    }

    void cleanup() { game.reset(); }

    // The dice rattles through its roll: each 50 ms tick restarts "dice.wav", and each tick
    // is heard from its own moment, so most of the roll's time carries sound.
    void diceroll()
    {
        std::vector<int64_t> ticks;
        test::newgame(1, 5, 1, [&] {
            dice& d = win::dice();
            QVERIFY(d.Timer1 && d.Timer1->isActive());
            QCOMPARE(d.Timer1->interval(), 50);
            QObject::connect(d.Timer1, &QTimer::timeout, &d, [&] { ticks.push_back(nowns()); });
            QTRY_VERIFY_WITH_TIMEOUT(ticks.size() >= 41, 10000);
            QObject::disconnect(d.Timer1, &QTimer::timeout, &d, nullptr);
        });
        QVERIFY(ticks.size() >= 41);
        const int64_t end = ticks.back() + 50 * ms;
        QVERIFY(heardto(end + 200 * ms));
        // Every tick's sound comes out within its own 50 ms, and fills most of it.
        int heard = 0;
        for (size_t i = 0; i + 1 < ticks.size(); ++i) {
            const int64_t s = server().firstsound(ticks[i] - 1 * ms, ticks[i + 1]);
            heard += s >= 0 && server().soundshare(ticks[i], ticks[i + 1]) >= 0.5;
        }
        QVERIFY2(heard >= int(ticks.size() - 1) * 9 / 10,
                 qPrintable(QStringLiteral("%1 of %2 ticks heard").arg(heard).arg(ticks.size() - 1)));
        const double share = server().soundshare(ticks.front(), end);
        QVERIFY2(share >= 0.5, qPrintable(QStringLiteral("sound over %1 of the roll").arg(share)));
        // STOP ends the rattle: nothing more after the last tick's sound.
        QVERIFY(heardto(end + 300 * ms));
        QCOMPARE(server().firstsound(end + 50 * ms, end + 300 * ms), int64_t(-1));
    }

    // A new sound cuts off one still playing: after the short one nothing of the long one
    // is left.
    void cutoff()
    {
        const int64_t claps = audible("claps.wav"), move = audible("move.wav");
        QVERIFY(claps > 1000 * ms && move > 0);
        const int64_t first = nowns();
        ui::playsound(QStringLiteral("claps.wav"));
        QTRY_VERIFY_WITH_TIMEOUT(server().heardupto() >= first + 300 * ms, 5000);
        QVERIFY(server().firstsound(first, first + 300 * ms) >= 0);
        const int64_t second = nowns();
        ui::playsound(QStringLiteral("move.wav"));
        QVERIFY(heardto(first + claps + 300 * ms));
        const int64_t start = server().firstsound(second, second + ontime);
        QVERIFY(start >= 0);
        const auto spans = server().spans(second, first + claps + 300 * ms, 30 * ms);
        QVERIFY(!spans.empty());
        QVERIFY2(spans.back().second <= start + move + 30 * ms,
                 qPrintable(QStringLiteral("sound %1 ms after the short one began")
                                .arg((spans.back().second - start) / ms)));
    }

    // A server that stops reading (hung, here stopped with SIGSTOP) while the game plays on:
    // what waits for it stays bounded, and once it reads again a new sound is heard at its
    // moment.
    void stalled()
    {
        struct thaw {
            ~thaw() { server().thaw(); }
        } thawed; // whatever fails
        const qint64 before = residentkb();
        QVERIFY(before > 0);
        server().freeze();
        // 100 of the longest sound, 84 kB each as the player holds it.
        for (int i = 0; i < 100; ++i) {
            ui::playsound(QStringLiteral("phone.wav"));
            QTest::qWait(20);
        }
        const qint64 grown = residentkb() - before;
        server().thaw();
        QVERIFY2(grown < 2048, qPrintable(QStringLiteral("%1 kB more while the server was stopped").arg(grown)));
        QVERIFY2(quiet(), "the server never falls quiet");
        const int64_t t = nowns();
        ui::playsound(QStringLiteral("move.wav"));
        QVERIFY(heardto(t + ontime + 100 * ms));
        QVERIFY2(server().firstsound(t, t + ontime) >= 0, "no sound once the server reads again");
    }

    // Each sound of a scene comes out of the server at its moment and is heard whole.
    void heard_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<QString>("file");
        QTest::newRow("step by cursor key") << "step key" << "move.wav";
        QTest::newRow("step by arrow button") << "step click" << "move.wav";
        QTest::newRow("arrival in a city") << "arrival" << "town.wav";
        QTest::newRow("the city after CANCEL") << "cancel" << "town.wav";
        QTest::newRow("income roulette STOP") << "income" << "cash.wav";
        QTest::newRow("expense roulette STOP") << "expense" << "lost.wav";
        QTest::newRow("birthday") << "event 1" << "info.wav";
        QTest::newRow("boom") << "event 2" << "cash.wav";
        QTest::newRow("recession") << "event 3" << "lost.wav";
        QTest::newRow("ending's claps") << "ending" << "claps.wav";
    }
    void heard()
    {
        QFETCH(QString, scene);
        QFETCH(QString, file);
        length = audible(file);
        QVERIFY2(length > 0, qPrintable(file + " is not beside the program"));
        moment m;
        if (scene.startsWith("step"))
            m = step(scene == "step key");
        else if (scene == "arrival")
            m = arrival();
        else if (scene == "cancel")
            m = aftercancel();
        else if (scene == "income" || scene == "expense")
            m = roulettestop(scene == "income");
        else if (scene.startsWith("event"))
            m = event(scene.back().digitValue());
        else
            m = ending();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(m.from > 0 && m.to >= m.from);
        QCOMPARE(ui::soundlog().empty() ? QString() : ui::soundlog().back(), file);
        QVERIFY(heardto(m.to + length + 500 * ms));
        const int64_t first = server().firstsound(m.from, m.to + ontime);
        QVERIFY2(first >= 0, qPrintable(file + " is not heard at its moment"));
        // Heard whole: one stretch of sound from its start as long as the file's.
        const auto spans = server().spans(first, m.to + length + 500 * ms, 60 * ms);
        QVERIFY(!spans.empty());
        const int64_t heard = spans.front().second - spans.front().first;
        QVERIFY2(heard >= length - 20 * ms,
                 qPrintable(QStringLiteral("%1: %2 ms of %3 ms heard")
                                .arg(file)
                                .arg(heard / ms)
                                .arg(length / ms)));
    }
};

BROVA_TEST_MAIN(test_sound)
#include "test_sound.moc"
