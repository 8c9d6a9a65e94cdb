#pragma once
// The current race's bets turned into pools and win odds, and the recovery
// of a missing bets file.
#include <QString>
#include <vector>

#include "common/file_pair.h"
#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

// File contexts of the bets load; the recovery acts only on the exact text
// of a failed open for reading ("Bets input", not "Bets Input").
namespace context {
inline const QString BetsOpen = QStringLiteral("Bets input");
inline const QString BetsRead = QStringLiteral("Bets Input");
inline const QString BetsAppend = QStringLiteral("Bets Append");
inline const QString BetsBackupAppend = QStringLiteral("Betsbackup Append");
inline const QString BetsOutput = QStringLiteral("Bets Output");
inline const QString BetsBackupOutput = QStringLiteral("Betsbackup Output");
// What a complete LoadRaceBets leaves as the file context, its last file
// call the reopening of the backup journal: the title of a step after the
// load that names none of its own.
inline const QString AfterBetsLoad = BetsBackupAppend;
}  // namespace context

// Reads the current race's bets file into BetTable, sums win, place, show and
// all money per post and in total into PoolTable (its odds column cleared to
// 0), sets NextBet, creates the race's bets file when it is missing (an
// existing backup is never touched) and leaves the bets file and its backup
// open for appending as the bet journals (common/bet_journals.h). Returns its
// failure, titled by the step it was met in, for the screen to report; the
// tables then hold what was read up to the failure, so a command that acts on
// the race's bets must be refused. A complete load whose backup holds more
// records than the bets file carries the backup-ahead notice
// (withBackupCheck), for the screen to show. A part record at the end of the
// bets file (common/appended_lines.h) is neither read nor counted (NextBet
// follows the whole records, and the backup check counts only those); the
// complete load reports it (LoadStatus::partRecord, error 62 "Bets Input").
// The other readers of bets files (BetsFileReader) leave it out as well.
LoadStatus LoadRaceBets(const EventSettings& event, RaceState& raceState);

// Fills the odds text of every post (PoolTable column 5) from the win money,
// the horses of one coupled entry counted as one betting interest: "" for a
// post without win money, else " K/ 1" with K from 1 to 99. Reports nothing:
// a failure (a pool number that is not a number: error 13; one outside the
// pool table: error 9; money beyond range: error 6) passes to the caller
// and leaves the odds column as it was.
void ComputeWinOdds(RaceState& raceState);

// The race's bets file read whole, the journals closed first and the file
// closed again however the read ends: FileContext is
// "Bets input" while the file is opened and "Bets Input" once it is open.
// With a limit, reading stops after that many records and *tooMany tells
// whether more followed. Failures (53 for a missing file) pass to the caller.
struct BetsFileRead {
    std::vector<BetRecord> records;
    bool tooMany = false;
};
BetsFileRead readBetsFile(const EventSettings& event, int race, int limit = -1);
// The same for the race's file of any bets base name (names::Bets or
// names::BetsBackup) with one FileContext for its open and its read, so that
// a missing file is never taken for the bet sheet's recoverable one.
BetsFileRead readBetsFileAs(const EventSettings& event, const QString& base, int race, const QString& context,
                            int limit = -1);

// The race's bets file and its backup as a pair: FileContext "Bets Output"
// and "Betsbackup Output".
FilePair betsPair(const EventSettings& event, int race);

// Replaces the race's bets file and then its backup, each whole, by these
// records in order, with the bet journals closed first, through rewritePair:
// a plain failure changed nothing (a failed backup puts the bets file back)
// unless it is changeMade (see rewritePair),
// PairError tells of a refusal (the backup holds more records) or of a bets
// file that holds the change while its backup could not take it.
void rewriteBetsPair(const EventSettings& event, int race, const std::vector<BetRecord>& records,
                     PairWrite write = PairWrite::Records);

// The bets of BetTable rows 1 to MaxBets whose bettor number is not 0, in
// row order: what a rewrite from the table writes.
std::vector<BetRecord> betTableRecords(const EventSettings& event, const RaceState& raceState);
// The rows of BetTable a scan for its bets goes through: up to MaxBets, and
// no further than the rows held when every row after them reads as no bet.
int betTableScanRows(const EventSettings& event, const RaceState& raceState);

// Called first in error branches: when the failure being handled is error 53
// met opening the bets file (its title exactly "Bets input"), closes the
// journals and creates the current race's missing bets files empty (an
// existing file is never touched); otherwise does nothing. A failure while
// creating passes to the caller.
void RecoverBetsFiles(const EventSettings& event, const RuntimeError& failure);

// The odds text of one betting interest from its win money and the race's
// total win money ("" when the interest has no win money). Error 6 for an
// amount that is not finite or, rounded to whole dollars, lies beyond the
// range of long long.
QString winOddsText(double interestMoney, double totalWinMoney);

}  // namespace qv
