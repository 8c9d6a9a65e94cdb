/*
 * Checks makeExoticBet, which takes one exotic bet's combinations together with the bettor's
 * preview and prior figures. It appends each combination to the race's live multibets file and to
 * its backup, then returns the outcome, the numbered lines it added, the new next bet number and
 * prior total, and any failure, warning or printed receipt. Each test starts with the same two
 * records written to both race-3 files, so new records are numbered from 3. File and printer
 * faults are injected, and the tests check what each file then holds against the figures returned.
 * MakeExoticBet does the same over the program state, and the last tests check how its fields
 * change.
 */
#include "exotics/make_exotic_bet.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <vector>

#include "common/file_names.h"
#include "exotics/combination_expander.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/recording_printer.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::FileStep;
using platform::Printer;
using platform::RecordingPrinter;
using Outcome = MadeExoticBet::Outcome;

// Builds a record with every number a double, as the files hold it, so it can be compared with the
// records reported back.
MultibetRecord bet(double first, double second, double third, const char* type, double amount, double bettor)
{
    return MultibetRecord{first, second, third, QString::fromLatin1(type), amount, bettor};
}

// The display text of each added line, in order, so a whole list can be compared at once.
QStringList textsOf(const std::vector<PriorExoticBet>& lines)
{
    QStringList texts;
    for (const PriorExoticBet& b : lines) texts << b.text;
    return texts;
}

// The bytes the records take in a multibets file, one line each; they are built with
// multibetRecordLine, so expected file contents follow its format.
QByteArray linesOf(const std::vector<MultibetRecord>& records)
{
    QByteArray bytes;
    for (const MultibetRecord& r : records) bytes += multibetRecordLine(r);
    return bytes;
}

// Race 3 holds two records of other bettors; bettor 12 JONES has one prior
// exotic bet listed, $4, and makes a $2 quinela 4-9.
class MakeExoticBetTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // Clears any print job left open, since several tests check Printer::jobOpen.
        Printer::reset();
        writeBoth(before());
    }

    static QString live() { return raceFilePath(state(), names::Multibets, 3); }
    static QString backup() { return raceFilePath(state(), names::MultibetsBackup, 3); }
    // Bettor 12's $4 exacta 1-2 and another bettor's trifecta: bettor 12's prior total is 4 and
    // the next record number is 3.
    static QByteArray before() { return "1,2,0,\"EX\",4,12\r\n5,6,7,\"T\",1,8\r\n"; }
    static void writeBoth(const QByteArray& bytes)
    {
        writeFile(live(), bytes);
        writeFile(backup(), bytes);
    }

    // A quinela bet both ways, one $2 record for each order.
    static std::vector<MultibetRecord> quinela()
    {
        return {bet(4, 9, 0, "Q", 2, 12), bet(9, 4, 0, "Q", 2, 12)};
    }

    static ExoticBetToMake quinelaBet()
    {
        ExoticBetToMake b;
        b.race = 3;
        b.combinations = quinela();
        // previewTotal 4 is the two $2 records, nextBet 3 follows the two records in before(), and
        // priorTotal and priorLines are bettor 12's one earlier exacta.
        b.previewTotal = 4;
        b.nextBet = 3;
        b.priorTotal = 4;
        b.priorLines = {QStringLiteral("EX $04.00  1, 2")};
        b.printReceipt = true;
        b.receiptTitle = QStringLiteral("Kentucky Derby   Race3");
        b.bettorName = QStringLiteral("JONES");
        return b;
    }

    // Collects the printed jobs for the tests to count and read.
    RecordingPrinter printer;
};

