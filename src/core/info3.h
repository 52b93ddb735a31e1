#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class info3 : public ui::navigatorwindow {
    Q_OBJECT
public:
    info3();
};

namespace win {
brova::info3& info3();
}

} // namespace brova
