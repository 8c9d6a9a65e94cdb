#include "transfer/drive_transfers.h"

#include <QStringList>
#include <cmath>
#include <optional>
#include <vector>

#include "common/appended_lines.h"
#include "common/bet_journals.h"
#include "common/bets_reader.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/horses_file.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "platform/busy.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

namespace {

using platform::Files;

const FieldValue Yes = FieldValue::text(QStringLiteral("yes"));
const FieldValue No = FieldValue::text(QStringLiteral("no"));

QString drivePath(const QString& drive, const QString& name) { return withFinalBackslash(drive) + name; }

// The roster rows that travel: bettors in row order up to the first empty
// row; rows deleted in memory are left out (a bettor numbered 999 with a
// name is a bettor and goes with the others).
std::vector<BettorRecord> travellingRoster(const RosterState& roster)
{
    std::vector<BettorRecord> records;
    const Table2<FieldValue>& t = roster.BettorTable;
    for (int row = 1; row <= t.rows(); ++row) {
        if (isEmptyRosterRow(roster, row)) break;
        if (isBettorRow(roster, row)) records.push_back(BettorRecord{t(row, 1), t(row, 2)});
    }
    return records;
}

// Reads a roster file outside the data directory (the drive's) into
// BettorTable as readRoster reads the data directory's, under "Bettors
// input". Failures pass on.
void readRosterAt(RosterState& roster, const QString& path)
{
    Table2<FieldValue>& t = roster.BettorTable;
    for (int row = 1; row <= t.rows(); ++row) {
        t(row, 1) = FieldValue::number(EmptySlotNumber);
        t(row, 2) = FieldValue::text(QString());
    }
    roster.NextBettor = 1;
    platform::InputFile file(path, context::BettorsInput);
    ItemReader reader(file);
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
    roster.NextBettor = row > 0 ? last + 1 : 1;
}

}  // namespace

void blankHorseTable(RaceState& raceState)
{
    for (int post = 1; post <= PostCount; ++post) StoreHorseRow(raceState, post, emptyHorseRecord(post));
}

// The data directory's horses file of a race into HorseTable over blank
// rows: a missing file leaves them, a short one keeps the rows read.
void readDataHorses(const EventSettings& event, RaceState& raceState, int race)
{
    blankHorseTable(raceState);
    const LoadStatus read = ReadHorsesFile(event, raceState, race);
    if (read.isFailed() && read.error() != err::FileNotFound && read.error() != err::InputPastEndOfFile)
        throw read.failure();
}

std::optional<std::vector<HorseRecord>> readHorseRecordsAt(const QString& path)
{
    std::optional<platform::InputFile> file = platform::InputFile::openIfPresent(path);
    if (!file) return std::nullopt;
    ItemReader reader(*file);
    std::vector<HorseRecord> records;
    for (int post = 1; post <= PostCount; ++post) {
        if (reader.atEnd()) break;
        try {
            records.push_back(readHorseRecord(reader));
        } catch (const RuntimeError& e) {
            if (e.number() == err::InputPastEndOfFile) break;
            throw;
        }
    }
    return records;
}

void readHorsesAt(RaceState& raceState, const QString& path)
{
    blankHorseTable(raceState);
    const auto records = readHorseRecordsAt(path);
    if (!records) return;
    int post = 0;
    for (const HorseRecord& r : *records) StoreHorseRow(raceState, ++post, r);
}

// HorseTable rows 1 to 21 as lines, every item of its own kind.
QByteArray horseTableBytes(const RaceState& raceState)
{
    const Table2<FieldValue>& t = raceState.HorseTable;
    QByteArray bytes;
    for (int post = 1; post <= PostCount; ++post)
        bytes += horseRecordLine(HorseRecord{t(post, 1), t(post, 2), t(post, 3), t(post, 4)}, HorseWriter::AsHeld);
    return bytes;
}

namespace {

// Replaces a file under "Horses output"; a failure names it in `notWritten`
// and returns false.
bool replaceOrNote(const QString& path, const QByteArray& bytes, QStringList& notWritten)
{
    try {
        Files::replaceWhole(path, bytes, context::HorsesOutput);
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
        const QString path = e.context() == pair.backupContext ? pair.backupPath : pair.livePath;
        notWritten << path + u' ' + fileErrorText(e).trimmed();
    }
}

}  // namespace

void forEachDriveBet(const QString& path, int limit, const std::function<void(const DriveBet&)>& take)
{
    forEachDriveBet(path, limit, nullptr, take);
}

