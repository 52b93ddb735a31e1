/*
 * Builds the dialog on the table row that holds eventoffer4.
 */
#include "events/shop4info.h"

#include "ui/window.h"

BROVA_WINDOW(shop4info)

namespace brova {

shop4info::shop4info() : shopinfo(4) {}

} // namespace brova
