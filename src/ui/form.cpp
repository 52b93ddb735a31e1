#include "ui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "ui/layer.h"

namespace brova::ui {

form::form(const QString& caption, int clientwidth, int clientheight, bool controlbox)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlbox)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    setWindowFlags(flags);
    setWindowTitle(caption);
    setWindowIcon(windowicon());
    setSizeGripEnabled(false);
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

int form::lefttw() const { return tw(frameGeometry().x()); }
int form::toptw() const { return tw(frameGeometry().y()); }
int form::widthtw() const { return tw(frameGeometry().width()); }
int form::heighttw() const { return tw(frameGeometry().height()); }

void form::movetw(int left, int top)
{
    // The outer frame goes to (left, top); move() places the frame on every platform.
    move(px(left), px(top));
}

void form::centeronscreen()
{
    winId(); // the outer frame is known once the native window exists
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect g = s->geometry();
    movetw(tw(g.width()) / 2 - widthtw() / 2, tw(g.height()) / 2 - heighttw() / 2);
}

void form::centeronmap()
{
    winId();
    const form* m = boardwindow();
    if (!m)
        return centeronscreen();
    movetw(m->lefttw() + m->widthtw() / 2 - widthtw() / 2,
           m->toptw() + m->heighttw() / 2 - heighttw() / 2);
}

void form::placebymap(int dleft, int dtop)
{
    const form* m = boardwindow();
    movetw((m ? m->lefttw() : 0) + dleft, (m ? m->toptw() : 0) + dtop);
}

void form::closeEvent(QCloseEvent* e)
{
    e->ignore();
    closebox();
}

void form::keyPressEvent(QKeyEvent* e)
{
    // The cursor keys move the focus from button to button, as the dialogs promise.
    if (qobject_cast<QPushButton*>(focusWidget()) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        switch (e->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            focusNextPrevChild(false);
            return;
        case Qt::Key_Right:
        case Qt::Key_Down:
            focusNextPrevChild(true);
            return;
        default:
            break;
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
    return QDialog::event(e);
}

} // namespace brova::ui
