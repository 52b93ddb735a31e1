/*
 * Turns computed amounts back into stored integers: money saturates at its limits, while a percent
 * out of range is refused.
 */
#include "core/money.h"

#include <cmath>
#include <limits>

namespace brova {

int32_t clampmoney(double amount)
{
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(amount))
        return 0;
    if (amount <= lo)
        return std::numeric_limits<int32_t>::min();
    if (amount >= hi)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(amount);
}

// The sum is formed in double, so 2147483000 + 1000 cannot overflow before it is clamped to
// 2147483647.
void addmoney(int32_t& balance, double amount) { balance = clampmoney(double(balance) + amount); }

std::optional<int16_t> raisepercent(int16_t percent, int step)
{
    // Added as int: 32765 + 5 gives 32770, which the check turns into nullopt.
    const int raised = percent + step;
    if (raised > std::numeric_limits<int16_t>::max() || raised < std::numeric_limits<int16_t>::min())
        return std::nullopt;
    return static_cast<int16_t>(raised);
}

} // namespace brova
