/*
 * Checks the settling of one exotic bet type. exoticFinish reads the marked finish, and
 * matchesFinish decides whether a record wins. computeExoticPayoff turns the records, the house
 * percent and the roster into a pool, a cut, a payoff per dollar and printed lines.
 * FindExoticWinners does the same from the program state and the current race's multibet file.
 * Outcomes are Winners, Refund when no record wins, and NoBets when the type holds no money;
 * failures of the inputs come back in the run's status.
 */
#include "exotics/exotic_payoff.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "support/drive_fixture.h"
#include "support/values.h"

namespace qv {
namespace {

using Outcome = ExoticPayoff::Outcome;
using Marks = std::array<std::vector<int>, 3>;

// Fields in the multibet file's order: first, second and third post, type code, amount, then
// bettor number.
MultibetRecord bet(double first, double second, double third, const char* type, double amount, double bettor)
{
    return MultibetRecord{first, second, third, QString::fromLatin1(type), amount, bettor};
}

// A roster entry with a numeric number field.
BettorRecord entry(double number, const char* name)
{
    return BettorRecord{FieldValue::number(number), FieldValue::text(QString::fromLatin1(name))};
}

// A roster entry whose number field is text, for the rule that a text number can still match.
BettorRecord textEntry(const char* number, const char* name)
{
    return BettorRecord{FieldValue::text(QString::fromLatin1(number)), FieldValue::text(QString::fromLatin1(name))};
}

// Bettors 3, 5, 7 and 9, named A to D.
std::vector<BettorRecord> fourBettors()
{
    return {entry(3, "A"), entry(5, "B"), entry(7, "C"), entry(9, "D")};
}

// The lines a refund prints: a "NO WINNERS - REFUND" heading and a blank, then one line per
// bettor.
QStringList refund(QStringList lines)
{
    lines.prepend(QStringLiteral(" "));
    lines.prepend(QStringLiteral("NO WINNERS - REFUND"));
    return lines;
}

// ------------------------------------------------------------ the finish

TEST(ExoticFinishTest, HighestMarkOfEachLineAndTheThirdLineOnlyForThreePostTypes)
{
    struct Case { const char* name; const char* type; Marks marked; std::array<int, 3> posts; bool threePosts; };
    const std::vector<Case> cases = {
        {"exacta: lines 1 and 2", "EX", {{{4}, {7}, {}}}, {4, 7, 0}, false},
        {"exacta: a mark on line 3 is not read", "EX", {{{4}, {7}, {9}}}, {4, 7, 0}, false},
        {"daily double ignores line 3", "DD", {{{6}, {6}, {2}}}, {6, 6, 0}, false},
        {"quinela", "Q", {{{5}, {3}, {1}}}, {5, 3, 0}, false},
        {"trifecta reads line 3", "T", {{{1}, {2}, {3}}}, {1, 2, 3}, true},
        {"pick 3 reads line 3", "P3", {{{21}, {1}, {21}}}, {21, 1, 21}, true},
        {"two marks on a line: the higher post wins", "EX", {{{2, 9}, {5}, {}}}, {9, 5, 0}, false},
        {"marks in any order", "T", {{{9, 2}, {3, 14, 7}, {1}}}, {9, 14, 1}, true},
        {"unmarked lines are 0", "T", {{{}, {}, {}}}, {0, 0, 0}, true},
        {"type codes are case-sensitive: \"t\" is no trifecta", "t", {{{1}, {2}, {3}}}, {1, 2, 0}, false},
        {"\"P\" is no pick 3", "P", {{{1}, {2}, {3}}}, {1, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExoticFinish f = exoticFinish(QString::fromLatin1(c.type), c.marked);
        EXPECT_EQ(f.posts, c.posts);
        EXPECT_EQ(f.threePosts, c.threePosts);
    }
}

TEST(MatchesFinishTest, PostsMatchExactlyAndInOrder)
{
    // In a finish, 0 stands for an unmarked line and matches no record, even a record whose post
    // is also 0.
    const ExoticFinish two{{4, 7, 0}, false};
    const ExoticFinish three{{1, 2, 3}, true};
    const ExoticFinish thirdUnmarked{{1, 2, 0}, true};
    const ExoticFinish firstUnmarked{{0, 7, 0}, false};
    const ExoticFinish secondUnmarked{{4, 0, 0}, false};
    struct Case { const char* name; MultibetRecord record; ExoticFinish finish; bool wins; };
    const std::vector<Case> cases = {
        {"two posts in order", bet(4, 7, 0, "EX", 1, 3), two, true},
        {"the reverse order loses, quinela too", bet(7, 4, 0, "Q", 1, 3), two, false},
        {"first post differs", bet(5, 7, 0, "EX", 1, 3), two, false},
        {"second post differs", bet(4, 8, 0, "EX", 1, 3), two, false},
        {"a two-post finish needs third post 0", bet(4, 7, 1, "EX", 1, 3), two, false},
        {"three posts in order", bet(1, 2, 3, "T", 1, 3), three, true},
        {"third post differs", bet(1, 2, 4, "T", 1, 3), three, false},
        {"third post 0 never wins a three-post finish", bet(1, 2, 0, "T", 1, 3), three, false},
        {"an unmarked line 3 is no post 0", bet(1, 2, 0, "T", 1, 3), thirdUnmarked, false},
        {"an unmarked line 1 matches nothing", bet(0, 7, 0, "EX", 1, 3), firstUnmarked, false},
        {"an unmarked line 2 matches nothing", bet(4, 0, 0, "EX", 1, 3), secondUnmarked, false},
        {"a post with a fraction is no post", bet(4.5, 7, 0, "EX", 1, 3), two, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchesFinish(c.record, c.finish), c.wins);
    }
}

// ------------------------------------------------------------ settling a type

struct Race {
    const char* name;
    std::vector<MultibetRecord> records;
    const char* type;
    Marks marked;
    double housePercent;
    Outcome outcome;
    double pool;
    double winningMoney;
    double houseCut;
    double netPool;
    double perDollar;
    QStringList lines;
    // Absent means fourBettors(); an explicit empty vector is a roster with no entries.
    std::optional<std::vector<BettorRecord>> roster{};  // fourBettors() when not given
};

// Builds the finish from the marks, settles, and compares each money figure as a double and the
// lines as a whole list, order included.
void expectSettled(const Race& c)
{
    SCOPED_TRACE(c.name);
    const QString type = QString::fromLatin1(c.type);
    const ExoticPayoff p = computeExoticPayoff(c.records, type, exoticFinish(type, c.marked), c.housePercent,
                                               c.roster.value_or(fourBettors()));
    EXPECT_EQ(p.outcome, c.outcome);
    EXPECT_DOUBLE_EQ(p.pool, c.pool);
    EXPECT_DOUBLE_EQ(p.winningMoney, c.winningMoney);
    EXPECT_DOUBLE_EQ(p.houseCut, c.houseCut);
    EXPECT_DOUBLE_EQ(p.netPool, c.netPool);
    EXPECT_DOUBLE_EQ(p.perDollar, c.perDollar);
    EXPECT_EQ(p.lines, c.lines);
}

TEST(ComputeExoticPayoffTest, WinnersShareTheNetPoolByTheirStakes)
{
    // Exacta 4-7 at 10%: the pool is 1 + 1 + 2 = 4, the winning money is 2, the house takes 0.4,
    // and the net is 3.6. That gives 3.6 / 2 = 1.8 per dollar, so each $1 winner gets $1.80.
    // Winners are listed in file order, by roster name or as "Bettor N".
    const std::vector<Race> races = {
        {"exacta 4-7: house 10 off the whole pool, the 7-4 ticket loses",
         {bet(4, 7, 0, "EX", 1, 3), bet(4, 7, 0, "EX", 1, 5), bet(7, 4, 0, "EX", 2, 7)}, "EX", {{{4}, {7}, {}}}, 10,
         Outcome::Winners, 4, 2, 0.4, 3.6, 1.8, {"A $1.80", "B $1.80"}},
        {"quinela stored both ways: only the marked order wins",
         {bet(3, 5, 0, "Q", 2, 9), bet(5, 3, 0, "Q", 2, 9)}, "Q", {{{5}, {3}, {}}}, 0,
         Outcome::Winners, 4, 2, 0, 4, 2, {"D $4.00"}},
        {"daily double ignores the marks of line 3",
         {bet(6, 6, 0, "DD", 2, 3), bet(6, 8, 0, "DD", 1, 5)}, "DD", {{{6}, {6}, {4}}}, 10,
         Outcome::Winners, 3, 2, 0.3, 2.7, 1.35, {"A $2.70"}},
        {"two posts marked on line 1: 9 wins, not 2",
         {bet(2, 5, 0, "EX", 1, 3), bet(9, 5, 0, "EX", 1, 5)}, "EX", {{{2, 9}, {5}, {}}}, 0,
         Outcome::Winners, 2, 1, 0, 2, 2, {"B $2.00"}},
        {"trifecta in file order, other types' records left out",
         {bet(1, 2, 3, "T", 2, 7), bet(1, 2, 3, "P3", 50, 9), bet(1, 2, 4, "T", 3, 5), bet(1, 2, 3, "T", 1, 3)},
         "T", {{{1}, {2}, {3}}}, 0, Outcome::Winners, 6, 3, 0, 6, 2, {"C $4.00", "A $2.00"}},
        {"a trifecta record with third post 0 never wins",
         {bet(1, 2, 0, "T", 1, 3), bet(1, 2, 3, "T", 1, 5)}, "T", {{{1}, {2}, {3}}}, 0,
         Outcome::Winners, 2, 1, 0, 2, 2, {"B $2.00"}},
        {"pick 3", {bet(8, 1, 21, "P3", 1, 9), bet(8, 1, 20, "P3", 1, 7)}, "P3", {{{8}, {1}, {21}}}, 0,
         Outcome::Winners, 2, 1, 0, 2, 2, {"D $2.00"}},
        {"house 100: the winners get $0.00",
         {bet(4, 7, 0, "EX", 1, 3), bet(1, 2, 0, "EX", 1, 5)}, "EX", {{{4}, {7}, {}}}, 100,
         Outcome::Winners, 2, 1, 2, 0, 0, {"A $0.00"}},
        {"house 150: negative payouts",
         {bet(4, 7, 0, "EX", 1, 3), bet(1, 2, 0, "EX", 1, 5)}, "EX", {{{4}, {7}, {}}}, 150,
         Outcome::Winners, 2, 1, 3, -1, -1, {"A -$1.00"}},
        {"cents", {bet(4, 7, 0, "EX", 0.25, 3), bet(4, 7, 0, "EX", 0.25, 5), bet(1, 2, 0, "EX", 0.5, 7)}, "EX",
         {{{4}, {7}, {}}}, 0, Outcome::Winners, 1, 0.5, 0, 1, 2, {"A $0.50", "B $0.50"}},
        {"the payoff per dollar is not rounded before the payouts",
         {bet(4, 7, 0, "EX", 2, 3), bet(4, 7, 0, "EX", 1, 5), bet(1, 2, 0, "EX", 7, 7)}, "EX", {{{4}, {7}, {}}}, 0,
         Outcome::Winners, 10, 3, 0, 10, 10.0 / 3, {"A $6.67", "B $3.33"}},
        {"thousands grouped", {bet(4, 7, 0, "EX", 1, 3), bet(1, 2, 0, "EX", 1233.5, 5)}, "EX", {{{4}, {7}, {}}}, 0,
         Outcome::Winners, 1234.5, 1, 0, 1234.5, 1234.5, {"A $1,234.50"}},
        {"type codes are case-sensitive: \"ex\" records are no exacta",
         {bet(4, 7, 0, "EX", 1, 3), bet(4, 7, 0, "ex", 5, 5), bet(1, 2, 0, "EX", 1, 7)}, "EX", {{{4}, {7}, {}}}, 0,
         Outcome::Winners, 2, 1, 0, 2, 2, {"A $2.00"}},
        {"a winner on no roster entry is listed by number",
         {bet(4, 7, 0, "EX", 1, 17), bet(4, 7, 0, "EX", 1, 3), bet(1, 2, 0, "EX", 2, 5)}, "EX", {{{4}, {7}, {}}}, 0,
         Outcome::Winners, 4, 2, 0, 4, 2, {"Bettor 17 $2.00", "A $2.00"}},
    };
    // The payoff per dollar stays 10/3 unrounded, so $2 gives 6.666... shown as $6.67. A house
    // percent above 100 gives a negative net: 150% of 2 is 3, so the net is -1 and $1 pays -$1.00.
    for (const Race& c : races) expectSettled(c);
}

TEST(ComputeExoticPayoffTest, WithoutAWinnerEveryStakeIsRefundedWhole)
{
    // With no winner every stake comes back whole with no house cut, one line per bettor whose
    // stakes do not sum to zero. Roster bettors come first in roster order, then others by first
    // appearance. First case: bettor 3 holds 1 + 0.5 = $1.50 and bettor 5 holds $2.00, a pool of
    // 3.5.
    const std::vector<Race> races = {
        {"trifecta with line 3 unmarked: each bettor once, no house cut",
         {bet(1, 2, 3, "T", 1, 3), bet(1, 2, 4, "T", 2, 5), bet(2, 1, 3, "T", 0.5, 3)}, "T", {{{1}, {2}, {}}}, 10,
         Outcome::Refund, 3.5, 0, 0, 0, 0, refund({"A $1.50", "B $2.00"})},
        {"only bettors 3 and 5 hold stakes: roster order, not file order",
         {bet(1, 2, 0, "EX", 2, 5), bet(2, 1, 0, "EX", 1, 3), bet(3, 1, 0, "EX", 0.5, 5), bet(4, 7, 0, "Q", 9, 7)},
         "EX", {{{4}, {7}, {}}}, 10, Outcome::Refund, 3.5, 0, 0, 0, 0, refund({"A $1.00", "B $2.50"})},
        {"bettors on no roster entry follow, by first appearance in the file",
         {bet(1, 2, 0, "DD", 1, 21), bet(1, 3, 0, "DD", 2, 17), bet(1, 4, 0, "DD", 3, 9), bet(1, 5, 0, "DD", 4, 21)},
         "DD", {{{8}, {8}, {}}}, 0, Outcome::Refund, 10, 0, 0, 0, 0,
         refund({"D $3.00", "Bettor 21 $5.00", "Bettor 17 $2.00"})},
        {"a bettor whose stakes cancel out gets no line",
         {bet(1, 2, 0, "EX", 2, 3), bet(1, 3, 0, "EX", -2, 3), bet(1, 4, 0, "EX", 1, 5), bet(2, 4, 0, "EX", 1, 17),
          bet(3, 4, 0, "EX", -1, 17)},
         "EX", {{{8}, {8}, {}}}, 0, Outcome::Refund, 1, 0, 0, 0, 0, refund({"B $1.00"})},
        {"cents", {bet(1, 2, 0, "Q", 0.25, 7), bet(2, 1, 0, "Q", 0.25, 7)}, "Q", {{{3}, {4}, {}}}, 0,
         Outcome::Refund, 0.5, 0, 0, 0, 0, refund({"C $0.50"})},
        {"an unmarked line 1 is nobody's win", {bet(4, 7, 0, "EX", 1, 3)}, "EX", {{{}, {7}, {}}}, 0,
         Outcome::Refund, 1, 0, 0, 0, 0, refund({"A $1.00"})},
    };
    for (const Race& c : races) expectSettled(c);
}

TEST(ComputeExoticPayoffTest, NoMoneyOnTheTypeIsNoBets)
{
    // NoBets when the records of the type carry no money: no records, only other codes ("ex", or
    // "EX " with a trailing blank), or amounts of 0.
    const std::vector<Race> races = {
        {"no records at all", {}, "EX", {{{4}, {7}, {}}}, 10, Outcome::NoBets, 0, 0, 0, 0, 0, {}},
        {"records of other types only",
         {bet(4, 7, 0, "Q", 2, 3), bet(4, 7, 0, "ex", 2, 3), bet(4, 7, 0, "EX ", 2, 3)}, "EX", {{{4}, {7}, {}}}, 10,
         Outcome::NoBets, 0, 0, 0, 0, 0, {}},
        {"records of the type without money", {bet(1, 2, 3, "T", 0, 3), bet(1, 2, 4, "T", 0, 5)}, "T",
         {{{1}, {2}, {3}}}, 10, Outcome::NoBets, 0, 0, 0, 0, 0, {}},
    };
    for (const Race& c : races) expectSettled(c);
}

TEST(ComputeExoticPayoffTest, TheFirstRosterEntryHoldingTheNumberNamesTheBettor)
{
    // Only numeric matches count: "Smith" and the empty number never match, "07" names bettor 7
    // before "LATER SEVEN", and the first 3 names it before "OTHER THREE".
    const std::vector<BettorRecord> roster = {
        textEntry("Smith", "NOT A NUMBER"), textEntry("07", "SEVEN"), entry(7, "LATER SEVEN"), entry(3, "THREE"),
        entry(3, "OTHER THREE"), BettorRecord{FieldValue::empty(), FieldValue::text(QStringLiteral("EMPTY"))}};
    const std::vector<Race> races = {
        {"a text number matches; a later entry with the same number names nobody",
         {bet(4, 7, 0, "EX", 1, 7), bet(4, 7, 0, "EX", 1, 3), bet(1, 2, 0, "EX", 2, 3)}, "EX", {{{4}, {7}, {}}}, 0,
         Outcome::Winners, 4, 2, 0, 4, 2, {"SEVEN $2.00", "THREE $2.00"}, roster},
        {"an entry whose number is no number or empty never matches",
         {bet(4, 7, 0, "EX", 1, 0), bet(1, 2, 0, "EX", 1, 3)}, "EX", {{{4}, {7}, {}}}, 0,
         Outcome::Winners, 2, 1, 0, 2, 2, {"Bettor 0 $2.00"}, roster},
        {"a refund goes to the first entry only, so the lines add up to the pool",
         {bet(1, 2, 0, "EX", 1, 3), bet(1, 2, 0, "EX", 2, 7), bet(1, 3, 0, "EX", 4, 3)}, "EX", {{{4}, {7}, {}}}, 0,
         Outcome::Refund, 7, 0, 0, 0, 0, refund({"SEVEN $2.00", "THREE $5.00"}), roster},
        {"an empty roster", {bet(1, 2, 0, "EX", 1, 2.5)}, "EX", {{{4}, {7}, {}}}, 0, Outcome::Refund, 1, 0, 0, 0, 0,
         refund({"Bettor 2.5 $1.00"}), std::vector<BettorRecord>{}},
    };
    for (const Race& c : races) expectSettled(c);
}

TEST(ComputeExoticPayoffTest, ASumBeyondTheRangeOfADoubleIsOverflow)
{
    // Each stake fits a double, but their sum of 2e308 does not, so settling ends with
    // err::Overflow instead of a payoff.
    const std::vector<MultibetRecord> records = {bet(4, 7, 0, "EX", 1e308, 3), bet(4, 7, 0, "EX", 1e308, 5)};
    EXPECT_EQ(test::errorOf([&] {
                  (void)computeExoticPayoff(records, QStringLiteral("EX"), ExoticFinish{{4, 7, 0}, false}, 0,
                                            fourBettors());
              }),
              err::Overflow);
}

// ------------------------------------------------------------ over the program state

class FindExoticWinnersTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        ProgramState& s = state();
        test::visitRace(3);
        // Race 3 is current, with a 10% house; the roster rows below are read in row order.
        s.MaxBets = FieldValue::number(20);
        s.MaxBettors = FieldValue::number(10);
        s.sizeCapacityTables();
        s.ExoticHousePercent = FieldValue::text(QStringLiteral("10"));
        // Row 2 deleted during a visit, row 3 empty, row 5 a bettor whose
        // own number is 999.
        setRow(1, FieldValue::number(1), "AnyBettor");
        setRow(2, FieldValue::number(DeletedBettorNumber), "");
        // Row 4's number is the text "5", yet it names bettor 5, and row 5 names bettor 999: names
        // follow numbers, not row positions.
        setRow(4, FieldValue::text(QStringLiteral("5")), "B");
        setRow(5, FieldValue::number(999), "NINES");
        setRow(6, FieldValue::number(3), "A");
    }

    static void setRow(int row, const FieldValue& number, const char* name)
    {
        state().BettorTable(row, 1) = number;
        state().BettorTable(row, 2) = FieldValue::text(QString::fromLatin1(name));
    }

    // Path of the multibet file of that race.
    static QString live(int race) { return raceFilePath(state(), names::Multibets, race); }

    static ExoticPayoffRun findExacta()
    {
        // Settles exacta 4-7 from the program state, passed for each of the three state
        // parameters.
        return FindExoticWinners(state(), state(), state(), QStringLiteral("EX"), Marks{{{4}, {7}, {}}});
    }

    static void expectNoPayoff(const ExoticPayoffRun& run)
    {
        EXPECT_EQ(run.payoff.outcome, Outcome::NoBets);
        // A run without a payoff shows outcome NoBets, pool 0 and no lines; a failed run must show
        // the same.
        EXPECT_EQ(run.payoff.pool, 0);
        EXPECT_TRUE(run.payoff.lines.empty());
    }
};

TEST_F(FindExoticWinnersTest, SettlesTheCurrentRacesFileWithTheRosterAndTheHousePercent)
{
    // Race 3 exacta: the stakes are 1 + 1 + 0.5 + 2.5 = 5 (the Q record is left out), the house
    // takes 0.5, and the net is 4.5. The winning money is 1 + 1 + 0.5 = 2.5, so 4.5 / 2.5 = 1.8
    // per dollar, and bettor 999 gets 0.5 x 1.8 = $0.90.
    const QByteArray file = "4,7,0,\"EX\",1,3\r\n"
                            "4,7,0,\"EX\",1,5\r\n"
                            "4,7,0,\"EX\",.5,999\r\n"
                            "7,4,0,\"EX\",2.5,3\r\n"
                            "4,7,0,\"Q\",8,3\r\n";
    writeFile(live(3), file);
    // Race 4's file is not settled; its $100 would change the pool if it were read.
    writeFile(live(4), "4,7,0,\"EX\",100,3\r\n");
    state().BetTable(1, 1) = 42;

    const ExoticPayoffRun run = findExacta();

    EXPECT_TRUE(run.status.isComplete());
    EXPECT_EQ(run.payoff.outcome, Outcome::Winners);
    EXPECT_DOUBLE_EQ(run.payoff.pool, 5);
    EXPECT_DOUBLE_EQ(run.payoff.houseCut, 0.5);
    EXPECT_DOUBLE_EQ(run.payoff.perDollar, 1.8);
    EXPECT_EQ(run.payoff.lines, (QStringList{"A $1.80", "B $1.80", "NINES $0.90"}));
    // Settling only reads: the race file and the bet table stay as they were.
    EXPECT_EQ(readFile(live(3)), file);
    EXPECT_EQ(state().BetTable(1, 1), 42) << "the bet table is not touched";
}

TEST_F(FindExoticWinnersTest, RefundsListTheRosterRowsInRowOrder)
{
    // Stakes: bettor 999 $1, 3 $2, 5 $4, 2 $8. The lines follow roster rows 4 (B), 5 (NINES) and 6
    // (A), then bettor 2, which no row names.
    writeFile(live(3), "1,2,0,\"EX\",1,999\r\n1,2,0,\"EX\",2,3\r\n1,3,0,\"EX\",4,5\r\n1,3,0,\"EX\",8,2\r\n");

    const ExoticPayoffRun run = findExacta();

    EXPECT_TRUE(run.status.isComplete());
    EXPECT_EQ(run.payoff.lines, refund({"B $4.00", "NINES $1.00", "A $2.00", "Bettor 2 $8.00"}));
}

// With the cut at 0, the whole pool of 4 goes to A's $1 at 4 per dollar.
TEST_F(FindExoticWinnersTest, AnEmptyHousePercentCountsZero)
{
    state().ExoticHousePercent = FieldValue::empty();
    writeFile(live(3), "4,7,0,\"EX\",1,3\r\n1,2,0,\"EX\",3,5\r\n");

    const ExoticPayoffRun run = findExacta();

    EXPECT_TRUE(run.status.isComplete());
    EXPECT_DOUBLE_EQ(run.payoff.houseCut, 0);
    EXPECT_DOUBLE_EQ(run.payoff.netPool, 4);
    EXPECT_EQ(run.payoff.lines, QStringList{"A $4.00"});
}

TEST_F(FindExoticWinnersTest, FailuresComeBackInTheStatusWithoutAPayoff)
{
    // Each case breaks one input. The error code comes back in the status, and no payoff is made.
    struct Case { const char* name; std::function<void()> arrange; int error; };
    const std::vector<Case> cases = {
        {"missing file", [] { QFile::remove(hostPath(live(3))); }, err::FileNotFound},
        {"record cut off by the end of the file",
         [] { writeFile(live(3), "4,7,0,\"EX\",1,3\r\n4,7,0,\"EX\"\r\n"); }, err::InputPastEndOfFile},
        {"amount that is no number", [] { writeFile(live(3), "4,7,0,\"EX\",\"two\",3\r\n"); }, err::TypeMismatch},
        {"house percent that is no number",
         [] { state().ExoticHousePercent = FieldValue::text(QStringLiteral("ten")); }, err::TypeMismatch},
        {"current race that is no number",
         [] { state().CurrentRace = FieldValue::text(QStringLiteral("third")); }, err::TypeMismatch},
        {"current race out of range", [] { state().CurrentRace = FieldValue::number(13); }, err::SubscriptOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Race, house percent and file are restored for each case, since the previous case's
        // arrange changed one of them.
        test::visitRace(3);
        state().ExoticHousePercent = FieldValue::text(QStringLiteral("10"));
        writeFile(live(3), "4,7,0,\"EX\",1,3\r\n");
        c.arrange();

        const ExoticPayoffRun run = findExacta();

        EXPECT_EQ(run.status.error(), c.error);
        expectNoPayoff(run);
    }
}

}  // namespace
}  // namespace qv
