#pragma once
// Every window of the game by the name its code gives it, for tests that walk them all in a
// table ("map", "info0", "shop3info" ...).
#include <QString>
#include <memory>

#include "cities/shop.h"
#include "cities/totalshop.h"
#include "cities/townmap.h"
#include "core/aboutinfo.h"
#include "core/dice.h"
#include "core/info0.h"
#include "core/info1.h"
#include "core/info2.h"
#include "core/info3.h"
#include "core/map.h"
#include "core/sisyutu.h"
#include "core/syunyu.h"
#include "ending/endinginfo.h"
#include "ending/endinginfo2.h"
#include "ending/totalmoney.h"
#include "events/ibentinfo.h"
#include "events/shop1info.h"
#include "events/shop2info.h"
#include "events/shop3info.h"
#include "events/shop4info.h"
#include "events/shop5info.h"
#include "events/shop6info.h"
#include "events/shop7info.h"
#include "core/state.h"
#include "testsupport.h"
#include "boarddriver.h"
#include "ui/form.h"

namespace brova::test {

// The window of that name; null for a name the game has no window of.
inline ui::form* windownamed(const QString& name)
{
    if (name == "map") return &win::map();
    if (name == "info0") return &win::info0();
    if (name == "info1") return &win::info1();
    if (name == "info2") return &win::info2();
    if (name == "info3") return &win::info3();
    if (name == "dice") return &win::dice();
    if (name == "syunyu") return &win::syunyu();
    if (name == "sisyutu") return &win::sisyutu();
    if (name == "aboutinfo") return &win::aboutinfo();
    if (name == "townmap") return &win::townmap();
    if (name == "shop") return &win::shop();
    if (name == "totalshop") return &win::totalshop();
    if (name == "ibentinfo") return &win::ibentinfo();
    if (name == "totalmoney") return &win::totalmoney();
    if (name == "endinginfo") return &win::endinginfo();
    if (name == "endinginfo2") return &win::endinginfo2();
    if (name.size() == 9 && name.startsWith("shop") && name.endsWith("info")) {
        const int kind = name.mid(4, 1).toInt();
        if (kind >= 1 && kind <= 7)
            return &shopdialog(kind);
    }
    return nullptr;
}

// One test binary's session with the windows: a scratch data folder with the start data,
// the board loaded as the program loads it, four players with the default names. Hides
// every window at its end.
struct windowsession {
    windowsession()
    {
        catchprogramend();
        dir = std::make_unique<datadir>(true);
        loadboard();
        gamedata.players = 4;
        for (int k = 1; k <= 4; ++k)
            gamedata.playername(k) = defaultname(k);
    }
    ~windowsession() { hideall(); }
    std::unique_ptr<datadir> dir;
};

// Shared state cleared; two players in year 1, player 1 ("たろう") owning slot 1 of the open
// city, a shop of `kind` named "駅前店".
inline void ownedshop(int kind)
{
    resetstate();
    gamedata.players = 2;
    gamedata.years = 5;
    gamedata.year = 1;
    gamedata.month = 1;
    gamedata.shopflag = 1;
    gamedata.playername(1) = field(QStringLiteral("たろう"));
    gamedata.playername(2) = defaultname(2);
    gamedata.money(1) = gamedata.money(2) = 1000;
    currentplayer = 1;
    townbuf.slotname(1) = field(QStringLiteral("駅前店"));
    townbuf.slotkind(1) = int16_t(kind);
    townbuf.slotowner(1) = 1;
}

} // namespace brova::test
