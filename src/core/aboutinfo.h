#pragma once
// The about box: the program's name between two icons, its date, and the navigator.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdint>

#include "ui/navigator.h"

namespace brova {

class aboutinfo : public ui::navigatorwindow {
    Q_OBJECT
public:
    aboutinfo();

    QLabel* Label2 = nullptr;   // "BROVA"
    QLabel* Picture2 = nullptr; // the icon left of the name
    QLabel* Picture3 = nullptr; // the icon right of the name
    QLabel* Label4 = nullptr;   // the date
    QPushButton* okbutton = nullptr;

protected:
    void onload() override;
};

namespace win {
brova::aboutinfo& aboutinfo();
}

} // namespace brova
