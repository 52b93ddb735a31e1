#pragma once
// The kinds of shop a place may hold, numbered 1 to 7 as the city file keeps them
// (0: no shop).
#include <QString>

namespace brova {

inline constexpr int kindcount = 7; // shop kinds 1 to 7

// The name of a kind, "ラーメン屋" ... "遊園地"; empty for 0 and for any number past 1 to 7.
QString kindname(int kind);

} // namespace brova
