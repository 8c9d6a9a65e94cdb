#pragma once
// Failing every step of a file-changing action in turn: the action runs once
// with nothing failing to count its steps (writes, closes, renames,
// deletes); then, for each step, the files are put back as they were, that
// step fails and the caller checks what the failure left. A failed step
// after which the action cuts a file back (an append's failed write) is
// failed once more with that cut-back failing too, which leaves a part
// record at the end of the file.
#include <QByteArray>
#include <QString>
#include <functional>

#include "platform/errors.h"

namespace qv::test {

// The steps of one whole-file replace: the new file's open, write, sync and
// close, and its rename over the old file.
inline constexpr int ReplaceSteps = 5;

struct FailedStep {
    int number = 0;  // 1-based, counted over every kind
    QString step;    // "Rename C:\Quintavel\Bettors"
    QString path;    // "C:\Quintavel\Bettors"
    int error = 0;   // the error number the step fails with (the cut-back's when it fails too)
    int total = 0;   // the steps of the undisturbed run
    // The cut-back that follows the failed step fails too: the file it was
    // to cut may end in a part record, and the failure (error) says so.
    bool cutBackFails = false;

    // The failure the step's report shows: its error, and the note of a
    // failed cut-back naming the file (the cut-back of a failed write, or
    // Files::cutBack after a failed sync or close).
    RuntimeError failure() const;
};

// Checks what a file holds after a failed step: exactly `whole`, or, when
// the step failed on this file (`path`) and the cut-back after it failed
// too, `whole` followed by a beginning of `added`, the lines the failed
// append was adding (part of a record when it writes one at a time).
void expectWholeOrPart(const FailedStep& failed, const QString& path, const QByteArray& file,
                       const QByteArray& whole, const QByteArray& added);

// prepare: puts the files (and any state) back as before the action.
// action: the action under test; its qv::RuntimeError is caught and passed
// on (nullptr when it threw none, e.g. because it reported the error itself).
// check: called after each failed run.
// Returns the number of steps of the undisturbed run (at least one is
// expected: an action that changes no file fails the test).
int forEachFailedStep(const std::function<void()>& prepare, const std::function<void()>& action,
                      const std::function<void(const FailedStep&, int thrownError)>& check);

// The same, with the step about to fail given to prepare (nullptr for the
// undisturbed run), so that it can script the messages the failure brings.
int forEachFailedStep(const std::function<void(const FailedStep* failing)>& prepare,
                      const std::function<void()>& action,
                      const std::function<void(const FailedStep&, int thrownError)>& check);

// The same, failing only the steps that `only` picks (steps of files the
// action's screen reads or writes after the part under test, say); the
// others run undisturbed every time.
int forEachFailedStep(const std::function<void(const FailedStep* failing)>& prepare,
                      const std::function<void()>& action,
                      const std::function<void(const FailedStep&, int thrownError)>& check,
                      const std::function<bool(const FailedStep&)>& only);

}  // namespace qv::test
