/*
 * Works out what each player owns and who leads. countshops() gathers the shops in one pass over
 * the city file, replacing townbuf as it goes; totalassets() adds the cash to its result,
 * rankbytotal() orders those totals and kings() compares the counts per kind. Players, ranks and
 * kinds are all numbered from 1, with 0 for nobody.
 */
#include "ending/assets.h"

#include <algorithm>
#include <cmath>

#include "core/money.h"
#include "core/state.h"

namespace brova {

int playersingame(int players) { return std::clamp(players, 0, 4); }

// Two shops of 50 at 1 percent give 50.5, rounded to 50, then 100.5, rounded to 100; a single
// rounding at the end would give 101.
int32_t addshop(int32_t sum, int32_t price, int16_t percent)
{
    // Widened to 64 bits before adding, since sum + price may pass the 32-bit range.
    const double base = static_cast<double>(static_cast<int64_t>(sum) + price);
    const double yield = static_cast<double>(static_cast<int64_t>(price) * percent) / 100.0;
    return clampmoney(std::nearbyint(base + yield));
}

holdings countshops(int players)
{
    const int n = playersingame(players);
    holdings h;
    for (int r = 1; r <= citycount; ++r) {
        if (!readcity(r))
            continue; // never count the previous city's shops a second time
        for (int j = 1; j <= 4; ++j) {
            const int p = townbuf.slotowner(j);
            if (p < 1 || p > n)
                continue;
            h.shops(p) = addshop(h.shops(p), townbuf.slotprice(j), townbuf.slotpercent(j));
            // A shop whose kind is outside 1 to 7 has already added its worth above, but enters no
            // count.
            const int k = townbuf.slotkind(j);
            if (k >= 1 && k <= kindcount)
                ++h.counts(p)(k);
        }
    }
    return h;
}

arr4<int32_t> totalassets(const holdings& h, const arr4<int32_t>& money, int players)
{
    arr4<int32_t> total;
    for (int p = 1; p <= playersingame(players); ++p)
        total(p) = clampmoney(static_cast<double>(h.shops(p)) + money(p));
    return total;
}

arr4<int32_t> totalassets(int players)
{
    return totalassets(countshops(players), gamedata.money, players);
}

arr4<int16_t> rankbytotal(const arr4<int32_t>& total, int players)
{
    const int n = playersingame(players);
    arr4<int16_t> order;
    for (int i = 1; i <= n; ++i)
        order(i) = static_cast<int16_t>(i);
    std::stable_sort(order.cell, order.cell + n,
                     [&](int16_t a, int16_t b) { return total(a) > total(b); });
    return order;
}

arr7 kings(const arr4<arr7>& counts)
{
    arr7 king;
    for (int k = 1; k <= kindcount; ++k) {
        for (int p = 1; p <= 4; ++p) {
            // Counts of 2, 3, 3 and 0 make player 2 the king: he ties with player 3 but is tried
            // first. A count of 0 can never win.
            bool best = counts(p)(k) > 0;
            for (int q = 1; q <= 4 && best; ++q)
                best = counts(p)(k) >= counts(q)(k);
            if (best) {
                king(k) = static_cast<int16_t>(p);
                break;
            }
        }
    }
    return king;
}

} // namespace brova