namespace {

// A whole number of 1 to 6 digits, the first not 0, at `p` and ended by
// `end`: its value, and `p` moved past `end`. Such a number is exact in a
// single, and the record writer writes it back as these very digits.
[[gnu::always_inline]] inline bool ownFormWhole(const char*& p, const char* e, char end, float* out)
{
    const char* q = p;
    if (q == e || static_cast<unsigned>(*q - '1') > 8u) return false;
    unsigned value = static_cast<unsigned>(*q++ - '0');
    for (unsigned digit; q < e && (digit = static_cast<unsigned>(*q - '0')) < 10; ++q) {
        if (q - p == 6) return false;
        value = value * 10 + digit;
    }
    if (q == e || *q != end) return false;
    *out = static_cast<float>(value);
    p = q + 1;
    return true;
}

// The record at the cursor when it is a line as the program writes bets:
// four such numbers between commas, ended by CR LF and followed by the end
// of the file or by the next item (nothing the item reader would pass over
// first). The cursor is moved past the line, the values put in `values`
// and the line's bytes (CR LF included) given; nothing moves otherwise. The
// first record goes the general way, past any blank lines before it.
[[gnu::always_inline]] inline bool ownFormLine(platform::InputCursor& in, float values[4], QByteArrayView* line)
{
    if (in.pos <= 0) return false;
    const char* const d = in.data.constData();
    const char* const e = d + in.data.size();
    const char* const begin = d + in.pos;
    const char* p = begin;
    if (!ownFormWhole(p, e, ',', &values[0]) || !ownFormWhole(p, e, ',', &values[1]) ||
        !ownFormWhole(p, e, ',', &values[2]) || !ownFormWhole(p, e, '\r', &values[3]))
        return false;
    if (p == e || *p != '\n') return false;
    ++p;
    if (p != e && static_cast<unsigned char>(*p) <= ' ') return false;
    *line = QByteArrayView(begin, p - begin);
    in.pos = p - d;
    return true;
}

}  // namespace

void forEachDriveBet(const QString& path, int limit, const std::function<void(qsizetype fileBytes)>& opened,
                     const std::function<void(const DriveBet&)>& take)
{
    platform::InputFile file(path, context::BetsRead);
    // A bet that cannot be read is a failure of the read.
    titledWith(file.context(), [&] {
        platform::InputCursor& cursor = file.cursor();
        ItemReader reader(file);
        if (opened) opened(cursor.data.size());
        DriveBet bet;
        for (int count = 0; !reader.atEnd(); ++count) {
            if (limit >= 0 && count >= limit) throw RuntimeError(err::SubscriptOutOfRange);
            platform::busyTickEvery(count);
            float values[4] = {};
            if (ownFormLine(cursor, values, &bet.line)) {
                bet.numeric = true;
                for (size_t i = 0; i < bet.items.size(); ++i) bet.items[i] = FieldValue::number(values[i]);
            } else {
                bet.line = QByteArrayView();
                for (FieldValue& item : bet.items) item = reader.item();
                bet.numeric = true;
                for (size_t i = 0; i < bet.items.size(); ++i) {
                    const FieldValue& item = bet.items[i];
                    if (item.isNumber())
                        values[i] = static_cast<float>(item.toNumber());
                    else
                        bet.numeric = false;
                }
            }
            bet.record = BetRecord{values[0], values[1], values[2], values[3]};
            take(bet);
        }
    });
}

std::vector<DriveBet> readDriveBets(const QString& path, int limit)
{
    std::vector<DriveBet> bets;
    forEachDriveBet(path, limit, [&bets](const DriveBet& bet) {
        bets.push_back(bet);
        // The line's bytes go with the read: a kept bet holds none.
        bets.back().line = QByteArrayView();
    });
    return bets;
}

void appendTo(const QString& path, const QByteArray& bytes, const QString& context)
{
    platform::AppendFile file(path, context);
    const qint64 before = appendStart(file, BetRecordItems);
    file.write(bytes);  // a failed write cuts itself back
    try {
        file.close();
    } catch (const RuntimeError&) {
        // Whether the lines reached the disk is unknown: they are taken out
        // again, so that a failed append leaves the file as it was and the
        // transfer can be made again without adding them twice. A cut that
        // fails is the failure to report: the file may keep them, or part
        // of them.
        Files::cutBack(path, before);
        throw;
    }
}

QString badBetLine(const QString& fileName, int recordNumber, const DriveBet& bet)
{
    QStringList items;
    for (const FieldValue& item : bet.items) items << item.toText();
    return QStringLiteral("%1 record %2: %3").arg(fileName).arg(recordNumber).arg(items.join(QStringLiteral(", ")));
}

