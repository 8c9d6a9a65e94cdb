/*
 * Tests the viewer's list of a race's win, place and show bets. betsList turns each bet record
 * (bettor, post, kind, amount) into a row holding its record number, the bettor with its roster
 * name, the post with its horse name, the kind and the amount, writing bad values into the text;
 * it then adds an empty row and a totals row. DisplayBetFile reads the live or backup bets file
 * with the race's horses file into the program's tables and lists it. RemoveSelectedBet rewrites
 * both files without one shown record and lists the live file again. It refuses unless the shown
 * list is a whole read of this race's bets, and when a step fails it leaves both files as they
 * were.
 */
#include "maintenance/bets_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "maintenance/viewer_list.h"
#include "platform/file_context.h"
#include "support/bet_pair_fixture.h"
#include "support/fault_steps.h"
#include "support/values.h"

namespace qv {
namespace {

using Outcome = ViewerRemoval::Outcome;

// Seven columns; the widths pair with the titles in order.
const QStringList Titles = {"Rec Nbr", "Btr Nbr", "Bettor", "Horse Nbr", "Horse Name", "Position", "Amount Bet"};
const std::vector<int> Widths = {800, 800, 2000, 800, 3000, 1200, 1200};
// The row between the records and the totals has no cells at all.
const QStringList EmptyRow = {};

// The totals row leaves the first five columns blank, labels the sixth and puts the sum in the
// last.
QStringList totalsRow(const QString& total)
{
    return {"", "", "", "", "", "Total Bets", total};
}

BettorRecord bettor(FieldValue number, const QString& name)
{
    return {number, FieldValue::text(name)};
}

// Post k runs "HORSE k" (post 3 NORTHERN STAR); the post items alternate
// between texts (odd posts) and numbers.
HorseRecords field()
{
    HorseRecords horses;
    for (int post = 1; post <= PostCount; ++post) {
        HorseRecord& h = horses[static_cast<size_t>(post - 1)];
        // Odd posts are held as text and even ones as numbers, so a post must be found in either
        // form.
        h.post = post % 2 ? FieldValue::text(QString::number(post)) : FieldValue::number(post);
        h.pool = FieldValue::number(0);
        h.number = FieldValue::text(QString::number(post));
        h.name = FieldValue::text("HORSE " + QString::number(post));
    }
    // horses[k] holds post k + 1, so these lines set the names of posts 3, 5 and 21.
    horses[2].name = FieldValue::text("NORTHERN STAR");
    horses[4].name = FieldValue::text("");
    // This name has 26 characters, and the list shows only its first 20.
    horses[20].name = FieldValue::text("A NAME OF TWENTY-FIVE CHRS");
    // Edited by hand: post 6's item lost, post 8's names post 9 too, post
    // 10's has text after its number.
    horses[5].post = FieldValue();
    horses[7].post = FieldValue::text("9");
    horses[9].post = FieldValue::text(" 10 (scratched)");
    // horses[8], post 9's own record, names post 9 as well, and the earlier horses[7] is the one
    // listed; the item " 10 (scratched)" still finds post 10.
    return horses;
}

TEST(BetsList, EachRecordShowsItsValuesAndWhatIsWrongWithThem)
{
    // Bettor 2 stands twice and the first entry's name is shown. The item "JONES" matches no
    // bettor, the text "7" matches bettor 7, and the entry numbered 0 never matches.
    const std::vector<BettorRecord> roster = {
        bettor(FieldValue::number(1), "AnyBettor"),
        bettor(FieldValue::number(2), "SMITH"),
        bettor(FieldValue::text("JONES"), "NOT A NUMBER"),
        bettor(FieldValue::number(2), "SMITH AGAIN"),
        bettor(FieldValue::text("7"), "  SEVEN WHOLE  "),
        bettor(FieldValue::number(0), "ZERO"),
    };
    struct Case {
        const char* name;
        BetRecord record;
        QStringList cells;  // columns 1..6
    };
    // A number cell is its value after a blank, or after a minus sign when negative. A bad bettor
    // cell repeats the number before its message, except for 0; a bad post gives the message
    // alone. Kinds 1, 2 and 3 read Win, Place and Show, padded to one width. Amounts from 0.01 to
    // 1000 inclusive are shown, and all others are replaced by the message.
    const std::vector<Case> cases = {
        {"all good, first roster entry wins", {2, 3, 1, 5}, {" 2", "SMITH", " 3", "NORTHERN STAR", " 1 Win  ", " 5"}},
        {"roster number held as text", {7, 2, 2, 2.5f}, {" 7", "  SEVEN WHOLE  ", " 2", "HORSE 2", " 2 Place", " 2.5"}},
        {"bettor not on the roster", {99, 4, 3, 1}, {" 99", " 99 Bad Bettor Number", " 4", "HORSE 4", " 3 Show ", " 1"}},
        {"bettor 0 even with a roster entry 0", {0, 1, 1, 1}, {" 0", " Bad Bettor Number", " 1", "HORSE 1", " 1 Win  ", " 1"}},
        {"negative bettor", {-4, 1, 1, 1}, {"-4", "-4 Bad Bettor Number", " 1", "HORSE 1", " 1 Win  ", " 1"}},
        {"post 0", {1, 0, 1, 1}, {" 1", "AnyBettor", " 0", " Bad Horse Number", " 1 Win  ", " 1"}},
        {"post 21, name cut to 20", {1, 21, 1, 1}, {" 1", "AnyBettor", " 21", "A NAME OF TWENTY-FIV", " 1 Win  ", " 1"}},
        {"post 22", {1, 22, 1, 1}, {" 1", "AnyBettor", " 22", " Bad Horse Number", " 1 Win  ", " 1"}},
        {"post between two", {1, 2.5f, 1, 1}, {" 1", "AnyBettor", " 2.5", " Bad Horse Number", " 1 Win  ", " 1"}},
        {"post with an empty name", {1, 5, 1, 1}, {" 1", "AnyBettor", " 5", "", " 1 Win  ", " 1"}},
        {"horse record with an empty post", {1, 6, 1, 1}, {" 1", "AnyBettor", " 6", " Bad Horse Number", " 1 Win  ", " 1"}},
        {"post named twice, first wins", {1, 9, 1, 1}, {" 1", "AnyBettor", " 9", "HORSE 8", " 1 Win  ", " 1"}},
        {"post named by no record", {1, 8, 1, 1}, {" 1", "AnyBettor", " 8", " Bad Horse Number", " 1 Win  ", " 1"}},
        {"post item with text after the number", {1, 10, 1, 1}, {" 1", "AnyBettor", " 10", "HORSE 10", " 1 Win  ", " 1"}},
        {"kind 7", {1, 1, 7, 1}, {" 1", "AnyBettor", " 1", "HORSE 1", " 7 Bad Bet Type - Not 1,2, or 3", " 1"}},
        {"kind 2.5", {1, 1, 2.5f, 1}, {" 1", "AnyBettor", " 1", "HORSE 1", " 2.5 Bad Bet Type - Not 1,2, or 3", " 1"}},
        {"kind 0", {1, 1, 0, 1}, {" 1", "AnyBettor", " 1", "HORSE 1", " 0 Bad Bet Type - Not 1,2, or 3", " 1"}},
        {"lowest amount", {1, 1, 1, 0.01f}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " 0.01"}},
        {"highest amount", {1, 1, 1, 1000}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " 1000"}},
        {"amount above", {1, 1, 1, 1000.5f}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " Bad Bet Amount"}},
        {"amount below", {1, 1, 1, 0.009f}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " Bad Bet Amount"}},
        {"amount 0", {1, 1, 1, 0}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " Bad Bet Amount"}},
        {"negative amount", {1, 1, 1, -5}, {" 1", "AnyBettor", " 1", "HORSE 1", " 1 Win  ", " Bad Bet Amount"}},
    };
    std::vector<BetRecord> records;
    for (const Case& c : cases) records.push_back(c.record);
    // Race 3's live bets, listed over the roster and field above.
    const ViewerList list = betsList(ViewerFile::Bets, 3, records, roster, field());

    EXPECT_EQ(list.file, ViewerFile::Bets);
    EXPECT_EQ(list.race, 3);
    EXPECT_EQ(list.titles, Titles);
    EXPECT_EQ(list.widths, Widths);
    ASSERT_EQ(list.rows.size(), cases.size() + 2);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const ViewerRow& row = list.rows[i];
        // Rows number their records from 1 in list order, and the first cell holds that number.
        EXPECT_EQ(row.record, static_cast<int>(i) + 1);
        EXPECT_EQ(list.rowTexts(i), QStringList{QString::number(i + 1)} + cases[i].cells);
    }
    EXPECT_EQ(list.rowTexts(cases.size()), EmptyRow);
    // The empty row and the totals row carry record 0, so neither names a record.
    EXPECT_EQ(list.rows[cases.size()].record, 0);
    EXPECT_EQ(list.rows.back().record, 0);
    // 5 + 2.5 + fifteen 1s = 22.5, then + 0.01 + 1000 + 1000.5 + 0.009 + 0 − 5 = 2018.019.
    EXPECT_EQ(list.rowTexts(list.rows.size() - 1), totalsRow("2018.019")) << "bad amounts count in the total";
    EXPECT_EQ(list.bets.size(), records.size());
}

