/*
 * Sets up the shared roulette with sign +1, so its amount is income.
 */
#include "core/syunyu.h"

#include "ui/window.h"

BROVA_WINDOW(syunyu)

namespace brova {

syunyu::syunyu()
    : roulette({"収入", 3735, "ﾌﾟﾗｽ", 0x00FF0000, 495, "cash.wav", +1})
{
    syunyubox = amountbox;
}

} // namespace brova
