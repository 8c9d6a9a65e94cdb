// The program's registry as the test main installs it (registerAllScreens):
// every screen and command that one subsystem reaches in another by id is
// there, so that no button of the program ends in the "nothing registered"
// failure.
#include <gtest/gtest.h>

#include "ui/commands.h"
#include "ui/screen_manager.h"

using namespace qv::ui;

namespace {

TEST(ScreenRegistryTest, EveryScreenAndCommandIsRegistered)
{
    for (ScreenId id : {ScreenId::Setup, ScreenId::DataDirectory, ScreenId::Menu, ScreenId::Horses, ScreenId::Bettors,
                        ScreenId::ImportBettors, ScreenId::BetSheet, ScreenId::BettorListing, ScreenId::RaceSummary,
                        ScreenId::PayWinners, ScreenId::SlipCalculator, ScreenId::PayoffList, ScreenId::ExoticSheet,
                        ScreenId::ExoticPayoffs, ScreenId::ExoticSummary, ScreenId::FixFiles,
                        ScreenId::MultipleComputers, ScreenId::DriveSaveMain, ScreenId::DriveLoadSatellite,
                        ScreenId::DriveSaveSatellite, ScreenId::DriveAddToMain, ScreenId::ExportToDrive,
                        ScreenId::ImportFromDrive, ScreenId::TransferDrive, ScreenId::Help,
                        ScreenId::NetworkedBetSheet})
        EXPECT_TRUE(ScreenManager::isRegistered(id)) << "screen id " << static_cast<int>(id);

    for (CommandId id : {CommandId::ClearAndRefundRace, CommandId::UseBackupFiles, CommandId::StartNetworkedBetting,
                         CommandId::EndNetworkedBetting, CommandId::ExportToFloppy, CommandId::ImportFromFloppy,
                         CommandId::ImportSatelliteBets, CommandId::LoadSatelliteFiles, CommandId::ExportSatelliteBets,
                         CommandId::ExportMainFiles, CommandId::ShowHelpText})
        EXPECT_TRUE(isRegistered(id)) << "command id " << static_cast<int>(id);
}

}  // namespace
