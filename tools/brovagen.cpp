// brovagen: makes the game's pictures, sounds and start data at build time.
//
//   brovagen GAMEDIR PICSDIR TOWNS [LOOKDIR]
//
// GAMEDIR gets the portraits "tave1.bmp".."tave3.bmp", the start data "town1.brov" and the
// sounds; PICSDIR gets pics/NAME.png for every picture compiled into the program and the
// resource list "pictures.qrc"; TOWNS is the readable table of the 20 cities. With LOOKDIR
// every picture is also written there as PNG, for looking at.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtEndian>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "boardstyle.h"
#include "core/boardtable.h"
#include "core/records.h"
#include "ui/sjis.h"

using namespace brova;

namespace {

// Prints the reason and ends the program with exit code 1, which a build step sees as failure.
// Because it does not return, callers need no error path of their own after it. Files written
// before the failure stay where they are.
[[noreturn]] void fail(const QString& why)
{
    std::fprintf(stderr, "brovagen: %s\n", qPrintable(why));
    std::exit(1);
}

// Empty means that no copies for looking at are wanted. main sets it before the first call of
// save, which reads it every time.
QString lookdir;

// Writes the picture in the format that the path's ending names, and stops the program when that
// fails. The copy in the look folder is named by the base name alone, so pictures from different
// folders must have different base names: "tave1.bmp" becomes "tave1.png" there.
void save(const QImage& img, const QString& path)
{
    if (!img.save(path))
        fail("cannot write " + path);
    if (!lookdir.isEmpty())
        img.save(QDir(lookdir).filePath(QFileInfo(path).completeBaseName() + ".png"));
}

QColor rgb(QRgb c) { return QColor::fromRgb(c); }

// Gives an image whose pixels are all set, since a new QImage holds undefined data. The
// transparent form uses premultiplied alpha, which QPainter blends fastest; the other has no alpha
// and starts white.
QImage canvas(int w, int h, bool transparent)
{
    QImage img(w, h, transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(transparent ? Qt::transparent : Qt::white);
    return img;
}

// The size is set in pixels and not in points, so lettering fits its tile whatever resolution the
// platform reports.
QFont font(const QString& family, int pixels, bool bold = true)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Board ----------------------------------------------------------------------------------

namespace bs = boardstyle;

// Takes a unit step, with dr = -1 for north because rows grow downwards. It looks at the exits of
// s alone and not at the neighbour's. A step of (0, 0) would fall through to west, so callers pass
// just the four directions.
bool joined(const square& s, int dc, int dr)
{
    const exits e = openexits(s.exitkind);
    return dr < 0 ? e.north : dr > 0 ? e.south : dc > 0 ? e.east : e.west;
}

const square* cellsquare(int c, int r)
{
    for (const square& s : boardtable)
        if (s.column == c && s.row == r)
            return &s;
    return nullptr;
}

// The inland lake on which one ship goes to and fro.
const QRect lake(392, 240, 248, 64);

// Tests the whole 64 x 64 cell against the lake grown by 4 pixels for its shore. The grown lake
// covers x 388 to 643 and y 236 to 307, so besides row 3 it touches rows 2 and 4, in columns 5 to
// 9. Those cells get no scenery, which would otherwise stand on the sand.
bool watercell(int c, int r)
{
    const QRect cell(bs::centrex(c) - 32, bs::centrey(r) - 32, 64, 64);
    return cell.intersects(lake.adjusted(-4, -4, 4, 4));
}

// The point is the centre of the crown, not the foot of the tree. The trunk goes first and the
// crown covers most of it: at size 20 the trunk ends 10 pixels below the point and the crown 9, so
// a stub shows.
void drawtree(QPainter& p, QPointF at, double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(at.x() - size * 0.12, at.y(), size * 0.24, size * 0.5));
    p.setBrush(QColor(40, 130, 60));
    p.drawEllipse(at, size * 0.5, size * 0.45);
    p.setBrush(QColor(70, 160, 80));
    p.drawEllipse(at + QPointF(-size * 0.15, -size * 0.15), size * 0.25, size * 0.2);
}

// The house reaches from 14 pixels above the point to 9 below it. The roof is drawn after the wall
// and overlaps it by one pixel, which leaves no gap between them.
void drawhouse(QPainter& p, QPointF at, QColor roof)
{
    p.setPen(QPen(QColor(90, 60, 40), 1));
    p.setBrush(QColor(250, 240, 220));
    p.drawRect(QRectF(at.x() - 9, at.y() - 4, 18, 13));
    QPolygonF r;
    r << QPointF(at.x() - 12, at.y() - 3) << QPointF(at.x(), at.y() - 14)
      << QPointF(at.x() + 12, at.y() - 3);
    p.setBrush(roof);
    p.drawPolygon(r);
    p.setBrush(QColor(120, 180, 230));
    p.drawRect(QRectF(at.x() - 6, at.y(), 4, 4));
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(QRectF(at.x() + 2, at.y() + 1, 4, 8));
}

void drawmountain(QPainter& p, QPointF at)
{
    QPolygonF m;
    m << QPointF(at.x() - 24, at.y() + 16) << QPointF(at.x() - 2, at.y() - 18)
      << QPointF(at.x() + 22, at.y() + 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 140, 84));
    p.drawPolygon(m);
    QPolygonF snow;
    snow << QPointF(at.x() - 9, at.y() - 7) << QPointF(at.x() - 2, at.y() - 18)
         << QPointF(at.x() + 6, at.y() - 6) << QPointF(at.x() + 1, at.y() - 9)
         << QPointF(at.x() - 4, at.y() - 5);
    p.setBrush(QColor(250, 250, 255));
    p.drawPolygon(snow);
}

void drawfield(QPainter& p, QPointF at)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 214, 110));
    p.drawRoundedRect(QRectF(at.x() - 20, at.y() - 14, 40, 28), 4, 4);
    p.setPen(QPen(QColor(170, 170, 70), 2));
    // The furrows lie at -10, -3 and 4; the next step, 11, is past the limit.
    for (int i = -10; i <= 10; i += 7)
        p.drawLine(QPointF(at.x() - 17, at.y() + i), QPointF(at.x() + 17, at.y() + i));
}

// The fixed seed gives the same waves on each run, so a rebuild does not change the picture. The
// right-hand limit is 10 pixels in because a wave is drawn 10 pixels to the right of its starting
// point.
void drawwaves(QPainter& p, QRectF area, int seed)
{
    std::mt19937 g(seed);
    std::uniform_real_distribution<double> x(area.left() + 4, area.right() - 10);
    std::uniform_real_distribution<double> y(area.top() + 6, area.bottom() - 4);
    p.setPen(QPen(QColor(140, 190, 240), 1.5));
    p.setBrush(Qt::NoBrush);
    // One wave for every 900 square pixels: a sea strip of 960 x 32 gets 34, and the lake's inner
    // 232 x 56 gets 14.
    const int n = int(area.width() * area.height() / 900);
    for (int i = 0; i < n; ++i) {
        const QPointF at(x(g), y(g));
        QPainterPath w(at);
        w.quadTo(at + QPointF(2.5, -3), at + QPointF(5, 0));
        w.quadTo(at + QPointF(7.5, -3), at + QPointF(10, 0));
        p.drawPath(w);
    }
}

