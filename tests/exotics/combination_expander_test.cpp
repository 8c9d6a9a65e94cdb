/*
 * Checks expandBet, which turns a bet composition into printable lines with one MultibetRecord
 * each, a total and an outcome. The composition holds a type code, three lines of posts, three box
 * ticks, an amount and a bettor. A parameterised table covers the order of the lines, the boxed
 * reversals, the posts each type skips or repeats, and the refusals. Separate tests check the
 * record fields and the 400-line limit. Every table case also checks that the lines and the
 * records stay the same length.
 */
#include "exotics/combination_expander.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace qv {
namespace {

using L = std::vector<int>;

// Every composition carries bettor 17, which RecordsCarryPostsTypeAmountAndBettor reads back from
// the records.
BetComposition compose(const char* type, L l1, L l2, L l3, std::array<bool, 3> boxed, double amount)
{
    BetComposition c;
    c.type = QString::fromLatin1(type);
    c.lines = {std::move(l1), std::move(l2), std::move(l3)};
    c.boxed = boxed;
    c.amount = amount;
    c.bettor = 17;
    return c;
}

constexpr std::array<bool, 3> none{false, false, false};
constexpr std::array<bool, 3> box12{true, true, false};
constexpr std::array<bool, 3> box13{true, false, true};
constexpr std::array<bool, 3> box23{false, true, true};
constexpr std::array<bool, 3> box123{true, true, true};

// One table row: lines are the expected lines in order (empty when nothing is made), and total is
// the expected text of BetExpansion::totalText().
struct Case {
    const char* name;
    BetComposition composition;
    ExpansionOutcome outcome;
    std::vector<const char*> lines;
    const char* total;
};

class ExpandBetTable : public ::testing::TestWithParam<Case> {};

TEST_P(ExpandBetTable, GivesTheLinesAndCost)
{
    const Case& k = GetParam();
    const BetExpansion got = expandBet(k.composition);
    EXPECT_EQ(got.outcome, k.outcome);
    QStringList want;
    for (const char* l : k.lines)
        want << QString::fromLatin1(l);
    EXPECT_EQ(got.lines, want);
    EXPECT_EQ(got.totalText(), QString::fromLatin1(k.total));
    // Each line has exactly one record, so a line made without a record, or a record without a
    // line, fails here.
    EXPECT_EQ(got.combinations.size(), static_cast<size_t>(got.lines.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Compositions, ExpandBetTable,
    ::testing::Values(
        Case{"ExactaWheelOnLine1", compose("EX", {3, 4}, {7}, {}, none, 2), ExpansionOutcome::Done,
             {"EX $2.00  3, 7", "EX $2.00  4, 7"}, "$4.00"},
        Case{"PostsTakenInAscendingOrder", compose("EX", {4, 3}, {9, 7}, {}, none, 1), ExpansionOutcome::Done,
             {"EX $1.00  3, 7", "EX $1.00  3, 9", "EX $1.00  4, 7", "EX $1.00  4, 9"}, "$4.00"},
        Case{"QuinelaBoxed", compose("Q", {4}, {9}, {}, box12, 2), ExpansionOutcome::Done,
             {"Q $2.00  4, 9", "Q $2.00  9, 4"}, "$4.00"},
        Case{"ReversalRunsLine2Outermost", compose("Q", {1, 2}, {3, 4}, {}, box12, 1), ExpansionOutcome::Done,
             {"Q $1.00  1, 3", "Q $1.00  1, 4", "Q $1.00  2, 3", "Q $1.00  2, 4", "Q $1.00  3, 1",
              "Q $1.00  3, 2", "Q $1.00  4, 1", "Q $1.00  4, 2"},
             "$8.00"},
        Case{"QuinelaUnboxedHasNoReversal", compose("Q", {4}, {9}, {}, none, 2), ExpansionOutcome::Done,
             {"Q $2.00  4, 9"}, "$2.00"},
        Case{"TwoPostBetIgnoresLine3", compose("EX", {1}, {2}, {3}, box123, 1), ExpansionOutcome::Done,
             {"EX $1.00  1, 2", "EX $1.00  2, 1"}, "$2.00"},
        Case{"TwoPostBetIgnoresLine3Tick", compose("DD", {1}, {2}, {3}, box13, 1),
             ExpansionOutcome::OneLineBoxed, {}, "$0.00"},
        Case{"TrifectaStraight", compose("T", {3}, {5}, {7}, none, 2), ExpansionOutcome::Done,
             {"T $2.00  3, 5, 7"}, "$2.00"},
        Case{"TrifectaBox12", compose("T", {1}, {2}, {3}, box12, 1), ExpansionOutcome::Done,
             {"T $1.00  1, 2, 3", "T $1.00  2, 1, 3"}, "$2.00"},
        Case{"TrifectaBox13", compose("T", {1}, {2}, {3}, box13, 1), ExpansionOutcome::Done,
             {"T $1.00  1, 2, 3", "T $1.00  3, 2, 1"}, "$2.00"},
        Case{"TrifectaBox23", compose("T", {1}, {2}, {3}, box23, 1), ExpansionOutcome::Done,
             {"T $1.00  1, 2, 3", "T $1.00  1, 3, 2"}, "$2.00"},
        Case{"TrifectaAllBoxedInBlockOrder", compose("T", {1}, {2}, {3}, box123, 1), ExpansionOutcome::Done,
             {"T $1.00  1, 2, 3", "T $1.00  3, 1, 2", "T $1.00  2, 3, 1", "T $1.00  2, 1, 3",
              "T $1.00  3, 2, 1", "T $1.00  1, 3, 2"},
             "$6.00"},
        Case{"ThreePostBetNeedsLine3", compose("T", {1}, {2}, {}, box12, 1), ExpansionOutcome::Done, {}, "$0.00"},
        Case{"Pick3NeedsLine3", compose("P3", {1}, {2}, {}, none, 1), ExpansionOutcome::Done, {}, "$0.00"},
        Case{"Pick3MayRepeatAPost", compose("P3", {1}, {1}, {1, 2}, none, 1), ExpansionOutcome::Done,
             {"P3 $1.00  1, 1, 1", "P3 $1.00  1, 1, 2"}, "$2.00"},
        Case{"ExactaSkipsSamePostTwice", compose("EX", {1, 2}, {1, 2}, {}, none, 1), ExpansionOutcome::Done,
             {"EX $1.00  1, 2", "EX $1.00  2, 1"}, "$2.00"},
        Case{"TrifectaSkipsSamePostTwice", compose("T", {1}, {1, 2}, {2, 3}, none, 1), ExpansionOutcome::Done,
             {"T $1.00  1, 2, 3"}, "$1.00"},
        Case{"DailyDoubleRepeatsDroppedFirstKept", compose("DD", {1, 2}, {1, 2}, {}, box12, 1),
             ExpansionOutcome::Done, {"DD $1.00  1, 1", "DD $1.00  1, 2", "DD $1.00  2, 1", "DD $1.00  2, 2"},
             "$4.00"},
        Case{"Pick3AllBoxedRepeatsDropped", compose("P3", {1}, {1}, {2}, box123, 1), ExpansionOutcome::Done,
             {"P3 $1.00  1, 1, 2", "P3 $1.00  2, 1, 1", "P3 $1.00  1, 2, 1"}, "$3.00"},
        Case{"OneBoxTickedRefused", compose("EX", {1}, {2}, {}, {true, false, false}, 1),
             ExpansionOutcome::OneLineBoxed, {}, "$0.00"},
        Case{"OneBoxTickedRefusedWithoutLine3Marks", compose("T", {1}, {2}, {}, {false, false, true}, 1),
             ExpansionOutcome::OneLineBoxed, {}, "$0.00"},
        Case{"NoBetType", compose("", {1}, {2}, {3}, none, 1), ExpansionOutcome::NoBetType, {}, "$0.00"},
        Case{"EmptyLine2GivesNothing", compose("EX", {1, 2}, {}, {}, box12, 1), ExpansionOutcome::Done, {},
             "$0.00"},
        Case{"AmountZero", compose("EX", {1}, {2}, {}, none, 0), ExpansionOutcome::Done, {"EX $0.00  1, 2"},
             "$0.00"},
        Case{"AmountWithCentsAndThousands", compose("Q", {1}, {2}, {}, box12, 1500.25), ExpansionOutcome::Done,
             {"Q $1,500.25  1, 2", "Q $1,500.25  2, 1"}, "$3,000.50"},
        Case{"QuarterAmount", compose("EX", {1}, {2}, {}, none, 0.25), ExpansionOutcome::Done,
             {"EX $0.25  1, 2"}, "$0.25"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(ExpandBet, RecordsCarryPostsTypeAmountAndBettor)
{
    const BetExpansion two = expandBet(compose("EX", {3}, {5}, {}, none, 2));
    ASSERT_EQ(two.combinations.size(), 1u);
    EXPECT_EQ(two.combinations[0], (MultibetRecord{3, 5, 0, QStringLiteral("EX"), 2, 17}));

    const BetExpansion three = expandBet(compose("P3", {3}, {5}, {7}, none, 0.25));
    ASSERT_EQ(three.combinations.size(), 1u);
    EXPECT_EQ(three.combinations[0], (MultibetRecord{3, 5, 7, QStringLiteral("P3"), 0.25, 17}));
}

// Posts from `from` to `to` inclusive: posts(1, 20) gives the 20 posts 1 to 20.
L posts(int from, int to)
{
    L l(to - from + 1);
    std::iota(l.begin(), l.end(), from);
    return l;
}

// 20 x 20 daily-double posts make exactly 400 lines, the limit; Done carries an empty message.
TEST(ExpandBet, ExactlyTheLimitPasses)
{
    const BetExpansion got = expandBet(compose("DD", posts(1, 20), posts(1, 20), {}, none, 1));
    EXPECT_EQ(got.outcome, ExpansionOutcome::Done);
    EXPECT_TRUE(expansionMessage(got.outcome).isEmpty());
    EXPECT_EQ(got.lines.size(), 400);
    EXPECT_EQ(got.lines.back(), QStringLiteral("DD $1.00  20, 20"));
    EXPECT_EQ(got.totalText(), QStringLiteral("$400.00"));
}

TEST(ExpandBet, OneOverTheLimitKeepsTheFirst400)
{
    const BetExpansion got = expandBet(compose("DD", posts(1, 21), posts(1, 21), {}, none, 1));
    EXPECT_EQ(got.outcome, ExpansionOutcome::LimitExceeded);
    EXPECT_EQ(expansionMessage(got.outcome), QStringLiteral("400 bet maximum exceeded"));
    ASSERT_EQ(got.lines.size(), 400);
    ASSERT_EQ(got.combinations.size(), 400u);
    EXPECT_EQ(got.lines[398], QStringLiteral("DD $1.00  19, 21"));
    EXPECT_EQ(got.lines[399], QStringLiteral("DD $1.00  20, 1"));
    EXPECT_EQ(got.totalText(), QStringLiteral("$400.00"));
}

TEST(ExpandBet, RepeatsAreDroppedBeforeTheLimitCounts)
{
    // 20 x 20 straight, then the boxed reversal repeats every one of them:
    // still 400 distinct lines, no refusal.
    // 20 x 20 straight, then the boxed reversal repeats every one of them:
    // 800 generated, 400 distinct, no refusal.
    const BetExpansion boxed = expandBet(compose("DD", posts(1, 20), posts(1, 20), {}, box12, 1));
    // The reversal makes 800 lines in all, and only the 400 distinct ones reach the limit count,
    // the outcome and the $400.00 total.
    EXPECT_EQ(boxed.outcome, ExpansionOutcome::Done);
    EXPECT_EQ(boxed.lines.size(), 400);
    EXPECT_EQ(boxed.totalText(), QStringLiteral("$400.00"));
}

TEST(ExpandBet, LimitReachedInALaterBlock)
{
    // 8 x 8 x 5 = 320 straight; the limit falls on the 80th of (C, A, B).
    const BetExpansion got = expandBet(compose("T", posts(1, 8), posts(9, 16), posts(17, 21), box123, 1));
    // The (C, A, B) block nests C outermost, then A, then B. Index 399 is 79 into that block, and
    // 79 = 64 + 15. So C is its second post, 18; A is its second post, 2; and B is its eighth
    // post, 16.
    EXPECT_EQ(got.outcome, ExpansionOutcome::LimitExceeded);
    ASSERT_EQ(got.lines.size(), 400);
    EXPECT_EQ(got.lines[319], QStringLiteral("T $1.00  8, 16, 21"));  // last straight
    EXPECT_EQ(got.lines[320], QStringLiteral("T $1.00  17, 1, 9"));   // first of (C, A, B)
    EXPECT_EQ(got.lines[399], QStringLiteral("T $1.00  18, 2, 16"));
}

}  // namespace
}  // namespace qv
