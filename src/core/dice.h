#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/form.h"

namespace brova {

class dice : public ui::form {
    Q_OBJECT
public:
    dice();
    QTimer* Timer1 = nullptr;
};

namespace win {
brova::dice& dice();
}

} // namespace brova
