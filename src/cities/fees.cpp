#include "cities/fees.h"

#include <cmath>

namespace brova {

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
