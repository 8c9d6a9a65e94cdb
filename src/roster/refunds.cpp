#include "roster/refunds.h"

#include <unordered_map>

#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/receipt_switch.h"
#include "common/roster_file.h"
#include "common/step_result.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

// Removes the refunded bets from the bets pair and then from BetTable,
// prints the refund list (when given) once the bets file holds the change,
// reloads the pools and odds and ends the list's job when `endJob` says so.
// Failures after the rewrite are handed back to the screen: no box may wait
// while the list is still in an open job. BetTable follows the bets file: a
// rewrite that changed nothing leaves it as the files are (a later check of
// the race's bets, the clear of its horses, still sees them).
RefundResult rewriteWithout(const EventSettings& event, RaceState& raceState, const std::vector<BetRecord>& records,
                            const std::function<bool(const BetRecord&)>& refunded,
                            const std::optional<RefundListText>& list, bool endJob)
{
    RefundResult result;
    std::vector<BetRecord> kept;
    kept.reserve(records.size());
    for (const BetRecord& r : records) {
        if (!refunded(r)) kept.push_back(r);
    }
    const auto dropFromTable = [&] {
        const Table2<float>& bets = raceState.BetTable;
        const int rows = betTableScanRows(event, raceState);
        for (int row = 1; row <= rows; ++row) {
            const BetRecord r{bets(row, 1), bets(row, 2), bets(row, 3), bets(row, 4)};
            if (r.bettor != 0 && refunded(r)) {
                for (int column = 1; column <= 4; ++column) raceState.BetTable(row, column) = 0;
            }
        }
    };
    try {
        rewriteBetsPair(event, event.currentRace(), kept);
    } catch (const PairError& e) {
        if (e.kind() == PairError::Kind::BackupAhead) {
            result.outcome = RefundResult::Outcome::Refused;
            result.refusal = e;
            return result;
        }
        // The bets file is without the refunded bets, its backup could not
        // follow: the list is printed for what left the bets file.
        result.backupWarning = e;
    } catch (const RuntimeError& e) {
        if (e.changeMade()) {
            // The bets file holds the change, which a power cut may still
            // undo: no list is printed for a refund that may not stand.
            dropFromTable();
            return failedResult<RefundResult>(e, RefundResult::Outcome::Unsure);
        }
        // Nothing changed: no list is printed.
        return failedResult<RefundResult>(e);
    }
    dropFromTable();
    if (list) printRefundList(*list);
    // The bets are rewritten: a failed reload is handed back, and the
    // command is completed all the same.
    const LoadStatus reload = LoadRaceBets(event, raceState);
    if (reload.isFailed()) {
        result.reloadWarning = reload.failure();
    } else {
        try {
            ComputeWinOdds(raceState);
        } catch (const RuntimeError& e) {
            // Under the context the complete load left.
            result.reloadWarning = e.withContext(context::AfterBetsLoad);
        }
    }
    if (endJob) {
        try {
            Printer::endDoc();
        } catch (const RuntimeError& e) {
            result.printWarning = e;
        }
    }
    return result;
}

}  // namespace

QString refund::scratchQuestion(const QString& horseName)
{
    return QStringLiteral("Scratch ") + horseName;
}

QString refund::scratchedMessage(const QString& horseName)
{
    return horseName + QStringLiteral("Scratched");
}

QString refund::deleteQuestion(const QString& bettorName)
{
    return QStringLiteral("Delete ") + bettorName;
}

int scratchPostAnswer(const QString& answer)
{
    const long long post = leadingWholeNumber(answer);
    // A 16-bit whole number, as the post is held.
    if (post < -32768 || post > 32767) throw RuntimeError(err::Overflow);
    return static_cast<int>(post);
}

RefundResult ScratchPostBets(const EventSettings& event, RaceState& raceState, RosterState& roster, int post, const QString& horseName)
{
    // The table is emptied first, so a row left by an earlier deletion is
    // not listed (and refunded on paper) a second time.
    const LoadStatus rosterRead = readRoster(event, roster, MissingRoster::Fail);
    if (rosterRead.isFailed()) return failedResult<RefundResult>(rosterRead.failure(), RefundResult::Outcome::Stopped);
    const LoadStatus bets = LoadRaceBets(event, raceState);
    // A partial load would rewrite both files without the bets not read.
    if (bets.isFailed()) return failedResult<RefundResult>(bets.failure(), RefundResult::Outcome::Unloaded);

    const auto onPost = [post](const BetRecord& b) { return b.post == static_cast<float>(post); };
    // The records BetTable holds once the load is done, for the list and
    // the rewrite alike.
    std::vector<BetRecord> records;
    RefundListText list;
    try {
        records = betTableRecords(event, raceState);
        list = formatRefundList(QStringLiteral("REFUND BETS ON ") + horseName,
                                refundLines(entriesOfRowsInUse(event, roster), records, onPost));
    } catch (const RuntimeError& e) {
        return failedResult<RefundResult>(e.withContext(context::AfterBetsLoad), RefundResult::Outcome::Stopped);
    }
    return rewriteWithout(event, raceState, records, onPost, list, receiptsOn(event.PrintReceipts));
}

RefundResult DeleteBettorBets(const EventSettings& event, RaceState& raceState, double number, const QString& name)
{
    const LoadStatus bets = LoadRaceBets(event, raceState);
    if (bets.isFailed()) return failedResult<RefundResult>(bets.failure(), RefundResult::Outcome::Unloaded);

    const auto ofBettor = [number](const BetRecord& b) { return static_cast<double>(b.bettor) == number; };
    std::optional<RefundListText> list;
    std::vector<BetRecord> records;
    if (receiptsOn(event.PrintReceipts)) {
        try {
            records = betTableRecords(event, raceState);
            list = formatRefundList(QStringLiteral("REFUND BETS FOR ") + name,
                                    refundLines({{number, name}}, records, ofBettor));
        } catch (const RuntimeError& e) {
            return failedResult<RefundResult>(e.withContext(context::AfterBetsLoad), RefundResult::Outcome::Stopped);
        }
    } else {
        // Without a list, a failure here passes to the caller.
        records = betTableRecords(event, raceState);
    }
    // The list exists only when receipts print, and so does the end of its job.
    return rewriteWithout(event, raceState, records, ofBettor, list, list.has_value());
}

}  // namespace qv
