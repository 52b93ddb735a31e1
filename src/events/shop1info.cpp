#include "events/shop1info.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(shop1info)

namespace brova {

shop1info::shop1info() : ui::navigatorwindow(QStringLiteral("INFORMATION"), 7695, 3840)
{
}

void shop1info::start(int16_t) {}

void shop1info::ibent1() {}

void shop1info::ibent2() {}

} // namespace brova
