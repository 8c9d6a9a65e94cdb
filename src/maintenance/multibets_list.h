#pragma once
// The file viewer's list of the current race's exotic bets, and the removal
// of one of them from the live file and its backup.
#include <QString>
#include <cstddef>
#include <vector>

#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"
#include "exotics/multibets_file.h"
#include "maintenance/viewer_list.h"

namespace qv {

namespace viewer {
inline const QString MultibetsOpenDisplay = QStringLiteral("MultiBets Input");
inline const QString MultibetsOpenRelist = QStringLiteral("Multibets Input");
inline const QString MultibetsRecords = QStringLiteral("Bets Input");
inline const QString BadBettorNumber = QStringLiteral(" Bad Bettor Number");
inline const QString BadHorseNumber = QStringLiteral(" Bad Horse Number");
inline const QString BadBetAmount = QStringLiteral(" Bad Bet Amount");
}  // namespace viewer

// What the viewer read of an exotic bets file. Unlike readMultibets the
// viewer goes on past an item it cannot read, so that the operator sees
// every record the file holds.
struct MultibetsListing {
    std::vector<MultibetRecord> records;
    // Complete unless the file could not be opened or a read failed for
    // another reason than a bad item or the end of the file.
    LoadStatus status = LoadStatus::complete();
    // The file was opened (a failed status came from reading it).
    bool opened = false;
    // False after an item that is not a number (it counts as 0) or beyond
    // single precision, or a last record cut off by the end of the file or
    // a part record at its end (not listed).
    bool wholeRecords = true;
};

// Reads a race's live exotic bets file (the live bets journal closed first,
// the file closed again afterwards). FileContext is `openContext` while
// opening, then viewer::MultibetsRecords. Reports nothing. Room for
// `expected` records is taken at once (the count a rewrite just wrote).
MultibetsListing readMultibetsListing(const EventSettings& event, int race, const QString& openContext,
                                      size_t expected = 0);

// The grid of these records: an empty row, record k on grid row k + 1
// (labelled k + 1, as the operator has always seen it), then the total.
// Bettors are named from the roster entries (the first entry with the
// bettor's number). Sets file, race, widths, titles, rows and multibets.
ViewerList multibetsList(int race, std::vector<MultibetRecord> records, std::vector<BettorRecord> roster);

// The roster entries the viewer names bettors from: BettorTable rows up to
// the first whose number is the empty text.


// Lists the current race's live exotic bets file, fills RefundRows and
// RefundTypes with its records and AmountTotal with their sum. A missing
// file is a quiet failure with no rows at all. A CurrentRace that is no
// race, or capacities that cannot size the work tables, pass their error
// to the caller.
ViewerList DisplayMultibetFile(const EventSettings& event, RaceState& raceState, RosterState& roster);

// Removes record `record` of the shown exotic list from both files and lists
// the live file again. Refused unless `shown` is a complete exotic list of
// the current race. Record 0 or one out of range removes nothing but still
// rewrites both files (rewriteMultibetsPair). A failed rewrite changes
// nothing and gives a list of the titles alone carrying the failure; a
// backup holding more records refuses the removal; a live file that took
// the removal while its backup did not is listed with a warning. A live
// file that reads back whole holding the records written gives `shown`
// less the removed row (ViewerRemoval::lessRow), which is what the listing
// shows while the roster is the one `shown` was made with.
ViewerRemoval RemoveSelectedMultibet(const EventSettings& event, RaceState& raceState, RosterState& roster,
                                     const ViewerList& shown, int record);

}  // namespace qv
