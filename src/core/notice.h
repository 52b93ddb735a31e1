#pragma once
// The navigator's notice: a short message in a navigator window with the neutral portrait
// and one "ＯＫ" button. The game tells the player about a problem this way.
#include <QPushButton>

#include "ui/navigator.h"

namespace brova {

class notice : public ui::navigatorwindow {
    Q_OBJECT
public:
    notice();
    QPushButton* okbutton = nullptr;

protected:
    void design() override;
    void onload() override;
};

// Shows the text modally; returns when the player has pressed ＯＫ.
void shownotice(const QString& text);

namespace win {
brova::notice& notice();
}

} // namespace brova
