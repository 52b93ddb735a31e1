#include "events/shop6info.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(shop6info)

namespace brova {

shop6info::shop6info() : ui::navigatorwindow(QStringLiteral("INFORMATION"), 7695, 3840)
{
}

void shop6info::start(int16_t) {}

void shop6info::ibent1() {}

void shop6info::ibent2() {}

} // namespace brova
