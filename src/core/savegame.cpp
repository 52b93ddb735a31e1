// Temporary bodies until the save slot lands: the plain steps, without checks.
#include "core/savegame.h"

#include "core/state.h"

namespace brova {

bool savetoslot()
{
    townfile.close();
    ui::copyfile(workingtownfile, savedtownfile);
    townfile.open(workingtownfile, townrecordlen);
    writegame();
    gamemode = 2;
    return true;
}

bool loadfromslot()
{
    townfile.close();
    ui::copyfile(savedtownfile, workingtownfile);
    townfile.open(workingtownfile, townrecordlen);
    gamemode = 2;
    readgame();
    return true;
}

} // namespace brova
