/*
 * Checks the printing of blank bet sheets for the race being visited. The number typed into the
 * input box sets how many copies print. Each copy lists the field's horses in fixed columns, then
 * the total line, the name line and the message. Receipts decide whether each copy is its own
 * closed job or all copies collect in one open job. Each test scripts the input box, runs the
 * command and compares the recorded printer lines with a sheet built by the helpers below.
 */
#include "roster/bet_sheets.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "roster/screens/roster_commands.h"
#include "support/screen_fixture.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;

const QString Prompt = QStringLiteral("Enter number of forms to print");
const QString Title = QStringLiteral("Print Bet Sheets");
const QString Message = QStringLiteral("Bring your sheet to the cashier.");

// The layout of a sheet, written out column by column: the four boxes of a
// row start at the print zones 28, 42, 56 and 70 (counted from 0).
const QString Rule = QString(84, u'_');
// Thirteen blanks between bars put the bars at columns 28, 42, 56 and 70, so any line padded to 28
// characters before it lines up under the head.
const QString Boxes = QStringLiteral("|             |             |             |");
const QStringList Head = {
    QStringLiteral("Bet Sheet for Kentucky Derby  Race3"),
    QStringLiteral(" "),
    QStringLiteral("Number  Horse Name          |    Win      |    Place    |    Show     |TOTAL"),
    Rule,
};

QString sp(int n) { return QString(n, u' '); }

// Pads to 28 but never cuts, so a test's horse text must stay within 28 characters to keep the
// boxes in place.
QString horseLine(const QString& numberPoolName) { return numberPoolName.leftJustified(28) + Boxes; }

// Builds the expected text of one copy: each horse line is followed by a rule, and the message
// lines close the sheet. The total line's lead is 1 + 13 + 9 + 5 = 28 characters, so its boxes
// line up with the horse lines.
QStringList sheet(const QStringList& horseTexts, const QStringList& messageLines = {Message})
{
    QStringList lines = Head;
    for (const QString& h : horseTexts) lines << horseLine(h) << Rule;
    lines << " " + sp(13) + "TOTAL BET" + sp(5) + Boxes << Rule
          << QStringLiteral(" ") << QStringLiteral(" ") << QStringLiteral("Name") + QString(39, u'_')
          << QStringLiteral(" ") << messageLines;
    return lines;
}

class BetSheetsTest : public test::ScreenFixture {
protected:
    // Blanks all 21 posts first so that only the two horses set next appear on a sheet.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // As on a visit of the horses screen of race 3.
        ProgramState& s = state();
        test::visitRace(3);
        s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
        for (int post = 1; post <= 21; ++post) setHorse(post, FieldValue::text("0"), QString(), QString());
        setHorse(1, FieldValue::text("0"), "1", "SEA HERO");
        setHorse(2, FieldValue::text("0"), "2", "PRAIRIE BAYOU");
    }

    // Columns 1 to 4 of a horse row hold the post, the pool, the number and the name.
    static void setHorse(int post, const FieldValue& pool, const QString& number, const QString& name)
    {
        ProgramState& s = state();
        s.HorseTable(post, 1) = FieldValue::text(QString::number(post));
        s.HorseTable(post, 2) = pool;
        s.HorseTable(post, 3) = FieldValue::text(number);
        s.HorseTable(post, 4) = FieldValue::text(name);
    }

    // Scripts the count box to give the answer and then runs the command with the message.
    void print(const QString& answer, const QString& message = Message)
    {
        dialogs().expectInput(Title, Prompt, answer, QStringLiteral("1"));
        runPrintBetSheets(message);
    }

    // Both texts end at character 19: SEA HERO after 7 blanks, PRAIRIE BAYOU after 2.
    const QStringList twoHorses = {"   1" + sp(7) + "SEA HERO", QStringLiteral("   2  PRAIRIE BAYOU")};
};

TEST_F(BetSheetsTest, OneSheetIsOneJobInSmallSansSerif)
{
    print("1");

    ASSERT_EQ(printer().jobs(), 1);
    // The raw lines keep the printer's setting markers, so the font comes first, ahead of the
    // sheet's text.
    EXPECT_EQ(printer().lines(0), QStringList{"[font MS Sans Serif 8]"} + sheet(twoHorses));
    EXPECT_FALSE(Printer::jobOpen());
}

TEST_F(BetSheetsTest, TheAnswerSetsTheNumberOfSheets)
{
    struct Case {
        QString answer;
        int sheets;
    };
    // Only a leading number is read, cut to a whole count: -2 and 250 still give one sheet, 100
    // gives 100, and 0.4 gives one where 0 gives none.
    const std::vector<Case> cases = {
        {"3", 3}, {"0", 0}, {"", 0},  // "" is also what Cancel gives
        {"none", 0}, {"-2", 1},       {"250", 1},      {"100", 100},
        {"2.5", 2}, {" 2 sheets", 2}, {"0.4", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        // A recorder per case, so each job count starts from zero.
        platform::RecordingPrinter recorder;
        print(c.answer);
        ASSERT_EQ(recorder.jobs(), c.sheets);
        for (int job = 0; job < recorder.jobs(); ++job) EXPECT_EQ(recorder.textLines(job), sheet(twoHorses));
        EXPECT_FALSE(Printer::jobOpen());
    }
}

TEST_F(BetSheetsTest, WithoutReceiptsTheCopiesCollectInOneOpenJob)
{
    // With receipts off, the job is left open for later printing. Closing it with endDoc yields
    // one job holding the three copies back to back with no page break.
    state().PrintReceipts = FieldValue::text(QStringLiteral("no"));
    print("3");

    EXPECT_EQ(printer().jobs(), 0);
    ASSERT_TRUE(Printer::jobOpen());
    Printer::endDoc();
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().textLines(0), sheet(twoHorses) + sheet(twoHorses) + sheet(twoHorses));
    EXPECT_EQ(printer().lines(0).count(QStringLiteral("[page]")), 0);
}