// Thousands of values that are no whole numbers (cents, negatives, -0
// among them), each met more than once and far apart: every row shows the
// texts a list of its record alone shows.
TEST(BetsList, ManyDistinctValuesShowTheTextsOfTheirRecordAlone)
{
    const std::vector<BettorRecord> roster = {bettor(FieldValue::number(1), "AnyBettor"),
                                              bettor(FieldValue::number(2), "SMITH")};
    std::vector<BetRecord> records;
    // Two rounds over c from −300 to 3000 give 6602 records. Each value comes once per round, 3301
    // records apart, and c = 0 gives an amount of −0.
    for (int round = 0; round < 2; ++round) {
        for (int c = -300; c <= 3000; ++c) {
            const float amount = static_cast<float>(c) / 100.0f;
            records.push_back({amount, amount + 0.5f, -amount, c == 0 ? -0.0f : amount * 3.0f});
        }
    }
    const ViewerList list = betsList(ViewerFile::Bets, 3, records, roster, field());
    ASSERT_EQ(list.rows.size(), records.size() + 2);
    for (size_t i = 0; i < records.size(); ++i) {
        const ViewerList alone = betsList(ViewerFile::Bets, 3, {records[i]}, roster, field());
        // The first cell is the record number, which differs from the single-record list's 1, so
        // it is left out.
        ASSERT_EQ(list.rowTexts(i).mid(1), alone.rowTexts(0).mid(1)) << "record " << i + 1;
    }
}

