#pragma once
// When the display changes, as the X server tells it: a client of the
// test's X server that watches the root window through the DAMAGE
// extension, which reports every drawing into any window of the screen (the
// program's windows, the window manager's frames), each with the server's
// time of it. The same connection reads the server's clock, so a click and
// the paints that follow it are timed on one clock, from outside the
// program.
#include <string>
#include <vector>

#include "display/x_display.h"

namespace qv::display {

// A drawing into the screen: when the server took it, and where.
struct Paint {
    unsigned long time = 0;  // the server's time, in milliseconds
    Rect area;               // in root coordinates
};

// Milliseconds from `from` to `to` on the server's clock (which wraps).
long serverMsBetween(unsigned long from, unsigned long to);

class PaintClock {
public:
    // Connects to the display (":N"); throws std::runtime_error when it
    // cannot or the server has no DAMAGE extension.
    explicit PaintClock(const std::string& display);
    ~PaintClock();
    PaintClock(const PaintClock&) = delete;
    PaintClock& operator=(const PaintClock&) = delete;

    // The server's time now: a change of a property of a window of this
    // client, and the time the server gives its notice. The paints the
    // server reported before it are taken in on the way.
    unsigned long now();
    // The paints taken in since the last call, in the order they came.
    std::vector<Paint> takePaints();

private:
    void takeEvent();

    _XDisplay* dpy_ = nullptr;
    unsigned long stampWindow_ = 0;
    unsigned long damage_ = 0;
    int damageEventBase_ = 0;
    std::vector<Paint> paints_;
};

}  // namespace qv::display
