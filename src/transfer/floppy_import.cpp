#include "transfer/floppy_import.h"

#include <algorithm>
#include <cmath>

#include <QHash>
#include <QSet>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/horses_file.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/roster_file.h"
#include "common/tables.h"
#include "platform/busy.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

QString importmsg::twoBettorsNamed(const QString& name)
{
    return QStringLiteral("Are there two bettors named ") + name;
}

QString importmsg::creatingBettor(const QString& name)
{
    return QStringLiteral("Creating new bettor name ") + name;
}

QString importmsg::horsesDiffer(const QString& raceSuffix)
{
    return raceSuffix + QStringLiteral(" horse files do not match - using this computer's horse file for ") +
           raceSuffix;
}

QString importmsg::betsRaceSkipped(const QString& raceSuffix)
{
    return raceSuffix + QStringLiteral(" Horse files do not match. Skipping this race. ") + raceSuffix +
           QStringLiteral(" bet files not imported");
}

QString importmsg::tooManyDiskBettors(int maxBettors)
{
    return QStringLiteral("The export disk holds more than %1 bettors - bettors and bets were not imported")
        .arg(maxBettors);
}

QString importmsg::tooManyMergedBettors(int maxBettors)
{
    return QStringLiteral("The disk's new bettors would make the roster longer than %1 bettors - "
                          "bettors and bets were not imported")
        .arg(maxBettors);
}

QString importmsg::tooManyTranslations(int maxBettors)
{
    return QStringLiteral("More than %1 bettor numbers would need translating - bettors and bets were not imported")
        .arg(maxBettors);
}

QString importmsg::tooManyDiskBets(const QString& fileName, int maxBets)
{
    return QStringLiteral("The export disk's %1 holds more than %2 bets - the import stopped there")
        .arg(fileName)
        .arg(maxBets);
}

QString importmsg::unusableBettorNumber(const QString& number, const QString& name)
{
    return QStringLiteral("The bettor number %1 of %2 cannot be used - bettors and bets were not imported")
        .arg(number, name);
}

namespace {

constexpr double MaxMapNumber = 32767;  // BettorNumberMap holds 16-bit numbers

// A bettor number the translation table can hold: whole, 1 to 32767.
std::optional<std::int16_t> mapNumber(double n)
{
    if (!(n >= 1 && n <= MaxMapNumber) || n != std::floor(n)) return std::nullopt;
    return static_cast<std::int16_t>(n);
}

std::optional<std::int16_t> mapNumber(const FieldValue& v)
{
    const std::optional<double> n = numberIn(v);
    if (!n) return std::nullopt;
    return mapNumber(*n);
}

QString nameOf(const BettorRecord& r) { return r.name.toText(); }

// The rows of this computer's roster as the merge grows it, looked up at
// once: the first row holding a number (as numberIn reads it, so a text
// that reads as the number holds it too) and the first row with a name
// (its text, compared exactly), as a scan from the top meets them.
class LocalRosterRows {
public:
    explicit LocalRosterRows(const std::vector<BettorRecord>& rows)
    {
        rows_.reserve(rows.size());
        byNumber_.reserve(rows.size());
        byName_.reserve(static_cast<qsizetype>(rows.size()));
        for (const BettorRecord& r : rows) add(r);
    }
    void add(const BettorRecord& r)
    {
        const int row = static_cast<int>(rows_.size());
        rows_.push_back(r);
        // Only a number the translation table can hold is ever looked for.
        if (const std::optional<std::int16_t> n = mapNumber(r.number)) byNumber_.try_emplace(*n, row);
        const QString name = nameOf(r);
        if (!byName_.contains(name)) byName_.insert(name, row);
    }
    const BettorRecord& operator[](int row) const { return rows_[static_cast<size_t>(row)]; }
    size_t size() const { return rows_.size(); }
    // The first row numbered n, or -1.
    int findNumber(std::int16_t n) const
    {
        const auto found = byNumber_.find(n);
        return found == byNumber_.end() ? -1 : found->second;
    }
    // The first row named exactly so, or -1.
    int findName(const QString& name) const { return byName_.value(name, -1); }
    bool holdsName(const QString& name) const { return byName_.contains(name); }

private:
    std::vector<BettorRecord> rows_;
    std::unordered_map<std::int16_t, int> byNumber_;
    QHash<QString, int> byName_;
};

// The names a renamed bettor must differ from: those of this roster
// (bettors added so far included) and those of the disk's roster, as read
// and as renamed, so that the new bettor can be told apart on both
// computers. A renamed disk bettor is added here under its new name at
// once, and its old name stays on the disk's roster as read.
class TakenNames {
public:
    TakenNames(const LocalRosterRows& roster, const std::vector<BettorRecord>& diskAsRead) : roster_(roster)
    {
        onDisk_.reserve(static_cast<qsizetype>(diskAsRead.size()));
        for (const BettorRecord& r : diskAsRead) onDisk_.insert(nameOf(r));
    }
    // S1, S2, ...: the first name taken nowhere. Names are only ever added,
    // so a number passed over for S once stays taken, and the search for S
    // goes on from the last number it gave.
    QString freeName(const QString& name)
    {
        int& k = lastSuffix_[name];
        for (k = std::max(k, 1);; ++k) {
            QString candidate = name + QString::number(k);
            if (!roster_.holdsName(candidate) && !onDisk_.contains(candidate)) {
                onDisk_.insert(candidate);
                return candidate;
            }
        }
    }

private:
    const LocalRosterRows& roster_;
    QSet<QString> onDisk_;
    QHash<QString, int> lastSuffix_;
};

RosterMerge stopped(const QString& message)
{
    RosterMerge m;
    m.stop = message;
    return m;
}

}  // namespace

