#pragma once
// A working city file written for one test: twenty empty cities and the shops asked for.
#include <vector>

#include "core/records.h"
#include "testsupport.h"

namespace brova::test {

struct shopat {
    int city, slot, owner, kind;
    int32_t price;
    int16_t percent;
};

// Writes "town0.brov" in the current directory with `cities` records and opens it as the
// working city file.
inline void writetowns(const std::vector<shopat>& shops, int cities = citycount)
{
    std::vector<townrecord> records(cities);
    for (int n = 1; n <= cities; ++n) {
        townrecord& t = records[n - 1];
        t.townname = namefield(QStringLiteral("city%1").arg(n));
        for (int j = 1; j <= 4; ++j) {
            t.slotname(j) = namefield({});
            t.slotprice(j) = 1000 * n + j; // priced, but nobody's
        }
        for (const shopat& s : shops) {
            if (s.city != n)
                continue;
            t.slotowner(s.slot) = static_cast<int16_t>(s.owner);
            t.slotkind(s.slot) = static_cast<int16_t>(s.kind);
            t.slotprice(s.slot) = s.price;
            t.slotpercent(s.slot) = s.percent;
        }
    }
    writecityfile(records);
}

} // namespace brova::test
