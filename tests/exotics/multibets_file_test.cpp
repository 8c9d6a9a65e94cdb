/*
 * Checks the multibets file layer. It covers how a record is written as a line and how
 * readMultibets reads a race's live file into records, with a status that carries errors, a part
 * record at the end and a notice when the backup holds more. It also covers appends to one file or
 * to the live file and its backup, and rewrites of both. Appends go record by record, live file
 * first, and report in inLive and inBackup what each file holds; a rewrite throws its failure and
 * leaves both files as they were. Further tests check which bet journals each step closes and how
 * refund table rows turn back into records.
 */
#include "exotics/multibets_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"

namespace qv {
namespace {

using test::errorOf;

// Builds a record with every number a double, as the files hold it.
MultibetRecord bet(double first, double second, double third, const char* type, double amount, double bettor)
{
    return MultibetRecord{first, second, third, QString::fromLatin1(type), amount, bettor};
}

class MultibetsFileTest : public test::DriveFixture {
protected:
    // Paths of a race's live multibets file and its backup, named from the program state.
    static QString live(int race) { return raceFilePath(state(), names::Multibets, race); }
    static QString backup(int race) { return raceFilePath(state(), names::MultibetsBackup, race); }
};

// ------------------------------------------------------------ record line

TEST(MultibetRecordLine, ItemsInFileOrderWithTheTypeQuoted)
{
    struct Case { const char* name; MultibetRecord record; Precision precision; QByteArray line; };
    // Numbers are written in shortest form, whole values without a decimal point and 1.5 as it is;
    // only the type is quoted, and each line ends in CR LF.
    const std::vector<Case> cases = {
        {"exacta 3 over 5, $2, bettor 17", bet(3, 5, 0, "EX", 2, 17), Precision::Double, "3,5,0,\"EX\",2,17\r\n"},
        {"trifecta", bet(21, 1, 9, "T", 1, 2), Precision::Double, "21,1,9,\"T\",1,2\r\n"},
        {"pick 3 with cents", bet(1, 2, 3, "P3", 1.5, 4), Precision::Double, "1,2,3,\"P3\",1.5,4\r\n"},
        {"a rewrite's single-precision amount", bet(4, 9, 0, "Q", 0.1, 8), Precision::Single,
         "4,9,0,\"Q\",0.1,8\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(multibetRecordLine(c.record, c.precision), c.line);
    }
}

// ------------------------------------------------------------ reading

TEST_F(MultibetsFileTest, ReadsEveryRecordInFileOrder)
{
    struct Case { const char* name; QByteArray bytes; std::vector<MultibetRecord> records; int error; };
    // Both ".25" and "0.25" read as 0.25, and the type keeps its case. A record short of items, or
    // one with text where a number goes, ends the read, and the whole records before it are kept.
    const std::vector<Case> cases = {
        {"empty file: no exotic bets", "", {}, 0},
        {"quinela pair", "4,9,0,\"Q\",2,5\r\n9,4,0,\"Q\",2,5\r\n",
         {bet(4, 9, 0, "Q", 2, 5), bet(9, 4, 0, "Q", 2, 5)}, 0},
        {"cents with and without the leading zero", "1,2,0,\"EX\",.25,3\r\n1,2,0,\"DD\",0.25,3\r\n",
         {bet(1, 2, 0, "EX", 0.25, 3), bet(1, 2, 0, "DD", 0.25, 3)}, 0},
        {"last line without line end", "3,5,0,\"EX\",2,17", {bet(3, 5, 0, "EX", 2, 17)}, 0},
        {"type kept as written, a trifecta without third post", "2,3,0,\"T\",1,6\r\n2,3,0,\"ex\",1,6\r\n",
         {bet(2, 3, 0, "T", 1, 6), bet(2, 3, 0, "ex", 1, 6)}, 0},
        {"short last record keeps the whole ones", "3,5,0,\"EX\",2,17\r\n4,6,0,\"EX\",2\r\n",
         {bet(3, 5, 0, "EX", 2, 17)}, err::InputPastEndOfFile},
        {"text where a number belongs", "3,5,0,\"EX\",2,17\r\n\"x\",6,0,\"EX\",2,17\r\n",
         {bet(3, 5, 0, "EX", 2, 17)}, err::TypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(live(3), c.bytes);
        const MultibetsRead read = readMultibets(state(), 3);
        EXPECT_EQ(read.records, c.records);
        EXPECT_EQ(read.status.error(), c.error);
        // One past the records read, failed reads included; one whole record before a bad one
        // gives 2.
        EXPECT_EQ(read.nextRecordNumber(), static_cast<int>(c.records.size()) + 1);
        EXPECT_TRUE(platform::Files::openFiles().isEmpty());
    }
}

// A part record at the end of the live file (what a failed append whose
// cut-back failed leaves) is left out and reported under the caller's file
// context; the backup that holds the record whole is ahead, and the next
// append cuts the part record away before it writes.
TEST_F(MultibetsFileTest, APartRecordAtTheEndIsLeftOutReportedAndCutByTheNextAppend)
{
    const QByteArray first = "3,5,0,\"EX\",2,17\r\n";
    // The live file stops inside the second record's type, while the backup holds that record
    // whole.
    writeFile(live(3), first + "4,9,0,\"Q");
    writeFile(backup(3), first + "4,9,0,\"Q\",1,2\r\n");
    setFileContext(QStringLiteral("Multibets input"));
    const MultibetsRead read = readMultibets(state(), 3);
    EXPECT_EQ(read.records, std::vector<MultibetRecord>{bet(3, 5, 0, "EX", 2, 17)});
    // The part record is left out and reported, and the read still counts as complete.
    EXPECT_TRUE(read.status.isComplete());
    ASSERT_TRUE(read.status.partRecord().has_value());
    EXPECT_EQ(read.status.partRecord()->context(), "Multibets input");
    EXPECT_EQ(read.status.partRecord()->note(), "Multibets Race3 ends in a part record, which is not counted");
    ASSERT_TRUE(read.status.notice().has_value());
    // The backup's 2 records are counted against the live file's 1 whole record.
    EXPECT_TRUE(read.status.notice()->contains("holds 2 records but Multibets Race3 only 1"));

    const PairAppend done = appendMultibetsToPair(state(), 3, {bet(1, 2, 0, "EX", 1, 4)});
    EXPECT_FALSE(done.failure);
    EXPECT_EQ(readFile(live(3)), first + "1,2,0,\"EX\",1,4\r\n");
    // The part record is cut from the live file before the new one goes in; the backup keeps its
    // whole second record and adds the new one after it, so the two files now differ.
    EXPECT_EQ(readFile(backup(3)), first + "4,9,0,\"Q\",1,2\r\n1,2,0,\"EX\",1,4\r\n");
    EXPECT_FALSE(readMultibets(state(), 3).status.partRecord().has_value());
}

// A read that skips the backup's count reads the live file as every read
// does, failures included, but holds no notice of a backup ahead of it.
TEST_F(MultibetsFileTest, AReadThatSkipsTheBackupHoldsNoNoticeOfIt)
{
    writeFile(backup(3), "3,5,0,\"EX\",2,17\r\n4,6,0,\"EX\",2,17\r\n");
    struct Case { const char* name; QByteArray live; int error; };
    const std::vector<Case> cases = {
        {"whole read", "3,5,0,\"EX\",2,17\r\n", 0},
        {"text where a number belongs", "\"x\",5,0,\"EX\",2,17\r\n", err::TypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(live(3), c.live);
        const MultibetsRead counted = readMultibets(state(), 3);
        // Skip reads the live file the same way, so records and error match the counted read, but
        // the backup is not counted.
        const MultibetsRead skipped = readMultibets(state(), 3, BackupCount::Skip);
        EXPECT_EQ(skipped.records, counted.records);
        EXPECT_EQ(skipped.status.error(), c.error);
        // The backup's 2 records outnumber the live file's 1, or the 0 of the failed read, so only
        // the counted read gives a notice.
        EXPECT_TRUE(counted.status.notice().has_value());
        EXPECT_FALSE(skipped.status.notice().has_value());
    }
}

TEST_F(MultibetsFileTest, AMissingLiveFileIsAFailedReadAndIsNotCreated)
{
    writeFile(backup(5), "3,5,0,\"EX\",2,17\r\n");
    // Race 5 has a backup but no live file.
    const MultibetsRead read = readMultibets(state(), 5);
    EXPECT_TRUE(read.status.isFailed());
    EXPECT_EQ(read.status.error(), err::FileNotFound);
    EXPECT_TRUE(read.records.empty());
    // The failed read must not create the live file it did not find.
    EXPECT_FALSE(fileExists(live(5)));
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());
}

// The exotic bets files take the bet journals' place: a step on the live
// file closes the live bets journal, one on both files of the pair closes
// both journals; the rewrite lets the live journal go before the pair is
// written.
TEST_F(MultibetsFileTest, EachStepClosesTheBetJournalsItTakesThePlaceOf)
{
    writeFile(live(3), "3,5,0,\"EX\",2,17\r\n");
    writeFile(backup(3), "3,5,0,\"EX\",2,17\r\n");
    // The backup journal for race 3, the journal file that every step except the pair append
    // leaves open.
    const QString betsBackup = raceFilePath(state(), names::BetsBackup, 3);
    struct Case {
        const char* name;
        std::function<void()> step;
        QStringList leftOpen;
    };
    // Read and single append close the live journal only, the pair append closes both, and the
    // rewrite closes the live journal and leaves the backup journal open.
    const std::vector<Case> cases = {
        {"read", [] { readMultibets(state(), 3); }, {betsBackup}},
        {"append one record", [] { appendMultibetRecord(live(3), bet(1, 2, 0, "EX", 1, 1)); }, {betsBackup}},
        {"append to the pair", [] { appendMultibetsToPair(state(), 3, {bet(1, 2, 0, "EX", 1, 1)}); }, {}},
        {"rewrite the pair", [] { rewriteMultibetsPair(state(), 3, {bet(1, 2, 0, "EX", 1, 1)}); }, {betsBackup}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens both journals first, and closes what is left afterwards so the next case
        // starts the same way.
        openBetJournals(state(), 3);
        // 0 here means the step raised no error.
        EXPECT_EQ(errorOf(c.step), 0);
        EXPECT_EQ(platform::Files::openFiles(), c.leftOpen);
        EXPECT_FALSE(betJournals().live);
        closeBetJournals();
    }
}

// ------------------------------------------------------------ appending

TEST_F(MultibetsFileTest, AppendsEachRecordToTheLiveFileThenTheBackupNumberedAfterTheRecordsThere)
{
    writeFile(live(12), "1,2,3,\"P3\",1,4\r\n");
    writeFile(backup(12), "1,2,3,\"P3\",1,4\r\n");
    // One record in the file gives next record number 2.
    EXPECT_EQ(readMultibets(state(), 12).nextRecordNumber(), 2);

    const PairAppend done = appendMultibetsToPair(state(), 12, {bet(4, 9, 0, "Q", 2, 7), bet(9, 4, 0, "Q", 2, 7)});
    EXPECT_FALSE(done.failure);
    // inLive and inBackup count the records this append added to each file, 2 each here, not the
    // file totals.
    EXPECT_EQ(done.inLive, 2);
    EXPECT_EQ(done.inBackup, 2);

    const QByteArray expected = "1,2,3,\"P3\",1,4\r\n4,9,0,\"Q\",2,7\r\n9,4,0,\"Q\",2,7\r\n";
    EXPECT_EQ(readFile(live(12)), expected);
    EXPECT_EQ(readFile(backup(12)), expected);
    const MultibetsRead read = readMultibets(state(), 12);
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[1], bet(4, 9, 0, "Q", 2, 7)) << "record 2";
    // With three records now, the next number is 4.
    EXPECT_EQ(read.nextRecordNumber(), 4);
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());
}

TEST_F(MultibetsFileTest, AnAppendCreatesMissingFiles)
{
    // Race 2 has no files, and the pair append creates both.
    appendMultibetsToPair(state(), 2, {bet(3, 5, 0, "EX", 2, 17)});
    EXPECT_EQ(readFile(live(2)), "3,5,0,\"EX\",2,17\r\n");
    EXPECT_EQ(readFile(backup(2)), "3,5,0,\"EX\",2,17\r\n");

    // A single append writes only the path it is given.
    appendMultibetRecord(live(4), bet(1, 2, 0, "DD", 1, 3));
    EXPECT_EQ(readFile(live(4)), "1,2,0,\"DD\",1,3\r\n");
    EXPECT_FALSE(fileExists(backup(4))) << "one file only";
}

// A failed append leaves the files it did not reach as they were: the
// backup is never written before its live file, and the counts say what
// each file holds - after a failed sync or close, as the files show it.
TEST_F(MultibetsFileTest, FailedStepOfAnAppendLeavesTheBackupBehindTheLiveFile)
{
    const QByteArray before = "1,2,0,\"EX\",1,3\r\n";
    const std::vector<MultibetRecord> records = {bet(3, 5, 0, "EX", 2, 17), bet(5, 3, 0, "EX", 2, 17)};
    const QByteArray lines[] = {"3,5,0,\"EX\",2,17\r\n", "5,3,0,\"EX\",2,17\r\n"};
    // What a file holds after n whole appends: the starting record plus the first n new lines.
    const auto holding = [&](int n) {
        QByteArray bytes = before;
        for (int i = 0; i < n; ++i) bytes += lines[i];
        return bytes;
    };
    QStringList failedFiles;
    PairAppend done;
    test::forEachFailedStep(
        [&] {
            writeFile(live(3), before);
            writeFile(backup(3), before);
        },
        [&] { done = appendMultibetsToPair(state(), 3, records); },
        [&](const test::FailedStep& failed, int thrown) {
            failedFiles << failed.path;
            EXPECT_EQ(thrown, 0) << "carried in the result";
            ASSERT_TRUE(done.failure);
            EXPECT_EQ(done.failure->number(), failed.error);
            // For each record the backup is written after its live file, so it is level with it or
            // one record behind.
            EXPECT_TRUE(done.inBackup == done.inLive || done.inBackup == done.inLive - 1);
            // The caller learns what each file holds (a part of the failed
            // record, when its cut-back failed, is no record).
            test::expectWholeOrPart(failed, live(3), readFile(live(3)), holding(done.inLive),
                                    done.inLive < 2 ? lines[done.inLive] : QByteArray());
            test::expectWholeOrPart(failed, backup(3), readFile(backup(3)), holding(done.inBackup),
                                    done.inBackup < 2 ? lines[done.inBackup] : QByteArray());
            // A sync or close failure comes after every write, so both files hold both records and
            // the counts show it.
            if (!failed.step.startsWith(QStringLiteral("Write"))) {
                EXPECT_EQ(done.inLive, 2) << "a failed sync or close leaves what the file shows";
                EXPECT_EQ(done.inBackup, 2);
            }
            EXPECT_TRUE(platform::Files::openFiles().isEmpty());
        });
    EXPECT_TRUE(failedFiles.contains(live(3)));
    EXPECT_TRUE(failedFiles.contains(backup(3)));
}

// ------------------------------------------------------------ rewriting

TEST_F(MultibetsFileTest, ARewriteReplacesBothFilesAndRenumbersBySurvivingPosition)
{
    // Five records, the third and fourth with amounts written ".5".
    const QByteArray five =
        "1,2,0,\"EX\",1,3\r\n2,1,0,\"EX\",1,3\r\n4,9,0,\"Q\",.5,7\r\n9,4,0,\"Q\",.5,7\r\n5,6,7,\"T\",3,8\r\n";
    writeFile(live(7), five);
    writeFile(backup(7), five);
    std::vector<MultibetRecord> records = readMultibets(state(), 7).records;
    ASSERT_EQ(records.size(), 5u);
    // Erasing index 1 drops record 2; the records after it move up one place.
    records.erase(records.begin() + 1);  // record 2

    rewriteMultibetsPair(state(), 7, records);

    // The ".5" amounts come back as "0.5", so a rewrite writes each record anew in its own format
    // rather than copying the old bytes.
    const QByteArray four = "1,2,0,\"EX\",1,3\r\n4,9,0,\"Q\",0.5,7\r\n9,4,0,\"Q\",0.5,7\r\n5,6,7,\"T\",3,8\r\n";
    EXPECT_EQ(readFile(live(7)), four);
    EXPECT_EQ(readFile(backup(7)), four);
    const MultibetsRead read = readMultibets(state(), 7);
    ASSERT_EQ(read.records.size(), 4u);
    EXPECT_EQ(read.records[1], bet(4, 9, 0, "Q", 0.5, 7)) << "former record 3 is record 2";
    EXPECT_EQ(read.records[3], bet(5, 6, 7, "T", 3, 8)) << "former record 5 is record 4";

    // An empty list empties both files.
    rewriteMultibetsPair(state(), 7, {});
    EXPECT_EQ(readFile(live(7)), "");
    EXPECT_EQ(readFile(backup(7)), "");
}

// A failed backup puts the live file back: whatever step fails, both files
// keep their records, and the failure is titled with the file it befell.
TEST_F(MultibetsFileTest, FailedStepOfARewriteLeavesBothFilesAsTheyWereAndNamesTheFile)
{
    const QByteArray before = "1,2,0,\"EX\",1,3\r\n2,1,0,\"EX\",1,3\r\n";
    QStringList failedFiles;
    test::forEachFailedStep(
        [&] {
            writeFile(live(3), before);
            writeFile(backup(3), before);
        },
        [&] { rewriteMultibetsPair(state(), 3, {bet(2, 1, 0, "EX", 1, 3)}); },
        [&](const test::FailedStep& failed, int thrown) {
            failedFiles << failed.path;
            // Unlike an append, a rewrite throws its failure, with the failing step's error
            // number.
            EXPECT_EQ(thrown, failed.error);
            const bool liveFailed = failed.path == live(3);
            // Both files keep their two original records whichever step failed; a failed backup
            // puts the live file back.
            EXPECT_EQ(readFile(live(3)), before);
            EXPECT_EQ(readFile(backup(3)), before);
            // The file context names the file the failure befell, the live output or the backup
            // output.
            EXPECT_EQ(fileContext(), liveFailed ? context::MultibetsOutput : context::MultibetsBackupOutput);
        });
    EXPECT_TRUE(failedFiles.contains(live(3)));
    EXPECT_TRUE(failedFiles.contains(backup(3)));
}

// ------------------------------------------------------------ work tables

TEST_F(MultibetsFileTest, TheWorkTablesTakeTheTypeOutOfTheItemOrderAndWritersPutItBack)
{
    ProgramState& s = state();
    // MaxBets 3 gives the refund tables their size.
    s.MaxBets = FieldValue::number(3);
    s.sizeRefundTables();
    putInRefundRow(state(), 2, bet(5, 6, 7, "T", 0.25, 8));
    // The row holds first, second and third post, amount and bettor in columns 1 to 5 as floats;
    // the type is kept apart in RefundTypes.
    EXPECT_EQ(s.RefundRows(2, 1), 5.0f);
    EXPECT_EQ(s.RefundRows(2, 2), 6.0f);
    EXPECT_EQ(s.RefundRows(2, 3), 7.0f);
    EXPECT_EQ(s.RefundRows(2, 4), 0.25f);
    EXPECT_EQ(s.RefundRows(2, 5), 8.0f);
    EXPECT_EQ(s.RefundTypes(2), "T");

    // A rewrite writes the table's single-precision values as they read.
    putInRefundRow(state(), 3, bet(1, 2, 0, "EX", 0.1, 4));
    // Rows 2 and 3 come back as records, in that order and with their types, and are written to
    // both race-1 files.
    rewriteMultibetsPair(state(), 1, {multibetOfRefundRow(state(), 2), multibetOfRefundRow(state(), 3)});
    EXPECT_EQ(readFile(live(1)), "5,6,7,\"T\",0.25,8\r\n1,2,0,\"EX\",0.1,4\r\n");
}

}  // namespace
}  // namespace qv
