#pragma once
// The colours and measures of the board picture, shared by the generator that draws it
// and the test that checks it against the square table.
#include <QRgb>

namespace brova::boardstyle {

inline constexpr int width = 960;
inline constexpr int height = 640;

// Centre of the cell in column c, row r.
constexpr int centrex(int c) { return 48 + 64 * c; }
constexpr int centrey(int r) { return 80 + 64 * r; }

inline constexpr QRgb land = qRgb(128, 196, 96);
inline constexpr QRgb sea = qRgb(58, 132, 214);
inline constexpr QRgb sand = qRgb(238, 220, 160);
inline constexpr QRgb road = qRgb(104, 106, 118);
inline constexpr QRgb roadedge = qRgb(226, 226, 220);

// A square is a tile: a frame of its kind's colour around a lighter face.
inline constexpr int tilehalf = 16;  // the tile covers centre -16 .. centre +15
inline constexpr int framewidth = 3;
inline constexpr int roadhalf = 9;   // asphalt centre -9 .. centre +8
inline constexpr int edgewidth = 2;

struct tilecolours {
    QRgb frame;
    QRgb face;
    QRgb mark;
};

// Square kinds 1 event, 2 income, 3 expense, 4 bank, 10..29 city.
constexpr tilecolours tile(int squarekind)
{
    switch (squarekind) {
    case 1: return {qRgb(226, 150, 0), qRgb(255, 232, 96), qRgb(150, 80, 0)};
    case 2: return {qRgb(24, 92, 204), qRgb(170, 214, 255), qRgb(16, 64, 170)};
    case 3: return {qRgb(204, 36, 40), qRgb(255, 176, 172), qRgb(170, 20, 24)};
    case 4: return {qRgb(96, 56, 168), qRgb(236, 228, 255), qRgb(84, 44, 150)};
    default: return {qRgb(232, 110, 24), qRgb(255, 250, 236), qRgb(120, 56, 16)};
    }
}

} // namespace brova::boardstyle