// Paints from back to front: land, water, scenery, roads, tiles. Later layers cover earlier ones,
// so the order matters: roads may run on under the tiles, and meadows may spill under the sea.
// Squares and roads come from boardtable, which keeps the picture in step with the table.
QImage drawboard()
{
    QImage img(bs::width, bs::height, QImage::Format_RGB32);
    img.fill(bs::land);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Land: a few lighter meadows for texture, kept in the margins between roads.
    {
        // A fixed seed again, so that the meadows fall in the same places on every run.
        std::mt19937 g(7);
        std::uniform_int_distribution<int> px(0, bs::width), py(40, bs::height - 40);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(140, 206, 108));
        for (int i = 0; i < 60; ++i)
            p.drawEllipse(QPointF(px(g), py(g)), 10, 5);
    }

    // Sea along the top and bottom edges, with a sandy shore, and the inland lake.
    p.setPen(Qt::NoPen);
    // The sand is laid first and a little larger than the water. Of its 37 rows at the top the sea
    // covers 33, which leaves a beach of 4 pixels; the lake keeps a rim of 5.
    p.setBrush(rgb(bs::sand));
    p.drawRect(QRect(0, 0, bs::width, 37));
    p.drawRect(QRect(0, 603, bs::width, 37));
    p.drawRoundedRect(QRectF(lake).adjusted(-5, -5, 5, 5), 20, 20);
    p.setBrush(rgb(bs::sea));
    p.drawRect(QRect(0, 0, bs::width, 33));
    p.drawRect(QRect(0, 607, bs::width, 33));
    p.drawRoundedRect(QRectF(lake), 16, 16);
    drawwaves(p, QRectF(0, 0, bs::width, 32), 1);
    drawwaves(p, QRectF(0, 608, bs::width, 32), 2);
    drawwaves(p, QRectF(lake).adjusted(8, 4, -8, -4), 3);

    // Scenery in the cells that hold no square.
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 14; ++c) {
            if (cellsquare(c, r) || watercell(c, r))
                continue;
            const QPointF at(bs::centrex(c), bs::centrey(r));
            // The scenery follows from the position, without random numbers. One column further
            // changes the value by 2 and one row further by 3, modulo 5, so cells side by side or
            // one above the other get different scenes. Column 1, row 0 gives 7 % 5 = 2, a
            // mountain.
            switch ((c * 7 + r * 13) % 5) {
            case 0:
                drawtree(p, at + QPointF(-10, -6), 20);
                drawtree(p, at + QPointF(10, 2), 18);
                break;
            case 1:
                drawhouse(p, at + QPointF(-8, 0), QColor(200, 60, 50));
                drawtree(p, at + QPointF(14, 4), 14);
                break;
            case 2: drawmountain(p, at); break;
            case 3: drawfield(p, at); break;
            default:
                drawhouse(p, at + QPointF(-9, -4), QColor(60, 110, 190));
                drawhouse(p, at + QPointF(10, 8), QColor(220, 140, 40));
                break;
            }
        }
    // The strip east of the last column.
    for (int y = 70; y < 600; y += 46)
        drawtree(p, QPointF(936, y), 18);

    // Roads: from each square halfway to each neighbour it is joined to, so that two
    // squares are connected exactly when both are open towards each other.
    p.setRenderHint(QPainter::Antialiasing, false);
    // Steps as {column, row}: north, east, south, west.
    const int dirs[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    // Pass 0 lays the pale edges, pass 1 the asphalt and pass 2 the lane marks. Each pass goes
    // over the whole table before the next begins; done square by square, the edge of a later
    // square would be painted across the asphalt of its neighbour.
    for (int pass = 0; pass < 3; ++pass)
        for (const square& s : boardtable) {
            const int x = bs::centrex(s.column), y = bs::centrey(s.row);
            for (auto [dc, dr] : dirs) {
                if (!joined(s, dc, dr))
                    continue;
                if (pass == 2) {
                    // Lane marks, clear of the tiles and of the point halfway.
                    p.setPen(Qt::NoPen);
                    // A mark is 5 pixels long and sits 3 pixels clear of the tile on either side.
                    // Eastwards it covers x + 19 to x + 23 and westwards x - 24 to x - 20, while
                    // the tile covers x - 16 to x + 15. The correction by 5 is needed because a
                    // QRect grows to the right and downwards from its corner.
                    p.setBrush(QColor(250, 250, 240));
                    if (dc)
                        p.drawRect(QRect(x + dc * 19 - (dc < 0 ? 5 : 0), y - 1, 5, 2));
                    else
                        p.drawRect(QRect(x - 1, y + dr * 19 - (dr < 0 ? 5 : 0), 2, 5));
                    continue;
                }
                // The edge pass is 2 pixels wider on each side, 11 against 9, and that rim is what
                // remains visible once the asphalt is laid over it.
                const int half = bs::roadhalf + (pass == 0 ? bs::edgewidth : 0);
                const QColor colour = rgb(pass == 0 ? bs::roadedge : bs::road);
                // A QRect built from two points includes both corners, hence the - 1, which makes
                // the band exactly 2 * half wide. Going west or north the second corner lies
                // before the first, and normalized() puts that right before the fill.
                QRect band = dc ? QRect(QPoint(x, y - half), QPoint(x + dc * 32, y + half - 1))
                                : QRect(QPoint(x - half, y), QPoint(x + half - 1, y + dr * 32));
                p.fillRect(band.normalized(), colour);
                // The bands start on the centre lines, so at a bend the outer corner between them
                // would stay empty. This block fills it.
                p.fillRect(QRect(x - half, y - half, 2 * half, 2 * half), colour);
            }
        }

    // The squares.
    p.setRenderHint(QPainter::Antialiasing);
    for (const square& s : boardtable) {
        const int x = bs::centrex(s.column), y = bs::centrey(s.row);
        const bs::tilecolours t = bs::tile(s.squarekind);
        const int h = bs::tilehalf;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        // A square in row 8 has its centre at y = 592, so its shadow would reach down to 609, past
        // the sea's edge at 607.
        p.setClipRect(QRect(0, 33, bs::width, 574));  // no shadow on the sea
        p.drawRoundedRect(QRect(x - h + 2, y - h + 2, 2 * h, 2 * h), 5, 5);
        // The clip has to go before the tile is drawn, since a tile in row 8 covers y 576 to 607
        // and would lose its last line.
        p.setClipping(false);
        p.setBrush(rgb(t.frame));
        p.drawRoundedRect(QRect(x - h, y - h, 2 * h, 2 * h), 5, 5);
        // The face is the tile less its frame, 16 - 3 = 13, which makes it 26 x 26 pixels inside
        // the 32 x 32 frame.
        const int i = h - bs::framewidth;
        p.setBrush(rgb(t.face));
        p.drawRoundedRect(QRect(x - i, y - i, 2 * i, 2 * i), 3, 3);

        QString mark;
        QFont f = font("DejaVu Sans", 19);
        switch (s.squarekind) {
        case 1: mark = "?"; break;
        case 2: mark = "+"; f.setPixelSize(24); break;
        case 3: mark = QString(QChar(0x2212)); f.setPixelSize(24); break;
        case 4: mark = QString::fromUtf8("銀"); f = font("IPAGothic", 19); break;
        default:
            // City kinds run from 10 to 29, so subtracting 9 numbers the cities 1 to 20. From 10
            // on the two digits are set smaller and narrowed to 85 percent to fit the 26-pixel
            // face.
            mark = QString::number(s.squarekind - 9);
            f.setPixelSize(s.squarekind - 9 >= 10 ? 15 : 18);
            f.setStretch(s.squarekind - 9 >= 10 ? 85 : 100);
            break;
        }
        p.setFont(f);
        p.setPen(rgb(t.mark));
        p.drawText(QRect(x - i, y - i, 2 * i, 2 * i), Qt::AlignCenter, mark);
        if (s.squarekind >= 10) {
            // A small flag on the city's corner.
            p.setPen(QPen(QColor(90, 50, 20), 1));
            p.drawLine(QPointF(x + h - 5, y - h - 6), QPointF(x + h - 5, y - h + 4));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 30, 40));
            QPolygonF flag;
            flag << QPointF(x + h - 5, y - h - 6) << QPointF(x + h + 4, y - h - 3)
                 << QPointF(x + h - 5, y - h);
            p.drawPolygon(flag);
        }
    }
    // Painting is finished before the image is converted, so the copy holds everything drawn.
    p.end();
    return img.convertToFormat(QImage::Format_RGB888);
}

