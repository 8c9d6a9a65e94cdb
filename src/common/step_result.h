#pragma once
// The shape of what a step of the logic hands back to its screen. Its
// `outcome` says how the step ended. `failure` is the failure that ended
// it: nothing done, or only what the result says. `message` is why it was
// refused. `warning` is a failure met once the step's work was done: the
// work stands, and the screen reports the warning after it; a result that
// has more than one such warning, reported apart, names each by what failed
// (`backupWarning`, `reloadWarning`, `printWarning`).
#include <QString>

#include "platform/errors.h"

namespace qv {

// How a step that may be refused ended, where the step has no ending of its
// own besides these.
enum class StepOutcome {
    Refused,  // nothing was done: `message` says why
    Failed,   // a failure ended the step; the result says what it left
    Done,
};

// A result that says only why its step was refused.
template <class Result>
Result refusedResult(const QString& message)
{
    Result r;
    r.outcome = Result::Outcome::Refused;
    r.message = message;
    return r;
}

// A result that says only that its step ended, as `outcome` names, at
// `failure`.
template <class Result>
Result failedResult(const RuntimeError& failure, typename Result::Outcome outcome = Result::Outcome::Failed)
{
    Result r;
    r.outcome = outcome;
    r.failure = failure;
    return r;
}

}  // namespace qv
