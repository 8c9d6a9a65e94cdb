#pragma once
// Clearing a data file for a new event: the guard of the commands that must
// wait for the bets to be cleared first, and the texts of clearing the
// roster, which both the setup screen ("Clear Bettors File") and the roster
// screen (CLEAR ALL BETTORS) do.
//
// The two guards differ on purpose. The setup screen's guarded commands
// (bettors and horses) wait for the bet files to have been cleared since the
// setup load (betsClearedThisVisit) and nothing more. The roster screen can
// be reached with bets placed since that clearing, so it also wants every
// race's bets file empty (rosterMayBeCleared): bets left there would pass to
// the new bettors who get the old numbers.
#include <QString>

#include "common/state_groups.h"

namespace qv {

namespace clearing {
inline const QString BetsFirst = QStringLiteral("Must clear Bets first");
// The title of every "Clear and initialize ...?" question.
inline const QString QuestionTitle = QStringLiteral("Initialize");
}  // namespace clearing

namespace rosterclear {
// The file context of clearing the roster and the title of its notes.
inline const QString Title = QStringLiteral("Clear Bettors");
inline const QString Question = QStringLiteral("Clear and initialize Bettor file?");
inline const QString Done = QStringLiteral("Bettor file cleared and initialized");
inline const QString DoneTitle = QStringLiteral("Initialize Bettor");
}  // namespace rosterclear

// Whether the bet files were cleared since the setup load: BetsCleared is
// anything but "no".
bool betsClearedThisVisit(const QString& betsCleared);

// True when no race's bets file in the event's data directory holds a
// record; a missing file holds none. Failures to read a file pass to the
// caller.
bool allBetFilesEmpty(const EventSettings& event);

// The roster screen's guard, under the file context "Clear Bettors": the
// event's bets were cleared on this visit (its BetsCleared) and no race's
// bets file holds a record. A file that cannot be read passes its failure
// to the caller with that context.
bool rosterMayBeCleared(const EventSettings& event);

}  // namespace qv
