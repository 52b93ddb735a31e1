#include "core/info2.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(info2)

namespace brova {

info2::info2() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7725, 3870)
{
}

} // namespace brova