TEST_F(MakeExoticBetTest, AppendsEveryCombinationToBothFilesInOrderAndNumbersItsLines)
{
    ExoticBetToMake b = quinelaBet();
    b.printReceipt = false;

    const MadeExoticBet made = makeExoticBet(state(), b);

    ASSERT_EQ(made.outcome, Outcome::Done);
    const QByteArray after = before() + "4,9,0,\"Q\",2,12\r\n9,4,0,\"Q\",2,12\r\n";
    EXPECT_EQ(readFile(live()), after);
    EXPECT_EQ(readFile(backup()), after);
    // The third post, 0 for a quinela, is left out of each line.
    EXPECT_EQ(textsOf(made.added), (QStringList{"Q  $02.00 4, 9", "Q  $02.00 9, 4"}));
    ASSERT_EQ(made.added.size(), 2u);
    // The two records follow the two already in the files, so they are numbered 3 and 4, the next
    // bet becomes 5 and the prior total 4 + 2 + 2 = 8.
    EXPECT_EQ(made.added[0].recordNumber, 3);
    EXPECT_EQ(made.added[1].recordNumber, 4);
    EXPECT_EQ(made.added[1].race, 3);
    EXPECT_EQ(made.added[1].record, bet(9, 4, 0, "Q", 2, 12));
    EXPECT_FALSE(made.liveOnly);
    EXPECT_EQ(made.nextBet, 5);
    EXPECT_EQ(made.priorTotal, 8);
    EXPECT_FALSE(made.failure);
    EXPECT_FALSE(made.warning);
    EXPECT_FALSE(made.printed);
    EXPECT_EQ(printer.jobs(), 0) << "no receipt asked for";
    EXPECT_FALSE(Printer::jobOpen());
    // Both files must be closed again once the bet is done.
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());
}

TEST_F(MakeExoticBetTest, ThereIsNothingToMakeWithoutAStandingPreview)
{
    ExoticBetToMake b = quinelaBet();
    // A zero preview total means no bet is standing, so nothing is written or printed and the
    // numbers stay as they were.
    b.previewTotal = 0;

    const MadeExoticBet made = makeExoticBet(state(), b);

    EXPECT_EQ(made.outcome, Outcome::Nothing);
    EXPECT_TRUE(made.added.empty());
    EXPECT_EQ(made.nextBet, 3);
    EXPECT_EQ(made.priorTotal, 4);
    EXPECT_EQ(readFile(live()), before());
    EXPECT_EQ(readFile(backup()), before());
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_FALSE(Printer::jobOpen());
}

TEST_F(MakeExoticBetTest, TheReceiptListsThePriorLinesThenTheNewOnesAndTheNewTotal)
{
    const MadeExoticBet made = makeExoticBet(state(), quinelaBet());

    ASSERT_EQ(made.outcome, Outcome::Done);
    EXPECT_TRUE(made.printed);
    ASSERT_EQ(printer.jobs(), 1);
    // Order of the receipt: font marker, title, blank, bettor line, blank, column heading, prior
    // lines, new lines, blank, then the new total 4 + 2 + 2, written as $8.00 without the padding
    // the lines use.
    EXPECT_EQ(printer.lines(0), (QStringList{
                                    "[font MS Sans Serif 8]",
                                    "Kentucky Derby   Race3",
                                    " ",
                                    "BET SUMMARY FOR JONES",
                                    " ",
                                    "     AMT    NUMBERS",
                                    "EX $04.00  1, 2",
                                    "Q  $02.00 4, 9",
                                    "Q  $02.00 9, 4",
                                    " ",
                                    "TOTAL BETS $8.00",
                                }));
    EXPECT_FALSE(Printer::jobOpen());
}

TEST_F(MakeExoticBetTest, FourHundredCombinationsAreAllSaved)
{
    std::vector<MultibetRecord> combinations;
    // First posts 1 to 20 against second posts 1 to 21, equal posts skipped, give 20 pairs each,
    // 400 in all, ending with 20 over 21; the size checks stop at MaxCombinations, and the ASSERT
    // confirms it was reached.
    for (int first = 1; first <= 20 && combinations.size() < MaxCombinations; ++first) {
        for (int second = 1; second <= 21 && combinations.size() < MaxCombinations; ++second) {
            if (second != first) combinations.push_back(bet(first, second, 0, "EX", 0.5, 12));
        }
    }
    ASSERT_EQ(combinations.size(), static_cast<size_t>(MaxCombinations));
    ExoticBetToMake b = quinelaBet();
    b.combinations = combinations;
    // 400 records at $0.50 make a preview of 200.
    b.previewTotal = 200;

    const MadeExoticBet made = makeExoticBet(state(), b);

    ASSERT_EQ(made.outcome, Outcome::Done);
    EXPECT_EQ(readFile(live()), before() + linesOf(combinations));
    EXPECT_EQ(readFile(backup()), before() + linesOf(combinations));
    ASSERT_EQ(made.added.size(), combinations.size());
    // The records are numbered 3 to 402 after the two existing ones, so the next bet is 403 and
    // the prior total 4 + 200 = 204.
    EXPECT_EQ(made.added.back().recordNumber, 402);
    EXPECT_EQ(made.added.back().text, "EX $00.50 20, 21");
    EXPECT_EQ(made.nextBet, 403);
    EXPECT_EQ(made.priorTotal, 204);
    ASSERT_EQ(printer.jobs(), 1);
    const QStringList text = printer.textLines(0);
    // Five heading lines, the one prior line, 400 bet lines, then a blank and the total; the font
    // marker is not counted.
    EXPECT_EQ(text.size(), 5 + 1 + 400 + 2);
    EXPECT_EQ(text.last(), "TOTAL BETS $204.00");
}