void takeTransferRole(EventSettings& event, TransferRole role)
{
    const bool main = role == TransferRole::Main;
    event.MainComputerMode = main ? Yes : No;
    event.SatelliteComputerMode = main ? No : Yes;
}

void putRosterAndFieldsOnDrive(const EventSettings& event, RaceState& raceState, RosterState& roster,
                               const QString& drive, QStringList& notWritten, FieldsInputContext inputContext)
{
    const LoadStatus read = readRoster(event, roster, MissingRoster::Fail);
    if (read.isFailed()) throw read.failure();
    underContext(context::BettorsOutput,
                 [&] { writeRosterFile(drivePath(drive, names::Bettors), travellingRoster(roster)); });
    for (int race = 1; race <= RaceCount; ++race) {
        platform::busyTick();
        // Read once for all, races 2 to 12 are read under the "Horses
        // output" of the write before them.
        const bool ownTitle = inputContext == FieldsInputContext::EachRace || race == 1;
        underContext(ownTitle ? context::HorsesInput : context::HorsesOutput,
                     [&] { readDataHorses(event, raceState, race); });
        replaceOrNote(drivePath(drive, names::Horses + raceSuffix(race)), horseTableBytes(raceState), notWritten);
    }
}

QStringList takeBettorsHorsesFromDrive(const EventSettings& event, RaceState& raceState, RosterState& roster,
                                       const QString& drive)
{
    takeBettorsFromDrive(event, roster, drive);
    QStringList notWritten;
    for (int race = 1; race <= RaceCount; ++race) {
        platform::busyTick();
        takeFieldFromDrive(event, raceState, drive, race, notWritten);
    }
    return notWritten;
}

void takeBettorsFromDrive(const EventSettings& event, RosterState& roster, const QString& drive)
{
    readRosterAt(roster, drivePath(drive, names::Bettors));
    writeRosterPair(event, travellingRoster(roster));
}

void takeFieldFromDrive(const EventSettings& event, RaceState& raceState, const QString& drive, int race,
                        QStringList& notWritten)
{
    const QString path = drivePath(drive, names::Horses + raceSuffix(race));
    underContext(context::HorsesInput, [&] { readHorsesAt(raceState, path); });
    rewriteOrNote(horsesPair(event, race), horseTableBytes(raceState), notWritten);
}

void putBetsOnDrive(const EventSettings& event, const QString& drive)
{
    for (int race = 1; race <= RaceCount; ++race) {
        platform::busyTick();
        QByteArray bytes;
        try {
            const BetsFileRead read = readBetsFileAs(event, names::Bets, race, context::BetsRead);
            // Whole numbers as read are rarely written longer.
            bytes.reserve(static_cast<qsizetype>(read.records.size()) * 16);
            for (const BetRecord& r : read.records) appendBetRecordLine(bytes, r);
        } catch (const RuntimeError& e) {
            // A race without a bets file has no bets: its drive file is
            // emptied so that an earlier save's bets cannot be added again.
            if (e.number() != err::FileNotFound) throw;
        }
        Files::replaceWhole(drivePath(drive, names::Bets + raceSuffix(race)), bytes, context::BetsOutput);
    }
}

void addDriveBets(const EventSettings& event, const QString& drive, QStringList& badBets)
{
    for (int race = 1; race <= RaceCount; ++race) {
        platform::busyTick();
        addRaceDriveBets(event, drive, race, badBets);
    }
}

void addRaceDriveBets(const EventSettings& event, const QString& drive, int race, QStringList& badBets)
{
    const double maxBettors = event.MaxBettors.toNumber();
    closeBetJournals();
    const QString name = names::Bets + raceSuffix(race);
    // The bets are sorted as they are read, and count only once the
    // whole file has been read.
    QByteArray bytes;
    QStringList bad;
    int number = 0;
    // Room for lines as long as the file's, and a little more.
    const auto roomFor = [&bytes](qsizetype fileBytes) { bytes.reserve(fileBytes + fileBytes / 8 + 64); };
    forEachDriveBet(drivePath(drive, name), -1, roomFor, [&](const DriveBet& bet) {
        ++number;
        if (!(bet.numeric && validBet(bet.record, maxBettors)))
            bad << badBetLine(name, number, bet);
        else if (!bet.line.isEmpty())
            bytes.append(bet.line);
        else
            appendBetRecordLine(bytes, bet.record);
    });
    badBets << bad;
    if (bytes.isEmpty()) return;
    // The backup follows its live file, never ahead of it.
    appendTo(raceFilePath(event, names::Bets, race), bytes, context::BetsAppend);
    appendTo(raceFilePath(event, names::BetsBackup, race), bytes, context::BetsBackupAppend);
}

}  // namespace qv
