#include "core/datacheck.h"

#include <QFile>
#include <QFileInfo>

#include "core/boardtable.h"
#include "core/shopkinds.h"
#include "ui/sjis.h"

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
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return cityfilestate::missing;
    for (int r = 1; r <= cities; ++r)
        if (!citysound(f.read(townrecordlen)))
            return cityfilestate::corrupt;
    return cityfilestate::ok;
}

bool citysound(const QByteArray& record)
{
    townrecord t;
    if (!decode(record, t))
        return false;
    for (int s = 1; s <= 4; ++s) {
        if (t.slotowner(s) < 0 || t.slotowner(s) > 4 || t.slotkind(s) < 0 || t.slotkind(s) > kindcount)
            return false;
        if (t.slotprice(s) < 0 || t.slotpercent(s) < 0)
            return false;
    }
    // The five names: the city's, then the four places'. What follows a NUL is never shown.
    for (int n = 0; n < 5; ++n) {
        const QByteArray name = record.mid(n * fieldbytes, fieldbytes);
        const qsizetype nul = name.indexOf('\0');
        if (!ui::sjisdecodes(nul < 0 ? name : name.left(nul)))
            return false;
    }
    return true;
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