// Whichever file step fails, the backup holds what was saved, the live file
// at most the one record more that reached it alone, and `added` names the
// records in both, as the files show them; nothing is printed.
TEST_F(MakeExoticBetTest, AFailedStepLeavesTheBackupWithTheAddedRecordsAndTheLiveFileAtMostOneAhead)
{
    ExoticBetToMake b = quinelaBet();
    // A third record, a $1.50 exacta, gives each file three records to write and a total that
    // shows which of them were counted.
    b.combinations.push_back(bet(4, 9, 0, "EX", 1.5, 12));
    const std::vector<MultibetRecord>& all = b.combinations;
    MadeExoticBet made;
    int jobsBefore = 0;
    QStringList failedFiles;
    // The first lambda restores both files and notes the job count before each run, the second
    // makes the bet, and the third checks the result against the step that was made to fail.
    test::forEachFailedStep(
        [&] {
            writeBoth(before());
            jobsBefore = printer.jobs();
        },
        [&] { made = makeExoticBet(state(), b); },
        [&](const test::FailedStep& failed, int thrown) {
            failedFiles << failed.path;
            EXPECT_EQ(thrown, 0) << "carried in the result";
            ASSERT_EQ(made.outcome, Outcome::Failed);
            ASSERT_TRUE(made.failure);
            EXPECT_EQ(made.failure->number(), failed.error);
            EXPECT_EQ(made.failure->context(), exotic::AppendBets);

            // `added` names the records that are in the backup, so its size says how many of `all`
            // were saved in both files.
            const std::vector<MultibetRecord> saved(all.begin(), all.begin() + made.added.size());
            // The record the failed write was writing: a failed cut-back
            // leaves part of it.
            const auto lineAfter = [&](const std::vector<MultibetRecord>& whole) {
                // The record after the whole ones, part of which may stay when the cut-back fails;
                // once every record is whole there is none.
                return whole.size() < all.size() ? linesOf({all[whole.size()]}) : QByteArray();
            };
            test::expectWholeOrPart(failed, backup(), readFile(backup()), before() + linesOf(saved), lineAfter(saved));
            // Starts from bettor 12's 4 and adds each saved amount, giving 8 when only the two
            // quinelas were saved.
            double total = 4;
            for (size_t i = 0; i < made.added.size(); ++i) {
                EXPECT_EQ(made.added[i].record, all[i]);
                EXPECT_EQ(made.added[i].recordNumber, 3 + static_cast<int>(i));
                total += all[i].amount;
            }
            EXPECT_EQ(made.priorTotal, total);

            // A backup write that fails leaves the record in the live file
            // alone; a failed sync or close leaves what the files show.
            const bool backupFailed = failed.path == backup() && failed.step.startsWith(QStringLiteral("Write"));
            EXPECT_EQ(made.liveOnly.has_value(), backupFailed);
            std::vector<MultibetRecord> inLive = saved;
            if (backupFailed) {
                ASSERT_LT(made.added.size(), all.size());
                inLive.push_back(all[made.added.size()]);
                EXPECT_EQ(made.liveOnly->record, inLive.back());
                // Two records were there before, so the live file's last record is number
                // inLive.size() + 2; when the backup's first write fails that is 3.
                EXPECT_EQ(made.liveOnly->recordNumber, static_cast<int>(inLive.size()) + 2);
            }
            test::expectWholeOrPart(failed, live(), readFile(live()), before() + linesOf(inLive), lineAfter(inLive));
            // Two earlier records, plus those in the live file, plus one.
            EXPECT_EQ(made.nextBet, static_cast<int>(inLive.size()) + 3) << "follows the live file";
            if (failed.cutBackFails) {
                EXPECT_TRUE(made.failure->note().endsWith(" may now end in a part record"));
            }

            EXPECT_FALSE(made.printed);
            EXPECT_EQ(printer.jobs(), jobsBefore);
            EXPECT_FALSE(Printer::jobOpen());
            EXPECT_TRUE(platform::Files::openFiles().isEmpty());
        });
    // Across the runs a step must have failed in each file, so both the live file and the backup
    // are covered.
    EXPECT_TRUE(failedFiles.contains(live()));
    EXPECT_TRUE(failedFiles.contains(backup()));
}

