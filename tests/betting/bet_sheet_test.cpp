/*
 * Tests the bet sheet's grid index arithmetic, its clicked-cell text, the blank-name rule and the
 * receipt flag toggle as pure functions, and then loads race 3 onto the sheet from its horses and
 * bets files. The race tests run on a drive fixture whose SetUp sizes the capacity tables and
 * fills the pool colours. Each race test writes the files, leaves race 7's horses in the tables
 * and calls LoadSheetRace. It then checks both the returned rows and the HorseTable and PoolTable
 * the load leaves behind. Failures are told apart by error code and by the context title of the
 * load that raised them.
 */
#include "betting/bet_sheet.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/horses_file.h"
#include "common/pool_colours.h"
#include "common/record_line.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::ScriptedDialogs;

TEST(BetSheetGrid, CellsByIndex)
{
    struct Case {
        int index;
        std::optional<std::pair<int, int>> kindAndPost;
    };
    // Indexes run in bands of 21, one cell per post: 21 to 41, 42 to 62 and 63 to 83 are bet kinds
    // 1 to 3, so index 42 is kind 2 post 1. Indexes 84 to 125 (totals and odds) and anything below
    // 21 or above 125 map to no bet cell.
    const std::vector<Case> cases = {
        {0, std::nullopt},  {20, std::nullopt}, {21, {{1, 1}}},   {41, {{1, 21}}},  {42, {{2, 1}}},
        {62, {{2, 21}}},    {63, {{3, 1}}},     {83, {{3, 21}}},  {84, std::nullopt}, {104, std::nullopt},
        {105, std::nullopt}, {125, std::nullopt}, {-1, std::nullopt}, {126, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const std::optional<BetCell> cell = betCellOf(c.index);
        ASSERT_EQ(cell.has_value(), c.kindAndPost.has_value());
        if (!cell) continue;
        EXPECT_EQ(cell->kind, c.kindAndPost->first);
        EXPECT_EQ(cell->post, c.kindAndPost->second);
    }
    // Row totals and odds are the fourth and fifth bands, so post 21 sits at 84 + 20 = 104 and 105
    // + 20 = 125.
    EXPECT_EQ(rowTotalCell(1), 84);
    EXPECT_EQ(rowTotalCell(21), 104);
    EXPECT_EQ(oddsCell(1), 105);
    EXPECT_EQ(oddsCell(21), 125);
}

TEST(BetSheetGrid, ClickedTextsArePlainNumbers)
{
    struct Case {
        const char* before;
        double amount;
        const char* after;
    };
    // The amount is added to the number the text starts with: text with no leading number counts
    // as 0 ("abc" plus 1 gives "1"), trailing characters are dropped ("7x" gives "8"), a leading
    // blank is skipped, and the sum shows with no trailing zeros, so 0.1 + 0.2 shows as "0.3".
    const std::vector<Case> cases = {
        {"", 2, "2"},       {"4", 2, "6"},        {"6", -2, "4"},     {"1", -3, "-2"},   {"2", -2, "0"},
        {"5", 2.25, "7.25"}, {"abc", 1, "1"},      {"7x", 1, "8"},     {" 3", 0.25, "3.25"}, {"0.1", 0.2, "0.3"},
        {"1e3", 1, "2"},    // "e" ends the leading number: 1 + 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        EXPECT_EQ(addedCellText(QString::fromLatin1(c.before), c.amount), QString::fromLatin1(c.after));
    }
}

TEST(BetSheetGrid, OnlyANameThatIsNotBlankTakesAmounts)
{
    EXPECT_TRUE(postTakesAmounts(QStringLiteral("NORTHERN STAR")));
    EXPECT_TRUE(postTakesAmounts(QStringLiteral(" X ")));
    // A name of only blanks or a tab takes no amounts, while one letter between blanks is enough.
    for (const char* blank : {"", " ", "   ", "\t"}) EXPECT_FALSE(postTakesAmounts(QString::fromLatin1(blank))) << blank;
}

TEST(BetSheetGrid, ReceiptToggle)
{
    struct Case {
        FieldValue flag;
        std::optional<QString> caption;
        FieldValue toggled;
    };
    // Only the exact lower-case texts "yes" and "no" get a caption and swap on toggle; "Yes", an
    // empty value and a number get no caption and come back unchanged.
    const std::vector<Case> cases = {
        {FieldValue::text("yes"), sheet::ReceiptsPrint, FieldValue::text("no")},
        {FieldValue::text("no"), sheet::ReceiptsDoNotPrint, FieldValue::text("yes")},
        {FieldValue::text("Yes"), std::nullopt, FieldValue::text("Yes")},
        {FieldValue::empty(), std::nullopt, FieldValue::empty()},
        {FieldValue::number(1), std::nullopt, FieldValue::number(1)},
    };
    // The trace shows the flag as text, so the number case reads as its text form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag.toText().toStdString());
        EXPECT_EQ(receiptCaption(c.flag), c.caption);
        EXPECT_TRUE(test::sameValue(toggledReceipts(c.flag), c.toggled));
    }
}

