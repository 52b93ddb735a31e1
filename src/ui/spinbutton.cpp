/*
 * A press picks the half under the mouse, raises that half's signal at once and starts a timer
 * that raises it again until the release. The half held down is the state shared by the mouse
 * handlers, the timer and the painting, so each change to it asks for a repaint.
 */
#include "ui/spinbutton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace brova::ui {

spinbutton::spinbutton(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    repeat.setInterval(400);
    connect(&repeat, &QTimer::timeout, this, [this] {
        // The first timeout ends the 400 ms pause; from here on the signal comes every 80 ms.
        repeat.setInterval(80);
        fire();
    });
}

void spinbutton::fire()
{
    if (pressed == upper)
        emit up();
    else if (pressed == lower)
        emit down();
}

void spinbutton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(e);
    setFocus(Qt::MouseFocusReason);
    pressed = e->position().y() < height() / 2.0 ? upper : lower;
    update();
    // An earlier hold may have left the interval at 80 ms, so the long pause is set again.
    repeat.setInterval(400);
    repeat.start();
    fire();
}

void spinbutton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(e);
    repeat.stop();
    pressed = none;
    update();
}

void spinbutton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int half = height() / 2;
    // The lower half takes the odd pixel: a height of 25 gives 12 and 13.
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton b;
        b.initFrom(this);
        b.rect = halves[i];
        b.state |= (pressed == (i == 0 ? upper : lower)) ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &b, &p, this);
        QStyleOption a;
        a.initFrom(this);
        a.rect = halves[i].adjusted(1, 1, -1, -1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &a, &p, this);
    }
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace brova::ui