RosterMerge mergeRosters(const std::vector<BettorRecord>& local, const std::vector<BettorRecord>& disk,
                         double nextBettor, int maxBettors, const MergeBoxes& boxes)
{
    if (static_cast<long long>(disk.size()) > maxBettors) return stopped(importmsg::tooManyDiskBettors(maxBettors));
    RosterMerge m;
    m.disk = disk;
    m.nextBettor = nextBettor;
    LocalRosterRows roster(local);
    TakenNames taken(roster, disk);

    const auto translate = [&](std::int16_t from, std::int16_t to) {
        if (static_cast<long long>(m.translations.size()) >= maxBettors) return false;
        m.translations.push_back(NumberTranslation{from, to});
        return true;
    };

    for (BettorRecord& d : m.disk) {
        const std::optional<std::int16_t> n = mapNumber(d.number);
        if (!n) return stopped(importmsg::unusableBettorNumber(d.number.toText(), nameOf(d)));
        QString name = nameOf(d);
        const int rowOfNumber = roster.findNumber(*n);
        if (rowOfNumber >= 0 && nameOf(roster[rowOfNumber]) == name) continue;  // the same bettor

        const int rowOfName = roster.findName(name);
        if (rowOfName >= 0) {
            // The name is known here under another number; the number may
            // be free or belong to someone else, who must not get the bets.
            if (!boxes.twoBettorsNamed(name)) {
                const std::optional<std::int16_t> ours = mapNumber(roster[rowOfName].number);
                if (!ours) return stopped(importmsg::unusableBettorNumber(roster[rowOfName].number.toText(), name));
                if (!translate(*n, *ours)) return stopped(importmsg::tooManyTranslations(maxBettors));
                continue;
            }
            name = taken.freeName(name);
            d.name = FieldValue::text(name);
            boxes.tell(importmsg::creatingBettor(name));
        }

        if (static_cast<long long>(roster.size()) >= maxBettors)
            return stopped(importmsg::tooManyMergedBettors(maxBettors));
        const std::optional<std::int16_t> next = mapNumber(m.nextBettor);
        if (!next) return stopped(importmsg::unusableBettorNumber(QString::number(m.nextBettor), name));
        const BettorRecord added{FieldValue::number(*next), d.name};
        roster.add(added);
        m.added.push_back(added);
        if (!translate(*n, *next)) return stopped(importmsg::tooManyTranslations(maxBettors));
        m.nextBettor += 1;
    }
    return m;
}

