/*
 * Tests the listing of the picked bettor's prior bets in race 3's bets file, the text of each
 * listed line, and the deletion of chosen lines with its refund printout. Each deletion test lists
 * first with ListPriorBetsOfSelectedBettor and hands copies of chosen PriorBet lines, each with
 * its record number, race and record, to DeleteSelectedPriorBets. It then checks the bets file and
 * its backup, the RecordingPrinter's refund job, the relisted lines and PriorBetCount and
 * PriorBetTotal in state. The order matters: the deletion checks the selection against the file as
 * it is at deletion time, and it refuses or fails without touching the files when they no longer
 * match. Fault plans fail single file steps to check that a failed rewrite leaves both files as
 * they were and prints no refund.
 */
#include "betting/prior_bets.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/recording_printer.h"
#include "support/bet_pair_fixture.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::Files;
using platform::Printer;
using platform::RecordingPrinter;
using Outcome = PriorBetDeletionResult::Outcome;

// Gathers the text of each listed line in order, so a whole listing can be compared with one
// QStringList.
QStringList lineTexts(const PriorBetList& list)
{
    QStringList texts;
    for (const PriorBet& b : list.lines) texts << b.text;
    return texts;
}

// Gathers the record number of each listed line. The numbers count from 1 in file order, so
// SMITH's lines in Mixed are records 2 and 5.
std::vector<int> recordNumbers(const PriorBetList& list)
{
    std::vector<int> numbers;
    for (const PriorBet& b : list.lines) numbers.push_back(b.recordNumber);
    return numbers;
}

// Race 3 with NORTHERN STAR on post 3 and a horse with a long name on post 7;
// bettor 12 is SMITH. Receipts are on.
class PriorBetsTest : public test::BetPairFixture {
protected:
    // MaxBets of 10 is above Mixed's five records, so the too-many-bets refusal only happens where
    // a case lowers it. The long name on post 7 (column 4 of HorseTable) exercises the
    // 15-character cut of the listed lines.
    void SetUp() override
    {
        BetPairFixture::SetUp();
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(10);
        s.HorseTable(7, 4) = FieldValue::text(QStringLiteral("A VERY LONG HORSE NAME"));
        pick(12, QStringLiteral("SMITH"));
    }

    // Sets both the number and the name, because the deletion prints the name in the refund header
    // ("SMITH for  Race3") while the listing matches records by the number.
    static void pick(int bettor, const QString& name)
    {
        state().SelectedBettorNumber = FieldValue::number(bettor);
        state().SelectedBettorName = name;
    }
    // Turns indexes into the listing into copies of its lines. at() throws on an index past the
    // listing, so a case that selects more lines than were listed stops instead of reading past
    // the end.
    static std::vector<PriorBet> selectedOf(const PriorBetList& list, std::vector<int> indexes)
    {
        std::vector<PriorBet> selected;
        for (int i : indexes) selected.push_back(list.lines.at(i));
        return selected;
    }

    // Records the print jobs. jobs() counts only ended jobs, so a job left open is not counted
    // until Printer::endDoc().
    RecordingPrinter printer;
};

// Each record reads bettor, post, kind, amount; kind 1 is Win, 2 Place and 3 Show, as the listed
// lines below show.
const std::vector<BetRecord> Mixed = {
    {5, 1, 1, 2},    // 1
    {12, 3, 1, 5},   // 2: SMITH, $5 to win on NORTHERN STAR
    {5, 2, 2, 4},    // 3
    {7, 4, 3, 10},   // 4
    {12, 7, 3, 2.5}, // 5: SMITH, show on the long name
};

