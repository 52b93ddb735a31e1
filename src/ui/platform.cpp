/*
 * Chooses the platform from environment variables alone; one that is set but empty counts as not
 * set.
 */
#include "ui/platform.h"

namespace brova::ui {

QByteArray qpaplatform(const QProcessEnvironment& env)
{
    if (!env.value("QT_QPA_PLATFORM").isEmpty())
        return {};
    const bool wayland = !env.value("WAYLAND_DISPLAY").isEmpty() ||
                         env.value("XDG_SESSION_TYPE").compare("wayland", Qt::CaseInsensitive) == 0;
    if (wayland && !env.value("DISPLAY").isEmpty())
        return "xcb;wayland";
    return {};
}

} // namespace brova::ui
