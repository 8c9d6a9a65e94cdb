/*
 * Tests refundExoticBets, which removes a bettor's chosen exotic bets from race 3's multibet file
 * and its backup and prints a refund slip. The fixture writes both files from the six records in
 * File, lists SMITH's prior bets with readPriorExoticBets, and builds an ExoticRefund request from
 * a subset of them. Each test calls the refund and checks three things: the outcome (Done, Refused
 * or Failed), the bytes of both files, and the printer's jobs. The cases cover which records leave
 * and what the slip says, and how kept records are rewritten at single precision. They also cover
 * refusal when the selection no longer matches the file or the backup is ahead, and read or write
 * failures that leave both files as they were. The rest cover receipts off, a printer failure
 * after the rewrite, and the program state rebuilt afterwards.
 */
#include "exotics/exotic_refund.h"

#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <functional>
#include <vector>

#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "platform/testing/recording_printer.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::Printer;
using platform::RecordingPrinter;
using Outcome = ExoticRefundResult::Outcome;

// Arguments follow the record's field order: three post numbers, the bet type, the amount and the
// bettor number. The type is taken as Latin-1 text.
MultibetRecord bet(double first, double second, double third, const char* type, double amount, double bettor)
{
    return MultibetRecord{first, second, third, QString::fromLatin1(type), amount, bettor};
}

// Expected file bytes are built with the same multibetRecordLine call at single precision that a
// rewrite uses, one line per record in vector order. An empty vector gives empty bytes.
QByteArray written(const std::vector<MultibetRecord>& records)
{
    QByteArray bytes;
    for (const MultibetRecord& r : records) bytes += multibetRecordLine(r, Precision::Single);
    return bytes;
}

// Race 3: SMITH (bettor 2) holds records 2, 3 (a $2 quinela 4-9 both ways)
// and 5 (a 25-cent exacta); JONES and BROWN the others. A record of bettor 0
// sits between them and stays with them.
const std::vector<MultibetRecord> File = {
    bet(1, 2, 0, "EX", 5, 3),   bet(4, 9, 0, "Q", 2, 2),   bet(9, 4, 0, "Q", 2, 2),
    bet(6, 7, 8, "T", 1, 0),    bet(3, 5, 0, "EX", 0.25, 2), bet(2, 2, 0, "DD", 2.5, 4),
};

// Printer::reset runs on both sides of every test, so printer state from one test does not reach
// the next. The RecordingPrinter member holds the jobs each test counts.
class ExoticRefundTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        Printer::reset();
        writeFile(live(), written(File));
        writeFile(backup(), written(File));
        smith = readPriorExoticBets(state(), 3, 2).lines;  // records 2, 3 and 5
    }
    // SMITH's records listed from the pair written with `bytes`.
    std::vector<PriorExoticBet> smithAfterWriting(const QByteArray& bytes)
    {
        // Both files get the same bytes, so the backup is never ahead of the live file and the
        // listing reflects only the bytes given.
        writeFile(live(), bytes);
        writeFile(backup(), bytes);
        return readPriorExoticBets(state(), 3, 2).lines;
    }
    void TearDown() override
    {
        Printer::reset();
        DriveFixture::TearDown();
    }

    static QString live() { return raceFilePath(state(), names::Multibets, 3); }
    static QString backup() { return raceFilePath(state(), names::MultibetsBackup, 3); }

    // The request names SMITH in race 3 with a limit of 50 bets, above File's six records, so only
    // the case that lowers maxBets reaches the limit. Fields not set here keep their defaults.
    ExoticRefund refundOf(std::vector<PriorExoticBet> selected)
    {
        ExoticRefund d;
        d.race = 3;
        d.bettorName = QStringLiteral("SMITH");
        d.maxBets = 50;
        d.selected = std::move(selected);
        return d;
    }
    // Numbers are 1-based record numbers, and the rest of File is returned in order; numbers
    // outside 1..6 match nothing. Example: fileWithout({2, 5}) keeps records 1, 3, 4 and 6.
    static std::vector<MultibetRecord> fileWithout(const std::vector<int>& numbers)
    {
        std::vector<MultibetRecord> kept;
        for (int n = 1; n <= static_cast<int>(File.size()); ++n) {
            if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) kept.push_back(File[n - 1]);
        }
        return kept;
    }

    std::vector<PriorExoticBet> smith;
    RecordingPrinter printer;
};