// Cars ------------------------------------------------------------------------------------

QColor playercolour(int player)
{
    switch (player) {
    case 1: return QColor(36, 92, 230);
    case 2: return QColor(222, 36, 36);
    case 3: return QColor(30, 168, 60);
    default: return QColor(246, 206, 20);
    }
}

// Draws a 32 x 32 car on a transparent ground. 's' shows the front and 'n' the back; the other
// letters get the side view facing left, which is mirrored for 'e'. Just the body colour depends
// on the player.
QImage drawcar(int player, char dir)
{
    QImage img = canvas(32, 32, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor body = playercolour(player);
    const QColor dark = body.darker(150);
    const QColor glass(170, 220, 250);
    const QPen outline(QColor(30, 30, 40), 1);

    if (dir == 's' || dir == 'n') {
        // Seen from the front or from behind.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawEllipse(QRectF(3, 26, 26, 5));
        // Here the wheels come before the body, which hides their upper parts. In the side view
        // below they come last and lie on top of it.
        p.setBrush(QColor(30, 30, 34));
        p.drawRoundedRect(QRectF(4, 22, 6, 8), 2, 2);
        p.drawRoundedRect(QRectF(22, 22, 6, 8), 2, 2);
        p.setPen(outline);
        p.setBrush(body);
        QPainterPath cabin;
        cabin.moveTo(8, 15);
        cabin.lineTo(10.5, 5);
        cabin.quadTo(16, 3.5, 21.5, 5);
        cabin.lineTo(24, 15);
        cabin.closeSubpath();
        p.drawPath(cabin);
        p.drawRoundedRect(QRectF(3, 14, 26, 12), 4, 4);
        p.setBrush(glass);
        QPainterPath window;
        window.moveTo(10, 14);
        window.lineTo(12, 7);
        window.quadTo(16, 6, 20, 7);
        window.lineTo(22, 14);
        window.closeSubpath();
        p.drawPath(window);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawRect(QRectF(13, 8, 2, 5));
        // Front and back share the outline above; the lamps, and a grille or a number plate, tell
        // them apart. The bumper follows after both because it overlaps either one.
        if (dir == 's') {
            p.setBrush(QColor(255, 250, 200));
            p.setPen(outline);
            p.drawEllipse(QPointF(7.5, 19), 2.6, 2.6);
            p.drawEllipse(QPointF(24.5, 19), 2.6, 2.6);
            p.setBrush(dark);
            p.drawRoundedRect(QRectF(11, 17, 10, 4), 1, 1);
            p.setPen(QPen(body.lighter(130), 1));
            p.drawLine(QPointF(12, 19), QPointF(20, 19));
        } else {
            p.setBrush(QColor(230, 30, 30));
            p.setPen(outline);
            p.drawRoundedRect(QRectF(4.5, 17, 5, 3.5), 1, 1);
            p.drawRoundedRect(QRectF(22.5, 17, 5, 3.5), 1, 1);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(12, 19, 8, 4));
        }
        p.setPen(outline);
        p.setBrush(QColor(190, 190, 196));
        p.drawRoundedRect(QRectF(3, 23, 26, 3), 1, 1);
    } else {
        // Side view, facing left; facing right is its mirror.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawEllipse(QRectF(2, 26, 28, 5));
        p.setPen(outline);
        p.setBrush(body);
        QPainterPath cabin;
        cabin.moveTo(8, 15);
        cabin.lineTo(11, 7);
        cabin.quadTo(17, 5, 23, 7);
        cabin.lineTo(27, 15);
        cabin.closeSubpath();
        p.drawPath(cabin);
        p.drawRoundedRect(QRectF(1.5, 14, 29, 10), 4, 4);
        p.setBrush(glass);
        QPainterPath front;
        front.moveTo(10, 14.5);
        front.lineTo(12, 8.5);
        front.lineTo(17, 8);
        front.lineTo(17, 14.5);
        front.closeSubpath();
        p.drawPath(front);
        QPainterPath rear;
        rear.moveTo(19, 14.5);
        rear.lineTo(19, 8);
        rear.quadTo(22, 8, 22.5, 8.7);
        rear.lineTo(25, 14.5);
        rear.closeSubpath();
        p.drawPath(rear);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 250, 200));
        p.drawRect(QRectF(1.5, 16, 2.5, 3));
        p.setBrush(QColor(230, 30, 30));
        p.drawRect(QRectF(28.5, 16, 2, 3));
        p.setPen(QPen(dark, 1));
        p.drawLine(QPointF(18, 15), QPointF(18, 22));
        p.setPen(outline);
        p.setBrush(QColor(30, 30, 34));
        // The body ends at y = 24, the wheels' centre line, so the lower half of each wheel stands
        // out below it.
        p.drawEllipse(QPointF(8.5, 24), 4, 4);
        p.drawEllipse(QPointF(23.5, 24), 4, 4);
        p.setBrush(QColor(200, 200, 206));
        p.drawEllipse(QPointF(8.5, 24), 1.7, 1.7);
        p.drawEllipse(QPointF(23.5, 24), 1.7, 1.7);
    }
    // The painter must let go of the image before img is replaced by its mirror picture below.
    p.end();
    if (dir == 'e')
        img = img.mirrored(true, false);
    return img;
}

// Dice ------------------------------------------------------------------------------------

QImage drawdie(int face)
{
    // The picture is opaque: the white ground of the canvas is at once replaced by a grey that
    // shows around the rounded corners.
    QImage img = canvas(32, 32, false);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 90, 96), 1));
    p.setBrush(QColor(150, 150, 156));
    p.drawRoundedRect(QRectF(2.5, 3.5, 27, 27), 6, 6);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 27, 27), 6, 6);
    // Pip positions on both axes. The white face spans 1.5 to 28.5, so its middle is 15, and the
    // outer pips lie 7 pixels to either side of it.
    const double a = 8, m = 15, b = 22;
    std::vector<QPointF> pips;
    switch (face) {
    case 1: pips = {{m, m}}; break;
    case 2: pips = {{a, a}, {b, b}}; break;
    case 3: pips = {{a, a}, {m, m}, {b, b}}; break;
    case 4: pips = {{a, a}, {b, a}, {a, b}, {b, b}}; break;
    case 5: pips = {{a, a}, {b, a}, {m, m}, {a, b}, {b, b}}; break;
    // Six, and also whatever value is not 1 to 5.
    default: pips = {{a, a}, {b, a}, {a, m}, {b, m}, {a, b}, {b, b}}; break;
    }
    p.setPen(Qt::NoPen);
    for (QPointF at : pips) {
        // The single pip of the one is red and about twice as wide as the others.
        if (face == 1) {
            p.setBrush(QColor(210, 20, 30));
            p.drawEllipse(at, 5.5, 5.5);
        } else {
            p.setBrush(QColor(20, 20, 30));
            p.drawEllipse(at, 2.8, 2.8);
        }
    }
    return img;
}

