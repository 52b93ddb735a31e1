/*
 * Asks how many people play and stores the answer in gamedata.players before the name dialog
 * opens. Choosing a number unloads this window and moves forward; CANCEL only hides it and returns
 * to the greeting.
 */
#include "core/info1.h"

#include "core/info0.h"
#include "core/info2.h"
#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(info1)

namespace brova {

info1::info1() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7725, 3870)
{
    mtimer = mtimer1;
    Label1->setText(QStringLiteral("何人で遊びますか？"));
    const char16_t* captions[4] = {u"１人", u"２人", u"３人", u"４人"};
    const int lefts[4] = {240, 1320, 2400, 3480};
    for (int i = 0; i < 4; ++i) {
        ninzubutton[i] = ui::button(client(), lefts[i], 3360, 735, 375, QString::fromUtf16(captions[i]));
        // i is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(ninzubutton[i], &QPushButton::clicked, this, [this, i] { ninzuclick(i); });
    }
    cancelbutton = ui::button(client(), 6000, 3360, 1575, 375, QStringLiteral("CANCEL"));
    connect(cancelbutton, &QPushButton::clicked, this, &info1::cancelclick);

    for (int i = 0; i < 3; ++i)
        setTabOrder(ninzubutton[i], ninzubutton[i + 1]);
    setTabOrder(ninzubutton[3], cancelbutton);
    setTabOrder(cancelbutton, Picture1);
    ui::passfocus(Picture1, [this] { return ninzubutton[0]; });
    info1::design();
}

void info1::design()
{
    ui::navigatorwindow::design();
    Picture1->setPixmap(storedportrait());
}

void info1::onload()
{
    centeronscreen();
    mtimer->start();
}

void info1::showEvent(QShowEvent* e)
{
    ui::navigatorwindow::showEvent(e);
    ninzubutton[0]->setFocus();
}

void info1::ninzuclick(int i)
{
    // Stored before info2 loads, since info2::onload shows one name row per player: the third
    // button has i = 2, stores 3, and rows 0 to 2 appear.
    gamedata.players = static_cast<int16_t>(i + 1);
    mtimer->stop();
    unload();
    win::info2().load();
    win::info2().showmodal();
}

void info1::cancelclick()
{
    hidewindow(); // stays loaded
    win::info0().showmodal();
}

} // namespace brova