// Both forms end with the amount and a kind padded to five characters. Listing puts the number
// padded to 3 and the name padded or cut to 15, then a space, so the amount starts at column 19.
// Short drops the number and that space, so a 15-character name runs straight into the amount ("A
// VERY LONG HOR$1,250.00").
TEST(PriorBetLineTest, BothFormsOfALine)
{
    struct Case {
        const char* what;
        PriorLineForm form;
        QString number, name;
        double amount;
        QString kind;
        QString expected;
    };
    // Amounts below $10 keep two dollar digits ("$05.00", "$02.50"), and thousands get a separator
    // ("$1,250.00"). With no horse, the 19 columns before the amount are blank.
    const Case cases[] = {
        {"listing", PriorLineForm::Listing, "3", "NORTHERN STAR", 5, "Win", "3  NORTHERN STAR   $05.00 Win  "},
        {"listing, two-digit number", PriorLineForm::Listing, "12", "X", 2.5, "Place", "12 X               $02.50 Place"},
        {"listing, name cut to 15", PriorLineForm::Listing, "7", "A VERY LONG HORSE NAME", 1250, "Show",
         "7  A VERY LONG HOR $1,250.00 Show "},
        {"listing, no horse", PriorLineForm::Listing, "", "", 5, "Win", "                   $05.00 Win  "},
        {"short", PriorLineForm::Short, "3", "NORTHERN STAR", 5, "Win", "NORTHERN STAR  $05.00 Win  "},
        {"short, name cut to 15", PriorLineForm::Short, "7", "A VERY LONG HORSE NAME", 1250, "Show",
         "A VERY LONG HOR$1,250.00 Show "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(priorBetLine(c.form, c.number, c.name, c.amount, c.kind), c.expected);
    }
}

// Kinds 1 to 3 name their bet. Any other kind returns the text passed in, which is the kind text
// of the line before it, so kind 4 after a Place line reads "Place". Kind 0 with nothing before it
// gives "".
TEST(PriorBetLineTest, KindTextOfAnOtherKindIsThePreviousOne)
{
    EXPECT_EQ(betKindText(1, "Show"), "Win");
    EXPECT_EQ(betKindText(2, ""), "Place");
    EXPECT_EQ(betKindText(3, "Win"), "Show");
    EXPECT_EQ(betKindText(4, "Place"), "Place");
    EXPECT_EQ(betKindText(0, ""), "");
}

// Only SMITH's records 2 and 5 are listed, and the total is 5 + 2.5 = 7.5. The count and the total
// are also left in state for the screen.
TEST_F(PriorBetsTest, PickListsTheBettorsRecordsWithTheirNumbers)
{
    writeBoth(betsBytes(Mixed));

    const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());

    ASSERT_TRUE(list.status.isComplete());
    EXPECT_EQ(lineTexts(list), QStringList({"3  NORTHERN STAR   $05.00 Win  ", "7  A VERY LONG HOR $02.50 Show "}));
    EXPECT_EQ(recordNumbers(list), (std::vector<int>{2, 5}));
    EXPECT_EQ(list.total, 7.5);
    EXPECT_EQ(list.lines[1].race, 3);
    EXPECT_EQ(list.lines[1].record.post, 7);
    // The record amount is compared as a float, the type the record keeps.
    EXPECT_EQ(list.lines[1].record.amount, 2.5f);
    EXPECT_EQ(state().PriorBetCount, 2);
    EXPECT_EQ(state().PriorBetTotal, 7.5);
    // The listing closes the bets file it read.
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

// Four ways of having nothing to list, from a bettor with no records to no bettor picked at all.
// An empty FieldValue and an empty text value are separate cases.
TEST_F(PriorBetsTest, PickOfABettorWithoutBetsListsNothing)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        FieldValue bettor;
    };
    const Case cases[] = {
        {"no bets of the bettor", betsBytes(Mixed), FieldValue::number(99)},
        {"empty file", QByteArray(), FieldValue::number(12)},
        {"no bettor picked", betsBytes(Mixed), FieldValue::empty()},
        {"nobody picked since bets were placed", betsBytes(Mixed), FieldValue::text("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBoth(c.bytes);
        state().SelectedBettorNumber = c.bettor;
        // A leftover total from an earlier pick: the listing must reset it to 0 even when it lists
        // nothing.
        state().PriorBetTotal = 3;
        const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());
        EXPECT_TRUE(list.status.isComplete());
        EXPECT_TRUE(list.lines.empty());
        EXPECT_EQ(list.total, 0);
        EXPECT_EQ(state().PriorBetTotal, 0);
    }
}

