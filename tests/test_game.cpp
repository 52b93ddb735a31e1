// Play on the board window: steering with the arrows and the cursor keys, landing, the
// passing of the turn, the round end and the calendar.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QPushButton>
#include <QTest>

#include "testmain.h"
#include "boarddriver.h"
#include "cities/townmap.h"
#include "core/dice.h"
#include "core/info0.h"
#include "core/map.h"
#include "core/notice.h"
#include "core/sisyutu.h"
#include "core/state.h"
#include "core/syunyu.h"
#include "ending/endinginfo.h"
#include "events/ibentinfo.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

map& board() { return win::map(); }

// The enabled arrows as a string of four flags, north west south east: "0101".
QString arrows()
{
    QString s;
    for (int d = 1; d <= 4; ++d)
        s += board().button[d]->isEnabled() ? '1' : '0';
    return s;
}

QRgb textcolour(QWidget* w) { return w->palette().color(QPalette::WindowText).rgb(); }

int count(const QString& sound)
{
    return int(std::count(ui::soundlog().begin(), ui::soundlog().end(), sound));
}

// A saved game of `players` players with player k's view at views[k - 1].
gamerecord savedgame(int players, std::initializer_list<QPoint> views)
{
    gamerecord g;
    g.players = int16_t(players);
    g.years = 5;
    g.year = 1;
    g.month = 1;
    int i = 1;
    for (; i <= 4; ++i) {
        g.playername(i) = test::defaultname(i);
        g.money(i) = 1000;
        g.mapleft(i) = 64;
        g.maptop(i) = -96;
    }
    i = 1;
    for (QPoint v : views) {
        g.mapleft(i) = int16_t(v.x());
        g.maptop(i) = int16_t(v.y());
        ++i;
    }
    return g;
}

// Landing on a city square opens the city window; it is left at once.
void leavecity() { test::whenmodal(&win::townmap(), [] { win::townmap().hidewindow(); }); }

// Views of some squares (column, row).
QPoint view(int column, int row) { return {256 - 64 * column, 96 - 64 * row}; }

} // namespace

