#pragma once
// The one rule for every change of money and percent. Amounts are worked out in double
// precision; a money result beyond the signed 32-bit range stops at the end of that range
// instead of wrapping round. A percent is never raised past the signed 16-bit range.
#include <cstdint>
#include <optional>

namespace brova {

// An amount as a money cell holds it: cut towards zero to a whole number, held within the
// signed 32-bit range (0 for a result that is not a number).
int32_t clampmoney(double amount);

// balance + amount, by the rule above. Every gain and loss of a player goes through here.
void addmoney(int32_t& balance, double amount);

// A percent raised by `step` (an investment raises it by 5); nothing when the raise would
// pass the largest signed 16-bit value, as a raise is made in full or not at all.
std::optional<int16_t> raisepercent(int16_t percent, int step = 5);

} // namespace brova
