/*
 * Builds the dialog on the table row that holds menuoffer1.
 */
#include "events/shop1info.h"

#include "ui/window.h"

BROVA_WINDOW(shop1info)

namespace brova {

shop1info::shop1info() : shopinfo(1) {}

} // namespace brova
