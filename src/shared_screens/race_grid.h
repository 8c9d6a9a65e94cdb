#pragma once
// The grid of a race's 21 posts that the bet sheet and the race summary
// share: the column titles, 126 cells by index (horse numbers 0-20, win
// 21-41, place 42-62, show 63-83, row totals 84-104, odds 105-125), the
// 21 name boxes and the totals row, laid out on the left half of the screen.
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "betting/bet_sheet.h"
#include "common/records.h"
#include "ui/text_cell.h"

namespace qv {

struct RaceGrid {
    std::array<ui::TextCell*, sheet::CellCount> txtnumber{};
    std::array<ui::TextCell*, PostCount> txthorse{};
    ui::TextCell* txtwintot = nullptr;
    ui::TextCell* txtplacetot = nullptr;
    ui::TextCell* txtshowtot = nullptr;
    ui::TextCell* txttotaltot = nullptr;

    // The column total of a kind (BetKind): txtwintot, txtplacetot or txtshowtot.
    ui::TextCell* columnTotal(int kind) const;
    // Shows the horse number, the name and its pool colour (none: the
    // default background) of a post.
    void showHorse(int post, const QString& number, const QString& name, std::optional<std::uint32_t> colour);
    // Empties the money cells and row totals (21-104) and the four totals.
    void emptyMoney();
    // The boxes row by row where the grid stands in the Tab walk: each
    // post's number, name, win, place, show, total and odds, then the totals
    // row.
    QList<QWidget*> tabOrder() const;
};

// What the cells take: the bet sheet's win, place, show and odds cells take
// typing; everything else, and the whole grid of a display-only screen, is
// locked. A display-only grid shows its money as currency, in a size that
// fits five-figure amounts in the columns.
enum class GridTyping { Amounts, None };

// Builds the grid on `parent`. The odds column's title label is named
// `oddsTitleName` (the screens name it differently). Each box is announced
// by its column's title and its post ("$WIN, post 4"; the totals row by
// "TOTALS"), and Up and Down move within a column. A grid that takes
// amounts is one Tab stop, at a win, place or show cell, and Left and
// Right move along its rows (ui::linkGridAsOneStop); Tab walks a
// display-only grid box by box.
RaceGrid buildRaceGrid(QWidget* parent, const char* oddsTitleName, GridTyping typing);

}  // namespace qv
