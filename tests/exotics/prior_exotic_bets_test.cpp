/*
 * Tests reading one race's exotic bets for a bettor. priorExoticLine renders a record as a line in
 * a listed or a made form. readPriorExoticBets reads every record of the race's live file, keeps
 * the bettor's own with their record numbers among all records, sums their amounts and sets
 * nextBet to one past the count of whole records read. Failures come back in the status, not
 * thrown, and keep what was read before them; a missing live file is created empty.
 * ListPriorExoticBetsOfSelectedBettor does this for the picked bettor and copies count, total and
 * next bet into the program state.
 */
#include "exotics/prior_exotic_bets.h"

#include <QFile>
#include <gtest/gtest.h>

#include <vector>

#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

// Builds a record in the file's item order: three posts, bet type, amount, bettor number.
MultibetRecord bet(double first, double second, double third, const char* type, double amount, double bettor)
{
    return MultibetRecord{first, second, third, QString::fromLatin1(type), amount, bettor};
}

std::vector<int> recordNumbersOf(const PriorExoticList& list)
{
    std::vector<int> numbers;
    for (const PriorExoticBet& b : list.lines) numbers.push_back(b.recordNumber);
    return numbers;
}

QStringList textsOf(const PriorExoticList& list)
{
    QStringList texts;
    for (const PriorExoticBet& b : list.lines) texts << b.text;
    return texts;
}

class PriorExoticBetsTest : public test::DriveFixture {
protected:
    static QString live(int race) { return raceFilePath(state(), names::Multibets, race); }
    static QString backup(int race) { return raceFilePath(state(), names::MultibetsBackup, race); }

    // Five records of race 3; bettor 7 owns records 2 and 5 (the last with
    // its number written "07").
    static QByteArray fiveRecords()
    {
        // Records 3 and 4 belong to bettors 17 and 70, whose numbers hold the digit 7, while
        // record 5's "07" counts as bettor 7, so a record is the bettor's by numeric value, not by
        // text.
        return "1,2,0,\"EX\",1,3\r\n"
               "5,7,0,\"EX\",2,7\r\n"
               "4,9,0,\"Q\",2,17\r\n"
               "9,4,0,\"Q\",2,70\r\n"
               "1,2,3,\"T\",.5,07\r\n";
    }
};

// ------------------------------------------------------------ lines

TEST(PriorExoticLineTest, BothFormsOfEveryBetType)
{
    using Form = ExoticLineForm;
    struct Case { const char* name; MultibetRecord record; Form form; QString line; };
    // Across the cases the type is padded to two characters, and the amount has at least two
    // digits before the point, two after and grouped thousands. The listed form puts two blanks
    // before the first post where the made form puts one. The third post shows for the T and P3
    // records here, whose third post is set, and not for the EX, Q and DD ones with third post 0.
    const std::vector<Case> cases = {
        {"listed exacta", bet(5, 7, 0, "EX", 2, 7), Form::Listed, "EX $02.00  5, 7"},
        {"made exacta: one blank fewer before the first post", bet(3, 5, 0, "EX", 2, 7), Form::Made,
         "EX $02.00 3, 5"},
        {"listed quinela, the type padded to two", bet(4, 9, 0, "Q", 2, 7), Form::Listed, "Q  $02.00  4, 9"},
        {"made quinela", bet(9, 4, 0, "Q", 2, 7), Form::Made, "Q  $02.00 9, 4"},
        {"listed trifecta shows its third post", bet(1, 2, 3, "T", 1, 7), Form::Listed, "T  $01.00  1, 2, 3"},
        {"made trifecta with two-digit posts", bet(10, 2, 21, "T", 1, 7), Form::Made, "T  $01.00 10, 2, 21"},
        {"listed daily double in cents", bet(12, 3, 0, "DD", 0.25, 7), Form::Listed, "DD $00.25  12, 3"},
        {"made daily double, the same post in both legs", bet(6, 6, 0, "DD", 1.5, 7), Form::Made,
         "DD $01.50 6, 6"},
        {"listed pick 3 with thousands grouped", bet(1, 21, 8, "P3", 1234, 7), Form::Listed,
         "P3 $1,234.00  1, 21, 8"},
        {"made pick 3", bet(1, 21, 8, "P3", 1234, 7), Form::Made, "P3 $1,234.00 1, 21, 8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(priorExoticLine(c.record, c.form), c.line);
    }
}

// ------------------------------------------------------------ reading

TEST_F(PriorExoticBetsTest, ListsTheBettorsRecordsWithTheirNumbersAmongAllRecords)
{
    writeFile(live(3), fiveRecords());

    const PriorExoticList list = readPriorExoticBets(state(), 3, 7);

    EXPECT_TRUE(list.status.isComplete());
    // Numbers 2 and 5 count the other bettors' records too, so they are the records' places in the
    // whole file.
    EXPECT_EQ(textsOf(list), (QStringList{"EX $02.00  5, 7", "T  $00.50  1, 2, 3"}));
    EXPECT_EQ(recordNumbersOf(list), (std::vector<int>{2, 5}));
    ASSERT_EQ(list.lines.size(), 2u);
    EXPECT_EQ(list.lines[0].race, 3);
    EXPECT_EQ(list.lines[0].record, bet(5, 7, 0, "EX", 2, 7));
    EXPECT_EQ(list.lines[1].record, bet(1, 2, 3, "T", 0.5, 7));
    // Record 2's 2 plus record 5's 0.5 give 2.5; the five records read give nextBet 6.
    EXPECT_EQ(list.total, 2.5);
    EXPECT_EQ(list.nextBet, 6) << "every record counts, the other bettors' too";
    EXPECT_EQ(readFile(live(3)), fiveRecords()) << "a read changes nothing";
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());
}

