#include "common/race_bets.h"

#include <cmath>

#include "common/appended_lines.h"
#include "common/bet_journals.h"
#include "common/bets_reader.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "common/records.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {


namespace {

// Creates a file that is missing and leaves an existing one as it is.
void createIfMissing(const QString& path)
{
    platform::AppendFile(path).close();
}

void createMissingBetsFiles(const EventSettings& event, int race)
{
    closeBetJournals();
    createIfMissing(raceFilePath(event, names::Bets, race));
    createIfMissing(raceFilePath(event, names::BetsBackup, race));
}

// The money per post and kind, summed in single precision as the records
// are read, and put into PoolTable when the read ends or fails (so that the
// tables hold what was read up to a failure).
struct PoolSums {
    float cell[PoolTotalsRow + 1][5] = {};
    // The money of every record added so far, taken as positive.
    double absoluteMoney = 0;

    void add(int post, int kind, float amount)
    {
        float& postKind = cell[post][kind];
        float& postAll = cell[post][4];
        float& allKind = cell[PoolTotalsRow][kind];
        float& all = cell[PoolTotalsRow][4];
        // While the amounts taken as positive add up to no more than 1e30,
        // no sum can come near the range of a float: each single-precision
        // addition grows a sum's size by at most a factor 1 + 2^-24 beyond
        // the exact one, and even 2^31 of them stay far below the factor
        // 3.4e38 / 1e30. Only past that are the sums checked.
        absoluteMoney += std::fabs(static_cast<double>(amount));
        if (absoluteMoney <= 1e30) {
            postKind += amount;
            postAll += amount;
            allKind += amount;
            all += amount;
            return;
        }
        // A sum grown past the range of a float is error 6, as a single
        // amount that large is; the sums then stay as they were. Every sum
        // and every amount is finite, so a new sum is either finite or
        // infinite (never NaN), and x * 0 is 0 for a finite x and NaN for an
        // infinite one: one test of the four products tells whether any
        // of the four sums overflowed.
        const float next[4] = {postKind + amount, postAll + amount, allKind + amount, all + amount};
        if (std::isnan(next[0] * 0.0f + next[1] * 0.0f + next[2] * 0.0f + next[3] * 0.0f)) throwOverflow();
        postKind = next[0];
        postAll = next[1];
        allKind = next[2];
        all = next[3];
    }
    void store(RaceState& raceState) const
    {
        for (int row = 1; row <= PoolTotalsRow; ++row)
            for (int col = 1; col <= 4; ++col) raceState.PoolTable(row, col) = FieldValue::number(cell[row][col]);
    }
};

// The PoolTable row of a win, place or show bet on `post`, rounded as a
// table index is (error 6 beyond a whole number, 9 outside the table).
inline int poolRowOf(float post)
{
    // A whole post on the table, as nearly every record holds, is its own row.
    if (post >= 1.0f && post <= static_cast<float>(PoolTotalsRow) && post == static_cast<float>(static_cast<int>(post)))
        return static_cast<int>(post);
    const int poolRow = toIndex(post);
    if (poolRow < 1 || poolRow > PoolTotalsRow) throw RuntimeError(err::SubscriptOutOfRange);
    return poolRow;
}

// What a load read: the records the bets file holds as the backup check
// counts them, and whether a part record at its end was left out.
struct LoadedBets {
    int liveRecords = 0;
    bool partRecord = false;
};

LoadedBets loadOnce(const EventSettings& event, RaceState& raceState)
{
    const int race = event.currentRace();
    closeLiveBetJournal();
    // A failed read leaves the bets file open in the live journal's place
    // (as the journals reopened below would hold it after a complete one).
    BetsFileReader reader(raceFilePath(event, names::Bets, race), context::BetsOpen);
    const LoadedBets loaded{recordCount(reader.contents()), reader.leftOutPartRecord()};

    raceState.PoolTable.fill(FieldValue::number(0));
    raceState.BetTable.fill(0.0f);
    raceState.NextBet = 1;

    PoolSums sums;
    try {
        // Every failure from here to the end of the records is reported as
        // a failure of reading them.
        underContext(context::BetsRead, [&] {
            Table2<float>& bets = raceState.BetTable;
            int r = 1;
            while (!reader.atEnd()) {
                // The first item is read before the row is checked: a file with
                // more records than the table fails on the row, error 9. The
                // items read before a failure stay in the row, the others
                // keep the 0 of the fill above.
                float* row = nullptr;
                reader.nextIntoRow([&] { return row = bets.row(r); });
                const float post = row[1];
                const float kind = row[2];
                raceState.NextBet = r + 1;

                if (kind == BetKind::Win || kind == BetKind::Place || kind == BetKind::Show) {
                    const int poolRow = poolRowOf(post);
                    // A record on the totals row itself would be counted twice.
                    if (poolRow != PoolTotalsRow) sums.add(poolRow, static_cast<int>(kind), row[3]);
                }
                ++r;
            }
        });
    } catch (...) {
        sums.store(raceState);
        betJournals().failedLoad = reader.takeFile();
        throw;
    }
    sums.store(raceState);

    openBetJournals(event, race);
    return loaded;
}

// A complete load's status: the backup check, and the report of a part
// record left out.
LoadStatus loadedStatus(const EventSettings& event, const LoadedBets& loaded, int race)
{
    const LoadStatus status = withBackupCheck(LoadStatus::complete(), betsPair(event, race), loaded.liveRecords);
    if (!loaded.partRecord) return status;
    return status.withPartRecord(partRecordReport(raceFilePath(event, names::Bets, race), context::BetsRead));
}

}  // namespace

