#pragma once
// The bet sheet's grid and what it shows of the current race. The grid is
// one array of 126 cells by index: horse numbers 0-20, win amounts 21-41,
// place 42-62, show 63-83, row totals 84-104 and odds 105-125; row r is
// post r. Cell and total texts are plain numbers ("5", "7.25", "-2").
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/field_value.h"
#include "common/load_status.h"
#include "common/receipt_switch.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

namespace sheet {
constexpr int FirstNumberCell = 0;
constexpr int FirstWinCell = 21;
constexpr int FirstPlaceCell = 42;
constexpr int FirstShowCell = 63;
constexpr int FirstRowTotal = 84;
constexpr int FirstOddsCell = 105;
constexpr int CellCount = 126;

inline const QString Caption = QStringLiteral("Bet Sheet using local files");
// The receipt toggle's captions: the design caption and the two switched ones.
inline const QString PrintOff = QStringLiteral("Print Off");
inline const QString ReceiptsPrint = QStringLiteral("Receipts will print");
inline const QString ReceiptsDoNotPrint = QStringLiteral("Receipts will not print");
}  // namespace sheet

// Grid index of the cell of a kind (BetKind) and post: win 21-41, place
// 42-62, show 63-83.
inline int sheetCellIndex(int kind, int post) { return sheet::FirstWinCell - 1 + (kind - 1) * PostCount + post; }
inline int rowTotalCell(int post) { return sheet::FirstRowTotal - 1 + post; }
inline int oddsCell(int post) { return sheet::FirstOddsCell - 1 + post; }

// The kind (BetKind) and post of a win, place or show cell; none for the
// number, row-total and odds cells.
struct BetCell {
    int kind = 0;
    int post = 0;
};
std::optional<BetCell> betCellOf(int index);

// A cell or total after a click: its leading number plus the amount, as a
// plain number ("" and text without a number count 0).
QString addedCellText(const QString& text, double amount);

// A post takes amounts only while its name box shows a name that is not
// blank after trimming.
bool postTakesAmounts(const QString& shownName);

// The receipt toggle's caption for PrintReceipts and the run's printing
// (receiptsShown): none when the design caption stays.
std::optional<QString> receiptCaption(const FieldValue& printReceipts);

// One post of the sheet as the race load leaves it.
struct SheetRow {
    QString number;
    QString name;                         // "" for an empty post ("zzz" included)
    std::optional<std::uint32_t> colour;  // the name's pool colour; none: the default
    QString odds;
};

struct SheetRace {
    std::array<SheetRow, PostCount> rows;  // [0] = post 1
    // The first failure of the load. The rows read before it show their
    // horses; every row not read is empty (also in HorseTable), and no odds
    // are shown, so nothing of the race shown before stays on the sheet.
    LoadStatus status = LoadStatus::complete();
    // The horses file was read whole; bets may be placed on the field.
    bool fieldComplete = false;
    // The horses and bets loads that found something besides their records
    // (a backup holding more records than its live file, a part record at
    // the end of the bets file), for the sheet to show
    // (ui::reportLoadNotice).
    std::vector<LoadStatus> found;
};

// The race part of the bet sheet for CurrentRace: every pool number of
// HorseTable set to "0", the 21 records of the race's horses file into
// HorseTable, the race's bets loaded, ComputeWinOdds and the odds texts of PoolTable.
SheetRace LoadSheetRace(const EventSettings& event, RaceState& raceState);

}  // namespace qv
