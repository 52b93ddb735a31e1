#include "events/shop4info.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(shop4info)

namespace brova {

shop4info::shop4info() : ui::navigatorwindow(QStringLiteral("INFORMATION"), 7695, 3840)
{
}

void shop4info::start(int16_t) {}

void shop4info::ibent1() {}

void shop4info::ibent2() {}

} // namespace brova
