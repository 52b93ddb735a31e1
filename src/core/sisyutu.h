#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/form.h"

namespace brova {

class sisyutu : public ui::form {
    Q_OBJECT
public:
    sisyutu();
    QTimer* Timer1 = nullptr;
};

namespace win {
brova::sisyutu& sisyutu();
}

} // namespace brova
