#pragma once
// Total assets and the standings of the ending: a player's cash plus the worth of his
// shops, the ranking by those totals, and the leading owner of each shop kind.
#include <QString>
#include <cstdint>

#include "core/records.h"
#include "core/shopkinds.h"

namespace brova {

// Seven 16-bit cells numbered 1 to 7, one per shop kind.
struct arr7 {
    int16_t cell[kindcount]{};
    int16_t& operator()(int k) { return cell[k - 1]; }
    const int16_t& operator()(int k) const { return cell[k - 1]; }
    bool operator==(const arr7&) const = default;
};

// The running sum after one more shop: sum + price + price * percent / 100, rounded to the
// nearest whole number with halves to even. The sum is rounded after every shop, so halves
// add up differently from one rounding at the end. Results beyond the 32-bit range stop at
// its limits.
int32_t addshop(int32_t sum, int32_t price, int16_t percent);

// What the players in the game own: the rounded worth of each one's shops and his count of
// shops per kind.
struct holdings {
    arr4<int32_t> shops;
    arr4<arr7> counts;
};

// Reads cities 1 to 20 of the working city file into townbuf in turn (townbuf then holds
// the last city read) and adds up the shops of players 1 to `players`. A city that cannot
// be read counts nothing.
holdings countshops(int players);

// Total assets: the shops' worth plus the cash, for players 1 to `players` (the other cells
// stay 0).
arr4<int32_t> totalassets(const holdings& h, const arr4<int32_t>& money, int players);
arr4<int32_t> totalassets(int players); // from the city file and gamedata.money

// Players 1 to `players` by descending total; equal totals stand in ascending player order.
// Ranks beyond `players` hold 0.
arr4<int16_t> rankbytotal(const arr4<int32_t>& total, int players);

// For each kind, the player whose count is not below anyone else's, the lower number
// winning a tie; 0 when nobody owns a shop of that kind.
arr7 kings(const arr4<arr7>& counts);

// The players' count clamped to the four cells of the records.
int playersingame(int players);

} // namespace brova
