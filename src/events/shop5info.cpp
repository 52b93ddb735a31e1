/*
 * Builds the dialog on the table row that holds eventoffer5.
 */
#include "events/shop5info.h"

#include "ui/window.h"

BROVA_WINDOW(shop5info)

namespace brova {

shop5info::shop5info() : shopinfo(5) {}

} // namespace brova
