#include "maintenance/clear_race.h"

#include <optional>
#include <vector>

#include "common/bet_journals.h"
#include "common/field_value.h"
#include "common/file_names.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/receipt_switch.h"
#include "common/refund_list.h"
#include "common/roster_file.h"
#include "exotics/multibets_file.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace qv {

using platform::Files;
using platform::Printer;

QString clear_race::question(const QString& raceSuffix)
{
    return QStringLiteral("Clear/Refund ") + raceSuffix + QStringLiteral(" Bets?");
}

QString clear_race::betsCleared(const QString& raceSuffix)
{
    return raceSuffix + QStringLiteral(" Bet file cleared");
}

QString clear_race::multibetsCleared(const QString& raceSuffix)
{
    return raceSuffix + QStringLiteral(" multibet file cleared");
}

namespace {

// The roster's bettors (number, name) in row order, as read just now.
std::vector<BettorEntry> entriesOfBettorRows(const RosterState& roster)
{
    return bettorEntries(recordsOfBettorRows(roster));
}

void printList(const EventSettings& event, const std::vector<BettorEntry>& entries,
               const std::vector<std::pair<double, double>>& stakes, const QString& totalCaption, double total)
{
    printRefundList(clear_race::ListTitle, refundLines(entries, stakes));
    Printer::item(QStringLiteral(" "));
    Printer::endLine();
    Printer::item(totalCaption + formatCurrency(total));
    Printer::endLine();
    if (receiptsOn(event.PrintReceipts)) Printer::endDoc();
}

// Deletes the live file and its backup twin (one already gone is what the
// clear wants), durably: the folder is synced before the clear is reported,
// or a power cut could bring back the bets it refunded.
void removePair(const QString& livePath, const QString& backupPath)
{
    Files::remove(livePath);
    if (Files::fileExists(backupPath)) Files::remove(backupPath);
    // The twins share their folder: one sync makes both deletions durable.
    Files::syncFolderOf(livePath);
}

void zeroPools(RaceState& raceState)
{
    raceState.PoolTable.fill(FieldValue::number(0));
}

void zeroBetTable(RaceState& raceState)
{
    raceState.BetTable.fill(0);
}

// The race's bets: the refund list on request and the pair deleted.
void clearBets(const EventSettings& event, RaceState& raceState, RosterState& roster, const MaintenanceQuestions& ask,
               int race, const QString& suffix, const std::vector<BettorEntry>& entries)
{
    zeroPools(raceState);
    BetsFileRead read;
    try {
        read = readBetsFile(event, race);
    } catch (const RuntimeError& e) {
        if (e.number() != err::FileNotFound || e.context() != context::BetsOpen) throw;
        // A race whose bets file is gone has nothing to refund; the empty
        // file is back for the next bets.
        RecoverBetsFiles(event, e);
        read = readBetsFile(event, race);
    }
    std::vector<std::pair<double, double>> stakes;
    double total = 0;
    for (const BetRecord& b : read.records) {
        stakes.emplace_back(static_cast<double>(b.bettor), static_cast<double>(b.amount));
        total = finiteNumber(total + b.amount);
    }
    roster.AmountTotal = total;
    if (total == 0) {
        ask.note(clear_race::BetsAlreadyCleared, clear_race::AlreadyTitle);
        return;
    }
    if (ask.yes(clear_race::PrintQuestion, clear_race::PrintTitle))
        printList(event, entries, stakes, clear_race::BetsTotal, total);
    closeBetJournals();
    removePair(raceFilePath(event, names::Bets, race), raceFilePath(event, names::BetsBackup, race));
    ask.note(clear_race::betsCleared(suffix), clear_race::ClearedTitle);
    zeroBetTable(raceState);
    zeroPools(raceState);
}

// The race's exotic bets: the refund list always printed and the pair deleted.
void clearMultibets(const EventSettings& event, RosterState& roster, const MaintenanceQuestions& ask, int race,
                    const QString& suffix, const std::vector<BettorEntry>& entries)
{
    const MultibetsRead read = readMultibets(event, race);
    // A file without a record read needs no more steps: it is cleared
    // already, or its failure goes on as it was met.
    if (read.records.empty()) {
        if (read.status.isFailed() && read.status.error() != err::FileNotFound) throw read.status.failure();
        roster.AmountTotal = 0;
        ask.note(clear_race::MultibetsAlreadyCleared, clear_race::AlreadyTitle);
        return;
    }
    // From the records on, the steps are those of the exotic bets input; a
    // failure of the read itself keeps the context it was met in.
    const std::optional<RuntimeError> readFailure = underContext(clear_race::MultibetsInput, [&] {
        std::optional<RuntimeError> failure;
        if (read.status.isFailed() && read.status.error() != err::FileNotFound) {
            failure = read.status.failure();
            return failure;
        }
        std::vector<std::pair<double, double>> stakes;
        double total = 0;
        for (const MultibetRecord& r : read.records) {
            stakes.emplace_back(r.bettor, r.amount);
            total = finiteNumber(total + r.amount);
        }
        roster.AmountTotal = total;
        // A missing file is the state an earlier clear left.
        if (read.status.isFailed() || total == 0) {
            ask.note(clear_race::MultibetsAlreadyCleared, clear_race::AlreadyTitle);
            return failure;
        }
        printList(event, entries, stakes, clear_race::MultibetsTotal, total);
        closeBetJournals();
        removePair(raceFilePath(event, names::Multibets, race), raceFilePath(event, names::MultibetsBackup, race));
        ask.note(clear_race::multibetsCleared(suffix), clear_race::ClearedTitle);
        return failure;
    });
    if (readFailure) throw *readFailure;
}

}  // namespace

void ClearAndRefundRace(const EventSettings& event, RaceState& raceState, RosterState& roster,
                        const MaintenanceQuestions& ask)
{
    const int race = event.currentRace();
    const QString suffix = raceSuffix(race);
    if (!ask.yes(clear_race::question(suffix), clear_race::QuestionTitle)) return;
    // The lists name the bettors of the roster as it is now; without it
    // every line would be missing, so nothing is done.
    const LoadStatus rosterRead = readRoster(event, roster, MissingRoster::Fail);
    if (rosterRead.isFailed()) throw rosterRead.failure();
    const std::vector<BettorEntry> entries = entriesOfBettorRows(roster);
    clearBets(event, raceState, roster, ask, race, suffix, entries);
    clearMultibets(event, roster, ask, race, suffix, entries);
}

void endRefundPrinting(const EventSettings& event)
{
    if (!receiptsOn(event.PrintReceipts)) return;
    try {
        Printer::endDoc();
    } catch (const RuntimeError&) {
        // The printer's own failure was the one the screen showed.
    }
}

}  // namespace qv
