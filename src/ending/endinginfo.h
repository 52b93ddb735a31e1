#pragma once
#include <cstdint>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

// The closing message: a farewell that ends the program, or the announcement of the
// results, whose button leads on to the results window.
class endinginfo : public ui::navigatorwindow {
    Q_OBJECT
public:
    endinginfo();
    // Loads the window (centred on the board, the mouth moving) and sets the message and
    // the button's caption.
    void ending();

    // A game of one player, or one in which no shop was bought, has no results to show.
    static bool farewell();

    QPushButton* okbutton = nullptr;
    QTimer* mtimer = nullptr; // the mouth's timer, 300 ms from the load

protected:
    void design() override;
    void onload() override;

private:
    void okclick();
};

namespace win {
brova::endinginfo& endinginfo();
}

} // namespace brova