namespace {

// One bets file read whole, the journals closed first:
// FileContext is `openContext` while it is opened and `readContext` once it
// is open.
BetsFileRead readBetsAt(const QString& path, const QString& openContext, const QString& readContext, int limit)
{
    BetsFileRead read;
    closeBetJournals();
    BetsFileReader reader(path, openContext);
    underContext(readContext, [&] {
        while (!reader.atEnd()) {
            if (limit >= 0 && static_cast<int>(read.records.size()) >= limit) {
                read.tooMany = true;
                break;
            }
            read.records.push_back(reader.next());
        }
    });
    return read;
}

}  // namespace

BetsFileRead readBetsFile(const EventSettings& event, int race, int limit)
{
    return readBetsAt(raceFilePath(event, names::Bets, race), context::BetsOpen, context::BetsRead, limit);
}

BetsFileRead readBetsFileAs(const EventSettings& event, const QString& base, int race, const QString& context,
                            int limit)
{
    return readBetsAt(raceFilePath(event, base, race), context, context, limit);
}

LoadStatus LoadRaceBets(const EventSettings& event, RaceState& raceState)
{
    try {
        return loadedStatus(event, loadOnce(event, raceState), event.currentRace());
    } catch (const RuntimeError& e) {
        if (e.number() != err::FileNotFound || e.context() != context::BetsOpen) return LoadStatus::failed(e);
    }
    // The bets file is missing: create it empty and read again. A failure of
    // this second attempt is the load's failure, as the first's would be.
    try {
        createMissingBetsFiles(event, event.currentRace());
        return loadedStatus(event, loadOnce(event, raceState), event.currentRace());
    } catch (const RuntimeError& again) {
        return LoadStatus::failed(again);
    }
}

QString winOddsText(double interestMoney, double totalWinMoney)
{
    // Whole-dollar amounts, reduced until the interest's money is a single
    // digit; computed in wide integers so that no race is too large. Money
    // beyond that range is error 6.
    long long d = roundToWhole(interestMoney);
    double n = roundHalfEven(finiteNumber(totalWinMoney));
    for (int round = 0; round < 10; ++round) {
        while (d >= 256) {
            d = static_cast<long long>(roundHalfEven(static_cast<double>(d) / 4));
            n = roundHalfEven(n / 4);
            if (d < 0) d = 0;
            if (n < 0) n = 0;
        }
        if (d < 0) return QString();
        if (d == 1) break;
        if (d >= 2 && d <= 9) {
            n = n / static_cast<double>(d);
            d = 1;
            break;
        }
        d = static_cast<long long>(roundHalfEven(static_cast<double>(d) / 2));
        n = roundHalfEven(n / 2);
    }
    if (n > 99) n = 99;
    if (n == 0) n = 1;
    if (d == 0) return QString();
    const double k = std::floor(n + 0.5);
    return signedNumberText(k, Precision::Double) + QStringLiteral("/") +
           signedNumberText(static_cast<double>(d), Precision::Double);
}

