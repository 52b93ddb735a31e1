#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/form.h"

namespace brova {

class totalshop : public ui::form {
    Q_OBJECT
public:
    totalshop();
    void intolist();
    void intokindname();
};

namespace win {
brova::totalshop& totalshop();
}

} // namespace brova
