/*
 * Builds a picture button with a 32 by 32 icon that takes the focus by Tab, not by click.
 */
#include "ui/sscommand.h"

#include "ui/layer.h"

namespace brova::ui {

sscommand::sscommand(QWidget* parent, int left, int top, int width, int height, const QPixmap& pic)
    : QPushButton(parent)
{
    place(this, left, top, width, height);
    setIcon(QIcon(pic));
    setIconSize(QSize(32, 32));
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(false);
}

} // namespace brova::ui
