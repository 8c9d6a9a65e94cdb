/*
 * Checks the winners list built by listWinners from a tickets table, the payoff rates, a rounding
 * step index, a roster of names and a PayoffList table that it rewrites. The fixture gives each
 * test 12-row tables, marks winners with win() and builds the list with list(). The helpers that
 * make one line, the total line, a fallback name and a bettor's payout are tested on their own.
 * Printing is checked through a RecordingPrinter. Across the cases, payouts come out ascending,
 * and on a tie the higher bettor number comes first.
 */
#include "payoffs/winners_list.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/printer.h"
#include "platform/testing/recording_printer.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::Printer;
using platform::RecordingPrinter;

// The font line that the recording printer logs ahead of each printed list's heading; a job opened
// by paying starts with a different font line.
const QString Courier = QStringLiteral("[font Courier New 8.5]");
const QString Heading = QStringLiteral("BETTOR NAME        AMOUNT");

// Winning tickets paid at WinRate 1 (column 2 is the payout) for a roster of
// 12 bettor numbers; the roster holds the names given, by number.
class WinnersListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The printer is reached through static calls, so its state outlives a test; resetting it
        // here and in TearDown keeps an open job (TheListEndsAJobThatPayingLeftOpen makes one) out
        // of the next test.
        Printer::reset();
        tickets_.resize(12, TicketColumns);
        roster_.resize(12, 2);
        payoffList_.resize(12, 3);
        // With WinRate 1 the amount in column 2 is paid unchanged; the row-4 case of the
        // PayoffList test shows the other columns pay nothing at these rates.
        rates_.WinRate = 1;
    }
    void TearDown() override { Printer::reset(); }

    void win(int bettor, float payout, const char* name)
    {
        // Column 1 marks the row as a bettor's: that row-4 case shows a marked row gets a
        // PayoffList row even when it pays zero.
        tickets_(bettor, 1) = static_cast<float>(bettor);
        tickets_(bettor, 2) = payout;
        // A null name leaves the roster row untouched, giving a winner with no roster entry, while
        // "" still writes the number and an empty name.
        if (name) {
            roster_(bettor, 1) = FieldValue::number(bettor);
            roster_(bettor, 2) = FieldValue::text(QString::fromLatin1(name));
        }
    }
    // Step index 1 leaves payouts unrounded (12.345 is kept whole in PayoffList); index 5 rounds
    // 12.5 to 13 and 0.4 to 0.
    WinnersList list(int roundIndex = 1) { return listWinners(tickets_, rates_, roundIndex, roster_, payoffList_); }

    static std::vector<int> bettorsOf(const WinnersList& l)
    {
        std::vector<int> numbers;
        for (const WinnerLine& w : l.winners) numbers.push_back(w.bettor);
        return numbers;
    }

    Table2<float> tickets_;
    Table2<FieldValue> roster_;
    Table2<FieldValue> payoffList_;
    PayoffRates rates_;
};

// ADAMS (3) and CLARK (9) both win 12, so 9 is listed before 3; the total is 5.5 + 12 + 12 = 29.5.
TEST_F(WinnersListTest, AscendingPayoutsWithTheHigherBettorNumberFirstOnATie)
{
    win(3, 12, "ADAMS");
    win(7, 5.5f, "BROWN");
    win(9, 12, "CLARK");
    const WinnersList l = list();
    EXPECT_EQ(bettorsOf(l), (std::vector<int>{7, 9, 3}));
    EXPECT_EQ(l.lines(), (QStringList{"BROWN               05.50", "CLARK               12.00",
                                      "ADAMS               12.00", " ", "TOTAL          29.50"}));
    EXPECT_EQ(l.total, 29.5);
}

