#include "platform/gui/real_busy.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressDialog>

#include "platform/dialogs.h"

namespace qv::platform {

namespace {

// While the screen paints in the middle of a handler, a window closed from
// its title bar stays open: closing a screen would run its unload in the
// middle of the work. Keys and clicks wait in the queue as they are.
class KeepWindowsOpen : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

RealBusy::RealBusy(Clock clock) : clock_(std::move(clock))
{
    elapsed_.start();
}

RealBusy::~RealBusy()
{
    takeDown();
}

qint64 RealBusy::now() const
{
    return clock_ ? clock_() : elapsed_.elapsed();
}

void RealBusy::begin()
{
    working_ = true;
    paused_ = false;
    step_.clear();
    start_ = now();
    lastPaint_ = start_;
}

void RealBusy::step(const QString& text)
{
    step_ = text;
    if (!box_) return;
    if (step_.isEmpty()) {
        delete box_.data();
    } else {
        box_->setLabelText(step_);
    }
}

void RealBusy::tick()
{
    if (!working_ || paused_) return;
    const qint64 at = now();
    const qint64 spent = at - start_;
    bool shown = false;
    if (!cursorSet_ && spent >= CursorAfterMs) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet_ = true;
        shown = true;
    }
    if (!box_ && !step_.isEmpty() && spent >= StepBoxAfterMs) {
        showStepBox();
        shown = true;
    }
    if (shown || ((cursorSet_ || box_) && at - lastPaint_ >= PaintEveryMs)) {
        lastPaint_ = at;
        letPaint();
    }
}

void RealBusy::pause()
{
    paused_ = true;
    takeDown();
}

void RealBusy::resume()
{
    paused_ = false;
    // The time spent on the box was the cashier's: the work is timed afresh.
    start_ = now();
    lastPaint_ = start_;
}

void RealBusy::end()
{
    working_ = false;
    paused_ = false;
    step_.clear();
    takeDown();
}

void RealBusy::showStepBox()
{
    QWidget* const over = QApplication::activeWindow();
    auto* box = new QProgressDialog(over);
    box->setWindowTitle(programTitle());
    box->setLabelText(step_);
    box->setCancelButton(nullptr);
    // A box that moves without end: how much is left is not known.
    box->setRange(0, 0);
    box->setWindowModality(Qt::WindowModal);
    box->setMinimumDuration(0);
    box->show();
    box_ = box;
}

void RealBusy::takeDown()
{
    if (box_) delete box_.data();
    if (cursorSet_) {
        QGuiApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
}

void RealBusy::letPaint()
{
    KeepWindowsOpen keeper;
    QCoreApplication::instance()->installEventFilter(&keeper);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QCoreApplication::instance()->removeEventFilter(&keeper);
}

}  // namespace qv::platform
