#pragma once
// Test backend for the busy signs: records what the work told it, so that a
// test sees which named steps a handler opened and that their work ticked.
#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/busy.h"

namespace qv::platform {

class RecordingBusy : public BusyBackend {
public:
    // Installs itself as the busy backend; the destructor puts back the one
    // installed before.
    RecordingBusy();
    ~RecordingBusy() override;
    RecordingBusy(const RecordingBusy&) = delete;
    RecordingBusy& operator=(const RecordingBusy&) = delete;

    // What was heard, in order, ticks left out: "begin", "step <text>"
    // ("step" alone when the work left its named steps), "pause", "resume"
    // and "end".
    QStringList events() const { return events_; }
    // The ticks heard while the work was in the step with this text ("" for
    // ticks outside any named step).
    int ticksIn(const QString& step) const { return ticks_.value(step); }
    // The step the work is in now; "" when none or no work is open.
    QString currentStep() const { return step_; }
    void clear();

    void begin() override;
    void step(const QString& text) override;
    void tick() override;
    void pause() override;
    void resume() override;
    void end() override;

private:
    BusyBackend* previous_ = nullptr;
    QStringList events_;
    QHash<QString, int> ticks_;
    QString step_;
};

}  // namespace qv::platform
