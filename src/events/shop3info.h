#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class shop3info : public ui::navigatorwindow {
    Q_OBJECT
public:
    shop3info();
    void start(int16_t Index);
    void ibent1();
    void ibent2();
};

namespace win {
brova::shop3info& shop3info();
}

} // namespace brova