// ------------------------------------------------------------ race load

class SheetRaceTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // Each race test starts on race 3 with tables sized for 20 bets and 5 bettors, and with
        // the pool colours filled that the colour checks read.
        ProgramState& s = state();
        test::visitRace(3);
        s.MaxBets = FieldValue::number(20);
        s.MaxBettors = FieldValue::number(5);
        s.sizeCapacityTables();
        FillPoolColours(state());
    }
    void TearDown() override
    {
        // Bet journals are closed before the drive fixture's own teardown runs.
        closeBetJournals();
        DriveFixture::TearDown();
    }

    static QByteArray horseLine(int post, const char* pool, const char* number, const char* name)
    {
        // One horses-file record as the screen writer writes it: post, pool, program number and
        // name, each as text.
        return horseRecordLine(HorseRecord{FieldValue::text(QString::number(post)), FieldValue::text(pool),
                                           FieldValue::text(number), FieldValue::text(name)},
                               HorseWriter::Screen);
    }

    // Posts 1 to `records` of a field: post 1 "SHAM" in pool 1 and post 2
    // "ALYDAR" in pool 1 (one betting interest), post 3 "zzz" (an empty post
    // of the race-card import), post 4 " " (blank), the rest "HORSE k".
    static QByteArray field(int records)
    {
        QByteArray bytes;
        for (int post = 1; post <= records; ++post) {
            const QByteArray name = "HORSE " + QByteArray::number(post);
            if (post == 1) bytes += horseLine(post, "1", "1", "SHAM");
            else if (post == 2) bytes += horseLine(post, "1", "1A", "ALYDAR");
            else if (post == 3) bytes += horseLine(post, "0", "", "zzz");
            else if (post == 4) bytes += horseLine(post, "0", " ", " ");
            else bytes += horseLine(post, "0", QByteArray::number(post).constData(), name.constData());
        }
        return bytes;
    }

    static void writeBets(const QByteArray& bytes) { writeFile(QStringLiteral("C:\\Quintavel\\Bets Race3"), bytes); }

    // The sheet of race 7 left in the tables, as a race change finds them.
    static void leaveAnotherRace()
    {
        // Every post gets number "77" and name "OLD RACE HORSE", so a row the load did not replace
        // stands out from one it read.
        for (int post = 1; post <= PostCount; ++post) {
            StoreHorseRow(state(), post, HorseRecord{FieldValue::number(post), FieldValue::text("2"), FieldValue::text("77"),
                                            FieldValue::text("OLD RACE HORSE")});
        }
    }
};

TEST_F(SheetRaceTest, ShowsTheFieldItsColoursAndTheOddsOfEachInterest)
{
    writeFile(QStringLiteral("C:\\Quintavel\\Horses Race3"), field(PostCount));
    // $10 on the coupled entry (posts 1 and 2), $30 on post 5.
    writeBets("2,1,1,6\r\n3,2,1,4\r\n4,5,1,30\r\n4,5,2,8\r\n");
    leaveAnotherRace();

    // The same state object is passed for both parameters the load takes.
    const SheetRace race = LoadSheetRace(state(), state());

    ASSERT_TRUE(race.status.isComplete());
    EXPECT_TRUE(race.fieldComplete);
    const ProgramState& s = state();
    EXPECT_EQ(race.rows[0].name, "SHAM");
    EXPECT_EQ(race.rows[1].number, "1A");
    EXPECT_EQ(race.rows[2].name, "") << "the import's empty post shows no name";
    EXPECT_EQ(race.rows[3].name, " ");
    EXPECT_EQ(race.rows[0].colour, colours::Green);
    EXPECT_EQ(race.rows[5].colour, colours::Cyan);
    EXPECT_EQ(race.rows[0].odds, " 4/ 1");
    EXPECT_EQ(race.rows[1].odds, race.rows[0].odds) << "one betting interest, one price";
    EXPECT_EQ(race.rows[4].odds, " 1/ 1");
    EXPECT_EQ(race.rows[5].odds, "");
    // Each row's shown odds are exactly the text the load left in column 5 of its post's PoolTable
    // row.
    for (int post = 1; post <= PostCount; ++post) EXPECT_EQ(race.rows[post - 1].odds, s.PoolTable(post, 5).toText());
    // HorseTable now holds race 3's field, not the race 7 rows left before the load.
    EXPECT_TRUE(textEquals(s.HorseTable(2, 4), "ALYDAR"));
    EXPECT_TRUE(textEquals(s.HorseTable(21, 4), "HORSE 21"));
    // Post 5's bets of 30 and 8 sum to 38 in column 4 of its pool row.
    EXPECT_EQ(s.PoolTable(5, 4).toNumber(), 38);
}

