/*
 * Finds where a window can sit over a screen without covering that screen's visible buttons.
 * placeClear builds candidate free rectangles whose edges lie on the area's edges or against the
 * rectangles kept clear, and takes the largest frame that fits, from the minimum up to the wanted
 * size, nearest the centre among equals. When no free rectangle holds the minimum, it places the
 * minimum size where it covers the least of what is kept clear. clientGeometryClearOf feeds it the
 * shown part of the screen on its monitor and the screen's buttons in global coordinates, with
 * sizes grown by the window's frame, then takes the frame back off. liesClearOf tests a window's
 * present place against the same area and buttons.
 */
#include "ui/window_placement.h"

#include <QAbstractButton>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/screen.h"
#include "ui/screen_frame.h"

namespace qv::ui {

namespace {

// A title bar and borders as most window managers draw them, for a window
// not yet framed.
constexpr QMargins UsualFrame{8, 32, 8, 8};

qint64 areaOf(const QRect& r)
{
    // Computed in qint64 so that width times height cannot overflow an int; an empty intersection
    // counts as nothing.
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

qint64 distanceSquared(const QPoint& a, const QPoint& b)
{
    const qint64 dx = a.x() - b.x();
    const qint64 dy = a.y() - b.y();
    return dx * dx + dy * dy;
}

// The frame of `size` whose centre lies nearest `centre` inside `room`
// (which holds that size).
QRect nearestIn(const QRect& room, QSize size, const QPoint& centre)
{
    // The upper bound has the + 1 because a QRect's right edge is inclusive: for a room spanning
    // 0..99 and a width of 40, x is at most 60, giving a frame spanning 60..99.
    const int x = std::clamp(centre.x() - size.width() / 2, room.left(), room.right() - size.width() + 1);
    const int y = std::clamp(centre.y() - size.height() / 2, room.top(), room.bottom() - size.height() + 1);
    return QRect(QPoint(x, y), size);
}

void sortUnique(std::vector<int>& v)
{
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Every rectangle of the area that touches nothing to keep clear and whose
// edges each lie on the area's edge or against something kept clear: the
// largest free rectangles are among them.
std::vector<QRect> freeRooms(const QRect& area, const QList<QRect>& keepClear)
{
    // A free room's left edge is the area's left or one past a kept rectangle's right edge, and
    // likewise for the other three edges.
    std::vector<int> lefts{area.left()}, rights{area.right()}, tops{area.top()}, bottoms{area.bottom()};
    for (const QRect& k : keepClear) {
        lefts.push_back(k.right() + 1);
        rights.push_back(k.left() - 1);
        tops.push_back(k.bottom() + 1);
        bottoms.push_back(k.top() - 1);
    }
    for (auto* edges : {&lefts, &rights, &tops, &bottoms}) sortUnique(*edges);

    std::vector<QRect> rooms;
    for (const int l : lefts) {
        for (const int r : rights) {
            // Skips pairs whose edges cross, and edges taken from kept rectangles that lie outside
            // the area.
            if (r < l || l < area.left() || r > area.right()) continue;
            for (const int t : tops) {
                for (const int b : bottoms) {
                    if (b < t || t < area.top() || b > area.bottom()) continue;
                    const QRect room(QPoint(l, t), QPoint(r, b));
                    // A candidate built from free edges can still span a kept rectangle lying
                    // between them, so each candidate is tested against all of them.
                    const bool free = std::none_of(keepClear.begin(), keepClear.end(),
                                                   [&](const QRect& k) { return k.intersects(room); });
                    if (free) rooms.push_back(room);
                }
            }
        }
    }
    return rooms;
}

// The frame of `size` in the area covering the least of what is kept clear,
// nearest the centre among equals.
QRect leastCovering(const ClearPlacement& p, QSize size)
{
    // Candidate positions are flush with the area's edges, centred, and just beside each kept
    // rectangle on each of its four sides.
    std::vector<int> xs{p.area.left(), p.area.right() - size.width() + 1, p.centre.x() - size.width() / 2};
    std::vector<int> ys{p.area.top(), p.area.bottom() - size.height() + 1, p.centre.y() - size.height() / 2};
    for (const QRect& k : p.keepClear) {
        xs.push_back(k.left() - size.width());
        xs.push_back(k.right() + 1);
        ys.push_back(k.top() - size.height());
        ys.push_back(k.bottom() + 1);
    }
    QRect best;
    qint64 bestCovered = std::numeric_limits<qint64>::max();
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const int x0 : xs) {
        for (const int y0 : ys) {
            // nearestIn takes a centre, so half the size is added to the corner; the frame is then
            // held inside the area.
            const QRect frame = nearestIn(p.area, size, QPoint(x0, y0) + QPoint(size.width() / 2, size.height() / 2));
            qint64 covered = 0;
            for (const QRect& k : p.keepClear) covered += areaOf(k & frame);
            const qint64 distance = distanceSquared(frame.center(), p.centre);
            // Less covered area wins; a tie goes to the frame nearer the centre.
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = frame;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    return best;
}

}  // namespace

QRect placeClear(const ClearPlacement& p)
{
    // What lies outside the area cannot be covered.
    ClearPlacement inArea = p;
    inArea.keepClear.clear();
    for (const QRect& k : p.keepClear) {
        const QRect seen = k & p.area;
        if (!seen.isEmpty()) inArea.keepClear.append(seen);
    }
    // Held to the area, so a minimum larger than the screen still yields a frame that fits.
    const QSize minimum = p.minimum.boundedTo(p.area.size());

    QRect best;
    qint64 bestArea = 0;
    qint64 bestDistance = std::numeric_limits<qint64>::max();
    for (const QRect& room : freeRooms(p.area, inArea.keepClear)) {
        if (room.width() < minimum.width() || room.height() < minimum.height()) continue;
        // The wanted size shrunk to the room, but never below the minimum: with wanted 400x300, a
        // room of 350x500 and a minimum of 200x100, the size is 350x300.
        const QSize size = p.wanted.boundedTo(room.size()).expandedTo(minimum);
        const QRect frame = nearestIn(room, size, p.centre);
        const qint64 distance = distanceSquared(frame.center(), p.centre);
        if (areaOf(frame) > bestArea || (areaOf(frame) == bestArea && distance < bestDistance)) {
            best = frame;
            bestArea = areaOf(frame);
            bestDistance = distance;
        }
    }
    // best stays empty only when no free room holds the minimum.
    if (!best.isEmpty()) return best;
    return leastCovering(inArea, minimum);
}

QList<QRect> buttonRects(const QWidget* screen)
{
    // A screen in a scrolling frame shows only part of its buttons.
    const QRect shown = shownRect(screen);
    QList<QRect> rects;
    for (const QAbstractButton* b : screen->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(screen)) continue;
        // Buttons in a layout get their places when it runs.
        if (QLayout* layout = b->parentWidget() ? b->parentWidget()->layout() : nullptr) layout->activate();
        const QRect seen = QRect(b->mapToGlobal(QPoint(0, 0)), b->size()) & shown;
        if (!seen.isEmpty()) rects.append(seen);
    }
    return rects;
}

QMargins frameMarginsOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    // Before the window exists, or while it has no frame yet, the usual title bar and borders are
    // assumed.
    if (!window->testAttribute(Qt::WA_WState_Created) || frame == client) return UsualFrame;
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

QRect placementArea(const QWidget* under)
{
    const QRect shown = shownRect(under);
    const QRect area = platform::screenArea(shown.center());
    const QRect onScreen = area & shown;
    // When the shown part lies off that monitor, the whole monitor area is used.
    return onScreen.isEmpty() ? area : onScreen;
}

QRect clientGeometryClearOf(const QWidget* window, const QWidget* under, QSize wanted, QSize minimum)
{
    const QMargins frame = frameMarginsOf(window);
    const QPoint centre = shownRect(under).center();
    const QRect placed =
        placeClear({placementArea(under), buttonRects(under), wanted.grownBy(frame), minimum.grownBy(frame), centre});
    return placed.marginsRemoved(frame);
}

bool liesClearOf(const QWidget* window, const QWidget* under)
{
    // The frame, decorations included, must lie inside the area and touch no visible button.
    const QRect frame = window->geometry().marginsAdded(frameMarginsOf(window));
    if (!placementArea(under).contains(frame)) return false;
    const QList<QRect> buttons = buttonRects(under);
    return std::none_of(buttons.begin(), buttons.end(), [&](const QRect& b) { return b.intersects(frame); });
}

}  // namespace qv::ui
