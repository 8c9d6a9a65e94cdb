/*
 * Writes the export disk by reusing the drive writer for the roster and fields, with the
 * horses-input context set once, then copying each race's bets file to the drive root. A race with
 * no bets file produces a message and loses any earlier copy on the drive. Any other read or write
 * failure ends the export.
 */
#include "transfer/floppy_export.h"

#include <vector>

#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/race_bets.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "platform/busy.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "transfer/drive_transfers.h"

namespace qv {

using platform::Files;

QString floppy::noBets(const QString& raceSuffix)
{
    return QStringLiteral("No ") + raceSuffix + QStringLiteral(" bets");
}

void exportRaceBets(const EventSettings& event, const QString& drive, int race,
                    const std::function<void(const QString& text)>& tell)
{
    const QString diskFile = withFinalBackslash(drive) + names::Bets + raceSuffix(race);
    BetsFileRead read;
    try {
        read = readBetsFile(event, race, toIndex(event.MaxBets.toNumber()));
    } catch (const RuntimeError& e) {
        // Only a file missing when it is opened counts as a race without bets. A missing file
        // reported under another context, or any other error, passes on.
        if (e.number() != err::FileNotFound || e.context() != context::BetsOpen) throw;
        tell(floppy::noBets(raceSuffix(race)));
        // A bets file left by an earlier export would be merged again; it is
        // gone for good before the export goes on.
        if (Files::fileExists(diskFile)) Files::removeDurably(diskFile, context::BetsOutput);
        return;
    }
    // The read is limited to MaxBets records, and tooMany marks a file with more, which fails as
    // subscript out of range.
    if (read.tooMany) throw RuntimeError(err::SubscriptOutOfRange);
    QByteArray bytes;
    // Sixteen bytes per record is only a size hint for the buffer.
    bytes.reserve(static_cast<qsizetype>(read.records.size()) * 16);
    for (const BetRecord& b : read.records) {
        if (b.bettor != 0) appendBetRecordLine(bytes, b);
    }
    Files::replaceWhole(diskFile, bytes, context::BetsOutput);
}

QStringList exportToDisk(const EventSettings& event, RaceState& raceState, RosterState& roster,
                         const QString& disk, const std::function<void(const QString& text)>& tell)
{
    QStringList notWritten;
    putRosterAndFieldsOnDrive(event, raceState, roster, disk, notWritten, FieldsInputContext::OnceForAll);
    // The bets are written only after every field has been tried.
    exportBetsOfRaces(event, disk, tell);
    return notWritten;
}

void exportBetsOfRaces(const EventSettings& event, const QString& drive,
                       const std::function<void(const QString& text)>& tell)
{
    for (int race = 1; race <= RaceCount; ++race) {
        platform::busyTick();
        exportRaceBets(event, drive, race, tell);
    }
}

}  // namespace qv
