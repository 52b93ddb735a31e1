#include "events/shop5info.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(shop5info)

namespace brova {

shop5info::shop5info() : ui::navigatorwindow(QStringLiteral("INFORMATION"), 7695, 3840)
{
}

void shop5info::start(int16_t) {}

void shop5info::ibent1() {}

void shop5info::ibent2() {}

} // namespace brova
