/*
 * Sets up the drive-transfer tests on top of ScreenFixture. Race 1 gets room for 100 bets and 20
 * bettors, a folder E: sits beside C:, both drives get the same one-line roster, and E: gets bets
 * files for races 1 to 12.
 */
#include "support/drive_transfer_fixture.h"

#include <QDir>

#include "common/state.h"
#include "platform/dialogs.h"
#include "support/values.h"
#include "ui/screen_manager.h"

namespace qv::test {

void DriveTransferFixture::SetUp()
{
    ScreenFixture::SetUp();
    visitRace(1);
    state().MaxBets = FieldValue::number(100);
    state().MaxBettors = FieldValue::number(20);
    // This runs only after both limits are in the state.
    state().sizeCapacityTables();
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("E")));
    writeFile(QStringLiteral("C:\\Quintavel\\Bettors"), "1,\"AnyBettor\"\r\n");
    writeFile(QStringLiteral("E:\\Bettors"), "1,\"AnyBettor\"\r\n");
    writeDriveBets();
}

void DriveTransferFixture::writeDriveBets()
{
    // Only race 2's file gets a line. The other eleven are written empty, replacing whatever an
    // earlier test step left.
    for (int k = 1; k <= 12; ++k) writeFile(QStringLiteral("E:\\Bets Race%1").arg(k), k == 2 ? "1,1,1,2\r\n" : "");
}

void DriveTransferFixture::expectOk(const QString& text, const QString& title)
{
    // An empty title stands for the program's title. The box is scripted with the OK button only
    // and is answered with OK.
    dialogs().expectMessage(title.isEmpty() ? platform::programTitle() : title, text, platform::MsgButtons::OK,
                            platform::MsgAnswer::OK);
}

bool DriveTransferFixture::isOpen(ui::Screen* window)
{
    return ui::ScreenManager::windows().contains(window);
}

}  // namespace qv::test
