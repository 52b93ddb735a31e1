#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class shop5info : public ui::navigatorwindow {
    Q_OBJECT
public:
    shop5info();
    void start(int16_t Index);
    void ibent1();
    void ibent2();
};

namespace win {
brova::shop5info& shop5info();
}

} // namespace brova
