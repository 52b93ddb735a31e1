#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/form.h"

namespace brova {

class endinginfo2 : public ui::form {
    Q_OBJECT
public:
    endinginfo2();
    void disprank();
    void putdata();
    void putallrank();
    void putshoprank();
};

namespace win {
brova::endinginfo2& endinginfo2();
}

} // namespace brova
