#include "transfer/drive_transfers.h"

#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/horses_file.h"
#include "common/numbers.h"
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

namespace qv {

namespace {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::OpenMode;

const FieldValue Yes = FieldValue::text(QStringLiteral("yes"));
const FieldValue No = FieldValue::text(QStringLiteral("no"));

enum class Role { Main, Satellite };

// The role question of every transfer. On Yes both flags take the role; on
// No the refusal is shown and the flags keep their values.
bool confirmRole(Role role)
{
    const bool main = role == Role::Main;
    const MsgAnswer answer =
        platform::msgBox(main ? transfermsg::IsMain : transfermsg::IsSatellite, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) {
        platform::msgBox(main ? transfermsg::OnlyMain : transfermsg::OnlySatellite);
        return false;
    }
    ProgramState& s = state();
    s.MainComputerMode = main ? Yes : No;
    s.SatelliteComputerMode = main ? No : Yes;
    return true;
}

QString drivePath(const QString& drive, const QString& name) { return withFinalBackslash(drive) + name; }

TransferEnd reported(const RuntimeError& e)
{
    FileErrorReport(e);
    return TransferEnd::StaysUp;
}

// The end of a transfer that ran through: the closing message, or the files
// it could not write instead of it (the screen then stays up for another try).
TransferEnd finish(const QStringList& notWritten, const QString& closing, const QString& title)
{
    if (!notWritten.isEmpty()) {
        reportNotWritten(notWritten, title);
        return TransferEnd::StaysUp;
    }
    platform::msgBox(closing, MsgButtons::OK, title);
    return TransferEnd::Finished;
}

// The roster rows that travel: bettors in row order up to the first empty
// row; rows deleted in memory are left out (a bettor numbered 999 with a
// name is a bettor and goes with the others).
std::vector<BettorRecord> travellingRoster()
{
    std::vector<BettorRecord> records;
    const Table2<FieldValue>& t = state().BettorTable;
    for (int row = 1; row <= t.rows(); ++row) {
        if (isEmptyRosterRow(row)) break;
        if (isBettorRow(row)) records.push_back(BettorRecord{t(row, 1), t(row, 2)});
    }
    return records;
}

// Reads a roster file outside the data directory (the drive's) into
// BettorTable as readRoster reads the data directory's. Failures pass on.
void readRosterAt(const QString& path)
{
    ProgramState& s = state();
    Table2<FieldValue>& t = s.BettorTable;
    for (int row = 1; row <= t.rows(); ++row) {
        t(row, 1) = FieldValue::number(EmptySlotNumber);
        t(row, 2) = FieldValue::text(QString());
    }
    s.NextBettor = 1;
    Files::open(slot::Data, path, OpenMode::Input);
    platform::SlotCloser closer(slot::Data);
    ItemReader reader(slot::Data);
    int row = 0;
    double last = 0;
    while (!reader.atEnd()) {
        const FieldValue number = reader.item();
        const FieldValue name = reader.item();
        ++row;
        t(row, 1) = number;
        t(row, 2) = name;
        last = number.toNumber();
    }
    s.NextBettor = row > 0 ? last + 1 : 1;
}

}  // namespace

void blankHorseTable()
{
    for (int post = 1; post <= PostCount; ++post) StoreHorseRow(post, emptyHorseRecord(post));
}

// The data directory's horses file of a race into HorseTable over blank
// rows: a missing file leaves them, a short one keeps the rows read.
void readDataHorses(int race)
{
    blankHorseTable();
    const LoadStatus read = ReadHorsesFile(race);
    if (read.isFailed() && read.error() != err::FileNotFound && read.error() != err::InputPastEndOfFile)
        throw read.failure();
}

std::optional<std::vector<HorseRecord>> readHorseRecordsAt(const QString& path)
{
    try {
        Files::open(slot::Data, path, OpenMode::Input);
    } catch (const RuntimeError& e) {
        if (e.number() == err::FileNotFound) return std::nullopt;
        throw;
    }
    platform::SlotCloser closer(slot::Data);
    std::vector<HorseRecord> records;
    for (int post = 1; post <= PostCount; ++post) {
        if (endOfFile(slot::Data)) break;
        try {
            records.push_back(readHorseRecord(slot::Data));
        } catch (const RuntimeError& e) {
            if (e.number() == err::InputPastEndOfFile) break;
            throw;
        }
    }
    return records;
}

void readHorsesAt(const QString& path)
{
    blankHorseTable();
    const auto records = readHorseRecordsAt(path);
    if (!records) return;
    int post = 0;
    for (const HorseRecord& r : *records) StoreHorseRow(++post, r);
}

// HorseTable rows 1 to 21 as lines, every item of its own kind.
QByteArray horseTableBytes()
{
    const Table2<FieldValue>& t = state().HorseTable;
    QByteArray bytes;
    for (int post = 1; post <= PostCount; ++post)
        bytes += horseRecordLine(HorseRecord{t(post, 1), t(post, 2), t(post, 3), t(post, 4)}, HorseWriter::AsHeld);
    return bytes;
}

namespace {

// Replaces a file; a failure names it in `notWritten` and returns false.
bool replaceOrNote(const QString& path, const QByteArray& bytes, QStringList& notWritten)
{
    try {
        Files::replaceWhole(path, bytes);
        return true;
    } catch (const RuntimeError& e) {
        notWritten << path + u' ' + fileErrorText(e).trimmed();
        return false;
    }
}

// Rewrites a pair as one unit; a failure names the file it befell in
// `notWritten` (both files are then as they were, unless its text says
// otherwise).
void rewriteOrNote(const FilePair& pair, const QByteArray& bytes, QStringList& notWritten)
{
    try {
        rewritePair(pair, bytes);
    } catch (const RuntimeError& e) {
        const QString path = fileContext() == pair.backupContext ? pair.backupPath : pair.livePath;
        notWritten << path + u' ' + fileErrorText(e).trimmed();
    }
}

bool wholeIn(double x, double low, double high) { return x == std::floor(x) && x >= low && x <= high; }

}  // namespace

bool validBet(const BetRecord& r, double maxBettors)
{
    return wholeIn(r.bettor, 1, maxBettors) && wholeIn(r.post, 1, PostCount) &&
           wholeIn(r.kind, BetKind::Win, BetKind::Show) && r.amount >= 0.01f && r.amount <= 1000.0f;
}

std::vector<DriveBet> readDriveBets(const QString& path, int limit)
{
    std::vector<DriveBet> bets;
    Files::open(BetsSlot, path, OpenMode::Input);
    platform::SlotCloser closer(BetsSlot);
    ItemReader reader(BetsSlot);
    while (!reader.atEnd()) {
        if (limit >= 0 && static_cast<int>(bets.size()) >= limit) throw RuntimeError(err::SubscriptOutOfRange);
        DriveBet bet;
        float values[4] = {};
        for (float& v : values) {
            const FieldValue item = reader.item();
            bet.items << item.toText();
            if (item.isNumber())
                v = static_cast<float>(item.toNumber());
            else
                bet.numeric = false;
        }
        bet.record = BetRecord{values[0], values[1], values[2], values[3]};
        bets.push_back(bet);
    }
    return bets;
}

void appendTo(const QString& path, const QByteArray& bytes)
{
    Files::open(BetsSlot, path, OpenMode::Append);
    platform::SlotCloser closer(BetsSlot);
    const qint64 before = Files::endOf(BetsSlot);
    Files::write(BetsSlot, bytes);  // a failed write cuts itself back
    try {
        Files::close(BetsSlot);
    } catch (const RuntimeError&) {
        // Whether the lines reached the disk is unknown: they are taken out
        // again, so that a failed append leaves the file as it was and the
        // transfer can be made again without adding them twice.
        try {
            Files::cutBack(path, before);
        } catch (const RuntimeError&) {
        }
        throw;
    }
}

QString badBetLine(const QString& fileName, int recordNumber, const DriveBet& bet)
{
    return QStringLiteral("%1 record %2: %3").arg(fileName).arg(recordNumber).arg(bet.items.join(QStringLiteral(", ")));
}

void reportBadBets(const QString& heading, const QStringList& lines, const QString& title)
{
    if (lines.isEmpty()) return;
    platform::msgBox(heading + u'\n' + lines.join(u'\n'), MsgButtons::OK, title);
}

bool driveChosen(const QString& drive)
{
    if (!drive.isEmpty()) return true;
    platform::msgBox(transfermsg::NoDrive);
    return false;
}

void putRosterAndFieldsOnDrive(const QString& drive, QStringList& notWritten, FieldsInputContext inputContext)
{
    ProgramState& s = state();
    const LoadStatus roster = readRoster(MissingRoster::Fail);
    if (roster.isFailed()) throw roster.failure();
    setFileContext(context::BettorsOutput);
    writeRosterFile(drivePath(drive, names::Bettors), travellingRoster());
    setFileContext(context::HorsesInput);
    for (int race = 1; race <= RaceCount; ++race) {
        if (inputContext == FieldsInputContext::EachRace) setFileContext(context::HorsesInput);
        readDataHorses(race);
        setFileContext(context::HorsesOutput);
        replaceOrNote(drivePath(drive, names::Horses + raceSuffix(race)), horseTableBytes(), notWritten);
    }
}

void reportNotWritten(const QStringList& notWritten, const QString& title)
{
    platform::msgBox(transfermsg::NotAllWritten + u'\n' + notWritten.join(u'\n'), MsgButtons::OK, title);
}

TransferEnd SaveBettorsHorsesToDrive(const QString& drive)
{
    state().TransferDrive = drive;
    if (!confirmRole(Role::Main)) return TransferEnd::Refused;
    platform::msgBox(transfermsg::NoMultibets);
    return saveBettorsHorsesWork(drive);
}

TransferEnd saveBettorsHorsesWork(const QString& drive)
{
    if (!driveChosen(drive)) return TransferEnd::StaysUp;

    QStringList notWritten;
    try {
        putRosterAndFieldsOnDrive(drive, notWritten, FieldsInputContext::EachRace);
    } catch (const RuntimeError& e) {
        return reported(e);
    }
    return finish(notWritten, transfermsg::SavedBettorsHorses, transfermsg::ExportTitle);
}

TransferEnd LoadBettorsHorsesFromDrive(const QString& drive)
{
    state().TransferDrive = drive;
    if (!confirmRole(Role::Satellite)) return TransferEnd::Refused;
    platform::msgBox(transfermsg::NoMultibets);
    return loadBettorsHorsesWork(drive);
}

TransferEnd loadBettorsHorsesWork(const QString& drive)
{
    ProgramState& s = state();
    if (!driveChosen(drive)) return TransferEnd::StaysUp;

    try {
        setFileContext(context::BettorsInput);
        readRosterAt(drivePath(drive, names::Bettors));
        writeRosterPair(travellingRoster());
    } catch (const RuntimeError& e) {
        return reported(e);
    }

    QStringList notWritten;
    for (int race = 1; race <= RaceCount; ++race) {
        setFileContext(context::HorsesInput);
        try {
            readHorsesAt(drivePath(drive, names::Horses + raceSuffix(race)));
        } catch (const RuntimeError& e) {
            return reported(e);
        }
        rewriteOrNote(horsesPair(race), horseTableBytes(), notWritten);
    }
    return finish(notWritten, transfermsg::LoadedBettorsHorses, transfermsg::ExportTitle);
}

TransferEnd SaveBetsToDrive(const QString& drive)
{
    state().TransferDrive = drive;
    if (!confirmRole(Role::Satellite)) return TransferEnd::Refused;
    return saveBetsWork(drive);
}

TransferEnd saveBetsWork(const QString& drive)
{
    ProgramState& s = state();
    if (!driveChosen(drive)) return TransferEnd::StaysUp;

    for (int race = 1; race <= RaceCount; ++race) {
        QByteArray bytes;
        try {
            const BetsFileRead read = readBetsFileAs(names::Bets, race, context::BetsRead);
            for (const BetRecord& r : read.records) bytes += betRecordLine(r);
        } catch (const RuntimeError& e) {
            // A race without a bets file has no bets: its drive file is
            // emptied so that an earlier save's bets cannot be added again.
            if (e.number() != err::FileNotFound) return reported(e);
        }
        setFileContext(context::BetsOutput);
        try {
            Files::replaceWhole(drivePath(drive, names::Bets + raceSuffix(race)), bytes);
        } catch (const RuntimeError& e) {
            return reported(e);
        }
    }
    platform::msgBox(transfermsg::SavedBets);
    return TransferEnd::Finished;
}

TransferEnd AddBetsFromDrive(const QString& drive)
{
    state().TransferDrive = drive;
    if (!confirmRole(Role::Main)) return TransferEnd::Refused;
    return addBetsWork(drive);
}

TransferEnd addBetsWork(const QString& drive, const QString& closing, const QString& title)
{
    ProgramState& s = state();
    closeBetJournals();
    if (!driveChosen(drive)) return TransferEnd::StaysUp;

    const double maxBettors = s.MaxBettors.toNumber();
    QStringList badBets;
    for (int race = 1; race <= RaceCount; ++race) {
        closeBetJournals();
        const QString name = names::Bets + raceSuffix(race);
        QByteArray bytes;
        try {
            setFileContext(context::BetsRead);
            const std::vector<DriveBet> bets = readDriveBets(drivePath(drive, name));
            int number = 0;
            for (const DriveBet& bet : bets) {
                ++number;
                if (bet.numeric && validBet(bet.record, maxBettors))
                    bytes += betRecordLine(bet.record);
                else
                    badBets << badBetLine(name, number, bet);
            }
            if (bytes.isEmpty()) continue;
            // The backup follows its live file, never ahead of it.
            setFileContext(context::BetsAppend);
            appendTo(raceFilePath(names::Bets, race), bytes);
            setFileContext(context::BetsBackupAppend);
            appendTo(raceFilePath(names::BetsBackup, race), bytes);
        } catch (const RuntimeError& e) {
            reportBadBets(transfermsg::BadBets, badBets, title);
            return reported(e);
        }
    }
    reportBadBets(transfermsg::BadBets, badBets, title);
    platform::msgBox(closing, MsgButtons::OK, title);
    return TransferEnd::Finished;
}

}  // namespace qv
