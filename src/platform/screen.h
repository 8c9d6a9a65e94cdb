#pragma once
// Screen metrics and the computer's name, with a settable value for tests.
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QWindow;

namespace qv::platform {

// Width of the screen in pixels. The program installs a provider that asks
// the windowing system; tests set a fixed value.
int screenWidthPixels();
void setScreenWidthProvider(std::function<int()> provider);
void setScreenWidthForTests(int pixels);

// The part of the display that windows may take (the screen without the
// system's task bars), in global coordinates, on the screen that holds
// `at` (the primary screen when none does). The program installs a provider
// that asks the windowing system; tests set a fixed area. Without either:
// 1024 x 768 at 0,0.
QRect screenArea(const QPoint& at);
void setScreenAreaProvider(std::function<QRect(const QPoint&)> provider);
void setScreenAreaForTests(const QRect& area);  // an empty rectangle: none

// The whole display that holds `at` (the primary one when none does), task
// bars included: what a full-screen window covers. The program installs a
// provider that asks the windowing system; tests set a fixed rectangle.
// Without either: the area windows may take (screenArea).
QRect displayGeometry(const QPoint& at);
void setDisplayGeometryProvider(std::function<QRect(const QPoint&)> provider);
void setDisplayGeometryForTests(const QRect& display);  // an empty rectangle: none

// Tells the windowing system that `window`, shown already, now belongs to
// `owner`: it is kept above it as a window shown with `owner` as its
// transient parent is (Qt tells the windowing system of a transient parent
// only when it shows a window). The program installs a provider that does
// this on X11; without one nothing is done.
void passOwnership(QWindow* window, QWindow* owner);
void setOwnershipProvider(std::function<void(QWindow*, QWindow*)> provider);

// The computer's network name: QUINTAVEL_COMPUTER_NAME when set, else the
// system's host name without its domain part ("" when it has none).
QString computerName();
void setComputerNameForTests(const QString& name);  // empty = ask the system

}  // namespace qv::platform
