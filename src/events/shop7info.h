#pragma once
// The business-event dialog of kind 7, 遊園地.
#include "events/shopinfo.h"

namespace brova {

class shop7info : public shopinfo {
    Q_OBJECT
public:
    shop7info();
};

namespace win {
brova::shop7info& shop7info();
}

} // namespace brova
