#pragma once
// The four removable-drive transfers of a multiple-computer event. The main
// computer puts its roster and race fields on a drive, each satellite loads
// them from it; after the race each satellite puts its bets on the drive and
// the main computer adds them to its own bets files.
//
// The drive holds one copy of each file at its top level, named like the
// data-directory files and in their record formats: "Bettors", "Horses
// RaceN" (21 records) and "Bets RaceN". Every save replaces what was there.
//
// Each transfer asks its role question first; on No it shows the refusal and
// changes nothing. On Yes it sets both role flags and runs. A file failure
// ends the transfer, leaving the files already written as they are; the
// screens (transfer_handlers.h) show the questions, the messages and the
// error report.
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "common/horses_file.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

namespace transfermsg {
inline const QString IsMain = QStringLiteral("Is this the main computer");
inline const QString IsSatellite = QStringLiteral("Is this a satellite computer?");
inline const QString OnlyMain = QStringLiteral("Only permitted on main computer");
inline const QString OnlySatellite = QStringLiteral("Only permitted on satellite computer");
inline const QString NoMultibets = QStringLiteral("Multibet files are not imported/exported");
inline const QString NoDrive = QStringLiteral("No thumb drive selected");
inline const QString SavedBettorsHorses = QStringLiteral("All Horses and Bettors written to thumb drive");
inline const QString LoadedBettorsHorses = QStringLiteral("All Horses and Bettors written to satellite computer");
inline const QString SavedBets = QStringLiteral("Satellite computer Bets written to thumb drive");
inline const QString AddedBets = QStringLiteral("Satellite computer bets added to main computer");
inline const QString ExportTitle = QStringLiteral("Export");
inline const QString ImportBetsTitle = QStringLiteral("Import Bets");
// Opening line of the report of files that could not be written.
inline const QString NotAllWritten = QStringLiteral("Not everything was written - these files were not:");
// Opening line of the report of bet records left out of an addition.
inline const QString BadBets = QStringLiteral("These bet records are not valid and were not added:");
}  // namespace transfermsg

// The role a transfer runs in once its question had Yes: both flags take it.
enum class TransferRole { Main, Satellite };
void takeTransferRole(EventSettings& event, TransferRole role);

// The data directory's roster and the fields of races 1 to 12 put at the
// root of a drive ("E:", "A:"): the roster as it travels (rows deleted in
// memory left out), each field with blank posts where its horses file has
// none; a missing horses file gives 21 blank posts, a short one keeps the
// posts read and blank ones after them. A roster that cannot be read or
// written, or a horses file that cannot be read, passes to the caller; a
// field the drive does not take is named in notWritten and the next race
// goes on.
//
// The read of each horses file runs under "Horses input" set before each
// race (EachRace), or set once before race 1 (OnceForAll: the export disk),
// so that the read of races 2 to 12 runs under the "Horses output" the
// write of the race before left, and a failure carries that title.
enum class FieldsInputContext { EachRace, OnceForAll };
void putRosterAndFieldsOnDrive(const EventSettings& event, RaceState& raceState, RosterState& roster,
                               const QString& drive, QStringList& notWritten, FieldsInputContext inputContext);

// Satellite: the drive's "Bettors" and "Horses" of races 1 to 12 into the
// data directory, each also into its backup twin ("Bettorsbackup",
// "Horsesbackup RaceN"). Missing and short horses files as above. Returns
// the files that could not be written, the next race going on after each;
// a file that cannot be read, or a roster not written, passes to the caller.
QStringList takeBettorsHorsesFromDrive(const EventSettings& event, RaceState& raceState, RosterState& roster,
                                       const QString& drive);
// Its two steps: the roster, then the field of one race (a file not written
// named in notWritten).
void takeBettorsFromDrive(const EventSettings& event, RosterState& roster, const QString& drive);
void takeFieldFromDrive(const EventSettings& event, RaceState& raceState, const QString& drive, int race,
                        QStringList& notWritten);

// Satellite: every record of its "Bets" of races 1 to 12 onto the drive; a
// race without a bets file gives an empty drive file, so that bets left on
// the drive by an earlier save are never added twice. A failure passes to
// the caller.
void putBetsOnDrive(const EventSettings& event, const QString& drive);

