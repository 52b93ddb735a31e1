// What the build generates: the portraits, sounds and start data in the game folder, and
// the pictures compiled into the program, the board picture checked against the table.
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <set>

#include "testmain.h"
#include "../tools/boardstyle.h"
#include "core/boardtable.h"
#include "core/records.h"
#include "testsupport.h"
#include "ui/layer.h"
#include "ui/sjis.h"

using namespace brova;
namespace bs = boardstyle;

namespace {

// Goes through the program's own picture lookup, so the tests see what the game would show. A null
// image is the sign that the name gave no picture.
QImage pic(const QString& name) { return ui::picture(name).toImage(); }

using test::cell;

// Tells whether the square has an exit towards the unit step (dc, dr). A null square is closed on
// all sides, which lets callers pass cells without a square. The row step is looked at first: (0,
// -1) reads north, (0, 1) south, (1, 0) east and (-1, 0) west. A step of (0, 0) would also read
// west, so one of the two must be nonzero.
bool open(const square* s, int dc, int dr)
{
    if (!s)
        return false;
    const exits e = openexits(s->exitkind);
    return dr < 0 ? e.north : dr > 0 ? e.south : dc > 0 ? e.east : e.west;
}

// Leaves out alpha. Comparing two of these texts therefore compares colour alone, and a failed
// comparison prints readable numbers.
QString rgbtext(QRgb c) { return QString("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

// Blue must lead red by more than 40 but green only by 1, so greenish water still passes:
// (20,100,110) is bluish, (80,60,110) is not, as blue leads red there by just 30.
bool bluish(QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c); }

// Blobs of pixels that satisfy `inside`, 4-connected.
int blobs(const QImage& img, const std::function<bool(QRgb)>& inside)
{
    // One flag per pixel, row after row: pixel (x, y) is at y * width + x.
    std::vector<char> seen(size_t(img.width() * img.height()), 0);
    int count = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (seen[size_t(y * img.width() + x)] || !inside(img.pixel(x, y)))
                continue;
            ++count;
            // Flood fill with an explicit stack, started at the first unvisited pixel of a blob.
            // It empties before the scan goes on, so the whole blob is marked and later pixels of
            // it are not counted again.
            std::vector<QPoint> todo{{x, y}};
            seen[size_t(y * img.width() + x)] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                for (QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    // The bounds test has to come first: a neighbour at (-1, 0) would otherwise
                    // index the flags at -1.
                    if (!img.rect().contains(q) || seen[size_t(q.y() * img.width() + q.x())] ||
                        !inside(img.pixel(q)))
                        continue;
                    // Marked when pushed, not when popped, so a pixel reached from two sides
                    // enters the stack once.
                    seen[size_t(q.y() * img.width() + q.x())] = 1;
                    todo.push_back(q);
                }
            }
        }
    return count;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table of rows for the
// slot of the same name, which then runs once per row. The tests only read files and pictures, so
// none depends on another having run.
class test_assets : public QObject {
    Q_OBJECT
private slots:
    // Game folder ---------------------------------------------------------------------

    void portraitfiles_data()
    {
        QTest::addColumn<QString>("file");
        for (const char* f : {"tave1.bmp", "tave2.bmp", "tave3.bmp"})
            QTest::newRow(f) << QString(f);
    }
    void portraitfiles()
    {
        QFETCH(QString, file);
        const QByteArray b = test::filebytes(test::gamefile(file));
        // 54 bytes are the 14-byte file header and the 40-byte info header. The check also keeps
        // the fixed offsets read below inside the array.
        QVERIFY2(b.size() > 54, "missing or empty");
        QCOMPARE(b.left(2), QByteArray("BM"));
        QCOMPARE(qFromLittleEndian<int32_t>(b.constData() + 18), 209);
        // A BMP stored top row first has a negative height, so both row orders are accepted.
        QCOMPARE(std::abs(qFromLittleEndian<int32_t>(b.constData() + 22)), 208);
        QCOMPARE(qFromLittleEndian<uint16_t>(b.constData() + 28), uint16_t(24));
        // Loading the file as well shows that Qt can read it, which the header fields alone do not
        // prove.
        QCOMPARE(QImage(test::gamefile(file)).size(), QSize(209, 208));
    }