// A value met again shows the same text, and one that only looks like it
// (-0 beside 0, a bettor off the roster beside one on it, 2.5 beside 2 and
// 3) its own, wherever in the list it comes.
TEST(BetsList, RepeatedValuesShowTheTextsTheirOwnRowsWould)
{
    const std::vector<BettorRecord> roster = {bettor(FieldValue::number(1), "AnyBettor"),
                                              bettor(FieldValue::number(2), "SMITH")};
    // Records 1, 4 and 7 repeat. The −0 in records 3 and 8 reads as 0, a bad bettor, post and
    // kind, and an amount below 0.01. In record 5, 2.5 matches no bettor, post or kind, yet it is
    // a good amount. Record 6's bettor 3 is not on this two-entry roster.
    const std::vector<BetRecord> records = {
        {2, 3, 1, 5}, {0, 0, 0, 0}, {-0.0f, -0.0f, -0.0f, -0.0f}, {2, 3, 1, 5}, {2.5f, 2.5f, 2.5f, 2.5f},
        {3, 2, 3, 2}, {2, 3, 1, 5}, {-0.0f, 3, 2, 1000.5f},
    };
    const QString badKind0 = " 0 Bad Bet Type - Not 1,2, or 3";
    const std::vector<QStringList> cells = {
        {" 2", "SMITH", " 3", "NORTHERN STAR", " 1 Win  ", " 5"},
        {" 0", " Bad Bettor Number", " 0", " Bad Horse Number", badKind0, " Bad Bet Amount"},
        {" 0", " Bad Bettor Number", " 0", " Bad Horse Number", badKind0, " Bad Bet Amount"},
        {" 2", "SMITH", " 3", "NORTHERN STAR", " 1 Win  ", " 5"},
        {" 2.5", " 2.5 Bad Bettor Number", " 2.5", " Bad Horse Number", " 2.5 Bad Bet Type - Not 1,2, or 3", " 2.5"},
        {" 3", " 3 Bad Bettor Number", " 2", "HORSE 2", " 3 Show ", " 2"},
        {" 2", "SMITH", " 3", "NORTHERN STAR", " 1 Win  ", " 5"},
        {" 0", " Bad Bettor Number", " 3", "NORTHERN STAR", " 2 Place", " Bad Bet Amount"},
    };
    const ViewerList list = betsList(ViewerFile::Bets, 3, records, roster, field());
    ASSERT_EQ(list.rows.size(), records.size() + 2);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(list.rowTexts(i), QStringList{QString::number(i + 1)} + cells[i]);
    }
}

