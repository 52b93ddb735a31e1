#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class ibentinfo : public ui::navigatorwindow {
    Q_OBJECT
public:
    ibentinfo();
    void start();
    void ibent1();
    void ibent2();
    void ibent3();
};

namespace win {
brova::ibentinfo& ibentinfo();
}

} // namespace brova
