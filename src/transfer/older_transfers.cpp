#include "transfer/older_transfers.h"

#include "common/field_value.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "transfer/floppy_export.h"

namespace qv {

namespace {

bool mainOption()
{
    return isYes(state().MainComputerOption);
}

TransferEnd refused(const QString& message)
{
    platform::msgBox(message);
    return TransferEnd::Refused;
}

}  // namespace

TransferEnd ImportSatelliteBets()
{
    if (!mainOption()) return refused(oldtransfer::MustBeMain);
    return addBetsWork(state().TransferDrive);
}

TransferEnd LoadSatelliteFiles()
{
    if (mainOption()) return refused(oldtransfer::MustBeSatellite);
    return loadBettorsHorsesWork(state().TransferDrive);
}

TransferEnd ExportSatelliteBets()
{
    if (mainOption()) return refused(oldtransfer::MustBeSatellite);
    return saveBetsWork(state().TransferDrive);
}

TransferEnd ExportMainFiles()
{
    platform::msgBox(transfermsg::NoMultibets);
    if (!mainOption()) return refused(oldtransfer::OnlyMain);
    return saveBettorsHorsesWork(state().TransferDrive);
}

TransferEnd exportMainFilesToDrive()
{
    platform::msgBox(transfermsg::NoMultibets);
    platform::msgBox(oldtransfer::InsertDrive, platform::MsgButtons::OK, transfermsg::ExportTitle);
    return saveBettorsHorsesWork(state().TransferDrive);
}

TransferEnd exportRaceBetsToDrive()
{
    // Without this check the files would land in the working directory.
    const QString drive = state().TransferDrive;
    if (!driveChosen(drive)) return TransferEnd::StaysUp;
    try {
        for (int race = 1; race <= RaceCount; ++race) exportRaceBets(drive, race);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return TransferEnd::StaysUp;
    }
    platform::msgBox(oldtransfer::SavedRaceBets, platform::MsgButtons::OK, transfermsg::ExportTitle);
    return TransferEnd::Finished;
}

TransferEnd importBetsFromDrive()
{
    return addBetsWork(state().TransferDrive, oldtransfer::ImportedBets, oldtransfer::ImportBettorsBetsTitle);
}

}  // namespace qv