// Each file is opened once for the whole bet and written record by record:
// a file that goes on failing part way through (a disk that fills, a file
// system turned read-only, a failing device) stops the bet at the record it
// befell. A write that fails is cut back, so the live file is at most the
// one record ahead that reached it alone; a failed sync or close at the end
// leaves what the files show. The next bet is numbered after the live file
// and appends to both files from where the failure left them.
TEST_F(MakeExoticBetTest, AFileThatGoesOnFailingPartWayStopsTheBetAtTheRecordItBefell)
{
    std::vector<MultibetRecord> combinations;
    // Eight $1 exactas, 3 over 4 through 3 over 11.
    for (int second = 1; second <= 8; ++second) combinations.push_back(bet(3, second + 3, 0, "EX", 1, 12));
    const auto first = [&](int n) { return std::vector<MultibetRecord>(combinations.begin(), combinations.begin() + n); };
    struct Case {
        const char* name;
        bool backupFails;
        int passing;  // steps of the failing file that still pass
        int error;    // errno of every later step of that file
        int number;   // the error number reported
        int inLive;   // records of the bet each file then holds
        int inBackup;
    };
    // A live failure stops both files at the same count, because each record goes to the backup
    // only after its live file. A backup failure leaves the live file one ahead; with the backup
    // full at the fourth record, live holds 4 and the backup 3. A passing count of 8 lets every
    // write through, and then the failing sync leaves all 8 in both.
    const std::vector<Case> cases = {
        {"live file full at the first record", false, 0, ENOSPC, err::DiskFull, 0, 0},
        {"live file full at the fourth record", false, 3, ENOSPC, err::DiskFull, 3, 3},
        {"live file read-only at the last record", false, 7, EROFS, err::PermissionDenied, 7, 7},
        {"backup full at the first record", true, 0, ENOSPC, err::DiskFull, 1, 0},
        {"backup full at the fourth record", true, 3, ENOSPC, err::DiskFull, 4, 3},
        {"backup device failing at the last record", true, 7, EIO, err::DeviceIOError, 8, 7},
        {"live file's sync fails after every record", false, 8, EIO, err::DeviceIOError, 8, 8},
        {"backup's sync fails after every record", true, 8, EIO, err::DeviceIOError, 8, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBoth(before());
        const int jobsBefore = printer.jobs();
        ExoticBetToMake b = quinelaBet();
        b.combinations = combinations;
        b.previewTotal = 8;
        MadeExoticBet made;
        {
            // The fault plan is scoped to this block, so the second bet below runs on files that
            // work.
            platform::FileFaultPlan faults;
            faults.failPathAfter(c.backupFails ? backup() : live(), c.passing, c.error);
            made = makeExoticBet(state(), b);
        }
        ASSERT_EQ(made.outcome, Outcome::Failed);
        ASSERT_TRUE(made.failure);
        EXPECT_EQ(made.failure->number(), c.number);
        EXPECT_EQ(made.failure->context(), exotic::AppendBets);
        // A failed write's cut-back fails as well on such a file: part of
        // the record stays, and the failure says so.
        test::FailedStep failing;
        failing.path = c.backupFails ? backup() : live();
        // A failed write leaves fewer than 8 whole records in the failing file, and on such a file
        // the cut-back fails too; a failed sync leaves all 8 and nothing to cut.
        failing.cutBackFails = (c.backupFails ? c.inBackup : c.inLive) < 8;
        const auto lineAfter = [&](int whole) { return whole < 8 ? linesOf({combinations[whole]}) : QByteArray(); };
        test::expectWholeOrPart(failing, live(), readFile(live()), before() + linesOf(first(c.inLive)), lineAfter(c.inLive));
        test::expectWholeOrPart(failing, backup(), readFile(backup()), before() + linesOf(first(c.inBackup)),
                                lineAfter(c.inBackup));
        EXPECT_EQ(made.failure->note().endsWith(" may now end in a part record"), failing.cutBackFails);
        EXPECT_EQ(textsOf(made.added).size(), static_cast<qsizetype>(c.inBackup));
        // The prior total follows the backup and the next bet follows the live file. With the
        // backup full at the fourth record, the prior total is 4 + 3 = 7, the next bet 3 + 4 = 7,
        // and liveOnly is combinations[3] numbered 6.
        EXPECT_EQ(made.priorTotal, 4 + c.inBackup);
        EXPECT_EQ(made.nextBet, 3 + c.inLive);
        ASSERT_EQ(made.liveOnly.has_value(), c.inLive > c.inBackup);
        if (made.liveOnly) {
            EXPECT_EQ(made.liveOnly->record, combinations[static_cast<size_t>(c.inBackup)]);
            EXPECT_EQ(made.liveOnly->recordNumber, 3 + c.inBackup);
        }
        EXPECT_EQ(printer.jobs(), jobsBefore);
        EXPECT_TRUE(platform::Files::openFiles().isEmpty());

        // The cashier makes a bet again once the disk is mended: its records
        // follow the whole ones, the part record cut away.
        ExoticBetToMake again = quinelaBet();
        // The second bet takes its number from the first one's result.
        again.nextBet = made.nextBet;
        const MadeExoticBet second = makeExoticBet(state(), again);
        ASSERT_EQ(second.outcome, Outcome::Done);
        EXPECT_EQ(second.added.front().recordNumber, 3 + c.inLive);
        // A record that reached only the live file stays there and never reaches the backup, so
        // after a backup failure the two files differ by that one record.
        EXPECT_EQ(readFile(live()), before() + linesOf(first(c.inLive)) + linesOf(quinela()));
        EXPECT_EQ(readFile(backup()), before() + linesOf(first(c.inBackup)) + linesOf(quinela()));
    }
}

TEST_F(MakeExoticBetTest, APrinterFailureAfterTheAppendsLeavesTheBetStanding)
{
    // The bet is saved before the receipt is printed, so the printer failure comes as a warning
    // under Receipt and not as a failure.
    platform::FailingPrinter failing;

    const MadeExoticBet made = makeExoticBet(state(), quinelaBet());

    EXPECT_EQ(made.outcome, Outcome::Done);
    EXPECT_FALSE(made.printed);
    EXPECT_FALSE(made.failure);
    ASSERT_TRUE(made.warning);
    EXPECT_EQ(made.warning->number(), err::DeviceIOError);
    EXPECT_EQ(made.warning->context(), exotic::Receipt);
    EXPECT_EQ(failing.calls(), 1);
    EXPECT_EQ(made.added.size(), 2u);
    EXPECT_EQ(made.priorTotal, 8);
    EXPECT_EQ(made.nextBet, 5);
    const QByteArray after = before() + linesOf(quinela());
    EXPECT_EQ(readFile(live()), after);
    EXPECT_EQ(readFile(backup()), after);
    EXPECT_FALSE(Printer::jobOpen());
}

// ------------------------------------------------------------ over the program state

TEST_F(MakeExoticBetTest, TheStateFollowsWhatWasSaved)
{
    struct Case {
        const char* name;
        double previewTotal;
        int failWrite;        // the write step made to fail, 0 for none
        Outcome outcome;
        int error;
        // The figures the state must hold after the call.
        double priorCount, priorTotal, nextBet, amountTotal, previewAfter;
        std::vector<MultibetRecord> inBackup, inLive;
    };
    const MultibetRecord q49 = quinela()[0];
    const MultibetRecord q94 = quinela()[1];
    // Writes go live then backup for each record, so write 3 is the live file's second record and
    // write 4 the backup's second. When done, the count goes 1 to 3, the total 4 to 8, the next
    // bet 3 to 5 and the amount total 10 to 14. After a failure, the count and total take in only
    // the one record in the backup, the amount total stays 10, and the preview ends at 0 in every
    // case.
    const std::vector<Case> cases = {
        {"done", 4, 0, Outcome::Done, 0, 3, 8, 5, 14, 0, {q49, q94}, {q49, q94}},
        {"nothing to save", 0, 0, Outcome::Nothing, 0, 1, 4, 3, 10, 0, {}, {}},
        {"second live append fails", 4, 3, Outcome::Failed, err::DiskFull, 2, 6, 4, 10, 0, {q49}, {q49}},
        {"second backup append fails", 4, 4, Outcome::Failed, err::DiskFull, 2, 6, 5, 10, 0, {q49},
         {q49, q94}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBoth(before());
        // Race 3 is made current so that the call works on the race-3 files written above.
        test::visitRace(3);
        ProgramState& s = state();
        s.PrintReceipts = FieldValue::text("no");
        s.SelectedBettorName = QStringLiteral("JONES");
        s.PriorBetCount = 1;
        s.PriorBetTotal = 4;
        s.NextBet = 3;
        s.AmountTotal = 10;
        s.PreviewTotal = c.previewTotal;
        // The plan lasts to the end of the loop body, so each case's fault touches only that
        // case's call.
        platform::FileFaultPlan faults;
        if (c.failWrite != 0) faults.failStep(FileStep::Write, c.failWrite);

        // Takes the program state in three roles, the combinations and the prior lines; none are
        // given here because PrintReceipts "no" prints no receipt.
        const MadeExoticBet made = MakeExoticBet(state(), state(), state(), quinela(), {});

        EXPECT_EQ(made.outcome, c.outcome);
        EXPECT_EQ(made.failure ? made.failure->number() : 0, c.error);
        EXPECT_FALSE(made.warning);
        EXPECT_EQ(s.PriorBetCount, c.priorCount);
        EXPECT_EQ(s.PriorBetTotal, c.priorTotal);
        EXPECT_EQ(s.NextBet, c.nextBet);
        EXPECT_EQ(s.AmountTotal, c.amountTotal);
        EXPECT_EQ(s.PreviewTotal, c.previewAfter);
        EXPECT_EQ(readFile(backup()), before() + linesOf(c.inBackup));
        EXPECT_EQ(readFile(live()), before() + linesOf(c.inLive));
        EXPECT_EQ(printer.jobs(), 0) << "PrintReceipts is \"no\"";
    }
}

TEST_F(MakeExoticBetTest, TheReceiptOverTheProgramStateIsTitledWithTheBannerAndTheRace)
{
    test::visitRace(3);
    ProgramState& s = state();
    s.PrintReceipts = FieldValue::empty();  // anything but "no" prints
    s.SelectedBettorName = QStringLiteral("JONES");
    s.PriorBetTotal = 4;
    s.NextBet = 3;
    s.PreviewTotal = 4;

    const MadeExoticBet made = MakeExoticBet(state(), state(), state(), quinela(), {QStringLiteral("EX $04.00  1, 2")});

    ASSERT_EQ(made.outcome, Outcome::Done);
    ASSERT_EQ(printer.jobs(), 1);
    const QStringList text = printer.textLines(0);
    // Ten text lines: five heading lines, the prior line, two quinela lines, a blank, and the
    // total 4 + 4 = $8.00.
    ASSERT_EQ(text.size(), 10);
    EXPECT_EQ(text[0], "Kentucky Derby   Race3");
    EXPECT_EQ(text[2], "BET SUMMARY FOR JONES");
    EXPECT_EQ(text[5], "EX $04.00  1, 2");
    EXPECT_EQ(text[9], "TOTAL BETS $8.00");
}

TEST_F(MakeExoticBetTest, ARaceWithoutASuffixWritesNothingAndLeavesTheStateAlone)
{
    test::visitRace(3);
    ProgramState& s = state();
    // Race 13 is set after the visit to race 3; the call fails with SubscriptOutOfRange, and
    // neither file nor any state figure changes.
    s.CurrentRace = FieldValue::number(13);
    // The failure carries no context of its own, so the file context set here is what titles its
    // report.
    setFileContext(QStringLiteral("Exotic Bets"));
    s.PriorBetCount = 1;
    s.PriorBetTotal = 4;
    s.NextBet = 3;
    s.AmountTotal = 10;
    s.PreviewTotal = 4;
    writeBoth(before());

    const MadeExoticBet made = MakeExoticBet(state(), state(), state(), quinela(), {});

    EXPECT_EQ(made.outcome, Outcome::Failed);
    ASSERT_TRUE(made.failure);
    EXPECT_EQ(made.failure->number(), err::SubscriptOutOfRange);
    // Raised with none: its report titles it with the text the last step
    // left ("Exotic Bets").
    EXPECT_EQ(made.failure->context(), QString());
    EXPECT_TRUE(made.added.empty());
    EXPECT_EQ(readFile(live()), before());
    EXPECT_EQ(readFile(backup()), before());
    EXPECT_EQ(s.PriorBetCount, 1);
    EXPECT_EQ(s.PriorBetTotal, 4);
    EXPECT_EQ(s.NextBet, 3);
    EXPECT_EQ(s.AmountTotal, 10);
    EXPECT_EQ(s.PreviewTotal, 4);
    EXPECT_EQ(printer.jobs(), 0);
}

}  // namespace
}  // namespace qv
