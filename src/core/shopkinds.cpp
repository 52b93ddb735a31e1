/*
 * Looks up the name of a shop kind in a fixed table.
 */
#include "core/shopkinds.h"

namespace brova {

QString kindname(int kind)
{
    static const char16_t* const names[kindcount] = {u"ラーメン屋", u"レストラン", u"コンビニ", u"本屋",
                                                     u"楽器屋",     u"ホテル",     u"遊園地"};
    // Kinds count from 1 and the table from 0: kind 1 reads names[0], kind 7 reads names[6].
    return kind >= 1 && kind <= kindcount ? QString::fromUtf16(names[kind - 1]) : QString();
}

} // namespace brova
