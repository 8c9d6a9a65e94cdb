/*
 * Checks the printing of blank exotic bet sheets. runPrintExoticBetSheets asks how many copies,
 * then prints each copy as five blocks, each a title row and the five bet-type rows, in one font.
 * The fixture scripts the answer to the copies question and resets the shared printer state around
 * each test. A recording printer captures the jobs, and a failing printer checks the error path.
 * PrintReceipts decides whether each copy is a job of its own or all copies stay in one open job.
 */
#include "exotics/exotic_bet_sheet.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/file_error.h"
#include "common/state.h"
#include "exotics/screens/exotic_commands.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "platform/testing/recording_printer.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;
using platform::RecordingPrinter;
using platform::ScriptedDialogs;

const QString Prompt = QStringLiteral("Enter number of copies to print");
const QString SheetFont = QStringLiteral("[font MS Sans Serif 10]");

const QString TitleRow =
    QStringLiteral("|RACE|BET TYPE |                        HORSE POST NUMBER                   BOX      AMOUNT");
const QStringList BetTypeRows = {
    QStringLiteral("|    |QUINELA  |(1) 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21  [___]    |      |"),
    QStringLiteral("|    |TRIFECT  |                                                                    |      |"),
    QStringLiteral("|    |DAILY D  |(2) 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21  [___]    |      |"),
    QStringLiteral("|    |EXACTA   |                                                                    |      |"),
    QStringLiteral("|    |PICK 3   |(3) 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21  [___]    |      |"),
};

// One block is 13 lines: two blanks and the title row, then a blank before each of the five
// bet-type rows.
QStringList block()
{
    QStringList lines = {" ", " ", TitleRow};
    for (const QString& row : BetTypeRows) lines << " " << row;
    return lines;
}

// A copy is five blocks: 5 x 13 = 65 lines.
QStringList oneCopy()
{
    QStringList lines;
    for (int i = 0; i < 5; ++i) lines << block();
    return lines;
}

class ExoticBetSheetTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // Printer state outlives a test, so it is reset on both sides. PrintReceipts starts as
        // "yes", the one-job-per-copy case.
        Printer::reset();
        state().PrintReceipts = FieldValue::text("yes");
    }
    void TearDown() override
    {
        Printer::reset();
        DriveFixture::TearDown();
    }

    // Prints the sheets with this answer to the copies question.
    void printWith(const QString& answer)
    {
        // Scripts the single copies question with this answer; verifyDone checks that the scripted
        // dialog was used.
        dialogs.expectInput(platform::programTitle(), Prompt, answer, QStringLiteral("1"));
        runPrintExoticBetSheets();
        dialogs.verifyDone();
    }

    ScriptedDialogs dialogs;
};

// The rows are typed by hand into the form: a blank lost or gained moves the
// boxes of every row after it.
TEST(ExoticBetSheetRows, KeepTheirWidths)
{
    EXPECT_EQ(TitleRow.size(), 91);
    for (const QString& row : BetTypeRows) EXPECT_EQ(row.size(), 92) << row.toStdString();
}

TEST_F(ExoticBetSheetTest, DefaultAnswerPrintsOneCopyOfFiveBlocks)
{
    RecordingPrinter printer;
    printWith(QStringLiteral("1"));

    ASSERT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.textLines(0), oneCopy());
    EXPECT_EQ(printer.textLines(0).size(), 65);
    // lines() holds the font setting as well as the text, while textLines() holds the text alone.
    EXPECT_EQ(printer.lines(0), QStringList{SheetFont} + oneCopy()) << "one font, set before the first line";
    for (const platform::PrintLine& line : printer.job(0).lines) EXPECT_EQ(line.segments.size(), 1u);
    EXPECT_FALSE(Printer::jobOpen());
}

TEST_F(ExoticBetSheetTest, CopiesAreJobsOfTheirOwnOrOneOpenJobWithReceiptsOff)
{
    struct Case {
        const char* answer;
        const char* printReceipts;
        int jobs;
        int openLines;  // lines left in the unended job
    };
    // "2.5" prints 2 copies. Receipts "no" leaves the three copies in one open job of 3 x 65 = 195
    // lines, which the case ends itself with endDoc. "No" with a capital prints as "yes" does.
    const std::vector<Case> cases = {
        {"3", "yes", 3, 0},
        {"2.5", "yes", 2, 0},
        {"3", "no", 0, 195},
        {"3", "No", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " receipts " + c.printReceipts);
        // Reset per case so that no job state carries from one case into the next.
        Printer::reset();
        RecordingPrinter printer;
        state().PrintReceipts = FieldValue::text(c.printReceipts);

        printWith(QString::fromLatin1(c.answer));

        ASSERT_EQ(printer.jobs(), c.jobs);
        for (int i = 0; i < printer.jobs(); ++i) {
            EXPECT_EQ(printer.lines(i), QStringList{SheetFont} + oneCopy()) << i;
        }
        EXPECT_EQ(Printer::jobOpen(), c.openLines > 0);
        if (c.openLines > 0) {
            Printer::endDoc();
            ASSERT_EQ(printer.jobs(), 1);
            EXPECT_EQ(printer.textLines(0), oneCopy() + oneCopy() + oneCopy());
            EXPECT_EQ(printer.textLines(0).size(), c.openLines);
        }
    }
}

TEST_F(ExoticBetSheetTest, NoCopiesPrintNothing)
{
    // Zero, a negative count, empty text, non-numeric text and 0.5 (which gives no whole copy, as
    // "2.5" gives 2) all print nothing.
    for (const char* answer : {"0", "-2", "", "abc", "0.5"}) {
        SCOPED_TRACE(answer);
        RecordingPrinter printer;
        printWith(QString::fromLatin1(answer));
        EXPECT_EQ(printer.jobs(), 0);
        EXPECT_FALSE(Printer::jobOpen());
    }
}

TEST_F(ExoticBetSheetTest, FailingPrinterIsToldToTheOperator)
{
    platform::FailingPrinter printer;
    dialogs.expectInput(platform::programTitle(), Prompt, QStringLiteral("3"), QStringLiteral("1"));
    dialogs.expectMessage(platform::programTitle(), fileErrorText(RuntimeError(err::DeviceIOError)), MsgButtons::OK,
                          MsgAnswer::OK);

    runPrintExoticBetSheets();

    dialogs.verifyDone();
    // Three copies are asked for, but the first failing call stops the rest. The device error is
    // shown once and no job is left open.
    EXPECT_EQ(printer.calls(), 1) << "the copies stop at the failure";
    EXPECT_FALSE(Printer::jobOpen());
}

}  // namespace
}  // namespace qv