// Small pictures --------------------------------------------------------------------------

QImage drawplane()
{
    // Seen from above, flying towards the lower right as it does over the board.
    QImage img = canvas(32, 32, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle and the plane is drawn level with its nose towards +x. As y
    // grows downwards, rotate(45) turns clockwise and points the nose to the lower right. The
    // shapes below are given in the unturned coordinates.
    p.translate(16, 16);
    p.rotate(45);
    p.setPen(QPen(QColor(60, 70, 90), 0.8));
    p.setBrush(QColor(80, 130, 210));
    QPolygonF wings;
    wings << QPointF(3, 0) << QPointF(-3, -14) << QPointF(-6, -14) << QPointF(-3, 0)
          << QPointF(-6, 14) << QPointF(-3, 14);
    p.drawPolygon(wings);
    QPolygonF tail;
    tail << QPointF(-10, 0) << QPointF(-13, -6) << QPointF(-15, -6) << QPointF(-13, 0)
         << QPointF(-15, 6) << QPointF(-13, 6);
    p.drawPolygon(tail);
    p.setBrush(QColor(248, 248, 252));
    p.drawEllipse(QRectF(-15, -3, 29, 6));
    p.setBrush(QColor(40, 60, 90));
    p.drawEllipse(QRectF(8, -1.6, 4, 3.2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 40));
    p.drawRect(QRectF(-13, -0.6, 18, 1.2));
    return img;
}

// There is one drawing, with the bow on the left; the ship facing right is its mirror image, so a
// change to the shape reaches both.
QImage drawship(bool facingright)
{
    // Facing left: the bow on the left.
    QImage img = canvas(32, 32, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(30, 30, 50), 1);
    p.setPen(outline);
    p.setBrush(QColor(240, 240, 244));
    p.drawRect(QRectF(10, 12, 15, 7));
    p.drawRect(QRectF(13, 8, 9, 4));
    p.setBrush(QColor(220, 40, 40));
    p.drawRect(QRectF(22, 4, 4, 8));
    p.setBrush(QColor(30, 30, 40));
    p.drawRect(QRectF(22, 4, 4, 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 110, 180));
    // Portholes at 12, 16 and 20; the limit 24 itself is left out.
    for (int x = 12; x < 24; x += 4)
        p.drawEllipse(QPointF(x + 0.5, 15.5), 1.2, 1.2);
    p.setPen(outline);
    QPainterPath hull;
    // The hull is drawn after the deck house, so it covers the lower edge of it and the curved
    // deck line shows.
    hull.moveTo(0, 16.5);
    hull.quadTo(8, 19, 31, 19);
    hull.lineTo(29, 26);
    hull.lineTo(7, 26);
    hull.closeSubpath();
    p.setBrush(QColor(24, 40, 96));
    p.drawPath(hull);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(5.5, 23, 23, 3));
    p.setPen(QPen(QColor(230, 240, 255), 1.2));
    p.drawLine(QPointF(0, 28), QPointF(7, 27));
    p.drawLine(QPointF(24, 28.5), QPointF(31, 28.5));
    p.end();
    return facingright ? img.mirrored(true, false) : img;
}

QImage drawmoney()
{
    QImage img = canvas(32, 32, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A banknote behind a stack of coins.
    p.setPen(QPen(QColor(40, 100, 50), 1));
    p.setBrush(QColor(150, 210, 140));
    // The shift and tilt are meant for the banknote alone; without restore() the coins would lean
    // as well.
    p.save();
    p.translate(12, 12);
    p.rotate(-15);
    p.drawRect(QRectF(-10, -6, 20, 12));
    p.drawEllipse(QPointF(0, 0), 3.5, 3.5);
    p.restore();
    const QPen coinpen(QColor(150, 100, 10), 1);
    // The coins are stacked from the bottom up, at y = 27, 23, 19 and 15, so each one hides part
    // of the coin below. The lighter ellipse after the loop becomes the top face of the stack.
    for (int i = 0; i < 4; ++i) {
        const double y = 27 - i * 4;
        p.setPen(coinpen);
        p.setBrush(QColor(240, 190, 40));
        p.drawEllipse(QRectF(13, y - 3, 16, 6));
    }
    p.setBrush(QColor(255, 220, 80));
    p.drawEllipse(QRectF(13, 11, 16, 6));
    p.setPen(QPen(QColor(170, 110, 10), 1.2));
    p.drawLine(QPointF(18, 14), QPointF(24, 14));
    return img;
}

QImage drawshops()
{
    QImage img = canvas(32, 32, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QColor(60, 40, 30), 1);
    p.setPen(outline);
    p.setBrush(QColor(250, 240, 220));
    p.drawRect(QRectF(4, 12, 24, 17));
    // The striped awning.
    for (int i = 0; i < 6; ++i) {
        // Six stripes of 4.67 pixels make 28, the width of the beam drawn above them. Even stripes
        // are red, so the awning starts red on the left and ends white on the right.
        p.setBrush(i % 2 ? QColor(255, 255, 255) : QColor(220, 40, 40));
        QPainterPath s;
        s.moveTo(2 + i * 4.67, 6);
        s.lineTo(2 + (i + 1) * 4.67, 6);
        s.lineTo(2 + (i + 1) * 4.67, 12);
        s.quadTo(2 + (i + 0.5) * 4.67, 15, 2 + i * 4.67, 12);
        s.closeSubpath();
        p.drawPath(s);
    }
    p.setBrush(QColor(120, 80, 50));
    p.drawRect(QRectF(2, 3, 28, 3));
    p.setBrush(QColor(150, 200, 240));
    p.drawRect(QRectF(7, 17, 9, 7));
    p.setBrush(QColor(170, 110, 60));
    p.drawRect(QRectF(19, 17, 6, 12));
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(23.5, 23.5), 0.8, 0.8);
    return img;
}

// The navigator ---------------------------------------------------------------------------

const QColor skin(255, 222, 190);
const QColor ink(70, 40, 30);
// Where the mouth pictures sit inside the portrait.
const QPoint mouthplace(94, 78);

// Chooses the background, eyes, brows, cheeks and resting mouth together. main writes neutral,
// happy and sad as "tave1.bmp", "tave2.bmp" and "tave3.bmp" in that order.
enum class mood { neutral, happy, sad };

