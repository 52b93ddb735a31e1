#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class shop4info : public ui::navigatorwindow {
    Q_OBJECT
public:
    shop4info();
    void start(int16_t Index);
    void ibent1();
    void ibent2();
};

namespace win {
brova::shop4info& shop4info();
}

} // namespace brova
