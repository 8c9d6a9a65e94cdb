#pragma once
// What the roster screens show of their commands' logic: the reports of a
// refund (scratch or bettor deleted) and the race-card import with its
// messages.
#include <QString>

#include "roster/refunds.h"

namespace qv {

// Reports a refund that ended before its bets left the files, and returns
// true then: the command ends. A Done refund shows nothing here.
bool reportRefundStopped(const RefundResult& result);

// Reports, in this order, what a Done refund could not complete: a bets
// backup that could not follow the bets file, the pools and odds that could
// not be reloaded, and a printer that failed at the end of the list's job
// (titled `printTitle`).
void reportRefundWarnings(const RefundResult& result, const QString& printTitle);

// PRINT BET SHEETS: asks for the number of copies under betsheet::Title,
// prints them with the sheet message and reports a failure.
void runPrintBetSheets(const QString& sheetMessage);

// DOWNLOAD HORSES FROM LOCAL FILE: runs the race-card import (importRaceCard)
// and shows its messages, its failure or its closing message. True when it
// read the card to its end (or to race 12), so the horses screen loads again
// to show the new field; false after a failure, when the screen stays.
bool RunRaceCardImport();
// The same, for a caller that does not need to know how it ended.
void ImportRaceCard();

}  // namespace qv