TEST_F(BetSheetsTest, HorseLinesFollowTheFieldAsLastReadOrSaved)
{
    struct Case {
        const char* what;
        std::vector<int> posts;  // posts given a horse; the others stay blank
        FieldValue pool;
        QString number;
        QString name;
        QStringList expected;
    };
    // In every expected line the number is right-aligned in four columns, with the pool digit in
    // the fifth unless the pool is 0. The name then ends at character 19, e.g. ALPHA after "   1"
    // and 10 blanks, or after "   12" and 9. A blank or empty number drops the horse.
    const std::vector<Case> cases = {
        {"posts 1, 2 and 5 only", {1, 2, 5}, FieldValue::text("0"), "7", "RUNNER",
         {"   7" + sp(9) + "RUNNER", "   7" + sp(9) + "RUNNER", "   7" + sp(9) + "RUNNER"}},
        {"pool 2", {4}, FieldValue::text("2"), "1", "ALPHA", {"   12" + sp(9) + "ALPHA"}},
        {"pool 0 as a number", {4}, FieldValue::number(0), "1", "ALPHA", {"   1" + sp(10) + "ALPHA"}},
        {"pool 3 as a number", {4}, FieldValue::number(3), "1", "ALPHA", {"   13" + sp(9) + "ALPHA"}},
        {"coupled number", {4}, FieldValue::text("1"), "1A", "ALPHA", {"  1A1" + sp(9) + "ALPHA"}},
        {"6-character name", {4}, FieldValue::text("0"), "12", "BRAVOS", {"  12" + sp(9) + "BRAVOS"}},
        {"number padded on the right by the save", {4}, FieldValue::text("0"), "5 ", "ALPHA",
         {"   5" + sp(10) + "ALPHA"}},
        {"number padded on the left", {4}, FieldValue::text("0"), " 5", "ALPHA", {"   5" + sp(10) + "ALPHA"}},
        {"blank number", {4}, FieldValue::text("0"), " ", "ALPHA", {}},
        {"empty number with a name", {4}, FieldValue::text("0"), "", "ALPHA", {}},
        {"name longer than 14", {4}, FieldValue::text("0"), "3", "SUNDAY SILENCE", {"   3 SUNDAY SILENCE"}},
        // Cut so the boxes stay in their columns.
        {"name too long for its place", {4}, FieldValue::text("0"), "3", "THE NAME THAT NEVER ENDS",
         {"   3 THE NAME THAT NEVER EN"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::RecordingPrinter recorder;
        // Every case resets the whole field, so no horse carries over from the fixture or an
        // earlier case.
        for (int post = 1; post <= 21; ++post) setHorse(post, FieldValue::text("0"), QString(), QString());
        for (int post : c.posts) setHorse(post, c.pool, c.number, c.name);
        print("1");
        ASSERT_EQ(recorder.jobs(), 1);
        EXPECT_EQ(recorder.textLines(0), sheet(c.expected));
    }
}

TEST_F(BetSheetsTest, TheMessageKeepsItsOwnLines)
{
    struct Case {
        QString message;
        QStringList lines;
    };
    // CR LF, a lone LF and a lone CR each end a line, and trailing blanks stay. A closing line end
    // leaves an empty last line, and an empty message still prints one empty line.
    const std::vector<Case> cases = {
        {"Line one\r\nLine two  \r\nLine three\r\n", {"Line one", "Line two  ", "Line three", ""}},
        {"Typed in the box\nwith line feeds", {"Typed in the box", "with line feeds"}},
        {"one\r\rtwo", {"one", "", "two"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        platform::RecordingPrinter recorder;
        print("1", c.message);
        ASSERT_EQ(recorder.jobs(), 1);
        EXPECT_EQ(recorder.textLines(0), sheet(twoHorses, c.lines));
    }
}

TEST_F(BetSheetsTest, APrinterFailureStopsTheRunWithAReport)
{
    platform::FailingPrinter failing;
    // Three sheets are asked for, but the first failure ends the run. The report is the device
    // error text under the command's title, and no job is left open.
    dialogs().expectInput(Title, Prompt, "3");
    dialogs().expectMessage(Title, fileErrorText(RuntimeError(err::DeviceIOError)), MsgButtons::OK, MsgAnswer::OK);
    runPrintBetSheets(Message);

    EXPECT_EQ(failing.calls(), 1);
    EXPECT_FALSE(Printer::jobOpen());
}

}  // namespace
}  // namespace qv
