/*
 * Keeps the shared game values and moves whole records between two buffers and two files, decoding
 * on the way in and encoding on the way out. Nothing here opens the files, so that must happen
 * first. townbuf does not remember its city: writecity stores it under whatever number it is
 * given.
 */
#include "core/state.h"

namespace brova {

gamerecord gamedata;
townrecord townbuf;

int16_t currentplayer = 0;
arr4<int16_t> posexit;
int16_t poskind = 0;
arr4<int16_t> stepsleft;
int16_t diceface = 0;
int16_t moveplayer = 0;
arr4<int16_t> lastbutton;
int16_t keyenabled = 0;
int16_t gamemode = 0;
int16_t townno = 0;
int16_t buymode = 0;
int16_t buyslot = 0;
int16_t nomoney = 0;
int32_t paytotal = 0;
arr4<int32_t> income;
int16_t eventtown = 0;
int16_t eventslot = 0;
int16_t eventkind = 0;
int16_t choice1 = 0;
int16_t choice2 = 0;

ui::recordfile townfile;
ui::recordfile playerfile;

bool readcity(int n)
{
    QByteArray b;
    // False means either a failed read or bytes that decode refuses; decode runs only after a
    // successful read.
    return townfile.read(n, b) && decode(b, townbuf);
}

bool writecity(int n) { return townfile.write(n, encode(townbuf)); }

bool readgame(gamerecord& into)
{
    QByteArray b;
    return playerfile.read(1, b) && decode(b, into);
}

bool readgame() { return readgame(gamedata); }

bool writegame() { return playerfile.write(1, encode(gamedata)); }

// A shared variable added above needs a line here too, or its value carries over into the next
// game.
void resetstate()
{
    // Neither buffer is written out first, so unsaved changes are lost.
    townfile.close();
    playerfile.close();
    gamedata = {};
    townbuf = {};
    currentplayer = 0;
    posexit = {};
    poskind = 0;
    stepsleft = {};
    diceface = 0;
    moveplayer = 0;
    lastbutton = {};
    keyenabled = 0;
    gamemode = 0;
    townno = 0;
    buymode = 0;
    buyslot = 0;
    nomoney = 0;
    paytotal = 0;
    income = {};
    eventtown = 0;
    eventslot = 0;
    eventkind = 0;
    choice1 = 0;
    choice2 = 0;
}

} // namespace brova
