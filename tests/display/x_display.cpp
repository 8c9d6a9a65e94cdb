/*
 * Gives tests a direct X11 connection of their own: XTest fakes keys and pointer, the program's
 * top-level windows are found by their _NET_WM_PID and read for title, geometry and EWMH state,
 * the input focus is traced back to one of those windows, screen pixels are copied into a Capture
 * that can be written as an uncompressed PNG, and Xft measures text. Calls that inspect windows
 * install a handler that swallows X errors for their duration, since windows may vanish between
 * requests. windowsOf lists windows lowest first, in the root's stacking order, which the stacking
 * tests rely on; focusedWindowOf matches the focus against that list.
 */
#include "display/x_display.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qv::display {

Rect Rect::intersected(const Rect& r) const
{
    // Overlap is the larger of the left and top edges against the smaller of the right and bottom
    // edges: {0,0,10,10} with {5,5,10,10} gives l=5, t=5, rr=10, b=10, so {5,5,5,5}.
    const int l = std::max(x, r.x);
    const int t = std::max(y, r.y);
    const int rr = std::min(right(), r.right());
    const int b = std::min(bottom(), r.bottom());
    // Rectangles that only touch (rr == l) or miss each other give the default empty rect, not one
    // of negative size.
    if (rr <= l || b <= t) return {};
    return {l, t, rr - l, b - t};
}

std::string Rect::describe() const
{
    std::ostringstream s;
    s << "(" << x << "," << y << " " << width << "x" << height << ")";
    return s.str();
}

bool TopWindow::hasState(const std::string& atom) const
{
    return std::find(netState.begin(), netState.end(), atom) != netState.end();
}

std::string TopWindow::describe() const
{
    std::ostringstream s;
    s << "'" << title << "' client " << clientRect.describe() << " frame " << frameRect.describe() << " state [";
    for (size_t i = 0; i < netState.size(); ++i) s << (i ? " " : "") << netState[i];
    s << "]";
    return s.str();
}

// ------------------------------------------------------------ captures

bool Capture::singleColour() const
{
    // An empty pixel vector also counts as one colour, since all_of holds over no elements.
    return std::all_of(pixels.begin(), pixels.end(), [&](std::uint32_t p) { return p == pixels.front(); });
}

