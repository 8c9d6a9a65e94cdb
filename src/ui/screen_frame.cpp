#include "ui/screen_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/screen.h"
#include "ui/window_placement.h"

namespace qv::ui {

namespace {

// The frame's scroll area, a class of its own for its accessible form.
class FrameScroll : public QScrollArea {
    Q_OBJECT

public:
    using QScrollArea::QScrollArea;
};

// The scroll area as an assistive technology sees it: its child widgets
// (the viewport and the scroll bars' holders), counted and indexed from one
// list. Qt's own form for scroll areas counts the scroll bars only while
// they are visible and reads an index past the end of its list unchecked:
// a client that asks for a child counted a moment before the frame hid
// (a screen change, a box during a load) read a stray pointer and ended the
// program.
class FrameScrollAccessible : public QAccessibleWidget {
public:
    explicit FrameScrollAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::Client) {}
};

QAccessibleInterface* frameScrollAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("qv::ui::FrameScroll") && object && object->isWidgetType())
        return new FrameScrollAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

void installFrameAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(frameScrollAccessible);
        return true;
    }();
    (void)installed;
}

// A focus the keyboard or the program gives, which scrolls its control into
// sight. A mouse press gives the focus to the control under the pointer,
// which must stay there until the release for the click to happen; a
// window made active again, or a closed popup, gives the focus back to a
// control that was in sight when it last took it.
bool scrollsIntoSight(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        return false;
    default:
        return true;
    }
}

}  // namespace

