// A file pair rewritten as one unit, and a backup holding more records than
// its live file kept from being written over: for the bets, exotic bets,
// roster and horses pairs alike.
#include "common/file_pair.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/testing/file_faults.h"
#include "support/bet_pair_fixture.h"
#include "support/pair_faults.h"

namespace qv {
namespace {

using platform::FileStep;

class FilePairTest : public test::BetPairFixture {
protected:
    void SetUp() override
    {
        BetPairFixture::SetUp();
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(10);
        s.MaxBettors = FieldValue::number(10);
        s.sizeCapacityTables();
    }

    static std::optional<PairError> pairErrorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const PairError& e) {
            return e;
        }
        return std::nullopt;
    }
};

TEST(RecordCountTest, CountsTheLinesThatHoldAnything)
{
    struct Case {
        QByteArray bytes;
        int records;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"1,2,3,4", 1},             // the last line needs no line end
        {"1,2,3,4\r\n", 1},
        {"1,2,3,4\r\n5,6,7,8", 2},
        {"1\n2\n", 2},              // a line end without CR
        {"\r\n\r\n", 0},            // empty lines hold no record
        {"1\r\n\r\n2\r\n", 2},
        {" \r\n", 1},                // a blank is something
        {"\r1\r\n", 1},
        {"\n\n\n1", 1},
        {"\x1a", 1},                  // so is an end-of-file mark
        {"\r\r\n\r", 0},          // lines of CRs alone hold nothing
        {"\r\rx\n", 1},            // a line holding CRs before a byte
        {"1\n\r\r", 1},
        {"1\n\rx", 2},              // the last line, after CRs
        {" \r\n\t\n", 2},         // blanks are held
        {QByteArray("\0\n", 2), 1},  // so is a NUL byte
        {"\n\n\n", 0},
        // Longer lines, with the blank ones just before and after each
        // eighth byte, and bytes that differ from CR and LF by one bit.
        {"1234567\n\r\n890", 2},
        {"1234567\n\n", 1},
        {"123456\n\r\n", 1},
        {"1234567\n12345678\n1", 3},
        {"12345678\n\r\r\r\r\r\r\r\r\r\nx\r\n", 2},
        {"1234567\n\x8a\x8d\x8a\x0d\x8a\x2a\x2d\n", 2},
        {"\x8a\x8d\x8a\x8a\x8a\x8a\x8a\x8a\x0a\x8d", 2},
        {"5,3,1,2\r\n5,3,1,2\r\n5,3,1,2\r\n5,3,1,2\r\n\r\n5,3,1,2\r\n5,3,1,2\r\n5,3,1,2\r\n", 7},
        {"5,3,1,2\r\n5,3,1,2\r\n5,3,1,2\r\n5,3,1,2\r\n5,3,1,2\r\n5,3,1,2\r\n5,3,1,2\r\n5,3,1,2", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_EQ(recordCount(c.bytes), c.records);
    }
}

// A backup that cannot be replaced puts the live file back with the bytes
// it had, or removes it when there was none: nothing has changed, and the
// failure is the backup's.
TEST_F(FilePairTest, AFailedBackupPutsTheLiveFileBackAsItWas)
{
    const FilePair pair = betsPair(state(), 3);
    const QByteArray old = betsBytes({{2, 3, 1, 5}});
    for (const bool liveThere : {true, false}) {
        SCOPED_TRACE(liveThere ? "live file there" : "live file missing");
        if (liveThere) writeFile(BetsPath, old);
        else if (fileExists(BetsPath)) platform::Files::remove(BetsPath);
        writeFile(BackupPath, liveThere ? old : QByteArray());
        platform::FileFaultPlan plan;
        plan.failStep(FileStep::Rename, 2);  // the backup's
        EXPECT_EQ(test::errorOf([&] { rewritePair(pair, "new\r\n"); }), err::PermissionDenied);
        EXPECT_TRUE(plan.failed());
        EXPECT_EQ(readFile(BetsPath), liveThere ? old : QByteArray("<missing>"));
        EXPECT_EQ(readFile(BackupPath), liveThere ? old : QByteArray());
        EXPECT_EQ(fileContext(), context::BetsBackupOutput);
    }
}