namespace {

// The CRC-32 that every PNG chunk ends with, computed over the chunk's type and data; the byte
// table is built once on first use.
std::uint32_t crc32(const std::string& data, std::uint32_t crc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // The running value is inverted before and after, so a CRC of earlier data can be passed back
    // in to continue it.
    crc = ~crc;
    for (const unsigned char ch : data) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void putBigEndian(std::string& out, std::uint32_t v)
{
    // PNG stores every length, size and checksum most significant byte first.
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Writes a chunk as its length, its type and data, then the CRC of the type and data together; the
// length counts the data alone.
void putChunk(std::ofstream& file, const char* type, const std::string& data)
{
    std::string length;
    putBigEndian(length, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + data;
    std::string crc;
    putBigEndian(crc, crc32(typed));
    file << length << typed << crc;
}

}  // namespace

bool Capture::savePng(const std::string& path) const
{
    // Returning early keeps the block loop below from ever seeing empty data.
    if (rect.empty()) return false;
    // The rows, each with filter 0, in a zlib stream of stored blocks: no
    // compression, which keeps the writer this short.
    std::string raw;
    // Each row is one filter byte plus three bytes per pixel: a width of 3 gives 10 bytes a row.
    raw.reserve(static_cast<size_t>(rect.height) * (1 + 3 * rect.width));
    for (int y = 0; y < rect.height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < rect.width; ++x) {
            // Pixels are stored row by row as 0xRRGGBB, as capture() builds them; the top byte is
            // ignored.
            const std::uint32_t p = pixels[static_cast<size_t>(y) * rect.width + x];
            raw.push_back(static_cast<char>((p >> 16) & 0xFF));
            raw.push_back(static_cast<char>((p >> 8) & 0xFF));
            raw.push_back(static_cast<char>(p & 0xFF));
        }
    }
    std::string zlib = "\x78\x01";
    // A stored block holds at most 65535 bytes: 70000 bytes of rows become one block of 65535 and
    // a last block of 4465.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        const bool last = at + n >= raw.size();
        // Each block header is the last-block flag, then the length low byte first, then its ones'
        // complement: n=5 gives 5, 0, 0xFA, 0xFF.
        zlib.push_back(last ? 1 : 0);
        zlib.push_back(static_cast<char>(n & 0xFF));
        zlib.push_back(static_cast<char>(n >> 8));
        zlib.push_back(static_cast<char>(~n & 0xFF));
        zlib.push_back(static_cast<char>((~n >> 8) & 0xFF));
        zlib.append(raw, at, n);
        if (last) break;
    }
    // The Adler-32 checksum of the uncompressed rows, which the zlib stream must end with,
    // big-endian.
    std::uint32_t a = 1, b = 0;
    for (const unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(zlib, (b << 16) | a);

    std::ofstream file(path, std::ios::binary);
    if (!file) return false;
    file << "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(rect.width));
    putBigEndian(header, static_cast<std::uint32_t>(rect.height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", zlib);
    putChunk(file, "IEND", std::string());
    // False when any write to the file failed.
    return static_cast<bool>(file);
}

// ------------------------------------------------------------ the connection

XClient::XClient(const std::string& display)
{
    // Throws rather than keeping a null display, so every other method can use dpy_ without
    // checking it.
    dpy_ = XOpenDisplay(display.c_str());
    if (!dpy_) throw std::runtime_error("cannot connect to X display " + display);
    root_ = DefaultRootWindow(dpy_);
}

XClient::~XClient()
{
    if (dpy_) XCloseDisplay(dpy_);
}

Rect XClient::screenRect() const
{
    return {0, 0, DisplayWidth(dpy_, DefaultScreen(dpy_)), DisplayHeight(dpy_, DefaultScreen(dpy_))};
}

bool XClient::hasXTest() const
{
    int event = 0, error = 0, major = 0, minor = 0;
    // Tells whether the server offers the XTest extension that all the faked input below needs.
    return XTestQueryExtension(dpy_, &event, &error, &major, &minor);
}

unsigned long XClient::atom(const char* name)
{
    return XInternAtom(dpy_, name, False);
}

// ------------------------------------------------------------ input

void XClient::keyCode(unsigned keycode, bool down)
{
    // XSync after each event makes the server take it before the next call, so presses and
    // releases keep their order.
    XTestFakeKeyEvent(dpy_, keycode, down ? True : False, CurrentTime);
    XSync(dpy_, False);
}

void XClient::modifiers(unsigned mods, bool down)
{
    // Modifiers go down in the order Shift, Control, Alt, and key() lifts them in that same order
    // after the key.
    const std::pair<Modifier, KeySym> keys[] = {{Shift, XK_Shift_L}, {Control, XK_Control_L}, {Alt, XK_Alt_L}};
    for (const auto& [mod, sym] : keys)
        if (mods & mod) keyCode(XKeysymToKeycode(dpy_, sym), down);
}

void XClient::key(unsigned long keysym, unsigned mods)
{
    const KeyCode code = XKeysymToKeycode(dpy_, keysym);
    // Keycode 0 means no key on the current keyboard map yields the keysym.
    if (code == 0) {
        char hex[32];
        std::snprintf(hex, sizeof hex, "0x%lx", keysym);
        throw std::runtime_error(std::string("no key makes keysym ") + hex + " on this display");
    }
    // A keysym on the key's second level needs Shift (an upper-case letter,
    // the signs above the digits).
    if (XkbKeycodeToKeysym(dpy_, code, 0, 0) != keysym && XkbKeycodeToKeysym(dpy_, code, 0, 1) == keysym)
        mods |= Shift;
    modifiers(mods, true);
    keyCode(code, true);
    keyCode(code, false);
    modifiers(mods, false);
}

std::string XClient::keyName(unsigned long keysym)
{
    const char* name = XKeysymToString(keysym);
    return name ? name : "?";
}

void XClient::type(const std::string& text)
{
    for (const char c : text) {
        switch (c) {
        case '\n': key(XK_Return); break;
        case '\t': key(XK_Tab); break;
        // Characters other than newline and tab are sent as the keysym of the same number, with
        // Shift added by key() when needed.
        default: key(static_cast<unsigned char>(c)); break;  // Latin-1 keysyms are the characters
        }
    }
}

void XClient::moveTo(int x, int y)
{
    XTestFakeMotionEvent(dpy_, DefaultScreen(dpy_), x, y, CurrentTime);
    XSync(dpy_, False);
}

void XClient::press(int x, int y, int button)
{
    // The pointer moves first, so the button goes down at the given point.
    moveTo(x, y);
    XTestFakeButtonEvent(dpy_, button, True, CurrentTime);
    XSync(dpy_, False);
}

void XClient::release(int button)
{
    XTestFakeButtonEvent(dpy_, button, False, CurrentTime);
    XSync(dpy_, False);
}

void XClient::click(int x, int y, int button)
{
    press(x, y, button);
    release(button);
}

// ------------------------------------------------------------ windows

std::vector<WindowId> XClient::childrenOf(WindowId w)
{
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    // A failed query leaves the vector empty; the child array Xlib allocates is freed after
    // copying.
    if (XQueryTree(dpy_, w, &rootReturn, &parent, &children, &count)) {
        out.assign(children, children + count);
        if (children) XFree(children);
    }
    return out;
}

namespace {

// Errors on a window that went away in between are expected; none stops
// the test.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

struct QuietErrors {
    // The previous handler is saved and put back when the guard leaves scope.
    QuietErrors() : previous(XSetErrorHandler(ignoreErrors)) {}
    ~QuietErrors() { XSetErrorHandler(previous); }
    XErrorHandler previous;
};

}  // namespace

std::string XClient::titleOf(WindowId w)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // _NET_WM_NAME holds the UTF-8 title; when it is absent or empty, WM_NAME from XFetchName is
    // used instead.
    if (XGetWindowProperty(dpy_, w, atom("_NET_WM_NAME"), 0, 1024, False, atom("UTF8_STRING"), &type, &format, &count,
                           &after, &data) == Success &&
        data && count) {
        title.assign(reinterpret_cast<char*>(data), count);
    }
    if (data) XFree(data);
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(dpy_, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

long XClient::pidOf(WindowId w)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(dpy_, w, atom("_NET_WM_PID"), 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data && count == 1 && format == 32) {
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

Rect XClient::rootRectOf(WindowId w, bool withBorder)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy_, w, &a)) return {};
    int x = 0, y = 0;
    Window child = 0;
    // Translating the window's origin to the root gives its position on screen, whatever frame it
    // lies inside.
    XTranslateCoordinates(dpy_, w, root_, 0, 0, &x, &y, &child);
    if (!withBorder) return {x, y, a.width, a.height};
    // With the border the rect grows by the border width on every side: a 100x50 window with
    // border 2 at (10,10) gives (8,8 104x54).
    return {x - a.border_width, y - a.border_width, a.width + 2 * a.border_width, a.height + 2 * a.border_width};
}

std::vector<TopWindow> XClient::windowsOf(long pid)
{
    QuietErrors quiet;
    // Syncing after the quiet handler is set sends any queued requests, so errors they cause are
    // swallowed too.
    XSync(dpy_, False);
    std::vector<TopWindow> found;
    // XQueryTree lists the root's children from the lowest in the stacking order up, so found
    // keeps that order.
    for (const Window top : childrenOf(root_)) {
        // The program's window is the top itself (no window manager) or
        // lies a level or two below the manager's frame.
        std::vector<Window> level{top};
        Window client = 0;
        // Searches breadth-first through the top window and at most two levels beneath it,
        // stopping at the first window carrying the pid.
        for (int depth = 0; depth < 3 && !client && !level.empty(); ++depth) {
            std::vector<Window> next;
            for (const Window w : level) {
                if (pidOf(w) == pid) {
                    client = w;
                    break;
                }
                for (const Window c : childrenOf(w)) next.push_back(c);
            }
            level = next;
        }
        if (!client) continue;
        XWindowAttributes topAttributes{}, clientAttributes{};
        if (!XGetWindowAttributes(dpy_, top, &topAttributes) || !XGetWindowAttributes(dpy_, client, &clientAttributes))
            continue;
        TopWindow t;
        t.client = client;
        t.frame = top;
        // Windows that are unmapped, or whose frame is unmapped, are left out of the list.
        t.viewable = topAttributes.map_state == IsViewable && clientAttributes.map_state == IsViewable;
        if (!t.viewable) continue;
        t.title = titleOf(client);
        // Records whether the client uses its screen's default colormap.
        t.defaultColormap = clientAttributes.colormap == DefaultColormapOfScreen(clientAttributes.screen);
        t.clientRect = rootRectOf(client, false);
        t.frameRect = rootRectOf(top, true);

        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads at most 64 state atoms and stores them by name, which hasState() then compares.
        if (XGetWindowProperty(dpy_, client, atom("_NET_WM_STATE"), 0, 64, False, XA_ATOM, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            const auto* atoms = reinterpret_cast<Atom*>(data);
            for (unsigned long i = 0; i < count; ++i) {
                if (char* name = XGetAtomName(dpy_, atoms[i])) {
                    t.netState.emplace_back(name);
                    XFree(name);
                }
            }
        }
        if (data) XFree(data);
        found.push_back(t);
    }
    return found;
}

TopWindow XClient::focusedWindowOf(long pid, std::string* focusName)
{
    QuietErrors quiet;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &focus, &revert);
    auto tell = [&](const std::string& what) {
        if (focusName) *focusName = what;
    };
    // None, PointerRoot and the root itself belong to no window, so they give an empty TopWindow,
    // with a name for the message.
    if (focus == None) {
        tell("None");
        return {};
    }
    if (focus == PointerRoot) {
        tell("PointerRoot");
        return {};
    }
    if (focus == root_) {
        tell("the root window");
        return {};
    }
    // Up to the window that is a child of the root.
    Window top = focus;
    // Climbs at most 8 parents toward the root's child, which is the frame when a window manager
    // runs and the client itself otherwise.
    for (int depth = 0; depth < 8; ++depth) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy_, top, &rootReturn, &parent, &children, &count)) break;
        if (children) XFree(children);
        if (parent == root_ || parent == 0) break;
        top = parent;
    }
    for (const TopWindow& w : windowsOf(pid)) {
        // The focus may sit on the frame, on the client, or on a window below either; matching
        // frame or client covers these cases.
        if (w.frame == top || w.client == focus) {
            tell("'" + w.title + "'");
            return w;
        }
    }
    char hex[64];
    std::snprintf(hex, sizeof hex, "window 0x%lx of no program window", focus);
    tell(hex);
    return {};
}

