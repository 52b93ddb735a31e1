#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/navigator.h"

namespace brova {

class endinginfo : public ui::navigatorwindow {
    Q_OBJECT
public:
    endinginfo();
    void ending();
};

namespace win {
brova::endinginfo& endinginfo();
}

} // namespace brova
