#include "common/file_pair.h"

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/slots.h"
#include "common/state.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::OpenMode;
using platform::SlotCloser;

namespace {

// The bytes of a file as it stands; nothing for a missing one.
std::optional<QByteArray> readWhole(const QString& drivePath)
{
    Files::release(slot::Reread);
    try {
        Files::open(slot::Reread, drivePath, OpenMode::Input);
    } catch (const RuntimeError& e) {
        if (e.number() == err::FileNotFound) return std::nullopt;
        throw;
    }
    const SlotCloser closer(slot::Reread);
    return Files::input(slot::Reread).data;
}

QString recordsText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" record") : QStringLiteral(" records"));
}

// Puts the live file back as it was before the rewrite.
void putBack(const FilePair& pair, const std::optional<QByteArray>& before)
{
    if (before) {
        Files::replaceWhole(pair.livePath, *before);
    } else {
        Files::remove(pair.livePath);
    }
}

QString liveChangedMessage(const FilePair& pair, const RuntimeError& backupFailure)
{
    return fileErrorText(backupFailure) + QStringLiteral(" - ") + pair.liveName + QStringLiteral(" was changed, but ") + pair.backupName +
           QStringLiteral(" could not be written and still holds the records from before the change.");
}

}  // namespace

FilePair racePair(const QString& liveBase, const QString& backupBase, int race, const QString& liveContext,
                  const QString& backupContext)
{
    const QString suffix = raceSuffix(race);
    FilePair pair;
    pair.livePath = raceFilePath(liveBase, race);
    pair.backupPath = raceFilePath(backupBase, race);
    pair.liveName = liveBase + suffix;
    pair.backupName = backupBase + suffix;
    pair.liveContext = liveContext;
    pair.backupContext = backupContext;
    pair.remedy = PairRemedy::RestoreOrClearRace;
    return pair;
}

FilePair dataPair(const QString& liveName, const QString& backupName, const QString& liveContext,
                  const QString& backupContext, PairRemedy remedy)
{
    FilePair pair;
    pair.livePath = dataFilePath(liveName);
    pair.backupPath = dataFilePath(backupName);
    pair.liveName = liveName;
    pair.backupName = backupName;
    pair.liveContext = liveContext;
    pair.backupContext = backupContext;
    pair.remedy = remedy;
    return pair;
}

int recordCount(const QByteArray& bytes)
{
    int count = 0;
    bool lineHolds = false;
    for (const char c : bytes) {
        if (c == '\n') {
            if (lineHolds) ++count;
            lineHolds = false;
        } else if (c != '\r') {
            lineHolds = true;
        }
    }
    return lineHolds ? count + 1 : count;
}

int fileRecordCount(const QString& drivePath)
{
    const std::optional<QByteArray> bytes = readWhole(drivePath);
    return bytes ? recordCount(*bytes) : 0;
}

QString backupAheadMessage(const FilePair& pair, int liveRecords, int backupRecords, BackupAheadAt at)
{
    QString text = pair.backupName + QStringLiteral(" holds ") + recordsText(backupRecords) +
                   QStringLiteral(" but ") + pair.liveName + QStringLiteral(" only ") +
                   QString::number(liveRecords) + QStringLiteral(". Use Backup Files to bring the backup's records back");
    if (pair.remedy == PairRemedy::RestoreOrClearRace)
        text += QStringLiteral(", or clear the race's bets to empty both");
    text += QStringLiteral(". ");
    text += at == BackupAheadAt::Rewrite ? QStringLiteral("Nothing was written.")
                                         : QStringLiteral("Until then nothing that rewrites both files is saved.");
    return text;
}

LoadStatus withBackupCheck(LoadStatus status, const FilePair& pair, int liveRecords)
{
    int backupRecords = 0;
    try {
        backupRecords = fileRecordCount(pair.backupPath);
    } catch (const RuntimeError&) {
        return status;
    }
    if (backupRecords <= liveRecords) return status;
    return status.withNotice(backupAheadMessage(pair, liveRecords, backupRecords, BackupAheadAt::Load));
}

PairError::PairError(Kind kind, int number, QString message)
    : RuntimeError(number), kind_(kind), message_(std::move(message))
{
}

void rewritePair(const FilePair& pair, const QByteArray& bytes, PairWrite write)
{
    ProgramState& s = state();
    setFileContext(pair.liveContext);
    const std::optional<QByteArray> before = readWhole(pair.livePath);
    if (write == PairWrite::Records) {
        setFileContext(pair.backupContext);
        const int backupRecords = fileRecordCount(pair.backupPath);
        const int liveRecords = before ? recordCount(*before) : 0;
        if (backupRecords > liveRecords) {
            setFileContext(pair.liveContext);
            throw PairError(PairError::Kind::BackupAhead, err::PermissionDenied,
                            backupAheadMessage(pair, liveRecords, backupRecords, BackupAheadAt::Rewrite));
        }
    }

    setFileContext(pair.liveContext);
    Files::replaceWhole(pair.livePath, bytes);
    setFileContext(pair.backupContext);
    try {
        Files::replaceWhole(pair.backupPath, bytes);
    } catch (const RuntimeError& backupFailure) {
        try {
            setFileContext(pair.liveContext);
            putBack(pair, before);
        } catch (const RuntimeError&) {
            setFileContext(pair.backupContext);
            throw PairError(PairError::Kind::LiveChanged, backupFailure.number(),
                            liveChangedMessage(pair, backupFailure));
        }
        // Nothing changed: the failure is the backup's.
        setFileContext(pair.backupContext);
        throw;
    }
}

}  // namespace qv