bool sameHorseName(const FieldValue& a, const FieldValue& b) { return a.toText() == b.toText(); }

std::optional<std::vector<HorseRecord>> mergeField(const std::vector<HorseRecord>& ours,
                                                  const std::vector<HorseRecord>& disk)
{
    std::vector<HorseRecord> merged = ours;
    const size_t posts = std::min(disk.size(), merged.size());
    for (size_t j = 0; j < posts; ++j) {
        if (disk[j].name.toText().isEmpty()) continue;
        if (!merged[j].name.toText().isEmpty() && !sameHorseName(merged[j].name, disk[j].name)) return std::nullopt;
        merged[j] = disk[j];
    }
    return merged;
}

bool fieldsMatch(const std::vector<HorseRecord>& ours, const std::vector<HorseRecord>& disk)
{
    const size_t posts = std::min(disk.size(), ours.size());
    for (size_t j = 0; j < posts; ++j) {
        if (!sameHorseName(ours[j].name, disk[j].name)) return false;
    }
    return true;
}

namespace {

// The place of a whole number from 0 (-0 included) to below 2^20 in a list
// by number; none for any other number.
std::optional<size_t> wholeIndex(double n)
{
    if (!detail::wholeIn(n, 0, 1048575)) return std::nullopt;
    return static_cast<size_t>(n);
}

}  // namespace

DiskBettorNumbers::DiskBettorNumbers(const std::vector<BettorRecord>& diskRoster,
                                     const std::vector<NumberTranslation>& translations)
{
    for (const BettorRecord& r : diskRoster) {
        const std::optional<double> n = numberIn(r.number);
        // NaN equals nothing; -0 and 0 are one number.
        if (!n || std::isnan(*n)) continue;
        if (const std::optional<size_t> i = wholeIndex(*n)) {
            if (*i >= wholeOnDisk_.size()) wholeOnDisk_.resize(*i + 1);
            wholeOnDisk_[*i] = true;
        } else {
            onDisk_.insert(*n == 0 ? 0.0 : *n);
        }
    }
    if (translations.empty()) return;
    // The table spans the numbers translated, not every 16-bit number.
    const auto [lowest, highest] = std::minmax_element(
        translations.begin(), translations.end(),
        [](const NumberTranslation& a, const NumberTranslation& b) { return a.disk < b.disk; });
    firstDisk_ = lowest->disk;
    firstTranslation_.assign(static_cast<size_t>(highest->disk - firstDisk_) + 1, NoTranslation);
    for (const NumberTranslation& t : translations) {
        std::int32_t& slot = firstTranslation_[static_cast<size_t>(t.disk - firstDisk_)];
        if (slot == NoTranslation) slot = t.local;
    }
}

bool DiskBettorNumbers::onDisk(double bettor) const
{
    if (std::isnan(bettor)) return false;
    if (const std::optional<size_t> i = wholeIndex(bettor)) return *i < wholeOnDisk_.size() && wholeOnDisk_[*i];
    return onDisk_.count(bettor == 0 ? 0.0 : bettor) > 0;
}

float DiskBettorNumbers::translated(float bettor) const
{
    // Applied once per bet, so 11->12 and 12->13 never make 11 into 13.
    // Only a whole number a table entry holds can equal one (none, without
    // translations).
    const double lastDisk = firstDisk_ + static_cast<double>(firstTranslation_.size()) - 1;
    if (!detail::wholeIn(bettor, firstDisk_, lastDisk)) return bettor;
    const std::int32_t to = firstTranslation_[static_cast<size_t>(static_cast<int>(bettor) - firstDisk_)];
    return to == NoTranslation ? bettor : static_cast<float>(to);
}