class test_game : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::catchprogramend();
        test::datadir d(false);
        test::loadboard();
    }

    void init()
    {
        test::resetboard();
        dir = std::make_unique<test::datadir>(false);
        test::opendatafiles();
    }

    void cleanup()
    {
        test::hideall();
        townfile.close();
        playerfile.close();
        dir.reset();
    }

    // The start square is open to the west and the east only; a step east onto a four-way
    // square opens every way but back.
    void openarrows()
    {
        test::newgame(1, 5, 3);
        QCOMPARE(arrows(), QStringLiteral("0101"));
        QCOMPARE(board().Label1->text(), QStringLiteral("あと3マスです"));

        test::resetboard();
        test::opendatafiles();
        test::continuedgame(savedgame(1, {view(0, 3)}), 2); // city 9, roads north, east, south
        QCOMPARE(arrows(), QStringLiteral("1011"));
        test::clickarrow(4); // onto column 1, row 3: every road open
        QCOMPARE(arrows(), QStringLiteral("1011"));
        QCOMPARE(lastbutton(1), int16_t(4));
        QCOMPARE(board().Label1->text(), QStringLiteral("あと1マスです"));

        test::resetboard();
        test::opendatafiles();
        test::continuedgame(savedgame(1, {view(8, 1)}), 2); // north, east, west
        test::clickarrow(2); // west onto column 7, row 1 (east, west): only on
        QCOMPARE(arrows(), QStringLiteral("0100"));
    }

    // Each step: the message line counts down, the board jumps 64 pixels, the car stays in
    // the middle, turns to the way it goes, "move.wav" plays; the bank lines go.
    void steps_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("dir");
        QTest::addColumn<QPoint>("shift");
        QTest::newRow("north") << view(0, 3) << 1 << QPoint(0, 64);
        QTest::newRow("west") << view(3, 3) << 2 << QPoint(64, 0);
        QTest::newRow("south") << view(0, 3) << 3 << QPoint(0, -64);
        QTest::newRow("east") << view(3, 3) << 4 << QPoint(-64, 0);
    }
    void steps()
    {
        QFETCH(QPoint, from);
        QFETCH(int, dir);
        QFETCH(QPoint, shift);
        map& m = board();
        // Give every picture store a picture of its own colour to see which the car takes.
        std::array<std::array<QLabel*, 5>*, 5> stores{nullptr, &m.player2, &m.player3, &m.player1,
                                                      &m.player4};
        for (int d = 1; d <= 4; ++d) {
            QPixmap p(32, 32);
            p.fill(QColor::fromHsv(60 * d, 255, 255));
            (*stores[d])[1]->setPixmap(p);
        }
        test::continuedgame(savedgame(1, {from}), 3);
        m.bankmsg1->setText("x");
        m.bankmsg2->setText("y");
        ui::soundlog().clear();
        test::clickarrow(dir);
        QCOMPARE(m.mappic->pos(), from + shift);
        QCOMPARE(QPoint(gamedata.mapleft(1), gamedata.maptop(1)), from + shift);
        QCOMPARE(test::carinclient(1), QPoint(288, 160));
        QCOMPARE(m.player[1]->pixmap().toImage(), (*stores[dir])[1]->pixmap().toImage());
        QCOMPARE(count("move.wav"), 1);
        QVERIFY(m.bankmsg1->text().isEmpty() && m.bankmsg2->text().isEmpty());
        QCOMPARE(m.Label1->text(), QStringLiteral("あと2マスです"));
        QCOMPARE(stepsleft(1), int16_t(2));
        QCOMPARE(moveplayer, int16_t(1));
    }

    // The cursor keys act as the arrows, and not while their arrow is off.
    void cursorkeys()
    {
        map& m = board();
        test::newgame(1, 5, 3);
        // The board picture, left out of the start-up, is there once the board shows.
        QVERIFY(m.isVisible());
        QCOMPARE(m.mappic->pixmap().toImage(), ui::picture("board").toImage());
        m.mappic->setFocus();
        test::pressarrow(1); // north is closed on the start square
        test::pressarrow(3);
        QCOMPARE(m.mappic->pos(), QPoint(64, -96));
        QCOMPARE(m.Label1->text(), QStringLiteral("あと3マスです"));
        test::pressarrow(2); // west
        QCOMPARE(m.mappic->pos(), QPoint(128, -96));
        QCOMPARE(m.Label1->text(), QStringLiteral("あと2マスです"));
        test::pressarrow(4); // straight back is barred
        QCOMPARE(m.mappic->pos(), QPoint(128, -96));
        test::pressarrow(2);
        QCOMPARE(m.mappic->pos(), QPoint(192, -96));
        QCOMPARE(arrows(), QStringLiteral("1110"));
        // With the keys off (before any roll of a game) nothing moves.
        keyenabled = 0;
        test::pressarrow(1);
        QCOMPARE(m.mappic->pos(), QPoint(192, -96));
    }

    // Exit kind 12 opens north alone and lifts the bar on reversing for everyone.
    void exitkindtwelve()
    {
        map& m = board();
        currentplayer = 2;
        lastbutton(2) = 3; // came south: north would be straight back
        posexit(2) = 12;
        m.moveenabled(2);
        QCOMPARE(lastbutton(2), int16_t(10));
        QCOMPARE(arrows(), QStringLiteral("1000"));

        // A player on another square: north reopens while anyone carries the lift.
        lastbutton(1) = 10;
        currentplayer = 3;
        lastbutton(3) = 3;
        posexit(3) = 6;
        m.moveenabled(3);
        QCOMPARE(arrows(), QStringLiteral("0010"));
        lastbutton(3) = 1;
        m.moveenabled(3);
        QCOMPARE(arrows(), QStringLiteral("1000"));

        // No square found: the arrows keep their states.
        posexit(4) = 0;
        currentplayer = 4;
        m.moveenabled(4);
        QCOMPARE(arrows(), QStringLiteral("1000"));
    }

    // One player: each landing closes the round; the car is hidden and shown again where it
    // stands; the round end clears the bar, so the next turn may go straight back.
    void oneplayerround()
    {
        map& m = board();
        test::newgame(1, 5, 2);
        leavecity();
        bool onlandinglabel = false;
        test::rollnext(2, [&] {
            onlandinglabel = m.Label1->text() == QStringLiteral("TAVELROさんの番です");
            QCOMPARE(m.monthbox->text(), QStringLiteral("2"));
            QVERIFY(m.player[1]->isVisibleTo(m.mappic));
            QCOMPARE(test::carinclient(1), QPoint(288, 160));
        });
        test::clickarrow(4);
        test::clickarrow(4); // city 10, then the round ends
        QVERIFY(onlandinglabel);
        QCOMPARE(gamedata.month, int16_t(2));
        QCOMPARE(m.mappic->pos(), QPoint(-64, -96));
        QCOMPARE(lastbutton(1), int16_t(0));
        QCOMPARE(arrows(), QStringLiteral("1110")); // west, the way back, is open again
    }

    // Two players: the view jumps to the next player's square, his name shows in his
    // colour, the cars of those who have not moved stand on the start square.
    void twoplayerturns()
    {
        map& m = board();
        test::newgame(2, 5, 2);
        QVERIFY(m.player[2]->isVisibleTo(m.mappic));
        gamedata.money(2) = -250;
        leavecity();
        bool checked = false;
        test::rollnext(2, [&] {
            QCOMPARE(currentplayer, int16_t(2));
            QCOMPARE(m.mappic->pos(), QPoint(64, -96));
            QVERIFY(!m.player[1]->isVisibleTo(m.mappic));
            QVERIFY(m.player[2]->isVisibleTo(m.mappic));
            QCOMPARE(test::carinclient(2), QPoint(288, 160));
            QCOMPARE(m.namebox->text(), QStringLiteral("PELOMIRU"));
            QCOMPARE(textcolour(m.namebox), qRgb(255, 0, 0));
            QCOMPARE(m.moneybox->text(), QStringLiteral("-250"));
            QCOMPARE(m.Label1->text(), QStringLiteral("PELOMIRUさんの番です"));
            QCOMPARE(m.monthbox->text(), QStringLiteral("1"));
            checked = true;
        });
        test::clickarrow(4);
        test::clickarrow(4);
        QVERIFY(checked);
        QCOMPARE(gamedata.mapleft(1), int16_t(-64));
        QCOMPARE(m.Label1->text(), QStringLiteral("あと2マスです"));

        // Player 2 ends the round in the same city; player 1's view comes back.
        leavecity();
        checked = false;
        test::rollnext(3, [&] {
            QCOMPARE(currentplayer, int16_t(1));
            QCOMPARE(m.mappic->pos(), QPoint(-64, -96));
            QVERIFY(m.player[1]->isVisibleTo(m.mappic));
            QVERIFY(!m.player[2]->isVisibleTo(m.mappic));
            QCOMPARE(test::carinclient(1), QPoint(288, 160));
            QCOMPARE(m.namebox->text(), QStringLiteral("TAVELRO"));
            QCOMPARE(textcolour(m.namebox), qRgb(0, 0, 255));
            QCOMPARE(m.moneybox->text(), QStringLiteral("1000"));
            QCOMPARE(m.monthbox->text(), QStringLiteral("2"));
            checked = true;
        });
        test::clickarrow(4);
        QCOMPARE(m.Label1->text(), QStringLiteral("あと1マスです"));
        QVERIFY(!checked);
        test::clickarrow(4);
        QVERIFY(checked);
        QCOMPARE(m.Label1->text(), QStringLiteral("あと3マスです"));
    }

    // The square decides the landing window; the board still shows the mover meanwhile.
    void landing_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<int>("dir");
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("kind");
        QTest::newRow("income roulette") << view(1, 3) << 1 << "syunyu" << 2;
        QTest::newRow("expense roulette") << view(0, 3) << 1 << "sisyutu" << 3;
        QTest::newRow("bank") << view(2, 3) << 4 << "" << 4;
        QTest::newRow("city 10") << view(4, 3) << 4 << "townmap" << 19;
    }
    void landing()
    {
        QFETCH(QPoint, from);
        QFETCH(int, dir);
        QFETCH(QString, window);
        QFETCH(int, kind);
        map& m = board();
        test::continuedgame(savedgame(2, {from, view(3, 3)}), 1);
        QStringList seen;
        bool mover = true;
        QObject alive;
        std::function<void()> watch = [&] {
            QTimer::singleShot(2, &alive, [&] { watch(); });
            auto* f = qobject_cast<ui::form*>(QApplication::activeModalWidget());
            if (!f || f == &win::dice())
                return;
            seen << (f == &win::syunyu()    ? "syunyu"
                     : f == &win::sisyutu() ? "sisyutu"
                     : f == &win::townmap() ? "townmap"
                                            : f->windowTitle());
            mover = mover && currentplayer == 1 && m.namebox->text() == "TAVELRO"
                    && m.Label1->text() == QStringLiteral("あと1マスです") && poskind == kind;
            f->hidewindow();
        };
        watch();
        test::rollnext(1);
        test::clickarrow(dir);
        QCOMPARE(seen, window.isEmpty() ? QStringList() : QStringList{window});
        QVERIFY(mover);
        QCOMPARE(currentplayer, int16_t(2));
        QCOMPARE(QPoint(gamedata.mapleft(1), gamedata.maptop(1)), from + QPoint(dir == 4 ? -64 : 0, dir == 1 ? 64 : 0));
    }

    // A city the working file no longer holds: a message instead of the city window, the
    // file left as it is, and the turn passes.
    void unreadablecity()
    {
        test::continuedgame(savedgame(2, {view(4, 3), view(3, 3)}), 1);
        const qint64 cut = 10 * townrecordlen - 1; // city 10 short by one byte
        QVERIFY(QFile::resize(townfile.path(), cut));
        QString text;
        const int towns = count(QStringLiteral("town.wav"));
        test::whenmodal(&win::notice(), [&] {
            text = win::notice().Label1->text();
            win::notice().hidewindow();
        });
        test::rollnext(1);
        test::clickarrow(4);
        QVERIFY2(text.contains(QStringLiteral("town0.brov")), qPrintable(text));
        QCOMPARE(QFileInfo(townfile.path()).size(), cut);
        QCOMPARE(currentplayer, int16_t(2));
        QCOMPARE(count(QStringLiteral("town.wav")), towns); // the city window never came
    }

    // The round end's draw d + 4 - players brings an event for x of 1 or 2, and is made
    // in every round.
    void roundendevent_data()
    {
        QTest::addColumn<int>("players");
        QTest::addColumn<int>("d");
        QTest::addColumn<bool>("event");
        QTest::newRow("1 player, d 1") << 1 << 1 << false;
        QTest::newRow("2 players, d 1") << 2 << 1 << false;
        QTest::newRow("3 players, d 1") << 3 << 1 << true;
        QTest::newRow("3 players, d 2") << 3 << 2 << false;
        QTest::newRow("4 players, d 1") << 4 << 1 << true;
        QTest::newRow("4 players, d 2") << 4 << 2 << true;
        QTest::newRow("4 players, d 3") << 4 << 3 << false;
    }
    void roundendevent()
    {
        QFETCH(int, players);
        QFETCH(int, d);
        QFETCH(bool, event);
        gamedata.players = int16_t(players);
        gamedata.years = 5;
        gamedata.year = 1;
        gamedata.month = 4;
        for (int i = 1; i <= 4; ++i)
            lastbutton(i) = int16_t(i);
        bool shown = false;
        if (event)
            test::whenmodal(&win::ibentinfo(), [&] {
                shown = true;
                QCOMPARE(lastbutton(4), int16_t(4)); // the event comes first
                win::ibentinfo().hidewindow();
            });
        test::scriptdraws({{d, 5}});
        board().turnchange();
        QCOMPARE(ui::scriptedleft(), std::size_t(0));
        QCOMPARE(shown, event);
        QVERIFY(!win::ibentinfo().isVisible());
        QCOMPARE(lastbutton, arr4<int16_t>{});
        QCOMPARE(gamedata.month, int16_t(5));
        QCOMPARE(board().monthbox->text(), QStringLiteral("5"));
        QCOMPARE(board().ninzubox->text(), QString::number(players));
    }

    // The calendar over whole games of one, two and three years: notices, the ending.
    void calendar_data()
    {
        QTest::addColumn<int>("years");
        QTest::newRow("1 year") << 1;
        QTest::newRow("2 years") << 2;
        QTest::newRow("3 years") << 3;
    }
    void calendar()
    {
        QFETCH(int, years);
        gamedata.players = 1;
        gamedata.years = int16_t(years);
        gamedata.year = 1;
        gamedata.month = 1;
        QStringList notices;
            int endings = 0;
        for (int round = 1; round <= 12 * years; ++round) {
            const bool yearend = round % 12 == 0;
            const int next = round / 12 + 1;
            ui::soundlog().clear();
            if (yearend && next <= years)
                test::whenmodal(&win::ibentinfo(), [&] {
                    notices << win::ibentinfo().Label1->text();
                    // The panel still shows the old month and year until the notice closes.
                    QCOMPARE(board().monthbox->text(), QStringLiteral("12"));
                    QCOMPARE(board().yearbox->text(), QString::number(next - 1));
                    QCOMPARE(count("info.wav"), 1);
                    win::ibentinfo().hidewindow();
                });
            if (yearend && next == years + 1)
                test::whenmodal(&win::endinginfo(), [&] {
                    ++endings;
                    QCOMPARE(count("claps.wav"), 1);
                    win::endinginfo().hidewindow();
                });
            board().turnchange();
            if (yearend && next <= years) {
                QCOMPARE(board().yearbox->text(), QString::number(next));
                QCOMPARE(board().monthbox->text(), QStringLiteral("1"));
                QCOMPARE(board().nokoribox->text(), QStringLiteral("あと%1年です").arg(years - next + 1));
            }
        }
        QStringList expected;
        for (int n = 2; n < years; ++n)
            expected << QStringLiteral("%1年目です").arg(n);
        if (years >= 2)
            expected << QStringLiteral("%1年目、最後の年になりました 皆さん頑張ってください！").arg(years);
        QCOMPARE(notices, expected);
        QCOMPARE(endings, 1);
        QCOMPARE(gamedata.year, int16_t(years + 1));
    }

    // The notices carry the neutral portrait, the last-year notice the good-news one.
    void noticeportraits()
    {
        QImage t1(8, 8, QImage::Format_RGB32), t2(8, 8, QImage::Format_RGB32);
        t1.fill(Qt::red);
        t2.fill(Qt::green);
        t1.save("tave1.bmp");
        t2.save("tave2.bmp");
        gamedata.players = 1;
        gamedata.years = 3;
        gamedata.year = 1;
        gamedata.month = 12;
        QImage seen;
        auto look = [&] {
            seen = win::ibentinfo().Picture1->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
            win::ibentinfo().hidewindow();
        };
        test::whenmodal(&win::ibentinfo(), look);
        board().turnchange();
        QCOMPARE(seen, t1);
        gamedata.month = 12;
        test::whenmodal(&win::ibentinfo(), look);
        board().turnchange();
        QCOMPARE(seen, t2);
    }

    // After LOAD in the middle of a round, a player who has moved keeps his bar until the
    // round ends; play resumes with player 1 and a new roll.
    void loadkeepsthebar()
    {
        map& m = board();
        test::newgame(2, 5, 2);
        leavecity();
        test::rollnext(4);
        test::clickarrow(4);
        test::clickarrow(4); // player 1 stops on city 10, coming from the west
        QCOMPARE(currentplayer, int16_t(2));
        m.savegame->trigger();
        test::rollnext(1);
        m.loadgame->trigger();
        QCOMPARE(currentplayer, int16_t(1));
        QCOMPARE(m.mappic->pos(), QPoint(-64, -96));
        QCOMPARE(m.Label1->text(), QStringLiteral("あと1マスです"));
        QCOMPARE(arrows(), QStringLiteral("1010")); // north, south; not back west
    }

    // A whole game of one year for two players, from the greeting to the end, through the
    // windows: every window is answered by its buttons, every roll is scripted.
    void wholegame();