// A record whose post is outside the field is listed without a horse; an
// unknown kind takes the kind text of the line before it.
TEST_F(PriorBetsTest, PostOutsideTheFieldIsListedWithoutAHorse)
{
    // Posts 0, 22, 1e30 and -4 get no horse, while 21.4 is listed as post 21 with its horse. Kind
    // 9 on the second record takes "Win" from the line before it. Every record still counts toward
    // the total: 1+2+3+4+5 = 15.
    writeBoth(betsBytes({{12, 0, 1, 1}, {12, 22, 9, 2}, {12, 1e30f, 2, 3}, {12, -4, 3, 4}, {12, 21.4f, 3, 5}}));

    const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());

    ASSERT_TRUE(list.status.isComplete());
    EXPECT_EQ(lineTexts(list), QStringList({"                   $01.00 Win  ", "                   $02.00 Win  ",
                                            "                   $03.00 Place", "                   $04.00 Show ",
                                            "21 HORSE 21        $05.00 Show "}));
    EXPECT_EQ(list.total, 15);
}

// A missing file reports the context "Bets input" with a lowercase i, while a file that cannot be
// parsed reports "Bets Input". The test pins both spellings, and every case checks that no file is
// left open.
TEST_F(PriorBetsTest, UnreadableBetsFileIsAFailedListing)
{
    struct Case {
        const char* what;
        std::optional<QByteArray> bytes;
        int error;
        QString context;
    };
    const Case cases[] = {
        {"missing", std::nullopt, err::FileNotFound, "Bets input"},
        {"not a number", QByteArray("12,3,1,5\r\n12,x,1,5\r\n"), err::TypeMismatch, "Bets Input"},
        {"cut short", QByteArray("12,3,1,5\r\n12,3\r\n"), err::InputPastEndOfFile, "Bets Input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The missing case removes the file only if an earlier case left one, since the cases run
        // in order on the same drive.
        if (c.bytes) writeFile(BetsPath, *c.bytes);
        else if (fileExists(BetsPath)) Files::remove(BetsPath);
        const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());
        ASSERT_TRUE(list.status.isFailed());
        EXPECT_EQ(list.status.error(), c.error);
        EXPECT_EQ(list.status.failure().context(), c.context);
        EXPECT_TRUE(Files::openFiles().isEmpty());
    }
}

// The bet journals of race 3 are opened first, as placing bets leaves them. The deletion must
// still end with no file open.
TEST_F(PriorBetsTest, DeletingRemovesTheSelectedRecordsPrintsTheRefundAndRelists)
{
    writeBoth(betsBytes(Mixed));
    const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());
    openBetJournals(state(), 3);  // as placing bets leaves them

    const PriorBetDeletionResult result = DeleteSelectedPriorBets(state(), state(), state(), selectedOf(list, {0}));

    ASSERT_EQ(result.outcome, Outcome::Done);
    expectBoth(betsBytes({Mixed[0], Mixed[2], Mixed[3], Mixed[4]}));
    ASSERT_EQ(printer.jobs(), 1);
    // The refund job is a header, a blank line, one listing-form line per deleted bet, a blank
    // line and the total. The font line printed before the header shows that the job sets its own
    // font.
    EXPECT_EQ(printer.textLines(0), QStringList({"Refund Bets", "SMITH for  Race3", " ", "3  NORTHERN STAR   $05.00 Win  ",
                                                " ", "Total Refund $5.00"}));
    EXPECT_EQ(printer.lines(0).first(), "[font MS Sans Serif 8]");
    EXPECT_EQ(result.refundTotal, 5);
    // The relisting uses the short form. Removing record 2 moves SMITH's other bet from record 5
    // to record 4.
    EXPECT_EQ(lineTexts(result.remaining), QStringList({"A VERY LONG HOR$02.50 Show "}));
    EXPECT_EQ(recordNumbers(result.remaining), (std::vector<int>{4}));
    EXPECT_EQ(state().PriorBetCount, 1);
    EXPECT_EQ(state().PriorBetTotal, 2.5);
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