// Putting back a live file that was missing deletes it, and the deletion is
// made durable before the step says nothing changed: a failed folder sync
// after it is reported as a put-back that failed (the change may still be on
// the disk); a file system that cannot sync a folder is no failure.
TEST_F(FilePairTest, APutBackDeletionIsSyncedBeforeNothingChangedIsSaid)
{
    const FilePair pair = betsPair(state(), 3);
    struct Case {
        int folderSyncErrno;  // of the folder sync after the deletion; 0: none fails
        bool liveChanged;
    };
    for (const Case& c : {Case{0, false}, Case{EIO, true}, Case{EINVAL, false}}) {
        SCOPED_TRACE(c.folderSyncErrno);
        if (fileExists(BetsPath)) platform::Files::remove(BetsPath);
        writeFile(BackupPath, QByteArray());
        platform::FileFaultPlan plan;
        plan.countFolderSyncs();
        plan.failPathAfter(BackupPath, 0, EACCES);
        // The first folder sync is the live file's replace's; the second
        // follows the put-back's deletion.
        if (c.folderSyncErrno != 0) plan.failPathAfter("C:\\Quintavel", 1, c.folderSyncErrno);
        std::optional<RuntimeError> failure;
        bool liveChanged = false;
        try {
            rewritePair(pair, "new\r\n");
        } catch (const PairError& e) {
            failure = e;
            liveChanged = e.kind() == PairError::Kind::LiveChanged;
        } catch (const RuntimeError& e) {
            failure = e;
        }
        const QStringList log = plan.log();
        ASSERT_GE(log.size(), 2);
        EXPECT_EQ(log.mid(log.size() - 2), QStringList({"Delete " + BetsPath, "FolderSync C:\\Quintavel"}));
        EXPECT_EQ(readFile(BetsPath), QByteArray("<missing>"));
        EXPECT_EQ(failure ? failure->number() : 0, err::PermissionDenied) << "the backup's failure";
        EXPECT_EQ(liveChanged, c.liveChanged);
    }
}

// A failed folder sync after a replace leaves that file changed, and the
// failure says so (changeMade): after the live file's, the backup is not
// written; after the backup's, both hold the change and the live file is not
// put back, which would leave the backup ahead of it.
TEST_F(FilePairTest, AFailedFolderSyncLeavesTheChangeMadeAndSaysSo)
{
    const QByteArray old = betsBytes({{2, 3, 1, 5}, {3, 1, 1, 2}});
    const QByteArray changed = betsBytes({{3, 1, 1, 2}});
    struct Case {
        int failingSync;
        QByteArray backupAfter;
        QString note;
    };
    for (const Case& c : {Case{1, old, "Bets Race3 was replaced, but the change may not be on the disk"},
                          Case{2, changed, "Betsbackup Race3 was replaced, but the change may not be on the disk"}}) {
        SCOPED_TRACE(c.failingSync);
        writeBoth(old);
        std::optional<RuntimeError> failure;
        {
            platform::FileFaultPlan plan;
            plan.failStep(FileStep::FolderSync, c.failingSync);
            try {
                rewriteBetsPair(state(), 3, {{3, 1, 1, 2}});
            } catch (const RuntimeError& e) {
                failure = e;
            }
            EXPECT_TRUE(plan.failed());
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->number(), err::DeviceIOError);
        EXPECT_TRUE(failure->changeMade());
        EXPECT_EQ(failure->note(), c.note);
        EXPECT_EQ(readFile(BetsPath), changed);
        EXPECT_EQ(readFile(BackupPath), c.backupAfter);
    }
}

