#pragma once
// The business-event dialog of kind 6, ホテル.
#include "events/shopinfo.h"

namespace brova {

class shop6info : public shopinfo {
    Q_OBJECT
public:
    shop6info();
};

namespace win {
brova::shop6info& shop6info();
}

} // namespace brova
