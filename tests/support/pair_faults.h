#pragma once
// Failures that one planned step cannot show: a pair rewrite whose backup
// fails and whose live file then cannot be put back either. Every step on a
// chosen file fails once that file has passed a given number of steps.
#include <QString>

#include "platform/testing/file_faults.h"
#include "support/fault_steps.h"

namespace qv::test {

class PathFaults {
public:
    // The steps on `drivePath` after the first `passing` ones fail with the
    // errno `error` (0: the step's usual errno).
    void failAfter(const QString& drivePath, int passing, int error = 0) { plan_.failPathAfter(drivePath, passing, error); }

private:
    platform::FileFaultPlan plan_;
};

}  // namespace qv::test
