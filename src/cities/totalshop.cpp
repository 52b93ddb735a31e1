#include "cities/totalshop.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(totalshop)

namespace brova {

totalshop::totalshop() : ui::form(QStringLiteral("TOTALSHOP"), 6000, 4000)
{
}

void totalshop::intolist() {}

void totalshop::intokindname() {}

} // namespace brova
