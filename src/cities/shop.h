#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class shop : public ui::navigatorwindow {
    Q_OBJECT
public:
    shop();
};

namespace win {
brova::shop& shop();
}

} // namespace brova
