/*
 * Computes event amounts from a base, a drawn multiple and the year, without drawing or touching
 * any money itself. The named functions only supply a base to yearamount() or twothirds(); callers
 * make the draw and book the result.
 */
#include "events/eventrules.h"

#include <cmath>

#include "core/money.h"

namespace brova::events {

int32_t yearamount(int32_t base, int draw, int year)
{
    // The first factor is made a double so that the whole product is computed without 32-bit
    // overflow before it is clamped.
    return clampmoney(static_cast<double>(base) * draw * year);
}

int32_t twothirds(int32_t base, int draw, int year)
{
    const double whole = static_cast<double>(base) * draw * year;
    // Cut down only after doubling: 200 gives 133, where cutting the third first would give 132.
    return clampmoney(std::floor(whole / 3 * 2));
}

int32_t birthdaypresent(int draw, int year) { return yearamount(100, draw, year); }
int32_t birthdaygift(int draw, int year) { return yearamount(100, draw + 1, year); }

// Needs at least 2 players, as it divides by players - 1. A gift of 400 among 4 players makes
// shares of 133, so the shares may sum to less than the gift.
int32_t birthdayshare(int32_t gift, int players)
{
    return clampmoney(std::floor(static_cast<double>(gift) / (players - 1)));
}

int32_t boomgain(int draw, int year) { return yearamount(100, draw, year); }
int32_t recessionloss(int draw, int year) { return twothirds(100, draw, year); }
int32_t shopboom(int32_t base, int draw, int year) { return yearamount(base, draw, year); }
int32_t offergain(int32_t base, int draw, int year) { return yearamount(base, draw, year); }
int32_t offerloss(int32_t base, int draw, int year) { return twothirds(base, draw, year); }
int32_t bombpayment(int draw, int year) { return yearamount(500, draw, year); }
int32_t bombdamage(int draw, int year) { return yearamount(1000, draw, year); }
int32_t robberyloss(int draw, int year) { return yearamount(100, draw, year); }

} // namespace brova::events
