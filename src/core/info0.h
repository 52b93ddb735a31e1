#pragma once
#include <QLabel>
#include <QPushButton>

#include "ui/navigator.h"

namespace brova {

// The greeting: a new game, the saved game, or the end of the program.
class info0 : public ui::navigatorwindow {
    Q_OBJECT
public:
    info0();
    QPushButton* Command1 = nullptr;     // "はじめて"
    QPushButton* Command2 = nullptr;     // "つづき"
    QPushButton* cancelbutton = nullptr; // "END"
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QTimer* mtimer = nullptr;

    void newgameclick();
    void continueclick();
    void endclick();

protected:
    void design() override;
    void onload() override;
    void showEvent(QShowEvent* e) override;
};

namespace win {
brova::info0& info0();
}

} // namespace brova
