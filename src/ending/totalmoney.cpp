#include "ending/totalmoney.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(totalmoney)

namespace brova {

totalmoney::totalmoney() : ui::form(QStringLiteral("TOTALMONEY"), 6000, 4000)
{
}

void totalmoney::putdata() {}

} // namespace brova
