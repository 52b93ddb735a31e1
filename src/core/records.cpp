/*
 * Turns game and city records into fixed-length bytes and back, and brings names into field form.
 * The bytes carry no tags or lengths, so the order of the calls is the format: encode and decode
 * must name the same fields in the same order, and the length constants must match their sum. Text
 * goes through the Shift-JIS helpers, numbers through writer and reader, low byte first.
 */
#include "core/records.h"

#include <QList>
#include <QtEndian>

#include "ui/sjis.h"

namespace brova {

namespace {

class writer {
public:
    void i16(int16_t v) { put(static_cast<uint16_t>(v), 2); }
    void i32(int32_t v) { put(static_cast<uint32_t>(v), 4); }
    void text(const QString& s) { bytes.append(ui::sjisfield(s, fieldbytes)); }
    QByteArray bytes;

private:
    // The low byte goes first: -8 as 16 bits is 0xFFF8 and is written F8 FF.
    void put(uint32_t v, int n)
    {
        for (int i = 0; i < n; ++i)
            bytes.append(static_cast<char>((v >> (8 * i)) & 0xff));
    }
};

// Holds a reference and checks no bounds in get, so the buffer must outlive the reader and hold
// the whole record; decode tests the length before building one.
class reader {
public:
    explicit reader(const QByteArray& b) : bytes(b) {}
    int16_t i16() { return static_cast<int16_t>(get(2)); }
    int32_t i32() { return static_cast<int32_t>(get(4)); }
    QString text()
    {
        QString s = ui::fromsjis(bytes.mid(at, fieldbytes));
        // The step counts bytes, not characters: ten full-width characters already fill the 20
        // bytes.
        at += fieldbytes;
        // A field that decodes to fewer than 20 characters is completed with spaces.
        if (s.size() < fieldchars)
            s += QString(fieldchars - s.size(), QLatin1Char(' '));
        return s;
    }

private:
    uint32_t get(int n)
    {
        uint32_t v = 0;
        // char may be signed; without the cast to uint8_t a byte such as F8 would spread ones over
        // the higher bytes.
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
        at += n;
        return v;
    }
    const QByteArray& bytes;
    int at = 0;
};

} // namespace

QByteArray encode(const gamerecord& r)
{
    // 2+2, names 80, money 16, year and month 4, positions 16, flag 2: 122 bytes, gamerecordlen.
    writer w;
    w.i16(r.players);
    w.i16(r.years);
    for (int i = 1; i <= 4; ++i) w.text(r.playername(i));
    for (int i = 1; i <= 4; ++i) w.i32(r.money(i));
    w.i16(r.year);
    w.i16(r.month);
    for (int i = 1; i <= 4; ++i) w.i16(r.mapleft(i));
    for (int i = 1; i <= 4; ++i) w.i16(r.maptop(i));
    w.i16(r.shopflag);
    return w.bytes;
}

QByteArray encode(const townrecord& r)
{
    // Names 20+80, kinds 8, prices 16, percents 8, owners 8: 140 bytes, townrecordlen.
    writer w;
    w.text(r.townname);
    for (int i = 1; i <= 4; ++i) w.text(r.slotname(i));
    for (int i = 1; i <= 4; ++i) w.i16(r.slotkind(i));
    for (int i = 1; i <= 4; ++i) w.i32(r.slotprice(i));
    for (int i = 1; i <= 4; ++i) w.i16(r.slotpercent(i));
    for (int i = 1; i <= 4; ++i) w.i16(r.slotowner(i));
    return w.bytes;
}

bool decode(const QByteArray& bytes, gamerecord& r)
{
    // Tested before the first assignment, so a failed decode never leaves a half-filled record.
    if (bytes.size() < gamerecordlen)
        return false;
    reader d(bytes);
    r.players = d.i16();
    r.years = d.i16();
    for (int i = 1; i <= 4; ++i) r.playername(i) = d.text();
    for (int i = 1; i <= 4; ++i) r.money(i) = d.i32();
    r.year = d.i16();
    r.month = d.i16();
    for (int i = 1; i <= 4; ++i) r.mapleft(i) = d.i16();
    for (int i = 1; i <= 4; ++i) r.maptop(i) = d.i16();
    r.shopflag = d.i16();
    return true;
}

bool decode(const QByteArray& bytes, townrecord& r)
{
    if (bytes.size() < townrecordlen)
        return false;
    reader d(bytes);
    r.townname = d.text();
    for (int i = 1; i <= 4; ++i) r.slotname(i) = d.text();
    for (int i = 1; i <= 4; ++i) r.slotkind(i) = d.i16();
    for (int i = 1; i <= 4; ++i) r.slotprice(i) = d.i32();
    for (int i = 1; i <= 4; ++i) r.slotpercent(i) = d.i16();
    for (int i = 1; i <= 4; ++i) r.slotowner(i) = d.i16();
    return true;
}

void cleanname(QString& field)
{
    const qsizetype nul = field.indexOf(QChar(u'\0'));
    if (nul < 0)
        return;
    field.truncate(nul);
    // Cutting to 20 first keeps the padding count below from going negative.
    field = field.left(fieldchars);
    field += QString(fieldchars - field.size(), QLatin1Char(' '));
}

QString trimname(const QString& field) { return field.trimmed(); }

QString namefield(const QString& typed)
{
    // Characters that code page 932 cannot hold have no form on disk: they are left out, so
    // that the name in memory is the name that a save brings back. What remains lies in the
    // basic plane, one UTF-16 unit per character.
    QString s;
    // Going by code points keeps a surrogate pair together, so it is kept or dropped whole.
    for (const uint c : typed.toUcs4()) {
        const char32_t ch = c;
        const QString one = QString::fromUcs4(&ch, 1);
        if (ch != 0 && ui::sjisable(one))
            s += one;
        if (s.size() == fieldchars)
            break;
    }
    // Twenty full-width characters take 40 bytes, so ten are chopped and ten spaces follow in
    // memory.
    while (ui::sjislength(s) > fieldbytes)
        s.chop(1);
    return s + QString(fieldchars - s.size(), QLatin1Char(' '));
}

} // namespace brova
