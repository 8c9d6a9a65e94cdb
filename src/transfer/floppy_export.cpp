#include "transfer/floppy_export.h"

#include <vector>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/race_bets.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/slots.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "transfer/drive_transfers.h"

namespace qv {

using platform::Files;
using platform::MsgButtons;
using platform::OpenMode;

QString floppy::noBets(const QString& raceSuffix)
{
    return QStringLiteral("No ") + raceSuffix + QStringLiteral(" bets");
}

void exportRaceBets(const QString& drive, int race)
{
    ProgramState& s = state();
    const QString diskFile = withFinalBackslash(drive) + names::Bets + raceSuffix(race);
    BetsFileRead read;
    try {
        read = readBetsFile(race, toIndex(s.MaxBets.toNumber()));
    } catch (const RuntimeError& e) {
        if (e.number() != err::FileNotFound || fileContext() != context::BetsOpen) throw;
        platform::msgBox(floppy::noBets(raceSuffix(race)));
        // A bets file left by an earlier export would be merged again.
        if (Files::fileExists(diskFile)) Files::remove(diskFile);
        return;
    }
    if (read.tooMany) throw RuntimeError(err::SubscriptOutOfRange);
    QByteArray bytes;
    for (const BetRecord& b : read.records) {
        if (b.bettor != 0) bytes += betRecordLine(b);
    }
    setFileContext(context::BetsOutput);
    Files::replaceWhole(diskFile, bytes);
}

void ExportToFloppy()
{
    platform::msgBox(transfermsg::NoMultibets);
    platform::msgBox(floppy::InsertDisk, MsgButtons::OK, floppy::Title);
    try {
        QStringList notWritten;
        putRosterAndFieldsOnDrive(floppy::Drive, notWritten, FieldsInputContext::OnceForAll);
        for (int race = 1; race <= RaceCount; ++race) exportRaceBets(floppy::Drive, race);
        if (notWritten.isEmpty())
            platform::msgBox(floppy::AllWritten, MsgButtons::OK, floppy::Title);
        else
            reportNotWritten(notWritten, floppy::Title);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

}  // namespace qv
