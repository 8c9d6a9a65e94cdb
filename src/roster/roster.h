#pragma once
// The rules of adding bettors to the roster, shared by the roster screen and
// the bettor-name import: the form of a name, the duplicate test, the room
// in the roster and the placing of a new bettor, and the roster screen's
// clearing write (its guard is common/clear_guard.h).
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/state_groups.h"

namespace qv {

namespace rostermsg {
inline const QString NameErrorTitle = QStringLiteral("Name error");
inline const QString Duplicate = QStringLiteral("Duplicate bettor name");
inline const QString Full = QStringLiteral("Bettor list is full");
}  // namespace rostermsg

// The upper-case form of a name, letter by letter: a letter whose capital is
// not a single character of the files' code page (as the capital of "ÿ" or
// "µ") stays as it is, so the name keeps its length.
QString upperBettorName(const QString& name);

// The message for a name that cannot be stored in the roster file: a double
// quote, a line break or a character outside the files' single-byte code
// page (Latin-1), as storableTextProblem words it. Nothing when the name can
// be stored.
std::optional<QString> bettorNameProblem(const QString& name);

// The first roster row whose name equals `name` exactly (letter case and
// blanks count), 0 when there is none.
int findBettorRow(const RosterState& roster, const QString& name);

// The names of every roster row as findBettorRow compares them, in row
// order (repeats included), for testing many names at once.
QStringList rosterComparedNames(const RosterState& roster);

// Whether `count` new bettors fit: a new bettor goes into the row of its
// number, NextBettor and on.
bool rosterHasRoomFor(const RosterState& roster, int count);

// Puts a new bettor into row NextBettor with number NextBettor and raises
// NextBettor by 1. The caller has checked the duplicate test and the room.
void placeBettor(RosterState& roster, const QString& name);

// The names of the roster rows that hold a bettor, in row order.
QStringList rosterNames(const RosterState& roster);
// The same names in the order of the roster screen's name list
// (bettorNameLess; equal names in row order).
QStringList sortedRosterNames(const RosterState& roster);

// The order of the name list: letters without regard to case, then the
// exact characters; blanks and punctuation by their character codes.
bool bettorNameLess(const QString& a, const QString& b);

// CLEAR ALL BETTORS' write: the event's data directory made when it is
// missing, then the roster cleared (clearRosterFiles). A failure of either
// passes to the caller with the context "Clear Bettors".
void clearRoster(const EventSettings& event, RosterState& roster);

}  // namespace qv
