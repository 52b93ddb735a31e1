#include "core/aboutinfo.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(aboutinfo)

namespace brova {

aboutinfo::aboutinfo() : ui::navigatorwindow(QStringLiteral("ABOUT"), 6000, 3000)
{
}

} // namespace brova
