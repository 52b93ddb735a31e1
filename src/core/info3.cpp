/*
 * Asks for the length of the game in years and then starts play. The spin button and the Page Up
 * and Page Down keys step gamedata.years, and each step copies the value to Text1; OK takes the
 * number back from Text1, so the two have to stay in step. OK unloads this window and hands over
 * to the board, while CANCEL only hides it and returns to the name dialog.
 */
#include "core/info3.h"

#include <QKeyEvent>

#include "core/info2.h"
#include "core/map.h"
#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(info3)

namespace brova {

info3::info3() : ui::navigatorwindow(QStringLiteral("INFORMATION"), 7725, 3825, true)
{
    mtimer = mtimer1;
    Label1->setText(QStringLiteral("最後に、遊ぶ年数を選んでください"));
    Label2 = ui::whitelabel(client(), 150, 600, 3615, 255, QStringLiteral("キーボードで操作する場合は"));
    Label3 = ui::whitelabel(client(), 150, 960, 3615, 255, QStringLiteral("ROLLUPキーで年数が増えます"));
    Label4 = ui::whitelabel(client(), 150, 1200, 3615, 255, QStringLiteral("ROLLDOWNキーで年数が減ります"));
    Text1 = ui::textbox(client(), 1920, 1800, 375, 270);
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The player cannot type here, so the number comes from design and the spin methods, which
    // keep it from 1 to 99.
    Text1->setReadOnly(true);
    SpinButton1 = new ui::spinbutton(client());
    ui::place(SpinButton1, 2280, 1800, 150, 255);
    okbutton = ui::button(client(), 4320, 3360, 1575, 375, QStringLiteral("ＯＫ"));
    cancelbutton = ui::button(client(), 6000, 3360, 1575, 375, QStringLiteral("CANCEL"));
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(okbutton),
                       static_cast<QWidget*>(cancelbutton)})
        w->installEventFilter(this);

    connect(SpinButton1, &ui::spinbutton::up, this, &info3::spinup);
    connect(SpinButton1, &ui::spinbutton::down, this, &info3::spindown);
    connect(okbutton, &QPushButton::clicked, this, &info3::okclick);
    connect(cancelbutton, &QPushButton::clicked, this, &info3::cancelclick);

    setTabOrder(okbutton, cancelbutton);
    setTabOrder(cancelbutton, Text1);
    setTabOrder(Text1, SpinButton1);
    setTabOrder(SpinButton1, Picture1);
    ui::passfocus(Picture1, [this] { return okbutton; });
    ui::passfocus(Text1, [this] { return okbutton; });
    info3::design();
}

void info3::design()
{
    ui::navigatorwindow::design();
    Picture1->setPixmap(storedportrait());
    Text1->setText(QStringLiteral("1"));
}

void info3::onload()
{
    centeronscreen();
    // Matches the "1" that design puts in Text1, so the first step up gives 2.
    gamedata.years = 1;
    mtimer->start();
}

void info3::showEvent(QShowEvent* e)
{
    ui::navigatorwindow::showEvent(e);
    okbutton->setFocus();
}

bool info3::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == Text1 || o == okbutton || o == cancelbutton)) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_PageUp) {
            spinup();
            return true;
        }
        if (key == Qt::Key_PageDown) {
            spindown();
            return true;
        }
    }
    return ui::navigatorwindow::eventFilter(o, e);
}

void info3::spinup()
{
    gamedata.years = static_cast<int16_t>(gamedata.years + 1);
    // Wraps round: 99 + 1 gives 100, which becomes 1.
    if (gamedata.years == 100)
        gamedata.years = 1;
    Text1->setText(QString::number(gamedata.years));
}

void info3::spindown()
{
    gamedata.years = static_cast<int16_t>(gamedata.years - 1);
    // Wraps the other way: 1 - 1 gives 0, which becomes 99.
    if (gamedata.years == 0)
        gamedata.years = 99;
    Text1->setText(QString::number(gamedata.years));
}

void info3::okclick()
{
    gamedata.years = static_cast<int16_t>(Text1->text().toInt());
    mtimer->stop();
    unload();
    // Shown first because start() ends by opening the dice window modally.
    win::map().showwindow();
    win::map().start();
}

void info3::cancelclick()
{
    hidewindow(); // stays loaded: keeps its number
    win::info2().showmodal();
}

} // namespace brova
