#include "core/info3.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(info3)

namespace brova {

info3::info3() : ui::navigatorwindow(QStringLiteral("INFORMATION"), 7725, 3825, true)
{
}

} // namespace brova
