#include "core/info0.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(info0)

namespace brova {

info0::info0() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7695, 3855)
{
}

} // namespace brova
