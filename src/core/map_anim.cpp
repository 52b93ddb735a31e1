#include "core/map.h"

#include "core/state.h"
#include "ui/layer.h"

namespace brova {

void map::buildanimations() {}
void map::planetick() {}
void map::ship1tick() {}
void map::ship2tick() {}
void map::ship3tick() {}
void map::showtotalmoney() {}
void map::showtotalshop() {}
void map::showabout() {}

} // namespace brova
