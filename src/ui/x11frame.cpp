/*
 * Reads window frame margins from X11 properties, over the connection Qt already holds. One
 * function sends a request and polls for the answer, the other reads the property once, and both
 * share the same decoding. The last check weighs Qt's own margins against what was read. Built
 * without XCB, the two readers give their "not on X11" results.
 */
#include "ui/x11frame.h"

#ifdef BROVA_HAVE_XCB
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>
#endif

namespace brova::ui {

#ifdef BROVA_HAVE_XCB
namespace {

// The 0 asks the server to create a name it does not know, so XCB_ATOM_NONE here means that no
// reply came. The reply belongs to the caller and must be freed.
xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// The 32-bit items of a window's property; empty when it is not set.
std::vector<uint32_t> property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type,
                               uint32_t items)
{
    std::vector<uint32_t> out;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, items), nullptr);
    if (r && r->format == 32) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        // The length is in bytes: 16 bytes make 4 items.
        out.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return out;
}

xcb_connection_t* connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// A window's _NET_FRAME_EXTENTS (left, right, top, bottom); no value when not set.
std::optional<QMargins> extentsof(xcb_connection_t* c, xcb_window_t w, xcb_atom_t extents)
{
    const std::vector<uint32_t> e = property(c, w, extents, XCB_ATOM_CARDINAL, 4);
    if (e.size() != 4)
        return std::nullopt;
    // QMargins takes left, top, right, bottom, so the middle two swap: 1, 2, 30, 4 becomes
    // QMargins(1, 30, 2, 4).
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

} // namespace

QMargins askframe(WId window)
{
    xcb_connection_t* c = connection();
    if (!c || !window)
        return {};
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    const std::vector<uint32_t> supported = property(c, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    // Without this check, a manager that does not know the request would cost the full wait below.
    if (request == XCB_ATOM_NONE || std::find(supported.begin(), supported.end(), request) == supported.end())
        return {};
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = xcb_window_t(window);
    ev.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
    QElapsedTimer t;
    t.start();
    // Blocks the calling thread for about 300 ms at most, looking every 5 ms; no Qt events are
    // handled meanwhile.
    while (t.elapsed() < 300) {
        if (const std::optional<QMargins> m = extentsof(c, xcb_window_t(window), extents))
            return *m;
        QThread::msleep(5);
    }
    return {};
}

std::optional<QMargins> frameextents(WId window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return std::nullopt;
    if (!window)
        return QMargins();
    static const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    // On X11 an unset property becomes null margins, which keeps "no value" for programs off X11.
    return extentsof(c, xcb_window_t(window), extents).value_or(QMargins());
}
#else
QMargins askframe(WId) { return {}; }
std::optional<QMargins> frameextents(WId) { return std::nullopt; }
#endif

bool realframe(const QMargins& qt, const std::optional<QMargins>& said)
{
    if (qt.isNull() || qt.left() < 0 || qt.top() < 0 || qt.right() < 0 || qt.bottom() < 0)
        return false;
    // Null margins from the manager fail here, as qt is not null by now; with no value, the sign
    // checks alone decide.
    return !said || *said == qt;
}

} // namespace brova::ui
