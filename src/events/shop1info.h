#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class shop1info : public ui::navigatorwindow {
    Q_OBJECT
public:
    shop1info();
    void start(int16_t Index);
    void ibent1();
    void ibent2();
};

namespace win {
brova::shop1info& shop1info();
}

} // namespace brova
