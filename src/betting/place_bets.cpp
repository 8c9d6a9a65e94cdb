#include "betting/place_bets.h"

#include <algorithm>

#include "betting/bet_sheet.h"
#include "betting/prior_bets.h"
#include "common/banner.h"
#include "common/appended_lines.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/receipt_switch.h"
#include "common/records.h"
#include "common/file_error.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/roster_file.h"
#include "common/share_lock.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

const QString ReceiptTotalPicture = QStringLiteral("$###0.00");
constexpr int Kinds[] = {BetKind::Win, BetKind::Place, BetKind::Show};

double cellAmount(const SheetAmounts& cells, int kind, int post)
{
    switch (kind) {
    case BetKind::Win: return cells.win[post];
    case BetKind::Place: return cells.place[post];
    default: return cells.show[post];
    }
}

bool hasHorse(const Table2<FieldValue>& horses, int post)
{
    return !horses(post, 3).toText().trimmed().isEmpty() && !horses(post, 4).toText().trimmed().isEmpty();
}

// A refusal changes nothing of the bettor's: the prior total stays the
// request's.
PlaceBetsResult refused(const PlaceBetsRequest& q, const QString& message, const QString& title)
{
    PlaceBetsResult r = refusedResult<PlaceBetsResult>(message);
    r.title = title;
    r.priorTotal = q.priorTotal;
    return r;
}

// The first refusal the cells give, if any; every cell is looked at before
// anything is written.
std::optional<PlaceBetsResult> refusalOfCells(const PlaceBetsRequest& q)
{
    bool negative = false;
    bool aboveLimit = false;
    int postWithoutHorse = 0;
    for (int kind : Kinds) {
        for (int post = 1; post <= PostCount; ++post) {
            const double amount = cellAmount(q.cells, kind, post);
            if (amount < 0) negative = true;
            if (amount > place::Limit) aboveLimit = true;
            if (amount >= 1 && postWithoutHorse == 0 && !hasHorse(*q.horses, post)) postWithoutHorse = post;
        }
    }
    if (negative) return refused(q, place::NegativeMessage, QString());
    if (aboveLimit) return refused(q, place::AboveLimitMessage, place::Title);
    if (postWithoutHorse != 0) return refused(q, place::noHorseMessage(postWithoutHorse), place::Title);
    return std::nullopt;
}

void printReceipt(const PlacingReceipt& r)
{
    Printer::setFont(platform::PrintFont{QStringLiteral("Courier New"), 8, true});
    Printer::line(r.title);
    Printer::line(QStringLiteral(" "));
    if (r.nameOnSummaryLine) {
        Printer::line(QStringLiteral("BET SUMMARY FOR ") + r.bettorName);
    } else {
        Printer::line(QStringLiteral("BET SUMMARY FOR "));
        Printer::line(r.bettorName);
    }
    Printer::line(QStringLiteral(" "));
    Printer::line(QStringLiteral("HORSE              BET"));
    for (const QString& line : r.lines) Printer::line(line);
    Printer::line(QStringLiteral(" "));
    Printer::line(QStringLiteral("TOTAL BETS ") + formatPicture(r.total, ReceiptTotalPicture));
    Printer::endDoc();
}

}  // namespace

QString place::noHorseMessage(int post)
{
    return QStringLiteral("Post %1 has no horse - its bets cannot be placed").arg(post);
}

QString placedBetLine(const QString& horseNumber, const QString& horseName, double amount, int kind)
{
    // The number stands on the right of two places, unlike the pick's lines.
    return formatTextPicture(horseNumber, QStringLiteral("@@")) + QLatin1Char(' ') + listedHorseName(horseName) +
           QLatin1Char(' ') + listedAmount(amount) + QLatin1Char(' ') + betKindText(kind, QString());
}

QString placeFailureText(const PlaceBetsResult& result)
{
    QString text;
    if (!result.failures.empty()) text = fileErrorText(result.failures.front().error);
    if (result.outcome != PlaceBetsResult::Outcome::Failed) return text;
    text += QStringLiteral("\n%1 bet(s) were saved and taken off the sheet; the rest are still on it.")
                .arg(result.placed.size());
    for (const PlacedBet& b : result.placed) {
        if (!b.inBackup) {
            text += QStringLiteral("\nRecord %1 (%2 %3 on post %4) is in the bets file but not in its backup.")
                        .arg(b.recordNumber)
                        .arg(betKindText(b.kind, QString()), formatPicture(b.amount, QStringLiteral("$#,##0.00")))
                        .arg(b.post);
        }
    }
    return text;
}

