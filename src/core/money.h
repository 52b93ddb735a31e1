#pragma once
// The one rule for every change of money and percent. Amounts are worked out in double
// precision; a result beyond the range of its cell (signed 32 bits for money, signed 16 bits
// for a percent) stops at the end of that range instead of wrapping round.
#include <cstdint>

namespace brova {

// An amount as a money cell holds it: cut towards zero to a whole number, held within the
// signed 32-bit range (0 for a result that is not a number).
int32_t clampmoney(double amount);

// balance + amount, by the rule above. Every gain and loss of a player goes through here.
void addmoney(int32_t& balance, double amount);

// A percent raised by `step` (an investment raises it by 5), held within the signed 16-bit
// range.
int16_t raisepercent(int16_t percent, int step = 5);

} // namespace brova
