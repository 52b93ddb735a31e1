#pragma once
// The one save slot: "town2.brov" with record 1 of "player.brov".

namespace brova {

// SAVE: the working cities and the game record into the save slot.
bool savetoslot();
// LOAD: the save slot back into the working cities and the game record; true when the
// board must now start the loaded game.
bool loadfromslot();

} // namespace brova
