/*
 * Sets up the shared roulette with sign -1, so its amount is an expense.
 */
#include "core/sisyutu.h"

#include "ui/window.h"

BROVA_WINDOW(sisyutu)

namespace brova {

sisyutu::sisyutu()
    : roulette({"支出", 3750, "ﾏｲﾅｽ", 0x000000FF, 615, "lost.wav", -1})
{
    sisyutubox = amountbox;
}

} // namespace brova
