#pragma once
// Test backend of the file layer's fault injection: counts the steps of
// file changes (writes, closes, renames, deletes) and makes a chosen one
// fail, so that a test can fail every step of a writer in turn.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/files.h"

namespace qv::platform {

class FileFaultPlan : public FileFaults {
public:
    // Installs itself; the destructor puts back the plan installed before.
    FileFaultPlan();
    ~FileFaultPlan() override;
    FileFaultPlan(const FileFaultPlan&) = delete;
    FileFaultPlan& operator=(const FileFaultPlan&) = delete;

    // Makes the n-th step (1-based, counted from now over every kind) fail
    // with this error number; 0 picks the step's usual error (61 for a
    // write, 57 for a close, 70 for a rename or a delete).
    void failStep(int n, int error = 0);
    // Makes the n-th step of one kind fail.
    void failStep(FileStep kind, int n, int error = 0);

    // Steps seen so far, and one line per step ("Write C:\Quintavel\Init").
    int steps() const { return steps_; }
    const QStringList& log() const { return log_; }
    // Whether the planned failure happened.
    bool failed() const { return failed_; }

    int failure(FileStep step, const QString& drivePath) override;

    static QString stepName(FileStep step);
    static int usualError(FileStep step);

private:
    FileFaults* previous_;
    int steps_ = 0;
    int stepsOfKind_[4] = {};
    std::optional<FileStep> kind_;
    int target_ = 0;
    int error_ = 0;
    bool failed_ = false;
    QStringList log_;
};

}  // namespace qv::platform
