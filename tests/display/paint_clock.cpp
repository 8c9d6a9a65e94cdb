/*
 * Times the drawing on the screen against the X server's own clock, over one connection. The
 * constructor opens the display, asks DAMAGE for a raw report of each rectangle drawn under the
 * root window, and makes a 1x1 window whose property changes it watches. now() changes a property
 * of that window and waits for the server's notice of it, storing any damage reports queued ahead
 * of the notice in paints_. takePaints() drains the events already waiting and hands over every
 * paint gathered so far. Both calls read one ordered event queue, so a paint that now() took in
 * was reported before the time it returns.
 */
#include "display/paint_clock.h"

#include <X11/Xlib.h>

#include <X11/Xatom.h>
#include <X11/extensions/Xdamage.h>

#include <cstdint>
#include <stdexcept>

namespace qv::display {

// The difference is cut to 32 bits and read as signed, so it survives the clock wrapping: from
// 4294967290 to 6 gives 12, and from 6 to 4294967290 gives -12.
long serverMsBetween(unsigned long from, unsigned long to)
{
    // Server times are 32 bits of milliseconds.
    return static_cast<long>(static_cast<std::int32_t>(static_cast<std::uint32_t>(to - from)));
}

PaintClock::PaintClock(const std::string& display)
{
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_) throw std::runtime_error("cannot connect to X display " + display);
    int errorBase = 0;
    if (!XDamageQueryExtension(dpy_, &damageEventBase_, &errorBase)) {
        // A constructor that throws runs no destructor, so the connection is closed here.
        XCloseDisplay(dpy_);
        throw std::runtime_error("the X server of " + display + " has no DAMAGE extension");
    }
    const Window root = DefaultRootWindow(dpy_);
    // A report for each rectangle drawn, none gathered up: every paint is
    // seen with its own time.
    damage_ = XDamageCreate(dpy_, root, XDamageReportRawRectangles);
    // The window is never mapped here; it serves only as a holder of properties.
    stampWindow_ = XCreateSimpleWindow(dpy_, root, -10, -10, 1, 1, 0, 0, 0);
    XSelectInput(dpy_, stampWindow_, PropertyChangeMask);
    // The damage object and the event selection must be in effect at the server before the first
    // now() or paint is awaited.
    XSync(dpy_, False);
}

PaintClock::~PaintClock()
{
    XDamageDestroy(dpy_, damage_);
    XDestroyWindow(dpy_, stampWindow_);
    XCloseDisplay(dpy_);
}

void PaintClock::takeEvent()
{
    XEvent e;
    XNextEvent(dpy_, &e);
    // Only damage reports are kept; any other event taken here is dropped.
    if (e.type == damageEventBase_ + XDamageNotify) {
        const auto* d = reinterpret_cast<const XDamageNotifyEvent*>(&e);
        paints_.push_back({d->timestamp, {d->area.x, d->area.y, d->area.width, d->area.height}});
    }
}

unsigned long PaintClock::now()
{
    // Appending nothing changes nothing but still tells the property's
    // watchers, with the server's time.
    XChangeProperty(dpy_, stampWindow_, XA_WM_NAME, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XFlush(dpy_);
    for (;;) {
        XEvent e;
        // The event is peeked so the property notice can be told apart from the rest; everything
        // ahead of it goes through takeEvent().
        XPeekEvent(dpy_, &e);
        if (e.type == PropertyNotify && e.xproperty.window == stampWindow_) {
            XNextEvent(dpy_, &e);
            return e.xproperty.time;
        }
        takeEvent();
    }
}

std::vector<Paint> PaintClock::takePaints()
{
    while (XPending(dpy_)) takeEvent();
    std::vector<Paint> taken;
    taken.swap(paints_);
    return taken;
}

}  // namespace qv::display
