#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class shop7info : public ui::navigatorwindow {
    Q_OBJECT
public:
    shop7info();
    void start(int16_t Index);
    void ibent1();
    void ibent2();
};

namespace win {
brova::shop7info& shop7info();
}

} // namespace brova