    // The three moods are different pictures of the one face: the same skin where the
    // mouth pictures sit, different elsewhere.
    void portraitmoods()
    {
        const QImage neutral(test::gamefile("tave1.bmp")), good(test::gamefile("tave2.bmp")),
            bad(test::gamefile("tave3.bmp"));
        // All three pairs are compared, since two unequal pairs would still let the third be
        // equal. Two files that fail to load also fail here, because null images compare equal.
        QVERIFY(neutral != good && good != bad && neutral != bad);
        // Images of different formats compare unequal even when their pixels match, so both sides
        // are brought to one format first.
        QCOMPARE(pic("portrait").convertToFormat(QImage::Format_RGB32),
                 neutral.convertToFormat(QImage::Format_RGB32));
    }

    void startdata()
    {
        const QByteArray b = test::filebytes(test::gamefile("town1.brov"));
        // The exact length guarantees that each of the 20 slices taken below is a full record.
        QCOMPARE(b.size(), 20 * townrecordlen);
        std::set<QString> townnames;
        for (int n = 0; n < 20; ++n) {
            const QByteArray raw = b.mid(n * townrecordlen, townrecordlen);
            townrecord t;
            QVERIFY(decode(raw, t));
            const QString where = QString("city %1").arg(n + 1);
            // Every text field decodes from Shift-JIS and encodes back to the same bytes.
            for (int f = 0; f < 5; ++f) {
                // The five text fields stand at the front of the record, each fieldbytes long, so
                // field 2 begins at 2 * fieldbytes.
                const QByteArray field = raw.mid(f * fieldbytes, fieldbytes);
                const QString text = ui::fromsjis(field);
                // A question mark is taken as the trace of a failed conversion; a name that really
                // contains one would fail too.
                QVERIFY2(!text.contains('?'), qPrintable(where));
                // The text is encoded to the full field width, so the padding behind the name has
                // to match as well as the name.
                QCOMPARE(ui::sjisfield(text, fieldbytes), field);
                QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where + ": empty name"));
            }
            // insert reports false for a name already in the set. Names are trimmed first, so a
            // difference in padding cannot hide a duplicate.
            QVERIFY2(townnames.insert(t.townname.trimmed()).second, qPrintable(where));
            for (int s = 1; s <= 4; ++s) {
                // The start data has to begin without owners or kinds in all four slots; only
                // names, prices and percentages are filled in.
                QCOMPARE(t.slotowner(s), int16_t(0));
                QCOMPARE(t.slotkind(s), int16_t(0));
                QVERIFY2(t.slotprice(s) >= 100 && t.slotprice(s) <= 5000, qPrintable(where));
                QVERIFY2(t.slotpercent(s) >= 5 && t.slotpercent(s) <= 30, qPrintable(where));
            }
        }
    }

    void sounds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("longest");
        QTest::newRow("dice") << "dice.wav" << 0.05;  // restarted at every face change
        for (const char* f : {"move.wav", "cash.wav", "lost.wav", "info.wav", "claps.wav",
                              "town.wav", "phone.wav", "bomb.wav", "goto.wav"})
            QTest::newRow(f) << QString(f) << 3.0;
    }
    void sounds()
    {
        QFETCH(QString, file);
        QFETCH(double, longest);
        const QByteArray b = test::filebytes(test::gamefile(file));
        // The offsets below assume the plain 44-byte header: 12 bytes of RIFF header, 8 + 16 of
        // format chunk and 8 of data chunk header. Anything shorter would be read past its end.
        QVERIFY2(b.size() > 44, "missing or empty");
        QCOMPARE(b.left(4), QByteArray("RIFF"));
        QCOMPARE(b.mid(8, 8), QByteArray("WAVEfmt "));
        const char* h = b.constData();
        QCOMPARE(qFromLittleEndian<uint16_t>(h + 20), uint16_t(1));   // PCM
        const int channels = qFromLittleEndian<uint16_t>(h + 22);
        const int rate = int(qFromLittleEndian<uint32_t>(h + 24));
        QCOMPARE(qFromLittleEndian<uint16_t>(h + 34), uint16_t(16));
        QCOMPARE(b.mid(36, 4), QByteArray("data"));
        const int bytes = int(qFromLittleEndian<uint32_t>(h + 40));
        // The samples must fill the rest of the file exactly, so a truncated file or an extra
        // chunk after the data fails.
        QCOMPARE(bytes, b.size() - 44);
        // Two bytes per sample and channel: 4410 bytes in mono at 44100 Hz give 4410 / 88200 =
        // 0.05 seconds, just within the limit for the dice.
        const double seconds = double(bytes) / (2 * channels * rate);
        QVERIFY2(seconds > 0.02 && seconds <= longest, qPrintable(QString::number(seconds)));
        int peak = 0;
        // Widened to int before abs, because the lowest sample, -32768, has no positive
        // counterpart in 16 bits. The condition i + 1 < size keeps both bytes of a sample inside
        // the file.
        for (int i = 44; i + 1 < b.size(); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<int16_t>(h + i))));
        QVERIFY2(peak < 32000, qPrintable(QString("clips: peak %1").arg(peak)));
        QVERIFY2(peak > 8000, qPrintable(QString("too quiet: peak %1").arg(peak)));
    }

    // Compiled-in pictures ------------------------------------------------------------

    void picturesizes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("opaque");
        QTest::newRow("board") << "board" << QSize(960, 640) << true;
        QTest::newRow("portrait") << "portrait" << QSize(209, 208) << true;
        QTest::newRow("mouse1") << "mouse1" << QSize(15, 11) << true;
        QTest::newRow("mouse2") << "mouse2" << QSize(11, 11) << true;
        for (int i = 1; i <= 4; ++i)
            for (char d : {'s', 'n', 'w', 'e'}) {
                // The names come out as car1s to car4e, one per player and direction.
                const QString n = QString("car%1%2").arg(i).arg(QChar(d));
                QTest::newRow(qPrintable(n)) << n << QSize(32, 32) << false;
            }
        for (int f = 1; f <= 6; ++f)
            QTest::newRow(qPrintable(QString("dice%1").arg(f)))
                << QString("dice%1").arg(f) << QSize(32, 32) << true;
        for (const char* n : {"icon", "money", "shops", "plane", "shipleft", "shipright"})
            QTest::newRow(n) << QString(n) << QSize(32, 32) << false;
    }
    void picturesizes()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, opaque);
        const QImage img = pic(name);
        // Checked before the size, so a missing picture is reported as such and not as a wrong
        // size.
        QVERIFY2(!img.isNull(), "not compiled in");
        QCOMPARE(img.size(), size);
        // Only the true rows are tested; false in that column does not demand an alpha channel.
        if (opaque)
            QVERIFY(!img.hasAlphaChannel());
    }

    // Each car is painted in its player's colour; the two side views are mirror images.
    void carcolours_data()
    {
        QTest::addColumn<int>("player");
        // Hue in degrees on the HSV circle, with red at 0.
        QTest::addColumn<int>("hue");
        QTest::newRow("1 blue") << 1 << 225;
        QTest::newRow("2 red") << 2 << 0;
        QTest::newRow("3 green") << 3 << 135;
        QTest::newRow("4 yellow") << 4 << 50;
    }
    void carcolours()
    {
        QFETCH(int, player);
        QFETCH(int, hue);
        std::set<QByteArray> distinct;
        for (char d : {'s', 'n', 'w', 'e'}) {
            const QImage img = pic(QString("car%1%2").arg(player).arg(QChar(d)));
            int body = 0, other = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    const QColor c = QColor::fromRgba(img.pixel(x, y));
                    // Transparent, greyish and dark pixels count for neither side. This also drops
                    // colours without a hue, for which hsvHue gives -1.
                    if (c.alpha() < 250 || c.hsvSaturation() < 140 || c.value() < 120)
                        continue;
                    // The distance is taken the short way round the circle: for the red car a
                    // pixel of hue 350 is min(350, 10) = 10 away and counts as body.
                    const int dh = std::abs(c.hsvHue() - hue);
                    (std::min(dh, 360 - dh) <= 25 ? body : other)++;
                }
            // More than three quarters of the coloured pixels must be body colour: 90 against 30
            // fails, 91 against 30 passes.
            QVERIFY2(body > 60 && body > 3 * other,
                     qPrintable(QString("%1: %2 body, %3 other").arg(d).arg(body).arg(other)));
            // The byte array copies the pixels, so the set stays valid after img is gone.
            distinct.insert(QByteArray(reinterpret_cast<const char*>(img.constBits()),
                                       int(img.sizeInBytes())));
        }
        QCOMPARE(int(distinct.size()), 4);
        const QImage w = pic(QString("car%1w").arg(player));
        QCOMPARE(w.mirrored(true, false), pic(QString("car%1e").arg(player)));
    }

    void dicepips_data()
    {
        QTest::addColumn<int>("face");
        for (int f = 1; f <= 6; ++f)
            QTest::addRow("face %d", f) << f;
    }
    void dicepips()
    {
        QFETCH(int, face);
        const QImage img = pic(QString("dice%1").arg(face));
        // A pip is a blob of nearly black or strongly red pixels. Pips that touch along an edge
        // would merge into one, and a stray dark speck or outline would count as another, so
        // either spoils the number.
        const int pips = blobs(img, [](QRgb c) {
            const QColor q = QColor::fromRgb(c);
            return q.value() < 60 || (q.red() > 150 && q.green() < 90);
        });
        QCOMPARE(pips, face);
    }

    // The mouths sit on the portrait's face: their background is the skin under them.
    void mouthsfitportrait_data()
    {
        QTest::addColumn<QString>("mouth");
        // Where the mouth's top left pixel lies on the portrait. Both mouths are centred on column
        // 101: 94 + 7 for the one 15 wide, 96 + 5 for the one 11 wide.
        QTest::addColumn<QPoint>("place");
        QTest::newRow("mouse1") << "mouse1" << QPoint(94, 78);
        QTest::newRow("mouse2") << "mouse2" << QPoint(96, 78);
    }
    void mouthsfitportrait()
    {
        QFETCH(QString, mouth);
        QFETCH(QPoint, place);
        const QImage m = pic(mouth);
        QVERIFY(!m.isNull());
        const QImage faces[] = {pic("portrait"), QImage(test::gamefile("tave1.bmp")),
                                QImage(test::gamefile("tave2.bmp")),
                                QImage(test::gamefile("tave3.bmp"))};
        for (const QImage& face : faces) {
            QVERIFY(!face.isNull());
            // Only the corners are compared, as the middle holds the drawing. For mouse1 the last
            // corner (14, 10) falls on portrait pixel (108, 88).
            for (QPoint corner : {QPoint(0, 0), QPoint(m.width() - 1, 0),
                                  QPoint(0, m.height() - 1), QPoint(m.width() - 1, m.height() - 1)})
                QCOMPARE(rgbtext(face.pixel(place + corner)), rgbtext(m.pixel(corner)));
        }
        // Something is drawn: not all skin.
        QVERIFY(blobs(m, [&](QRgb c) { return c != m.pixel(0, 0); }) >= 1);
    }

    // The board against the table -----------------------------------------------------

    void boardsquares()
    {
        const QImage b = pic("board");
        QCOMPARE(b.size(), QSize(bs::width, bs::height));
        std::set<QRgb> frames;
        // The frame colours that must not turn up at the centre of an empty cell.
        for (int k : {1, 2, 3, 4, 10})
            frames.insert(bs::tile(k).frame);
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 14; ++c) {
                const int x = bs::centrex(c), y = bs::centrey(r);
                const QRgb centre = b.pixel(x, y);
                const QString where = QString("column %1 row %2").arg(c).arg(r);
                if (const square* s = cell(c, r)) {
                    QVERIFY2(centre != bs::land && centre != bs::road && centre != bs::sea,
                             qPrintable(where + ": no square at the centre " + rgbtext(centre)));
                    // Two points one pixel inside the top and the left edge of the tile, where the
                    // frame colour tells the kind of square.
                    for (QPoint rim : {QPoint(x, y - bs::tilehalf + 1), QPoint(x - bs::tilehalf + 1, y)})
                        QVERIFY2(b.pixel(rim) == bs::tile(s->squarekind).frame,
                                 qPrintable(where + ": wrong kind " + rgbtext(b.pixel(rim))));
                } else {
                    // Land and sea are both accepted in an empty cell.
                    QVERIFY2(centre != bs::road && !frames.count(centre),
                             qPrintable(where + ": a road or square where there is none"));
                }
            }
    }

    // Between any two neighbouring cells, and from the outer cells to the edge, there is
    // road exactly where the squares are open towards each other.
    void boardroads()
    {
        const QImage b = pic("board");
        QVERIFY(!b.isNull());
        int roads = 0;
        // Starting at -1 brings in the gaps between the grid's first row or column and the board's
        // edge. Steps go only right and down, so each pair of neighbours is met once.
        for (int r = -1; r < 9; ++r)
            for (int c = -1; c < 14; ++c)
                for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    const int c2 = c + dc, r2 = r + dr;
                    auto ongrid = [](int col, int row) { return col >= 0 && col <= 13 && row >= 0 && row <= 8; };
                    // Pairs wholly outside, such as (-1,-1) and (0,-1), are skipped.
                    if (!ongrid(c, r) && !ongrid(c2, r2))
                        continue;
                    const square* a = cell(c, r);
                    const square* z = cell(c2, r2);
                    const bool joined = open(a, dc, dr) && open(z, -dc, -dr);
                    const QString where =
                        QString("%1,%2 to %3,%4").arg(c).arg(r).arg(c2).arg(r2);
                    // A road half-open would mean the table is not closed.
                    QCOMPARE(open(a, dc, dr), joined);
                    QCOMPARE(open(z, -dc, -dr), joined);
                    // The point between the two cells, 32 pixels from the first centre towards the
                    // second.
                    const int mx = bs::centrex(c) + 32 * dc, my = bs::centrey(r) + 32 * dr;
                    // For a step to the right the points are (mx, my - 6), (mx, my), (mx, my + 6)
                    // across and (mx - 6, my), (mx, my), (mx + 6, my) along; for a step down the
                    // two sets change places.
                    for (int off : {-6, 0, 6}) {
                        const QPoint at(mx + off * dr, my + off * dc);      // across the road
                        const QPoint along(mx + off * dc, my + off * dr);   // along it
                        const QRgb p = b.pixel(at), q = b.pixel(along);
                        if (joined) {
                            QVERIFY2(p == bs::road && q == bs::road,
                                     qPrintable(where + ": road missing " + rgbtext(p) + rgbtext(q)));
                        } else {
                            QVERIFY2(p != bs::road && q != bs::road,
                                     qPrintable(where + ": road where none is " + rgbtext(p)));
                        }
                    }
                    roads += joined;
                }
        // Every road counted once: half the open directions of the table.
        int opens = 0;
        for (const square& s : boardtable) {
            const exits e = openexits(s.exitkind);
            opens += e.north + e.east + e.south + e.west;
        }
        // The roads come from walking the grid, the exits from the table itself, so an open exit
        // of an entry the walk did not meet makes the two differ.
        QCOMPARE(roads * 2, opens);
    }

    // Open water where the ships sail, with nothing drawn on it.
    void boardsea()
    {
        const QImage b = pic("board");
        QVERIFY(!b.isNull());
        // Each lane is 32 pixels high. It is sampled every 5 pixels starting 2 inside, so the
        // first one is read at rows 2, 7, 12, 17, 22 and 27; a mark smaller than that grid can
        // slip through.
        struct lane { int top, left, right; } lanes[] = {{0, 0, 960}, {608, 0, 960}, {256, 408, 624}};
        for (lane l : lanes)
            for (int y = l.top + 2; y < l.top + 32; y += 5)
                for (int x = l.left + 2; x < l.right; x += 5)
                    QVERIFY2(bluish(b.pixel(x, y)),
                             qPrintable(QString("%1,%2 %3").arg(x).arg(y).arg(rgbtext(b.pixel(x, y)))));
        // A counter-check at a place that is not water: without it, a board painted blue all over
        // would pass.
        QVERIFY(!bluish(b.pixel(bs::centrex(3), bs::centrey(5))));
    }
};

BROVA_TEST_MAIN(test_assets)

#include "test_assets.moc"
