#pragma once
// "Clear/Refund RaceN Bets" on the main menu: the end of a race's betting.
// After one confirmation the race's win, place and show bets are refunded on
// paper (on request) and their files deleted, then its exotic bets likewise
// (always printed). Nothing is recreated here.
#include <QString>

#include "common/state_groups.h"
#include "maintenance/maintenance_questions.h"

namespace qv {

namespace clear_race {
inline const QString QuestionTitle = QStringLiteral("Bets");
inline const QString AlreadyTitle = QStringLiteral("Clear bets");
inline const QString PrintTitle = QStringLiteral("Clear Bets");
inline const QString ClearedTitle = QStringLiteral("Clear bet file");
inline const QString BetsAlreadyCleared = QStringLiteral("Bets already cleared");
inline const QString MultibetsAlreadyCleared = QStringLiteral("Multibets already cleared");
inline const QString PrintQuestion = QStringLiteral("Print refunds?");
inline const QString ListTitle = QStringLiteral("REFUND BETS ");
inline const QString BetsTotal = QStringLiteral("TOTAL BETS ");
inline const QString MultibetsTotal = QStringLiteral("TOTAL MULTIBETS ");
inline const QString MultibetsInput = QStringLiteral("Multibets Input");
// "Clear/Refund " & suffix & " Bets?", suffix & " Bet file cleared",
// suffix & " multibet file cleared".
QString question(const QString& raceSuffix);
QString betsCleared(const QString& raceSuffix);
QString multibetsCleared(const QString& raceSuffix);
}  // namespace clear_race

// The whole command for the current race, its questions and notes asked
// through `ask` in the command's order. The roster is read afresh (a missing
// or unreadable one stops the command before anything is printed or
// deleted); a missing bets file is created empty (an existing backup is left
// alone) and counts as cleared; a missing exotic bets file counts as cleared
// and nothing more is deleted. Any other failure stops the command and
// throws qv::RuntimeError, titled with the context it was met in: whatever
// was deleted stays deleted. The bet journals are left closed.
void ClearAndRefundRace(const EventSettings& event, RaceState& raceState, RosterState& roster,
                        const MaintenanceQuestions& ask);
// After a failure of the command, once the screen has shown it: the print
// job is ended unless receipts are off (a failure of the printer itself
// adds no second box).
void endRefundPrinting(const EventSettings& event);

}  // namespace qv
