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
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::MsgButtons;
using platform::OpenMode;

QString floppy::noBets(const QString& raceSuffix)
{
    return QStringLiteral("No ") + raceSuffix + QStringLiteral(" bets");
}

namespace {

const QString HorsesOutput = QStringLiteral("Horses output");

QString onDisk(const QString& name)
{
    return floppy::Drive + name;
}

// A record line with each item of its own kind, as it was read.
QByteArray asRead(const std::vector<FieldValue>& items)
{
    std::vector<RecordItem> line;
    for (const FieldValue& v : items) line.push_back(RecordItem::value(v));
    return formatRecordLine(line);
}

QByteArray rosterBytes()
{
    QByteArray bytes;
    for (const BettorRecord& r : rosterRecords()) bytes += asRead({r.number, r.name});
    return bytes;
}

// The race's field as the export writes it: the records of its horses file
// (up to 21), and empty posts where the file has none.
QByteArray fieldBytes(int race)
{
    std::vector<HorseRecord> posts;
    for (int post = 1; post <= PostCount; ++post)
        posts.push_back({FieldValue::number(post), FieldValue::number(0), FieldValue::text(QString()),
                         FieldValue::text(QString())});
    const QString path = raceFilePath(names::Horses, race);
    if (Files::fileExists(path)) {
        Files::close(slot::Data);
        Files::open(slot::Data, path, OpenMode::Input);
        const platform::SlotCloser closer(slot::Data);
        for (int post = 1; post <= PostCount && !endOfFile(slot::Data); ++post)
            posts[static_cast<size_t>(post - 1)] = readHorseRecord(slot::Data);
    }
    QByteArray bytes;
    for (const HorseRecord& r : posts) bytes += asRead({r.post, r.pool, r.number, r.name});
    return bytes;
}

// Exports the race's field; false when the disk did not take it (reported).
bool exportField(int race)
{
    ProgramState& s = state();
    s.FileContext = context::HorsesInput;
    const QByteArray bytes = fieldBytes(race);
    s.FileContext = HorsesOutput;
    try {
        Files::replaceWhole(onDisk(names::Horses + raceSuffix(race)), bytes);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return false;
    }
    return true;
}

void exportBets(int race)
{
    ProgramState& s = state();
    const QString diskFile = onDisk(names::Bets + raceSuffix(race));
    BetsFileRead read;
    try {
        read = readBetsFile(race, toIndex(s.MaxBets.toNumber()));
    } catch (const RuntimeError& e) {
        if (e.number() != err::FileNotFound || s.FileContext != context::BetsOpen) throw;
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
    s.FileContext = context::BetsOutput;
    Files::replaceWhole(diskFile, bytes);
}

}  // namespace

void ExportToFloppy()
{
    ProgramState& s = state();
    platform::msgBox(floppy::NoMultibets);
    platform::msgBox(floppy::InsertDisk, MsgButtons::OK, floppy::Title);
    try {
        const LoadStatus roster = readRoster(MissingRoster::Fail);
        if (roster.isFailed()) throw roster.failure();
        s.FileContext = context::BettorsOutput;
        Files::replaceWhole(onDisk(names::Bettors), rosterBytes());

        bool everyField = true;
        for (int race = 1; race <= RaceCount; ++race) everyField = exportField(race) && everyField;
        for (int race = 1; race <= RaceCount; ++race) exportBets(race);

        platform::msgBox(everyField ? floppy::AllWritten : floppy::NotAllWritten, MsgButtons::OK, floppy::Title);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

}  // namespace qv