void asWindowOver(QWidget* window)
{
    window->setWindowFlags((window->windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
}

bool fillsDisplay(QSize screen, const QRect& display)
{
    return screen.width() <= display.width() && screen.height() <= display.height();
}

bool fitsOnDisplay(QSize client, const QMargins& frame, const QRect& area)
{
    const QSize framed = client.grownBy(frame);
    return framed.width() <= area.width() && framed.height() <= area.height();
}

ScreenFrame* ScreenFrame::of(const QWidget* screen)
{
    if (!screen) return nullptr;
    auto* frame = qobject_cast<ScreenFrame*>(screen->window());
    return frame && frame->screen() == screen ? frame : nullptr;
}

ScreenFrame::ScreenFrame(QWidget* screen) : screen_(screen)
{
    installFrameAccessibility();
    setObjectName(QStringLiteral("screenFrame"));
    setWindowTitle(screen->windowTitle());
    if (screen->testAttribute(Qt::WA_SetWindowIcon)) setWindowIcon(screen->windowIcon());
    setWindowModality(screen->windowModality());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(QMargins());
    area_ = new FrameScroll(this);
    area_->setObjectName(QStringLiteral("screenScroll"));
    // Tab and the screen's own keys go to the screen's controls only.
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setFrameShape(QFrame::NoFrame);
    // The screen keeps its own fixed size: in the middle of a display larger
    // than it, scrolled on a smaller one.
    area_->setWidgetResizable(false);
    area_->setAlignment(Qt::AlignCenter);
    layout->addWidget(area_);

    area_->setWidget(screen);
    // Only now: taking the screen in shows it, which is not a show of the screen.
    screen->installEventFilter(this);
    // The focus given to the screen's controls, with its reason.
    qApp->installEventFilter(this);

    connect(screen, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(screen, &QWidget::windowIconChanged, this, [this](const QIcon& icon) {
        if (screen_ && screen_->testAttribute(Qt::WA_SetWindowIcon)) setWindowIcon(icon);
    });
    // Deleted outright, not through deleteLater or its frame: the frame follows.
    connect(screen, &QObject::destroyed, this, &QObject::deleteLater);
}

void ScreenFrame::showFocused(QWidget* focused)
{
    // Taking the screen in moves its focus chain into the frame; the control
    // the screen's load chose keeps the focus.
    if (focused && screen_ && screen_->isAncestorOf(focused)) focused->setFocus();
    show();
}

void ScreenFrame::scrollTo(QWidget* control)
{
    // All of it (ensureWidgetVisible would settle for a text box's caret).
    constexpr int Margin = 8;
    const QPoint centre = control->mapTo(screen_.data(), control->rect().center());
    area_->ensureVisible(centre.x(), centre.y(), control->width() / 2 + Margin, control->height() / 2 + Margin);
}

void ScreenFrame::closeEvent(QCloseEvent* event)
{
    // Closed from the title bar: the screen closes as it would as its own
    // window, and may refuse.
    event->setAccepted(!screen_ || screen_->close());
}

bool ScreenFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched != screen_) {
        auto* control = qobject_cast<QWidget*>(watched);
        if (control && screen_ && screen_->isAncestorOf(control) &&
            scrollsIntoSight(static_cast<QFocusEvent*>(event)->reason()))
            scrollTo(control);
        return false;
    }
    if (watched != screen_) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::HideToParent:
        hide();
        break;
    case QEvent::ShowToParent:
        if (isHidden()) show();
        break;
    case QEvent::DeferredDelete:
        // The screen's deleteLater: the frame goes with it, at once.
        delete this;
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// Makes the window `top` belong to the window of `over`, before it is
// shown: a dialog window (see asWindowOver) transient for another is kept
// above it by the window manager, also when the other is a full-screen
// screen and takes the focus back.
void belongTo(QWidget* top, const QWidget* over)
{
    if (!over || !over->window() || over->window() == top) return;
    QWidget* owner = over->window();
    owner->winId();
    top->winId();
    if (top->windowHandle() && owner->windowHandle()) top->windowHandle()->setTransientParent(owner->windowHandle());
}

}  // namespace

void showOnDisplay(QWidget* screen, ShowAs as, const QWidget* over)
{
    if (ScreenFrame* frame = ScreenFrame::of(screen)) {
        belongTo(frame, over);
        screen->show();
        frame->show();
        return;
    }
    if (screen->isVisible()) return;
    const QPoint centre = screen->geometry().center();
    const QRect display = platform::displayGeometry(centre);
    const QRect area = platform::screenArea(centre);
    const bool fullScreen = as == ShowAs::Screen && fillsDisplay(screen->size(), display);
    if (as == ShowAs::Window && fitsOnDisplay(screen->size(), frameMarginsOf(screen), area)) {
        belongTo(screen, over);
        screen->show();
        return;
    }
    QWidget* focused = screen->focusWidget();
    auto* frame = new ScreenFrame(screen);
    if (as == ShowAs::Window) asWindowOver(frame);
    if (fullScreen) {
        // The whole display: no title bar, and the screen whole in the middle.
        frame->setGeometry(display);
        frame->setWindowState(frame->windowState() | Qt::WindowFullScreen);
    } else {
        // Maximized, the frame fills the area; its normal geometry does too,
        // for a window manager that maximizes only once the window is mapped.
        frame->setGeometry(area.marginsRemoved(frameMarginsOf(frame)));
        frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    }
    belongTo(frame, over);
    frame->showFocused(focused);
}

void bringToFront(QWidget* screen, ShowAs as, const QWidget* over)
{
    showOnDisplay(screen, as, over);
    QWidget* window = screen->window();
    window->raise();
    window->activateWindow();
}

void keepAbove(QWidget* window, const QWidget* screen)
{
    QWidget* top = window->window();
    belongTo(top, screen);
    if (top->windowHandle() && screen->window()->windowHandle())
        platform::passOwnership(top->windowHandle(), screen->window()->windowHandle());
    top->raise();
}

void hideFromDisplay(QWidget* screen)
{
    screen->window()->hide();
    screen->hide();
}

void deleteScreen(QWidget* screen)
{
    if (ScreenFrame* frame = ScreenFrame::of(screen))
        delete frame;
    else
        delete screen;
}

void deleteScreenLater(QWidget* screen)
{
    if (ScreenFrame* frame = ScreenFrame::of(screen))
        frame->deleteLater();
    else
        screen->deleteLater();
}

QRect shownRect(const QWidget* screen)
{
    const ScreenFrame* frame = ScreenFrame::of(screen);
    if (!frame) return screen->geometry();
    const QWidget* viewport = frame->scrollArea()->viewport();
    const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    return view & QRect(screen->mapToGlobal(QPoint(0, 0)), screen->size());
}

}  // namespace qv::ui

#include "screen_frame.moc"
