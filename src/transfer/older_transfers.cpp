#include "transfer/older_transfers.h"

#include "common/field_value.h"
#include "common/state.h"
#include "platform/dialogs.h"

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

}  // namespace qv
