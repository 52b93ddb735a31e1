#pragma once
// The frame an X11 window manager will put round a window, asked before the window shows.
#include <QMargins>
#include <QWidget>

namespace brova::ui {

// Asks the window manager for the frame of a window that has not shown yet
// (_NET_REQUEST_FRAME_EXTENTS) and waits briefly for the answer. Null margins when the
// program does not run on X11, the manager does not answer such requests, or no answer came.
QMargins askframe(WId window);

} // namespace brova::ui