TEST(BetsList, TheTotalRowSumsTheAmountsAtTheRecordsPrecision)
{
    struct Case {
        const char* name;
        std::vector<float> amounts;
        QString total;
    };
    // 0.1f + 0.2f must show 0.3. Two 3e38f amounts, whose sum lies past the range of a single,
    // still show every digit of that sum.
    const std::vector<Case> cases = {
        {"no records", {}, "0"},
        {"quarters", {0.25f, 0.5f}, "0.75"},
        {"tenths that double precision would show long", {0.1f, 0.2f}, "0.3"},
        {"a sum past the range of a single", {3e38f, 3e38f}, "600000001099551" + QString(24, QChar('0'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BetRecord> records;
        for (float a : c.amounts) records.push_back({2, 1, 1, a});
        // The backup of race 1 with an empty roster still gets the empty and totals rows.
        const ViewerList list = betsList(ViewerFile::BetsBackup, 1, records, {}, field());
        ASSERT_EQ(list.rows.size(), c.amounts.size() + 2);
        EXPECT_EQ(list.rowTexts(c.amounts.size()), EmptyRow);
        EXPECT_EQ(list.rowTexts(list.rows.size() - 1), totalsRow(c.total));
    }
}

// The race 3 horses file that DisplayBetFile reads with the bets.
const QString HorsesPath = QStringLiteral("C:\\Quintavel\\Horses Race3");

// Race 3 shown in the viewer: 50 bets fit, the roster SMITH (2) and JONES (3)
// as the viewer's load leaves it, the horses file with quoted and bare posts.
class BetsDisplayTest : public test::BetPairFixture {
protected:
    void SetUp() override
    {
        BetPairFixture::SetUp();
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(10);
        // Capacities are set before sizeCapacityTables, so the tables are sized for 50 bets and 10
        // bettors.
        s.sizeCapacityTables();
        const QStringList names = {"AnyBettor", "SMITH", "JONES"};
        // Rows 1 to 3 hold bettors 1, 2 and 3 with their names; rows 4 to 10 hold a blank text
        // number with the name zzz.
        for (int row = 1; row <= 10; ++row) {
            const bool filled = row <= names.size();
            s.BettorTable(row, 1) = filled ? FieldValue::number(row) : FieldValue::text("");
            s.BettorTable(row, 2) = FieldValue::text(filled ? names[row - 1] : QStringLiteral("zzz"));
        }
        // HorseTable is cleared, so its post items and names can only come from the horses file
        // the display reads.
        s.HorseTable.fill(FieldValue());
        writeFile(HorsesPath, horsesBytes(PostCount));
        s.CurrentRace = FieldValue::number(3);
    }
    // Posts "1", 2, "3", 4, ... as the horses screen and setup write them.
    static QByteArray horsesBytes(int records)
    {
        QByteArray bytes;
        for (int post = 1; post <= records; ++post) {
            const QByteArray p = QByteArray::number(post);
            const QByteArray name = post == 3 ? "NORTHERN STAR" : "HORSE " + p;
            // Each line is post, pool 0, quoted number and quoted name; post 3, for one, gives
            // "3",0,"3","NORTHERN STAR".
            bytes += (post % 2 ? "\"" + p + "\"" : p) + ",0,\"" + p + "\",\"" + name + "\"\r\n";
        }
        return bytes;
    }
    static QStringList cells(const ViewerList& list, size_t row) { return list.rowTexts(row); }
    // What a failed display leaves: titles and widths only, no rows, and a list that is not
    // complete.
    static void expectTitleOnly(const ViewerList& list)
    {
        EXPECT_EQ(list.titles, Titles);
        EXPECT_EQ(list.widths, Widths);
        EXPECT_TRUE(list.rows.empty());
        EXPECT_FALSE(list.complete());
    }
};

// Amounts 5 + 2.5 + 1 sum to 8.5; bettor 99 is off the roster.
const std::vector<BetRecord> ThreeBets = {{2, 3, 1, 5}, {3, 4, 2, 2.5f}, {99, 1, 3, 1}};

TEST_F(BetsDisplayTest, TheLiveFileShowsEveryRecordAndFillsTheTables)
{
    // Empty items read 0; an amount of 9999 is a record like any other.
    writeFile(BetsPath, "2,,1,5\r\n3,\"3\",2,9999\r\n,4,3,0.25\r\n");
    writeFile(BackupPath, "1,1,1,1\r\n");
    state().AmountTotal = 77;
    // Record 1's empty post reads 0, a bad post. Record 2's quoted "3" finds NORTHERN STAR, and
    // its 9999 is a bad amount that is still summed. Record 3's empty bettor reads 0. The total 5
    // + 9999 + 0.25 = 10004.25 replaces the AmountTotal of 77.
    const ViewerList list = DisplayBetFile(state(), state(), state(), ViewerFile::Bets);

    EXPECT_TRUE(list.complete());
    EXPECT_EQ(list.file, ViewerFile::Bets);
    EXPECT_EQ(list.race, 3);
    EXPECT_EQ(list.banner, "Kentucky Derby");
    EXPECT_EQ(list.caption, std::optional<QString>(" Bets"));
    ASSERT_EQ(list.rows.size(), 5u);
    EXPECT_EQ(cells(list, 0), QStringList({"1", " 2", "SMITH", " 0", " Bad Horse Number", " 1 Win  ", " 5"}));
    EXPECT_EQ(cells(list, 1),
              QStringList({"2", " 3", "JONES", " 3", "NORTHERN STAR", " 2 Place", " Bad Bet Amount"}));
    EXPECT_EQ(cells(list, 2), QStringList({"3", " 0", " Bad Bettor Number", " 4", "HORSE 4", " 3 Show ", " 0.25"}));
    EXPECT_EQ(list.rows[2].record, 3);
    EXPECT_EQ(cells(list, 3), EmptyRow);
    EXPECT_EQ(cells(list, 4), totalsRow("10004.25"));
    EXPECT_EQ(list.bets.size(), 3u);

    const ProgramState& s = state();
    EXPECT_EQ(s.AmountTotal, 10004.25);
    EXPECT_EQ(s.BetTable(2, 4), 9999);
    EXPECT_EQ(s.BetTable(3, 2), 4);
    // Rows past the three records hold 0 for bettor, post and kind, and EndOfBetsAmount as their
    // amount, down to row 50.
    for (int col = 1; col <= 3; ++col) EXPECT_EQ(s.BetTable(4, col), 0);
    EXPECT_EQ(s.BetTable(4, 4), EndOfBetsAmount);
    EXPECT_EQ(s.BetTable(50, 4), EndOfBetsAmount);
    EXPECT_TRUE(test::sameValue(s.PoolTable(22, 4), FieldValue::number(0)));
    EXPECT_TRUE(test::sameValue(s.PoolTable(1, 5), FieldValue::text(" ")));
    // HorseTable keeps each post item as the file has it: the quoted "3" as text, the bare 4 as a
    // number.
    EXPECT_TRUE(test::sameValue(s.HorseTable(3, 1), FieldValue::text("3")));
    EXPECT_TRUE(test::sameValue(s.HorseTable(4, 1), FieldValue::number(4)));
    EXPECT_EQ(fileContext(), "Horses Input");
}

TEST_F(BetsDisplayTest, TheBackupShowsItsOwnRecords)
{
    writeFile(BetsPath, betsBytes({ThreeBets[0]}));
    writeFile(BackupPath, betsBytes(ThreeBets));
    const ViewerList list = DisplayBetFile(state(), state(), state(), ViewerFile::BetsBackup);
    EXPECT_TRUE(list.complete());
    EXPECT_EQ(list.file, ViewerFile::BetsBackup);
    EXPECT_EQ(list.caption, std::optional<QString>(" Bets"));
    ASSERT_EQ(list.rows.size(), 5u);
    EXPECT_EQ(cells(list, 2), QStringList({"3", " 99", " 99 Bad Bettor Number", " 1", "HORSE 1", " 3 Show ", " 1"}));
    // Only the backup's records are listed, so the sum is that of all of ThreeBets.
    EXPECT_EQ(cells(list, 4), totalsRow("8.5"));
}

TEST_F(BetsDisplayTest, AnEmptyFileShowsTheEmptyAndTotalsRows)
{
    writeFile(BetsPath, "");
    const ViewerList list = DisplayBetFile(state(), state(), state(), ViewerFile::Bets);
    EXPECT_TRUE(list.complete());
    // With no records there are just the empty and totals rows, and row 1 of BetTable already
    // carries the end amount.
    ASSERT_EQ(list.rows.size(), 2u);
    EXPECT_EQ(cells(list, 0), EmptyRow);
    EXPECT_EQ(cells(list, 1), totalsRow("0"));
    EXPECT_EQ(state().BetTable(1, 4), EndOfBetsAmount);
}

TEST_F(BetsDisplayTest, AFailedReadShowsTheTitlesOnly)
{
    const QByteArray missing = "<missing>";
    QByteArray tooMany;
    // 51 records, one more than the 50 bets the fixture allows; record k bets k.
    for (int k = 1; k <= 51; ++k) tooMany += betRecordLine({2, 1, 1, static_cast<float>(k)});
    const QString backupCaption = " Race  3  Backup Bets";
    struct Case {
        const char* name;
        ViewerFile file;
        QByteArray bets;  // of the file shown
        QByteArray horses;
        int error;
        QString context;
        std::optional<QString> caption;
    };
    // The context names the file the read failed on, Horses Input for the two horses-file
    // failures. The backup's failures keep the backup caption, and the live file's have none.
    const std::vector<Case> cases = {
        {"live file missing", ViewerFile::Bets, missing, horsesBytes(21), 53, "Bets Input", std::nullopt},
        {"backup missing", ViewerFile::BetsBackup, missing, horsesBytes(21), 53, "Bets Backup Input", backupCaption},
        {"an item not a number", ViewerFile::Bets, "2,1,1,5\r\n2,\"x\",1,5\r\n", horsesBytes(21), 13, "Bets Input",
         std::nullopt},
        {"more records than bets fit", ViewerFile::BetsBackup, tooMany, horsesBytes(21), 9, "Bets Backup Input",
         backupCaption},
        {"horses file missing", ViewerFile::Bets, "2,1,1,5\r\n", missing, 53, "Horses Input", std::nullopt},
        {"horses file short", ViewerFile::BetsBackup, "2,1,1,5\r\n", horsesBytes(20), 62, "Horses Input",
         backupCaption},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shownPath = c.file == ViewerFile::Bets ? BetsPath : BackupPath;
        const QString otherPath = c.file == ViewerFile::Bets ? BackupPath : BetsPath;
        // All three files are removed first, so each case holds only the files it writes.
        QFile::remove(hostPath(BetsPath));
        QFile::remove(hostPath(BackupPath));
        QFile::remove(hostPath(HorsesPath));
        if (c.bets != missing) writeFile(shownPath, c.bets);
        if (c.horses != missing) writeFile(HorsesPath, c.horses);
        const ViewerList list = DisplayBetFile(state(), state(), state(), c.file);
        expectTitleOnly(list);
        EXPECT_EQ(list.file, c.file);
        EXPECT_EQ(list.status.error(), c.error);
        EXPECT_EQ(list.status.failure().context(), c.context);
        EXPECT_EQ(list.caption, c.caption);
        EXPECT_EQ(readFile(shownPath), c.bets) << "a missing file is not created";
        EXPECT_FALSE(fileExists(otherPath));
        // The records that fit are kept for the other screens.
        if (c.error == 9) {
            // Record 50 bets 50, so the 50 records that fit stand in BetTable despite the failure.
            EXPECT_EQ(state().BetTable(50, 4), 50);
        }
    }
}

TEST_F(BetsDisplayTest, RemovingARecordRewritesBothFilesAndShowsTheLiveFileAgain)
{
    writeBoth(betsBytes(ThreeBets));
    const ViewerList shown = DisplayBetFile(state(), state(), state(), ViewerFile::Bets);
    ASSERT_TRUE(shown.complete());
    // The redisplay takes the horses as HorseTable holds them.
    QFile::remove(hostPath(HorsesPath));
    // With the horses file gone and post 1 renamed only in HorseTable, RENAMED in the new list
    // shows that the redisplay did not read the horses file.
    state().HorseTable(1, 4) = FieldValue::text("RENAMED");

    const ViewerRemoval removal = RemoveSelectedBet(state(), state(), state(), shown, shown.rows[1].record);
    EXPECT_EQ(removal.outcome, Outcome::Done);
    EXPECT_FALSE(removal.lessRow) << "other horses than the shown rows name: the file is listed afresh";
    // Removing shown row 2, ThreeBets[1], leaves records 1 and 3 in both files.
    expectBoth(betsBytes({ThreeBets[0], ThreeBets[2]}));
    const ViewerList& list = removal.list;
    EXPECT_TRUE(list.complete());
    EXPECT_EQ(list.file, ViewerFile::Bets);
    EXPECT_EQ(list.caption, std::optional<QString>(" Race  3 Bets"));
    EXPECT_EQ(list.banner, "Kentucky Derby");
    ASSERT_EQ(list.rows.size(), 4u);
    EXPECT_EQ(cells(list, 0), QStringList({"1", " 2", "SMITH", " 3", "NORTHERN STAR", " 1 Win  ", " 5"}));
    EXPECT_EQ(cells(list, 1), QStringList({"2", " 99", " 99 Bad Bettor Number", " 1", "RENAMED", " 3 Show ", " 1"}));
    // 5 + 1 = 6 once the 2.5 bet is gone, and row 3 of BetTable then carries the end amount.
    EXPECT_EQ(cells(list, 3), totalsRow("6"));
    EXPECT_EQ(state().AmountTotal, 6);
    EXPECT_EQ(state().BetTable(3, 4), EndOfBetsAmount);
}

TEST_F(BetsDisplayTest, RemovingFromTheBackupPutsItsOtherRecordsInBothFiles)
{
    const std::vector<BetRecord> backup = {{2, 1, 1, 1}, {2, 2, 1, 2}, {3, 3, 2, 3}, {3, 4, 3, 4}};
    writeFile(BetsPath, betsBytes({{2, 9, 1, 50}}));
    writeFile(BackupPath, betsBytes(backup));
    const ViewerList shown = DisplayBetFile(state(), state(), state(), ViewerFile::BetsBackup);
    // Removing backup record 1 writes the backup's other three records to both files, dropping the
    // live file's own $50 record. The new list is of the live file: 3 records plus 2 rows.
    const ViewerRemoval removal = RemoveSelectedBet(state(), state(), state(), shown, 1);
    EXPECT_EQ(removal.outcome, Outcome::Done);
    expectBoth(betsBytes({backup[1], backup[2], backup[3]}));
    EXPECT_EQ(removal.list.file, ViewerFile::Bets);
    EXPECT_EQ(removal.list.rows.size(), 5u);
}

TEST_F(BetsDisplayTest, ANonRecordRowRewritesBothFilesWithAllShown)
{
    // 0, 4 and −1 name none of the three records, so nothing is removed. Both files get the three
    // shown records, and the backup grows from one record to three.
    for (int record : {0, 4, -1}) {
        SCOPED_TRACE(record);
        writeFile(BetsPath, betsBytes(ThreeBets));
        writeFile(BackupPath, betsBytes({ThreeBets[1]}));
        const ViewerList shown = DisplayBetFile(state(), state(), state(), ViewerFile::Bets);
        const ViewerRemoval removal = RemoveSelectedBet(state(), state(), state(), shown, record);
        EXPECT_EQ(removal.outcome, Outcome::Done);
        expectBoth(betsBytes(ThreeBets));
        EXPECT_EQ(removal.list.rows.size(), 5u);
    }
}

TEST_F(BetsDisplayTest, ABackupShownWhileTheLiveFileIsMissingCreatesItOnRemoval)
{
    QFile::remove(hostPath(BetsPath));
    writeFile(BackupPath, betsBytes(ThreeBets));
    const ViewerList shown = DisplayBetFile(state(), state(), state(), ViewerFile::BetsBackup);
    ASSERT_TRUE(shown.complete());
    EXPECT_FALSE(fileExists(BetsPath));
    // The rewrite creates the live file, which, like the backup, then holds records 1 and 2.
    const ViewerRemoval removal = RemoveSelectedBet(state(), state(), state(), shown, 3);
    EXPECT_EQ(removal.outcome, Outcome::Done);
    expectBoth(betsBytes({ThreeBets[0], ThreeBets[1]}));
}

TEST_F(BetsDisplayTest, ARemovalIsRefusedUnlessThisRacesBetsAreShownWhole)
{
    writeBoth(betsBytes(ThreeBets));
    const ViewerList shown = DisplayBetFile(state(), state(), state(), ViewerFile::Bets);
    ViewerList otherFile = shown;
    otherFile.file = ViewerFile::Multibets;
    ViewerList partial = shown;
    partial.wholeRecords = false;
    // With the horses file removed, the next display fails, which gives the failed-display case.
    QFile::remove(hostPath(HorsesPath));
    const ViewerList failed = DisplayBetFile(state(), state(), state(), ViewerFile::Bets);
    ASSERT_FALSE(failed.complete());
    struct Case {
        const char* name;
        ViewerList list;
        int race;  // current when removing
    };
    const std::vector<Case> cases = {
        {"race changed since the display", shown, 4},
        {"other file shown", otherFile, 3},
        {"records not read whole", partial, 3},
        {"failed display", failed, 3},
        {"nothing shown", ViewerList{}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state().CurrentRace = FieldValue::number(c.race);
        const ViewerRemoval removal = RemoveSelectedBet(state(), state(), state(), c.list, 1);
        EXPECT_EQ(removal.outcome, Outcome::Refused);
        EXPECT_EQ(removal.message, viewer::RemoveBetRefused);
        expectBoth(betsBytes(ThreeBets));
        // A refused removal writes nothing, not even a file for the race now current.
        EXPECT_FALSE(fileExists("C:\\Quintavel\\Bets Race4"));
    }
}

// A failed backup puts the live file back: whatever step fails, both files
// keep their records and the failure names the file it befell.
TEST_F(BetsDisplayTest, AFailedRewriteLeavesBothFilesAsTheyWere)
{
    const QByteArray before = betsBytes(ThreeBets);
    writeBoth(before);
    const ViewerList shown = DisplayBetFile(state(), state(), state(), ViewerFile::Bets);
    ASSERT_TRUE(shown.complete());
    ViewerRemoval removal;
    // Both files get the three records back before each run, and each run removes record 2 with
    // one step failing in turn.
    test::forEachFailedStep([&] { writeBoth(before); },
                            [&] { removal = RemoveSelectedBet(state(), state(), state(), shown, 2); },
                            [&](const test::FailedStep& step, int thrown) {
                                SCOPED_TRACE(step.step.toStdString());
                                EXPECT_EQ(thrown, 0);
                                EXPECT_EQ(removal.outcome, Outcome::Failed);
                                EXPECT_EQ(removal.list.status.error(), step.error);
                                EXPECT_FALSE(removal.message.isEmpty());
                                EXPECT_TRUE(removal.list.rows.empty());
                                EXPECT_EQ(removal.list.caption, std::nullopt);
                                expectBoth(before);
                                // The context names which of the two files the failing step was
                                // on.
                                EXPECT_EQ(removal.list.status.failure().context(),
                                          step.path == BetsPath ? "Bets Output" : "Betsbackup Output");
                            });
}

}  // namespace
}  // namespace qv
