// Every sound the game plays is a file the build puts beside the program: the sounds named
// for the game, and each sound that a window asks for as it plays.
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <map>

#include "testmain.h"
#include "allwindows.h"
#include "boarddriver.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

// Whether the game folder holds `name` as a WAV file.
bool wavfile(const QString& name)
{
    // The path comes from gamefile(), but an empty name is refused whatever path it yields, and
    // isFile() turns away a directory.
    QFile f(test::gamefile(name));
    if (name.isEmpty() || !QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    // A RIFF header is twelve bytes: the tag "RIFF", a four-byte length that is not checked here,
    // then the form type at offset 8. A shorter file yields fewer bytes and fails the size test.
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
}

// A shop event of `kind` after the start draw `first` ({k, n}), then `more` draws; `choice`
// 1 or 2 clicks that button once the event has been set up.
void shopevent(int kind, std::pair<int, int> first, std::vector<std::pair<int, int>> more = {}, int choice = 0)
{
    test::ownedshop(kind);
    // The start draw goes ahead of the others, so {2, 2} with {{1, 2}, {3, 14}} is scripted as {2,
    // 2}, {1, 2}, {3, 14}.
    more.insert(more.begin(), first);
    test::scriptdraws(more);
    shopinfo& w = test::shopdialog(kind);
    // The log is cleared on one side of start() or the other. Without a choice, the sounds of
    // start() are the result; with one, they are dropped, so that "bomb threat, paid" sees only
    // lost.wav and not the phone.wav of the threat.
    if (choice == 0)
        ui::soundlog().clear(); // only the event itself
    w.start(1);
    if (choice) {
        ui::soundlog().clear(); // only the outcome of the choice
        (choice == 1 ? w.button1 : w.button2)->click();
    }
}

// A roulette's STOP once its number shows.
void stoproulette(roulette& r)
{
    resetstate();
    gamedata.year = 1;
    currentplayer = 1;
    r.load();
    r.Timer1->start();
    // The macro keeps the event loop running, which lets Timer1 fire. On a timeout it returns from
    // this helper only: STOP is not clicked, and played() still goes on.
    QTRY_VERIFY_WITH_TIMEOUT(!r.amountbox->text().isEmpty(), 2000);
    ui::soundlog().clear();
    r.stopbutton->click();
}

// The end of a round in December of `year`, of a game of one player and 5 years.
void roundend(int year)
{
    resetstate();
    gamedata.players = 1;
    gamedata.years = 5;
    // With 5 years to play, years 1 and 4 are expected to give info.wav, and year 5 claps.wav.
    gamedata.year = int16_t(year);
    gamedata.month = 12;
    gamedata.playername(1) = test::defaultname(1);
    test::scriptdraws({{5, 5}}); // no round-end event
    ui::soundlog().clear();
    win::map().turnchange();
}

// What to do for each row of played_data(), keyed by the row's action name. The map is built once
// and returned by reference, so iterators from separate calls belong to the same container.
const std::map<QString, std::function<void()>>& actions()
{
    static const std::map<QString, std::function<void()>> all = {
        {"dice", [] {
             dice& d = win::dice();
             d.load();
             ui::soundlog().clear();
             d.Timer1->start();
             // The timer keeps running while this polls, so more than one roll sound may be logged
             // before the stop; played() keeps just the first.
             QTRY_VERIFY_WITH_TIMEOUT(!ui::soundlog().empty(), 3000);
             d.Timer1->stop();
         }},
        {"move", [] {
             test::resetboard();
             test::newgame(1, 5, 2);
             ui::soundlog().clear();
             // Clicks the first direction that is enabled and then leaves the loop, so that one
             // move is logged. If none were enabled, the log would stay empty and the row would
             // fail.
             for (int dir = 1; dir <= 4; ++dir)
                 if (win::map().button[dir]->isEnabled()) {
                     win::map().button[dir]->click();
                     break;
                 }
         }},
        {"income", [] { stoproulette(win::syunyu()); }},
        {"expense", [] { stoproulette(win::sisyutu()); }},
        {"bank", [] {
             resetstate();
             currentplayer = 1;
             gamedata.playername(1) = test::defaultname(1);
             ui::soundlog().clear();
             win::map().bankmsg();
         }},
        {"city", [] {
             resetstate();
             gamedata.players = 2;
             for (int k = 1; k <= 4; ++k)
                 gamedata.playername(k) = test::defaultname(k);
             currentplayer = 1;
             poskind = 10;
             ui::soundlog().clear();
             win::townmap().disptown();
         }},
        {"new year", [] { roundend(1); }},
        {"last year", [] { roundend(4); }},
        {"end of the game", [] { roundend(5); }},
        {"birthday", [] {
             test::ownedshop(1);
             gamedata.shopflag = 0;
             // The first draw picks the event: 1 of 3 here, 2 for the boom and 3 for the
             // recession, with the same later draws in all three.
             test::scriptdraws({{1, 3}, {2, 4}, {3, 10}});
             ui::soundlog().clear();
             win::ibentinfo().start();
         }},
        {"boom", [] {
             test::ownedshop(1);
             test::scriptdraws({{2, 3}, {2, 4}, {3, 10}});
             ui::soundlog().clear();
             win::ibentinfo().start();
         }},
        {"recession", [] {
             test::ownedshop(1);
             test::scriptdraws({{3, 3}, {2, 4}, {3, 10}});
             ui::soundlog().clear();
             win::ibentinfo().start();
         }},
        {"ramen boom", [] { shopevent(1, {1, 10}, {{3, 10}}); }},
        {"restaurant boom", [] { shopevent(2, {1, 10}, {{3, 10}}); }},
        {"convenience store boom", [] { shopevent(3, {1, 12}, {{3, 10}}); }},
        {"book shop boom", [] { shopevent(4, {1, 10}, {{3, 10}}); }},
        {"music shop boom", [] { shopevent(5, {1, 10}, {{3, 10}}); }},
        {"hotel boom", [] { shopevent(6, {1, 2}, {{3, 10}}); }},
        {"amusement park boom", [] { shopevent(7, {1, 10}, {{3, 10}}); }},
        {"offer won", [] { shopevent(1, {2, 10}, {{1, 5}, {1, 5}, {1, 2}, {3, 7}}, 1); }},
        {"offer lost", [] { shopevent(4, {2, 10}, {{1, 5}, {1, 5}, {1, 2}, {3, 6}}, 2); }},
        {"bomb threat", [] { shopevent(6, {2, 2}, {{1, 2}}); }},
        {"bomb threat, paid", [] { shopevent(6, {2, 2}, {{1, 2}, {3, 14}}, 1); }},
        {"bomb found", [] { shopevent(6, {2, 2}, {{1, 2}}, 2); }},
        {"bomb not found", [] { shopevent(6, {2, 2}, {{2, 2}, {3, 19}}, 2); }},
        {"robbery", [] { shopevent(3, {12, 12}, {{3, 15}}); }},
    };
    return all;
}

} // namespace

