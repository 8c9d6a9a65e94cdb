/*
 * Tests the payoff steps of a race: the finish check against the race card, the house percentage
 * reading, the order of the start refusals, the rules that land a bet record in its winning-ticket
 * columns, reading the bets file into the WinningTickets table, moving pools that have no tickets,
 * and the six payoff rates. Local helpers build the race card (field), a pool table with only its
 * totals row filled (poolTotals) or one built from money per post (poolsOf). Another helper (land)
 * sends one record through WinningTicketRules and reports the columns it reached. The bets-file
 * tests run on test::DriveFixture and check which file context the read leaves and that no file
 * stays open.
 */
#include "payoffs/payoff_calc.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "payoffs/payoff_run.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using platform::Files;

// A field with horses on posts 1 to `horses`, every other post empty; the
// pool numbers are texts "0" unless given.
Table2<FieldValue> field(int horses, const std::map<int, FieldValue>& pools = {})
{
    // Rows are posts 1 to PostCount and columns 1 to 4, both indexed from 1: the post text, the
    // pool number, the post number again and the horse's name. Every post gets a post text, so
    // only columns 3 and 4 tell a post with a horse from one without.
    Table2<FieldValue> t(PostCount, 4);
    for (int post = 1; post <= PostCount; ++post) {
        t(post, 1) = FieldValue::text(QString::number(post));
        const auto it = pools.find(post);
        // A pool number given for a post replaces the text "0". Posts holding equal pool numbers
        // are treated as one coupled entry in the rule and rate tests below.
        t(post, 2) = it != pools.end() ? it->second : FieldValue::text(QStringLiteral("0"));
        // Posts above `horses` get empty texts here. With 8 horses the first post without a horse
        // is therefore 9, the post the finish check gives to a missing place or show.
        t(post, 3) = FieldValue::text(post <= horses ? QString::number(post) : QString());
        t(post, 4) = FieldValue::text(post <= horses ? QStringLiteral("HORSE %1").arg(post) : QString());
    }
    return t;
}

// Pool numbers in the rule cases are given as texts, since a text "2" and a number 2 do not make
// one entry.
FieldValue text(const char* s) { return FieldValue::text(QString::fromLatin1(s)); }

// ------------------------------------------------------------ finish checks

TEST(PayoffFinish, MissingPostsAreRefusedOrTakeTheFirstPostWithoutAHorse)
{
    // Finish refusals carry an empty title, unlike the split and house refusals further down.
    const PayoffMessage missingWin{payoff::MissingWinMessage, QString()};
    const PayoffMessage missingFinisher{payoff::MissingFinisherMessage, QString()};
    struct Case {
        const char* name;
        int horses;
        RaceFinish entered;
        std::optional<PayoffMessage> refusal;
        RaceFinish finish;
    };
    // With 8 horses, a missing or beyond-21 place or show becomes post 9, and both can become it.
    // With 21 horses there is no empty post, so a missing show is refused. On a refusal the finish
    // comes back as entered, as it also does whenever the winner is 0 or above 21.
    const std::vector<Case> cases = {
        {"complete", 8, {3, 5, 1}, std::nullopt, {3, 5, 1}},
        {"no winner although place and show are entered", 8, {0, 5, 1}, missingWin, {0, 5, 1}},
        {"winner beyond post 21", 8, {22, 5, 1}, missingWin, {22, 5, 1}},
        {"show missing: two finishers", 8, {3, 5, 0}, std::nullopt, {3, 5, 9}},
        {"place and show missing take the same empty post", 8, {3, 0, 0}, std::nullopt, {3, 9, 9}},
        {"place beyond post 21", 8, {3, 22, 1}, std::nullopt, {3, 9, 1}},
        {"full field with show missing", 21, {3, 5, 0}, missingFinisher, {3, 5, 0}},
        {"full field, complete finish", 21, {3, 5, 21}, std::nullopt, {3, 5, 21}},
        {"the same post twice is not checked", 8, {3, 3, 3}, std::nullopt, {3, 3, 3}},
        {"a post without a horse may win", 8, {12, 5, 1}, std::nullopt, {12, 5, 1}},
    };
    for (const Case& c : cases) {
        // The case name is added to any failure reported in this pass of the loop.
        SCOPED_TRACE(c.name);
        const PayoffStart start = checkFinish(c.entered, field(c.horses));
        EXPECT_EQ(start.refusal, c.refusal);
        EXPECT_EQ(start.finish, c.finish);
    }
}

