#pragma once
// The random-event window: the birthday, the boom and the recession, and the year
// notices that the board writes into it.
#include <cstdint>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class ibentinfo : public ui::navigatorwindow {
    Q_OBJECT
public:
    ibentinfo();
    // Draws the event and the player and applies the money; the window stays hidden.
    void start();
    void ibent1(); // birthday
    void ibent2(); // boom
    void ibent3(); // recession

    QLabel* bluemsgbox = nullptr;    // the gain line
    QLabel* redmsgbox = nullptr;     // the loss line
    QPushButton* okbutton = nullptr;

    int16_t eventplayer = 0; // the player drawn for a birthday

protected:
    void design() override;

private:
    void okclick();
};

namespace win {
brova::ibentinfo& ibentinfo();
}

} // namespace brova