void ComputeWinOdds(RaceState& raceState)
{
    raceState.PoolGroups.fill(0.0f);

    int poolOf[PostCount + 1];
    for (int i = 1; i <= PostCount; ++i) {
        poolOf[i] = toIndex(raceState.HorseTable(i, 2).toNumber());
        if (poolOf[i] != 0) raceState.PoolGroups(poolOf[i], 1) = static_cast<float>(poolOf[i]);
    }
    for (int k = 1; k <= raceState.PoolGroups.rows(); ++k) {
        for (int i = 1; i <= PostCount; ++i) {
            if (static_cast<float>(poolOf[i]) == raceState.PoolGroups(k, 1))
                raceState.PoolGroups(k, 2) = raceState.PoolGroups(k, 2) + raceState.PoolTable(i, 1).toSingle();
        }
    }
    const double total = raceState.PoolTable(PoolTotalsRow, 1).toNumber();
    // Every post's odds are worked out before any is stored, so a failure
    // leaves the odds column as it was.
    QString odds[PostCount + 1];
    for (int i = 1; i <= PostCount; ++i) {
        const double money = poolOf[i] == 0 ? raceState.PoolTable(i, 1).toNumber()
                                            : static_cast<double>(raceState.PoolGroups(poolOf[i], 2));
        odds[i] = winOddsText(money, total);
    }
    for (int i = 1; i <= PostCount; ++i) raceState.PoolTable(i, 5) = FieldValue::text(odds[i]);
}

FilePair betsPair(const EventSettings& event, int race)
{
    FilePair pair =
        racePair(event, names::Bets, names::BetsBackup, race, context::BetsOutput, context::BetsBackupOutput);
    pair.recordItems = BetRecordItems;
    return pair;
}

void rewriteBetsPair(const EventSettings& event, int race, const std::vector<BetRecord>& records, PairWrite write)
{
    // A record that cannot be written is the live file's failure.
    const QByteArray bytes = underContext(context::BetsOutput, [&] {
        QByteArray lines;
        lines.reserve(16 * static_cast<qsizetype>(records.size()));
        for (const BetRecord& r : records) lines += betRecordLine(r);
        return lines;
    });
    closeBetJournals();
    rewritePair(betsPair(event, race), bytes, write);
}

int betTableScanRows(const EventSettings& event, const RaceState& raceState)
{
    const Table2<float>& bets = raceState.BetTable;
    const int rows = std::min(toIndex(event.MaxBets.toNumber()), bets.rows());
    // The rows after the held ones all read as the first of them: when its
    // bettor is 0, none of them is a bet.
    if (bets.heldRows() < rows && bets(bets.heldRows() + 1, 1) == 0) return bets.heldRows();
    return rows;
}

std::vector<BetRecord> betTableRecords(const EventSettings& event, const RaceState& raceState)
{
    const Table2<float>& bets = raceState.BetTable;
    const int rows = betTableScanRows(event, raceState);
    std::vector<BetRecord> records;
    for (int row = 1; row <= rows; ++row) {
        if (bets(row, 1) == 0) continue;
        records.push_back({bets(row, 1), bets(row, 2), bets(row, 3), bets(row, 4)});
    }
    return records;
}

void RecoverBetsFiles(const EventSettings& event, const RuntimeError& failure)
{
    if (failure.number() != err::FileNotFound || failure.context() != context::BetsOpen) return;
    createMissingBetsFiles(event, event.currentRace());
}

}  // namespace qv

