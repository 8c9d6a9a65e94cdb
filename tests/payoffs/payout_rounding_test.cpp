/*
 * Tests rounding of a payout to the step picked by an index: 1 leaves cents as they are, 2 rounds
 * to dimes, 3 to quarters, 4 to halves and 5 to dollars. RoundPayout works on the single-precision
 * value and RoundPayoutWide on a double. payoutRoundIndex turns the stored setting into that
 * index. The cases pin each threshold and the values whose float form lies just below a step,
 * where the two widths give different results.
 */
#include "payoffs/payout_rounding.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

struct RoundCase {
    float payout;
    float rounded;
};

// EXPECT_EQ compares floats exactly, so each result must equal the float form of the literal.
void expectRounding(int roundIndex, const std::vector<RoundCase>& cases)
{
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << roundIndex << ", payout " << c.payout);
        EXPECT_EQ(RoundPayout(c.payout, roundIndex), c.rounded);
    }
}

TEST(RoundPayout, CentsLeaveThePayoutAsItIs)
{
    expectRounding(1, {{12.345f, 12.345f}, {0.01f, 0.01f}, {7.5f, 7.5f}, {0, 0}});
}

TEST(RoundPayout, DimesRoundHalfUpOnTheSingleValue)
{
    // 1.15 held in single precision lies just below 1.15.
    expectRounding(2, {{12.34f, 12.3f}, {12.35f, 12.4f}, {1.15f, 1.1f}, {0.35f, 0.4f}, {0.04f, 0}, {0.05f, 0.1f},
                       {9.96f, 10}, {100, 100}});
}

TEST(RoundPayout, QuartersUseThresholdsThirteenThirtyEightSixtyThreeEightyEight)
{
    // A fraction below .13 goes down to .00, .13 to .37 goes to .25, .38 to .62 to .50, and .63 to
    // .87 to .75. So 0.125 goes down to 0.
    expectRounding(3, {{7.12f, 7}, {7.13f, 7.25f}, {7.37f, 7.25f}, {7.38f, 7.5f}, {7.62f, 7.5f}, {7.63f, 7.75f},
                       {7.87f, 7.75f}, {7.88f, 8}, {7, 7}, {0.125f, 0}, {0.875f, 0.75f},
                       // 1.13 in single precision has exactly the fraction of 0.13 as a float: up.
                       {1.13f, 1.25f}});
}

TEST(RoundPayout, HalvesUseThresholdsQuarterAndThreeQuarters)
{
    // A fraction of .25 or more rounds up to .5, and .75 or more rounds up to the next whole
    // number.
    expectRounding(4, {{7.24f, 7}, {7.25f, 7.5f}, {7.74f, 7.5f}, {7.75f, 8}, {0.1f, 0}});
}

TEST(RoundPayout, DollarsRoundHalfUp)
{
    expectRounding(5, {{12.5f, 13}, {12.49f, 12}, {0.4f, 0}, {0.5f, 1}, {12345.5f, 12346}});
}

TEST(RoundPayout, AnIndexOutsideOneToFiveLeavesThePayout)
{
    // Both widths return the payout unchanged when the index is outside 1 to 5.
    for (int index : {0, -1, 6, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(RoundPayout(12.34f, index), 12.34f);
        EXPECT_EQ(RoundPayoutWide(12.34, index), 12.34);
    }
}

TEST(RoundPayout, TheSettingGivesIndexOneUnlessItIsOneToFive)
{
    // Only the whole numbers 1 to 5, given as numbers or as digit text, pass through. Fractions,
    // out-of-range values, non-numeric or empty text and an empty value all give index 1.
    struct Case { FieldValue setting; int index; };
    const std::vector<Case> cases = {
        {FieldValue::number(1), 1},
        {FieldValue::number(2), 2},
        {FieldValue::number(5), 5},
        {FieldValue::text(QStringLiteral("3")), 3},
        {FieldValue::number(0), 1},
        {FieldValue::number(6), 1},
        {FieldValue::number(2.5), 1},
        {FieldValue::number(-3), 1},
        {FieldValue::text(QStringLiteral("abc")), 1},
        {FieldValue::text(QString()), 1},
        {FieldValue::empty(), 1},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(payoutRoundIndex(cases[i].setting), cases[i].index);
    }
}

// PAY WINNER rounds the same stored total in double precision: a value held
// just below a half step or a threshold goes down there, up in the list.
TEST(RoundPayout, TheWideRoundingDiffersWhereTheSingleValueLiesBelowAStep)
{
    struct Case { int index; float total; float single; double wide; };
    const std::vector<Case> cases = {
        {2, 0.35f, 0.4f, 0.3},
        {3, 1.13f, 1.25f, 1.0},
        {2, 12.34f, 12.3f, 12.3},
        {3, 7.63f, 7.75f, 7.75},
        {4, 7.25f, 7.5f, 7.5},
        {5, 12.5f, 13, 13},
        {5, 12.49f, 12, 12},
        {1, 12.345f, 12.345f, static_cast<double>(12.345f)},
    };
    // For example, 0.35f widened to double lies below 0.35, so dimes give 0.3 in the wide form but
    // 0.4 in single.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << ", total " << c.total);
        EXPECT_EQ(RoundPayout(c.total, c.index), c.single);
        EXPECT_DOUBLE_EQ(RoundPayoutWide(c.total, c.index), c.wide);
    }
}

}  // namespace
}  // namespace qv