// When the live file cannot be put back either, it holds the change: the
// error says so and names the backup, which still holds the old records.
TEST_F(FilePairTest, APutBackThatFailsTooLeavesTheChangeInTheLiveFileAndSaysSo)
{
    const QByteArray old = betsBytes({{2, 3, 1, 5}, {3, 1, 1, 2}});
    writeBoth(old);
    test::PathFaults faults;
    faults.failAfter(BackupPath, 0, EACCES);
    faults.failAfter(BetsPath, test::ReplaceSteps, EIO);  // its replace passes
    const std::optional<PairError> e = pairErrorOf([] { rewriteBetsPair(state(), 3, {{3, 1, 1, 2}}); });
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->kind(), PairError::Kind::LiveChanged);
    EXPECT_EQ(e->number(), err::PermissionDenied);
    EXPECT_EQ(e->message(), QStringLiteral(" 70 Permission denied - Bets Race3 was changed, but Betsbackup Race3 "
                                           "could not be written and still holds the records from before the "
                                           "change."));
    EXPECT_EQ(readFile(BetsPath), betsBytes({{3, 1, 1, 2}}));
    EXPECT_EQ(readFile(BackupPath), old);
    EXPECT_EQ(fileContext(), context::BetsBackupOutput);
}

// Each pair whose backup holds more records than its live file (a missing
// or empty one among them): the load says so and still reads what it can,
// a rewrite from the live file is refused with the same counts and writes
// nothing, appends go on to both files and do not lift the refusal, and a
// clear still empties both.
TEST_F(FilePairTest, ABackupHoldingMoreRecordsRefusesEveryRewriteOfItsPairAndLetsAppendsGoOn)
{
    const QByteArray bet = betsBytes({{2, 3, 1, 5}});
    const QByteArray twoBets = betsBytes({{2, 3, 1, 5}, {3, 1, 2, 4}});
    const QByteArray exotic = multibetRecordLine({3, 5, 0, "EX", 2, 2});
    const QByteArray roster = "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n";
    QByteArray field;
    for (int post = 1; post <= PostCount; ++post)
        field += horseRecordLine(emptyHorseRecord(post), HorseWriter::Setup);
    const HorseRecords emptyRecords = emptyField();

    struct Case {
        const char* name;
        FilePair pair;
        std::optional<QByteArray> live;  // none: missing
        QByteArray backup;
        std::function<LoadStatus()> load;
        std::function<void()> rewrite;
        std::function<void()> append;  // none where the pair has no appends
        QByteArray appended;           // what an append adds to each file
    };
    const std::vector<Case> cases = {
        {"bets, empty live file", betsPair(state(), 3), QByteArray(), twoBets,
         [] { return LoadRaceBets(state(), state()); }, [] { rewriteBetsPair(state(), 3, {}); },
         [] {
             openBetJournals(state(), 3);
             writeBetRecord(*betJournals().live, {4, 2, 1, 1});
             writeBetRecord(*betJournals().backup, {4, 2, 1, 1});
             closeBetJournals();
         },
         betsBytes({{4, 2, 1, 1}})},
        {"bets, one record short", betsPair(state(), 3), bet, twoBets, [] { return LoadRaceBets(state(), state()); },
         [] {
             rewriteBetsPair(state(), 3, {{2, 3, 1, 5}});
         },
         [] {
             openBetJournals(state(), 3);
             writeBetRecord(*betJournals().live, {4, 2, 1, 1});
             writeBetRecord(*betJournals().backup, {4, 2, 1, 1});
             closeBetJournals();
         },
         betsBytes({{4, 2, 1, 1}})},
        {"exotic bets, missing live file", multibetsPair(state(), 3), std::nullopt, exotic + exotic,
         [] { return readMultibets(state(), 3).status; }, [] { rewriteMultibetsPair(state(), 3, {}); },
         [] {
             appendMultibetsToPair(state(), 3, {{3, 5, 0, "EX", 2, 2}});
         },
         exotic},
        {"roster, empty Bettors",
         rosterPair(state()),
         QByteArray(),
         roster,
         [] { return readRoster(state(), state()); },
         [] { writeRosterPair(state(), {anyBettorRecord()}); },
         {},
         {}},
        {"horses, missing live file",
         horsesPair(state(), 3),
         std::nullopt,
         field,
         [] { return ReadHorsesFile(state(), state(), 3); },
         [&] { rewritePair(horsesPair(state(), 3), horsesFileBytes(emptyRecords, HorseWriter::Setup)); },
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.live) writeFile(c.pair.livePath, *c.live);
        else if (fileExists(c.pair.livePath)) platform::Files::remove(c.pair.livePath);
        writeFile(c.pair.backupPath, c.backup);
        const int liveRecords = c.live ? recordCount(*c.live) : 0;
        const int backupRecords = recordCount(c.backup);

        const LoadStatus load = c.load();
        ASSERT_TRUE(load.notice().has_value());
        EXPECT_EQ(*load.notice(), backupAheadMessage(c.pair, liveRecords, backupRecords, BackupAheadAt::Load));
        closeBetJournals();
        const QByteArray liveNow = readFile(c.pair.livePath);  // a load may create a missing live file empty

        std::optional<PairError> refused = pairErrorOf(c.rewrite);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->kind(), PairError::Kind::BackupAhead);
        EXPECT_EQ(refused->message(),
                  backupAheadMessage(c.pair, liveRecords, backupRecords, BackupAheadAt::Rewrite));
        EXPECT_EQ(readFile(c.pair.livePath), liveNow);
        EXPECT_EQ(readFile(c.pair.backupPath), c.backup);

        if (c.append) {
            c.append();
            EXPECT_EQ(readFile(c.pair.livePath), (c.live ? *c.live : QByteArray()) + c.appended);
            EXPECT_EQ(readFile(c.pair.backupPath), c.backup + c.appended);
            refused = pairErrorOf(c.rewrite);
            ASSERT_TRUE(refused.has_value()) << "an append lifts no refusal";
            EXPECT_EQ(refused->kind(), PairError::Kind::BackupAhead);
        }

        rewritePair(c.pair, QByteArray(), PairWrite::Clear);
        EXPECT_EQ(readFile(c.pair.livePath), QByteArray());
        EXPECT_EQ(readFile(c.pair.backupPath), QByteArray());
    }
}

