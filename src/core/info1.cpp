#include "core/info1.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(info1)

namespace brova {

info1::info1() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7725, 3870)
{
}

} // namespace brova
