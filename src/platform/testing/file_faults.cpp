#include "platform/testing/file_faults.h"

#include "platform/errors.h"

namespace qv::platform {

FileFaultPlan::FileFaultPlan() : previous_(fileFaults())
{
    setFileFaults(this);
}

FileFaultPlan::~FileFaultPlan()
{
    setFileFaults(previous_);
}

void FileFaultPlan::failStep(int n, int error)
{
    kind_.reset();
    target_ = steps_ + n;
    error_ = error;
    failed_ = false;
}

void FileFaultPlan::failStep(FileStep kind, int n, int error)
{
    kind_ = kind;
    target_ = stepsOfKind_[static_cast<int>(kind)] + n;
    error_ = error;
    failed_ = false;
}

QString FileFaultPlan::stepName(FileStep step)
{
    switch (step) {
    case FileStep::Write: return QStringLiteral("Write");
    case FileStep::Close: return QStringLiteral("Close");
    case FileStep::Rename: return QStringLiteral("Rename");
    case FileStep::Delete: return QStringLiteral("Delete");
    }
    return QString();
}

int FileFaultPlan::usualError(FileStep step)
{
    switch (step) {
    case FileStep::Write: return err::DiskFull;
    case FileStep::Close: return err::DeviceIOError;
    case FileStep::Rename:
    case FileStep::Delete: return err::PermissionDenied;
    }
    return err::DeviceIOError;
}

int FileFaultPlan::failure(FileStep step, const QString& drivePath)
{
    ++steps_;
    const int ofKind = ++stepsOfKind_[static_cast<int>(step)];
    log_.append(stepName(step) + u' ' + drivePath);
    const int count = kind_ ? (*kind_ == step ? ofKind : 0) : steps_;
    if (target_ > 0 && count == target_ && !failed_) {
        failed_ = true;
        return error_ != 0 ? error_ : usualError(step);
    }
    return 0;
}

}  // namespace qv::platform
