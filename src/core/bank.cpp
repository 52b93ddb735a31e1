#include "core/bank.h"

#include <cmath>

#include "core/money.h"
#include "core/state.h"
#include "ui/layer.h"

namespace brova {

int32_t rouletteamount(int16_t number, int16_t year)
{
    return clampmoney(double(number) * 100 * year);
}

int32_t addslotincome(int32_t income, int32_t price, int16_t percent)
{
    const int64_t product = static_cast<int64_t>(price) * percent;
    const double sum = static_cast<double>(income) + static_cast<double>(product) / 100.0;
    return clampmoney(std::nearbyint(sum));
}

int32_t addcityincome(int32_t income, const townrecord& town, int16_t player)
{
    for (int s = 1; s <= 4; ++s)
        if (town.slotowner(s) == player)
            income = addslotincome(income, town.slotprice(s), town.slotpercent(s));
    return income;
}

int32_t shopincome(int16_t player)
{
    int32_t total = 0;
    for (int r = 1; r <= citycount; ++r) {
        if (!readcity(r))
            continue; // never count the previous city's shops a second time
        total = addcityincome(total, townbuf, player);
    }
    return total;
}

QString bankownerline(const QString& playername)
{
    return trimname(playername) + QStringLiteral("の所有している店の収入が入りました");
}

QString bankamountline(int32_t amount)
{
    return QStringLiteral("プラス") + QString::number(amount) + QStringLiteral("ビーズ");
}

bool hasowner(const townrecord& town)
{
    for (int s = 1; s <= 4; ++s)
        if (town.slotowner(s) != 0)
            return true;
    return false;
}

bool anyownedplace()
{
    townrecord t;
    QByteArray bytes;
    for (int r = 1; r <= citycount; ++r)
        if (townfile.read(r, bytes) && decode(bytes, t) && hasowner(t))
            return true;
    return false;
}

bool drawshopevent(const std::function<void()>& afterread)
{
    // A game record that says a shop was bought beside city records without any owner can
    // only come from files changed outside the game; the draw below would never end.
    if (!anyownedplace())
        return false;
    // An unreadable city is never the one drawn (the buffer would still hold another).
    bool found = false;
    do {
        eventtown = static_cast<int16_t>(ui::randomdraw(citycount));
        if (!readcity(eventtown))
            continue;
        if (afterread)
            afterread();
        found = hasowner(townbuf);
    } while (!found);
    do {
        eventslot = static_cast<int16_t>(ui::randomdraw(4));
    } while (townbuf.slotowner(eventslot) == 0);
    return true;
}

} // namespace brova
