#pragma once
// A spin button: an up arrow over a down arrow. Pressing an arrow raises its signal at
// once and again, after a pause, for as long as it is held.
#include <QTimer>
#include <QWidget>

namespace brova::ui {

class spinbutton : public QWidget {
    Q_OBJECT
public:
    explicit spinbutton(QWidget* parent = nullptr);

signals:
    void up();
    void down();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    enum part { none, upper, lower };
    void fire();
    part pressed = none;
    QTimer repeat;
};

} // namespace brova::ui