// What a deletion that goes through leaves in the files, on the printout
// and in the relisted lines.
TEST_F(PriorBetsTest, DeletionsThatGoThrough)
{
    // Each case lists the file, selects by index, deletes, and then checks the file pair, the
    // printed refund and the relisted lines.
    struct Case {
        const char* what;
        std::vector<BetRecord> file;
        FieldValue bettor;
        std::vector<int> selected;  // indexes of the listed lines
        std::vector<BetRecord> left;
        QStringList printedBets;
        QString total;
        QStringList relisted;
    };
    // Selecting nothing still counts as a deletion: a refund job with "$0.00" is printed and the
    // file pair is rewritten unchanged.
    const Case cases[] = {
        {"none selected", Mixed, FieldValue::number(12), {}, Mixed, {}, "$0.00",
         {"NORTHERN STAR  $05.00 Win  ", "A VERY LONG HOR$02.50 Show "}},
        {"empty file", {}, FieldValue::number(12), {}, {}, {}, "$0.00", {}},
        {"every prior bet", Mixed, FieldValue::number(12), {0, 1}, {Mixed[0], Mixed[2], Mixed[3]},
         {"3  NORTHERN STAR   $05.00 Win  ", "7  A VERY LONG HOR $02.50 Show "}, "$7.50", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A recorder made for each case, so its job 0 is this case's refund.
        RecordingPrinter jobs;
        writeBoth(betsBytes(c.file));
        state().SelectedBettorNumber = c.bettor;
        const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());

        const PriorBetDeletionResult result =
            DeleteSelectedPriorBets(state(), state(), state(), selectedOf(list, c.selected));

        ASSERT_EQ(result.outcome, Outcome::Done);
        expectBoth(betsBytes(c.left));
        QStringList expected = {"Refund Bets", "SMITH for  Race3", " "};
        expected << c.printedBets << " " << "Total Refund " + c.total;
        ASSERT_EQ(jobs.jobs(), 1);
        EXPECT_EQ(jobs.textLines(0), expected);
        EXPECT_EQ(lineTexts(result.remaining), c.relisted);
        // PriorBetCount is a double in state, hence the cast of the list size.
        EXPECT_EQ(state().PriorBetCount, static_cast<double>(c.relisted.size()));
        // The total is checked only when nothing is relisted; then it must be 0.
        if (c.relisted.isEmpty()) {
            EXPECT_EQ(state().PriorBetTotal, 0);
        }
    }
}

// After placing bets no bettor is picked: deleting a just-placed line still
// removes its record, and nothing is relisted.
TEST_F(PriorBetsTest, DeletingAfterPlacingRelistsNothing)
{
    writeBoth(betsBytes(Mixed));
    const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());
    state().SelectedBettorNumber = FieldValue::empty();

    const PriorBetDeletionResult result = DeleteSelectedPriorBets(state(), state(), state(), selectedOf(list, {1}));

    ASSERT_EQ(result.outcome, Outcome::Done);
    // Record 5 is still removed, because the deletion works from the selected line's record number
    // and record, not from the picked bettor.
    expectBoth(betsBytes({Mixed[0], Mixed[1], Mixed[2], Mixed[3]}));
    EXPECT_TRUE(result.remaining.lines.empty());
    EXPECT_EQ(state().PriorBetTotal, 0);
}