DiskBetsSorter::DiskBetsSorter(const QString& fileName, const DiskBettorNumbers& numbers, double maxBettors)
    : fileName_(fileName), numbers_(numbers), maxBettors_(maxBettors)
{
}

void DiskBetsSorter::reserve(qsizetype fileBytes)
{
    // A translated number may be longer than the one it stands for: a
    // little room beyond the file's own length spares most regrowths.
    sorted_.lines.reserve(fileBytes + fileBytes / 8 + 64);
}

void DiskBetsSorter::add(const DriveBet& bet)
{
    ++number_;
    if (!bet.numeric) {
        sorted_.bad << badBetLine(fileName_, number_, bet);
        return;
    }
    if (bet.record.bettor == 0) return;
    // A number the disk's roster does not hold may well be someone else's here.
    if (!numbers_.onDisk(bet.record.bettor)) {
        sorted_.unknown << badBetLine(fileName_, number_, bet);
        return;
    }
    BetRecord r = bet.record;
    r.bettor = numbers_.translated(r.bettor);
    if (!validBet(r, maxBettors_)) {
        sorted_.bad << badBetLine(fileName_, number_, bet);
        return;
    }
    // A bet kept as it stands on the disk, in the record writer's own form,
    // is copied as it stands; one with a new bettor number in that form
    // takes the writer's digits of the number, then the rest of the line as
    // it stands (every item of such a line is already written as the
    // writer writes it).
    if (bet.line.isEmpty()) {
        appendBetRecordLine(sorted_.lines, r);
    } else if (r.bettor == bet.record.bettor) {
        sorted_.lines.append(bet.line);
    } else {
        char digits[PlainWholeNumberChars];
        const char* const end = plainWholeNumberChars(r.bettor, Precision::Single, digits);
        const qsizetype comma = bet.line.indexOf(',');
        if (!end || comma < 0) {
            appendBetRecordLine(sorted_.lines, r);
        } else {
            sorted_.lines.append(digits, static_cast<qsizetype>(end - digits));
            sorted_.lines.append(bet.line.sliced(comma));
        }
    }
}

DiskBetsSorted sortDiskBets(const std::vector<DriveBet>& bets, const QString& fileName,
                            const std::vector<BettorRecord>& diskRoster,
                            const std::vector<NumberTranslation>& translations, double maxBettors)
{
    const DiskBettorNumbers numbers(diskRoster, translations);
    DiskBetsSorter sorter(fileName, numbers, maxBettors);
    for (const DriveBet& bet : bets) sorter.add(bet);
    return sorter.sorted();
}

namespace {

QString diskPath(const QString& disk, const QString& name) { return withFinalBackslash(disk) + name; }

std::vector<HorseRecord> horseTableRecords(const RaceState& raceState)
{
    const Table2<FieldValue>& t = raceState.HorseTable;
    std::vector<HorseRecord> records;
    for (int post = 1; post <= PostCount; ++post)
        records.push_back(HorseRecord{t(post, 1), t(post, 2), t(post, 3), t(post, 4)});
    return records;
}

}  // namespace

void importFields(const EventSettings& event, RaceState& raceState, const QString& disk,
                  const std::function<void(const QString& text)>& tell)
{
    for (int race = 1; race <= RaceCount; ++race) {
        platform::busyTick();
        importField(event, raceState, disk, race, tell);
    }
}

