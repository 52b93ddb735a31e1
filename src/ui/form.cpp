#include "ui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "ui/layer.h"
#include "ui/x11frame.h"

namespace brova::ui {

namespace {
// The margins of the frame the window system put round the last window it framed: every
// window of the game has the same border and title bar.
QMargins knownframe;
} // namespace

form::form(const QString& caption, int clientwidth, int clientheight, bool controlbox)
    : controlbox(controlbox)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlbox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
    setWindowTitle(caption);
    setWindowIcon(windowicon());
    setSizeGripEnabled(false);
    framewatch = new QTimer(this);
    framewatch->setInterval(10);
    connect(framewatch, &QTimer::timeout, this, &form::watchframe);
    area = new QWidget(this);
    area->setObjectName("client");
    area->setGeometry(0, 0, px(clientwidth), px(clientheight));
    setFixedSize(area->size());
}

form::~form()
{
    for (QEventLoop* loop : loops)
        loop->exit();
}

QMenuBar* form::menubar()
{
    if (!bar) {
        bar = new QMenuBar(this);
        bar->setNativeMenuBar(false);
    }
    return bar;
}

void form::fitmenubar()
{
    // The bar's height is known once its entries are in; the client area goes below it.
    if (!bar)
        return;
    const int h = bar->sizeHint().height();
    bar->setGeometry(0, 0, area->width(), h);
    area->move(0, h);
    setFixedSize(area->width(), area->height() + h);
}

void form::load()
{
    fitmenubar();
    if (isloaded)
        return;
    isloaded = true;
    design();
    onload();
}

void form::showwindow()
{
    load();
    setWindowModality(Qt::NonModal);
    show();
    raise();
    activateWindow();
}

void form::showmodal()
{
    load();
    if (!isloaded)
        return; // the load handler unloaded the window again
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    loops.append(&loop);
    loop.exec(QEventLoop::DialogExec);
    loops.removeOne(&loop);
}

void form::hidewindow()
{
    hide();
}

void form::setVisible(bool visible)
{
    // A window placed before the window system's frame was known, and shown only now, goes
    // to its place with the frame known now.
    if (visible && !isVisible() && lastplacing != placing::none && framemargins().isNull() &&
        assumedframe != knownframe)
        placeagain();
    QDialog::setVisible(visible);
    if (!visible)
        for (QEventLoop* loop : loops)
            loop->exit();
}

void form::unload()
{
    hidewindow();
    isloaded = false;
}

QMargins form::framemargins() const
{
    const QRect f = frameGeometry();
    const QRect g = geometry();
    return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                    f.bottom() - g.bottom());
}

QRect form::outer() const
{
    const QMargins m = framemargins();
    if (!m.isNull())
        return frameGeometry();
    return geometry().marginsAdded(knownframe);
}

int form::lefttw() const { return tw(outer().x()); }
int form::toptw() const { return tw(outer().y()); }
int form::widthtw() const { return tw(outer().width()); }
int form::heighttw() const { return tw(outer().height()); }

void form::movetw(int left, int top)
{
    // The outer frame goes to (left, top). Once the window is framed, move() places the
    // frame; before, it places the inside, so the frame expected is allowed for.
    const QMargins m = framemargins();
    assumedframe = m.isNull() ? knownframe : m;
    if (!m.isNull())
        move(px(left), px(top));
    else
        move(px(left) + knownframe.left(), px(top) + knownframe.top());
}

void form::makenative()
{
    if (knownframe.isNull() && framemargins().isNull()) {
        // No window has been framed yet: the window manager may tell the frame beforehand,
        // asked for a stand-in that is never shown, of the same kind as the game's windows.
        static bool asked = false;
        if (!asked) {
            asked = true;
            // Fixed in size as every game window is: a manager frames a window it may not
            // resize without the resize handles.
            QWidget standin(nullptr, windowFlags());
            standin.setFixedSize(size());
            knownframe = askframe(standin.winId());
        }
    }
    winId();
}

void form::centeronscreen()
{
    makenative();
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect g = s->geometry();
    movetw(tw(g.width()) / 2 - widthtw() / 2, tw(g.height()) / 2 - heighttw() / 2);
    lastplacing = placing::screen;
}

void form::centeronmap()
{
    makenative();
    const form* m = boardwindow();
    if (!m)
        return centeronscreen();
    movetw(m->lefttw() + m->widthtw() / 2 - widthtw() / 2,
           m->toptw() + m->heighttw() / 2 - heighttw() / 2);
    lastplacing = placing::board;
}

void form::placebymap(int dleft, int dtop)
{
    makenative();
    const form* m = boardwindow();
    movetw((m ? m->lefttw() : 0) + dleft, (m ? m->toptw() : 0) + dtop);
    lastplacing = placing::bymap;
    placeleft = dleft;
    placetop = dtop;
}

void form::placeagain()
{
    switch (lastplacing) {
    case placing::screen: centeronscreen(); break;
    case placing::board: centeronmap(); break;
    case placing::bymap: placebymap(placeleft, placetop); break;
    case placing::none: break;
    }
}

void form::watchframe()
{
    // The window system frames a window some time after it shows, and tells no event of
    // it; once the frame is there, it is known from now on, also for the windows placed
    // after this one. A window placed with a wrong guess of the frame goes to its place
    // once more.
    const QMargins m = framemargins();
    if (!isVisible() || --watchticks <= 0)
        framewatch->stop();
    // While the manager is still making the frame, Qt may report one that is not it (1x1,
    // or the frame's size at the inside's place, have been seen).
    if (!isVisible() || !realframe(m, frameextents(internalWinId())))
        return;
    framewatch->stop();
    const bool guessed = m != assumedframe;
    knownframe = m;
    if (guessed)
        placeagain();
    lastplacing = placing::none;
}

void form::closeEvent(QCloseEvent* e)
{
    // The window stays either way; only a window with a close box acts on the request.
    e->ignore();
    if (controlbox)
        closebox();
}

void form::keyPressEvent(QKeyEvent* e)
{
    // The cursor keys never get here from a button: a push button itself moves the focus
    // back along the focus order on Left and Up, forward on Right and Down.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & ~Qt::KeypadModifier)) {
        // Return presses the button that has the focus; elsewhere the window's default
        // button, where it has one (QDialog's own handling), and otherwise nothing.
        auto* b = qobject_cast<QPushButton*>(focusWidget());
        if (b && b->isEnabled() && b->isVisible()) {
            b->click();
            return;
        }
    }
    if (e->key() == Qt::Key_Escape) {
        e->ignore(); // no window closes on Escape
        return;
    }
    QDialog::keyPressEvent(e);
}

bool form::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !isVisible()) {
        // The window system reported the activation late, after the window had hidden itself
        // again. Qt would now find the focus control hidden and move the focus on to the next
        // control; put it back once that has happened.
        QPointer<QWidget> keep = focusWidget();
        if (keep)
            QMetaObject::invokeMethod(this, [this, keep] {
                if (keep && focusWidget() != keep)
                    keep->setFocus(Qt::OtherFocusReason);
            }, Qt::QueuedConnection);
        return QDialog::event(e);
    }
    if (e->type() == QEvent::WindowActivate)
        onactivate();
    if (e->type() == QEvent::Show && !framewatch->isActive()) {
        watchticks = 100; // looked for during a second
        framewatch->start();
    }
    if (e->type() == QEvent::Hide) {
        lastplacing = placing::none;
        framewatch->stop();
    }
    return QDialog::event(e);
}

} // namespace brova::ui
