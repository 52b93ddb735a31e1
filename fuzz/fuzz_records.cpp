// Arbitrary bytes as the game's records, names and city files: decoding never reads past
// the bytes it has, the numbers come back as written, names stay field-sized, and the
// city-file check agrees with the file's size.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

#include "core/datacheck.h"
#include "core/records.h"
#include "ui/sjis.h"

using namespace brova;

namespace {

QString cityfile;

void check(bool ok)
{
    if (!ok)
        std::abort();
}

QString field(const QString& s) { return s + QString(20 - s.size(), QLatin1Char(' ')); }

void writeseed(const QString& dir, const char* name, const QByteArray& bytes)
{
    QFile f(QDir(dir).filePath(QString::fromLatin1(name)));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// The seed corpus, made here rather than kept as binary files: a game record, cities,
// Shift-JIS names and records cut short.
void writeseeds(const QString& dir)
{
    gamerecord g;
    g.players = 2;
    g.years = 3;
    g.year = 1;
    g.month = 12;
    for (int i = 1; i <= 4; ++i) {
        g.playername(i) = field(QStringLiteral("タベルロ%1").arg(i));
        g.money(i) = 1000 * i;
        g.mapleft(i) = 64;
        g.maptop(i) = -96;
    }
    townrecord t;
    t.townname = field(QStringLiteral("東京"));
    for (int s = 1; s <= 4; ++s) {
        t.slotname(s) = field(QStringLiteral("ラーメン屋%1").arg(s));
        t.slotkind(s) = int16_t(s);
        t.slotprice(s) = 500 * s;
        t.slotpercent(s) = 10;
        t.slotowner(s) = int16_t(s - 1);
    }
    QByteArray cities;
    for (int n = 0; n < 20; ++n)
        cities += encode(t);
    writeseed(dir, "game", encode(g));
    writeseed(dir, "city", encode(t));
    writeseed(dir, "cities", cities);
    writeseed(dir, "cut", encode(g).left(61));
    writeseed(dir, "name", QByteArray("\x83\x5E\x83\x78\x83\x8B\x83\x8D\0NUL\x82", 13));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seeds = std::getenv("BROVA_FUZZ_SEEDS"))
        writeseeds(QString::fromLocal8Bit(seeds));
    cityfile = QDir::temp().filePath(QStringLiteral("brova-fuzz-%1.brov").arg(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // Text as the records hold it.
    const QString text = ui::fromsjis(bytes.left(64));
    QString name = text;
    cleanname(name);
    check(text.indexOf(QChar(u'\0')) < 0 ? name == text : name.size() == fieldchars);
    check(ui::sjisfield(text, fieldbytes).size() == fieldbytes);

    // The game record: decoded only when whole; numbers come back as written.
    gamerecord g;
    const bool whole = decode(bytes, g);
    check(whole == (size >= size_t(gamerecordlen)));
    if (whole) {
        for (int i = 1; i <= 4; ++i) {
            check(g.playername(i).size() >= fieldchars);
            cleanname(g.playername(i));
        }
        (void)gamerecordsound(g);
        const QByteArray again = encode(g);
        check(again.size() == gamerecordlen);
        gamerecord h;
        check(decode(again, h));
        check(h.players == g.players && h.years == g.years && h.money == g.money &&
              h.year == g.year && h.month == g.month && h.mapleft == g.mapleft &&
              h.maptop == g.maptop && h.shopflag == g.shopflag);
    }

    // The city record, the same way.
    townrecord t;
    if (decode(bytes, t)) {
        check(size >= size_t(townrecordlen));
        const QByteArray again = encode(t);
        check(again.size() == townrecordlen);
        townrecord u;
        check(decode(again, u));
        check(u.slotkind == t.slotkind && u.slotprice == t.slotprice &&
              u.slotpercent == t.slotpercent && u.slotowner == t.slotowner);
    } else {
        check(size < size_t(townrecordlen));
    }

    // The bytes as "town1.brov" or "town2.brov": usable only when all 20 cities are there
    // and each is a city the game writes; then every city decodes with its fields in range.
    {
        QFile f(cityfile);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(f.write(bytes) == bytes.size());
    }
    const cityfilestate state = checkcityfile(cityfile);
    const bool allcities = size >= size_t(20 * townrecordlen);
    check((state == cityfilestate::ok || state == cityfilestate::corrupt) == allcities);
    check(state != cityfilestate::missing);
    bool allsound = allcities;
    for (int n = 0; allcities && n < 20; ++n)
        allsound = allsound && citysound(bytes.mid(n * townrecordlen, townrecordlen));
    check((state == cityfilestate::ok) == allsound);
    if (state == cityfilestate::ok)
        for (int n = 0; n < 20; ++n) {
            townrecord c;
            check(decode(bytes.mid(n * townrecordlen, townrecordlen), c));
            for (int s = 1; s <= 4; ++s) {
                check(c.slotowner(s) >= 0 && c.slotowner(s) <= 4);
                check(c.slotkind(s) >= 0 && c.slotkind(s) <= 7);
                check(c.slotprice(s) >= 0 && c.slotpercent(s) >= 0);
                cleanname(c.slotname(s));
            }
        }
    QFile::remove(cityfile);
    return 0;
}
