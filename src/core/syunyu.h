#pragma once
// The income roulette ("収入"): STOP adds the amount shown to the current player's money.
#include "core/roulette.h"

namespace brova {

class syunyu : public roulette {
    Q_OBJECT
public:
    syunyu();
    QLabel* syunyubox = nullptr; // the amount label
};

namespace win {
brova::syunyu& syunyu();
}

} // namespace brova