// A race whose field cannot be read whole keeps nothing of the race shown
// before: the rows not read are empty on the sheet and in HorseTable, and
// no odds are shown.
TEST_F(SheetRaceTest, FieldReadInPartEmptiesTheRowsNotRead)
{
    struct Case {
        const char* name;
        std::optional<QByteArray> bytes;  // none: no horses file
        int read;
        int error;
    };
    // A missing file fails with nothing read; ten records stop short of the 21 posts; a seventh
    // record cut after its pool fails with six read. Each case has its own error, but all fail
    // under the "Horses input" title.
    const std::vector<Case> cases = {
        {"missing file", std::nullopt, 0, err::FileNotFound},
        {"ten records", field(10), 10, err::InputPastEndOfFile},
        {"record cut inside", field(6) + "7,\"0\"", 6, err::InputPastEndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("C:\\Quintavel\\Horses Race3");
        // With no bytes the file is removed, so a file written by an earlier case cannot be read
        // in its place.
        if (c.bytes) writeFile(path, *c.bytes);
        else if (fileExists(path)) platform::Files::remove(path);
        leaveAnotherRace();
        // A stale price in post 12's odds cell shows that no row takes odds from PoolTable after a
        // failed read.
        state().PoolTable(12, 5) = FieldValue::text(" 5/ 1");

        const SheetRace race = LoadSheetRace(state(), state());

        ASSERT_TRUE(race.status.isFailed());
        EXPECT_EQ(race.status.error(), c.error);
        EXPECT_EQ(race.status.failure().context(), "Horses input");
        EXPECT_FALSE(race.fieldComplete);
        const ProgramState& s = state();
        for (int post = 1; post <= PostCount; ++post) {
            SCOPED_TRACE(post);
            const SheetRow& row = race.rows[post - 1];
            EXPECT_EQ(row.odds, "");
            // Rows that were read need only differ from the race 7 leftovers.
            if (post <= c.read) {
                EXPECT_NE(row.number, "77");
                continue;
            }
            EXPECT_EQ(row.number, "");
            EXPECT_EQ(row.name, "");
            EXPECT_EQ(row.colour, std::nullopt);
            EXPECT_EQ(s.HorseTable(post, 3).toText(), "");
            EXPECT_EQ(s.HorseTable(post, 4).toText(), "");
        }
    }
}

TEST_F(SheetRaceTest, FailuresAfterTheFieldShowNoOdds)
{
    writeFile(QStringLiteral("C:\\Quintavel\\Horses Race3"), field(PostCount));

    {
        SCOPED_TRACE("unreadable bets file: shown under the bets load's own title");
        // The second line's first field "x" is not a number, so the bets load fails with
        // TypeMismatch after the field was read.
        writeBets("2,1,1,6\r\nx,1,1,5\r\n");
        ScriptedDialogs dialogs;  // the screen shows it, not the load
        const SheetRace race = LoadSheetRace(state(), state());
        EXPECT_EQ(race.status.error(), err::TypeMismatch);
        EXPECT_EQ(race.status.failure().context(), "Bets Input");
        EXPECT_TRUE(race.fieldComplete) << "the field itself was read";
        EXPECT_EQ(race.rows[0].name, "SHAM");
        for (const SheetRow& row : race.rows) EXPECT_EQ(row.odds, "");
    }
    {
        SCOPED_TRACE("a pool number the odds cannot take");
        writeBets("2,5,1,6\r\n");
        QByteArray bytes = field(PostCount);
        // Post 5's pool becomes 11, outside the 0 to 9 the colours cover, so the load fails under
        // the horses title even though every record reads.
        bytes.replace(horseLine(5, "0", "5", "HORSE 5"), horseLine(5, "11", "5", "HORSE 5"));
        writeFile(QStringLiteral("C:\\Quintavel\\Horses Race3"), bytes);
        const SheetRace race = LoadSheetRace(state(), state());
        EXPECT_EQ(race.status.error(), err::SubscriptOutOfRange);
        EXPECT_EQ(race.status.failure().context(), "Horses input");
        EXPECT_EQ(race.rows[4].colour, std::nullopt) << "no colour for a pool outside 0 to 9";
        for (const SheetRow& row : race.rows) EXPECT_EQ(row.odds, "");
    }
}

}  // namespace
}  // namespace qv
