#pragma once
// Small aids shared by the tests: a scratch data folder, scripted draws, and drivers for
// modal windows that can never hang a test.
#include <QByteArray>
#include <QLabel>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/boardtable.h"
#include "core/records.h"

namespace brova {
class shopinfo;
}

namespace brova::test {

// A fresh, empty current directory for one test; the previous one is restored when the
// object goes away. With `startdata`, the generated "town1.brov" and the portraits are
// copied in.
class datadir {
public:
    explicit datadir(bool startdata = true);
    ~datadir();
    QString path() const { return dir.path(); }
    QString file(const QString& name) const { return dir.filePath(name); }

private:
    QTemporaryDir dir;
    QString previous;
};

// The rnd() value that makes randomdraw(n) come out as k.
double drawvalue(int k, int n);
// Scripts a sequence of draws, each given as {k, n}.
void scriptdraws(const std::vector<std::pair<int, int>>& draws);

// Runs `act` from the event loop as soon as `w` is the active modal window. When that does
// not happen within `timeoutms`, the test fails and every open window is hidden, so that
// the modal call that waits returns.
void whenmodal(QWidget* w, std::function<void()> act, int timeoutms = 5000);
// From now on, hides `w` whenever it shows modally (for a window a test does not look at).
void autodismiss(QWidget* w);
// Watches every modal showing of the test binary, so that no fault can leave a test waiting
// on a window nobody closes: a window that stays the active modal window for `limitms` fails
// the test with a message naming it, and once a test has failed, every modal window is
// hidden as soon as it shows, so that what is under test unwinds. Every test binary's main()
// calls it once.
void watchmodals(int limitms = 15000);
// Runs `act`, expecting it to show the navigator's notice; answers the notice's text and
// presses its ＯＫ.
QString withnotice(const std::function<void()>& act);
// Hides every window of the game that is shown (ends every modal showing).
void hideall();
// Installs an end-of-program handler that records the end and unwinds every modal window
// instead of exiting. Call once per test binary (initTestCase).
void catchprogramend();

// The square at a column and row of the board; null where the board has none.
const square* cell(int column, int row);

// A name field of a record: `s` with spaces after it up to 20 characters.
QString field(const QString& s);

// The whole content of a file; empty when it cannot be read.
QByteArray filebytes(const QString& name);
// Writes `bytes` as the whole content of a file.
void writebytes(const QString& name, const QByteArray& bytes);

// Writes `cities` (city 1 first) as the working city file "town0.brov" in the current
// directory, in place of whatever stood there, and opens it as the game does. `patch`, when
// given, may change the bytes of record r before they are written.
void writecityfile(const std::vector<townrecord>& cities,
                   const std::function<void(int, QByteArray&)>& patch = {});

// Which of the game's portraits "tave1.bmp" .. "tave3.bmp" the label shows: 1 to 3, or 0
// for none of them.
int shownportrait(const QLabel* picture);

// The shop-event dialog of shop kind 1 to 7 (shop1info .. shop7info).
shopinfo& shopdialog(int kind);

// The path of a file the build made in the game folder ("town1.brov", "tave1.bmp" ...).
QString gamefile(const QString& name);

} // namespace brova::test
