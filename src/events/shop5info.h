#pragma once
// The business-event dialog of kind 5, 楽器屋.
#include "events/shopinfo.h"

namespace brova {

class shop5info : public shopinfo {
    Q_OBJECT
public:
    shop5info();
};

namespace win {
brova::shop5info& shop5info();
}

} // namespace brova