TEST_F(PriorExoticBetsTest, ReadsAmountsWithAndWithoutTheLeadingZero)
{
    // Both forms read as 0.25, so two records give a total of 0.5 and nextBet 3.
    writeFile(live(3), "1,2,0,\"EX\",.25,7\r\n2,1,0,\"EX\",0.25,7\r\n");

    const PriorExoticList list = readPriorExoticBets(state(), 3, 7);

    EXPECT_EQ(textsOf(list), (QStringList{"EX $00.25  1, 2", "EX $00.25  2, 1"}));
    EXPECT_EQ(list.total, 0.5);
    EXPECT_EQ(list.nextBet, 3);
}

TEST_F(PriorExoticBetsTest, AnEmptyFileListsNothing)
{
    writeFile(live(3), "");
    const PriorExoticList list = readPriorExoticBets(state(), 3, 7);
    EXPECT_TRUE(list.status.isComplete());
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(list.total, 0);
    // With no records the next bet is the first, 1.
    EXPECT_EQ(list.nextBet, 1);
}

TEST_F(PriorExoticBetsTest, AMissingLiveFileIsCreatedEmptyWithoutItsBackup)
{
    // Race 4 has no file yet: the read creates the live file empty, makes no backup, and lists
    // nothing.
    const PriorExoticList list = readPriorExoticBets(state(), 4, 7);

    EXPECT_TRUE(list.status.isComplete());
    EXPECT_TRUE(list.lines.empty());
    EXPECT_EQ(list.nextBet, 1);
    EXPECT_EQ(readFile(live(4)), "");
    EXPECT_FALSE(fileExists(backup(4)));
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());
}

TEST_F(PriorExoticBetsTest, FailedCreationOfTheMissingFileListsNothingAndLeavesNoFile)
{
    PriorExoticList list;
    // The first lambda removes race 4's live file before each run, so that every run tries to
    // create it again.
    test::forEachFailedStep([] { QFile::remove(hostPath(live(4))); },
                            [&] { list = readPriorExoticBets(state(), 4, 7); },
                            [&](const test::FailedStep& failed, int thrown) {
                                EXPECT_EQ(thrown, 0) << "carried in the status";
                                EXPECT_EQ(failed.path, live(4));
                                EXPECT_EQ(list.status.error(), failed.error);
                                EXPECT_TRUE(list.lines.empty());
                                EXPECT_FALSE(fileExists(live(4)));
                                EXPECT_FALSE(fileExists(backup(4)));
                            });
}

TEST_F(PriorExoticBetsTest, AShortRecordAtTheEndFailsTheReadAndKeepsTheLinesBeforeIt)
{
    // The third record lacks its bettor item, so the read runs past the end within it. Record 1 is
    // bettor 7's and record 2 bettor 17's, so the list keeps record 1 with total 2, and two whole
    // records give nextBet 3.
    writeFile(live(3), "5,7,0,\"EX\",2,7\r\n4,9,0,\"Q\",2,17\r\n1,2,3,\"T\",1\r\n");

    const PriorExoticList list = readPriorExoticBets(state(), 3, 7);

    EXPECT_EQ(list.status.error(), err::InputPastEndOfFile);
    EXPECT_EQ(textsOf(list), (QStringList{"EX $02.00  5, 7"}));
    EXPECT_EQ(list.total, 2);
    EXPECT_EQ(list.nextBet, 3) << "the whole records read";
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());
}