// With receipts off, the refund job is left open and no total line is printed.
TEST_F(PriorBetsTest, WithoutReceiptsTheJobStaysOpenWithoutATotal)
{
    writeBoth(betsBytes(Mixed));
    state().PrintReceipts = FieldValue::text(QStringLiteral("no"));
    const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());

    const PriorBetDeletionResult result = DeleteSelectedPriorBets(state(), state(), state(), selectedOf(list, {1}));

    ASSERT_EQ(result.outcome, Outcome::Done);
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_TRUE(Printer::jobOpen());
    // Ends the open job so the recorder counts it and its lines can be read.
    Printer::endDoc();
    ASSERT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.textLines(0),
              QStringList({"Refund Bets", "SMITH for  Race3", " ", "7  A VERY LONG HOR $02.50 Show "}));
    expectBoth(betsBytes({Mixed[0], Mixed[1], Mixed[2], Mixed[3]}));
}

// The networked sheet's refund prints its total whatever the receipt
// setting; only the end of the job follows it.
TEST_F(PriorBetsTest, TotalWithReceiptsOffIsPrintedAndTheJobEndedOnlyWithReceiptsOn)
{
    // The fifth argument true selects the networked sheet's refund.
    for (const bool receipts : {false, true}) {
        SCOPED_TRACE(receipts ? "receipts on" : "receipts off");
        // Resets the printer so a job left open by the receipts-off pass does not carry into the
        // next pass.
        Printer::reset();
        writeBoth(betsBytes(Mixed));
        state().PrintReceipts = FieldValue::text(receipts ? QStringLiteral("yes") : QStringLiteral("no"));
        const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());
        // Counts the jobs after listing so only the deletion's job is compared.
        const int jobs = printer.jobs();

        const PriorBetDeletionResult result =
            DeleteSelectedPriorBets(state(), state(), state(), selectedOf(list, {1}), true);

        ASSERT_EQ(result.outcome, Outcome::Done);
        EXPECT_EQ(Printer::jobOpen(), !receipts);
        if (!receipts) Printer::endDoc();
        ASSERT_EQ(printer.jobs(), jobs + 1);
        EXPECT_EQ(printer.textLines(jobs), QStringList({"Refund Bets", "SMITH for  Race3", " ",
                                                        "7  A VERY LONG HOR $02.50 Show ", " ", "Total Refund $2.50"}));
        expectBoth(betsBytes({Mixed[0], Mixed[1], Mixed[2], Mixed[3]}));
    }
}

// A deletion that cannot be sure of what it removes removes nothing: the
// files stay as they were and nothing is printed.
TEST_F(PriorBetsTest, DeletionsThatAreRefused)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<PriorBet>&)> change;  // after listing Mixed and selecting line 0
        QString message;
    };
    const Case cases[] = {
        {"a record deleted elsewhere renumbered the file",
         [](std::vector<PriorBet>&) { writeBoth(betsBytes({Mixed[1], Mixed[2], Mixed[3], Mixed[4]})); },
         prior::ChangedMessage},
        {"the record of that number is another bet",
         [](std::vector<PriorBet>&) { writeBoth(betsBytes({Mixed[0], Mixed[2], Mixed[1], Mixed[3], Mixed[4]})); },
         prior::ChangedMessage},
        {"the file is shorter than the record number",
         [](std::vector<PriorBet>&) { writeBoth(betsBytes({Mixed[0]})); }, prior::ChangedMessage},
        {"the line was listed in another race", [](std::vector<PriorBet>&) { test::visitRace(4); },
         prior::OtherRaceMessage},
        {"another race's line among this race's",
         [](std::vector<PriorBet>& selected) {
             // Copies the selected line and marks it as race 5, so one selection mixes two races.
             PriorBet other = selected[0];
             other.race = 5;
             selected.push_back(other);
         },
         prior::OtherRaceMessage},
        {"more records than the maximum number of bets",
         [](std::vector<PriorBet>&) { state().MaxBets = FieldValue::number(4); }, prior::TooManyBetsMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPrinter jobs;
        Printer::reset();
        // Restores race 3 and MaxBets for each case, because earlier cases change them.
        test::visitRace(3);
        state().MaxBets = FieldValue::number(10);
        writeBoth(betsBytes(Mixed));
        // Race 4's files hold the same bytes, so a deletion that wrongly acted on race 4 would
        // show up in them.
        writeFile("C:\\Quintavel\\Bets Race4", betsBytes(Mixed));
        writeFile("C:\\Quintavel\\Betsbackup Race4", betsBytes(Mixed));
        std::vector<PriorBet> selected = selectedOf(ListPriorBetsOfSelectedBettor(state(), state(), state()), {0});
        c.change(selected);
        // Snapshots taken after the change, so the check compares against what the refusal found.
        const QByteArray bets = readFile(BetsPath);
        const QByteArray race4 = readFile("C:\\Quintavel\\Bets Race4");
        // An odd value in state, used to confirm that a refusal does not touch the total.
        state().PriorBetTotal = 42;

        const PriorBetDeletionResult result = DeleteSelectedPriorBets(state(), state(), state(), selected);

        EXPECT_EQ(result.outcome, Outcome::Refused);
        EXPECT_EQ(result.message, c.message);
        expectBoth(bets);
        EXPECT_EQ(readFile("C:\\Quintavel\\Bets Race4"), race4);
        EXPECT_EQ(readFile("C:\\Quintavel\\Betsbackup Race4"), race4);
        EXPECT_EQ(jobs.jobs(), 0);
        EXPECT_FALSE(Printer::jobOpen());
        EXPECT_EQ(state().PriorBetTotal, 42);
    }
}

