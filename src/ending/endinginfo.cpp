#include "ending/endinginfo.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(endinginfo)

namespace brova {

endinginfo::endinginfo() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7695, 3840)
{
}

void endinginfo::ending() {}

} // namespace brova