// Draws the head in the coordinates of the full-size portrait, with the middle of the face at x =
// 102. Scaling the painter lets the icon use the same numbers, and pen widths shrink along. save()
// and restore() leave the caller's own shift as it was.
void drawhead(QPainter& p, mood m, double scale)
{
    p.save();
    p.scale(scale, scale);
    const QPen outline(ink, 2);

    // Ears, face.
    p.setPen(outline);
    p.setBrush(skin);
    // The ears come before the face, which then covers their inner parts: the left ear spans x 44
    // to 62 and the face begins at 54.
    p.drawEllipse(QPointF(53, 66), 9, 12);
    p.drawEllipse(QPointF(151, 66), 9, 12);
    p.drawEllipse(QRectF(54, 16, 96, 96));
    p.setPen(Qt::NoPen);
    p.setBrush(skin.darker(112));
    p.drawEllipse(QPointF(53, 66), 4, 6);
    p.drawEllipse(QPointF(151, 66), 4, 6);

    // Hair peeping out under the cap, and the cap with its star.
    p.setPen(outline);
    p.setBrush(QColor(130, 70, 30));
    // Cap and brim are painted over the hair. The brim ends at y = 41 and the hair reaches down to
    // 48, so just the fringe peeps out.
    QPainterPath hair;
    hair.moveTo(58, 48);
    hair.quadTo(62, 26, 102, 24);
    hair.quadTo(142, 26, 146, 48);
    hair.quadTo(134, 38, 122, 44);
    hair.quadTo(112, 36, 102, 44);
    hair.quadTo(92, 36, 82, 44);
    hair.quadTo(70, 38, 58, 48);
    p.drawPath(hair);
    p.setBrush(QColor(230, 60, 50));
    QPainterPath cap;
    cap.moveTo(56, 36);
    cap.quadTo(60, 2, 102, 2);
    cap.quadTo(144, 2, 148, 36);
    cap.closeSubpath();
    p.drawPath(cap);
    p.setBrush(QColor(200, 40, 36));
    p.drawRoundedRect(QRectF(50, 32, 104, 9), 4, 4);
    p.setPen(QPen(QColor(255, 230, 120), 1));
    p.setBrush(QColor(255, 214, 40));
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, alternate between the radii 10.5 and 4.5 and make a
        // five-pointed star. The angle starts at -90 degrees, which is upwards on a y axis that
        // grows downwards, so the first corner is at (102, 8.5).
        const double r = i % 2 ? 4.5 : 10.5, a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(102 + r * std::cos(a), 19 + r * std::sin(a));
    }
    p.drawPolygon(star);

    // Cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 150, 150, m == mood::sad ? 60 : 130));
    p.drawEllipse(QPointF(73, 80), 9, 6);
    p.drawEllipse(QPointF(131, 80), 9, 6);

    // Eyes and brows.
    p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // -1 is the eye on the left at x = 83 and 1 the one on the right at x = 121. Multiplying an
    // offset by side mirrors it about the nose.
    for (int side : {-1, 1}) {
        const double x = 102 + side * 19;
        // Happy eyes are closed, two arcs drawn with the pen set before the loop. The rest of the
        // round, for open eyes, is skipped.
        if (m == mood::happy) {
            QPainterPath eye(QPointF(x - 8, 62));
            eye.quadTo(x, 50, x + 8, 62);
            p.drawPath(eye);
            QPainterPath brow(QPointF(x - 8, 45));
            brow.quadTo(x, 39, x + 8, 45);
            p.drawPath(brow);
            continue;
        }
        p.setPen(QPen(ink, 1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, 60), 7.5, 9.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 30, 30));
        const double down = m == mood::sad ? 3 : 1;
        // side * -1 moves each pupil one pixel towards the nose. The highlight below is shifted by
        // +1.5 for both eyes without side, as light from one direction would fall.
        p.drawEllipse(QPointF(x + side * -1, 60 + down), 4.8, 5.8);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x + 1.5, 57.5 + down), 1.8, 1.8);
        p.setPen(QPen(ink, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // The sad brow drops outwards: for the left eye it runs from (86, 43) near the nose to
        // (75, 48).
        if (m == mood::sad)
            p.drawLine(QPointF(x - side * 3, 43), QPointF(x + side * 8, 48));
        else {
            QPainterPath brow(QPointF(x - 8, 47));
            brow.quadTo(x, 42, x + 8, 47);
            p.drawPath(brow);
        }
    }

    // Nose.
    p.setPen(Qt::NoPen);
    p.setBrush(skin.darker(118));
    p.drawEllipse(QPointF(102, 71), 4, 3);

    // The mouth at rest; the mouth pictures cover it when they show.
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The resting mouths are centred on x = 101.5 and have to stay beneath the smile picture,
    // which covers x 94 to 109 and y 78 to 89 when placed at mouthplace. The happy line just fits:
    // it runs from 95 to 108, and its round pen adds one pixel at each end. A longer line would
    // show beside the smile.
    if (m == mood::neutral) {
        QPainterPath mouth(QPointF(97.5, 82));
        mouth.quadTo(101.5, 86.5, 105.5, 82);
        p.drawPath(mouth);
    } else if (m == mood::happy) {
        QPainterPath mouth(QPointF(95, 81));
        mouth.quadTo(101.5, 90, 108, 81);
        p.drawPath(mouth);
    } else {
        QPainterPath mouth(QPointF(97.5, 86));
        mouth.quadTo(101.5, 81.5, 105.5, 86);
        p.drawPath(mouth);
    }

    // A drop of sweat on bad news.
    if (m == mood::sad) {
        p.setPen(QPen(QColor(60, 120, 200), 1));
        p.setBrush(QColor(170, 215, 255));
        QPainterPath drop(QPointF(140, 40));
        drop.cubicTo(QPointF(134, 50), QPointF(136, 56), QPointF(140, 56));
        drop.cubicTo(QPointF(144, 56), QPointF(146, 50), QPointF(140, 40));
        p.drawPath(drop);
    }
    p.restore();
}

// Paints the background for the mood, then the body, and the head last so that the chin covers the
// top of the neck. The body is the same for the three moods. The positions here are tied to those
// in drawhead and to mouthplace, so they have to move together.
QImage drawportrait(mood m)
{
    QImage img(209, 208, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Background, by mood.
    QLinearGradient bg(0, 0, 0, 208);
    if (m == mood::happy) {
        bg.setColorAt(0, QColor(255, 236, 150));
        bg.setColorAt(1, QColor(255, 190, 120));
    } else if (m == mood::sad) {
        bg.setColorAt(0, QColor(150, 160, 190));
        bg.setColorAt(1, QColor(100, 110, 150));
    } else {
        bg.setColorAt(0, QColor(200, 232, 255));
        bg.setColorAt(1, QColor(150, 200, 245));
    }
    p.fillRect(img.rect(), bg);
    if (m == mood::happy) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        const QPointF sparks[] = {{22, 30}, {184, 26}, {28, 120}, {186, 110}, {14, 70}};
        for (QPointF s : sparks) {
            QPolygonF star;
            for (int i = 0; i < 8; ++i) {
                // Eight corners, 45 degrees apart, alternate between the radii 8 and 2 and give a
                // spark with four points.
                const double r = i % 2 ? 2 : 8, a = i * M_PI / 4;
                star << s + QPointF(r * std::cos(a), r * std::sin(a));
            }
            p.drawPolygon(star);
        }
    } else if (m == mood::sad) {
        p.setPen(QPen(QColor(200, 210, 235, 150), 1.5));
        // The rain has a fixed seed too, so the sad portrait comes out the same on every run.
        std::mt19937 g(11);
        std::uniform_int_distribution<int> x(0, 208), y(0, 200);
        for (int i = 0; i < 40; ++i) {
            const QPointF at(x(g), y(g));
            p.drawLine(at, at + QPointF(-3, 9));
        }
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 170));
        p.drawEllipse(QRectF(6, 20, 40, 16));
        p.drawEllipse(QRectF(20, 12, 30, 18));
        p.drawEllipse(QRectF(160, 44, 40, 14));
        p.drawEllipse(QRectF(170, 36, 24, 16));
    }

    // Body: a blue jacket over a white shirt with a bow tie; then neck and head.
    const QPen outline(ink, 2);
    p.setPen(outline);
    p.setBrush(QColor(44, 82, 170));
    QPainterPath jacket;
    // The jacket's lower edge lies at y = 210, below the 208 rows of the picture, so its outline
    // does not show as a line along the bottom.
    jacket.moveTo(20, 210);
    jacket.quadTo(24, 128, 102, 122);
    jacket.quadTo(180, 128, 186, 210);
    jacket.closeSubpath();
    p.drawPath(jacket);
    p.setBrush(Qt::white);
    QPolygonF shirt;
    shirt << QPointF(82, 123) << QPointF(122, 123) << QPointF(102, 176);
    p.drawPolygon(shirt);
    p.setBrush(skin);
    p.drawRect(QRectF(90, 104, 24, 20));
    p.setBrush(QColor(220, 40, 50));
    QPolygonF bow1, bow2;
    bow1 << QPointF(102, 132) << QPointF(86, 124) << QPointF(86, 140);
    bow2 << QPointF(102, 132) << QPointF(118, 124) << QPointF(118, 140);
    p.drawPolygon(bow1);
    p.drawPolygon(bow2);
    // The knot follows the two wings of the tie and covers the point where they meet.
    p.drawEllipse(QPointF(102, 132), 4, 4);
    p.setBrush(QColor(255, 214, 40));
    p.setPen(QPen(ink, 1));
    p.drawEllipse(QPointF(150, 160), 6, 6);
    p.setFont(font("DejaVu Sans", 8));
    p.drawText(QRectF(144, 154, 12, 12), Qt::AlignCenter, "B");

    drawhead(p, m, 1.0);
    return img;
}

