/*
 * Builds message text from names and amounts; the sign is a word, so callers pass a loss as a
 * positive amount: 500 reads マイナス500.
 */
#include "core/moneylines.h"

#include "core/state.h"

namespace brova {

QString trimmedname(int player) { return trimname(gamedata.playername(player)); }

QString gainline(const QString& who, int32_t amount)
{
    return who + QStringLiteral("はプラス") + QString::number(amount) + QStringLiteral("ﾋﾞｰｽﾞ");
}

QString lossline(const QString& who, int32_t amount)
{
    return who + QStringLiteral("はマイナス") + QString::number(amount) + QStringLiteral("ﾋﾞｰｽﾞ");
}

} // namespace brova