// Main computer: the drive's "Bets" of races 1 to 12 appended to the data
// directory's "Bets" and "Betsbackup" of each race. A record outside bettor 1
// to MaxBettors, post 1 to 21, kind 1 to 3 or amount 0.01 to 1000 is left out
// and named in badBets. A missing drive file is a file error; a failure
// passes to the caller, badBets holding the records left out until then.
void addDriveBets(const EventSettings& event, const QString& drive, QStringList& badBets);
// The same for one race.
void addRaceDriveBets(const EventSettings& event, const QString& drive, int race, QStringList& badBets);

// ------------------------------------------------------------------
// Readers and writers of drive files, shared with the floppy import.

// HorseTable rows 1 to 21 as blank posts: post, pool 0, "", "".
void blankHorseTable(RaceState& raceState);
// The data directory's horses file of a race into HorseTable over blank
// rows: a missing file leaves them, a short one keeps the rows read. Other
// failures pass on.
void readDataHorses(const EventSettings& event, RaceState& raceState, int race);
// Up to 21 records of a horses file outside the data directory, in post
// order, stopping where the file ends (also inside a record); none when the
// file is missing. Other failures pass on.
std::optional<std::vector<HorseRecord>> readHorseRecordsAt(const QString& path);
// The same into HorseTable over blank rows.
void readHorsesAt(RaceState& raceState, const QString& path);
// HorseTable rows 1 to 21 as lines, every item of its own kind.
QByteArray horseTableBytes(const RaceState& raceState);

// One bet read from a drive: its items as read, and the record when all
// four are numbers. `line` holds the record's bytes (CR LF included) when
// they stand in the file as the record writer writes the record, four whole
// numbers that are written back digit for digit, so that a bet kept as it
// is may be copied as it stands; it is empty for any other record, and
// lives only as long as the read that gives it.
struct DriveBet {
    std::array<FieldValue, 4> items;
    bool numeric = true;
    BetRecord record;
    QByteArrayView line;
};
// Every bet of a drive's bets file, read under "Bets read", each without
// its line (which would outlive the read's bytes). More than
// `limit` records (when limit >= 0) is error 9; other failures (53 missing,
// 62 a record cut short) pass on.
std::vector<DriveBet> readDriveBets(const QString& path, int limit = -1);
// The same read handing each bet to `take` as it comes, in file order, so
// that no list of them is kept; a failure comes after the bets before it.
void forEachDriveBet(const QString& path, int limit, const std::function<void(const DriveBet&)>& take);
// The same, `opened` told the file's length in bytes once it is read in,
// before the first bet.
void forEachDriveBet(const QString& path, int limit, const std::function<void(qsizetype fileBytes)>& opened,
                     const std::function<void(const DriveBet&)>& take);
namespace detail {

// Whether x is a whole number from low to high. The range first: within it,
// a number far below 2^53 is whole when it comes back the same from a whole
// number (no call to floor).
inline bool wholeIn(double x, double low, double high)
{
    if (!(x >= low && x <= high)) return false;
    if (std::fabs(x) >= 9.0e15) return x == std::floor(x);
    return x == static_cast<double>(static_cast<long long>(x));
}

}  // namespace detail

// A bet record fit to be added to a bets file: bettor 1 to maxBettors, post
// 1 to 21, kind 1 to 3, all whole, and amount 0.01 to 1000.
// (Inline: the floppy import checks every bet of a disk with it.)
inline bool validBet(const BetRecord& r, double maxBettors)
{
    return detail::wholeIn(r.bettor, 1, maxBettors) && detail::wholeIn(r.post, 1, PostCount) &&
           detail::wholeIn(r.kind, BetKind::Win, BetKind::Show) && r.amount >= 0.01f && r.amount <= 1000.0f;
}
// Appends bet record lines to a bets file (a missing file is created,
// a part record at its end cut away first) and closes it with the lines on
// the disk, under the file context given. A failed write, sync or close
// passes to the caller and leaves the file as it was (the lines are cut
// back); when that cut-back fails, its failure passes instead, saying that
// the file may now end in a part record.
void appendTo(const QString& path, const QByteArray& bytes, const QString& context);
// The line naming a bet left out of an addition: "Bets Race1 record 3: 2, 9, 1, 5".
QString badBetLine(const QString& fileName, int recordNumber, const DriveBet& bet);

}  // namespace qv