// Makes an opaque patch filled with the skin colour, so laying it on the portrait hides the
// resting mouth before showing the new one. The face behind it must therefore have this same plain
// colour.
QImage drawmouth(bool smiling)
{
    // The smile is 15 pixels wide and the straight mouth 11. Set 2 pixels further right, as
    // writesheet does, the smaller one has the same middle: 94 + 7.5 = 96 + 5.5 = 101.5.
    const int w = smiling ? 15 : 11, h = 11;
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(skin);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.2));
    if (smiling) {
        // Open and laughing: a half-moon with teeth and tongue.
        QPainterPath m(QPointF(1, 2));
        m.lineTo(14, 2);
        m.cubicTo(QPointF(14, 8), QPointF(10, 10.5), QPointF(7.5, 10.5));
        m.cubicTo(QPointF(5, 10.5), QPointF(1, 8), QPointF(1, 2));
        p.setBrush(QColor(150, 30, 40));
        p.drawPath(m);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.6, 10, 1.8));
        p.setBrush(QColor(250, 120, 130));
        p.drawEllipse(QPointF(7.5, 8.8), 3.2, 1.8);
    } else {
        // Straight: a level, slightly open mouth.
        p.setBrush(QColor(150, 30, 40));
        p.drawRoundedRect(QRectF(1, 4, 9, 3.5), 1.5, 1.5);
    }
    return img;
}

QImage drawicon()
{
    // The navigator's head in little.
    QImage img = canvas(32, 32, true);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The head spans x 44..160 and y 1..113 at full size.
    const double scale = 31.0 / 116;
    // Brings the middle of the head, (102, 57), to (16, 16.5) in the icon. The 116 pixels of width
    // shrink to 31 of the 32, which leaves half a pixel on each side for smooth edges.
    p.translate(16 - 102 * scale, 16.5 - 57 * scale);
    drawhead(p, mood::neutral, scale);
    return img;
}

// Sounds ----------------------------------------------------------------------------------

constexpr int rate = 22050;

// A mono sound under construction, of fixed length and silent at first. tone and noise add to what
// is there, so calls may overlap in time and their order does not matter. Whatever runs past the
// end is cut off. Sums may go beyond 1, because writewav scales the finished sound.
struct sound {
    std::vector<double> s;
    explicit sound(double seconds) : s(size_t(seconds * rate), 0.0) {}
    size_t n() const { return s.size(); }
    // Adds a tone from t0 lasting d seconds with an attack and an exponential fade.
    void tone(double t0, double d, std::function<double(double)> freq, double amp,
              double decay = 6, double harmonics = 0.3)
    {
        double phase = 0;
        const size_t a = size_t(t0 * rate), len = size_t(d * rate);
        for (size_t i = 0; i < len && a + i < n(); ++i) {
            const double t = double(i) / rate;
            // The phase is summed from sample to sample instead of computed as frequency times
            // time, so a gliding pitch has no jumps in its wave. A steady 500 Hz advances it by
            // about 0.142 radians per sample. freq is given the time since the start of this tone.
            phase += 2 * M_PI * freq(t) / rate;
            // Three factors: a rise over 5 ms, the exponential fade, and a fall to zero over the
            // last 10 ms. The first and last prevent the clicks of a sudden start or stop. With
            // decay 0 the tone holds its level between them; with decay 5 it is down to about 5
            // percent after 0.6 s.
            const double env = std::min(1.0, t / 0.005) * std::exp(-decay * t) *
                               std::min(1.0, (d - t) / 0.01);
            s[a + i] += amp * env * (std::sin(phase) + harmonics * std::sin(2 * phase) +
                                     harmonics * 0.5 * std::sin(3 * phase));
        }
    }
    // Adds random noise under an envelope like that of tone, with a sharper 2 ms rise. Each call
    // has its own generator, so equal seeds give equal noise and the result does not depend on
    // other calls.
    void noise(double t0, double d, double amp, double decay, unsigned seed, double smooth = 0)
    {
        std::mt19937 g(seed);
        std::uniform_real_distribution<double> u(-1, 1);
        double last = 0;
        const size_t a = size_t(t0 * rate), len = size_t(d * rate);
        for (size_t i = 0; i < len && a + i < n(); ++i) {
            const double t = double(i) / rate;
            // A running average: smooth = 0 passes the raw noise through, while 0.94 takes just 6
            // percent of each new value, which removes the high parts and leaves a dull rumble. It
            // also makes the noise quieter. smooth has to stay below 1, or the value would remain
            // 0.
            last = smooth * last + (1 - smooth) * u(g);
            const double env = std::min(1.0, t / 0.002) * std::exp(-decay * t) *
                               std::min(1.0, (d - t) / 0.005);
            s[a + i] += amp * env * last;
        }
    }
};

// Scales the sound so that its loudest sample reaches peak, then writes it as 16-bit mono PCM.
// Loudness between files is therefore set by peak, while the amplitudes given to tone and noise
// count just in relation to each other. peak must not exceed 1, or samples would not fit 16 bits;
// 0.7 gives a top value of 22937.
void writewav(const sound& snd, const QString& path, double peak = 0.7)
{
    double top = 0;
    for (double v : snd.s)
        top = std::max(top, std::abs(v));
    // A silent sound keeps gain 0, which avoids a division by zero.
    const double gain = top > 0 ? peak / top : 0;
    QByteArray data;
    data.reserve(int(snd.n() * 2));
    for (double v : snd.s) {
        const int16_t x = int16_t(std::lround(v * gain * 32767));
        char b[2];
        qToLittleEndian<int16_t>(x, b);
        data.append(b, 2);
    }
    QByteArray h;
    auto u32 = [&](uint32_t v) { char b[4]; qToLittleEndian(v, b); h.append(b, 4); };
    auto u16 = [&](uint16_t v) { char b[2]; qToLittleEndian(v, b); h.append(b, 2); };
    h.append("RIFF");
    // The length of all that follows this field: 4 bytes "WAVE", 24 for the format chunk, 8 for
    // the header of the data chunk, and the data.
    u32(36 + uint32_t(data.size()));
    h.append("WAVEfmt ");
    u32(16);
    u16(1);         // PCM
    u16(1);         // mono
    u32(rate);
    u32(rate * 2);  // bytes per second
    u16(2);         // block align
    u16(16);        // bits per sample
    h.append("data");
    u32(uint32_t(data.size()));
    QFile f(path);
    // Comparing the count catches a partly written file as well as one that cannot be opened.
    if (!f.open(QIODevice::WriteOnly) || f.write(h + data) != h.size() + data.size())
        fail("cannot write " + path);
}

