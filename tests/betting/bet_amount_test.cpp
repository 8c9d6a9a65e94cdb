#include "betting/bet_amount.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qv {

void PrintTo(const BetAmount& a, std::ostream* os)
{
    *os << "{" << a.value << ", \"" << a.sign.toStdString() << "\", " << (a.red ? "red" : "black") << ", "
        << (a.plainPicture ? "plain" : "grouped") << "}";
}

namespace {

const BetAmount Start{};  // 1, "+", black: every visit starts here

BetAmount plus(float v) { return BetAmount{v, amount::Plus, false, false}; }
BetAmount minus(float v) { return BetAmount{v, amount::Minus, true, false}; }

// Each row: a sequence of controls from the start of a visit, and what the
// amount, sign box and amount box show after it.
TEST(BetAmountTest, SequencesOfTheAmountControls)
{
    using Step = std::function<BetAmount(BetAmount)>;
    const Step sign = toggleSign;
    const Step clear = clearAmount;
    const Step plusOne = [](BetAmount a) { return addToAmount(a, 1, true); };
    const auto quick = [](float q) { return Step([q](BetAmount a) { return pickQuickAmount(a, q); }); };
    const auto add = [](float s) { return Step([s](BetAmount a) { return addToAmount(a, s); }); };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        BetAmount expected;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"the start", {}, plus(1), "$1.00"},
        {"quick $20", {quick(20)}, plus(20), "$20.00"},
        {"add 0.25 twice", {add(0.25f), add(0.25f)}, plus(1.5f), "$1.50"},
        {"add 10 to $20", {quick(20), add(10)}, plus(30), "$30.00"},
        // The quick amounts are always positive and leave the sign box red.
        {"sign, then quick $5", {sign, quick(5)}, BetAmount{5, amount::Minus, true, false}, "$5.00"},
        {"sign, quick $5, sign", {sign, quick(5), sign}, BetAmount{-5, amount::Plus, false, false}, "-$5.00"},
        {"sign: minus one", {sign}, minus(-1), "-$1.00"},
        {"sign takes 0.25 off", {quick(2), sign, quick(2), add(0.25f)}, BetAmount{1.75f, amount::Minus, true, false},
         "$1.75"},
        {"+1 box from 0", {clear, plusOne}, BetAmount{1, amount::Plus, false, true}, "$1.00"},
        {"+1 box under minus reaches $.00", {sign, quick(1), plusOne}, BetAmount{0, amount::Minus, true, true}, "$.00"},
        {"+1 box shows no grouping", {quick(20), add(10), [](BetAmount a) {
              a.value = 1233;
              return addToAmount(a, 1, true);
          }},
         BetAmount{1234, amount::Plus, false, true}, "$1234.00"},
        {"grouped again after a quick amount", {plusOne, quick(3)}, plus(3), "$3.00"},
        {"clear after minus", {sign, quick(10), clear}, plus(0), "$0.00"},
        {"thousands grouped", {[](BetAmount a) {
              a.value = 1234.5f;
              return a;
          }},
         plus(1234.5f), "$1,234.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BetAmount a = Start;
        for (const Step& step : c.steps) a = step(a);
        EXPECT_EQ(a, c.expected);
        EXPECT_EQ(betAmountText(a), c.shown);
    }
}

// The sign box is a text box: typed text other than "+" or "-" stops the
// add boxes, and the sign box turns it into "+".
TEST(BetAmountTest, TypedSignBoxText)
{
    for (const char* typed : {"", "x", "+ ", "--"}) {
        SCOPED_TRACE(typed);
        const BetAmount typedSign{3, QString::fromLatin1(typed), true, false};
        EXPECT_EQ(addToAmount(typedSign, 5).value, 3);
        EXPECT_EQ(addToAmount(typedSign, 1, true).value, 3);
        const BetAmount toggled = toggleSign(typedSign);
        EXPECT_EQ(toggled.sign, amount::Plus);
        EXPECT_FALSE(toggled.red);
        EXPECT_EQ(toggled.value, -3);
    }
}

}  // namespace
}  // namespace qv
