#pragma once
// The thin window layer every window of the game is built on: a fixed-size top-level
// window measured in twips, with load, show, modal show, hide and unload.
#include <QDialog>
#include <QList>

class QEventLoop;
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

    // Outer frame of the window, in twips on the screen.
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
    // The close box: unloads the window unless a window says otherwise.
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
    QWidget* area = nullptr;
    QMenuBar* bar = nullptr;
    bool isloaded = false;
    bool designed = false;
    QList<QEventLoop*> loops;
};

} // namespace brova::ui
