#pragma once
// Two computers on one network in one test process: the master "MASTER",
// whose shared folder \\MASTER\Qshare\ exists, and the satellite "SAT1".
// Each has its own drive C: with C:\Quintavel\ and its own program-wide
// state; useComputer swaps the state, the drive root and the computer name,
// so the code under test runs as on that computer. The test starts on the
// master.
#include <QString>
#include <memory>

#include "common/state.h"
#include "support/drive_fixture.h"

namespace qv::test {

class NetworkFixture : public DriveFixture {
protected:
    enum Computer { Master = 0, Satellite = 1 };

    void SetUp() override;
    void TearDown() override;

    // Runs what follows on that computer.
    void useComputer(Computer computer);
    Computer computer() const { return current_; }

    static QString computerName(Computer computer);
    // "\\MASTER\Qshare\" followed by a file name.
    static QString shareFile(const QString& name = QString());

private:
    QString driveRoot(Computer computer) const;

    Computer current_ = Master;
    std::unique_ptr<ProgramState> parked_;  // the other computer's state
};

}  // namespace qv::test
