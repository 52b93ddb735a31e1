#include "core/dice.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(dice)

namespace brova {

dice::dice() : ui::form(QStringLiteral("DICE"), 1695, 1230)
{
}

} // namespace brova
