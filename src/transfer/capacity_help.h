#pragma once
// Two capacity steps and the help text, procedures of the setup screen that
// nothing in the program calls: MaxBets and MaxBettors stepped through their
// series with the tables they size emptied, and the help text file
// "Horsehelp.txt" beside the event's settings file read for the help window and
// written back from it.
#include <QString>

#include "common/load_status.h"
#include "common/state_groups.h"

namespace qv {

namespace help {
inline const QString Context = QStringLiteral("Help Input");
inline const QString Caption = QStringLiteral("QUINTAVEL Help");
}  // namespace help

// MaxBets + 500, 5500 wrapping to 1000; BetTable, RefundRows and RefundTypes
// sized afresh (empty). Gives the caption "Number of Bets " & the value with
// its sign position (" 1500").
QString CycleMaxBets(EventSettings& event, RaceState& raceState);
// MaxBettors + 100, 1100 wrapping to 200; every table of MaxBettors rows
// sized afresh (empty). Gives "Number of Bettors " & the value likewise.
QString CycleMaxBettors(EventSettings& event, RosterState& roster, PayoffSession& payoff);

// The help text as the window shows it: a single blank, then every item of
// the file one after the other (a number with its sign position). A file
// that cannot be opened or read is a failed status (its failure titled
// "Help Input") and no text to show.
struct HelpText {
    QString text;
    LoadStatus status = LoadStatus::complete();
};
HelpText ReadHelpText(const EventSettings& event);

// Replaces the help file by one record holding the text as one quoted item
// (a double quote or line break in it is mended so the record stays whole).
// A failure passes to the caller.
void WriteHelpText(const EventSettings& event, const QString& text);

}  // namespace qv
