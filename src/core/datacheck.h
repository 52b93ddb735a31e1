#pragma once
// Checks of the data files' contents that need no window: whether a city file holds all
// the cities and whether a saved game record describes a game that can go on.
#include <QString>

#include "core/records.h"

namespace brova {

enum class cityfilestate { ok, missing, tooshort, corrupt };

// "town1.brov" or "town2.brov" as the game finds it: there, holding all 20 cities, and
// each of them a city the game can play with (see citysound).
cityfilestate checkcityfile(const QString& file);

// One city record as the game writes it: every owner 0 to 4, every kind 0 to 7, no price
// or percent below zero, and every name (up to its first NUL byte) code page 932 text.
bool citysound(const QByteArray& record);

// A saved game record that play can resume from: 1 to 4 players, 1 to 99 years, the year
// in play within them, a month 1 to 12 and every player's car on a square of the board.
bool gamerecordsound(const gamerecord& r);

} // namespace brova
