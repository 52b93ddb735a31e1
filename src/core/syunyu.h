#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/form.h"

namespace brova {

class syunyu : public ui::form {
    Q_OBJECT
public:
    syunyu();
    QTimer* Timer1 = nullptr;
};

namespace win {
brova::syunyu& syunyu();
}

} // namespace brova
