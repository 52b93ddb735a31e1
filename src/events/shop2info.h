#pragma once
// The business-event dialog of kind 2, レストラン.
#include "events/shopinfo.h"

namespace brova {

class shop2info : public shopinfo {
    Q_OBJECT
public:
    shop2info();
};

namespace win {
brova::shop2info& shop2info();
}

} // namespace brova