namespace {

// After a failed append, what the files hold is what was placed: a record
// that stands in the live file counts as placed, one that also stands in the
// backup is in both. When the sync or close of a journal failed, only the
// files can tell; a failed write was cut back, so they say what the writer
// already knows. A file that cannot be read again leaves what the writer knew.
void settleFailedAppends(RaceState& raceState, const AppendedLines& live, const AppendedLines& backup,
                         double priorTotal, PlaceBetsResult& result)
{
    const std::size_t written = result.placed.size();
    const auto inLive = static_cast<std::size_t>(standingLines(live, static_cast<int>(written)));
    if (inLive < written) {
        raceState.NextBet = raceState.NextBet - static_cast<double>(written - inLive);
        result.placed.resize(inLive);
    }
    // The records that reached the backup are the first ones: a prefix.
    const auto knownInBackup = static_cast<int>(
        std::count_if(result.placed.begin(), result.placed.end(), [](const PlacedBet& b) { return b.inBackup; }));
    const auto inBackup = static_cast<std::size_t>(standingLines(backup, knownInBackup));
    for (std::size_t i = 0; i < result.placed.size(); ++i) result.placed[i].inBackup = i < inBackup;
    result.priorTotal = priorTotal;
    for (const PlacedBet& b : result.placed) result.priorTotal += b.amount;
}

}  // namespace

PlaceBetsResult placeBets(const EventSettings& event, RaceState& raceState, RosterState& roster,
                          const PlaceBetsRequest& q)
{
    PlaceBetsResult result;
    result.priorTotal = q.priorTotal;
    QStringList receiptLines = q.priorLines;

    // Nothing to place reprints the picked bettor's receipt; with nobody
    // picked since the sheet was loaded there is no receipt to print.
    if (q.sheetTotal == 0 && q.bettorName.isEmpty())
        return refused(q, place::NoBettorMessage, place::Title);

    if (q.sheetTotal != 0) {
        if (!bettorPicked(q.bettor)) return refused(q, place::NoBettorMessage, place::Title);
        if (auto refusal = refusalOfCells(q)) return *refusal;

        const auto stopped = [&](const RuntimeError& e, PlaceFailure::Step step) {
            closeBetJournals();
            result.outcome = PlaceBetsResult::Outcome::Failed;
            result.failures.push_back({e, step});
            return result;
        };
        // Held from the reload to the last append: no other computer
        // appends in between.
        std::optional<ShareLock> lock;
        try {
            lock.emplace(event.DataPath);
        } catch (const RuntimeError& e) {
            return stopped(e, PlaceFailure::Step::Append);
        }
        if (!lock->held()) return refused(q, sharelock::BusyMessage, place::Title);

        // A failure before the appends lets the lock go before its box is
        // shown: the other computers wait for no box.
        if (q.options.rereadRoster) {
            const LoadStatus reread = readRoster(event, roster, MissingRoster::Fail);
            if (reread.isFailed()) {
                lock.reset();
                return stopped(reread.failure().withContext(context::BettorsInput), PlaceFailure::Step::Load);
            }
            result.rosterReread = true;
        }

        // The record numbers continue from the file as it is now.
        const LoadStatus load = LoadRaceBets(event, raceState);
        if (load.isFailed()) {
            lock.reset();
            return stopped(load.failure(), PlaceFailure::Step::Load);
        }

        const int race = event.currentRace();
        AppendedLines live{raceFilePath(event, names::Bets, race), 0, {}};
        AppendedLines backup{raceFilePath(event, names::BetsBackup, race), 0, {}};
        try {
            openBetJournals(event, race);
            BetJournals& journals = betJournals();
            // A part record that a failed append left is cut away first, so
            // that no record joins it.
            live.offset = underContext(context::BetsAppend, [&] { return appendStart(*journals.live, BetRecordItems); });
            backup.offset = underContext(context::BetsBackupAppend,
                                         [&] { return appendStart(*journals.backup, BetRecordItems); });
            for (int kind : Kinds) {
                for (int post = 1; post <= PostCount; ++post) {
                    const double amount = cellAmount(q.cells, kind, post);
                    if (amount < 1) continue;
                    const BetRecord record{singleNumber(q.bettor.toNumber()), static_cast<float>(post),
                                           static_cast<float>(kind), singleNumber(amount)};
                    const QByteArray line = betRecordLine(record);
                    underContext(context::BetsAppend, [&] {
                        live.lines << line;
                        journals.live->write(line);
                        // In the live file now: it counts as placed, backup or not.
                        PlacedBet bet;
                        bet.cell = sheetCellIndex(kind, post);
                        bet.post = post;
                        bet.kind = kind;
                        bet.amount = amount;
                        bet.recordNumber = static_cast<int>(raceState.NextBet);
                        bet.race = race;
                        bet.record = record;
                        bet.line = placedBetLine((*q.horses)(post, 3).toText(), (*q.horses)(post, 4).toText(), amount, kind);
                        raceState.NextBet = raceState.NextBet + 1;
                        result.placed.push_back(bet);
                        result.priorTotal += amount;
                        receiptLines << bet.line;
                    });
                    underContext(context::BetsBackupAppend, [&] {
                        backup.lines << line;
                        journals.backup->write(line);
                        result.placed.back().inBackup = true;
                    });
                }
            }
            // The bets are placed once they are on the disk.
            underContext(context::BetsAppend, [&] { journals.live->close(); });
            underContext(context::BetsBackupAppend, [&] { journals.backup->close(); });
        } catch (const RuntimeError& e) {
            closeBetJournals();
            settleFailedAppends(raceState, live, backup, q.priorTotal, result);
            return stopped(e, PlaceFailure::Step::Append);
        }
        lock.reset();

        // The bets are saved: whatever fails from here is shown, and the
        // sheet is reset all the same.
        const LoadStatus reload = LoadRaceBets(event, raceState);
        if (reload.isFailed()) {
            result.failures.push_back({reload.failure(), PlaceFailure::Step::Reload});
        } else {
            try {
                ComputeWinOdds(raceState);
                result.oddsRefreshed = true;
            } catch (const RuntimeError& e) {
                result.failures.push_back({e.withContext(QStringLiteral("Win odds")), PlaceFailure::Step::Odds});
            }
        }
        closeBetJournals();
    }

    if (q.printReceipt)
        result.receipt = PlacingReceipt{q.receiptTitle, q.bettorName, q.options.nameOnSummaryLine, receiptLines,
                                        result.priorTotal};
    result.outcome = PlaceBetsResult::Outcome::Done;
    result.resetSheet = true;
    return result;
}

