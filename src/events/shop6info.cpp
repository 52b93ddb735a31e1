/*
 * Builds the dialog on row 6, whose two buttons answer a threat.
 */
#include "events/shop6info.h"

#include "ui/window.h"

BROVA_WINDOW(shop6info)

namespace brova {

shop6info::shop6info() : shopinfo(6) {}

} // namespace brova
