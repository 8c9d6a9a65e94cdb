/*
 * Once installed as the busy backend, records each begin, step, pause, resume and end as an event
 * line, and counts ticks under the step text last given, which begin and end reset to "".
 */
#include "platform/testing/recording_busy.h"

namespace qv::platform {

RecordingBusy::RecordingBusy() : previous_(busyBackend())
{
    setBusyBackend(this);
}

RecordingBusy::~RecordingBusy()
{
    setBusyBackend(previous_);
}

void RecordingBusy::clear()
{
    events_.clear();
    ticks_.clear();
}

void RecordingBusy::begin()
{
    events_.append(QStringLiteral("begin"));
    step_.clear();
}

void RecordingBusy::step(const QString& text)
{
    events_.append(text.isEmpty() ? QStringLiteral("step") : QStringLiteral("step ") + text);
    step_ = text;
}

void RecordingBusy::tick()
{
    // A tick before any step, or after begin or end, counts under "".
    ++ticks_[step_];
}

void RecordingBusy::pause()
{
    events_.append(QStringLiteral("pause"));
}

void RecordingBusy::resume()
{
    events_.append(QStringLiteral("resume"));
}

void RecordingBusy::end()
{
    events_.append(QStringLiteral("end"));
    step_.clear();
}

}  // namespace qv::platform
