#include "cities/fees.h"

#include <cmath>
#include <limits>

namespace brova {

int32_t clampmoney(double amount)
{
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    if (std::isnan(amount))
        return 0;
    if (amount <= lo)
        return std::numeric_limits<int32_t>::min();
    if (amount >= hi)
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(amount);
}

int16_t raisepercent(int16_t percent, int step)
{
    const int raised = percent + step;
    constexpr int hi = std::numeric_limits<int16_t>::max();
    constexpr int lo = std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(raised > hi ? hi : raised < lo ? lo : raised);
}

visitfees visitingfees(const townrecord& town, int visitor)
{
    visitfees f;
    for (int i = 1; i <= 4; ++i) {
        const int o = town.slotowner(i);
        if (o == visitor || o < 1 || o > 4)
            continue;
        // The product is a signed 32-bit amount: it stops at the limit rather than wrap.
        const int64_t product = int64_t(town.slotprice(i)) * town.slotpercent(i);
        const double fee = double(clampmoney(double(product))) / 100.0;
        f.paytotal = clampmoney(std::nearbyint(f.paytotal + fee));
        f.income(o) = clampmoney(std::nearbyint(f.income(o) + fee));
    }
    return f;
}

std::array<int, 3> ownerlines(int visitor)
{
    switch (visitor) {
    case 2: return {1, 3, 4};
    case 3: return {2, 1, 4};
    case 4: return {2, 3, 1};
    default: return {2, 3, 4};
    }
}

} // namespace brova
