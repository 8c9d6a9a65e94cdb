/*
 * Checks that NetworkFixture keeps two computers apart. Each has its own computer name, file
 * context, state and C: drive, while files written through shareFile are seen by both. Switching
 * back and forth with useComputer gives each computer back its own file context.
 */
#include <gtest/gtest.h>

#include "support/network_fixture.h"
#include "platform/file_context.h"
#include "platform/screen.h"

namespace qv::test {
namespace {

class TwoComputersTest : public NetworkFixture {};

TEST_F(TwoComputersTest, EachComputerKeepsItsStateAndDriveAndSharesTheMastersFolder)
{
    setFileContext(QStringLiteral("master's"));
    writeFile(QStringLiteral("C:\\Quintavel\\Init"), "master");
    writeFile(shareFile(QStringLiteral("Bettors")), "shared");

    useComputer(Satellite);
    // The satellite starts with an empty file context and its own DataPath. It does not see the
    // Init file written on the master.
    EXPECT_EQ(platform::computerName(), QStringLiteral("SAT1"));
    EXPECT_TRUE(fileContext().isEmpty());
    EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
    EXPECT_FALSE(fileExists(QStringLiteral("C:\\Quintavel\\Init")));
    EXPECT_EQ(readFile(shareFile(QStringLiteral("Bettors"))), QByteArray("shared"));
    // Setting a context here lets the later switches check that each computer's context is kept
    // separately.
    setFileContext(QStringLiteral("satellite's"));

    useComputer(Master);
    EXPECT_EQ(platform::computerName(), QStringLiteral("MASTER"));
    EXPECT_EQ(fileContext(), QStringLiteral("master's"));
    EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Init")), QByteArray("master"));
    useComputer(Satellite);
    EXPECT_EQ(fileContext(), QStringLiteral("satellite's"));
}

}  // namespace
}  // namespace qv::test
