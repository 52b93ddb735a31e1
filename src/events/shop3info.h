#pragma once
// The business-event dialog of kind 3, コンビニ.
#include "events/shopinfo.h"

namespace brova {

class shop3info : public shopinfo {
    Q_OBJECT
public:
    shop3info();
};

namespace win {
brova::shop3info& shop3info();
}

} // namespace brova
