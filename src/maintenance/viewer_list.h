#pragma once
// What the file viewer's grid shows: one display of a data file of the
// current race or of the roster, row by row, together with the records it
// was filled from, so that a removal rewrites exactly what the operator
// sees. Every display and removal of the viewer produces one of these; the
// screen only puts it into its grid.
#include <QString>
#include <QHash>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/file_pair.h"
#include "common/horses_file.h"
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

// The texts a list's cells show, each distinct text held once: a row
// refers to a text by its place here, so that thousands of rows showing a
// few thousand texts hold no strings of their own. A cell may instead hold
// a row label, a whole number made into its plain form only when it is
// read. Place 0 is the empty text.
class ViewerTexts {
public:
    // A cell that holds the label `n` (below LabelCell) rather than a text.
    static constexpr uint32_t LabelCell = 0x80000000u;
    static constexpr uint32_t label(uint32_t n) { return LabelCell | n; }
    static constexpr bool isLabel(uint32_t cell) { return (cell & LabelCell) != 0; }
    static constexpr uint32_t labelOf(uint32_t cell) { return cell & ~LabelCell; }

    ViewerTexts() : ViewerTexts(Precision::Single) {}
    explicit ViewerTexts(Precision labels);

    // The place of this text, added when it is not held yet.
    uint32_t add(const QString& text);
    // This text at a new place, not looked for among those held: for a
    // text put into a copy of a list made already (a removal's new total),
    // whose lookup table the copy then goes on sharing with the list.
    uint32_t append(const QString& text);
    // The text a cell shows.
    QString text(uint32_t cell) const;
    // The text at a place (no label).
    const QString& at(uint32_t place) const { return texts_[place]; }
    // How many texts are held: places 0 to size() - 1.
    size_t size() const { return texts_.size(); }
    // The precision the labels are shown at.
    Precision labels() const { return labels_; }

private:
    std::vector<QString> texts_;
    QHash<QString, uint32_t> places_;
    Precision labels_;
};

// One grid row below the title row.
struct ViewerRow {
    static constexpr int MaxColumns = 7;
    // Columns 0 .. count - 1 (ViewerTexts cells); the cells after them are
    // empty.
    std::array<uint32_t, MaxColumns> cells{};
    int count = 0;
    // The record the row shows: its 1-based position among the list's
    // records (bets, multibets or bettors below); 0 for an empty row, a
    // totals row and every row of a list that removes nothing.
    int record = 0;

    uint32_t cell(int column) const { return column < count ? cells[static_cast<size_t>(column)] : 0; }
};

struct ViewerList {
    ViewerFile file = ViewerFile::None;
    int race = 0;                // the race of a per-race file; 0 for the roster files
    std::vector<int> widths;     // one per column, in twips (0: no width set)
    QStringList titles;          // row 0 from column 0; may be fewer than the columns
    std::vector<ViewerRow> rows; // grid rows 1, 2, ... in display order
    ViewerTexts texts;           // what the rows' cells show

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

    // What the rows' bettor and horse names were made from (the bets and
    // exotic bets lists): the roster entries and the race's horses. A
    // removal keeps the rows shown only while a fresh listing would name
    // them the same.
    std::shared_ptr<const std::vector<BettorRecord>> roster;
    std::optional<HorseRecords> horses;

    // The records read, in file order, as a removal writes them back.
    std::vector<BetRecord> bets;
    std::vector<MultibetRecord> multibets;
    std::vector<BettorRecord> bettors;

    int columns() const { return static_cast<int>(widths.size()); }
    // The texts of a row's cells (0 = grid row 1), as many as it holds.
    QStringList rowTexts(size_t row) const;
    // Appends a row of these texts (at most ViewerRow::MaxColumns).
    void appendRow(const QStringList& cells, int record = 0);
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
// A done removal whose file read back holds exactly the records the shown
// list kept gives `list` as `shown` less the removed row (lessRow, a grid
// row from 1; 0 when no row went), relabelled as a fresh listing labels
// it, so that the grid need only take out that row; with lessRow unset the
// file was listed anew.
struct ViewerRemoval {
    using Outcome = StepOutcome;
    Outcome outcome = Outcome::Refused;
    QString message;
    ViewerList list;
    std::optional<PairError> warning;
    std::optional<int> lessRow;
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

// The same entries: each field of the same kind, and the same number to
// its bits or the same text.
bool sameRoster(const std::vector<BettorRecord>& a, const std::vector<BettorRecord>& b);
bool sameHorses(const HorseRecords& a, const HorseRecords& b);

// `shown` less the row of record `record` (none when no row shows it), as a
// fresh listing of the records it keeps shows them: the rows below move up,
// and their records and row labels are one less. The rest is `shown`'s.
// `row` is set to the grid row that went (from 1), 0 when none did.
ViewerList withoutRecord(const ViewerList& shown, int record, int& row);

}  // namespace qv
