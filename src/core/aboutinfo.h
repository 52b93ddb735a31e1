#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class aboutinfo : public ui::navigatorwindow {
    Q_OBJECT
public:
    aboutinfo();
};

namespace win {
brova::aboutinfo& aboutinfo();
}

} // namespace brova
