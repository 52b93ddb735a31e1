#include "core/map.h"

#include "core/state.h"
#include "ui/layer.h"

namespace brova {

void map::bankmsg() {}
void map::ibentmsg1() {}

} // namespace brova
