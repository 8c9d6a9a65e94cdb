/*
 * Turns the results of a refund, the race-card import and bet-sheet printing into message boxes
 * and file-error reports. The returned booleans tell the calling screen whether to go on.
 */
#include "roster/screens/roster_commands.h"

#include "common/file_error.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "roster/bet_sheets.h"
#include "roster/race_card.h"
#include "ui/error_report.h"
#include "ui/print_copies.h"

namespace qv {

using platform::MsgButtons;

bool reportRefundStopped(const RefundResult& result)
{
    // A Refused refund carries its reason in refusal; every other outcome that ends the command
    // carries it in failure.
    switch (result.outcome) {
    case RefundResult::Outcome::Done:
        return false;
    case RefundResult::Outcome::Refused:
        FileErrorReport(*result.refusal);
        return true;
    case RefundResult::Outcome::Unloaded:  // as the bets load reports its own failures
    case RefundResult::Outcome::Stopped:
    case RefundResult::Outcome::Failed:
    case RefundResult::Outcome::Unsure:  // the failure's note says the change was made
        FileErrorReport(*result.failure);
        return true;
    }
    // Reached only for a value outside the listed outcomes, which also ends the command.
    return true;
}

void reportRefundWarnings(const RefundResult& result, const QString& printTitle)
{
    if (result.backupWarning) FileErrorReport(*result.backupWarning);
    if (result.reloadWarning) FileErrorReport(*result.reloadWarning);
    if (result.printWarning) FileErrorReportAs(printTitle, *result.printWarning);
}

bool RunRaceCardImport()
{
    const RaceCardImport result = importRaceCard(state());
    // The import's messages come first, each under racecard::MessageTitle, then its failure, and
    // only a completed import shows its closing message.
    for (const QString& message : result.messages) platform::msgBox(message, MsgButtons::OK, racecard::MessageTitle);
    if (result.failure) FileErrorReport(*result.failure);
    if (!result.completed()) return false;
    platform::msgBox(*result.done);
    return true;
}

void ImportRaceCard()
{
    RunRaceCardImport();
}

void runPrintBetSheets(const QString& sheetMessage)
{
    const int copies = askCopies(betsheet::Title);
    // Zero copies means the copies prompt was dismissed, so nothing is printed.
    if (copies == 0) return;
    if (const std::optional<RuntimeError> failure = PrintBetSheets(state(), state(), sheetMessage, copies)) FileErrorReport(*failure);
}

}  // namespace qv
