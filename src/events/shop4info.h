#pragma once
// The business-event dialog of kind 4, 本屋.
#include "events/shopinfo.h"

namespace brova {

class shop4info : public shopinfo {
    Q_OBJECT
public:
    shop4info();
};

namespace win {
brova::shop4info& shop4info();
}

} // namespace brova
