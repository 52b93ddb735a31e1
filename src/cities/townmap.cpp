#include "cities/townmap.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(townmap)

namespace brova {

townmap::townmap() : ui::form(QStringLiteral("TOWN"), 6000, 4000)
{
}

void townmap::disptown() {}

void townmap::sontoku() {}

void townmap::shopkind(int16_t) {}

void townmap::buynew() {}

void townmap::buymore() {}

void townmap::enoughmoney() {}

void townmap::moneychange() {}

} // namespace brova
