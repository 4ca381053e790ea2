#include "foundation/floatinglevel.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

namespace FloatingLevel {

void KeepAboveApplicationWindows(QWidget* window)
{
    // Other platforms (the offscreen one too) may answer for X11 without windows on it.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection || !window->windowHandle())
        return;
    const auto id = xcb_window_t(window->winId());
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr);
    if (!tree)
        return;
    // Transient for the root window is the common way to say "for the whole group": Qt, when a
    // window has no transient parent, names its own client leader, which window managers such as
    // Openbox take for no parent at all.
    const xcb_window_t root = tree->root;
    std::free(tree);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                        &root);
    xcb_flush(connection);
}

} // namespace FloatingLevel
