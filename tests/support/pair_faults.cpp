/*
 * Per-path fault plan that installs itself as the file layer's fault hook for its lifetime and
 * restores the previous hook when destroyed.
 */
#include "support/pair_faults.h"

#include "platform/testing/file_faults.h"

namespace qv::test {

PathFaults::PathFaults() : previous_(platform::fileFaults())
{
    platform::setFileFaults(this);
}

PathFaults::~PathFaults()
{
    platform::setFileFaults(previous_);
}

void PathFaults::failAfter(const QString& drivePath, int passing, int error)
{
    plans_[drivePath] = Plan{passing, error, 0};
}

int PathFaults::failure(platform::FileStep step, const QString& drivePath)
{
    const auto it = plans_.find(drivePath);
    if (it == plans_.end()) return 0;
    // With passing 2, steps one and two pass and every later step fails; the counter keeps growing
    // after failures begin.
    if (++it->seen <= it->passing) return 0;
    return it->error != 0 ? it->error : platform::FileFaultPlan::usualError(step);
}

}  // namespace qv::test