// The maximum number of bets is a full file, not one too many.
TEST_F(PriorBetsTest, AFileOfExactlyTheMaximumNumberOfBetsCanBeDeletedFrom)
{
    // With MaxBets equal to the five records, the file is full but not over the limit, so the
    // deletion goes through.
    writeBoth(betsBytes(Mixed));
    state().MaxBets = FieldValue::number(static_cast<double>(Mixed.size()));
    const PriorBetList list = ListPriorBetsOfSelectedBettor(state(), state(), state());

    const PriorBetDeletionResult result = DeleteSelectedPriorBets(state(), state(), state(), selectedOf(list, {1}));

    EXPECT_EQ(result.outcome, Outcome::Done);
    expectBoth(betsBytes({Mixed[0], Mixed[1], Mixed[2], Mixed[3]}));
}

// The file breaks after the listing: the deletion reads it again and stops with the parse failure
// before it writes or prints anything.
TEST_F(PriorBetsTest, UnreadableBetsFileStopsTheDeletionBeforeAnything)
{
    writeBoth(betsBytes(Mixed));
    const std::vector<PriorBet> selected = selectedOf(ListPriorBetsOfSelectedBettor(state(), state(), state()), {0});
    // The first two records stay readable and the third line's post is not a number.
    const QByteArray broken = betsBytes({Mixed[0], Mixed[1]}) + "12,x,1,5\r\n";
    writeBoth(broken);

    const PriorBetDeletionResult result = DeleteSelectedPriorBets(state(), state(), state(), selected);

    EXPECT_EQ(result.outcome, Outcome::Failed);
    ASSERT_TRUE(result.failure.has_value());
    EXPECT_EQ(result.failure->number(), err::TypeMismatch);
    EXPECT_EQ(result.failure->context(), "Bets Input");
    expectBoth(broken);
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_FALSE(Printer::jobOpen());
}

