#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class info1 : public ui::navigatorwindow {
    Q_OBJECT
public:
    info1();
};

namespace win {
brova::info1& info1();
}

} // namespace brova
