#pragma once
// A screen or window too large for the display is shown maximized in a frame
// window that scrolls it, at its own size, instead of losing its bottom rows
// or right-hand columns off the display. The frame stays out of sight of the
// rest of the program: the screen object, its controls, its title and its
// close are the same as when it is its own window.
#include <QMargins>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QScrollArea;

namespace qv::ui {

// Whether a window with this client size and these frame margins fits on
// a display area: the rule that decides whether a screen is framed.
bool fitsOnDisplay(QSize client, const QMargins& frame, const QRect& area);

// Shows `screen` (a top-level screen or window, or one framed already): as
// its own window when its frame fits in the display area that holds its
// centre, else maximized in a ScreenFrame. A screen framed once stays framed.
void showOnDisplay(QWidget* screen);

// Shows a loaded screen or window again and brings it, or its frame, to the
// front and makes it the active window.
void bringToFront(QWidget* screen);

// Deletes `screen` at once, with its frame when it has one.
void deleteScreen(QWidget* screen);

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
    friend void showOnDisplay(QWidget* screen);
    // Takes `screen` (a top-level widget) into a new frame.
    explicit ScreenFrame(QWidget* screen);

    void showFocused(QWidget* focused);

    QPointer<QWidget> screen_;
    QScrollArea* area_ = nullptr;
};

}  // namespace qv::ui
