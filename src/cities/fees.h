#pragma once
// The money rules of a city: visiting fees, and the limits that money and percents keep.
#include <array>
#include <cstdint>

#include "core/records.h"

namespace brova {

// Money is a signed 32-bit amount; a result beyond that range stops at its end.
int32_t clampmoney(double amount);
// A percent raised by an investment stops at the largest signed 16-bit value.
int16_t raisepercent(int16_t percent, int step = 5);

// What one visit costs and pays: the visitor's total and each owner's takings.
struct visitfees {
    int32_t paytotal = 0;
    arr4<int32_t> income;
};

// The fees for `visitor` in `town`: for every slot owned by another player (1 to 4), in
// slot order, price x percent / 100 is added to the visitor's total and to the owner's
// takings, each running sum rounded to the nearest whole number (halves to even) after
// every addition.
visitfees visitingfees(const townrecord& town, int visitor);

// Which players the three owner lines name, top to bottom, for each visitor.
std::array<int, 3> ownerlines(int visitor);

} // namespace brova