void importField(const EventSettings& event, RaceState& raceState, const QString& disk, int race,
                 const std::function<void(const QString& text)>& tell)
{
    // The import reports every failure of its horses step, writes included,
    // under the title of the step.
    underContext(context::HorsesInput, [&] {
        readDataHorses(event, raceState, race);
        const auto diskField = readHorseRecordsAt(diskPath(disk, names::Horses + raceSuffix(race)));
        if (diskField) {
            const auto merged = mergeField(horseTableRecords(raceState), *diskField);
            if (!merged) {
                tell(importmsg::horsesDiffer(raceSuffix(race)));
                return;
            }
            int post = 0;
            for (const HorseRecord& r : *merged) StoreHorseRow(raceState, ++post, r);
        }
        FilePair pair = horsesPair(event, race);
        pair.liveContext = context::HorsesInput;
        pair.backupContext = context::HorsesInput;
        rewritePair(pair, horseTableBytes(raceState));
    });
}

namespace {

// Whether a race's bets may come in: this computer's field against the
// disk's (no disk field, no comparison).
bool raceFieldsMatch(const EventSettings& event, RaceState& raceState, const QString& disk, int race)
{
    return underContext(context::ImportHorsesInput, [&] {
        try {
            readDataHorses(event, raceState, race);
        } catch (const RuntimeError&) {
            // A field that opened but reads badly is compared as far as it
            // was read; one that cannot be opened ends the import.
            if (!Files::fileExists(raceFilePath(event, names::Horses, race))) throw;
        }
        const auto diskField = readHorseRecordsAt(diskPath(disk, names::Horses + raceSuffix(race)));
        return !diskField || fieldsMatch(horseTableRecords(raceState), *diskField);
    });
}

// The program-wide tables after the merge: ImportedBettors the disk's roster,
// BettorTable this roster then the new bettors, the translations in
// BettorNumberMap and their count + 1 in ShowPost.
void storeMerge(RosterState& roster, PayoffSession& payoff, const std::vector<BettorRecord>& local,
                const RosterMerge& m)
{
    Table2<FieldValue>& disk = roster.ImportedBettors;
    int row = 0;
    for (const BettorRecord& r : m.disk) {
        ++row;
        disk(row, 1) = r.number;
        disk(row, 2) = r.name;
    }
    Table2<FieldValue>& table = roster.BettorTable;
    for (int r = 1; r <= table.rows(); ++r) {
        table(r, 1) = FieldValue::number(EmptySlotNumber);
        table(r, 2) = FieldValue::text(QString());
    }
    row = 0;
    for (const auto* part : {&local, &m.added}) {
        for (const BettorRecord& r : *part) {
            ++row;
            table(row, 1) = r.number;
            table(row, 2) = r.name;
        }
    }
    row = 0;
    for (const NumberTranslation& t : m.translations) {
        ++row;
        roster.BettorNumberMap(row, 1) = t.disk;
        roster.BettorNumberMap(row, 2) = t.local;
    }
    payoff.ShowPost = static_cast<int>(m.translations.size()) + 1;
    roster.NextBettor = m.nextBettor;
}

}  // namespace

void importBettorsAndBets(const EventSettings& event, RaceState& raceState, RosterState& roster, PayoffSession& payoff,
                          const QString& disk, const ImportBoxes& boxes, BettorsImport& result)
{
    std::optional<DiskBettors> bettors = importDiskBettors(event, roster, payoff, disk, boxes.merge, result);
    if (!bettors) return;
    for (int race = 1; race <= RaceCount; ++race) {
        platform::busyTick();
        if (!importRaceBets(event, raceState, roster, disk, race, *bettors, boxes, result)) return;
    }
}

