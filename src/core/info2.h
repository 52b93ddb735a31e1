#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class info2 : public ui::navigatorwindow {
    Q_OBJECT
public:
    info2();
};

namespace win {
brova::info2& info2();
}

} // namespace brova
