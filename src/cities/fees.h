#pragma once
// The money rules of a city: the visiting fees.
#include <array>
#include <cstdint>

#include "core/money.h"
#include "core/records.h"

namespace brova {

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