std::optional<DiskBettors> importDiskBettors(const EventSettings& event, RosterState& roster, PayoffSession& payoff,
                                             const QString& disk, const MergeBoxes& boxes, BettorsImport& result)
{
    const int maxBettors = toIndex(event.MaxBettors.toNumber());
    const int maxBets = toIndex(event.MaxBets.toNumber());
    const auto stop = [&result](const QString& text) {
        result.stop = text;
        result.stopTitle = importmsg::MergeTitle;
        return std::nullopt;
    };

    roster.ImportedBettors.fill(FieldValue::number(EmptySlotNumber));
    for (int r = 1; r <= roster.ImportedBettors.rows(); ++r) roster.ImportedBettors(r, 2) = FieldValue::text(QString());
    std::vector<BettorRecord> diskRoster;
    try {
        diskRoster = readRosterRecords(diskPath(disk, names::Bettors), context::DiskBettorsInput, maxBettors);
    } catch (const RuntimeError& e) {
        if (e.number() != err::SubscriptOutOfRange) throw;
        return stop(importmsg::tooManyDiskBettors(maxBettors));
    }
    int row = 0;
    for (const BettorRecord& r : diskRoster) {
        ++row;
        roster.ImportedBettors(row, 1) = r.number;
        roster.ImportedBettors(row, 2) = r.name;
    }

    const LoadStatus read = readRoster(event, roster, MissingRoster::Fail);
    if (read.isFailed()) throw read.failure();
    // A new bettor never takes a number that bets of a deleted bettor still carry.
    raiseNextBettorPastNumbersInUse(event, roster);
    const std::vector<BettorRecord> local = recordsOfBettorRows(roster);

    payoff.ShowPost = 1;
    roster.BettorNumberMap.fill(0);
    const RosterMerge merge = mergeRosters(local, diskRoster, roster.NextBettor, maxBettors, boxes);
    if (!merge.stop.isEmpty()) return stop(merge.stop);
    storeMerge(roster, payoff, local, merge);

    closeBetJournals();
    return DiskBettors{DiskBettorNumbers(merge.disk, merge.translations), maxBettors, maxBets};
}

bool importRaceBets(const EventSettings& event, RaceState& raceState, const RosterState& roster, const QString& disk,
                    int race, DiskBettors& bettors, const ImportBoxes& boxes, BettorsImport& result)
{
    if (!raceFieldsMatch(event, raceState, disk, race)) {
        boxes.tell(importmsg::betsRaceSkipped(raceSuffix(race)));
        return true;
    }
    const int maxBets = bettors.maxBets;
    const QString name = names::Bets + raceSuffix(race);
    raceState.BetTable.fill(0);
    // The bets are sorted as they are read, and count only once the
    // whole file has been read.
    DiskBetsSorter sorter(name, bettors.numbers, bettors.maxBettors);
    int row = 0;
    try {
        const auto roomFor = [&sorter](qsizetype fileBytes) { sorter.reserve(fileBytes); };
        forEachDriveBet(diskPath(disk, name), maxBets, roomFor, [&](const DriveBet& bet) {
            ++row;
            raceState.BetTable(row, 1) = bet.record.bettor;
            raceState.BetTable(row, 2) = bet.record.post;
            raceState.BetTable(row, 3) = bet.record.kind;
            raceState.BetTable(row, 4) = bet.record.amount;
            sorter.add(bet);
        });
    } catch (const RuntimeError& e) {
        // The table holds none of a file not read whole.
        if (row > 0) raceState.BetTable.fill(0);
        if (e.number() == err::SubscriptOutOfRange) {
            result.stop = importmsg::tooManyDiskBets(name, maxBets);
            result.stopTitle = importmsg::CompleteTitle;
            return false;
        }
        if (e.number() != err::FileNotFound) {
            // A file read only in part would add part of a race.
            boxes.racePassedOver(e);
            return true;
        }
    }
    const DiskBetsSorted& sorted = sorter.sorted();
    result.bad << sorted.bad;
    result.unknown << sorted.unknown;

    // The bets may name new bettors: the roster goes first, once.
    if (!bettors.rosterWritten) {
        writeRosterPair(event, roster);
        bettors.rosterWritten = true;
    }
    if (sorted.lines.isEmpty()) return true;
    // The backup follows its live file, never ahead of it.
    appendTo(raceFilePath(event, names::Bets, race), sorted.lines, context::BetsAppend);
    appendTo(raceFilePath(event, names::BetsBackup, race), sorted.lines, context::BetsBackupAppend);
    return true;
}

}  // namespace qv
