#pragma once
// Two computers on one network in one test process: the master "MASTER",
// whose shared folder \\MASTER\Qshare\ exists, and the satellite "SAT1".
// Each has its own drive C: with C:\Quintavel\ and its own program-wide
// state; useComputer swaps the state, the drive root and the computer name,
// so the code under test runs as on that computer. The test starts on the
// master.
//
// NetworkFixture adds the two computers to the drives of DriveFixture;
// NetworkFixtureOn<F> adds them to any fixture derived from it (the
// screens' fixtures, say).
#include <QString>
#include <memory>

#include "common/state.h"
#include "support/drive_fixture.h"

namespace qv::test {

namespace network {
enum Computer { Master = 0, Satellite = 1 };
QString computerName(Computer computer);
QString shareFile(const QString& name);
// Gives the satellite its drive below the drive fixture's root (the
// master's share is offered by the fixture); returns the satellite's state
// at the start of a run.
// What the other computer holds while the code runs on this one.
struct ParkedComputer {
    ProgramState state;
    QString fileContext;
};
std::unique_ptr<ParkedComputer> setUp(const QString& root);
// Makes `to` the computer the code runs on, its state swapped with *parked.
void switchTo(Computer to, const QString& root, ParkedComputer& parked);
}  // namespace network

template <class Base>
class NetworkFixtureOn : public Base {
protected:
    using Computer = network::Computer;
    static constexpr Computer Master = network::Master;
    static constexpr Computer Satellite = network::Satellite;

    void SetUp() override
    {
        Base::SetUp();
        this->makeShare(computerName(Master));
        parked_ = network::setUp(this->root());
        current_ = Master;
    }
    void TearDown() override
    {
        useComputer(Master);
        parked_.reset();
        Base::TearDown();
    }

    // Runs what follows on that computer.
    void useComputer(Computer computer)
    {
        if (computer == current_ || !parked_) return;
        network::switchTo(computer, this->root(), *parked_);
        current_ = computer;
    }
    Computer computer() const { return current_; }

    static QString computerName(Computer computer) { return network::computerName(computer); }
    // "\\MASTER\Qshare\" followed by a file name.
    static QString shareFile(const QString& name = QString()) { return network::shareFile(name); }

private:
    Computer current_ = Master;
    std::unique_ptr<network::ParkedComputer> parked_;  // the other computer's state
};

using NetworkFixture = NetworkFixtureOn<DriveFixture>;

}  // namespace qv::test
