#include "maintenance/viewer_grid.h"
#include "maintenance/viewer_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "common/numbers.h"

#include "platform/printer.h"
#include "platform/testing/recording_printer.h"

namespace qv {
namespace {

// Row labels are made from their digits; they read as plainNumberText at
// both precisions, past what a single keeps whole too.
TEST(RowLabel, ReadsAsThePlainTextOfItsNumber)
{
    for (const int label : {0, 1, 2, 9, 10, 99, 20001, 200001, 1000001, 9999999, 10000000, 16777216, 16777217,
                            123456789, 2147483647, -1, -20000}) {
        for (const Precision p : {Precision::Single, Precision::Double}) {
            SCOPED_TRACE(label);
            EXPECT_EQ(rowLabel(label, p), plainNumberText(label, p));
        }
    }
}

using platform::Printer;

// Rows of these cells, showing records 1, 2, ...; column 0 holds the
// record's number, which the list keeps as a row label as the displays do.
ViewerList listOf(const std::vector<QStringList>& cells)
{
    ViewerList list;
    int record = 0;
    for (const QStringList& c : cells) {
        list.appendRow(c, ++record);
        if (!c.isEmpty() && c[0] == QString::number(record))
            list.rows.back().cells[0] = ViewerTexts::label(static_cast<uint32_t>(record));
    }
    return list;
}

std::vector<int> recordsOf(const std::vector<ViewerRow>& rows)
{
    std::vector<int> records;
    for (const ViewerRow& r : rows) records.push_back(r.record);
    return records;
}

struct SortCase {
    const char* name;
    int first, last;
    GridSort code;
    std::vector<int> order;
};

// Sorts the rows of these cells (record number in column 0) by each case and
// checks the order of the records; whole rows move.
void expectSortedOrders(const std::vector<QStringList>& cells, const std::vector<SortCase>& cases)
{
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerList list = listOf(cells);
        sortViewerRows(list.texts, list.rows, c.first, c.last, c.code);
        EXPECT_EQ(recordsOf(list.rows), c.order);
        for (const ViewerRow& r : list.rows) EXPECT_EQ(list.texts.text(r.cell(0)), QString::number(r.record));
    }
}

TEST(ViewerSortTest, KeysFromTheClickedColumnToTheLastDecideInTurn)
{
    // Column 1 holds blank-signed numbers, texts and an empty cell; column 2
    // breaks ties.
    const std::vector<QStringList> cells = {
        {"1", " 10", "b"}, {"2", " 5", "a"}, {"3", " Bad", "c"}, {"4", " 5", "0"}, {"5", "", "z"}, {"6", " 7", "y"},
    };
    const std::vector<SortCase> cases = {
        {"generic ascending: numbers as numbers, the rest as text", 1, 2, GridSort::GenericAscending, {5, 4, 2, 6, 1, 3}},
        {"generic descending", 1, 2, GridSort::GenericDescending, {3, 1, 6, 2, 4, 5}},
        {"numeric ascending: leading numbers, texts count 0", 1, 2, GridSort::NumericAscending, {3, 5, 2, 4, 6, 1}},
        {"numeric descending", 1, 2, GridSort::NumericDescending, {1, 6, 2, 4, 3, 5}},
        {"one key: equal keys keep their order", 1, 1, GridSort::GenericAscending, {5, 2, 4, 6, 1, 3}},
    };
    expectSortedOrders(cells, cases);
}

// Each row's keys are taken once before the sort; the order must be the one
// the cells compared pair by pair give: blanks around a number (" 5", "5 ")
// make it no other number but a different text, "nan", "inf" and "1e999"
// are texts while "1e1" is ten, "-0" equals "0", empty and blank cells and
// cells a short row lacks are texts too, ties on the clicked column go to the
// later columns and full ties keep their order. Numbers against texts is no
// true order ("2" < "10" < "1a" < "2"); the rows come out as the stable
// sort's comparisons of those pairs leave them.
TEST(ViewerSortTest, KeysTakenOnceOrderAsTheCellsDo)
{
    const std::vector<QStringList> cells = {
        {"1", " 5", "b"},  {"2", "5", "a"},   {"3", "5 ", "a"},   {"4", "nan", "x"},   {"5", "inf", "x"},
        {"6", "", "c"},    {"7", "  ", "c"},  {"8", "1e1", "z"},  {"9", "10", "y"},    {"10", "-0", "d"},
        {"11", "0", "d"},  {"12"},            {"13", "2", "e"},   {"14", "1a", "e"},   {"15", " 3x", "f"},
        {"16", "5", "a"},  {"17", "1e999", "g"}, {"18", "-inf", "g"}, {"19", "0x10", "h"}, {"20", "+5", "a"},
    };
    const std::vector<SortCase> cases = {
        {"generic ascending", 1, 2, GridSort::GenericAscending, {12, 6, 7, 15, 10, 11, 2, 3, 20, 1, 18, 19, 9, 14, 8, 17, 13, 16, 5, 4}},
        {"generic descending", 1, 2, GridSort::GenericDescending, {4, 5, 8, 9, 1, 2, 3, 16, 13, 17, 14, 19, 10, 11, 18, 20, 15, 7, 6, 12}},
        {"numeric ascending", 1, 2, GridSort::NumericAscending, {4, 5, 6, 7, 10, 11, 12, 18, 19, 8, 14, 17, 13, 15, 1, 2, 3, 16, 20, 9}},
        {"numeric descending", 1, 2, GridSort::NumericDescending, {9, 1, 2, 3, 16, 20, 15, 13, 8, 14, 17, 4, 5, 6, 7, 10, 11, 12, 18, 19}},
        {"generic, the clicked column only", 1, 1, GridSort::GenericAscending, {6, 12, 7, 15, 10, 11, 1, 2, 3, 20, 18, 19, 14, 8, 9, 17, 13, 16, 5, 4}},
        {"numeric, the clicked column only", 1, 1, GridSort::NumericAscending, {4, 5, 6, 7, 10, 11, 12, 18, 19, 8, 14, 17, 13, 15, 1, 2, 3, 16, 20, 9}},
        {"generic, from the tie-breaking column", 2, 2, GridSort::GenericDescending, {8, 9, 4, 5, 19, 17, 18, 15, 13, 14, 10, 11, 6, 7, 1, 2, 3, 16, 20, 12}},
        {"generic, columns past every cell", 3, 4, GridSort::GenericAscending, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    expectSortedOrders(cells, cases);
}

// Many rows drawn from pools of cells: cells that tie, that are numbers in
// one spelling and texts in another, that close the cycle "2" < "10" < "1a"
// < "2", texts alone (surrogate pairs and letters past them included, and
// texts alike in their first eight characters),
// numbers alone ("-0" equal to "0"), numbers whose texts all sort on one side
// of every text (as a list's empty row, bad entries and totals row do),
// "-0" and "0" with a text between their spellings, and thousands of
// distinct numbers in many columns. The order must be the one a stable sort
// of the rows gets comparing the cells themselves, pair by pair, for every
// sort code and key range. Enough rows that the sort merges runs, not only
// sorts short ones.
TEST(ViewerSortTest, ManyRowsOrderAsTheCellsComparedPairByPairDo)
{
    QStringList distinctNumbers;
    for (int i = 0; i < 20000; ++i) distinctNumbers << QString::number(i * 7 % 20011);
    struct Pool {
        const char* name;
        QStringList cells;
        int rows;
        int minColumns, maxColumns;  // of a row, the record number's included
    };
    const std::vector<Pool> pools = {
        {"numbers against texts in a cycle",
         {"2", "10", "1a", "1", "a", "", " ", " 5", "5", "5 ", "-0", "0", "1e1", "x", "10 ", "B", "b", "BETTOR 12",
          "BETTOR 2", "nan", "1e999", "-3", "2.5", "Bb", "\u00e9"},
         700, 2, 4},
        {"texts alone",
         {"", " ", "a", "B", "b", "Bb", "BETTOR 12", "BETTOR 2", "\u00e9", "x", "1a", "nan", "\U0001F600", "\uFF21",
          "\uFF21a", "ab", "a b", "BETTOR 123", "BETTOR 12a", "BETTOR 1", "BETTOR 1\u00e9", "abcdefgh", "abcdefgh "},
         700, 2, 4},
        {"numbers alone", {"2", "10", " 5", "5", "5 ", "-0", "0", "1e1", "10 ", "-3", "2.5", "+5", ".5", "0.50"}, 700, 2, 4},
        {"numbers between texts", {"", " ", " 5", " 10", "5", "10", "2.5", " 3", "Total Bets", "BAD", "z"}, 700, 2, 4},
        {"-0 and 0 with a text between their spellings", {"-0", "0", ".", "1", "x", "-1"}, 700, 2, 4},
        {"thousands of distinct numbers", distinctNumbers, 9000, 7, 7},
    };

    const auto genericOrder = [](const QString& a, const QString& b) {
        const std::optional<double> x = cellNumber(a), y = cellNumber(b);
        if (x && y) return *x < *y ? -1 : (*x > *y ? 1 : 0);
        const int c = QStringView(a).compare(QStringView(b), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    const auto numericOrder = [](const QString& a, const QString& b) {
        const double x = leadingNumber(a), y = leadingNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    };

    for (const Pool& pool : pools) {
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> pick(0, static_cast<int>(pool.cells.size()) - 1),
            width(pool.minColumns, pool.maxColumns);
        std::vector<QStringList> cells;
        for (int r = 1; r <= pool.rows; ++r) {
            QStringList row = {QString::number(r)};
            const int columns = r % 37 == 0 ? 1 : width(rng);  // some rows lack cells
            for (int c = 1; c < columns; ++c) row << pool.cells[pick(rng)];
            cells.push_back(row);
        }
        for (const GridSort code : {GridSort::GenericAscending, GridSort::GenericDescending, GridSort::NumericAscending,
                                    GridSort::NumericDescending}) {
            for (const auto& [first, last] :
                 {std::pair{1, 3}, std::pair{2, 3}, std::pair{1, 1}, std::pair{3, 5}, std::pair{1, 6}, std::pair{0, 2}}) {
                SCOPED_TRACE(testing::Message() << pool.name << ": code " << int(code) << ", columns " << first
                                                << " to " << last);
                const bool numeric = code == GridSort::NumericAscending || code == GridSort::NumericDescending;
                const bool descending = code == GridSort::GenericDescending || code == GridSort::NumericDescending;
                const ViewerList shown = listOf(cells);
                const auto cellOf = [&](const ViewerRow& row, int c) { return shown.texts.text(row.cell(c)); };
                std::vector<ViewerRow> expected = shown.rows;
                std::stable_sort(expected.begin(), expected.end(), [&](const ViewerRow& a, const ViewerRow& b) {
                    for (int c = first; c <= last; ++c) {
                        const int o = numeric ? numericOrder(cellOf(a, c), cellOf(b, c))
                                              : genericOrder(cellOf(a, c), cellOf(b, c));
                        if (o != 0) return descending ? o > 0 : o < 0;
                    }
                    return false;
                });
                std::vector<ViewerRow> rows = shown.rows;
                sortViewerRows(shown.texts, rows, first, last, code);
                EXPECT_EQ(recordsOf(rows), recordsOf(expected));
            }
        }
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
