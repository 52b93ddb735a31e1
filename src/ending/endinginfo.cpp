/*
 * Shows the closing message and decides what its button does. ending() loads the window and picks
 * the text; okclick() then either ends the program or hides this window and opens the results.
 * Both ask farewell(), so gamedata.players and gamedata.shopflag must not change in between, or
 * the caption and the action would disagree.
 */
#include "ending/endinginfo.h"

#include "core/state.h"
#include "ending/endinginfo2.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(endinginfo)

namespace brova {

endinginfo::endinginfo() : ui::navigatorwindow(QStringLiteral("ENDING"), 7710, 3870)
{
    mtimer = mtimer1;
    okbutton = ui::button(client(), 6000, 3360, 1575, 375, QStringLiteral("OK"));
    okbutton->setDefault(true);
    setTabOrder(okbutton, Picture1);
    connect(okbutton, &QPushButton::clicked, this, [this] { okclick(); });
    endinginfo::design();
}

bool endinginfo::farewell() { return gamedata.players == 1 || gamedata.shopflag == 0; }

void endinginfo::design()
{
    navigatorwindow::design();
    Picture1->setPixmap(storedportrait());
    Label1->clear();
    okbutton->setText(QStringLiteral("OK"));
    okbutton->setDefault(true);
}

void endinginfo::onload()
{
    centeronmap();
    mtimer->start();
    okbutton->setFocus();
}

void endinginfo::ending()
{
    // Loaded before the texts are set, because design() clears Label1 and puts the caption back to
    // OK.
    load();
    if (farewell()) {
        Label1->setText(QStringLiteral("お疲れ様、根気よくこのゲームを続けてくれてありがとうございました また遊んでね！"));
        okbutton->setText(QStringLiteral("END"));
    } else {
        Label1->setText(QStringLiteral("お疲れ様でした これまでの皆さんの業績を発表します！"));
        okbutton->setText(QStringLiteral("NEXT"));
    }
}

void endinginfo::okclick()
{
    if (farewell()) {
        ui::endprogram();
        return;
    }
    hidewindow();
    // The results are computed and filled in before the modal window is shown.
    win::endinginfo2().disprank();
    win::endinginfo2().showmodal();
}

} // namespace brova
