#include "exotics/exotic_refund.h"

#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/numbers.h"
#include "common/receipt_switch.h"
#include "common/tables.h"
#include "platform/file_context.h"
#include "platform/printer.h"

#include <algorithm>
#include <utility>

namespace qv {

using platform::Printer;

namespace {

const QString TotalPicture = QStringLiteral("$#,##0.00");

}  // namespace

ExoticRefundResult refundExoticBets(const EventSettings& event, const ExoticRefund& d)
{
    // The records the selected lines name are kept apart as the file is
    // read; the others become the lines of the rewrite.
    std::vector<int> numbers;
    numbers.reserve(d.selected.size());
    for (const PriorExoticBet& line : d.selected) numbers.push_back(line.recordNumber);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    QString title;
    MultibetsWithout read;
    try {
        title = QStringLiteral("Refund Bets for ") + d.bettorName + QStringLiteral(" for") + raceSuffix(d.race);
        // The rewrite refuses a backup ahead of the live file itself: the
        // read does not count the backup for a notice.
        read = readMultibetsWithout(event, d.race, numbers, BackupCount::Skip);
    } catch (const RuntimeError& e) {
        return failedResult<ExoticRefundResult>(e);
    }
    if (read.status.isFailed()) return failedResult<ExoticRefundResult>(read.status.failure());
    if (read.recordsRead > d.maxBets) return failedResult<ExoticRefundResult>(RuntimeError(err::SubscriptOutOfRange));

    // Every selected line must still stand for the record of its number: a
    // rewrite elsewhere renumbers the file, and only what the cashier sees
    // may be taken out. Then the records taken apart are just the selected
    // ones, and the rest are the records kept.
    std::vector<bool> dropped(read.taken.size(), false);
    double total = 0;
    for (const PriorExoticBet& line : d.selected) {
        const int r = line.recordNumber;
        const auto at = std::lower_bound(read.taken.begin(), read.taken.end(), r,
                                         [](const NumberedMultibet& t, int n) { return t.recordNumber < n; });
        if (line.race != d.race || r < 1 || r > read.recordsRead || at == read.taken.end() ||
            at->recordNumber != r)
            return refusedResult<ExoticRefundResult>(exotic::RefundChangedMessage);
        const size_t i = static_cast<size_t>(at - read.taken.begin());
        if (dropped[i] || at->record != line.record)
            return refusedResult<ExoticRefundResult>(exotic::RefundChangedMessage);
        dropped[i] = true;
        total += at->record.amount;
    }

    ExoticRefundResult result;
    try {
        rewriteKeptMultibets(event, d.race, read);
    } catch (const PairError& e) {
        if (e.kind() == PairError::Kind::BackupAhead) return refusedResult<ExoticRefundResult>(e.message());
        // The live file is without the refunded bets, its backup could not
        // follow: the refund is printed for what left the live file, and
        // the warning says what the backup still holds.
        result.backupWarning = e;
    } catch (const RuntimeError& e) {
        // Nothing changed: both files still hold the bets.
        return failedResult<ExoticRefundResult>(e);
    }

    // The live file is without the refunded bets: only now does the
    // printout exist, so no refund slip is ever printed for a bet still saved.
    result.refundTotal = total;
    try {
        Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false});
        Printer::line(title);
        Printer::line(QStringLiteral(" "));
        for (const PriorExoticBet& line : d.selected) Printer::line(line.text);
        Printer::line(QStringLiteral(" "));
        Printer::line(QStringLiteral("Total Refund ") + formatPicture(total, TotalPicture));
        if (d.endJob) Printer::endDoc();
    } catch (const RuntimeError& e) {
        result.printWarning = e;
    }
    return result;
}

ExoticRefundResult RefundSelectedExoticBets(const EventSettings& event, RaceState& raceState, RosterState& roster,
                                            const std::vector<PriorExoticBet>& selected, PriorExoticList* remaining)
{
    ExoticRefund d;
    try {
        d.race = event.currentRace();
        d.maxBets = toIndex(event.MaxBets.toNumber());
    } catch (const RuntimeError& e) {
        return failedResult<ExoticRefundResult>(e);
    }
    d.bettorName = roster.SelectedBettorName;
    d.endJob = receiptsOn(event.PrintReceipts);
    d.selected = selected;
    const ExoticRefundResult result = refundExoticBets(event, d);
    if (result.outcome == ExoticRefundResult::Outcome::Done) {
        const PriorExoticList list = ListPriorExoticBetsOfSelectedBettor(event, raceState, roster);
        if (remaining) *remaining = list;
    }
    return result;
}

}  // namespace qv
