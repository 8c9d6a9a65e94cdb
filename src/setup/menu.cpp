#include "setup/menu.h"

#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "platform/files.h"

namespace qv {

void FillPoolColours()
{
    Table1<std::uint32_t>& c = state().PoolColours;
    c(0) = colours::Cyan;
    c(1) = colours::Green;
    c(2) = colours::Yellow;
    c(3) = colours::Magenta;
    for (int pool = 4; pool <= 9; ++pool)
        c(pool) = colours::Red;
}

QString currentRaceSuffix()
{
    return state().RaceSuffix(state().currentRace());
}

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
