#pragma once
// The save slot ("town2.brov" with record 1 of "player.brov") and the start data: every
// whole-file operation on the data files, checked, with the navigator's message on failure.
namespace brova {

// SAVE: the working cities become "town2.brov" and the game record record 1 of
// "player.brov". Both are written beside their targets first and renamed over them only
// when both are whole, so a failure leaves the previous slot as it was; the player is told
// and play goes on. True when the game was saved.
bool savetoslot();

// LOAD: checks the slot, then copies the saved cities over the working city file, opens it
// again, sets the game mode to 2 and reads the saved game record. A missing or short slot
// is told to the player and changes nothing. True when the board must now call map.start().
bool loadfromslot();

// The greeting's "つづき": checks the slot, copies the saved cities over the working city
// file, sets the game mode to 2 and opens the game file; the record itself is read by
// map.start(). False (after the message) when the slot is missing or short.
bool continuefromslot();

// The greeting's "はじめて": checks that the game file can be written and that the start data
// is whole, then copies the start data over the working city file; sets the game mode to 1.
// False (after the message) when "player.brov" cannot be opened for writing or "town1.brov"
// is missing, short or corrupt; nothing has changed then.
bool newfromstartdata();

// A change to the city in the window: townbuf written as record townno of the working city
// file. When the write fails the player is told that the change is not kept on disk.
bool storecity();

} // namespace brova
