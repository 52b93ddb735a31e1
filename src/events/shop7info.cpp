/*
 * Builds the dialog on row 7, whose boom plays no sound.
 */
#include "events/shop7info.h"

#include "ui/window.h"

BROVA_WINDOW(shop7info)

namespace brova {

shop7info::shop7info() : shopinfo(7) {}

} // namespace brova
