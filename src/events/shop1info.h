#pragma once
// The business-event dialog of kind 1, ラーメン屋.
#include "events/shopinfo.h"

namespace brova {

class shop1info : public shopinfo {
    Q_OBJECT
public:
    shop1info();
};

namespace win {
brova::shop1info& shop1info();
}

} // namespace brova
