#include "ui/screen_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/screen.h"
#include "ui/window_placement.h"

namespace qv::ui {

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
    setObjectName(QStringLiteral("screenFrame"));
    setWindowTitle(screen->windowTitle());
    if (screen->testAttribute(Qt::WA_SetWindowIcon)) setWindowIcon(screen->windowIcon());
    setWindowModality(screen->windowModality());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(QMargins());
    area_ = new QScrollArea(this);
    area_->setObjectName(QStringLiteral("screenScroll"));
    // Tab and the screen's own keys go to the screen's controls only.
    area_->setFocusPolicy(Qt::NoFocus);
    area_->setFrameShape(QFrame::NoFrame);
    // The screen keeps its own fixed size; the scroll bars show the rest.
    area_->setWidgetResizable(false);
    layout->addWidget(area_);

    area_->setWidget(screen);
    // Only now: taking the screen in shows it, which is not a show of the screen.
    screen->installEventFilter(this);

    connect(screen, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    connect(screen, &QWidget::windowIconChanged, this, [this](const QIcon& icon) {
        if (screen_ && screen_->testAttribute(Qt::WA_SetWindowIcon)) setWindowIcon(icon);
    });
    // Deleted outright, not through deleteLater or its frame: the frame follows.
    connect(screen, &QObject::destroyed, this, &QObject::deleteLater);
    // The control that takes the focus is scrolled into sight, all of it
    // (ensureWidgetVisible would settle for a text box's caret).
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !screen_ || !screen_->isAncestorOf(now)) return;
        constexpr int Margin = 8;
        const QPoint centre = now->mapTo(screen_.data(), now->rect().center());
        area_->ensureVisible(centre.x(), centre.y(), now->width() / 2 + Margin, now->height() / 2 + Margin);
    });
}

void ScreenFrame::showFocused(QWidget* focused)
{
    // Taking the screen in moves its focus chain into the frame; the control
    // the screen's load chose keeps the focus.
    if (focused && screen_ && screen_->isAncestorOf(focused)) focused->setFocus();
    show();
}

void ScreenFrame::closeEvent(QCloseEvent* event)
{
    // Closed from the title bar: the screen closes as it would as its own
    // window, and may refuse.
    event->setAccepted(!screen_ || screen_->close());
}

bool ScreenFrame::eventFilter(QObject* watched, QEvent* event)
{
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

void showOnDisplay(QWidget* screen)
{
    if (ScreenFrame* frame = ScreenFrame::of(screen)) {
        screen->show();
        frame->show();
        return;
    }
    if (screen->isVisible()) return;
    const QRect area = platform::screenArea(screen->geometry().center());
    if (fitsOnDisplay(screen->size(), frameMarginsOf(screen), area)) {
        screen->show();
        return;
    }
    QWidget* focused = screen->focusWidget();
    auto* frame = new ScreenFrame(screen);
    // Maximized, the frame fills the area; its normal geometry does too, for
    // a window manager that maximizes only once the window is mapped.
    frame->setGeometry(area.marginsRemoved(frameMarginsOf(frame)));
    frame->setWindowState(frame->windowState() | Qt::WindowMaximized);
    frame->showFocused(focused);
}

void bringToFront(QWidget* screen)
{
    showOnDisplay(screen);
    QWidget* window = screen->window();
    window->raise();
    window->activateWindow();
}

void deleteScreen(QWidget* screen)
{
    if (ScreenFrame* frame = ScreenFrame::of(screen))
        delete frame;
    else
        delete screen;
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
