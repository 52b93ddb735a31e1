#include "cities/shop.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(shop)

namespace brova {

shop::shop() : ui::navigatorwindow(QStringLiteral("SHOP"), 6000, 4000)
{
}

} // namespace brova
