#pragma once
// Drivers for tests that play on the board window: dice rolls with a chosen face, games
// set up without the greeting, keys and clicks on the arrow pad.
#include <QPoint>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>

#include "core/records.h"
#include "testsupport.h"

namespace brova::test {

// Loads the board window once per test binary as the program's start does, with a
// greeting that is closed at once (no game chosen).
void loadboard();

// The board back at its start view, cars hidden at the start square, shared state zero.
void resetboard();

// What every test on the board begins and ends with. first(), before the first test: the
// board loaded. begin(), before each: the board at its start, a fresh data folder, its data
// files open (see opendatafiles) when `files`. end(), after each: every window hidden, the
// data files closed, the folder gone.
class boardfixture {
public:
    static void first();
    void begin(bool files = true);
    void end();

private:
    std::unique_ptr<datadir> dir;
};

// The working city file and the game file of a data folder, open: the working file holds
// 20 plain cities.
void opendatafiles();

class datadir;
// One test function's game on the board: the board reset, a scratch data folder with the
// working files open (opendatafiles); every window hidden and the files closed when it goes.
class boardcase {
public:
    boardcase();
    ~boardcase();

private:
    std::unique_ptr<datadir> dir;
};

// The next dice window stops at `face`. `whileopen` runs first, while the window is open.
void rollnext(int face, std::function<void()> whileopen = {});

// A new game as the set-up leaves it, started: the first roll stops at `face`.
void newgame(int players, int years, int face, std::function<void()> whileopen = {});

// A game record, as the game file holds it, started as a continued game.
void continuedgame(const gamerecord& saved, int face, std::function<void()> whileopen = {});

// One click on an arrow button (1 north, 2 west, 3 south, 4 east), or one cursor key
// delivered to the control that has the focus.
void clickarrow(int dir);
void pressarrow(int dir);

// The view position of the square in a column and row of the board.
QPoint view(int column, int row);

// A saved game of `players` players, 5 years, in year 1, month 1, with the default names and
// 1000 for everyone; player k's view at views[k - 1], the others' at the start square.
gamerecord savedgame(int players, std::initializer_list<QPoint> views = {});

// The enabled arrows as a string of four flags, north west south east: "0101".
QString arrows();

// Where the current player's car stands in the client area of the board.
QPoint carinclient(int player);

// The four default names of the set-up.
QString defaultname(int player);

} // namespace brova::test