private:
    std::unique_ptr<test::datadir> dir;
};

namespace {

// The button of a window that plays the game on: the first of the captions a player of
// this test chooses, else the default button, else the first that can be pressed.
QPushButton* playbutton(QWidget* w)
{
    const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
    auto usable = [](QPushButton* b) { return b->isEnabled() && b->isVisibleTo(b->window()); };
    for (const char* caption : {"はじめて", "２人", "町を出る", "STOP", "OK", "END", "NEXT"})
        for (QPushButton* b : buttons)
            if (usable(b) && b->text() == QString::fromUtf8(caption))
                return b;
    for (QPushButton* b : buttons)
        if (usable(b) && b->isDefault())
            return b;
    for (QPushButton* b : buttons)
        if (usable(b))
            return b;
    return nullptr;
}

} // namespace

void test_game::wholegame()
{
    cleanup();
    test::resetboard();
    test::datadir data(true);
    if (!QFile::exists("town1.brov"))
        QSKIP("needs the start data");
    board().unload();

    // Every draw of the game comes from this script, whoever draws.
    std::vector<double> values;
    for (int k = 0; k < 200000; ++k)
        values.push_back(0.05 + 0.1 * (k % 10));
    ui::scriptrandom(values);

    // The player looks at the screen every few milliseconds, also while a window that
    // his last answer opened waits for the next one.
    int faces = 0, steps = 0;
    QObject alive;
    std::function<void()> look;
    look = [&] {
        QTimer::singleShot(2, &alive, [&] { look(); });
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == &win::dice()) {
            if (win::dice().Timer1)
                win::dice().Timer1->stop();
            diceface = int16_t(faces++ % 6 + 1);
            playbutton(modal)->click();
        } else if (modal) {
            if (QPushButton* b = playbutton(modal))
                b->click();
        } else if (board().isVisible() && keyenabled == 1) {
            for (int d : {4, 3, 1, 2})
                if (board().button[d]->isEnabled()) {
                    ++steps;
                    board().button[d]->click();
                    break;
                }
        }
    };
    QTimer::singleShot(2, &alive, [&] { look(); });
    QTimer::singleShot(100000, &alive, [] { test::hideall(); });
    board().startup(); // returns after the first roll; the game goes on in the event loop
    QTRY_VERIFY_WITH_TIMEOUT(ui::programended(), 110000);

    QCOMPARE(gamedata.players, int16_t(2));
    QCOMPARE(gamedata.years, int16_t(1));
    QCOMPARE(gamedata.year, int16_t(2));
    QCOMPARE(gamedata.month, int16_t(1));
    QVERIFY(faces >= 24);
    QVERIFY(steps >= 24);
    QVERIFY(count("claps.wav") >= 1);
    ui::scriptrandom({});
    ui::resetprogramended();
}

BROVA_TEST_MAIN(test_game)

#include "test_game.moc"