// A failure at any step of the rewrite leaves both files as they were (a
// failed backup puts the bets file back), and the refund is printed only
// when both files were rewritten.
TEST_F(PriorBetsTest, FailedStepLeavesBothFilesAsTheyWereAndPrintsNoRefund)
{
    const QByteArray before = betsBytes(Mixed);
    const QByteArray after = betsBytes({Mixed[0], Mixed[2], Mixed[3], Mixed[4]});
    std::vector<PriorBet> selected;
    PriorBetDeletionResult result;
    int jobsBefore = 0;
    int failures = 0;
    const int steps = test::forEachFailedStep(
        [&] {
            Printer::reset();
            writeBoth(before);
            selected = selectedOf(ListPriorBetsOfSelectedBettor(state(), state(), state()), {0});
            jobsBefore = printer.jobs();
        },
        [&] { result = DeleteSelectedPriorBets(state(), state(), state(), selected); },
        [&](const test::FailedStep& failed, int thrown) {
            SCOPED_TRACE(qPrintable(failed.step));
            ++failures;
            // No exception may escape the deletion; every failure comes back in the result.
            EXPECT_EQ(thrown, 0);
            const QByteArray bets = readFile(BetsPath);
            const QByteArray backup = readFile(BackupPath);
            if (result.outcome == Outcome::Done) {
                EXPECT_EQ(bets, after);
                EXPECT_EQ(backup, after);
                EXPECT_EQ(printer.jobs(), jobsBefore + 1);
            } else {
                EXPECT_EQ(result.outcome, Outcome::Failed);
                // A failed backup puts the bets file back: both hold the bet.
                EXPECT_EQ(bets, before);
                EXPECT_EQ(backup, before);
                ASSERT_TRUE(result.failure.has_value());
                EXPECT_EQ(result.failure->number(), failed.error);
                // The context depends on which file the failed step was writing.
                EXPECT_EQ(result.failure->context(), failed.path == BetsPath ? QStringLiteral("Bets Output") : QStringLiteral("Betsbackup Output"));
                EXPECT_EQ(printer.jobs(), jobsBefore);
                EXPECT_FALSE(Printer::jobOpen());
            }
        });
    // At least four steps must have been failed, and each one must have been checked.
    EXPECT_GE(steps, 4);
    EXPECT_EQ(failures, steps);
}

// The sync of the data folder after the bets file's rename: when it fails
// the rename may not be on the disk, so the refund is not printed and the
// backup keeps the bet (the load will tell it is ahead); a file system that
// cannot sync a folder (EINVAL) is no failure.
TEST_F(PriorBetsTest, AFailedFolderSyncAfterTheRewritePrintsNoRefund)
{
    // Fails the sync of the data folder after the bets file has been renamed into place. With EIO
    // the deletion fails and the backup keeps the old records. With EINVAL the file system cannot
    // sync a folder, and the deletion completes.
    const QByteArray before = betsBytes(Mixed);
    const QByteArray after = betsBytes({Mixed[0], Mixed[2], Mixed[3], Mixed[4]});
    for (const int error : {EIO, EINVAL}) {
        SCOPED_TRACE(error);
        Printer::reset();
        writeBoth(before);
        const std::vector<PriorBet> selected = selectedOf(ListPriorBetsOfSelectedBettor(state(), state(), state()), {0});
        const int jobsBefore = printer.jobs();
        PriorBetDeletionResult result;
        {
            platform::FileFaultPlan plan;
            // The plan injects the failure only while it exists, so it is scoped to the deletion
            // call.
            plan.failStep(platform::FileStep::FolderSync, 1, error);
            result = DeleteSelectedPriorBets(state(), state(), state(), selected);
            // Confirms that the planned fault was actually reached.
            ASSERT_TRUE(plan.failed());
        }
        // The bets file already holds the deletion in both cases, since the rename came before the
        // sync.
        EXPECT_EQ(readFile(BetsPath), after);
        if (error == EINVAL) {
            EXPECT_EQ(result.outcome, Outcome::Done);
            EXPECT_EQ(readFile(BackupPath), after);
            EXPECT_EQ(printer.jobs(), jobsBefore + 1);
            continue;
        }
        EXPECT_EQ(result.outcome, Outcome::Failed);
        ASSERT_TRUE(result.failure.has_value());
        // The text says the file was replaced but may not be on the disk, so the refund is
        // withheld.
        EXPECT_EQ(fileErrorText(*result.failure),
                  " 57 Device I/O error - Bets Race3 was replaced, but the change may not be on the disk");
        EXPECT_EQ(result.failure->context(), "Bets Output");
        EXPECT_EQ(readFile(BackupPath), before) << "the backup keeps the bet";
        EXPECT_EQ(printer.jobs(), jobsBefore);
    }
}

}  // namespace
}  // namespace qv
