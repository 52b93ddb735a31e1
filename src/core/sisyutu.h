#pragma once
// The expense roulette ("支出"): STOP takes the amount shown from the current player's money.
#include "core/roulette.h"

namespace brova {

class sisyutu : public roulette {
    Q_OBJECT
public:
    sisyutu();
    QLabel* sisyutubox = nullptr; // the amount label
};

namespace win {
brova::sisyutu& sisyutu();
}

} // namespace brova