// Every record is read whole, whoever's it is: a damaged record stops the
// read where it stands, and the odd items of other bettors' records count
// as they do in the bettor's own.
TEST_F(PriorExoticBetsTest, DamagedAndOddRecordsAroundTheBettorsOnes)
{
    struct Case {
        const char* name;
        QByteArray file;
        QStringList texts;
        std::vector<int> numbers;
        double total;
        int nextBet;
        int error;  // 0: the read is complete
    };
    const QByteArray mine = "5,7,0,\"EX\",2,7\r\n";
    // The line a 1e308 amount gives in the listed form, taken from priorExoticLine itself so the
    // expected text follows its own number format.
    const QString huge = priorExoticLine(bet(5, 7, 0, "EX", 1e308, 7), ExoticLineForm::Listed);
    // In "a record across lines" the line end after "1,2" does not end the record, so record 1 is
    // 1,2,0,EX,2,3. Record 3 ends at its sixth item, and its extra 9 becomes the first post of
    // record 4, 9,8,0,DD,1,7, which is bettor 7's. In the overflow cases 2 + 1e308 + 1e308
    // overflows at record 3, whose line is still listed while the total stays at 1e308. A damaged
    // record after that replaces the overflow's error with its own.
    const std::vector<Case> cases = {
        {"a text bettor number before the bettor's record", "1,2,0,\"EX\",2,\"x\"\r\n" + mine, {}, {}, 0, 1, 13},
        {"a text bettor number after it", mine + "1,2,0,\"EX\",2,x\r\n" + mine, {"EX $02.00  5, 7"}, {1}, 2, 2, 13},
        {"a text amount in another's record", mine + "1,2,0,\"EX\",two,3\r\n" + mine, {"EX $02.00  5, 7"}, {1}, 2,
         2, 13},
        {"a text post in another's record", "a,2,0,\"EX\",2,3\r\n" + mine, {}, {}, 0, 1, 13},
        {"a type too large a number in another's record", "1,2,0,1e999,2,3\r\n" + mine, {}, {}, 0, 1, 6},
        {"an amount too large in another's record", mine + "1,2,0,\"Q\",1e999,3\r\n", {"EX $02.00  5, 7"}, {1}, 2,
         2, 6},
        {"another's record cut off in its type", mine + "1,2,0,\"EX\r\n", {"EX $02.00  5, 7"}, {1}, 2, 2, 62},
        {"another's record cut off before its bettor", mine + "1,2,0,\"EX\",2\r\n", {"EX $02.00  5, 7"}, {1}, 2, 2, 62},
        {"a part record at the end is left out", mine + "1,2,0,\"EX\",2", {"EX $02.00  5, 7"}, {1}, 2, 2, 0},
        {"the last line without its line end", "1,2,0,\"EX\",2,3\r\n5,7,0,\"EX\",2,7", {"EX $02.00  5, 7"}, {2}, 2,
         3, 0},
        {"another's last line without its line end", mine + "1,2,0,\"EX\",2,3", {"EX $02.00  5, 7"}, {1}, 2, 3, 0},
        {"odd items in others' records: unquoted, numeric and broken types, quoted and empty numbers, blanks",
         " 1 , 2 ,, EX ,\"2\",3\r\n\r\n1,2,0,12,,3\r\n1,2,0,\"E\r\nX\"junk,2,\"3\"\r\n" + mine, {"EX $02.00  5, 7"}, {4}, 2,
         5, 0},
        {"a record across lines, and one item too many moving the rest", "1,2\r\n0,\"EX\",2,3\r\n" + mine +
         "1,2,0,\"Q\",2,3,9\r\n8,0,\"DD\",1,7\r\n", {"EX $02.00  5, 7", "DD $01.00  9, 8"}, {2, 4}, 3, 5, 0},
        {"odd items in the bettor's records", "5,7,,Q,\" 2 \",\"7\"\r\n6,8,0,12,.5,7.0\r\n1,2,3,\"T\"x,1,07",
         {"Q  $02.00  5, 7", "12 $00.50  6, 8", "T  $01.00  1, 2, 3"}, {1, 2, 3}, 3.5, 4, 0},
        // The line of the record whose amount overflows the total stands.
        {"a total too large fails the list where it overflows, the file read on", mine +
         "5,7,0,\"EX\",1e308,7\r\n5,7,0,\"EX\",1e308,7\r\n1,2,0,\"Q\",2,3\r\n",
         {"EX $02.00  5, 7", huge, huge}, {1, 2, 3}, 1e308, 5, 6},
        {"a damaged record after the overflow is the failure", mine +
         "5,7,0,\"EX\",1e308,7\r\n5,7,0,\"EX\",1e308,7\r\n1,2,0,\"Q\",2,x\r\n",
         {"EX $02.00  5, 7", huge, huge}, {1, 2, 3}, 1e308, 4, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(live(3), c.file);
        // Each case empties the backup, so it never holds more records than the live file.
        writeFile(backup(3), "");

        const PriorExoticList list = readPriorExoticBets(state(), 3, 7);

        EXPECT_EQ(list.status.error(), c.error);
        EXPECT_EQ(textsOf(list), c.texts);
        EXPECT_EQ(recordNumbersOf(list), c.numbers);
        EXPECT_EQ(list.total, c.total);
        EXPECT_EQ(list.nextBet, c.nextBet);
        EXPECT_TRUE(platform::Files::openFiles().isEmpty());
    }
}

TEST_F(PriorExoticBetsTest, ABackupAheadIsTheListsNotice)
{
    writeFile(live(3), fiveRecords());
    // The backup has a sixth record, yet the read still completes from the live file alone; the
    // difference in record counts comes only as a notice.
    writeFile(backup(3), fiveRecords() + "1,1,0,\"EX\",1,1\r\n");
    const PriorExoticList list = readPriorExoticBets(state(), 3, 7);
    EXPECT_TRUE(list.status.isComplete());
    ASSERT_TRUE(list.status.notice().has_value());
    EXPECT_TRUE(list.status.notice()->contains("holds 6 records but Multibets Race3 only 5")) << qPrintable(*list.status.notice());
    EXPECT_EQ(recordNumbersOf(list), (std::vector<int>{2, 5}));
}

// ------------------------------------------------------------ the picked bettor

TEST_F(PriorExoticBetsTest, ThePickedBettorsListSetsTheCountTotalAndNextBet)
{
    struct Case { const char* name; FieldValue selected; int count; double total; };
    // Text "7" lists the same as number 7. Empty and blank text pick nobody, and bettor 8 has no
    // record.
    const std::vector<Case> cases = {
        {"number", FieldValue::number(7), 2, 2.5},
        {"text holding the number", FieldValue::text("7"), 2, 2.5},
        {"nobody picked", FieldValue::empty(), 0, 0},
        {"the blank a placing leaves", FieldValue::text(""), 0, 0},
        {"a bettor without exotic bets", FieldValue::number(8), 0, 0},
    };
    test::visitRace(3);
    writeFile(live(3), fiveRecords());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState& s = state();
        s.SelectedBettorNumber = c.selected;
        // Count and total are preset to 9 and NextBet to 1, so each case shows they are
        // overwritten, to 0 as well when nothing is listed.
        s.PriorBetCount = 9;
        s.PriorBetTotal = 9;
        s.NextBet = 1;

        const PriorExoticList list = ListPriorExoticBetsOfSelectedBettor(state(), state(), state());

        EXPECT_TRUE(list.status.isComplete());
        EXPECT_EQ(static_cast<int>(list.lines.size()), c.count);
        EXPECT_EQ(s.PriorBetCount, c.count);
        EXPECT_EQ(s.PriorBetTotal, c.total);
        EXPECT_EQ(s.NextBet, 6) << "the file is read whoever is picked";
    }
}

