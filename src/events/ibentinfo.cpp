#include "events/ibentinfo.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(ibentinfo)

namespace brova {

ibentinfo::ibentinfo() : ui::navigatorwindow(QStringLiteral("INFOMATION"), 7695, 3840)
{
}

void ibentinfo::start() {}

void ibentinfo::ibent1() {}

void ibentinfo::ibent2() {}

void ibentinfo::ibent3() {}

} // namespace brova
