/*
 * Lets one test process act as either the master or the satellite. setUp creates the satellite's
 * C:\Quintavel below the root and parks a state holding the master's InitDrive and DataPath.
 * switchTo exchanges the live program state and file context with the parked ones, then moves the
 * drive root and computer name to the target computer.
 */
#include "support/network_fixture.h"

#include <QDir>
#include <gtest/gtest.h>

#include <utility>

#include "common/bet_journals.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace qv::test::network {

namespace {

QString driveRoot(Computer computer, const QString& root)
{
    // The master's C: is the root itself; the satellite's is the SAT1 folder below it, which setUp
    // creates.
    return computer == Master ? root : root + QStringLiteral("/SAT1");
}

}  // namespace

std::unique_ptr<ParkedComputer> setUp(const QString& root)
{
    EXPECT_TRUE(QDir(root).mkpath(QStringLiteral("SAT1/C/Quintavel")));
    // The satellite starts as the master does: an empty run on its own C:.
    auto parked = std::make_unique<ParkedComputer>();
    parked->state.InitDrive = state().InitDrive;
    parked->state.DataPath = state().DataPath;
    platform::setComputerNameForTests(computerName(Master));
    return parked;
}

void switchTo(Computer to, const QString& root, ParkedComputer& parked)
{
    // Journals are closed before the swap, so no file opened under one computer's state stays open
    // once the other runs.
    closeBetJournals();
    std::swap(state(), parked.state);
    // The file context is exchanged through a temporary, so the parked side ends up holding the
    // context that was just live.
    const QString context = fileContext();
    setFileContext(parked.fileContext);
    parked.fileContext = context;
    platform::Drives::setRoot(driveRoot(to, root));
    platform::setComputerNameForTests(computerName(to));
}

QString computerName(Computer computer)
{
    return computer == Master ? QStringLiteral("MASTER") : QStringLiteral("SAT1");
}

QString shareFile(const QString& name)
{
    return QStringLiteral("\\\\MASTER\\Qshare\\") + name;
}

}  // namespace qv::test::network
