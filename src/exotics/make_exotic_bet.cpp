/*
 * Saves the standing exotic preview for the picked bettor and prints its receipt. makeExoticBet
 * works on a filled ExoticBetToMake: it hands the combinations to appendMultibetsToPair, lists the
 * ones that reached both files, moves nextBet past every record the live file took, and prints
 * only when every append succeeded. MakeExoticBet fills that struct from the program-wide state,
 * calls makeExoticBet, then writes the totals, NextBet and the withdrawn preview back.
 */
#include "exotics/make_exotic_bet.h"

#include <algorithm>

#include "common/banner.h"
#include "common/field_value.h"
#include "common/numbers.h"
#include "common/receipt_switch.h"
#include "common/step_result.h"
#include "common/tables.h"
#include "platform/file_context.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

const QString ReceiptTotalPicture = QStringLiteral("$###0.00");

// A Printer failure thrown here reaches makeExoticBet, which keeps it as the warning; the lines
// already sent are not taken back.
void printReceipt(const ExoticBetToMake& bet, const std::vector<PriorExoticBet>& added, double total)
{
    Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false});
    Printer::line(bet.receiptTitle);
    Printer::line(QStringLiteral(" "));
    Printer::line(QStringLiteral("BET SUMMARY FOR ") + bet.bettorName);
    Printer::line(QStringLiteral(" "));
    Printer::line(QStringLiteral("     AMT    NUMBERS"));
    for (const QString& line : bet.priorLines) Printer::line(line);
    for (const PriorExoticBet& line : added) Printer::line(line.text);
    Printer::line(QStringLiteral(" "));
    Printer::line(QStringLiteral("TOTAL BETS ") + formatPicture(total, ReceiptTotalPicture));
    Printer::endDoc();
}

}  // namespace

MadeExoticBet makeExoticBet(const EventSettings& event, const ExoticBetToMake& bet)
{
    MadeExoticBet result;
    result.priorTotal = bet.priorTotal;
    result.nextBet = bet.nextBet;
    // With no preview the result keeps the incoming priorTotal and nextBet, so the caller's
    // write-back leaves them as they were.
    if (bet.previewTotal == 0) return result;

    const auto lineOf = [&](std::size_t i) {
        const MultibetRecord& c = bet.combinations[i];
        // Record numbers run on from nextBet by position: with nextBet 12, the combination at
        // index 2 is record 14.
        return PriorExoticBet{priorExoticLine(c, ExoticLineForm::Made), bet.race, bet.nextBet + static_cast<int>(i), c};
    };
    const PairAppend done = appendMultibetsToPair(event, bet.race, bet.combinations);
    // Only a record in both files counts as saved; one that reached the live
    // file alone still takes up its record number there.
    const auto inBoth = static_cast<std::size_t>(std::min(done.inLive, done.inBackup));
    for (std::size_t i = 0; i < inBoth; ++i) {
        result.added.push_back(lineOf(i));
        result.priorTotal += bet.combinations[i].amount;
    }
    // The count comes from the live file, not the backup. With inLive 3 and inBackup 2, added
    // holds two lines but nextBet moves on by 3.
    result.nextBet = bet.nextBet + done.inLive;
    if (done.failure) {
        // Only a failed backup append leaves the live file one record ahead.
        if (static_cast<std::size_t>(done.inLive) > inBoth) result.liveOnly = lineOf(inBoth);
        result.outcome = MadeExoticBet::Outcome::Failed;
        result.failure = done.failure->withContext(exotic::AppendBets);
        return result;
    }

    // Every combination is saved: a receipt that cannot be printed is
    // handed back for the screen to show, and the bet stands.
    result.outcome = MadeExoticBet::Outcome::Done;
    if (bet.printReceipt) {
        try {
            printReceipt(bet, result.added, result.priorTotal);
            result.printed = true;
        } catch (const RuntimeError& e) {
            result.warning = e.withContext(exotic::Receipt);
        }
    }
    return result;
}

MadeExoticBet MakeExoticBet(const EventSettings& event, RaceState& raceState, RosterState& roster,
                            const std::vector<MultibetRecord>& combinations, const QStringList& priorLines)
{
    ExoticBetToMake bet;
    try {
        bet.race = event.currentRace();
        bet.nextBet = toIndex(raceState.NextBet);
        bet.receiptTitle = event.Banner.toText() + QStringLiteral("  ") + currentRaceSuffix(event);
    } catch (const RuntimeError& e) {
        return failedResult<MadeExoticBet>(e);
    }
    bet.combinations = combinations;
    bet.previewTotal = roster.PreviewTotal;
    bet.priorTotal = roster.PriorBetTotal;
    bet.priorLines = priorLines;
    bet.printReceipt = receiptsOn(event.PrintReceipts);
    bet.bettorName = roster.SelectedBettorName;

    MadeExoticBet result = makeExoticBet(event, bet);
    // PriorBetCount and PriorBetTotal are updated even when Failed, so they match the records that
    // were saved.
    roster.PriorBetCount += static_cast<double>(result.added.size());
    roster.PriorBetTotal = result.priorTotal;
    raceState.NextBet = result.nextBet;
    if (result.outcome == MadeExoticBet::Outcome::Done) roster.AmountTotal += bet.previewTotal;
    // The preview is cleared after Failed as well, so a second click cannot append the same
    // combinations again.
    if (result.outcome != MadeExoticBet::Outcome::Nothing) roster.PreviewTotal = 0;
    return result;
}

}  // namespace qv
