/*
 * Tests of the capacity cycling and the help-text file. CycleMaxBets and CycleMaxBettors each move
 * one capacity to its next value, resize and empty only the tables tied to that capacity, and
 * return the caption. ReadHelpText reads the help file into one text and sets the file context to
 * "Help Input". WriteHelpText writes the text as a single record, and a failed step leaves the old
 * file whole.
 */
#include "transfer/capacity_help.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"

namespace qv {
namespace {

// The help file's path in the program's own form. The fixture maps it to a host path for direct
// removal.
const QString HelpPath = QStringLiteral("C:\\Quintavel\\Horsehelp.txt");

class CapacityHelpTest : public test::DriveFixture {};

TEST_F(CapacityHelpTest, CapacitiesStepThroughTheirSeriesAndEmptyTheirTables)
{
    struct Case {
        double from, to;
        QString caption;
    };
    // Each case gives the capacity before, the capacity after and the caption. In these cases 5000
    // goes to 1000, 4500 to 5000, 20000 to 20500 and 1000 to 1500.
    const std::vector<Case> bets = {{5000, 1000, "Number of Bets  1000"}, {4500, 5000, "Number of Bets  5000"},
                                    {20000, 20500, "Number of Bets  20500"}, {1000, 1500, "Number of Bets  1500"}};
    for (const Case& c : bets) {
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(c.from);
        s.MaxBettors = FieldValue::number(30);
        s.sizeCapacityTables();
        // A nonzero bet cell and a bettor text mark what the cycle must empty and what it must
        // leave alone.
        s.BetTable(1, 4) = 5;
        s.BettorTable(1, 2) = FieldValue::text(QStringLiteral("KEPT"));
        EXPECT_EQ(CycleMaxBets(state(), state()), c.caption);
        EXPECT_TRUE(numberEquals(s.MaxBets, c.to));
        EXPECT_EQ(s.BetTable.rows(), static_cast<int>(c.to));
        EXPECT_EQ(s.RefundRows.rows(), static_cast<int>(c.to));
        EXPECT_EQ(s.RefundTypes.size(), static_cast<int>(c.to));
        EXPECT_EQ(s.BetTable(1, 4), 0);
        EXPECT_EQ(s.BettorTable(1, 2).toText(), "KEPT") << "the bettor tables are not touched";
    }
    const std::vector<Case> bettors = {{1000, 200, "Number of Bettors  200"}, {2000, 2100, "Number of Bettors  2100"},
                                       {900, 1000, "Number of Bettors  1000"}};
    for (const Case& c : bettors) {
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(10);
        s.MaxBettors = FieldValue::number(c.from);
        s.sizeCapacityTables();
        // The bettor cycle must empty this cell and resize all six bettor-sized tables to the new
        // count. The bet table keeps its 10 rows.
        s.BettorTable(1, 2) = FieldValue::text(QStringLiteral("GONE"));
        EXPECT_EQ(CycleMaxBettors(state(), state(), state()), c.caption);
        EXPECT_TRUE(numberEquals(s.MaxBettors, c.to));
        for (int rows : {s.BettorTable.rows(), s.WinningTickets.rows(), s.PayoffList.rows(), s.SortedBettors.rows(),
                         s.ImportedBettors.rows(), s.BettorNumberMap.rows()})
            EXPECT_EQ(rows, static_cast<int>(c.to));
        EXPECT_TRUE(s.BettorTable(1, 2).isEmpty());
        EXPECT_EQ(s.BetTable.rows(), 10);
    }
}

TEST_F(CapacityHelpTest, TheHelpTextIsReadAsItsItemsAfterABlank)
{
    // The file holds two records: a quoted text with a number on the same line, then a quoted
    // "More". In the expected text there is a blank before the first item and before 12, but none
    // before More.
    writeFile(HelpPath, "\"Click a race, then a bettor\",12\r\n\"More\"\r\n");
    const HelpText help = ReadHelpText(state());
    ASSERT_TRUE(help.status.isComplete());
    EXPECT_EQ(help.text, " Click a race, then a bettor 12More");
    EXPECT_EQ(fileContext(), "Help Input");

    // With the file removed, the read reports error 53 in its status, and the file context still
    // names Help Input.
    QFile::remove(hostPath(HelpPath));
    const HelpText missing = ReadHelpText(state());
    ASSERT_TRUE(missing.status.isFailed());
    EXPECT_EQ(missing.status.error(), 53);
    EXPECT_EQ(fileContext(), "Help Input");
}

TEST_F(CapacityHelpTest, AWrittenTextIsOneRecordThatReadsBackWithOneMoreLeadingBlank)
{
    // The text starts with a blank and contains double quotes and a line break. When read back it
    // has two leading blanks, the quotes become single quotes and the break becomes a blank.
    WriteHelpText(state(), QStringLiteral(" Step one, then \"two\"\nand three"));
    const QByteArray bytes = readFile(HelpPath);
    EXPECT_EQ(bytes.count("\r\n"), 1) << "a line break in the text does not break the record";
    const HelpText help = ReadHelpText(state());
    ASSERT_TRUE(help.status.isComplete());
    EXPECT_EQ(help.text, "  Step one, then 'two' and three");
}

// A help text that cannot be written leaves the old one whole, whichever step
// fails.
TEST_F(CapacityHelpTest, AFailedWriteLeavesTheOldTextWhole)
{
    const QByteArray old = "\" Old help\"\r\n";
    // The first function puts the old file back, and the second runs the write with one step
    // failing at a time. After each run, the thrown error must equal that step's error and the
    // file must still hold the old bytes.
    test::forEachFailedStep([&] { writeFile(HelpPath, old); },
                            [] { WriteHelpText(state(), QStringLiteral("New help")); },
                            [&](const test::FailedStep& failed, int thrown) {
                                EXPECT_EQ(thrown, failed.error);
                                EXPECT_EQ(readFile(HelpPath), old);
                            });
}

}  // namespace
}  // namespace qv
