#include "events/shop2info.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(shop2info)

namespace brova {

shop2info::shop2info() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7695, 3840)
{
}

void shop2info::start(int16_t) {}

void shop2info::ibent1() {}

void shop2info::ibent2() {}

} // namespace brova
