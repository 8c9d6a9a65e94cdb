#pragma once
// Where a window opens over a screen so that it hides none of the screen's
// buttons: beside them when the display has room for the whole window,
// shrunk into the room they leave when it has not.
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace qv::ui {

struct ClearPlacement {
    QRect area;              // the part of the display the frame must stay in
    QList<QRect> keepClear;  // what the frame must not cover
    QSize wanted;            // the frame's full size
    QSize minimum;           // the smallest frame the window still works in
    QPoint centre;           // where the window would open: its centre
};

// The frame rectangle for a window: in the area, covering nothing to keep
// clear, as large as it can be up to the size wanted and not below the
// minimum, and among frames of one size the one whose centre lies nearest
// the centre given. When no frame of the minimum size fits beside what is
// kept clear, the frame of the minimum size (within the area) that covers
// the least of it.
QRect placeClear(const ClearPlacement& placement);

// The buttons a screen shows (push, option and check buttons), in global
// coordinates: of a screen in a scrolling frame, the parts scrolled into
// sight.
QList<QRect> buttonRects(const QWidget* screen);

// The frame margins of a window: as the windowing system gave them once it
// has framed the window, else a title bar and borders of a usual size.
QMargins frameMarginsOf(const QWidget* window);

// Where a window over the screen `under` opens: the part of `under` on
// display, within the display area the platform reports (the window stays
// over its screen, also on a display larger than the screen).
QRect placementArea(const QWidget* under);

// The geometry (without the frame) for `window` with a client size of
// `wanted`, at least `minimum`, over the screen `under`: its frame lies in
// the placement area and covers none of the buttons of `under` where that
// area leaves room (placeClear), and the window opens centred over the
// part of `under` on display as far as that allows.
QRect clientGeometryClearOf(const QWidget* window, const QWidget* under, QSize wanted, QSize minimum);

// Whether the frame of `window` lies in the placement area of `under` and
// covers none of its buttons.
bool liesClearOf(const QWidget* window, const QWidget* under);

}  // namespace qv::ui
