#include "events/shop3info.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(shop3info)

namespace brova {

shop3info::shop3info() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7695, 3840)
{
}

void shop3info::start(int16_t) {}

void shop3info::ibent1() {}

void shop3info::ibent2() {}

} // namespace brova
