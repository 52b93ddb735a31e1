#pragma once
// The shared game state: the game record, the city buffer, the module-wide variables and
// the two open record files. Every window reads and writes these directly.
#include "core/records.h"
#include "ui/recordfile.h"

namespace brova {

extern gamerecord gamedata;   // the game in play
extern townrecord townbuf;    // the city read last

// The module-wide variables.
extern int16_t currentplayer;     // whose turn, 1 to 4
extern arr4<int16_t> posexit;     // exit kind of the square under each player's car
extern int16_t poskind;           // square kind of the square looked up last
extern arr4<int16_t> stepsleft;   // steps still to go, per player
extern int16_t diceface;          // the face the dice window shows
extern int16_t moveplayer;        // the player whose car the arrows move
extern arr4<int16_t> lastbutton;  // each player's last step in this round (0 none)
extern int16_t keyenabled;        // 1 while the cursor keys move the car
extern int16_t gamemode;          // 1 new game, 2 a saved game in use
extern int16_t townno;            // the city whose window is open
extern int16_t buymode;           // city window choice: 1 buy, 2 invest
extern int16_t buyslot;           // the slot chosen in the city window
extern int16_t nomoney;           // 1 when the chosen slot cannot be paid
extern int32_t paytotal;          // the visiting fee the visitor pays
extern arr4<int32_t> income;      // bank income or fees received, per player
extern int16_t eventtown;         // the city drawn for a shop event
extern int16_t eventslot;         // the slot drawn for a shop event
extern int16_t eventkind;         // the draw that chooses an event
extern int16_t choice1;           // caption number on the first offer button
extern int16_t choice2;           // caption number on the second offer button

// The data files, in the current directory.
inline constexpr const char* workingtownfile = "town0.brov";
inline constexpr const char* starttownfile = "town1.brov";
inline constexpr const char* savedtownfile = "town2.brov";
inline constexpr const char* gamefile = "player.brov";
inline constexpr int citycount = 20;

extern ui::recordfile townfile;   // file number 1: "town0.brov", records of 140 bytes
extern ui::recordfile playerfile; // file number 3: "player.brov", records of 122 bytes

// Record operations. Reading a record that is not there leaves the buffer as it was and
// answers false.
bool readcity(int n);        // record n of the working city file into townbuf
bool writecity(int n);       // townbuf as record n of the working city file
bool readgame();             // record 1 of the game file into gamedata
bool readgame(gamerecord& into); // the same into `into`, gamedata untouched
bool writegame();            // gamedata as record 1 of the game file

// Puts every shared value back to its program-start state (all zero, fields empty) and
// closes the files. For tests, which run many games in one process.
void resetstate();

} // namespace brova
