#pragma once
// Checks of the data files' contents that need no window: whether a city file holds all
// the cities and whether a saved game record describes a game that can go on.
#include <QString>

#include "core/records.h"

namespace brova {

enum class cityfilestate { ok, missing, tooshort };

// "town1.brov" or "town2.brov" as the game finds it: there and holding all 20 cities.
cityfilestate checkcityfile(const QString& file);

// A saved game record that play can resume from: 1 to 4 players, 1 to 99 years, the year
// in play within them, a month 1 to 12 and every player's car on a square of the board.
bool gamerecordsound(const gamerecord& r);

} // namespace brova
