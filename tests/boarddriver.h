#pragma once
// Drivers for tests that play on the board window: dice rolls with a chosen face, games
// set up without the greeting, keys and clicks on the arrow pad.
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

#include "core/records.h"

namespace brova::test {

// Loads the board window once per test binary as the program's start does, with a
// greeting that is closed at once (no game chosen).
void loadboard();

// The board back at its start view, cars hidden at the start square, shared state zero.
void resetboard();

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

// Where the current player's car stands in the client area of the board.
QPoint carinclient(int player);

// The four default names of the set-up.
QString defaultname(int player);

} // namespace brova::test