// The name is padded to 20 characters but never cut, so a 25-letter name pushes the payout right.
// The payout is zero-padded to two digits before the point and widens past two.
TEST_F(WinnersListTest, LinesPadTheNameToTwentyAndShowThePayoutWithTwoDigitsBeforeThePoint)
{
    struct Case { const char* name; double payout; const char* line; };
    const std::vector<Case> cases = {
        {"HENDRIKS", 7.5, "HENDRIKS            07.50"},
        {"ABCDEFGHIJKLMNOPQRST", 12, "ABCDEFGHIJKLMNOPQRST12.00"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", 0.5, "ABCDEFGHIJKLMNOPQRSTUVWXY00.50"},
        {"LEE", 12345.678, "LEE                 12345.68"},
        {"", 3, "                    03.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(winnerLineText(QString::fromLatin1(c.name), c.payout), QString::fromLatin1(c.line));
    }
    // The total line is "TOTAL" padded to 15 characters, followed by the amount in the same format
    // as a winner line.
    EXPECT_EQ(winnersTotalLine(0), QStringLiteral("TOTAL          00.00"));
    EXPECT_EQ(winnersTotalLine(10234.5), QStringLiteral("TOTAL          10234.50"));
}

// 12345 sorts by its value, after 20 and 9999, and the total is 20 + 9999 + 12345 = 22364.
TEST_F(WinnersListTest, APayoutAboveNineThousandNineHundredNinetyNineIsListedInItsPlace)
{
    win(1, 12345, "RICH");
    win(2, 20, "POOR");
    win(3, 9999, "NEAR");
    const WinnersList l = list();
    EXPECT_EQ(bettorsOf(l), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(l.winners.back().text, QStringLiteral("RICH                12345.00"));
    EXPECT_EQ(l.totalLine, QStringLiteral("TOTAL          22364.00"));
}

// A winner the roster has no name for is listed, printed and kept in
// PayoffList as "Bettor" and its number, whatever its line looks like.
TEST_F(WinnersListTest, AWinnerWithoutANameIsListedByNumber)
{
    // Shrinking the roster to 10 rows leaves bettor 12 with no roster row to read.
    roster_.resize(10, 2);  // bettor 12 lies beyond the roster
    win(4, 5, nullptr);     // no roster entry at all
    win(5, 6, "");
    // A name of spaces only is treated like an empty one.
    win(6, 7, "   ");
    win(8, 8, "SMITH");
    win(12, 9, nullptr);

    const WinnersList l = list();
    EXPECT_EQ(l.lines(), (QStringList{"Bettor 4            05.00", "Bettor 5            06.00",
                                      "Bettor 6            07.00", "SMITH               08.00",
                                      "Bettor 12           09.00", " ", "TOTAL          35.00"}));
    EXPECT_TRUE(test::sameValue(payoffList_(4, 2), FieldValue::text(QStringLiteral("Bettor 4"))));
    EXPECT_TRUE(test::sameValue(payoffList_(12, 2), FieldValue::text(QStringLiteral("Bettor 12"))));
    // A name with text is returned as given.
    EXPECT_EQ(winnerName(3, QStringLiteral("ANN")), QStringLiteral("ANN"));

    RecordingPrinter printer;
    printWinnersList(l);
    ASSERT_EQ(printer.jobs(), 1);
    // The printed line carries the same fallback name as the list.
    EXPECT_EQ(printer.textLines(0).at(1), QStringLiteral("Bettor 4            05.00"));
}

// Names may repeat or begin one another: each line carries the number of
// the bettor it pays.
TEST_F(WinnersListTest, EachLineKeepsItsBettorNumber)
{
    win(2, 30, "LEE");
    win(5, 10, "LEE");
    win(6, 20, "LEEDS-MARY");
    win(1, 20, "LEE");
    const WinnersList l = list();
    ASSERT_EQ(l.winners.size(), 4u);
    const std::vector<std::pair<int, QString>> expected = {
        {5, "LEE                 10.00"},
        {6, "LEEDS-MARY          20.00"},
        {1, "LEE                 20.00"},
        {2, "LEE                 30.00"},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.winners[i].bettor, expected[i].first);
        EXPECT_EQ(l.winners[i].text, expected[i].second);
    }
}

// A long list: bettor numbers beyond one and two bytes, payouts tied
// among them, cents apart and far apart, names shorter and longer than the
// name column, one below a cent. Ascending payouts, the higher bettor
// number first on a tie.
TEST_F(WinnersListTest, ALongListOfTiedAndNearPayoutsKeepsItsOrderAndLines)
{
    // 70000 rows let bettor numbers pass 255 and 65535.
    constexpr int Roster = 70000;
    tickets_.resize(Roster, TicketColumns);
    roster_.resize(Roster, 2);
    payoffList_.resize(Roster, 3);
    struct Winner { int bettor; float payout; const char* name; };
    const std::vector<Winner> winners = {
        {65537, 12, "WIDE"},       {256, 12, "BYTE"},      {257, 12, "BYTE-AND-ONE"},
        {1, 12, "FIRST"},          {65536, 12.01f, "TWO"}, {300, 11.99f, "CENTS BELOW"},
        {69999, 1000000, "RICH"},  {2, 0.01f, "ONE CENT"}, {511, 0.01f, "ANOTHER CENT"},
        {512, 9999.99f, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},    {40000, 12, nullptr},
        {3, 0.004f, "NEAR NOTHING"},
    };
    for (const Winner& w : winners) win(w.bettor, w.payout, w.name);

    // 0.004 shows as 00.00 at step 1 yet stays listed. The 0.01 tie puts 511 before 2, and the
    // five 12s run 65537, 40000, 257, 256, 1.
    const WinnersList l = list();
    const std::vector<std::pair<int, QString>> expected = {
        {3, "NEAR NOTHING        00.00"},
        {511, "ANOTHER CENT        00.01"},
        {2, "ONE CENT            00.01"},
        {300, "CENTS BELOW         11.99"},
        {65537, "WIDE                12.00"},
        {40000, "Bettor 40000        12.00"},
        {257, "BYTE-AND-ONE        12.00"},
        {256, "BYTE                12.00"},
        {1, "FIRST               12.00"},
        {65536, "TWO                 12.01"},
        {512, "ABCDEFGHIJKLMNOPQRSTUVWXYZ9999.99"},
        {69999, "RICH                1000000.00"},
    };
    ASSERT_EQ(l.winners.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(l.winners[i].bettor, expected[i].first);
        EXPECT_EQ(l.winners[i].text, expected[i].second);
    }
    EXPECT_EQ(l.totalLine, QStringLiteral("TOTAL          1010084.01"));
    EXPECT_TRUE(test::sameValue(payoffList_(40000, 2), FieldValue::text(QStringLiteral("Bettor 40000"))));
    // At step 1, PayoffList column 3 keeps the single-precision payout unrounded.
    EXPECT_TRUE(test::sameValue(payoffList_(65536, 3), FieldValue::number(12.01f)));
}

TEST_F(WinnersListTest, PayoffListIsRebuiltAndKeepsAWinnerWhoseRoundedPayoutIsZero)
{
    // Every row starts as "old", so the rows below show that all of them are rewritten: rows
    // without a winner get 0, an empty name and 0.
    payoffList_.fill(FieldValue::text(QStringLiteral("old")));
    win(2, 0.4f, "SMALL");
    win(3, 12.5f, "BIG");
    // Tickets that pay nothing at these rates still make a winner's row.
    tickets_(4, 1) = 4;
    tickets_(4, 6) = 10;
    roster_(4, 2) = FieldValue::text(QStringLiteral("SHOWER"));

    // At step 5, 0.4 rounds to 0 and drops out of the lines but keeps its PayoffList row with flag
    // 1 and payout 0; 12.5 rounds to 13.
    const WinnersList l = list(5);
    EXPECT_EQ(l.lines(), (QStringList{"BIG                 13.00", " ", "TOTAL          13.00"}));

    struct Row { int n; FieldValue has; FieldValue name; FieldValue payout; };
    const std::vector<Row> rows = {
        {1, FieldValue::number(0), FieldValue::text(QString()), FieldValue::number(0)},
        {2, FieldValue::number(1), FieldValue::text(QStringLiteral("SMALL")), FieldValue::number(0)},
        {3, FieldValue::number(1), FieldValue::text(QStringLiteral("BIG")), FieldValue::number(13)},
        {4, FieldValue::number(1), FieldValue::text(QStringLiteral("SHOWER")), FieldValue::number(0)},
        {12, FieldValue::number(0), FieldValue::text(QString()), FieldValue::number(0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        EXPECT_TRUE(test::sameValue(payoffList_(r.n, 1), r.has));
        EXPECT_TRUE(test::sameValue(payoffList_(r.n, 2), r.name));
        EXPECT_TRUE(test::sameValue(payoffList_(r.n, 3), r.payout));
    }
}

TEST_F(WinnersListTest, CentsAreListedWithTwoDecimalsAndKeptWholeInPayoffList)
{
    win(1, 12.345f, "EXACT");
    const WinnersList l = list(1);
    EXPECT_EQ(l.winners.front().text, QStringLiteral("EXACT               12.35"));
    // The expected value is the float widened to double, so column 3 holds the single-precision
    // 12.345 and not the double literal.
    EXPECT_EQ(payoffList_(1, 3).rawNumber(), static_cast<double>(12.345f));
}

TEST_F(WinnersListTest, ThePayoutAddsEveryColumnTimesItsRate)
{
    // The six rates are given in the order of ticket columns 2 to 7, the order the next comment
    // multiplies them in.
    const PayoffRates rates{2.5f, 1.625f, 1.5f, 1.75f, 1.25f, 3};
    for (int c = 1; c <= TicketColumns; ++c) tickets_(1, c) = static_cast<float>(c);
    // 2 x 2.5 + 3 x 1.625 + 4 x 1.5 + 5 x 1.75 + 6 x 1.25 + 7 x 3
    EXPECT_EQ(bettorPayout(tickets_, 1, rates), 53.125f);
    // Row 2 has no tickets, so it pays 0.
    EXPECT_EQ(bettorPayout(tickets_, 2, rates), 0.0f);
}

TEST_F(WinnersListTest, PrintsTheHeadingTheLinesTwoBlanksAndTheTotalPaid)
{
    win(3, 12, "ADAMS");
    win(7, 5.5f, "BROWN");
    win(9, 12, "CLARK");
    RecordingPrinter printer;
    printWinnersList(list());
    ASSERT_EQ(printer.jobs(), 1);
    // Compared with lines(), the print adds the font line and heading, doubles the blank line, and
    // titles the total "TOTAL PAID" with a narrower pad.
    EXPECT_EQ(printer.lines(0), (QStringList{Courier, Heading, "BROWN               05.50",
                                             "CLARK               12.00", "ADAMS               12.00", " ", " ",
                                             "TOTAL PAID         29.50"}));
    // Printing the list closes the job it printed into.
    EXPECT_FALSE(Printer::jobOpen());
}

TEST_F(WinnersListTest, WithEveryPayoutRoundedToZeroOnlyTheBlankAndTotalLinesRemain)
{
    win(2, 0.4f, "SMALL");
    win(3, 0.2f, "SMALLER");
    const WinnersList l = list(5);
    // When every payout rounds to zero no winner line is left, but the blank and total lines still
    // are.
    EXPECT_TRUE(l.winners.empty());
    EXPECT_EQ(l.lines(), (QStringList{" ", "TOTAL          00.00"}));

    RecordingPrinter printer;
    printWinnersList(l);
    ASSERT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.lines(0), (QStringList{Courier, Heading, " ", " ", "TOTAL PAID         00.00"}));
}

// PAY WINNER leaves its blocks in an open job; the list comes out with them.
TEST_F(WinnersListTest, TheListEndsAJobThatPayingLeftOpen)
{
    // This item opens a job with its own font line. The list is printed into that same job, so
    // jobs() stays 1 and the item comes first.
    Printer::item(QStringLiteral("Bettor Name: BROWN"));
    Printer::endLine();
    win(7, 5.5f, "BROWN");
    RecordingPrinter printer;
    printWinnersList(list());
    ASSERT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.lines(0), (QStringList{"[font MS Sans Serif 8]", "Bettor Name: BROWN", Courier, Heading,
                                             "BROWN               05.50", " ", " ", "TOTAL PAID         05.50"}));
}

}  // namespace
}  // namespace qv
