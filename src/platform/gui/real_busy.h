#pragma once
// The busy signs on the screen: the wait cursor, and the box that names a
// long step, with no Cancel button (stopping half-way would change the work).
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QtGlobal>
#include <functional>

#include "platform/busy.h"

namespace qv::platform {

class RealBusy : public BusyBackend {
public:
    // Milliseconds from any fixed start; tests play the time through it.
    using Clock = std::function<qint64()>;
    // How long work goes on before the wait cursor shows, and before a named
    // step's box shows.
    static constexpr qint64 CursorAfterMs = 100;
    static constexpr qint64 StepBoxAfterMs = 1000;
    // While a sign stands, the screen paints at most this often (from ticks).
    static constexpr qint64 PaintEveryMs = 50;

    // Without a clock, this computer's monotonic clock.
    explicit RealBusy(Clock clock = {});
    ~RealBusy() override;
    RealBusy(const RealBusy&) = delete;
    RealBusy& operator=(const RealBusy&) = delete;

    void begin() override;
    void step(const QString& text) override;
    void tick() override;
    void pause() override;
    void resume() override;
    void end() override;

    // What stands now.
    bool cursorShown() const { return cursorSet_; }
    // The step's box, or nullptr while none is shown.
    QProgressDialog* stepBox() const { return box_.data(); }

private:
    qint64 now() const;
    void showStepBox();
    void takeDown();
    void letPaint();

    Clock clock_;
    QElapsedTimer elapsed_;
    bool working_ = false;
    bool paused_ = false;
    qint64 start_ = 0;
    qint64 lastPaint_ = 0;
    QString step_;
    bool cursorSet_ = false;
    QPointer<QProgressDialog> box_;
};

}  // namespace qv::platform
