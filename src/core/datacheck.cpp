#include "core/datacheck.h"

#include <QFileInfo>

#include "core/boardtable.h"

namespace brova {

namespace {
constexpr int cities = 20;
}

cityfilestate checkcityfile(const QString& file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return cityfilestate::missing;
    if (info.size() < qint64(cities) * townrecordlen)
        return cityfilestate::tooshort;
    return cityfilestate::ok;
}

bool gamerecordsound(const gamerecord& r)
{
    if (r.players < 1 || r.players > 4 || r.years < 1 || r.years > 99)
        return false;
    if (r.year < 1 || r.year > r.years || r.month < 1 || r.month > 12)
        return false;
    // Every car in the game stands on a square: play goes on from the square under it.
    for (int p = 1; p <= r.players; ++p)
        if (!squareat(r.mapleft(p), r.maptop(p)))
            return false;
    return true;
}

} // namespace brova
