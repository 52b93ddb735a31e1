#include "core/boardtable.h"

namespace brova {

const std::array<square, squarecount> boardtable{};

exits openexits(int) { return {false, false, false, false}; }

const square* squareat(int mapleft, int maptop)
{
    for (const square& s : boardtable)
        if (s.mapleft == mapleft && s.maptop == maptop)
            return &s;
    return nullptr;
}

} // namespace brova
