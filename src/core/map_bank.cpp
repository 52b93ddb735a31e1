#include "core/map.h"

#include "core/bank.h"
#include "core/money.h"
#include "core/state.h"
#include "events/ibentinfo.h"
#include "events/shop1info.h"
#include "events/shop2info.h"
#include "events/shop3info.h"
#include "events/shop4info.h"
#include "events/shop5info.h"
#include "events/shop6info.h"
#include "events/shop7info.h"
#include "ui/layer.h"

namespace brova {

void map::bankmsg()
{
    const int16_t p = currentplayer;
    income(p) = 0;
    income(p) = shopincome(p);
    ui::playsound(QStringLiteral("cash.wav"));
    ui::playsound(QStringLiteral("cash.wav"));
    if (bankmsg1)
        bankmsg1->setText(bankownerline(gamedata.playername(p)));
    if (bankmsg2)
        bankmsg2->setText(bankamountline(income(p)));
    addmoney(gamedata.money(p), income(p));
}

namespace {

template <class dialog>
void openshopevent(dialog& d)
{
    d.start(eventslot);
    d.showmodal();
}

} // namespace

void map::ibentmsg1()
{
    // Without any owned place (also when the game record claims a purchase that the city
    // file does not hold) the square brings a general event.
    if (gamedata.shopflag == 0 || !drawshopevent([this] { settown(); })) {
        win::ibentinfo().start();
        win::ibentinfo().showmodal();
        return;
    }
    switch (townbuf.slotkind(eventslot)) {
    case 1: openshopevent(win::shop1info()); break;
    case 2: openshopevent(win::shop2info()); break;
    case 3: openshopevent(win::shop3info()); break;
    case 4: openshopevent(win::shop4info()); break;
    case 5: openshopevent(win::shop5info()); break;
    case 6: openshopevent(win::shop6info()); break;
    case 7: openshopevent(win::shop7info()); break;
    default: break; // a place without a known kind opens nothing
    }
}

} // namespace brova