TEST_F(FilePairTest, TheMessageNamesBothFilesWithTheirCountsAndTheWaysToBringThemInLine)
{
    EXPECT_EQ(backupAheadMessage(rosterPair(state()), 0, 57, BackupAheadAt::Rewrite),
              "Bettorsbackup holds 57 records but Bettors only 0. Use Backup Files to bring the backup's records "
              "back. Nothing was written.");
    EXPECT_EQ(backupAheadMessage(betsPair(state(), 1), 4, 5, BackupAheadAt::Load),
              "Betsbackup Race1 holds 5 records but Bets Race1 only 4. Use Backup Files to bring the backup's "
              "records back, or clear the race's bets to empty both. Until then nothing that rewrites both files "
              "is saved.");
    EXPECT_EQ(backupAheadMessage(multibetsPair(state(), 2), 0, 1, BackupAheadAt::Rewrite),
              "Multibetsbackup Race2 holds 1 record but Multibets Race2 only 0. Use Backup Files to bring the "
              "backup's records back, or clear the race's bets to empty both. Nothing was written.");
    // The race's clear leaves its horses alone.
    EXPECT_EQ(backupAheadMessage(horsesPair(state(), 3), 0, 21, BackupAheadAt::Rewrite),
              "Horsesbackup Race3 holds 21 records but Horses Race3 only 0. Use Backup Files to bring the backup's "
              "records back. Nothing was written.");
}

// A backup with as many records as its live file, or fewer (an append
// whose backup half failed), is no reason to refuse or to say anything.
TEST_F(FilePairTest, ABackupNotAheadOfItsLiveFileIsRewrittenWithoutANotice)
{
    for (const QByteArray& backup : {betsBytes({{2, 3, 1, 5}, {3, 1, 2, 4}}), betsBytes({{2, 3, 1, 5}})}) {
        writeFile(BetsPath, betsBytes({{2, 3, 1, 5}, {3, 1, 2, 4}}));
        writeFile(BackupPath, backup);
        const LoadStatus load = LoadRaceBets(state(), state());
        EXPECT_TRUE(load.isComplete());
        EXPECT_FALSE(load.notice().has_value());
        closeBetJournals();
        rewriteBetsPair(state(), 3, {{3, 1, 2, 4}});
        expectBoth(betsBytes({{3, 1, 2, 4}}));
    }
}

}  // namespace
}  // namespace qv
