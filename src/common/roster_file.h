#pragma once
// The bettor roster files "Bettors" and "Bettorsbackup" of the data
// directory, and the program-wide roster they fill (BettorTable, NextBettor).
// Every screen that lists, adds or pays bettors reads the roster through
// here, and every writer of the roster pair writes it through here.
#include <QString>
#include <vector>

#include "common/file_pair.h"
#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

namespace context {
inline const QString BettorsInput = QStringLiteral("Bettors input");
inline const QString BettorsOutput = QStringLiteral("Bettors output");
inline const QString BettorsBackupOutput = QStringLiteral("Bettorsbackup output");
inline const QString BettorNumbersInput = QStringLiteral("Bettor numbers input");
}  // namespace context

// What a reader does when the Bettors file is missing.
enum class MissingRoster {
    Create,  // create it empty and read it: an empty roster; but while
             // "Bettorsbackup" holds records, error 53 as with Fail
    Fail,    // error 53
};

// Reads the Bettors file into BettorTable: every row is emptied first
// (number 0, name ""), then record i goes into row i, both items kept as
// read; NextBettor becomes the last record's number + 1 (1 for an empty
// file). FileContext is "Bettors input". A failure ends the read and is
// returned, not reported; the rows keep what was read before it and
// NextBettor is left at 1: 62 for a file that ends inside a record, 13 for
// a bettor number that is not a number, 9 for more records than the table
// has rows. A complete read whose backup holds more records than the
// Bettors file (an empty one above all) carries the backup-ahead notice.
LoadStatus readRoster(const EventSettings& event, RosterState& roster, MissingRoster missing = MissingRoster::Create);

// Row states of the roster. An empty row has number 0; a row deleted during
// a visit has number 999 and no name. A bettor whose own number is 999 keeps
// its name and is a bettor.
bool isBettorRow(const RosterState& roster, int row);
bool isEmptyRosterRow(const RosterState& roster, int row);

// The bettor rows of BettorTable as records, in row order: every row the
// table holds but the empty and the deleted ones, as the Bettors file gets
// them.
std::vector<BettorRecord> recordsOfBettorRows(const RosterState& roster);

// Rows 1 to `last` of BettorTable as they stand, empty and deleted rows
// included, in row order: every copy of the roster taken out of the table
// for a list or a sort. A `last` past the table is error 9.
std::vector<BettorRecord> bettorTableRows(const RosterState& roster, int last);
// The rows of BettorTable in use: MaxBettors, but no more than the table
// holds (error 13 for a MaxBettors that is not a number).
int bettorRowsInUse(const EventSettings& event, const RosterState& roster);
// The rows of BettorTable in use as they stand (bettorRowsInUse), empty and
// deleted rows included, as entries in row order: the roster of the refund
// lists and the bettor listing. A bettor number that is not a number is
// error 13.
std::vector<BettorEntry> entriesOfRowsInUse(const EventSettings& event, const RosterState& roster);

// The records of a roster file (live or backup, here or on another
// computer's disk) as read, in file order, without touching the program-wide
// roster; FileContext becomes `readContext`. Failures pass to the caller: 53
// for a missing file, 62 for a file that ends inside a record, and 9 for
// more than `limit` records when limit >= 0.
std::vector<BettorRecord> readRosterRecords(const QString& path, const QString& readContext = context::BettorsInput,
                                            int limit = -1);

// Replaces a roster file (live or backup) by these records in one
// whole-file replace: a failure leaves the old file whole.
void writeRosterFile(const QString& path, const std::vector<BettorRecord>& records);

// "Bettors" and "Bettorsbackup" as a pair: FileContext "Bettors output" and
// "Bettorsbackup output".
FilePair rosterPair(const EventSettings& event);

// Rewrites "Bettors", then "Bettorsbackup", with the bettor rows of
// BettorTable through rewritePair; empty and deleted rows are left out. A
// plain failure changed nothing (a failed backup puts Bettors back) unless
// it is changeMade (see rewritePair);
// PairError tells of a refusal (the backup holds more bettors) or of a
// Bettors file that holds the new roster while its backup could not take it.
void writeRosterPair(const EventSettings& event, const RosterState& roster);
// The same with these records in place of the roster's.
void writeRosterPair(const EventSettings& event, const std::vector<BettorRecord>& records,
                     PairWrite write = PairWrite::Records);

// Clears the roster of a new event: rewrites the roster pair with AnyBettor
// alone (rewritePair, a clear: never refused for a fuller backup); then
// BettorTable holds AnyBettor in row 1 and empty rows after it, and
// NextBettor is 2. A failure passes to the caller with the tables
// unchanged: a plain one changed nothing, a PairError (LiveChanged) left
// Bettors cleared and its backup as it was.
void clearRosterFiles(const EventSettings& event, RosterState& roster);

// The highest bettor number held by any race's bets file (item 1 of each
// record) or exotic bets file (item 6 of each record); 0 when there is none.
// A missing file holds none, items that are not numbers are passed over and
// a short last record ends the file. FileContext is "Bettor numbers input";
// any other failure (an unreadable file) passes to the caller.
double highestBettorInBetFiles(const EventSettings& event);

// Raises NextBettor after a roster read so that the next bettor added gets a
// number no one holds: above every number in the roster and in the bet
// files (a bettor deleted from the end of the roster may still have bets
// in other races), and past every row the read filled, as a new bettor goes
// into the row of its number. Failures of the bet-file scan pass to the
// caller with NextBettor unchanged.
void raiseNextBettorPastNumbersInUse(const EventSettings& event, RosterState& roster);

}  // namespace qv
