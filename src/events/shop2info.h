#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class shop2info : public ui::navigatorwindow {
    Q_OBJECT
public:
    shop2info();
    void start(int16_t Index);
    void ibent1();
    void ibent2();
};

namespace win {
brova::shop2info& shop2info();
}

} // namespace brova
