#include "core/sisyutu.h"

#include "core/state.h"
#include "ui/layer.h"
#include "ui/window.h"

BROVA_WINDOW(sisyutu)

namespace brova {

sisyutu::sisyutu() : ui::form(QStringLiteral("支出"), 3000, 2000)
{
}

} // namespace brova
