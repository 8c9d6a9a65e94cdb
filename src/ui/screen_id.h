#pragma once
// Every screen and window of the program by name, so that a screen can lead
// to another subsystem's screen without knowing its class: the screen
// manager builds the screen registered under the id.
namespace qv::ui {

enum class ScreenId {
    // setup
    Setup,          // frminitb
    DataDirectory,  // frmdirb
    Menu,           // frmmenub
    // roster
    Horses,         // frmhorsesb
    Bettors,        // frmbettorsb
    ImportBettors,  // frmimportb
    // betting
    BetSheet,       // frmsheetb
    BettorListing,  // frmlistb
    RaceSummary,    // frmsummaryb
    // payoffs
    PayWinners,     // frmpaywinnersb
    SlipCalculator, // frmanyb
    PayoffList,     // frmprintb
    // exotics
    ExoticSheet,    // frmmulti
    ExoticPayoffs,  // frmpaymulti
    ExoticSummary,  // frmsummmulti
    // maintenance
    FixFiles,       // frmfixb
    // transfer
    MultipleComputers,   // frmmc
    DriveSaveMain,       // frmdrive
    DriveLoadSatellite,  // frmsatdrv
    DriveSaveSatellite,  // frmsatun
    DriveAddToMain,      // frmmainld
    ExportToDrive,       // frmexp
    ImportFromDrive,     // frmimp
    TransferDrive,       // frmtdrv
    Help,                // frmhelpb
    NetworkedBetSheet,   // frmsheetbnw
};

}  // namespace qv::ui
