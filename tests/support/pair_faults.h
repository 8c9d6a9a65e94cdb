#pragma once
// Failures that one planned step cannot show: a pair rewrite whose backup
// fails and whose live file then cannot be put back either. Every step on a
// chosen file fails once that file has passed a given number of steps.
#include <QHash>
#include <QString>

#include "platform/files.h"

namespace qv::test {

class PathFaults : public platform::FileFaults {
public:
    // Installs itself; the destructor puts back the faults installed before.
    PathFaults();
    ~PathFaults() override;
    PathFaults(const PathFaults&) = delete;
    PathFaults& operator=(const PathFaults&) = delete;

    // The steps on `drivePath` after the first `passing` ones fail with
    // `error` (0: the step's usual error).
    void failAfter(const QString& drivePath, int passing, int error = 0);

    int failure(platform::FileStep step, const QString& drivePath) override;

private:
    struct Plan {
        int passing = 0;
        int error = 0;
        int seen = 0;
    };
    platform::FileFaults* previous_;
    QHash<QString, Plan> plans_;
};

}  // namespace qv::test
