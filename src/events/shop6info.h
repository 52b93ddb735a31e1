#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class shop6info : public ui::navigatorwindow {
    Q_OBJECT
public:
    shop6info();
    void start(int16_t Index);
    void ibent1();
    void ibent2();
};

namespace win {
brova::shop6info& shop6info();
}

} // namespace brova
