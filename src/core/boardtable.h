#pragma once
// The squares of the board: where each lies, its roads and what it is.
#include <array>
#include <cstdint>

namespace brova {

struct square {
    int16_t column;
    int16_t row;
    int16_t mapleft;    // view position under which a car stands on it
    int16_t maptop;
    int16_t exitkind;   // the open directions (1 to 12)
    int16_t squarekind; // 1 event, 2 income, 3 expense, 4 bank, 10..29 city 1..20
};

inline constexpr int squarecount = 69;
extern const std::array<square, squarecount> boardtable;

// Open directions of an exit kind.
struct exits {
    bool north, east, south, west;
};
exits openexits(int exitkind);

// The table entry at a view position, or null where there is none.
const square* squareat(int mapleft, int maptop);

} // namespace brova