bool XClient::windowManagerRuns()
{
    QuietErrors quiet;
    // Reads the _NET_SUPPORTING_WM_CHECK window named on a window, or 0 when there is none.
    auto checkWindowOn = [&](Window w) -> Window {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        Window found = 0;
        if (XGetWindowProperty(dpy_, w, atom("_NET_SUPPORTING_WM_CHECK"), 0, 1, False, XA_WINDOW, &type, &format,
                               &count, &after, &data) == Success &&
            data && count == 1) {
            found = *reinterpret_cast<Window*>(data);
        }
        if (data) XFree(data);
        return found;
    };
    const Window check = checkWindowOn(root_);
    // A manager counts as running only when the check window named on the root names itself too; a
    // property left behind by a manager that has exited points at a window that no longer carries
    // it.
    return check != 0 && checkWindowOn(check) == check;
}

Capture XClient::capture(const Rect& wanted)
{
    Capture c;
    // Only the part on screen is read; a rect wholly off screen returns an empty Capture with no
    // pixels.
    c.rect = wanted.intersected(screenRect());
    if (c.rect.empty()) return c;
    XImage* image = XGetImage(dpy_, root_, c.rect.x, c.rect.y, static_cast<unsigned>(c.rect.width),
                              static_cast<unsigned>(c.rect.height), AllPlanes, ZPixmap);
    if (!image) {
        c.rect = {};
        return c;
    }
    // Scales a channel to 0..255 by its mask: with mask 0xF800 the shift is 11 and the top value
    // 31, so 31 gives 255 and 16 gives 131.
    auto channel = [](unsigned long pixel, unsigned long mask) -> std::uint32_t {
        if (!mask) return 0;
        int shift = 0;
        while (!((mask >> shift) & 1)) ++shift;
        const unsigned long value = (pixel & mask) >> shift;
        const unsigned long top = mask >> shift;
        return static_cast<std::uint32_t>(value * 255 / top);
    };
    c.pixels.reserve(static_cast<size_t>(c.rect.width) * c.rect.height);
    for (int y = 0; y < c.rect.height; ++y) {
        for (int x = 0; x < c.rect.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            c.pixels.push_back(channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 |
                               channel(p, image->blue_mask));
        }
    }
    XDestroyImage(image);
    return c;
}

int XClient::textWidth(const std::string& text, const std::string& fontPattern)
{
    XftFont* font = XftFontOpenName(dpy_, DefaultScreen(dpy_), fontPattern.c_str());
    if (!font) return -1;
    XGlyphInfo extents{};
    XftTextExtentsUtf8(dpy_, font, reinterpret_cast<const FcChar8*>(text.data()), static_cast<int>(text.size()),
                       &extents);
    XftFontClose(dpy_, font);
    // The width is the pen's advance after the text; -1 means the font pattern could not be
    // opened.
    return extents.xOff;
}

}  // namespace qv::display
