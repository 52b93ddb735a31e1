#include "core/syunyu.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(syunyu)

namespace brova {

syunyu::syunyu() : ui::form(QStringLiteral("収入"), 3000, 2000)
{
}

} // namespace brova
