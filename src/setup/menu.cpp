#include "setup/menu.h"

#include "common/banner.h"
#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "platform/files.h"

namespace qv {

QString clearBetsCaption()
{
    return QStringLiteral("Clear/Refund ") + currentRaceSuffix() + QStringLiteral(" Bets");
}

void ReopenBetsBackupJournal()
{
    using platform::Files;
    Files::close(BetsBackupSlot);
    Files::open(BetsBackupSlot, state().DataPath + names::BetsBackup + currentRaceSuffix(),
                platform::OpenMode::Append);
}

}  // namespace qv