void makesounds(const QDir& out)
{
    // Turns a fixed pitch into the function of time that tone expects. The value is captured by
    // copy, so it outlives the call of at.
    auto at = [](double f) { return [f](double) { return f; }; };
    {   // A short rattle of dice: a few hard clicks, done within one 50 ms face change.
        sound s(0.045);
        const double clicks[] = {0.0, 0.011, 0.019, 0.031};
        unsigned seed = 1;
        for (double t : clicks) {
            s.noise(t, 0.010, 0.8, 300, seed++);
            // seed was already raised on the line above, so the four clicks sound at 3400, 3900,
            // 4400 and 4900 Hz, and each has different noise.
            s.tone(t, 0.010, at(2400 + 500 * seed), 0.3, 300, 0);
        }
        writewav(s, out.filePath("dice.wav"), 0.6);
    }
    {   // A step of the car: a soft "pop" that rises.
        sound s(0.09);
        // The pitch climbs from 500 Hz to 500 + 6000 * 0.09 = 1040 Hz, while the strong fade keeps
        // the sound short.
        s.tone(0, 0.09, [](double t) { return 500 + 6000 * t; }, 1.0, 30, 0.2);
        writewav(s, out.filePath("move.wav"), 0.55);
    }
    {   // Cash: the cha-ching of a till.
        sound s(0.7);
        // A burst of noise for the drawer, then two pairs of notes, the second pair higher and 0.1
        // s later. The last pair ends at 0.16 + 0.54 = 0.7 s, exactly the length of the sound.
        s.noise(0, 0.06, 0.5, 60, 3);
        s.tone(0.06, 0.6, at(1568), 0.6, 5, 0.2);
        s.tone(0.06, 0.6, at(2093), 0.4, 5, 0.1);
        s.tone(0.16, 0.54, at(2637), 0.6, 5, 0.2);
        s.tone(0.16, 0.54, at(3136), 0.4, 5, 0.1);
        writewav(s, out.filePath("cash.wav"));
    }
    {   // A loss: three tones sliding down, the last one drawn out.
        sound s(1.1);
        s.tone(0.0, 0.25, [](double t) { return 392 - 40 * t; }, 0.8, 2, 0.5);
        s.tone(0.27, 0.25, [](double t) { return 370 - 40 * t; }, 0.8, 2, 0.5);
        // Falls from 349 Hz to about 299 Hz in 0.56 s, with a wobble of 6 Hz up and down about
        // five times a second.
        s.tone(0.54, 0.56, [](double t) { return 349 - 90 * t + 6 * std::sin(30 * t); },
               0.8, 2, 0.5);
        writewav(s, out.filePath("lost.wav"));
    }
    {   // A notice: a two-note chime.
        sound s(0.9);
        s.tone(0, 0.6, at(1319), 0.8, 5, 0.15);
        s.tone(0.22, 0.68, at(1047), 0.8, 4, 0.15);
        writewav(s, out.filePath("info.wav"));
    }
    {   // Applause: many claps of a crowd, swelling and fading.
        sound s(1.6);
        std::mt19937 g(5);
        // Claps start no later than 1.5 s and last 0.03 s, so none is cut off at the end of the
        // 1.6 s.
        std::uniform_real_distribution<double> u(0, 1.5);
        for (int i = 0; i < 140; ++i) {
            const double t = u(g);
            // Half a sine wave over the whole length: a clap near the start or the end has
            // strength 0.2, one in the middle at 0.8 s has 0.5. Every clap gets its own seed,
            // since equal ones would sound like an echo.
            const double swell = std::sin(M_PI * t / 1.6);
            s.noise(t, 0.03, 0.2 + 0.3 * swell, 120, 100 + i, 0.3);
        }
        writewav(s, out.filePath("claps.wav"));
    }
    {   // Arriving in a city: a bright rising jingle.
        sound s(0.8);
        const double notes[] = {523.25, 659.25, 783.99, 1046.5};
        // The notes start 0.1 s apart and the first three last 0.2 s, so each runs into the next.
        // The last one, from 0.3 to 0.8 s, fades more slowly and fills the rest.
        for (int i = 0; i < 4; ++i)
            s.tone(i * 0.1, i == 3 ? 0.5 : 0.2, at(notes[i]), 0.7, i == 3 ? 4 : 10, 0.3);
        writewav(s, out.filePath("town.wav"));
    }
    {   // A telephone: two rings of a warbling bell.
        sound s(1.9);
        // Each ring is 16 pieces of 0.05 s that alternate between 1000 and 1200 Hz. It lasts 0.8
        // s, which leaves a pause of 0.2 s before the second ring at 1.0.
        for (double t0 : {0.0, 1.0})
            for (int k = 0; k < 16; ++k) {
                const double t = t0 + k * 0.05;
                s.tone(t, 0.05, at(k % 2 ? 1200 : 1000), 0.6, 0, 0.4);
            }
        writewav(s, out.filePath("phone.wav"));
    }
    {   // An explosion: a thump and a long rumble.
        sound s(1.4);
        // Heavily smoothed noise makes the long rumble; the shorter, brighter burst and the tone
        // falling from 90 to 54 Hz give the thump at the start.
        s.noise(0, 1.4, 1.0, 3.5, 9, 0.94);
        s.noise(0, 0.15, 0.5, 25, 10, 0.6);
        s.tone(0, 0.6, [](double t) { return 90 - 60 * t; }, 0.7, 5, 0.2);
        writewav(s, out.filePath("bomb.wav"), 0.8);
    }
    {   // A robbery alarm: a siren that wails up and down.
        sound s(1.8);
        // The pitch swings between 400 and 1400 Hz 2.2 times a second, nearly four wails in 1.8 s.
        // Decay 0 keeps the loudness even.
        s.tone(0, 1.8, [](double t) { return 900 + 500 * std::sin(2 * M_PI * 2.2 * t); },
               0.8, 0, 0.3);
        writewav(s, out.filePath("goto.wav"), 0.6);
    }
}

// Start data ------------------------------------------------------------------------------

