#include "support/network_fixture.h"

#include <QDir>
#include <utility>

#include "platform/files.h"
#include "platform/screen.h"

namespace qv::test {

void NetworkFixture::SetUp()
{
    DriveFixture::SetUp();
    makeShare(computerName(Master));
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("SAT1/C/Quintavel")));
    // The satellite starts as the master does: an empty run on its own C:.
    parked_ = std::make_unique<ProgramState>();
    parked_->InitDrive = state().InitDrive;
    parked_->DataPath = state().DataPath;
    current_ = Master;
    platform::setComputerNameForTests(computerName(Master));
}

void NetworkFixture::TearDown()
{
    useComputer(Master);
    parked_.reset();
    DriveFixture::TearDown();
}

QString NetworkFixture::driveRoot(Computer computer) const
{
    return computer == Master ? root() : root() + QStringLiteral("/SAT1");
}

void NetworkFixture::useComputer(Computer computer)
{
    if (computer == current_) return;
    platform::Files::closeAll();
    std::swap(state(), *parked_);
    current_ = computer;
    platform::Drives::setRoot(driveRoot(computer));
    platform::setComputerNameForTests(computerName(computer));
}

QString NetworkFixture::computerName(Computer computer)
{
    return computer == Master ? QStringLiteral("MASTER") : QStringLiteral("SAT1");
}

QString NetworkFixture::shareFile(const QString& name)
{
    return QStringLiteral("\\\\MASTER\\Qshare\\") + name;
}

}  // namespace qv::test
