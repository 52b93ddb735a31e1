#pragma once
// The lines the message windows write about players and their money.
#include <QString>
#include <cstdint>

namespace brova {

// A player's name (slot 1 to 4) as the messages write it, without the field's padding.
QString trimmedname(int player);
// "WHOはプラスNﾋﾞｰｽﾞ": what a player, or a group of them, receives.
QString gainline(const QString& who, int32_t amount);
// "WHOはマイナスNﾋﾞｰｽﾞ": what a player, or a group of them, pays.
QString lossline(const QString& who, int32_t amount);

} // namespace brova