TEST(PayoffFinish, AnEmptyPostIsFoundByItsNameWhateverItsOtherItems)
{
    // A race card whose empty post 4 has an empty post text and an empty
    // (never filled) name; post 2's name is a blank, which is a name.
    Table2<FieldValue> horses = field(21);
    horses(4, 1) = FieldValue::text(QString());
    horses(4, 3) = FieldValue::empty();
    horses(4, 4) = FieldValue::empty();
    horses(2, 4) = text(" ");
    // Place 0 is missing; field(21) names every post but 4, so the place goes to post 4 while win
    // and show stay as entered.
    const PayoffStart start = checkFinish({1, 0, 3}, horses);
    EXPECT_TRUE(start.accepted());
    EXPECT_EQ(start.finish, (RaceFinish{1, 4, 3}));
}

// ------------------------------------------------------------ house percentage and 532

TEST(HousePercentBox, IsReadAsAWholeNumberText)
{
    using R = HousePercent::Reading;
    // Only a plain decimal from 0 to 100 inclusive, with blanks around it allowed, reads as a
    // percent. "1e999" is read as a number but falls out of range, and percent stays 0 for every
    // reading other than Percent.
    struct Case { const char* text; R reading; double percent; };
    const std::vector<Case> cases = {
        {"0", R::Percent, 0},          {"10", R::Percent, 10},          {" 12.5 ", R::Percent, 12.5},
        {"100", R::Percent, 100},      {".5", R::Percent, 0.5},         {"", R::NotANumber, 0},
        {"10%", R::NotANumber, 0},     {"abc", R::NotANumber, 0},       {"1 0", R::NotANumber, 0},
        {"-1", R::OutOfRange, 0},      {"100.01", R::OutOfRange, 0},    {"1e999", R::OutOfRange, 0},
        {"-0.5", R::OutOfRange, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const HousePercent h = readHousePercent(QString::fromLatin1(c.text));
        EXPECT_EQ(h.reading, c.reading);
        EXPECT_EQ(h.percent, c.percent);
    }
}

// Only the totals row is filled: win, place and show in columns 1 to 3 and their sum in column 4.
// Column 5 and every post row hold number 0.
Table2<FieldValue> poolTotals(double win, double place, double show)
{
    Table2<FieldValue> pools(PoolTotalsRow, 5);
    pools.fill(FieldValue::number(0));
    pools(PoolTotalsRow, 1) = FieldValue::number(win);
    pools(PoolTotalsRow, 2) = FieldValue::number(place);
    pools(PoolTotalsRow, 3) = FieldValue::number(show);
    pools(PoolTotalsRow, 4) = FieldValue::number(win + place + show);
    return pools;
}

TEST(PayoffStartChecks, RefuseInOrderSplitThenFinishThenHouse)
{
    const Table2<FieldValue> horses = field(8);
    const Table2<FieldValue> winOnly = poolTotals(100, 0, 0);
    const Table2<FieldValue> withPlace = poolTotals(100, 0.5, 0);
    const Table2<FieldValue> withShow = poolTotals(100, 0, 2);
    const PayoffMessage split{payoff::Split532RefusedMessage, payoff::Split532Title};
    const PayoffMessage house{payoff::HouseRangeMessage, payoff::Title};
    const PayoffMessage missingWin{payoff::MissingWinMessage, QString()};

    struct Case {
        const char* name;
        RaceFinish entered;
        const Table2<FieldValue>* pools;
        bool split532;
        const char* houseText;
        std::optional<PayoffMessage> refusal;
    };
    // A 532 split is refused as soon as place or show holds any money, even 0.5. That refusal
    // outranks a missing winner, which in turn outranks a house percent out of range. A house text
    // that is no number passes this check.
    const std::vector<Case> cases = {
        {"standard with place money", {1, 2, 3}, &withPlace, false, "10", std::nullopt},
        {"532 of a win-only race", {1, 2, 3}, &winOnly, true, "10", std::nullopt},
        {"532 with place money", {1, 2, 3}, &withPlace, true, "10", split},
        {"532 with show money", {1, 2, 3}, &withShow, true, "10", split},
        {"532 refusal comes before the finish", {0, 2, 3}, &withShow, true, "150", split},
        {"the finish comes before the house", {0, 2, 3}, &winOnly, false, "150", missingWin},
        {"house above 100", {1, 2, 3}, &winOnly, false, "150", house},
        {"house below 0", {1, 0, 0}, &winOnly, true, "-5", house},
        {"a house that is not a number stops later", {1, 2, 3}, &winOnly, false, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The horse and pool tables are given by address, so each must stay alive until
        // checkPayoffStart returns; every case points at one of the tables made above.
        PayoffStartInput in;
        in.entered = c.entered;
        in.horses = &horses;
        in.pools = c.pools;
        in.split532 = c.split532;
        in.housePercentText = QString::fromLatin1(c.houseText);
        EXPECT_EQ(checkPayoffStart(in).refusal, c.refusal);
    }
}

// ------------------------------------------------------------ winning ticket rules

// The columns (2 to 7) a single record lands in, with its amount, and the
// three ticket totals.
struct Landing {
    // Column index mapped to amount, holding only the cells of the bettor's row that are not 0.
    std::map<int, float> columns;
    TicketTotals totals;
};

// Adds one record to a fresh 5-row ticket table and reads back the bettor's row. Columns 2 to
// TicketColumns are kept, while column 1 is checked at once.
Landing land(const WinningTicketRules& rules, BetRecord record)
{
    Table2<float> tickets(5, TicketColumns);
    Landing l;
    rules.add(record, tickets, l.totals);
    const int row = toIndex(record.bettor);
    for (int c = 2; c <= TicketColumns; ++c) {
        if (tickets(row, c) != 0) l.columns[c] = tickets(row, c);
    }
    // Column 1 holds the bettor number only when the record landed in some column; a losing or
    // invalid record leaves the whole row at 0.
    EXPECT_EQ(tickets(row, 1), l.columns.empty() ? 0.0f : record.bettor);
    return l;
}

// One rule case: the pool numbers that differ from "0", the finish, the 532 flag, a record given
// as bettor, post, kind and amount, and the columns and totals it should produce.
struct RuleCase {
    const char* name;
    std::map<int, FieldValue> pools;
    RaceFinish finish;
    bool split532;
    BetRecord record;
    std::vector<int> columns;  // each receives the amount
    float win, place, show;    // ticket totals
};

TEST(WinningTicketRules, EachRuleLandsTheAmountInItsColumns)
{
    // Finish 1-2-3 unless said; amount 4 by bettor 2.
    const std::vector<RuleCase> cases = {
        {"win on the winner", {}, {1, 2, 3}, false, {2, 1, 1, 4}, {2}, 4, 0, 0},
        {"place on the winner", {}, {1, 2, 3}, false, {2, 1, 2, 4}, {3}, 0, 4, 0},
        {"show on the winner", {}, {1, 2, 3}, false, {2, 1, 3, 4}, {4}, 0, 0, 4},
        {"place on the second", {}, {1, 2, 3}, false, {2, 2, 2, 4}, {5}, 0, 4, 0},
        {"show on the second", {}, {1, 2, 3}, false, {2, 2, 3, 4}, {6}, 0, 0, 4},
        {"show on the third", {}, {1, 2, 3}, false, {2, 3, 3, 4}, {7}, 0, 0, 4},
        {"win on the second loses", {}, {1, 2, 3}, false, {2, 2, 1, 4}, {}, 0, 0, 0},
        {"place on the third loses", {}, {1, 2, 3}, false, {2, 3, 2, 4}, {}, 0, 0, 0},
        {"a horse out of the money", {}, {1, 2, 3}, false, {2, 6, 3, 4}, {}, 0, 0, 0},
        {"532: win on the second", {}, {1, 2, 3}, true, {2, 2, 1, 4}, {5}, 0, 4, 0},
        {"532: win on the third", {}, {1, 2, 3}, true, {2, 3, 1, 4}, {7}, 0, 0, 4},
        {"same post first and second: place", {}, {4, 4, 3}, false, {2, 4, 2, 4}, {3, 5}, 0, 8, 0},
        {"same post first and second: show", {}, {4, 4, 3}, false, {2, 4, 3, 4}, {4, 6}, 0, 0, 8},
        {"coupled winner: win on its partner", {{1, text("2")}, {5, text("2")}}, {1, 2, 3}, false,
         {2, 5, 1, 4}, {2}, 4, 0, 0},
        {"coupled winner: place on its partner", {{1, text("2")}, {5, text("2")}}, {1, 2, 3}, false,
         {2, 5, 2, 4}, {3}, 0, 4, 0},
        {"coupled winner: win on itself counts once", {{1, text("2")}, {5, text("2")}}, {1, 2, 3}, false,
         {2, 1, 1, 4}, {2}, 4, 0, 0},
        {"first and second one entry: place on either", {{1, text("3")}, {2, text("3")}, {7, text("3")}},
         {1, 2, 3}, false, {2, 7, 2, 4}, {3, 5}, 0, 8, 0},
        {"first and second one entry: show on either", {{1, text("3")}, {2, text("3")}}, {1, 2, 3}, false,
         {2, 2, 3, 4}, {4, 6}, 0, 0, 8},
        {"coupled third: show on its partner", {{3, text("1")}, {8, text("1")}}, {1, 2, 3}, false,
         {2, 8, 3, 4}, {7}, 0, 0, 4},
        {"532: win on the second's partner loses", {{2, text("1")}, {8, text("1")}}, {1, 2, 3}, true,
         {2, 8, 1, 4}, {}, 0, 0, 0},
        {"532: win on the coupled second itself", {{2, text("1")}, {8, text("1")}}, {1, 2, 3}, true,
         {2, 2, 1, 4}, {5}, 0, 4, 0},
        {"532: win on the coupled third itself", {{3, text("1")}, {8, text("1")}}, {1, 2, 3}, true,
         {2, 3, 1, 4}, {7}, 0, 0, 4},
        {"532: win on the winner's partner", {{1, text("1")}, {8, text("1")}}, {1, 2, 3}, true,
         {2, 8, 1, 4}, {2}, 4, 0, 0},
        {"a partner of an entry that did not finish", {{6, text("2")}, {7, text("2")}}, {1, 2, 3}, false,
         {2, 7, 1, 4}, {}, 0, 0, 0},
        {"pool numbers compare as stored: 2 is not \"2\"", {{1, text("2")}, {5, FieldValue::number(2)}},
         {1, 2, 3}, false, {2, 5, 1, 4}, {}, 0, 0, 0},
        {"a pool number of blanks and 0 is its own interest", {{1, text(" 0")}}, {1, 2, 3}, false,
         {2, 1, 1, 4}, {2}, 4, 0, 0},
        {"a partner's own post does not count as itself", {{1, text("2")}, {5, text("2")}}, {5, 2, 3}, false,
         {2, 1, 1, 4}, {2}, 4, 0, 0},
        {"a post given as a fraction counts only through its entry", {{1, text("2")}, {5, text("2")}},
         {1, 2, 3}, false, {2, 4.75f, 1, 4}, {2}, 4, 0, 0},
        {"a post given as a fraction of its own interest", {}, {1, 2, 3}, false, {2, 1.25f, 1, 4}, {}, 0, 0, 0},
        {"a kind given as a fraction", {}, {1, 2, 3}, false, {2, 1, 1.5f, 4}, {}, 0, 0, 0},
    };
    // Columns 2 to 7 are win, place and show on the winner, place and show on the second, and show
    // on the third. For example, a dead heat 4-4-3 puts a place bet of 4 on post 4 in both 3 and
    // 5, so the place total is 8. Under 532, a win bet on the second lands as a place in column 5.
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WinningTicketRules rules(c.finish, field(8, c.pools), c.split532);
        const Landing l = land(rules, c.record);
        std::map<int, float> expected;
        // Every listed column expects exactly the record's amount, and every other column 0.
        for (int column : c.columns) expected[column] = c.record.amount;
        EXPECT_EQ(l.columns, expected);
        EXPECT_EQ(l.totals.WinTicketTotal, c.win);
        EXPECT_EQ(l.totals.PlaceTicketTotal, c.place);
        EXPECT_EQ(l.totals.ShowTicketTotal, c.show);
    }
}

TEST(WinningTicketRules, ARecordCountsOnlyWithinItsBounds)
{
    // A record is valid only with a whole bettor from 1 to the count passed (5 here), a post from
    // 1 to 21, a kind from 1 to 3 and an amount from 0.01 to 1000. For example, 0.009, 1000.01 and
    // -5 are all refused.
    struct Case { BetRecord record; bool valid; };
    const std::vector<Case> cases = {
        {{1, 1, 1, 0.01f}, true},    {{5, 21, 3, 1000}, true},    {{2, 3, 2, 5}, true},
        {{0, 1, 1, 5}, false},       {{6, 1, 1, 5}, false},       {{0.5f, 1, 1, 5}, false},
        {{1, 0, 1, 5}, false},       {{1, 22, 1, 5}, false},      {{1, 1, 0, 5}, false},
        {{1, 1, 4, 5}, false},       {{1, 1, 1, 0}, false},       {{1, 1, 1, 0.009f}, false},
        {{1, 1, 1, 1000.01f}, false}, {{1, 1, 1, -5}, false},
    };
    for (const Case& c : cases) {
        // The case has no name, so the trace prints the record's four fields.
        SCOPED_TRACE(testing::Message() << c.record.bettor << "," << c.record.post << "," << c.record.kind << ","
                                        << c.record.amount);
        EXPECT_EQ(WinningTicketRules::isValid(c.record, 5), c.valid);
    }
}

// ------------------------------------------------------------ reading the bets file

class TicketReadTest : public test::DriveFixture {
protected:
    // The bets file of race 2, on the drive the fixture provides.
    static QString betsPath() { return QStringLiteral("C:\\Quintavel\\Bets Race2"); }
    // Each record becomes its betRecordLine; malformed lines are appended to these bytes as raw
    // text by the tests.
    static QByteArray bytesOf(const std::vector<BetRecord>& records)
    {
        QByteArray bytes;
        for (const BetRecord& r : records) bytes += betRecordLine(r);
        return bytes;
    }

    // horses_ is declared before rules_ because members initialize in declaration order and rules_
    // is built from horses_. rules_ judges every read against the finish 1-2-3.
    const Table2<FieldValue> horses_ = field(8);
    const WinningTicketRules rules_{RaceFinish{1, 2, 3}, horses_, false};
};

TEST_F(TicketReadTest, InvalidRecordsAreSkippedWithOneBoxEachAndTheRestCounted)
{
    // Records are numbered from 1 in file order, so the skipped ones are 2, 3, 4 and 7.
    writeFile(betsPath(), bytesOf({
                              {1, 1, 1, 1000},     // counted
                              {2, 1, 1, 1000.01f}, // 2: too much
                              {3, 1, 1, 0},        // 3: nothing
                              {6, 1, 2, 5},        // 4: bettor beyond the table
                              {3, 2, 2, 0.01f},    // counted
                              {1, 3, 3, 2.5f},     // counted
                              {1, 3, 4, 2.5f},     // 7: no such kind
                          }));
    Table2<float> tickets(5, TicketColumns);
    tickets.fill(9);  // emptied first
    const TicketRead read = readWinningTickets(readPayoffBets(betsPath()), rules_, tickets);

    EXPECT_FALSE(read.failure);
    // The read leaves the file context set to the bets input.
    EXPECT_EQ(fileContext(), QStringLiteral("Bets input"));
    EXPECT_EQ(read.badRecords, (std::vector<int>{2, 3, 4, 7}));
    // One identical box is expected per skipped record.
    const std::vector<PayoffMessage> bad(4, PayoffMessage{QStringLiteral("Bad bet file record. A bet may have been lost."),
                                                          QStringLiteral("Payoff")});
    EXPECT_EQ(read.messages(), bad);

    // Bettor 1 wins 1000 on post 1 (column 2) and shows 2.5 on post 3, the third (column 7).
    // Bettor 3 places 0.01 on post 2, the second (column 5). Every other row is 0, column 1
    // included, so the 9s were cleared.
    const std::vector<std::vector<float>> expected = {
        {1, 1000, 0, 0, 0, 0, 2.5f}, {0, 0, 0, 0, 0, 0, 0}, {3, 0, 0, 0, 0.01f, 0, 0}, {0, 0, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0}};
    for (int row = 1; row <= 5; ++row) {
        for (int c = 1; c <= TicketColumns; ++c) {
            SCOPED_TRACE(testing::Message() << "WinningTickets(" << row << "," << c << ")");
            EXPECT_EQ(tickets(row, c), expected[row - 1][c - 1]);
        }
    }
    EXPECT_EQ(read.totals.WinTicketTotal, 1000);
    EXPECT_EQ(read.totals.PlaceTicketTotal, 0.01f);
    EXPECT_EQ(read.totals.ShowTicketTotal, 2.5f);
    // No file stays open after a finished read.
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

// A missing file fails with number 53 and a single box titled "Bet file empty". The table is still
// emptied, and the read does not create the file.
TEST_F(TicketReadTest, AMissingBetsFileIsReportedAsAnEmptyBetFile)
{
    Table2<float> tickets(5, TicketColumns);
    tickets.fill(9);
    const TicketRead read = readWinningTickets(readPayoffBets(betsPath()), rules_, tickets);
    ASSERT_TRUE(read.failure);
    EXPECT_EQ(read.failure->number(), 53);
    EXPECT_EQ(read.messages(), (std::vector<PayoffMessage>{{QStringLiteral(" 53 File not found"),
                                                            QStringLiteral("Bet file empty")}}));
    EXPECT_EQ(tickets(1, 2), 0.0f);
    EXPECT_FALSE(fileExists(betsPath()));
}

TEST_F(TicketReadTest, AnUnreadableRecordStopsTheReadKeepingWhatWasCounted)
{
    // Each case appends one bad line after a valid record and a record for bettor 9, and names the
    // error number the failure must carry.
    struct Case { const char* name; QByteArray tail; int error; };
    const std::vector<Case> cases = {
        {"an amount that is not a number", "2,1,1,\"ten\"\r\n", 13},
        {"a last record cut short", "2,1,1\r\n", 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(betsPath(), bytesOf({{1, 2, 2, 5}, {9, 1, 1, 5}}) + c.tail);
        Table2<float> tickets(5, TicketColumns);
        const TicketRead read = readWinningTickets(readPayoffBets(betsPath()), rules_, tickets);
        ASSERT_TRUE(read.failure);
        EXPECT_EQ(read.failure->number(), c.error);
        EXPECT_EQ(read.failure->context(), QStringLiteral("Bets input"));
        // The bettor-9 record, second in the file, is skipped before the read stops, so it alone
        // is listed.
        EXPECT_EQ(read.badRecords, std::vector<int>{2});
        // Two boxes are expected, the bad record's and the failure's, the latter titled with the
        // file context.
        ASSERT_EQ(read.messages().size(), 2u);
        EXPECT_EQ(read.messages().back().title, QStringLiteral("Bets input"));
        // The first record, a place bet by bettor 1 on post 2, the second, stays counted in column
        // 5 after the failure.
        EXPECT_EQ(tickets(1, 5), 5.0f);
        // A read that fails still leaves no file open.
        EXPECT_TRUE(Files::openFiles().isEmpty());
    }
}

TEST_F(TicketReadTest, TheBetsJournalIsClosedAndItsBackupLeftOpen)
{
    writeFile(betsPath(), bytesOf({{1, 1, 1, 2}}));
    // With the race 2 bet journals opened, the read closes the live journal and leaves only its
    // backup open.
    openBetJournals(state(), 2);
    Table2<float> tickets(5, TicketColumns);
    const TicketRead read = readWinningTickets(readPayoffBets(betsPath()), rules_, tickets);
    EXPECT_FALSE(read.failure);
    EXPECT_EQ(tickets(1, 2), 2.0f);
    EXPECT_FALSE(betJournals().live);
    EXPECT_EQ(Files::openFiles(), QStringList{QStringLiteral("C:\\Quintavel\\Betsbackup Race2")});
}

// The race's read over the program state counts each record as it reads
// it: it ends as the count of the records read first does, whatever stops it.
TEST_F(TicketReadTest, TheRaceReadEndsAsTheCountOfTheRecordsReadFirst)
{
    struct Case { const char* name; std::optional<QByteArray> bytes; };
    // Mixes valid records with ones out of bounds: an amount of 1000.01, kind 4 and bettor 100000.
    const QByteArray good = bytesOf({{1, 1, 1, 1000}, {2, 1, 1, 1000.01f}, {3, 2, 2, 0.01f}, {1, 3, 3, 2.5f},
                                     {1, 3, 4, 2.5f}, {4, 1, 2, 7}, {100000, 1, 1, 5}});
    const std::vector<Case> cases = {
        {"valid and invalid records", good},
        {"an amount that is not a number", good + "2,1,1,\"ten\"\r\n" + bytesOf({{1, 1, 1, 3}})},
        {"a last record cut short", good + "2,1,1\r\n"},
        {"an empty file", QByteArray()},
        {"no file", std::nullopt},
    };
    ProgramState& s = state();
    // The state names race 2 and the finish 1-2-3, matching betsPath() and rules_, so both reads
    // see one file and judge its records alike.
    s.CurrentRace = FieldValue::number(2);
    s.HorseTable = horses_;
    s.WinPost = 1;
    s.PlacePost = 2;
    s.ShowPost = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share the drive, so the no-file case removes any file an earlier case wrote.
        if (c.bytes) writeFile(betsPath(), *c.bytes);
        else if (fileExists(betsPath())) Files::remove(betsPath());

        // The reference read uses a table as tall as the state's, so the two compare cell by cell.
        Table2<float> tickets(s.WinningTickets.rows(), TicketColumns);
        const TicketRead counted = readWinningTickets(readPayoffBets(betsPath()), rules_, tickets);
        // The reference read's context is kept and then cleared, so the check after the race read
        // shows that the race read sets the context itself.
        const QString countedContext = fileContext();
        setFileContext(QString());
        // Filling with 9 shows that the race read empties WinningTickets before counting.
        s.WinningTickets.fill(9);
        // The state is passed for all three arguments.
        const TicketRead read = ReadRaceWinningTickets(s, s, s);

        EXPECT_EQ(fileContext(), countedContext);
        ASSERT_EQ(read.failure.has_value(), counted.failure.has_value());
        if (read.failure) {
            EXPECT_EQ(read.failure->number(), counted.failure->number());
            EXPECT_EQ(read.failure->context(), counted.failure->context());
        }
        EXPECT_EQ(read.badRecords, counted.badRecords);
        EXPECT_EQ(read.messages(), counted.messages());
        EXPECT_EQ(read.totals.WinTicketTotal, counted.totals.WinTicketTotal);
        EXPECT_EQ(read.totals.PlaceTicketTotal, counted.totals.PlaceTicketTotal);
        EXPECT_EQ(read.totals.ShowTicketTotal, counted.totals.ShowTicketTotal);
        for (int row = 1; row <= tickets.rows(); ++row) {
            for (int column = 1; column <= TicketColumns; ++column)
                ASSERT_EQ(s.WinningTickets(row, column), tickets(row, column)) << row << "," << column;
        }
        EXPECT_TRUE(Files::openFiles().isEmpty());
    }
}

// ------------------------------------------------------------ pools without tickets

TEST(PoolMoves, APoolWithoutTicketsMovesToThoseWithTickets)
{
    // Each case says which kinds have tickets, and a kind without tickets hands its pool to those
    // with tickets in equal parts. With no win tickets, 100 splits 50 and 50 onto place and show
    // (110, 80). With no show tickets, 30 splits 15 and 15 (115, 75). With no tickets at all,
    // nothing moves.
    struct Case { bool win, place, show; PoolMove move; float w, p, s; };
    // Pools 100 win, 60 place, 30 show.
    const std::vector<Case> cases = {
        {true, true, true, PoolMove::None, 100, 60, 30},
        {false, true, true, PoolMove::WinToPlaceAndShow, 0, 110, 80},
        {false, false, true, PoolMove::AllToShow, 0, 0, 190},
        {false, true, false, PoolMove::AllToPlace, 0, 190, 0},
        {false, false, false, PoolMove::NoWinners, 100, 60, 30},
        {true, false, false, PoolMove::AllToWin, 190, 0, 0},
        {true, true, false, PoolMove::ShowToWinAndPlace, 115, 75, 0},
        {true, false, true, PoolMove::PlaceToWinAndShow, 130, 0, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tickets " << c.win << c.place << c.show);
        PayoffPools pools{100, 60, 30};
        // Only whether a total is 0 matters here, so each is 1 or 0.
        const TicketTotals totals{c.win ? 1.0f : 0.0f, c.place ? 1.0f : 0.0f, c.show ? 1.0f : 0.0f};
        EXPECT_EQ(moveUnbackedPools(pools, totals), c.move);
        EXPECT_EQ(pools.WinPool, c.w);
        EXPECT_EQ(pools.PlacePool, c.p);
        EXPECT_EQ(pools.ShowPool, c.s);
    }
}

// ------------------------------------------------------------ show rates

// Money bet on one post in one kind (1 win, 2 place, 3 show).
struct PostMoney {
    int post;
    int kind;
    // May be negative; one rate case uses a negative amount to shrink the show pool.
    double amount;
};

// PoolTable as the race's bets load it: the money per post and kind, the
// totals row and the all-money column.
Table2<FieldValue> poolsOf(const std::vector<PostMoney>& money)
{
    // Indexed from 1 by post or PoolTotalsRow and by column 1 to 4, so row 0 and column 0 stay
    // unused. Each amount is added to its post's row and to the totals row, both in its kind's
    // column and in column 4.
    double cell[PoolTotalsRow + 1][5] = {};
    for (const PostMoney& m : money) {
        for (const int row : {m.post, PoolTotalsRow}) {
            cell[row][m.kind] += m.amount;
            cell[row][4] += m.amount;
        }
    }
    Table2<FieldValue> pools(PoolTotalsRow, 5);
    // Column 5, and every row with no money, stays number 0.
    pools.fill(FieldValue::number(0));
    for (int row = 1; row <= PoolTotalsRow; ++row)
        for (int col = 1; col <= 4; ++col) pools(row, col) = FieldValue::number(cell[row][col]);
    return pools;
}

// The show profit is shared in equal parts among the finishers with show
// money; when one coupled entry holds two of the three places its money is
// counted twice, and the lone finisher's part of the loss can be more than
// its stake. Such a finisher is paid 0 and the others share the pool without
// its money; every other race keeps the shared rates, and the house comes
// off afterwards. Posts 1 and 2 are one coupled entry where a case says so.
TEST(ShowRates, AFinisherWhoseShareWouldPayBelowZeroIsPaidZeroAndTheOthersShareThePoolWithoutIt)
{
    // Posts 1 and 2 share the pool number "1", making them one entry.
    const std::map<int, FieldValue> entryOneTwo = {{1, text("1")}, {2, text("1")}};
    struct Case {
        const char* name;
        std::map<int, FieldValue> coupled;
        std::vector<PostMoney> money;
        RaceFinish finish;
        const char* house;
        // The six rates in the order win, place and show on the winner, place and show on the
        // second, and show on the third. Each box is the $2 payout, the rate times 2, as 0.6 gives
        // "$1.20".
        std::array<double, 6> rates;
        std::array<const char*, 6> boxes;
        const char* houseText;
    };
    // The entry's 10 to show counts first and third: the profit 12 - 22 =
    // -10 would give the lone 2 on post 3 the rate -2/3 ($2 box -$1.33).
    // Without it: 12 - 20 = -8, the entry's rates (-4 + 10) / 10 = 0.6,
    // and its 10 counted twice receives the show pool of 12.
    const std::vector<PostMoney> example = {{1, 3, 10}, {3, 3, 2}, {1, 1, 5}, {3, 2, 5}};
    // Worked numbers for the shared case, with pools 100/60/30. Win pays 100/40 = 2.5. The place
    // profit 60 - 35 = 25 gives each finisher 12.5, so (12.5 + 20)/20 = 1.625 and 27.5/15. The
    // show profit 30 - 20 = 10 gives 10/3 each, so (10/3 + 10)/10 = 4/3, and 5/3 for each 5. The
    // boxes are $5.00, $3.25 and $2.67.
    const std::vector<Case> cases = {
        {"the entry first and third, the second horse alone", entryOneTwo, example, {1, 3, 2}, "0",
         {1, 0, 0.6, 1, 0, 0.6}, {"$2.00", "$0.00", "$1.20", "$2.00", "$0.00", "$1.20"}, "$0.00"},
        {"the entry second and third, the first horse alone", entryOneTwo,
         {{1, 3, 10}, {3, 3, 2}, {3, 1, 5}, {1, 2, 5}}, {3, 1, 2}, "0",
         {1, 0, 0, 1, 0.6, 0.6}, {"$2.00", "$0.00", "$0.00", "$2.00", "$1.20", "$1.20"}, "$0.00"},
        {"the entry first and second, the third horse alone; the place rates below 1 stay", entryOneTwo,
         {{1, 3, 10}, {3, 3, 2}, {1, 1, 5}, {1, 2, 5}}, {1, 2, 3}, "0",
         {1, 0.5, 0.6, 0.5, 0.6, 0}, {"$2.00", "$1.00", "$1.20", "$1.00", "$1.20", "$0.00"}, "$0.00"},
        {"house 10 comes off the rates after the lone horse is left out", entryOneTwo, example, {1, 3, 2}, "10",
         {0.9, 0, 0.54, 0.9, 0, 0.54}, {"$1.80", "$0.00", "$1.08", "$1.80", "$0.00", "$1.08"}, "$2.20"},
        // 14 - 24 = -10: the lone 4 keeps (-10/3 + 4) / 4 = 1/6.
        {"a lone horse's rate from 0 to 1 stays", entryOneTwo,
         {{1, 3, 10}, {3, 3, 4}, {1, 1, 5}, {3, 2, 5}}, {1, 3, 2}, "0",
         {1, 0, 2.0 / 3, 1, 1.0 / 6, 2.0 / 3}, {"$2.00", "$0.00", "$1.33", "$2.00", "$0.33", "$1.33"}, "$0.00"},
        {"pools 100/60/30, every rate above 0: as shared", {},
         {{1, 1, 40}, {1, 2, 20}, {1, 3, 10}, {2, 2, 15}, {2, 3, 5}, {3, 3, 5}, {4, 1, 60}, {4, 2, 25},
          {4, 3, 10}},
         {1, 2, 3}, "0",
         {2.5, 1.625, 4.0 / 3, 27.5 / 15, 5.0 / 3, 5.0 / 3}, {"$5.00", "$3.25", "$2.67", "$3.67", "$3.33", "$3.33"},
         "$0.00"},
        // A negative amount leaves a show pool of 5 under the 13 on the
        // finishers: 2 and 1 are left out together, and 10 alone takes 5.
        {"a show pool below the money on its finishers: no rate stays below 0", {},
         {{1, 1, 10}, {2, 2, 5}, {1, 3, 10}, {2, 3, 2}, {3, 3, 1}, {4, 3, -8}}, {1, 2, 3}, "0",
         {1, 0, 0.5, 1, 0, 0}, {"$2.00", "$0.00", "$1.00", "$2.00", "$0.00", "$0.00"}, "$0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Table2<FieldValue> horses = field(8, c.coupled);
        const Table2<FieldValue> pools = poolsOf(c.money);
        RateInput in;
        in.pools = &pools;
        in.horses = &horses;
        in.finish = c.finish;
        // Every kind is given tickets, so no pool moves and the rates come from the pools as
        // loaded.
        in.tickets = TicketTotals{1, 1, 1};
        in.housePercentText = QString::fromLatin1(c.house);

        const RateResult r = computePayoffRates(in);
        ASSERT_EQ(r.outcome, RateResult::Outcome::Done);
        ASSERT_EQ(r.move, PoolMove::None);
        // houseText is the house's share of all money. With house 10 and pools 5 + 5 + 12 = 22 it
        // is "$2.20", and each rate is scaled by 0.9, so 0.6 becomes 0.54.
        EXPECT_EQ(r.houseText, QString::fromLatin1(c.houseText));
        const std::array<float, 6> rates = r.rates.values();
        for (size_t i = 0; i < rates.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "rate " << i);
            // Rates are floats got by division, so they are compared to within a few units in the
            // last place.
            EXPECT_FLOAT_EQ(rates[i], static_cast<float>(c.rates[i]));
            EXPECT_EQ(r.payoffBoxes[i], QString::fromLatin1(c.boxes[i]));
        }
    }
}

}  // namespace
}  // namespace qv
