#pragma once
// The window a screen stands in. A screen (1024 x 768, the display the
// program is laid out for) is shown full screen on a display at least that
// large: no title bar, no scroll bars, the screen at its own size in the
// middle. On a smaller display it stands maximized in the same frame, which
// then scrolls it, instead of losing its bottom rows or right-hand columns
// off the display. A window over a screen is its own window where it fits
// and is framed the same way where it does not. The frame stays out of sight
// of the rest of the program: the screen object, its controls, its title and
// its close are the same as when it is its own window.
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QScrollArea;

namespace qv::ui {

// What is shown: the program's current screen, or a window over it.
enum class ShowAs { Screen, Window };

// Makes a top-level widget not yet shown a window over a screen: a dialog
// window, which the window manager keeps above the screen it belongs to
// (showOnDisplay).
void asWindowOver(QWidget* window);

// Whether a screen of this size is shown full screen on this display: the
// whole screen fits on it.
bool fillsDisplay(QSize screen, const QRect& display);

// Whether a window with this client size and these frame margins fits on
// a display area: the rule that decides whether a window is framed.
bool fitsOnDisplay(QSize client, const QMargins& frame, const QRect& area);

// Shows `screen` (a top-level screen or window, or one framed already): a
// screen in its frame, full screen or maximized (fillsDisplay on the display
// that holds its centre); a window as its own window when its frame fits in
// the display area that holds its centre, else maximized in a frame. A
// screen or window framed once stays framed. A window shown over a screen
// (`over`) belongs to it: the window manager keeps it above that screen,
// also above a full-screen one that has the focus.
void showOnDisplay(QWidget* screen, ShowAs as, const QWidget* over = nullptr);

// Shows a loaded screen or window again (as showOnDisplay shows it) and
// brings it, or its frame, to the front and makes it the active window.
void bringToFront(QWidget* screen, ShowAs as, const QWidget* over = nullptr);

// Makes the shown `window` belong to `screen` from now on (as showOnDisplay
// makes a window shown over it) and raises it above the screen, leaving the
// keys where they are.
void keepAbove(QWidget* window, const QWidget* screen);

// Hides `screen` and the window it stands in (its frame, or itself): the
// window first, so the display drops all of it at once and its controls go
// out of sight with it, not one by one in sight of an assistive client.
void hideFromDisplay(QWidget* screen);

// Deletes `screen` at once, with its frame when it has one.
void deleteScreen(QWidget* screen);

// Deletes `screen`, with its frame when it has one, once the event loop
// comes back to where this was asked.
void deleteScreenLater(QWidget* screen);

// The part of `screen` the display shows, in global coordinates: all of it
// when it is its own window, what its frame's scroll area shows otherwise.
QRect shownRect(const QWidget* screen);

class ScreenFrame : public QWidget {
    Q_OBJECT

public:
    // The frame of `screen`, or nullptr when it is its own window.
    static ScreenFrame* of(const QWidget* screen);

    QWidget* screen() const { return screen_; }
    QScrollArea* scrollArea() const { return area_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend void showOnDisplay(QWidget* screen, ShowAs as, const QWidget* over);
    // Takes `screen` (a top-level widget) into a new frame.
    explicit ScreenFrame(QWidget* screen);

    void showFocused(QWidget* focused);
    // Scrolls all of `control` into sight.
    void scrollTo(QWidget* control);

    QPointer<QWidget> screen_;
    QScrollArea* area_ = nullptr;
};

}  // namespace qv::ui
