#include "core/map.h"

#include "core/state.h"
#include "ui/layer.h"

namespace brova {

void map::pmove(int16_t) {}
void map::moveenabled(int16_t) {}
void map::lastbuttoncheck() {}
void map::setmappos() {}
void map::arrowclick(int16_t) {}
void map::turnchange() {}

} // namespace brova
