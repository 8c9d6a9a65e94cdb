/*
 * Checks the exotic bet summary: the heading built from the race banner, the total of each bet
 * type and their sum, how amounts are formatted, and the printed form. Each case passes a list of
 * MultibetRecord values to exoticSummaryLines or exoticTotals and compares the result with an
 * exact expected result, most often lines built by summaryLines. The print tests share the static
 * Printer state, so the fixture resets it around every test and before each case.
 */
#include "exotics/exotic_summary.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/printer.h"
#include "platform/testing/recording_printer.h"

namespace qv {
namespace {

using platform::Printer;
using platform::RecordingPrinter;

// The bettor number is fixed at 2 because the summary only totals by bet type; posts are passed as
// doubles to fill the record's fields.
MultibetRecord rec(int first, int second, int third, const QString& type, double amount)
{
    return MultibetRecord{double(first), double(second), double(third), type, amount, 2};
}

// The banner suffix already starts with a blank, so joining "Kentucky Derby" and " Race3" with one
// more blank gives two spaces before Race3.
const QString Heading = QStringLiteral("Kentucky Derby  Race3 Bet Summary");

// The lines under the heading, from the five amounts and the total as shown.
QStringList summaryLines(const char* trifecta, const char* exacta, const char* quinela, const char* pick3,
                         const char* dailyDouble, const char* total)
{
    // The labels are padded by hand and the comparison is exact, so a change in the spacing of any
    // label in the code under test fails every case here.
    return {Heading,
            " ",
            QStringLiteral("Trifecta  ") + trifecta,
            QStringLiteral("Exacta    ") + exacta,
            QStringLiteral("Quinela  ") + quinela,
            QStringLiteral("Pick 3   ") + pick3,
            QStringLiteral("Daily D  ") + dailyDouble,
            " ",
            QStringLiteral("Total Bet ") + total};
}

TEST(ExoticSummary, HeadingPutsABlankBeforeTheRaceSuffix)
{
    EXPECT_EQ(exoticSummaryHeading(QStringLiteral("Kentucky Derby"), QStringLiteral(" Race3")), Heading);
}

TEST(ExoticSummary, TotalsEachTypeAndTheirSum)
{
    // An exacta box of 1, 2 and 3 at $1 is six combinations.
    const std::vector<MultibetRecord> exactaBox = {rec(1, 2, 0, "EX", 1), rec(1, 3, 0, "EX", 1),
                                                   rec(2, 1, 0, "EX", 1), rec(2, 3, 0, "EX", 1),
                                                   rec(3, 1, 0, "EX", 1), rec(3, 2, 0, "EX", 1)};
    struct Case {
        const char* name;
        std::vector<MultibetRecord> records;
        QStringList lines;
    };
    // Amounts under $10 show two dollar digits, as in "$06.00", and larger ones get comma groups.
    // The cents case totals 0.25 + 0.25 + 0.1 = 0.60 for trifecta, and with the 7.50 daily double
    // the total is 8.10. In the codes case only the exact "Q" record counts, so the total is
    // $1.00.
    const std::vector<Case> cases = {
        {"no bets", {}, summaryLines("$00.00", "$00.00", "$00.00", "$00.00", "$00.00", "$00.00")},
        {"exacta box", exactaBox, summaryLines("$00.00", "$06.00", "$00.00", "$00.00", "$00.00", "$06.00")},
        {"quinela pair at $2",
         {rec(4, 9, 0, "Q", 2), rec(9, 4, 0, "Q", 2)},
         summaryLines("$00.00", "$00.00", "$04.00", "$00.00", "$00.00", "$04.00")},
        {"each type once",
         {rec(1, 2, 3, "T", 1), rec(1, 2, 0, "EX", 2), rec(1, 2, 0, "Q", 3), rec(1, 2, 3, "P3", 4),
          rec(1, 2, 0, "DD", 5)},
         summaryLines("$01.00", "$02.00", "$03.00", "$04.00", "$05.00", "$15.00")},
        {"cents",
         {rec(1, 2, 3, "T", 0.25), rec(1, 3, 2, "T", 0.25), rec(2, 1, 3, "T", 0.1), rec(3, 1, 0, "DD", 7.5)},
         summaryLines("$00.60", "$00.00", "$00.00", "$00.00", "$07.50", "$08.10")},
        {"codes are exact and case-sensitive",
         {rec(1, 2, 0, "ex", 5), rec(1, 2, 0, "q", 5), rec(1, 2, 0, "EX ", 5), rec(1, 2, 0, "", 5),
          rec(1, 2, 0, "W", 5), rec(1, 2, 0, "Q", 1)},
         summaryLines("$00.00", "$00.00", "$01.00", "$00.00", "$00.00", "$01.00")},
        {"thousands",
         {rec(1, 2, 3, "P3", 1234), rec(1, 2, 0, "EX", 1000000)},
         summaryLines("$00.00", "$1,000,000.00", "$00.00", "$1,234.00", "$00.00", "$1,001,234.00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SCOPED_TRACE puts the case name in any failure message from this loop.
        EXPECT_EQ(exoticSummaryLines(Heading, c.records), c.lines);
    }
}

// 16777216 is 2 to the power 24, the size of a float's significand, so in float arithmetic adding
// 0.01 leaves the sum unchanged and the exact comparison below would fail.
TEST(ExoticSummary, TotalsKeepDoublePrecision)
{
    // Single precision would lose the cent beside the millions.
    const ExoticTotals t = exoticTotals({rec(1, 2, 0, "EX", 16777216), rec(2, 1, 0, "EX", 0.01)});
    EXPECT_EQ(t.exacta, 16777216.01);
    // Index 3 is the exacta line: the heading, a blank, the trifecta line, then the exacta line.
    EXPECT_EQ(exoticSummaryLines(Heading, {rec(1, 2, 0, "EX", 16777216), rec(2, 1, 0, "EX", 0.01)})[3],
              "Exacta    $16,777,216.01");
}

// Printer keeps static state such as the current font and open document, so it is reset before and
// after each test to keep one test's job out of another's.
class ExoticSummaryPrint : public ::testing::Test {
protected:
    void SetUp() override { Printer::reset(); }
    void TearDown() override { Printer::reset(); }
};

TEST_F(ExoticSummaryPrint, PrintsTheLinesUpToTheFirstEmptyOneInSmallType)
{
    struct Case {
        const char* name;
        QStringList lines;
        QStringList printed;
    };
    // Every printed job starts with the 8-point MS Sans Serif marker even though a 12-point bold
    // Courier New font is set just before, so printExoticSummary picks its own font. An empty list
    // prints nothing, not even the font line.
    const std::vector<Case> cases = {
        {"whole list", {"Heading", " ", "Trifecta  $00.00"}, {"[font MS Sans Serif 8]", "Heading", " ", "Trifecta  $00.00"}},
        {"empty line stops it", {"Heading", "", "Trifecta  $00.00"}, {"[font MS Sans Serif 8]", "Heading"}},
        {"empty list", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Printer::reset();
        Printer::setFont(platform::PrintFont{QStringLiteral("Courier New"), 12, true});
        RecordingPrinter printer;
        printExoticSummary(c.lines);
        // endDoc closes the job, which is then counted by the RecordingPrinter.
        Printer::endDoc();
        // An empty expected list means no job should have been started at all.
        if (c.printed.isEmpty()) {
            EXPECT_EQ(printer.jobs(), 0);
            continue;
        }
        ASSERT_EQ(printer.jobs(), 1);
        EXPECT_EQ(printer.lines(0), c.printed);
    }
}

}  // namespace
}  // namespace qv
