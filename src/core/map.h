#pragma once
// The board window: the scrolling board, the status strip, the panels, the arrow pad and
// the menus. The program's start-up window and main window.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <cstdint>

#include "ui/form.h"
#include "ui/sscommand.h"

class QAction;
class QLineEdit;

namespace brova {

class map : public ui::form {
    Q_OBJECT
public:
    map();

    // Public methods, as other windows call them.
    void start();
    void position(int16_t Index);
    void pmove(int16_t Index);
    void moveenabled(int16_t Index);
    void turnchange();
    void lastbuttoncheck();
    void bankmsg();
    void ibentmsg1();
    void settown();
    void setplayer();
    void setmappos();

    // The program's start: the load handler, run once.
    void startup();

    // Controls (client area; the board's pictures measure in pixels).
    QTimer* stimer1 = nullptr;
    QTimer* stimer2 = nullptr;
    QTimer* stimer3 = nullptr;
    QTimer* ptimer = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Picture6 = nullptr;
    ui::sscommand* SSCommand1 = nullptr;
    ui::sscommand* SSCommand2 = nullptr;
    QLabel* Picture5 = nullptr;
    std::array<QPushButton*, 5> button{}; // button[1] north, [2] west, [3] south, [4] east
    QLabel* Picture4 = nullptr;
    QLabel* ninzubox = nullptr;
    QLabel* nensubox = nullptr;
    QLabel* nokoribox = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* bankmsg1 = nullptr;
    QLabel* bankmsg2 = nullptr;
    QLabel* Picture2 = nullptr;
    QLabel* namebox = nullptr;
    QLabel* moneybox = nullptr;
    QLabel* yearbox = nullptr;
    QLabel* monthbox = nullptr;
    QLabel* mappic = nullptr;
    QLabel* plane = nullptr;
    QLabel* ship1 = nullptr;
    QLabel* ship2 = nullptr;
    QLabel* ship3 = nullptr;
    std::array<QLabel*, 5> player{}; // player[1] .. player[4], the cars
    // Hidden picture holders of car i facing south, north, west and east.
    std::array<QLabel*, 5> player1{};
    std::array<QLabel*, 5> player2{};
    std::array<QLabel*, 5> player3{};
    std::array<QLabel*, 5> player4{};
    QLineEdit* Text1 = nullptr;

    // Menu items.
    QAction* savegame = nullptr;
    QAction* loadgame = nullptr;
    QAction* endgame = nullptr;
    QAction* vmoney = nullptr;
    QAction* vshop = nullptr;
    QAction* about = nullptr;

    // Steering and turns.
    void arrowclick(int16_t dir);
    // The status strip and the message line for the player whose turn begins.
    void showturn(int16_t Index);

    // Bank and events.

    // Animations and menus.
    void planetick();
    void ship1tick();
    void ship2tick();
    void ship3tick();
    void showtotalmoney();
    void showtotalshop();
    void showabout();
    // Hidden holders of the ship pictures: sswap1 a ship moving left, sswap2 moving right.
    QLabel* sswap1 = nullptr;
    QLabel* sswap2 = nullptr;
    // Each ship's way: 0 it moves left, 1 right.
    int16_t ship1dir = 0;
    int16_t ship2dir = 0;
    int16_t ship3dir = 0;

protected:
    void design() override;
    void onload() override;
    void closebox() override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildlayout();
    void buildmenus();
    void buildanimations();
    void savegameclick();
    void loadgameclick();
    void landing(int16_t i);
    void opendice();
};

namespace win {
brova::map& map();
}

} // namespace brova
