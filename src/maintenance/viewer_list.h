#pragma once
// What the file viewer's grid shows: one display of a data file of the
// current race or of the roster, row by row, together with the records it
// was filled from, so that a removal rewrites exactly what the operator
// sees. Every display and removal of the viewer produces one of these; the
// screen only puts it into its grid.
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "common/file_pair.h"
#include "common/load_status.h"
#include "common/numbers.h"
#include "common/records.h"
#include "common/state_groups.h"
#include "common/step_result.h"
#include "exotics/multibets_file.h"

namespace qv {

namespace viewer {
inline const QString TotalBets = QStringLiteral("Total Bets");
// Why a removal was refused; no file was changed.
inline const QString RemoveBetRefused =
    QStringLiteral("Display the bet file or its backup for this race first - nothing was removed");
inline const QString RemoveMultibetRefused =
    QStringLiteral("Display the multi bets file for this race first - nothing was removed");
inline const QString RemoveBettorRefused =
    QStringLiteral("Display the bettor file or its backup first - nothing was removed");
inline const QString CantDeleteAnyBettor = QStringLiteral("Can't delete AnyBettor");
}  // namespace viewer

// Which file a display shows.
enum class ViewerFile { None, Bets, BetsBackup, Multibets, Bettors, BettorsBackup, Horses, HorsesBackup };

// One grid row below the title row.
struct ViewerRow {
    QStringList cells;  // columns 0, 1, ...; missing cells are empty
    // The record the row shows: its 1-based position among the list's
    // records (bets, multibets or bettors below); 0 for an empty row, a
    // totals row and every row of a list that removes nothing.
    int record = 0;
};

struct ViewerList {
    ViewerFile file = ViewerFile::None;
    int race = 0;                // the race of a per-race file; 0 for the roster files
    std::vector<int> widths;     // one per column, in twips (0: no width set)
    QStringList titles;          // row 0 from column 0; may be fewer than the columns
    std::vector<ViewerRow> rows; // grid rows 1, 2, ... in display order

    // Complete, or the failure that stopped the display (the rows filled
    // before it stay), titled with its own context; a failure with
    // `quiet` set is shown without a report (a missing live exotic bets file).
    LoadStatus status = LoadStatus::complete();
    bool quiet = false;
    // Every record was read whole (the exotic list goes on past a record
    // it cannot read; such a list may not be written back).
    bool wholeRecords = true;

    QString banner;                     // what the banner box shows afterwards
    std::optional<QString> caption;     // the list caption afterwards; none: unchanged

    // The records read, in file order, as a removal writes them back.
    std::vector<BetRecord> bets;
    std::vector<MultibetRecord> multibets;
    std::vector<BettorRecord> bettors;

    int columns() const { return static_cast<int>(widths.size()); }
    // A complete display of the file, every record read whole.
    bool complete() const { return status.isComplete() && wholeRecords; }
};

// What a removal from the shown list came to. Refused: nothing was written
// (`message` says why; also a backup holding more records than its live
// file). Done: the file was rewritten and `list` is what the grid shows now;
// when only the live file took the removal (its backup could not be written
// nor the live file put back), `warning` says so under the backup's title.
// Failed: the rewrite failed and changed nothing; `list` carries the
// failure.
struct ViewerRemoval {
    using Outcome = StepOutcome;
    Outcome outcome = Outcome::Refused;
    QString message;
    ViewerList list;
    std::optional<PairError> warning;
};

// A refused removal that leaves `shown` as the list.
ViewerRemoval refusedRemoval(const ViewerList& shown, const QString& message);

// The roster as the viewer's load (or its last bettor list) left it in
// BettorTable: rows 1.. up to the first whose number is empty. The bets and
// exotic bets lists name their bettors from it.
std::vector<BettorRecord> viewerRoster(const RosterState& roster);

// The label of a list row: plainNumberText of `label` at precision `p`,
// made straight from its digits (the lists label every one of thousands of
// rows).
QString rowLabel(int label, Precision p);

// A row's cells from these texts, each taken into its place once (the
// lists share one text among the many rows that show it).
template <class... Texts>
QStringList rowCells(Texts&&... texts)
{
    QStringList cells(static_cast<qsizetype>(sizeof...(Texts)));
    QString* cell = cells.data();
    ((*cell++ = QString(std::forward<Texts>(texts))), ...);
    return cells;
}

}  // namespace qv
