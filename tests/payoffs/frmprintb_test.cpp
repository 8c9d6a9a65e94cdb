// The payoff list grid as the calculation opens it over the payoff screen:
// its rows, the two sorts, the printed list, showing it again and closing it.
#include "payoffs/screens/frmprintb.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <vector>

#include "common/file_error.h"
#include "common/state.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "setup/screens/frmmenub.h"
#include "support/payoff_fixture.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using Rows = std::vector<QStringList>;

// The rows of the default race in bettor order.
const Rows DefaultRows = {{"", "", ""},
                          {"1", "AnyBettor", "79.58"},
                          {"2", "SMITH", "50.00"},
                          {"3", "JONES", "16.25"},
                          {"4", "BROWN", "35.83"},
                          {"5", "GREEN", "8.33"},
                          {"", "ZZ-TOTAL", "190.00"}};

class PayoffGridTest : public test::PayoffFixture {
protected:
    // Looked up afresh on each call, so it is null once the window has been closed and its
    // deferred delete processed, as the closing tests check.
    frmprintb* grid() { return openWindowOf<frmprintb>(); }

    // Columns 1 to 3 of every row below the titles.
    Rows gridRows()
    {
        Rows rows;
        // With no table the result stays empty, so the row comparisons fail instead of
        // dereferencing null.
        auto* table = windowControl<QTableWidget>(grid(), "wingrd");
        if (!table) return rows;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            // Column 0 is hidden and skipped; a missing cell reads as an empty string, so the
            // blank first row compares as three empty strings.
            for (int c = 1; c <= 3; ++c) cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
            rows.push_back(cells);
        }
        return rows;
    }

    void clickGrid(const char* button)
    {
        // A missing button is skipped without a click; the row checks that follow then show it.
        if (auto* b = windowControl<QPushButton>(grid(), button)) b->click();
    }

    static QString listLine(const QString& name, const QString& amount)
    {
        // Name at column 1 and amount at column 30, the layout each grid row takes in the printed
        // list.
        return printed({{1, name}, {30, amount}});
    }
};

TEST_F(PayoffGridTest, ListsEveryWinnerByBettorNumberBetweenABlankRowAndTheTotal)
{
    showPayoffs();
    calculateDefaultRace();
    frmprintb* window = grid();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "frmprint");
    auto* table = windowControl<QTableWidget>(window, "wingrd");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columnCount(), 4);
    // The hidden column 0 is why gridRows reads only columns 1 to 3.
    EXPECT_TRUE(table->isColumnHidden(0));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Btr #");
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Bettor Name");
    EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "Amount");
    EXPECT_EQ(gridRows(), DefaultRows);
    EXPECT_EQ(windowText(window, "cmdsorta"), "Alpha Sort");
    EXPECT_EQ(windowText(window, "cmdsortd"), "$ Sort");
    EXPECT_EQ(windowText(window, "cmdprint"), "Print List");
}

TEST_F(PayoffGridTest, AWinnerRoundedToNothingHasARowButNoListLine)
{
    // Index 5 rounds payouts to whole dollars, so JONES's small win comes to 0.00.
    state().RoundIndex = FieldValue::number(5);
    writeBets({{2, 1, 1, 1}, {3, 1, 1, 0.2f}, {4, 2, 1, 1.2f}});
    showPayoffs();
    calculateDefaultRace();
    // The list has no line for JONES, while the grid below still gives him a row at 0.00.
    EXPECT_EQ(listLines(), (QStringList{"SMITH               02.00", " ", "TOTAL          02.00"}));
    EXPECT_EQ(gridRows(), (Rows{{"", "", ""}, {"2", "SMITH", "2.00"}, {"3", "JONES", "0.00"}, {"", "ZZ-TOTAL", "2.00"}}));
}

TEST_F(PayoffGridTest, TheSortButtonsReorderWholeRows)
{
    showPayoffs();
    calculateDefaultRace();
    // $ Sort orders by amount upward (8.33, 16.25, 35.83, 50.00, 79.58); the blank first row and
    // the total row stay at the two ends.
    clickGrid("cmdsortd");
    EXPECT_EQ(gridRows(), (Rows{DefaultRows[0], DefaultRows[5], DefaultRows[3], DefaultRows[4], DefaultRows[2],
                                DefaultRows[1], DefaultRows[6]}));
    // Alpha Sort orders by name: AnyBettor, BROWN, GREEN, JONES, SMITH, again between the blank
    // row and the total.
    clickGrid("cmdsorta");
    EXPECT_EQ(gridRows(), (Rows{DefaultRows[0], DefaultRows[1], DefaultRows[4], DefaultRows[5], DefaultRows[3],
                                DefaultRows[2], DefaultRows[6]}));
    // Paying changes nothing in the grid.
    dialogs().expectMessage(platform::programTitle(), "Print Payoffs?", MsgButtons::YesNo, MsgAnswer::No);
    pay("BROWN               35.83");
    EXPECT_EQ(gridRows().size(), DefaultRows.size());
}

