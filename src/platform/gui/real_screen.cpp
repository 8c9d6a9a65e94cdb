#include "platform/gui/real_screen.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>

#include "platform/screen.h"

namespace qv::platform {

namespace {

xcb_connection_t* x11Connection()
{
    const auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The display's screen that holds the root window `root`.
const xcb_screen_t* x11Screen(xcb_connection_t* c, xcb_window_t root)
{
    for (xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == root) return it.data;
    return nullptr;
}

struct WindowColours {
    xcb_visualid_t visual = 0;
    xcb_colormap_t colormap = 0;
    const xcb_screen_t* screen = nullptr;
};

std::optional<WindowColours> coloursOf(xcb_connection_t* c, xcb_window_t window)
{
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    std::optional<WindowColours> colours;
    if (attributes && geometry)
        colours = WindowColours{attributes->visual, attributes->colormap, x11Screen(c, geometry->root)};
    std::free(attributes);
    std::free(geometry);
    return colours;
}

// Qt gives the windows it makes a colormap of its own, also where they use
// the display's default visual. The display shows them right, but the tools
// that read what is on the display window by window, each through its own
// colormap (xwd, and the screenshot tools built the same way), read such a
// window that overlaps another as black: a cashier's screenshot of a box or
// of the winning bettors window shows a black square. A window on the
// default visual takes the default colormap instead, which is what every
// other program's windows use.
class DisplayColormap : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WinIdChange && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->internalWinId()) useDefaultColormap(widget->internalWinId());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void useDefaultColormap(WId id)
    {
        xcb_connection_t* c = x11Connection();
        if (!c) return;
        const auto window = static_cast<xcb_window_t>(id);
        const std::optional<WindowColours> colours = coloursOf(c, window);
        if (!colours || !colours->screen || colours->visual != colours->screen->root_visual ||
            colours->colormap == colours->screen->default_colormap)
            return;
        const uint32_t colormap = colours->screen->default_colormap;
        xcb_change_window_attributes(c, window, XCB_CW_COLORMAP, &colormap);
        xcb_flush(c);
    }
};

}  // namespace

void installRealScreen()
{
    setScreenWidthProvider([] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().width() : 1024;
    });
    setScreenAreaProvider([](const QPoint& at) {
        const QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen) screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    });
    setDisplayGeometryProvider([](const QPoint& at) {
        const QScreen* screen = QGuiApplication::screenAt(at);
        if (!screen) screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry() : QRect();
    });
    setOwnershipProvider([](QWindow* window, QWindow* owner) {
        xcb_connection_t* c = x11Connection();
        if (!c || !window->handle() || !owner->handle()) return;
        const auto owned = static_cast<xcb_window_t>(window->winId());
        const auto by = static_cast<xcb_window_t>(owner->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, owned, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &by);
        xcb_flush(c);
    });
    if (x11Connection() && qApp) {
        static DisplayColormap colormap;
        qApp->installEventFilter(&colormap);
    }
}

}  // namespace qv::platform
