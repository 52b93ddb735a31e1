#pragma once
// The frame an X11 window manager will put round a window, asked before the window shows.
#include <QMargins>
#include <QWidget>

#include <optional>

namespace brova::ui {

// Asks the window manager for the frame of a window that has not shown yet
// (_NET_REQUEST_FRAME_EXTENTS) and waits briefly for the answer. Null margins when the
// program does not run on X11, the manager does not answer such requests, or no answer came.
QMargins askframe(WId window);

// The frame the window manager says it has put round a window (_NET_FRAME_EXTENTS): null
// margins while it has said nothing; no value when the program does not run on X11.
std::optional<QMargins> frameextents(WId window);

// Whether the frame margins Qt reports for a shown window are its frame: none of them
// negative, not all zero, and on X11 (`said` the manager's extents) the manager's own.
bool realframe(const QMargins& qt, const std::optional<QMargins>& said);

} // namespace brova::ui