TEST_F(PayoffGridTest, PrintListPrintsEveryRowInItsOrderAlsoANameAfterTheTotal)
{
    // ZZZ-TOP sorts after ZZ-TOTAL by name, so after Alpha Sort the total row is no longer last.
    writeRoster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}, {4, "BROWN"}, {5, "ZZZ-TOP"}});
    showPayoffs();
    calculateDefaultRace();
    clickGrid("cmdsorta");
    ASSERT_EQ(gridRows().back(), (QStringList{"5", "ZZZ-TOP", "8.33"}));
    clickGrid("cmdprint");
    // The printed list is the second job, index 1.
    ASSERT_EQ(printer().jobs(), 2);
    // After the font and a header line, the blank first row prints as an empty line, then every
    // row follows in the grid's current order, total included.
    EXPECT_EQ(printer().lines(1), (QStringList{"[font MS Sans Serif 8]", listLine("BETTOR NAME", "AMOUNT"),
                                               listLine("", ""), listLine("AnyBettor", "79.58"),
                                               listLine("BROWN", "35.83"), listLine("JONES", "16.25"),
                                               listLine("SMITH", "50.00"), listLine("ZZ-TOTAL", "190.00"),
                                               listLine("ZZZ-TOP", "8.33")}));
    // With receipts on, the list's job is ended once it is printed.
    EXPECT_FALSE(platform::Printer::jobOpen());
}

TEST_F(PayoffGridTest, WithReceiptsOffThePrintedListIsLeftInAnOpenJob)
{
    // With receipts off the list's job stays open until endDoc, which then ends it as the second
    // job.
    state().PrintReceipts = FieldValue::text("no");
    showPayoffs();
    calculateDefaultRace();
    clickGrid("cmdprint");
    EXPECT_EQ(printer().jobs(), 1);
    EXPECT_TRUE(platform::Printer::jobOpen());
    platform::Printer::endDoc();
    ASSERT_EQ(printer().jobs(), 2);
    // The header line plus one line per grid row: 1 + 7 = 8 text lines.
    EXPECT_EQ(printer().textLines(1).size(), 1 + static_cast<int>(DefaultRows.size()));
}

TEST_F(PayoffGridTest, APrinterFaultAtPrintListIsReported)
{
    showPayoffs();
    calculateDefaultRace();
    // FailingPrinter stands in for the printer while it lives, so Print List meets a device I/O
    // error and reports it in a message titled with the file context.
    platform::FailingPrinter failing;
    dialogs().expectMessage(fileContext(), fileErrorText(RuntimeError(err::DeviceIOError)), MsgButtons::OK,
                            MsgAnswer::OK);
    clickGrid("cmdprint");
    // One call only: printing stops at the first failure.
    EXPECT_EQ(failing.calls(), 1);
}

TEST_F(PayoffGridTest, AGridLeftOpenKeepsItsRowsWhenACalculationShowsItAgain)
{
    writeBets(winOnlyBets());
    showPayoffs();
    calculateDefaultRace();
    frmprintb* first = grid();
    // The win-only bets leave a single winner, SMITH at 1000.00.
    const Rows rows = {{"", "", ""}, {"2", "SMITH", "1000.00"}, {"", "ZZ-TOTAL", "1000.00"}};
    ASSERT_EQ(gridRows(), rows);
    clickGrid("cmdsortd");

    dialogs().expectMessage("532 Payoff",
                            "Use 532 Payoff for a 50,30,20 percent split of the win pool only - Use Calculate "
                            "Payoff for a standard split",
                            MsgButtons::YesNo, MsgAnswer::Yes);
    // Running the 532 payoff while the grid is open shows that same window again and leaves its
    // rows unchanged.
    click("cmd532");
    ASSERT_EQ(listLines().size(), 5);
    EXPECT_EQ(grid(), first);
    EXPECT_EQ(gridRows(), rows);
}

TEST_F(PayoffGridTest, ClosingTheGridOverThePayoffScreenLeavesThatScreenAsItIs)
{
    showPayoffs();
    calculateDefaultRace();
    frmpaywinnersb* screen = dynamic_cast<frmpaywinnersb*>(ui::ScreenManager::current());
    grid()->close();
    // close() only schedules the deletion; processing it is what makes grid() return null.
    processDeferredDeletes();
    EXPECT_EQ(grid(), nullptr);
    // With the payoff screen still current, closing the grid leaves its list and Pay button as
    // they were.
    EXPECT_EQ(ui::ScreenManager::current(), screen);
    EXPECT_EQ(listLines(), defaultWinnerLines());
    EXPECT_TRUE(shown("cmdpay"));
}

TEST_F(PayoffGridTest, ClosingTheGridAfterTheMenuLoadsThePayoffScreenAfresh)
{
    showPayoffs();
    calculateDefaultRace();
    click("cmdreturn");
    ASSERT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
    // After returning to the menu with this state at 2, closing the grid brings back a fresh,
    // empty payoff screen and resets the state to 0.
    state().PrintPayoffsState = 2;
    grid()->close();
    processDeferredDeletes();
    EXPECT_EQ(grid(), nullptr);
    ASSERT_NE(dynamic_cast<frmpaywinnersb*>(ui::ScreenManager::current()), nullptr);
    EXPECT_TRUE(listLines().isEmpty());
    EXPECT_EQ(text("lbllist"), "Select a Horse");
    EXPECT_EQ(text("txthousepct"), "0");
    EXPECT_FALSE(shown("cmdpay"));
    EXPECT_EQ(state().PrintPayoffsState, 0);
}

}  // namespace
}  // namespace qv
