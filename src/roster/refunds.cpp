#include "roster/refunds.h"

#include <unordered_map>

#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/receipt_switch.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

// The roster rows 1 to MaxBettors as they stand.
std::vector<BettorEntry> rosterRows()
{
    return bettorEntries(bettorTableRows(state(), bettorRowsInUse(state(), state())));
}

RefundResult stopped(RefundResult::Outcome outcome, const RuntimeError& e)
{
    RefundResult r;
    r.outcome = outcome;
    r.failure = e;
    return r;
}

// Removes the refunded bets from the bets pair and then from BetTable,
// prints the refund list (when given) once the bets file holds the change,
// reloads the pools and odds and ends the list's job when `endJob` says so.
// Failures after the rewrite are handed back to the screen: no box may wait
// while the list is still in an open job. A rewrite that changed nothing
// leaves BetTable as the files are: a later check of the race's bets (the
// clear of its horses) still sees them.
RefundResult rewriteWithout(const std::function<bool(const BetRecord&)>& refunded,
                            const std::optional<RefundListText>& list, bool endJob)
{
    ProgramState& s = state();
    RefundResult result;
    std::vector<BetRecord> kept;
    for (const BetRecord& r : betTableRecords(state(), state())) {
        if (!refunded(r)) kept.push_back(r);
    }
    const auto dropFromTable = [&] {
        const int rows = std::min(toIndex(s.MaxBets.toNumber()), s.BetTable.rows());
        for (int row = 1; row <= rows; ++row) {
            const BetRecord r{s.BetTable(row, 1), s.BetTable(row, 2), s.BetTable(row, 3), s.BetTable(row, 4)};
            if (r.bettor != 0 && refunded(r)) {
                for (int column = 1; column <= 4; ++column) s.BetTable(row, column) = 0;
            }
        }
    };
    try {
        rewriteBetsPair(s.currentRace(), kept);
    } catch (const PairError& e) {
        if (e.kind() == PairError::Kind::BackupAhead) {
            result.outcome = RefundResult::Outcome::Refused;
            result.refusal = e;
            return result;
        }
        // The bets file is without the refunded bets, its backup could not
        // follow: the list is printed for what left the bets file.
        result.backupFailure = e;
    } catch (const RuntimeError& e) {
        // Nothing changed: no list is printed.
        return stopped(RefundResult::Outcome::Failed, e);
    }
    dropFromTable();
    if (list) printRefundList(*list);
    // The bets are rewritten: a failed reload is handed back, and the
    // command is completed all the same.
    const LoadStatus reload = LoadRaceBets(state(), state());
    if (reload.isFailed()) {
        result.reloadFailure = reload.failure();
    } else {
        try {
            ComputeWinOdds(state());
        } catch (const RuntimeError& e) {
            result.reloadFailure = e;
        }
    }
    if (endJob) {
        try {
            Printer::endDoc();
        } catch (const RuntimeError& e) {
            result.printError = e;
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

RefundResult ScratchPostBets(int post, const QString& horseName)
{
    ProgramState& s = state();
    // The table is emptied first, so a row left by an earlier deletion is
    // not listed (and refunded on paper) a second time.
    const LoadStatus roster = readRoster(state(), MissingRoster::Fail);
    if (roster.isFailed()) return stopped(RefundResult::Outcome::Stopped, roster.failure());
    const LoadStatus bets = LoadRaceBets(state(), state());
    // A partial load would rewrite both files without the bets not read.
    if (bets.isFailed()) return stopped(RefundResult::Outcome::Unloaded, bets.failure());

    const auto onPost = [post](const BetRecord& b) { return b.post == static_cast<float>(post); };
    RefundListText list;
    try {
        list = formatRefundList(QStringLiteral("REFUND BETS ON ") + horseName,
                                refundLines(rosterRows(), betTableRecords(state(), state()), onPost));
    } catch (const RuntimeError& e) {
        return stopped(RefundResult::Outcome::Stopped, e);
    }
    return rewriteWithout(onPost, list, receiptsOn(s.PrintReceipts));
}

RefundResult DeleteBettorBets(double number, const QString& name)
{
    ProgramState& s = state();
    const LoadStatus bets = LoadRaceBets(state(), state());
    if (bets.isFailed()) return stopped(RefundResult::Outcome::Unloaded, bets.failure());

    const auto ofBettor = [number](const BetRecord& b) { return static_cast<double>(b.bettor) == number; };
    std::optional<RefundListText> list;
    if (receiptsOn(s.PrintReceipts)) {
        try {
            list = formatRefundList(QStringLiteral("REFUND BETS FOR ") + name,
                                    refundLines({{number, name}}, betTableRecords(state(), state()), ofBettor));
        } catch (const RuntimeError& e) {
            return stopped(RefundResult::Outcome::Stopped, e);
        }
    }
    // The list exists only when receipts print, and so does the end of its job.
    return rewriteWithout(ofBettor, list, list.has_value());
}

}  // namespace qv
