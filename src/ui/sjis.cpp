/*
 * Converts between QString and CP932 bytes through iconv, with text passing as little-endian
 * UCS-4, four bytes a character. The yes-or-no checks stop at the first character that cannot be
 * converted, while the converting functions put '?' in its place and go on. sjisfield builds on
 * the latter to fill fields of a fixed byte length.
 */
#include "ui/sjis.h"

#include <QList>
#include <cerrno>
#include <iconv.h>

namespace brova::ui {

namespace {

// One conversion through iconv; answers false when a character cannot be converted.
// With `replace`, each character (or byte) that cannot be converted becomes '?'.
bool convert(const char* to, const char* from, const QByteArray& in, QByteArray& out,
             bool replace, int unit)
{
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    bool clean = true;
    const char* src = in.constData();
    size_t left = static_cast<size_t>(in.size());
    char buf[256];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof buf;
        // iconv moves src, left, dst and room forward, so the next round resumes where this one
        // stopped.
        size_t r = iconv(cd, const_cast<char**>(&src), &left, &dst, &room);
        out.append(buf, static_cast<int>(dst - buf));
        if (r == static_cast<size_t>(-1)) {
            // The buffer is full, which is no failure: its bytes are already appended, and the
            // next round starts with it empty.
            if (errno == E2BIG)
                continue;
            clean = false;
            if (!replace)
                break;
            // EILSEQ or EINVAL: skip one unit of input and put a '?' in its place.
            const size_t skip = left < static_cast<size_t>(unit) ? left : static_cast<size_t>(unit);
            // From CP932 one byte is skipped, so the second byte of a bad pair is tried again as a
            // character of its own.
            src += skip;
            left -= skip;
            // A unit of 1 means the output is UCS-4, where '?' takes four bytes; the explicit
            // length keeps the zeros.
            out.append(unit == 1 ? QByteArray("?\0\0\0", 4) : QByteArray("?"));
        }
    }
    // Flush any shift state.
    char* dst = buf;
    size_t room = sizeof buf;
    iconv(cd, nullptr, nullptr, &dst, &room);
    out.append(buf, static_cast<int>(dst - buf));
    iconv_close(cd);
    return clean;
}

QByteArray ucs4(const QString& text)
{
    const QList<uint> cps = text.toUcs4();
    QByteArray b;
    b.reserve(cps.size() * 4);
    for (uint c : cps) {
        // Low byte first, whatever the machine's own order: U+3042 becomes 42 30 00 00.
        b.append(static_cast<char>(c & 0xff));
        b.append(static_cast<char>((c >> 8) & 0xff));
        b.append(static_cast<char>((c >> 16) & 0xff));
        b.append(static_cast<char>((c >> 24) & 0xff));
    }
    return b;
}

QString fromucs4(const QByteArray& b)
{
    QList<uint> cps;
    // One to three bytes left over at the end are ignored. The uchar casts keep bytes from 0x80 up
    // from turning negative.
    for (int i = 0; i + 3 < b.size(); i += 4)
        cps.append(static_cast<uchar>(b[i]) | (static_cast<uchar>(b[i + 1]) << 8) |
                   (static_cast<uchar>(b[i + 2]) << 16) | (static_cast<uint>(static_cast<uchar>(b[i + 3])) << 24));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()), cps.size());
}

} // namespace

bool sjisable(const QString& text)
{
    QByteArray out;
    return convert("CP932", "UCS-4LE", ucs4(text), out, false, 4);
}

QByteArray tosjis(const QString& text)
{
    QByteArray out;
    convert("CP932", "UCS-4LE", ucs4(text), out, true, 4);
    return out;
}

QString fromsjis(const QByteArray& bytes)
{
    QByteArray out;
    convert("UCS-4LE", "CP932", bytes, out, true, 1);
    // '?' placeholders from the replacing path are four bytes long, one character each.
    return fromucs4(out);
}

bool sjisdecodes(const QByteArray& bytes)
{
    QByteArray out;
    return convert("UCS-4LE", "CP932", bytes, out, false, 1);
}

// Counts bytes, not characters: a kanji counts two.
int sjislength(const QString& text) { return tosjis(text).size(); }

QByteArray sjisfield(const QString& text, int n)
{
    QByteArray field;
    const QList<uint> cps = text.toUcs4();
    for (uint c : cps) {
        const char32_t ch = c;
        const QByteArray one = tosjis(QString::fromUcs4(&ch, 1));
        // Characters go in whole or not at all. With n = 5, three two-byte characters reach 2,
        // then 4; the third would make 6, so it is dropped and one space fills the field.
        if (field.size() + one.size() > n)
            break;
        field.append(one);
    }
    while (field.size() < n)
        field.append(' ');
    return field;
}

} // namespace brova::ui
