#pragma once
// A command button that shows a picture instead of a caption.
#include <QPushButton>

namespace brova::ui {

class sscommand : public QPushButton {
    Q_OBJECT
public:
    sscommand(QWidget* parent, int left, int top, int width, int height, const QPixmap& pic);
};

} // namespace brova::ui
