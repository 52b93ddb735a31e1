/*
 * Holds the board as a fixed table of 69 squares and answers two questions about it: which square
 * lies under a view position, and which sides of it are open. squareat finds the entry, and its
 * exit kind goes to openexits to get the four directions. The view moves against the car: mapleft
 * is 256 - 64 × column and maptop is 96 - 64 × row, so column 5, row 1 gives -64 and 32. Each open
 * side leads to a neighbour that opens back, and an edit of the table has to keep both rules.
 */
#include "core/boardtable.h"

namespace brova {

// column, row, view position (left, top), exit kind, square kind; in the order of lookup.
const std::array<square, squarecount> boardtable{{
    { 0, 0,  256,   96, 10,  1},
    { 1, 0,  192,   96,  2, 10},
    { 2, 0,  128,   96,  7,  3},
    { 3, 0,   64,   96,  7,  1},
    { 4, 0,    0,   96,  7,  3},
    { 5, 0,  -64,   96, 11,  1},
    { 8, 0, -256,   96, 10, 11},
    { 9, 0, -320,   96,  7,  2},
    {10, 0, -384,   96,  7,  2},
    {11, 0, -448,   96, 11, 12},
    { 0, 1,  256,   32,  6,  3},
    { 1, 1,  192,   32,  6,  2},
    { 5, 1,  -64,   32,  5, 13},
    { 6, 1, -128,   32,  7,  2},
    { 7, 1, -192,   32,  7,  1},
    { 8, 1, -256,   32,  3,  3},
    { 9, 1, -320,   32,  7, 14},
    {10, 1, -384,   32,  7,  3},
    {11, 1, -448,   32,  1, 15},
    {12, 1, -512,   32,  7,  3},
    {13, 1, -576,   32, 11, 16},
    { 0, 2,  256,  -32,  6,  3},
    { 1, 2,  192,  -32,  6,  2},
    { 5, 2,  -64,  -32,  6,  3},
    {11, 2, -448,  -32,  6,  3},
    {12, 2, -512,  -32, 10, 17},
    {13, 2, -576,  -32,  9,  2},
    { 0, 3,  256,  -96,  5, 18},
    { 1, 3,  192,  -96,  1,  3},
    { 2, 3,  128,  -96,  7,  1},
    { 3, 3,   64,  -96,  7,  4},
    { 4, 3,    0,  -96,  7,  1},
    { 5, 3,  -64,  -96,  4, 19},
    {11, 3, -448,  -96,  5,  1},
    {12, 3, -512,  -96,  9,  2},
    { 0, 4,  256, -160,  6,  1},
    { 1, 4,  192, -160,  6,  2},
    { 5, 4,  -64, -160,  6,  1},
    {10, 4, -384, -160, 10,  4},
    {11, 4, -448, -160,  9,  1},
    { 0, 5,  256, -224,  6,  3},
    { 1, 5,  192, -224,  6, 20},
    { 5, 5,  -64, -224,  6,  1},
    { 9, 5, -320, -224, 10,  3},
    {10, 5, -384, -224,  4,  1},
    { 0, 6,  256, -288,  6,  1},
    { 1, 6,  192, -288,  6,  3},
    { 5, 6,  -64, -288,  6,  1},
    { 8, 6, -256, -288, 10, 21},
    { 9, 6, -320, -288,  9,  1},
    {10, 6, -384, -288,  6, 22},
    { 0, 7,  256, -352,  8, 23},
    { 1, 7,  192, -352,  3,  1},
    { 2, 7,  128, -352,  7,  2},
    { 3, 7,   64, -352,  7, 24},
    { 4, 7,    0, -352,  7,  3},
    { 5, 7,  -64, -352,  3, 25},
    { 6, 7, -128, -352,  7,  3},
    { 7, 7, -192, -352,  7, 26},
    { 8, 7, -256, -352,  3,  1},
    { 9, 7, -320, -352,  7,  2},
    {10, 7, -384, -352,  1,  1},
    {11, 7, -448, -352,  7,  3},
    {12, 7, -512, -352,  7, 27},
    {13, 7, -576, -352, 11,  3},
    {10, 8, -384, -416,  8,  1},
    {11, 8, -448, -416,  7, 28},
    {12, 8, -512, -416,  7,  1},
    {13, 8, -576, -416,  9, 29},
}};

// The flags stand in the order north, east, south, west. Kind 5, for example, closes only the west
// side, as on the square at column 5, row 1, which has no neighbour at column 4.
exits openexits(int exitkind)
{
    switch (exitkind) {
    case 1: return {true, true, true, true};
    case 2: return {false, true, true, true};
    case 3: return {true, true, false, true};
    case 4: return {true, false, true, true};
    case 5: return {true, true, true, false};
    case 6: return {true, false, true, false};
    case 7: return {false, true, false, true};
    case 8: return {true, true, false, false};
    case 9: return {true, false, false, true};
    case 10: return {false, true, true, false};
    case 11: return {false, false, true, true};
    case 12: return {true, false, false, false};
    // An unknown kind has no open side at all.
    default: return {false, false, false, false};
    }
}

// Only an exact match counts, so a position between two squares gives null and callers have to
// test for it. The result points into the constant table, stays valid for the whole run and must
// not be freed.
const square* squareat(int mapleft, int maptop)
{
    for (const square& s : boardtable)
        if (s.mapleft == mapleft && s.maptop == maptop)
            return &s;
    return nullptr;
}

} // namespace brova
