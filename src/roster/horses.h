#pragma once
// What the horses screen does with the field of the current race besides
// showing it: its texts, the checks before a save, and the writing of the
// race's horses file and backup twin from the screen's rows.
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "common/horses_file.h"
#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

namespace horses {
inline const QString Title = QStringLiteral("Horses");
inline const QString OutputContext = context::HorsesOutput;
inline const QString BackupOutputContext = context::HorsesBackupOutput;
inline const QString SaveQuestion = QStringLiteral("Update Horses?");
inline const QString PoolRangeMessage = QStringLiteral("Pool number must be between 0 and 9");
}  // namespace horses

// The four boxes of one post's row as the screen shows them.
struct HorseRow {
    QString post;
    QString pool;
    QString number;
    QString name;
};
using HorseRows = std::array<HorseRow, PostCount>;  // [0] = post 1

// A row as the screen is laid out: post "k", pool "0", number and name one
// blank each, except the first row's name, which is empty.
HorseRow designRow(int post);

// The instructions beside the rows: ten paragraphs separated by a blank line.
QString horsesInstructions();

// The bet-sheet message shown until the operator keeps one of their own.
QString defaultSheetMessage();

// A pool box passes when its text lies from "0" to "9" in character order
// (so "" and a leading blank fail) and is a whole number from 0 to 9.
bool poolTextPasses(const QString& text);
// The first post, 1 to 21, whose pool box fails; none when all pass.
std::optional<int> firstFailingPool(const HorseRows& rows);

// The message for the first post whose horse number or name cannot be
// stored: a double quote, a line break or a character outside the files'
// code page ("Post 5: " and the shared message of storableTextProblem), or a
// name that the loads would take for an empty post (isEmptySlotName: the
// exotic screen stops reading the field there); none when every row can be
// stored.
std::optional<QString> rowsTextProblem(const HorseRows& rows);
// The message, after "Post k: ", for a name that marks an empty post.
QString emptySlotNameProblem();

// What the horses screen shows when its rows may not be written: a message
// box (its title; none for the program's) and, for a failing pool, the post
// whose pool box is set back to "0".
struct HorseRowsRefusal {
    QString message;
    std::optional<QString> title;
    std::optional<int> poolReset;

    friend bool operator==(const HorseRowsRefusal&, const HorseRowsRefusal&) = default;
};
// The checks of every command that writes the rows (UPDATE HORSES, leaving
// with a save, the scratch), in their order: the pools first
// (firstFailingPool, "Pool number must be between 0 and 9" titled "Horses"),
// then the numbers and names (rowsTextProblem, under the program's title).
// None when the rows may be written.
std::optional<HorseRowsRefusal> horseRowsRefusal(const HorseRows& rows);

// Reads the current race's horses file into HorseTable (ReadHorsesFile),
// `shown(post, record)` running for each record read, under the file
// context "Horses input". A current race that is not a number is the
// load's failure too.
LoadStatus ReadCurrentField(const EventSettings& event, RaceState& raceState,
                            const std::function<void(int post, const HorseRecord&)>& shown);

// True for a load that failed because the horses file itself is missing or
// holds fewer than 21 records (error 53 or 62 met reading it): the load then
// rebuilds the file from the rows.
bool fieldIsMissingOrShort(const LoadStatus& load);

// Rewrites the current race's horses file, then its backup twin, with one
// record per row (rewritePair): four texts, the number padded with blanks to
// two characters. Once the horses file holds the rows, HorseTable columns 2
// to 4 of each post take the pool, the number as typed and the name, and
// `rowWritten(post)` runs. FileContext names the file being written; a
// failure passes to the caller: a plain one changed nothing, a PairError
// refused (the backup holds more records) or left the new rows in the
// horses file alone (the table then follows it).
void SaveHorseRows(const EventSettings& event, RaceState& raceState, const HorseRows& rows,
                   const std::function<void(int post)>& rowWritten);

// The load's repair of a missing or short horses file: rewrites the horses
// file alone from the rows, number unformatted, with HorseTable columns 2 to
// 4 and `rowWritten` as above. A failure carries the context "Horses
// output", whatever step of the write failed.
void RebuildHorsesFile(const EventSettings& event, RaceState& raceState, const HorseRows& rows,
                       const std::function<void(int post)>& rowWritten);

// True when the current race has bets: the amount of BetTable's first row
// is not 0.
bool raceHasBets(const RaceState& raceState);

// CLEAR HORSES: rewrites the current race's horses file with post k as a
// number, pool "0" and an empty number and name, and puts the same into
// HorseTable record by record. The backup twin is not written. A failure
// carries the context "Horses output".
void WriteClearedField(const EventSettings& event, RaceState& raceState);
// RaceSuffix of the current race followed by " Horse file cleared".
QString clearedMessage(const EventSettings& event);

}  // namespace qv
