#pragma once
// The thin window layer every window of the game is built on: a fixed-size top-level
// window measured in twips, with load, show, modal show, hide and unload.
#include <QDialog>
#include <QList>
#include <QMargins>

class QEventLoop;
class QTimer;
class QMenuBar;

namespace brova::ui {

constexpr int twipsperpixel = 15;
// Twips to pixels, to the nearest pixel.
constexpr int px(int twips)
{
    return twips >= 0 ? (twips + twipsperpixel / 2) / twipsperpixel
                      : -((-twips + twipsperpixel / 2) / twipsperpixel);
}
constexpr int tw(int pixels) { return pixels * twipsperpixel; }

class form : public QDialog {
    Q_OBJECT
public:
    // caption; client-area size in twips; with or without the close box (control box).
    form(const QString& caption, int clientwidth, int clientheight, bool controlbox = false);
    ~form() override;

    // The client area; every control of the window is a child of it, placed in twips.
    QWidget* client() const { return area; }

    // Whether the title bar has the close box and the system menu.
    bool hascontrolbox() const { return controlbox; }

    bool loaded() const { return isloaded; }
    // Loads the window when it is not loaded: its controls go back to their design state
    // and its load handler runs. A loaded window is left as it is.
    void load();
    // Shows the window without waiting (loading it first when needed).
    void showwindow();
    // Shows the window modally: input goes to it alone, and the call returns when the
    // window is hidden or unloaded. Showings nest, also of a window that a call lower in
    // the stack still shows.
    void showmodal();
    // Hides the window; every modal showing of it returns.
    void hidewindow();
    // Hides and unloads the window; at its next load it starts from its design state.
    void unload();
    bool modalshowing() const { return !loops.isEmpty(); }

    // Outer frame of the window, in twips on the screen. Until the window system has framed
    // the window, the frame is reckoned from the frame it gave the windows shown before.
    int lefttw() const;
    int toptw() const;
    int widthtw() const;
    int heighttw() const;
    void movetw(int left, int top);

    // Placing, from the outer sizes in twips.
    void centeronscreen();
    void centeronmap();
    void placebymap(int dleft, int dtop);

    QMenuBar* menubar();

protected:
    // Sets every control to its state at design time. Runs at construction and again at
    // each load after an unload.
    virtual void design() {}
    // The window's load handler.
    virtual void onload() {}
    // The close box: unloads the window unless a window says otherwise. A window without a
    // control box never gets here: a close request from the desktop (Alt+F4, a task bar)
    // changes nothing there.
    virtual void closebox() { unload(); }
    // The window itself (not one of its controls) receives the focus.
    virtual void onactivate() {}

    void setVisible(bool visible) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    void reject() override {}

private:
    void fitmenubar();
    // The outer frame in pixels, with the margins of the window system's frame.
    QRect outer() const;
    QMargins framemargins() const;
    enum class placing { none, screen, board, bymap };
    // Placing again once the window system has framed the window, when the frame it was
    // placed with was only a guess.
    void placeagain();
    // Learns the frame of the window system when none is known yet, and creates the native
    // window before it is placed.
    void makenative();
    void watchframe();
    QTimer* framewatch = nullptr;
    int watchticks = 0;
    QMargins assumedframe; // the frame the window was last placed with
    placing lastplacing = placing::none;
    int placeleft = 0, placetop = 0;
    bool controlbox = false;
    QWidget* area = nullptr;
    QMenuBar* bar = nullptr;
    bool isloaded = false;
    bool designed = false;
    QList<QEventLoop*> loops;
};

} // namespace brova::ui
