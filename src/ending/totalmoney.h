#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/form.h"

namespace brova {

class totalmoney : public ui::form {
    Q_OBJECT
public:
    totalmoney();
    void putdata();
};

namespace win {
brova::totalmoney& totalmoney();
}

} // namespace brova
