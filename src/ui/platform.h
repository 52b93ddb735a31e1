#pragma once
// Which of Qt's windowing platforms the game asks for.
#include <QByteArray>
#include <QProcessEnvironment>

namespace brova::ui {

// The value for QT_QPA_PLATFORM, or empty to leave the choice to Qt. The game places its
// dialogs by the board and centres them itself; a Wayland compositor places every window on
// its own. So in a Wayland session that also offers X11 (XWayland: DISPLAY is set) the game
// runs on xcb, with wayland as the fallback; a platform the user has chosen is kept.
QByteArray qpaplatform(const QProcessEnvironment& env);

} // namespace brova::ui
