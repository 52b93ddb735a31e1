#pragma once
#include <cstdint>
#include <QLabel>
#include <QTimer>

#include "ui/form.h"

namespace brova {

class townmap : public ui::form {
    Q_OBJECT
public:
    townmap();
    void disptown();
    void sontoku();
    void shopkind(int16_t Index);
    void buynew();
    void buymore();
    void enoughmoney();
    void moneychange();
};

namespace win {
brova::townmap& townmap();
}

} // namespace brova
