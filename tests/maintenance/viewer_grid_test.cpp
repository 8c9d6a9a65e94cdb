#include "maintenance/viewer_grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/printer.h"
#include "platform/testing/recording_printer.h"

namespace qv {
namespace {

using platform::Printer;

std::vector<ViewerRow> rowsOf(const std::vector<QStringList>& cells)
{
    std::vector<ViewerRow> rows;
    int record = 0;
    for (const QStringList& c : cells) rows.push_back(ViewerRow{c, ++record});
    return rows;
}

std::vector<int> recordsOf(const std::vector<ViewerRow>& rows)
{
    std::vector<int> records;
    for (const ViewerRow& r : rows) records.push_back(r.record);
    return records;
}

TEST(ViewerSortTest, KeysFromTheClickedColumnToTheLastDecideInTurn)
{
    // Column 1 holds blank-signed numbers, texts and an empty cell; column 2
    // breaks ties.
    const std::vector<QStringList> cells = {
        {"1", " 10", "b"}, {"2", " 5", "a"}, {"3", " Bad", "c"}, {"4", " 5", "0"}, {"5", "", "z"}, {"6", " 7", "y"},
    };
    struct Case {
        const char* name;
        int first, last;
        GridSort code;
        std::vector<int> order;
    };
    const std::vector<Case> cases = {
        {"generic ascending: numbers as numbers, the rest as text", 1, 2, GridSort::GenericAscending, {5, 4, 2, 6, 1, 3}},
        {"generic descending", 1, 2, GridSort::GenericDescending, {3, 1, 6, 2, 4, 5}},
        {"numeric ascending: leading numbers, texts count 0", 1, 2, GridSort::NumericAscending, {3, 5, 2, 4, 6, 1}},
        {"numeric descending", 1, 2, GridSort::NumericDescending, {1, 6, 2, 4, 3, 5}},
        {"one key: equal keys keep their order", 1, 1, GridSort::GenericAscending, {5, 2, 4, 6, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<ViewerRow> rows = rowsOf(cells);
        sortViewerRows(rows, c.first, c.last, c.code);
        EXPECT_EQ(recordsOf(rows), c.order);
        // Whole rows move.
        for (const ViewerRow& r : rows) EXPECT_EQ(r.cells[0], QString::number(r.record));
    }
}

TEST(ViewerSortTest, OnlyAChosenDirectionSorts)
{
    EXPECT_EQ(gridSortFor("A", false), GridSort::GenericAscending);
    EXPECT_EQ(gridSortFor("D", false), GridSort::GenericDescending);
    EXPECT_EQ(gridSortFor("A", true), GridSort::NumericAscending);
    EXPECT_EQ(gridSortFor("D", true), GridSort::NumericDescending);
    EXPECT_FALSE(gridSortFor(" ", true));
    EXPECT_FALSE(gridSortFor(" ", false));
}

TEST(ViewerPrintTest, RowsAtTheirPositionsEachFollowedByAnEmptyLine)
{
    Printer::reset();
    platform::RecordingPrinter printer;
    const QStringList titles = {"Rec Nbr", "Btr Nbr", "Bettor", "Horse Nbr", "Horse Name", "Position", "Amount Bet"};
    const std::vector<QStringList> rows = {
        {"1", " 2", "A BETTOR NAME OF TWENTY FIVE", " 3", "A HORSE NAME OF TWENTY FIVE", " 1 Win  ", " 5"},
        {"2", " 2", "SMITH", " 3", "NORTHERN STAR", " 7 Bad Bet Type - Not 1,2, or 3", " 2"},
        {"", "", "", "", "", "", ""},
        {"", "", "", "", "", "Total Bets", "7"},
    };
    printViewerRows(titles, rows, true);
    ASSERT_EQ(printer.jobs(), 1);
    const auto at = [](const QStringList& cells) {
        QString line;
        const int positions[] = {0, 9, 24, 54, 64, 89, 99};
        for (int c = 0; c < cells.size(); ++c) {
            QString text = cells[c];
            if (c == 2 || c == 4) text = text.left(20);
            line = line.leftJustified(positions[c]) + text;
        }
        return line;
    };
    const QStringList expected = {
        "[font Courier New 8]",
        at(titles),
        "",
        // Every line after the titles is in Courier.
        "[font Courier 8]",
        at(rows[0]),
        "",
        // The bad-type text runs past position 100: the amount goes on a new line there.
        at(rows[1].mid(0, 6)),
        QString(99, ' ') + " 2",
        "",
        at(rows[2]),
        "",
        at(rows[3]),
        "",
    };
    EXPECT_EQ(printer.lines(0), expected);
    Printer::reset();
}

TEST(ViewerPrintTest, WithReceiptsOffTheJobStaysOpen)
{
    Printer::reset();
    platform::RecordingPrinter printer;
    printViewerRows({"Rec Number"}, {{"1"}}, false);
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_TRUE(Printer::jobOpen());
    Printer::reset();
}

}  // namespace
}  // namespace qv