void maketowns(const QString& source, const QString& target)
{
    // Each line of the table reads: city name, then four places, separated by "|", a place being
    // name, price and percent. Every line is checked and encoded in memory, and the target is
    // opened after the last check, so a faulty table leaves an existing target as it was.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        fail("cannot read " + source);
    QTextStream text(&in);
    text.setEncoding(QStringConverter::Utf8);
    QByteArray out;
    int lineno = 0, cities = 0;
    // Returns the name as a record field, or stops the program when it is empty, has characters
    // outside Shift-JIS or is too long. Length counts in Shift-JIS bytes, not characters. lineno
    // is captured by reference, so the message gives the line being read at that moment.
    auto checkname = [&](const QString& name) {
        if (name.isEmpty() || !ui::sjisable(name) || ui::sjislength(name) > fieldbytes)
            fail(QString("%1:%2: name \"%3\" does not fit 20 bytes of Shift-JIS")
                     .arg(source).arg(lineno).arg(name));
        return namefield(name);
    };
    while (!text.atEnd()) {
        const QString line = text.readLine().trimmed();
        // Counted before blank lines and comments are skipped, so that messages agree with the
        // line numbers of an editor.
        ++lineno;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // Empty parts are kept by split, so a missing place or an extra "|" at the end changes the
        // count and is refused.
        const QStringList parts = line.split('|');
        if (parts.size() != 5)
            fail(QString("%1:%2: a city and four places expected").arg(source).arg(lineno));
        townrecord t;
        t.townname = checkname(parts[0].trimmed());
        for (int s = 1; s <= 4; ++s) {
            // simplified() turns any run of white space into one space, so columns may be lined up
            // freely. In return, a place name cannot contain a space, as it would make a fourth
            // part.
            const QStringList place = parts[s].simplified().split(' ');
            bool okp = false, okc = false;
            // With a wrong number of parts toInt is not called and okp stays false, so the single
            // test below covers missing, non-numeric and out-of-range values.
            const int price = place.size() == 3 ? place[1].toInt(&okp) : 0;
            const int percent = place.size() == 3 ? place[2].toInt(&okc) : 0;
            if (!okp || !okc || price <= 0 || percent <= 0 || percent > 100)
                fail(QString("%1:%2: place %3 needs a name, a price and a percent")
                         .arg(source).arg(lineno).arg(s));
            t.slotname(s) = checkname(place[0]);
            t.slotprice(s) = price;
            t.slotpercent(s) = int16_t(percent);
            t.slotkind(s) = 0;
            t.slotowner(s) = 0;
        }
        const QByteArray rec = encode(t);
        // The records stand in the file one after another without separators, so one of the wrong
        // length would shift all those behind it.
        if (rec.size() != townrecordlen)
            fail("a city record is not 140 bytes");
        out += rec;
        ++cities;
    }
    if (cities != 20)
        fail(QString("%1: 20 cities expected, %2 found").arg(source).arg(cities));
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size())
        fail("cannot write " + target);
}

// For looking: the small pictures enlarged on one sheet, and the portraits with each mouth
// in place.
void writesheet(const std::vector<std::pair<QString, QImage>>& pics)
{
    // Eight columns and four rows of 136 pixels for the small pictures, 32 places for the 30 that
    // main passes besides the board and the portrait. Below them are three rows of portraits. More
    // than two further pictures would run into the portraits.
    QImage sheet(8 * 136, 4 * 136 + 3 * 216, QImage::Format_RGB32);
    sheet.fill(QColor(128, 196, 96));
    QPainter p(&sheet);
    int k = 0;
    for (auto& [name, img] : pics) {
        if (name == "board" || name == "portrait")
            continue;
        const QRect cell((k % 8) * 136, (k / 8) * 136, 128, 128);
        // Everything is enlarged four times: a 32 x 32 picture fills its cell of 128, and the 15 x
        // 11 mouth takes 60 x 44. The remaining 8 pixels separate the cells.
        p.drawImage(QRect(cell.topLeft(), img.size() * 4), img);
        ++k;
    }
    const mood moods[] = {mood::neutral, mood::happy, mood::sad};
    for (int m = 0; m < 3; ++m)
        for (int mouth = 0; mouth < 3; ++mouth) {
            QImage face = drawportrait(moods[m]);
            QPainter f(&face);
            if (mouth == 1)
                f.drawImage(mouthplace, drawmouth(true));
            if (mouth == 2)
                f.drawImage(mouthplace + QPoint(2, 0), drawmouth(false));
            // The mouth has to be finished before the face is drawn on the sheet and copied from.
            f.end();
            p.drawImage(QPoint(mouth * 216, 4 * 136 + m * 216), face);
            // To the right of each row, the part from the eyes to the mouth again, 60 x 30 pixels
            // enlarged to 200 x 100. The first two variants stand side by side and the third below
            // the first.
            p.drawImage(QRect(650 + (mouth % 2) * 200, 4 * 136 + m * 216 + (mouth / 2) * 100, 200, 100),
                        face.copy(72, 58, 60, 30));
        }
    p.end();
    sheet.save(QDir(lookdir).filePath("sheet.png"));
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application object is made, because Qt picks its platform plugin there. With
    // "offscreen" the build needs no display; a value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text with QPainter needs the font system, which exists just while a QGuiApplication
    // does.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's own name counts as the first argument, so three required ones make four.
    if (args.size() < 4)
        fail("usage: brovagen GAMEDIR PICSDIR TOWNS [LOOKDIR]");
    const QDir game(args[1]), picsroot(args[2]);
    if (args.size() > 4) {
        // Has to be set before the first picture is saved, or that picture would have no copy in
        // the look folder.
        lookdir = args[4];
        QDir().mkpath(lookdir);
    }
    QDir().mkpath(game.path());
    QDir().mkpath(picsroot.filePath("pics"));

    // The portraits the game loads by file name, 24-bit bitmaps.
    save(drawportrait(mood::neutral).convertToFormat(QImage::Format_RGB888), game.filePath("tave1.bmp"));
    save(drawportrait(mood::happy).convertToFormat(QImage::Format_RGB888), game.filePath("tave2.bmp"));
    save(drawportrait(mood::sad).convertToFormat(QImage::Format_RGB888), game.filePath("tave3.bmp"));
    maketowns(args[3], game.filePath("town1.brov"));
    makesounds(game);

    // The pictures compiled into the program.
    std::vector<std::pair<QString, QImage>> pics;
    pics.emplace_back("board", drawboard());
    for (int i = 1; i <= 4; ++i)
        for (char d : {'s', 'n', 'w', 'e'})
            pics.emplace_back(QString("car%1%2").arg(i).arg(QChar(d)), drawcar(i, d));
    for (int f = 1; f <= 6; ++f)
        pics.emplace_back(QString("dice%1").arg(f), drawdie(f).convertToFormat(QImage::Format_RGB888));
    pics.emplace_back("icon", drawicon());
    pics.emplace_back("money", drawmoney());
    pics.emplace_back("shops", drawshops());
    pics.emplace_back("plane", drawplane());
    pics.emplace_back("shipleft", drawship(false));
    pics.emplace_back("shipright", drawship(true));
    pics.emplace_back("portrait", drawportrait(mood::neutral).convertToFormat(QImage::Format_RGB888));
    pics.emplace_back("mouse1", drawmouth(true).convertToFormat(QImage::Format_RGB888));
    pics.emplace_back("mouse2", drawmouth(false).convertToFormat(QImage::Format_RGB888));

    QString qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    // The file name and the resource entry come from the same name, so they cannot drift apart.
    // Paths are relative to the list itself, and with the prefix "/" the board is reached in the
    // program as ":/pics/board.png".
    for (auto& [name, img] : pics) {
        save(img, picsroot.filePath("pics/" + name + ".png"));
        qrc += QString("  <file>pics/%1.png</file>\n").arg(name);
    }
    qrc += "</qresource>\n</RCC>\n";
    if (!lookdir.isEmpty())
        writesheet(pics);
    // The list is written last, when all the pictures it names are already on disk.
    QFile q(picsroot.filePath("pictures.qrc"));
    if (!q.open(QIODevice::WriteOnly) || q.write(qrc.toUtf8()) < 0)
        fail("cannot write pictures.qrc");
    return 0;
}
