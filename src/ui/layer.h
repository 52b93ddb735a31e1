#pragma once
// The rest of the window layer: controls placed in twips, fonts, focus passing, sounds,
// portraits, the random source and the end of the program.
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>
#include <functional>
#include <vector>

class QApplication;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace brova::ui {

class form;

// The application-wide set-up: the font substitutions, the default font, the pictures.
void setupapplication(QApplication& app);

// The board window, which dialogs place themselves by.
void setboardwindow(form* board);
form* boardwindow();

// The 32 by 32 icon every window shows.
QPixmap windowicon();
// A picture compiled into the program, by its name ("car1s", "dice3", "portrait" ...).
QPixmap picture(const QString& name);

// A colour from the original's &H00BBGGRR& notation.
constexpr QRgb bgr(unsigned v) { return qRgb(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff); }

// The game's Japanese font ("ＭＳ Ｐゴシック", substituted on this system), at a point size.
QFont gamefont(double points = 9, bool bold = false);
inline constexpr const char* gamefontname = "ＭＳ Ｐゴシック";

// Controls placed in twips inside a parent.
void place(QWidget* w, int left, int top, int width, int height);
QLabel* label(QWidget* parent, int left, int top, int width, int height, const QString& text = {});
// Black text on a white ground (the background filled).
void onwhite(QLabel* l);
// A label as above, black on white.
QLabel* whitelabel(QWidget* parent, int left, int top, int width, int height, const QString& text = {});
// A text from a record or from typing, for a button or tab caption: '&' stays an
// ampersand and marks no access key.
QString astyped(const QString& text);
QPushButton* button(QWidget* parent, int left, int top, int width, int height, const QString& text);
QLineEdit* textbox(QWidget* parent, int left, int top, int width, int height, const QString& text = {});
// A picture box with the standard single border (or none), able to take the focus.
QLabel* picturebox(QWidget* parent, int left, int top, int width, int height, bool border = true);
// An image control: a borderless picture, placed in pixels or twips as its parent measures.
QLabel* image(QWidget* parent, int x, int y, int w, int h, const QPixmap& pic = {});

// Whenever `from` receives the focus it hands it on to the control `to` answers (nothing
// moves when `to` answers null).
void passfocus(QWidget* from, std::function<QWidget*()> to);

// Plays the WAV file of that name from the program's directory, asynchronously; a new
// sound cuts off one still playing. It goes to the desktop's sound server; without one that
// can be reached nothing is played, and the call never waits for the server.
void playsound(const QString& name);
// What playsound was asked to play, in order (tests read it).
std::vector<QString>& soundlog();

// One of the navigator's portraits by bare file name, from the current directory.
QPixmap navpicture(const QString& file);

// The random source: uniform over [0, 1), seeded from the clock once at start-up.
void seedfromclock();
double rnd();
// A uniform whole number 1 to n.
int randomdraw(int n);
// Tests script the next values of rnd(); when the script runs out, the generator goes on
// (with saydry, after a line on standard error saying so, once: a scripted game that goes on
// unscripted no longer plays the same game each run).
void scriptrandom(const std::vector<double>& values, bool saydry = false);
std::size_t scriptedleft();

// Ends the program: the open data files are closed and the process exits. Tests install
// a handler that records the end instead of exiting.
void endprogram();
bool programended();
void setendhandler(std::function<void()> handler);
void resetprogramended();
// Called before the process exits, to close what is open.
void atprogramend(std::function<void()> closer);

} // namespace brova::ui