PlaceBetsResult PlaceSheetBets(const EventSettings& event, RaceState& raceState, RosterState& roster,
                               double sheetTotal, const SheetAmounts& cells, const QStringList& priorLines,
                               const PlaceOptions& options)
{
    PlaceBetsRequest q;
    q.sheetTotal = sheetTotal;
    q.bettor = roster.SelectedBettorNumber;
    q.bettorName = roster.SelectedBettorName;
    q.horses = &raceState.HorseTable;
    q.cells = cells;
    q.printReceipt = receiptsOn(event.PrintReceipts);
    q.priorLines = priorLines.mid(0, static_cast<int>(roster.PriorBetCount));
    q.priorTotal = roster.PriorBetTotal;
    q.options = options;
    try {
        q.receiptTitle = event.Banner.toText() + QStringLiteral("  ") + currentRaceSuffix(event);
    } catch (const RuntimeError& e) {
        PlaceBetsResult r;
        r.outcome = PlaceBetsResult::Outcome::Failed;
        r.failures.push_back({e, PlaceFailure::Step::Append});
        r.priorTotal = roster.PriorBetTotal;
        return r;
    }
    PlaceBetsResult result = placeBets(event, raceState, roster, q);
    // A refusal leaves the bettor's prior bets as they were.
    if (result.outcome == PlaceBetsResult::Outcome::Refused) return result;
    roster.PriorBetCount += static_cast<double>(result.placed.size());
    roster.PriorBetTotal = result.priorTotal;
    if (result.resetSheet) roster.SelectedBettorNumber = FieldValue::text(QString());
    return result;
}

void printPlacingReceipt(PlaceBetsResult& result)
{
    if (!result.receipt) return;
    try {
        printReceipt(*result.receipt);
        result.printed = true;
    } catch (const RuntimeError& e) {
        result.failures.push_back({e.withContext(QStringLiteral("Receipt")), PlaceFailure::Step::Receipt});
    }
}

}  // namespace qv
