/*
 * Runs the opening dialog that map::startup shows modally, with three ways out. A new game goes on
 * to the dialog that asks for the number of players, while a saved game skips the set-up dialogs
 * and goes straight to the board. Both ways prepare their data first and close this window only
 * once that has worked.
 */
#include "core/info0.h"

#include "core/info1.h"
#include "core/map.h"
#include "core/savegame.h"
#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(info0)

namespace brova {

info0::info0() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7695, 3855)
{
    mtimer = mtimer1;
    Label1->setText(QStringLiteral("はじめまして、ナビゲーターを担当させていただきますタベルロといいます"));
    Command1 = ui::button(client(), 240, 3360, 1575, 375, QStringLiteral("はじめて"));
    Command2 = ui::button(client(), 2640, 3360, 1575, 375, QStringLiteral("つづき"));
    cancelbutton = ui::button(client(), 6000, 3360, 1575, 375, QStringLiteral("END"));
    Label2 = ui::label(client(), 150, 720, 4095, 615,
                       QStringLiteral("初めてやる人と、最初からやり直したい人は            \n「はじめて」を、"));
    Label3 = ui::label(client(), 150, 1080, 4095, 615,
                       QStringLiteral("セーブデータをロードしたい人は「つづき」をクリックしてください"));
    Label4 = ui::label(client(), 150, 1680, 4095, 615,
                       QStringLiteral("なお、このゲームはキーボードでも操作できます     \n"
                                      "カーソルキーまたはTABキーで選んで、リターンキーで決定します"));
    // The runs of spaces end a line: "「はじめて」" and "カーソルキー" begin the next line whole
    // whatever the font's widths, instead of being broken after the spaces.
    for (QLabel* l : {Label2, Label3, Label4})
        l->setAttribute(Qt::WA_TranslucentBackground);

    setTabOrder(Command1, Command2);
    setTabOrder(Command2, cancelbutton);
    setTabOrder(cancelbutton, Picture1);
    ui::passfocus(Picture1, [this] { return Command1; });

    connect(Command1, &QPushButton::clicked, this, &info0::newgameclick);
    connect(Command2, &QPushButton::clicked, this, &info0::continueclick);
    connect(cancelbutton, &QPushButton::clicked, this, &info0::endclick);
    info0::design();
}

void info0::design()
{
    ui::navigatorwindow::design();
    Picture1->setPixmap(storedportrait());
}

void info0::onload()
{
    centeronscreen();
    mtimer->start();
}

void info0::showEvent(QShowEvent* e)
{
    ui::navigatorwindow::showEvent(e);
    // Set on every show, so a player who comes back from info1 by CANCEL starts at the first
    // choice again.
    Command1->setFocus();
}

void info0::newgameclick()
{
    if (!newfromstartdata())
        return; // the greeting stays
    mtimer->stop();
    unload();
    win::info1().showmodal();
}

void info0::continueclick()
{
    // Failure returns before the timer stops and the window unloads, so the player can still pick
    // another button.
    if (!continuefromslot())
        return;
    mtimer->stop();
    unload();
    // The board must be up before start(), which ends by opening the dice window modally.
    win::map().showwindow();
    win::map().start();
}

void info0::endclick() { ui::endprogram(); }

} // namespace brova
