#pragma once
// The two record types of the game and their form on disk.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace brova {

// A per-player or per-slot array of four cells, numbered 1 to 4 as the game counts them.
template <class T>
struct arr4 {
    T cell[4]{};
    T& operator()(int i) { return cell[i - 1]; }
    const T& operator()(int i) const { return cell[i - 1]; }
    bool operator==(const arr4&) const = default;
};

// A text field: 20 characters in memory, padded with spaces; 20 bytes of Shift-JIS on disk.
constexpr int fieldchars = 20;
constexpr int fieldbytes = 20;

struct gamerecord {
    int16_t players = 0;
    int16_t years = 0;
    arr4<QString> playername;
    arr4<int32_t> money;
    int16_t year = 0;
    int16_t month = 0;
    arr4<int16_t> mapleft;
    arr4<int16_t> maptop;
    int16_t shopflag = 0;
    bool operator==(const gamerecord&) const = default;
};

struct townrecord {
    QString townname;
    arr4<QString> slotname;
    arr4<int16_t> slotkind;
    arr4<int32_t> slotprice;
    arr4<int16_t> slotpercent;
    arr4<int16_t> slotowner;
    bool operator==(const townrecord&) const = default;
};

constexpr int gamerecordlen = 122;
constexpr int townrecordlen = 140;

QByteArray encode(const gamerecord& r);
QByteArray encode(const townrecord& r);
// Decoding needs exactly the record's length; a shorter buffer leaves the record as it was.
bool decode(const QByteArray& bytes, gamerecord& r);
bool decode(const QByteArray& bytes, townrecord& r);

// The field as the program keeps it: cut at the first NUL, at most 20 characters, padded
// with spaces to 20. A field without NUL is left as it is.
void cleanname(QString& field);

// A name as the windows show it: the field without the blanks around it. Blanks are every
// kind of white space, so the full-width space U+3000 and tabs go as well as half-width
// spaces; every window that shows a name trimmed trims it this way.
QString trimname(const QString& field);

// A typed text made into a field: characters that Shift-JIS cannot hold left out, then its
// first 20 characters, shortened further until its Shift-JIS form fits 20 bytes (never
// inside a double-byte character), padded to 20.
QString namefield(const QString& typed);

} // namespace brova