class test_soundnames : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // One session serves every row of both tests, and it exists before the windows below are
        // asked for.
        session = std::make_unique<test::windowsession>();
        test::opendatafiles();
        test::autodismiss(&win::ibentinfo());
        test::autodismiss(&win::endinginfo());
    }

    void cleanupTestCase()
    {
        ui::scriptrandom({});
        townfile.close();
        playerfile.close();
        // Destroys the session once the data files are closed, instead of leaving it to the
        // destructor of the test object.
        session.reset();
    }

    void soundfiles_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : {"dice.wav", "move.wav", "cash.wav", "lost.wav", "info.wav", "claps.wav", "town.wav",
                              "phone.wav", "bomb.wav", "goto.wav"})
            QTest::newRow(n) << QString(n);
    }
    // Each sound of the game is a WAV file in the program's folder.
    void soundfiles()
    {
        QFETCH(QString, name);
        QVERIFY2(wavfile(name), qPrintable(test::gamefile(name)));
    }

    void played_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("sounds"); // in the order they play; empty: silence
        // The action text is both the row's tag and the key into actions(), so it must match a key
        // there exactly.
        auto row = [](const char* action, QStringList sounds) { QTest::newRow(action) << QString(action) << sounds; };
        row("dice", {"dice.wav"});
        row("move", {"move.wav"});
        row("income", {"cash.wav"});
        row("expense", {"lost.wav"});
        row("bank", {"cash.wav", "cash.wav"});
        row("city", {"town.wav"});
        row("new year", {"info.wav"});
        row("last year", {"info.wav"});
        row("end of the game", {"claps.wav"});
        row("birthday", {"info.wav"});
        row("boom", {"cash.wav"});
        row("recession", {"lost.wav"});
        for (const char* b : {"ramen boom", "restaurant boom", "convenience store boom", "book shop boom",
                              "music shop boom", "hotel boom"})
            row(b, {"cash.wav"});
        // Unlike the other booms, this one must log nothing; the empty list makes any sound a
        // failure.
        row("amusement park boom", {});
        // Both offers open with the same four draws: no boom, two captions, then 1 of 2, which
        // makes button 1 the winner. Clicking button 1 therefore wins and button 2 loses.
        row("offer won", {"cash.wav"});
        row("offer lost", {"lost.wav"});
        row("bomb threat", {"phone.wav"});
        row("bomb threat, paid", {"lost.wav"});
        // When button 2 is clicked, the second draw decides: 1 of 2 finds the bomb, 2 of 2 does
        // not.
        row("bomb found", {"claps.wav"});
        row("bomb not found", {"bomb.wav"});
        row("robbery", {"goto.wav"});
    }
    // What a window plays is a file of the game folder, under the name it asks for.
    void played()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, sounds);
        const auto a = actions().find(action);
        QVERIFY(a != actions().end());
        a->second();
        // Empties the script, so that draws an action left unused cannot reach the next row.
        ui::scriptrandom({});
        QStringList asked;
        for (const QString& s : ui::soundlog())
            asked << s;
        if (action == "dice")
            asked = asked.mid(0, 1);
        // Order and repeats count: "bank" needs cash.wav twice. A mismatch ends the row here,
        // before the files are looked up.
        QCOMPARE(asked, sounds);
        for (const QString& s : asked)
            QVERIFY2(wavfile(s), qPrintable(QStringLiteral("\"%1\" is no sound file of the game").arg(s)));
    }

private:
    std::unique_ptr<test::windowsession> session;
};

BROVA_TEST_MAIN(test_soundnames)
#include "test_soundnames.moc"
