#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class info0 : public ui::navigatorwindow {
    Q_OBJECT
public:
    info0();
};

namespace win {
brova::info0& info0();
}

} // namespace brova
