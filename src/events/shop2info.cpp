/*
 * Builds the dialog on the table row that holds menuoffer2.
 */
#include "events/shop2info.h"

#include "ui/window.h"

BROVA_WINDOW(shop2info)

namespace brova {

shop2info::shop2info() : shopinfo(2) {}

} // namespace brova
