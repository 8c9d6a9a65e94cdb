#pragma once
// A client of the test's X server: real input through the XTest extension
// (keys by keysym with their modifiers, text, pointer moves and clicks), and
// what the server knows of the program's windows: their frames, their
// _NET_WM_STATE, the keyboard focus, and their pixels.
#include <cstdint>
#include <string>
#include <vector>

// Xlib's own header stays out of the tests: its macros (Bool, None, Status)
// clash with other names.
struct _XDisplay;

namespace qv::display {

using WindowId = unsigned long;  // an X window

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int right() const { return x + width; }    // one past the last column
    int bottom() const { return y + height; }  // one past the last row
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(const Rect& r) const
    {
        return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
    }
    Rect intersected(const Rect& r) const;
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
    bool operator==(const Rect&) const = default;
    std::string describe() const;
};

// A top-level window of a program as the X server has it.
struct TopWindow {
    WindowId client = 0;  // the program's own window
    WindowId frame = 0;   // the window manager's frame around it (the client without one)
    std::string title;
    Rect clientRect;  // in root coordinates
    Rect frameRect;   // the frame's outer edge, borders included
    std::vector<std::string> netState;  // _NET_WM_STATE, e.g. "_NET_WM_STATE_FULLSCREEN"
    bool viewable = false;
    // Whether the program's window uses the screen's default colormap: the
    // tools that read the screen window by window, each through its own
    // colormap (xwd and the screenshot tools built like it), read a window
    // with a colormap of its own that overlaps another as black.
    bool defaultColormap = false;

    bool hasState(const std::string& atom) const;
    std::string describe() const;
};

// Pixels of a rectangle of the screen, 0xRRGGBB each.
struct Capture {
    Rect rect;
    std::vector<std::uint32_t> pixels;

    // Whether every pixel has the same colour.
    bool singleColour() const;
    // Writes it as a PNG file; false when it cannot be written.
    bool savePng(const std::string& path) const;
};

enum Modifier : unsigned { NoModifier = 0, Shift = 1, Control = 2, Alt = 4 };

class XClient {
public:
    // Connects to the display (":N"); throws std::runtime_error when it cannot.
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    Rect screenRect() const;
    // Whether the XTest extension is there.
    bool hasXTest() const;

    // --- input (each call waits until the server has taken it)
    // Presses and releases a key by its keysym (XK_Tab, XK_a ...), holding
    // the modifiers down around it.
    void key(unsigned long keysym, unsigned modifiers = NoModifier);
    // Types each character as the key that makes it (Shift where it needs it).
    void type(const std::string& text);
    // The name of a keysym ("Tab", "F4"), for messages.
    static std::string keyName(unsigned long keysym);
    void moveTo(int x, int y);
    void click(int x, int y, int button = 1);
    // Moves the pointer to the point and presses the button there; release
    // lets it go wherever the pointer is then.
    void press(int x, int y, int button = 1);
    void release(int button = 1);

    // --- windows
    // The viewable top-level windows whose _NET_WM_PID is `pid`, as they
    // are stacked: the lowest first, the one on top last.
    std::vector<TopWindow> windowsOf(long pid);
    // The program's top-level window that holds the keyboard focus, or a
    // TopWindow with client 0; `focusName` tells what does hold it
    // ("None", "PointerRoot", "the root window", "window 0x... of no program").
    TopWindow focusedWindowOf(long pid, std::string* focusName = nullptr);
    // The window manager's check window is on the root (_NET_SUPPORTING_WM_CHECK).
    bool windowManagerRuns();

    Capture capture(const Rect& r);

    // How wide `text` is drawn in the font of this fontconfig pattern
    // ("sans:bold:size=8"), as a window manager drawing its titles through
    // Xft on this display draws it; -1 when the font cannot be opened.
    int textWidth(const std::string& text, const std::string& fontPattern);

private:
    unsigned long atom(const char* name);
    std::vector<WindowId> childrenOf(WindowId w);
    std::string titleOf(WindowId w);
    long pidOf(WindowId w);
    Rect rootRectOf(WindowId w, bool withBorder);
    void keyCode(unsigned keycode, bool down);
    void modifiers(unsigned mods, bool down);

    _XDisplay* dpy_ = nullptr;
    WindowId root_ = 0;
};

}  // namespace qv::display
