// Temporary body until the single-instance lock lands.
#include "ui/singleinstance.h"

namespace brova::ui {

bool claiminstance() { return true; }

} // namespace brova::ui