TEST_F(ExoticRefundTest, TakesTheSelectedRecordsOutOfBothFilesAndPrintsTheRefund)
{
    // The picks below index smith, so all three lines must be listed: index 0 is record 2, index 1
    // is record 3 and index 2 is record 5.
    ASSERT_EQ(smith.size(), 3u);
    struct Case {
        const char* name;
        std::vector<int> picked;  // indexes into SMITH's lines
        std::vector<int> gone;    // record numbers
        QStringList printed;
        double total;
    };
    const Case cases[] = {
        {"quinela both ways", {0, 1}, {2, 3},
         {"Refund Bets for SMITH for Race3", " ", "Q  $02.00  4, 9", "Q  $02.00  9, 4", " ", "Total Refund $4.00"}, 4},
        {"one side of the quinela", {1}, {3},
         {"Refund Bets for SMITH for Race3", " ", "Q  $02.00  9, 4", " ", "Total Refund $2.00"}, 2},
        {"cents", {0, 2}, {2, 5},
         {"Refund Bets for SMITH for Race3", " ", "Q  $02.00  4, 9", "EX $00.25  3, 5", " ", "Total Refund $2.25"}, 2.25},
        {"nothing selected", {}, {},
         {"Refund Bets for SMITH for Race3", " ", " ", "Total Refund $0.00"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(live(), written(File));
        // The backup holds one unrelated record, fewer than the live file's six, so it is not
        // ahead. Its ending equal to the live file shows that it is written from the live file's
        // remaining records, not from its own content.
        writeFile(backup(), "9,9,0,\"EX\",1,9\r\n");  // a backup that drifted
        // Jobs are counted before the call, so each case checks for exactly one new job whatever
        // earlier cases printed.
        const int jobs = printer.jobs();
        std::vector<PriorExoticBet> selected;
        for (int i : c.picked) selected.push_back(smith[static_cast<size_t>(i)]);

        const ExoticRefundResult r = refundExoticBets(state(), refundOf(selected));
        // Every case ends Done, the empty pick too: it prints a slip with no bet lines and a $0.00
        // total, and the live file keeps all six records.
        ASSERT_EQ(r.outcome, Outcome::Done);
        // Comparing doubles exactly holds because 4, 2 and 2.25 are exact in binary; in the cents
        // case 2 + 0.25 = 2.25.
        EXPECT_EQ(r.refundTotal, c.total);
        EXPECT_FALSE(r.printWarning);
        EXPECT_EQ(readFile(live()), written(fileWithout(c.gone)));
        EXPECT_EQ(readFile(backup()), readFile(live()));
        ASSERT_EQ(printer.jobs(), jobs + 1);
        EXPECT_EQ(printer.lines(jobs).front(), "[font MS Sans Serif 8]");
        EXPECT_EQ(printer.textLines(jobs), c.printed);
    }
}

// The records kept are written again as a rewrite writes them: each item
// as read, numbers at single precision, one record a line, whatever the
// live file held around them.
TEST_F(ExoticRefundTest, TheKeptRecordsAreWrittenAgainAsRead)
{
    struct Case {
        const char* name;
        QByteArray live;  // SMITH's one record among them
        QByteArray kept;
    };
    // This is SMITH's $2 record, the only one listed in each case, so every case refunds $2 and
    // the expected bytes are what the other lines become.
    const QByteArray smiths = "4,9,0,\"Q\",2,2\r\n";
    const QByteArray plain = "1,2,0,\"EX\",2,3\r\n";
    // In the second case, " 1 , 2 ,, EX ,"2",3" comes back as 1,2,0,"EX",2,3: blanks are dropped,
    // the empty field reads as 0 and the quoted 2 as a number. The type split by a line end keeps
    // both letters with two blanks between, and the text after its closing quote is lost. In the
    // rounding case 16777217 is written as 16777220 and 123456789 as 123456800, seven significant
    // digits, while 1e3 becomes 1000 and 2.50 becomes 2.5.
    const Case cases[] = {
        {"written as they stand", plain + smiths + "6,7,8,\"T\",1,4\r\n", plain + "6,7,8,\"T\",1,4\r\n"},
        {"blanks, empty and quoted numbers, unquoted and numeric types",
         " 1 , 2 ,, EX ,\"2\",3\r\n" + smiths + "1,2,0,12,,3\r\n1,2,0,\"E\r\nX\"junk,2,\"3\"\r\n",
         "1,2,0,\"EX\",2,3\r\n1,2,0,\"12\",0,3\r\n1,2,0,\"E  X\",2,3\r\n"},
        {"blank lines, a record across lines, an end-of-file mark", "\r\n\r\n" + smiths + "1,2\r\n0,\"EX\",2,3\r\n\r\n \r\n" +
         plain + "\x1a", plain + plain},
        {"the last line without its line end", smiths + "1,2,0,\"EX\",2,3", plain},
        {"numbers the single precision rounds or writes otherwise",
         "01,2.0,-0,\"EX\",2.50,03\r\n1,2,0,\"Q\",.25,-5\r\n" + smiths +
         "1,2,0,\"EX\",0.1,16777217\r\n1,2,0,\"EX\",1234567.5,1e3\r\n1,2,0,\"EX\",123456789,3\r\n",
         "1,2,0,\"EX\",2.5,3\r\n1,2,0,\"Q\",0.25,-5\r\n1,2,0,\"EX\",0.1,16777220\r\n"
         "1,2,0,\"EX\",1234568,1000\r\n1,2,0,\"EX\",123456800,3\r\n"},
        {"a selected record's neighbours in a file of one bettor", smiths + smiths.left(smiths.size() - 3) + "3\r\n",
         "4,9,0,\"Q\",2,3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PriorExoticBet> listed = smithAfterWriting(c.live);
        // Every case must list exactly one record. In the last case the second line differs from
        // SMITH's only by bettor 3, so it is not listed and is the line kept.
        ASSERT_EQ(listed.size(), 1u);

        const ExoticRefundResult r = refundExoticBets(state(), refundOf(listed));

        ASSERT_EQ(r.outcome, Outcome::Done);
        EXPECT_EQ(r.refundTotal, 2);
        EXPECT_EQ(readFile(live()), c.kept);
        EXPECT_EQ(readFile(backup()), c.kept);
    }
}

// A number too large for single precision: in a record kept it stops the
// rewrite as the live file's failure, unless the file cannot be read whole;
// in a record refunded it is never written.
TEST_F(ExoticRefundTest, ARecordTheRewriteCannotWrite)
{
    struct Case {
        const char* name;
        QByteArray live;  // SMITH's one record among them
        int error;        // 0: done
        QString context;
        QByteArray kept;
    };
    const QByteArray smiths = "4,9,0,\"Q\",2,2\r\n";
    const QByteArray plain = "1,2,0,\"EX\",2,3\r\n";
    // 1e300 is past single precision's range, so a rewrite cannot write it.
    const QByteArray tooLarge = "1,2,0,\"EX\",1e300,3\r\n";
    // With the file damaged after the large number, the read fails first with a type mismatch in
    // the input context, so the file is read whole before any record is written. With two large
    // numbers there is still one overflow. In the refunded case the large amount is SMITH's and
    // leaves with his record.
    const Case cases[] = {
        {"kept", plain + smiths + tooLarge + plain, err::Overflow, context::MultibetsOutput, ""},
        {"kept, the file damaged after it", plain + smiths + tooLarge + "1,2,0,\"EX\",2,x\r\n", err::TypeMismatch,
         exotic::MultibetsInput, ""},
        {"kept, two of them", tooLarge + smiths + "1,2,0,\"EX\",2,1e300\r\n", err::Overflow, context::MultibetsOutput,
         ""},
        {"refunded", plain + "4,9,0,\"Q\",1e300,2\r\n" + plain, 0, "", plain + plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<PriorExoticBet> listed = smithAfterWriting(c.live);
        ASSERT_EQ(listed.size(), 1u);
        const int jobs = printer.jobs();
        // The file context is set to the input's title before each call. On failure the global
        // context must equal the failure's own context.
        setFileContext(exotic::MultibetsInput);

        const ExoticRefundResult r = refundExoticBets(state(), refundOf(listed));

        if (c.error == 0) {
            ASSERT_EQ(r.outcome, Outcome::Done);
            EXPECT_EQ(readFile(live()), c.kept);
            EXPECT_EQ(readFile(backup()), c.kept);
            continue;
        }
        ASSERT_EQ(r.outcome, Outcome::Failed);
        EXPECT_EQ(r.failure->number(), c.error);
        EXPECT_EQ(r.failure->context(), c.context);
        EXPECT_EQ(fileContext(), c.context);
        // A failure leaves both files holding what the case wrote, and no print job is started or
        // left open.
        EXPECT_EQ(readFile(live()), c.live);
        EXPECT_EQ(readFile(backup()), c.live);
        EXPECT_EQ(printer.jobs(), jobs);
        EXPECT_FALSE(Printer::jobOpen());
    }
}

TEST_F(ExoticRefundTest, AChangedFileOrALineOfAnotherRaceIsRefusedWithNothingDone)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<PriorExoticBet>&)> spoil;
        QByteArray fileNow;
    };
    const QByteArray original = written(File);
    // Each spoil makes the two picked lines (records 2 and 3) disagree with the file. It may set a
    // record number outside 1..6, pick one record twice, or change a race or an amount. In the
    // moved case it writes a live file without record 1, so every record sits one place earlier
    // than listed.
    const Case cases[] = {
        {"another race", [](auto& s) { s[0].race = 4; }, original},
        {"a number past the end", [](auto& s) { s[0].recordNumber = 7; }, original},
        {"a number before the start", [](auto& s) { s[0].recordNumber = 0; }, original},
        {"the same record twice", [](auto& s) { s[1] = s[0]; }, original},
        {"the record moved", [](auto&) {}, written(fileWithout({1}))},
        {"the amount changed", [](auto& s) { s[0].record.amount = 3; }, original},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(live(), c.fileNow);
        // The backup stays as File was, so only the live file or the selection differs from what
        // was listed.
        writeFile(backup(), original);
        std::vector<PriorExoticBet> selected = {smith[0], smith[1]};
        c.spoil(selected);
        const ExoticRefundResult r = refundExoticBets(state(), refundOf(selected));
        EXPECT_EQ(r.outcome, Outcome::Refused);
        EXPECT_EQ(r.message, exotic::RefundChangedMessage);
        EXPECT_EQ(readFile(live()), c.fileNow);
        EXPECT_EQ(readFile(backup()), original);
        EXPECT_EQ(printer.jobs(), 0);
        EXPECT_FALSE(Printer::jobOpen());
    }
}

// A backup holding more records than the live file (a failed write's
// leftover) refuses the refund: neither file is written, nothing printed.
TEST_F(ExoticRefundTest, ABackupAheadOfTheLiveFileRefusesTheRefund)
{
    // Seven records against the live file's six; the refusal message names both counts.
    const QByteArray ahead = written(File) + multibetRecordLine(bet(5, 6, 0, "EX", 1, 4), Precision::Single);
    writeFile(backup(), ahead);
    const ExoticRefundResult r = refundExoticBets(state(), refundOf({smith[0]}));
    EXPECT_EQ(r.outcome, Outcome::Refused);
    EXPECT_TRUE(r.message.contains("holds 7 records but Multibets Race3 only 6")) << qPrintable(r.message);
    EXPECT_EQ(readFile(live()), written(File));
    EXPECT_EQ(readFile(backup()), ahead);
    EXPECT_EQ(printer.jobs(), 0);
}

TEST_F(ExoticRefundTest, FilesThatCannotBeReadWholeStopTheRefundBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        QByteArray live;  // "<missing>": no file
        int maxBets;
        int error;
    };
    // The error numbers are those the refund returns for each case. The limit case lowers maxBets
    // to 5 against six records.
    const Case cases[] = {
        {"missing", "<missing>", 50, 53},
        {"cut off in a record", written(File) + "3,5\r\n", 50, 62},
        {"more records than bets allowed", written(File), 5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The live file is removed first so the missing case finds no file; the other cases write
        // it again.
        QFile::remove(hostPath(live()));
        if (c.live != "<missing>") writeFile(live(), c.live);
        ExoticRefund d = refundOf({smith[0]});
        d.maxBets = c.maxBets;
        const ExoticRefundResult r = refundExoticBets(state(), d);
        ASSERT_EQ(r.outcome, Outcome::Failed);
        EXPECT_EQ(r.failure->number(), c.error);
        EXPECT_EQ(readFile(live()), c.live);
        // The backup is never touched, because each failure comes before any write.
        EXPECT_EQ(readFile(backup()), written(File));
        EXPECT_EQ(printer.jobs(), 0);
        EXPECT_FALSE(Printer::jobOpen());
    }
}

TEST_F(ExoticRefundTest, AFailedStepLeavesBothFilesAsTheyWereAndPrintsNothing)
{
    const QByteArray before = written(File);
    ExoticRefundResult r;
    int jobs = 0;
    // The three functions passed restore both files and count jobs, run the refund, and check each
    // failure, which comes as a FailedStep with a count of what was thrown.
    test::forEachFailedStep(
        [&] {
            writeFile(live(), before);
            writeFile(backup(), before);
            jobs = printer.jobs();
        },
        [&] { r = refundExoticBets(state(), refundOf({smith[0], smith[1]})); },
        [&](const test::FailedStep& failed, int thrown) {
            EXPECT_EQ(thrown, 0) << "carried in the result";
            ASSERT_EQ(r.outcome, Outcome::Failed);
            EXPECT_EQ(r.failure->number(), failed.error);
            // A failed backup puts the live file back: both still hold the bets.
            EXPECT_EQ(readFile(live()), before) << qPrintable(failed.step);
            EXPECT_EQ(readFile(backup()), before);
            // The expected context follows the path that failed: the live file's output title or
            // the backup's.
            const QString title =
                failed.path == live() ? context::MultibetsOutput : context::MultibetsBackupOutput;
            EXPECT_EQ(r.failure->context(), title) << qPrintable(failed.step);
            EXPECT_EQ(fileContext(), title);
            EXPECT_EQ(printer.jobs(), jobs) << "no refund slip for bets still saved";
            EXPECT_FALSE(Printer::jobOpen());
        });
}

TEST_F(ExoticRefundTest, WithReceiptsOffThePrintoutStaysInTheOpenJob)
{
    // smith[2] is the 25-cent exacta, record 5.
    ExoticRefund d = refundOf({smith[2]});
    d.endJob = false;
    ASSERT_EQ(refundExoticBets(state(), d).outcome, Outcome::Done);
    // With endJob false no job is finished and the job stays open; endDoc then closes it as job 0
    // holding the slip.
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_TRUE(Printer::jobOpen());
    Printer::endDoc();
    EXPECT_EQ(printer.textLines(0),
              (QStringList{"Refund Bets for SMITH for Race3", " ", "EX $00.25  3, 5", " ", "Total Refund $0.25"}));
}

TEST_F(ExoticRefundTest, APrinterFailureAfterTheRewriteIsCarriedAndTheRefundStands)
{
    // While the FailingPrinter exists, printing fails. The refund is still Done with printWarning
    // set, and both files already lack record 2.
    platform::FailingPrinter failing;
    const ExoticRefundResult r = refundExoticBets(state(), refundOf({smith[0]}));
    ASSERT_EQ(r.outcome, Outcome::Done);
    ASSERT_TRUE(r.printWarning);
    EXPECT_EQ(readFile(live()), written(fileWithout({2})));
    EXPECT_EQ(readFile(backup()), written(fileWithout({2})));
}

TEST_F(ExoticRefundTest, TheProgramStateFollowsTheListBuiltAgain)
{
    // The state is set as for a bettor picked on race 3, with AmountTotal and PreviewTotal
    // standing for bets made since the pick.
    test::visitRace(3);
    ProgramState& s = state();
    s.MaxBets = FieldValue::number(50);
    s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
    s.SelectedBettorNumber = FieldValue::number(2);
    s.SelectedBettorName = QStringLiteral("SMITH");
    s.AmountTotal = 7;
    s.PreviewTotal = 3;

    PriorExoticList remaining;
    // Refunding records 2 and 3 leaves four records, so SMITH's exacta moves from record 5 to
    // record 3. His count becomes 1 and his total 0.25, and NextBet is 5, one past the four
    // records.
    const ExoticRefundResult r = RefundSelectedExoticBets(state(), state(), state(), {smith[0], smith[1]}, &remaining);
    ASSERT_EQ(r.outcome, Outcome::Done);
    ASSERT_EQ(remaining.lines.size(), 1u);
    EXPECT_EQ(remaining.lines[0].text, "EX $00.25  3, 5");
    EXPECT_EQ(remaining.lines[0].recordNumber, 3);
    EXPECT_EQ(s.PriorBetCount, 1);
    EXPECT_EQ(s.PriorBetTotal, 0.25);
    EXPECT_EQ(s.NextBet, 5);
    EXPECT_EQ(s.AmountTotal, 7) << "the bets made since the pick are not touched";
    EXPECT_EQ(s.PreviewTotal, 3);
}

}  // namespace
}  // namespace qv
