#include "events/shop7info.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(shop7info)

namespace brova {

shop7info::shop7info() : ui::navigatorwindow(QStringLiteral("INFORMATION"), 7695, 3840)
{
}

void shop7info::start(int16_t) {}

void shop7info::ibent1() {}

void shop7info::ibent2() {}

} // namespace brova
