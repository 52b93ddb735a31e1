/*
 * Builds the dialog on row 3, which leaves it without choice buttons.
 */
#include "events/shop3info.h"

#include "ui/window.h"

BROVA_WINDOW(shop3info)

namespace brova {

shop3info::shop3info() : shopinfo(3) {}

} // namespace brova