TEST_F(PriorExoticBetsTest, ThePickedBettorsListCreatesAMissingFileAndFollowsAFailedRead)
{
    // Race 5 has no file: listing creates it empty without a backup, and NextBet drops from 9 to 1
    // even with nobody picked.
    test::visitRace(5);
    ProgramState& s = state();
    s.SelectedBettorNumber = FieldValue::empty();
    s.NextBet = 9;
    EXPECT_TRUE(ListPriorExoticBetsOfSelectedBettor(state(), state(), state()).status.isComplete());
    EXPECT_EQ(readFile(live(5)), "");
    EXPECT_FALSE(fileExists(backup(5)));
    EXPECT_EQ(s.NextBet, 1);

    // The second record's first post is text, so the read fails there. The state still takes the
    // first record's count 1 and total 2, and NextBet 2 from the one whole record.
    writeFile(live(5), "5,7,0,\"EX\",2,7\r\n\"x\",9,0,\"Q\",2,7\r\n");
    s.SelectedBettorNumber = FieldValue::number(7);
    const PriorExoticList list = ListPriorExoticBetsOfSelectedBettor(state(), state(), state());
    EXPECT_EQ(list.status.error(), err::TypeMismatch);
    EXPECT_EQ(s.PriorBetCount, 1);
    EXPECT_EQ(s.PriorBetTotal, 2);
    EXPECT_EQ(s.NextBet, 2);
}

}  // namespace
}  // namespace qv
