// Benchmarks that drive the game's real windows in-process (run by bench/run.sh):
//   benchgame game [players years]  a scripted whole game through every window, started at
//                                   the greeting; prints its time, the number of modal
//                                   showings and the times of the arrow steps on the way
//   benchgame idle SECONDS          the board of a new game waiting for a step; prints the
//                                   process's CPU use over SECONDS
// BENCH_TRACE=1 prints the active window and the date once a second (to see where a game
// stops).
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <sys/resource.h>

#include "boarddriver.h"
#include "cities/shop.h"
#include "cities/townmap.h"
#include "core/dice.h"
#include "core/info0.h"
#include "core/info1.h"
#include "core/info3.h"
#include "core/map.h"
#include "core/state.h"
#include "testsupport.h"
#include "ui/layer.h"

using namespace brova;

namespace {

bool usable(QPushButton* b) { return b->isEnabled() && b->isVisibleTo(b->window()); }

// The button of a modal window that plays the game on: the first of the captions a
// player of this run chooses, else the default button, else the first that can be pressed.
QPushButton* playbutton(QWidget* w)
{
    const QList<QPushButton*> buttons = w->findChildren<QPushButton*>();
    for (const char* caption : {"はじめて", "４人", "町を出る", "STOP", "OK", "ＯＫ", "END", "NEXT"})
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

double cpuseconds()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// Every draw of the game comes from a fixed pseudo-random sequence.
constexpr std::size_t draws = 100'000; // a 99-year game of 4 draws about 26 000
void scriptdraws()
{
    std::mt19937 gen(12345);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<double> v(draws);
    for (double& x : v)
        x = u(gen);
    ui::scriptrandom(v);
}

int game(int players, int years)
{
    test::datadir data(true);
    if (!QFile::exists("town1.brov")) {
        std::fprintf(stderr, "benchgame: no start data in the game folder\n");
        return 1;
    }
    scriptdraws();
    bool ended = false;
    ui::setendhandler([&] {
        ended = true;
        test::hideall();
    });

    // The player answers whatever the screen shows as soon as the event loop is idle.
    long modals = 0, faces = 0, visits = 0;
    QWidget* lastmodal = nullptr;
    int buying = 0;
    bool busy = false;
    std::vector<double> steps;
    QElapsedTimer clock;
    // An answer may open a window with an event loop of its own, so each look first asks
    // for the next one: it runs in whichever loop is then current.
    QObject alive;
    std::function<void()> look;
    look = [&] {
        if (ended)
            return;
        QTimer::singleShot(0, &alive, look);
        if (busy)
            return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != lastmodal && modal)
            ++modals;
        lastmodal = modal;
        map& board = win::map();
        if (modal == &win::dice()) {
            if (win::dice().Timer1)
                win::dice().Timer1->stop();
            diceface = int16_t(faces++ % 6 + 1);
            playbutton(modal)->click();
        } else if (modal == &win::info3()) {
            win::info3().Text1->setText(QString::number(years));
            win::info3().okbutton->click();
            clock.start();
        } else if (modal == &win::info1()) {
            win::info1().ninzubutton[players - 1]->click();
        } else if (modal == &win::shop()) {
            win::shop().nameinputbox->setText(QStringLiteral("SHOP"));
            if (QPushButton* b = playbutton(modal))
                b->click();
        } else if (modal == &win::townmap()) {
            // Every third visit the player tries once to buy the first shop on offer.
            townmap& t = win::townmap();
            QPushButton* shop = nullptr;
            for (QPushButton* b : t.shopbutton)
                if (b && usable(b)) {
                    shop = b;
                    break;
                }
            if (shop && buying == 1) {
                buying = 2;
                shop->click();
            } else if (shop) {
                if (usable(t.cancelbutton))
                    t.cancelbutton->click();
            } else if (buying == 0 && ++visits % 3 == 0 && usable(t.button1)) {
                buying = 1;
                t.button1->click();
            } else {
                buying = 0;
                if (QPushButton* b = playbutton(modal))
                    b->click();
            }
        } else if (modal) {
            if (QPushButton* b = playbutton(modal))
                b->click();
        } else if (board.isVisible() && keyenabled == 1) {
            for (int d : {4, 3, 1, 2})
                if (board.button[d]->isEnabled()) {
                    // A step that is not the last of a roll: the step alone, painted.
                    const bool timed = stepsleft(currentplayer) > 1;
                    QElapsedTimer t;
                    t.start();
                    board.button[d]->click();
                    if (timed) {
                        busy = true;
                        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                        busy = false;
                        steps.push_back(t.nsecsElapsed() / 1e6);
                    }
                    break;
                }
        }
    };
    QTimer::singleShot(0, &alive, look);
    QTimer trace;
    if (qEnvironmentVariableIsSet("BENCH_TRACE")) {
        QObject::connect(&trace, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activeModalWidget();
            std::fprintf(stderr, "modal %s year %d month %d modals %ld\n",
                         m ? qPrintable(m->windowTitle()) : "-", gamedata.year, gamedata.month, modals);
        });
        trace.start(1000);
    }
    QTimer::singleShot(600'000, [] { test::hideall(); });
    win::map().startup(); // returns once the game runs on in the event loop
    while (!ended)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = clock.isValid() ? clock.elapsed() / 1000.0 : 0;

    const bool whole = gamedata.year == years + 1 && gamedata.players == players;
    std::sort(steps.begin(), steps.end());
    std::printf("game_players %d\ngame_years %d\ngame_complete %d\ngame_s %.3f\n", players,
                years, whole ? 1 : 0, seconds);
    std::printf("game_draws %zu\n", draws - ui::scriptedleft());
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    std::printf("game_modals %ld\ngame_rolls %ld\ngame_shopflag %d\ngame_maxrss_kb %ld\n", modals,
                faces, int(gamedata.shopflag), r.ru_maxrss);
    if (!steps.empty())
        std::printf("step_count %zu\nstep_median_ms %.4f\nstep_p99_ms %.4f\nstep_max_ms %.4f\n",
                    steps.size(), steps[steps.size() / 2], steps[steps.size() * 99 / 100],
                    steps.back());
    return whole ? 0 : 1;
}

int idle(int seconds)
{
    test::datadir data(true);
    ui::setendhandler([] { test::hideall(); });
    test::loadboard();
    test::resetboard();
    test::opendatafiles();
    test::newgame(4, 99, 3); // the board waits for the first step, its timers running
    QElapsedTimer wall;
    const double cpu0 = cpuseconds();
    wall.start();
    QTimer::singleShot(seconds * 1000, qApp, &QApplication::quit);
    QApplication::exec();
    const double cpu = cpuseconds() - cpu0;
    std::printf("idle_s %.3f\nidle_cpu_s %.4f\nidle_cpu_percent %.4f\n", wall.elapsed() / 1000.0,
                cpu, 100.0 * cpu / (wall.elapsed() / 1000.0));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("BROVA_NO_SOUND", "1");
    QApplication app(argc, argv);
    ui::setupapplication(app);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode == "game")
        return game(argc > 2 ? std::atoi(argv[2]) : 4, argc > 3 ? std::atoi(argv[3]) : 99);
    if (mode == "idle")
        return idle(argc > 2 ? std::atoi(argv[2]) : 30);
    std::fprintf(stderr, "usage: benchgame game [players years] | idle SECONDS\n");
    return 2;
}
