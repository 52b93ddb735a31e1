/*
 * Declares the dialog that sets the player count and leads on to the name dialog or back to the
 * greeting.
 */
#pragma once
#include <QPushButton>
#include <array>

#include "ui/navigator.h"

namespace brova {

// The number of players.
class info1 : public ui::navigatorwindow {
    Q_OBJECT
public:
    info1();
    std::array<QPushButton*, 4> ninzubutton{}; // ninzubutton[i]: i + 1 players
    QPushButton* cancelbutton = nullptr;
    QTimer* mtimer = nullptr;

    // i is the button's index, 0 to 3, not the player count.
    void ninzuclick(int i);
    void cancelclick();

protected:
    void design() override;
    void onload() override;
    void showEvent(QShowEvent* e) override;
};

namespace win {
brova::info1& info1();
}

} // namespace brova
