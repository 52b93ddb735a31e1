#include "ending/endinginfo2.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(endinginfo2)

namespace brova {

endinginfo2::endinginfo2() : ui::form(QStringLiteral("RESULT"), 6000, 4000)
{
}

void endinginfo2::disprank() {}

void endinginfo2::putdata() {}

void endinginfo2::putallrank() {}

void endinginfo2::putshoprank() {}

} // namespace brova
