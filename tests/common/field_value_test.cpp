/*
 * Tests FieldValue, a value that is empty, a number or a text, and the three ways it is compared:
 * value against value (compareValues, valueEquals), value against a number constant
 * (compareToNumber, numberEquals), where a text is converted and fails when it is no number or is
 * out of range, and value against a text constant (compareToText, textEquals), where a number
 * compares as its text. It also covers parseNumberText, numberIn and isYes. Each boolean equality
 * is checked to agree with its comparison returning 0.
 */
#include "common/field_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/errors.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using test::errorOf;

// Short builders keep the case tables readable.
FieldValue num(double d) { return FieldValue::number(d); }
FieldValue txt(const char* t) { return FieldValue::text(QString::fromLatin1(t)); }
FieldValue none() { return FieldValue::empty(); }

// Renders a value for SCOPED_TRACE, so that a failing case in a table names its operands.
std::string describe(const FieldValue& v)
{
    switch (v.kind()) {
    case FieldValue::Kind::Empty: return "empty";
    case FieldValue::Kind::Number: return "number " + std::to_string(v.rawNumber());
    case FieldValue::Kind::Text: return "text \"" + v.rawText().toStdString() + "\"";
    }
    return "?";
}

TEST(CompareValues, NumbersAsNumbersTextsAsTextsEmptyAsBoth)
{
    struct Case { FieldValue a; FieldValue b; int expected; };
    // Results are -1, 0 or 1, and each case is also run through valueEquals, which must be true
    // exactly where the comparison gives 0.
    const std::vector<Case> cases = {
        {num(1), num(2), -1},
        {num(2), num(1), 1},
        {num(2.5), num(2.5), 0},
        {num(10), num(9), 1},      // as numbers, not as "10" < "9"
        {num(-1), num(0), -1},
        {txt("10"), txt("9"), -1}, // as texts
        {txt("abc"), txt("abd"), -1},
        {txt("abc"), txt("abc"), 0},
        {txt("A"), txt("a"), -1},  // exact, case counts
        {txt("a"), txt("a "), -1},
        // The empty value equals both 0 and "".
        {none(), none(), 0},
        {none(), num(0), 0},
        {num(0), none(), 0},
        {none(), txt(""), 0},
        {txt(""), none(), 0},
        {none(), num(5), -1},
        {none(), num(-5), 1},
        {num(-5), none(), -1},
        {none(), txt("a"), -1},
        {txt("a"), none(), 1},
        // A number and a text are never equal; the number orders first.
        {num(1), txt("1"), -1},
        {txt("1"), num(1), 1},
        {num(99), txt(""), -1},
        {txt(""), num(0), 1},
        {num(0), txt("0"), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.a) + " vs " + describe(c.b));
        EXPECT_EQ(compareValues(c.a, c.b), c.expected);
        EXPECT_EQ(valueEquals(c.a, c.b), c.expected == 0);
    }
}

TEST(CompareToNumber, TextHoldingANumberConvertsEmptyIsZero)
{
    struct Case { FieldValue a; double b; int expected; };
    // Text is converted before it is compared, with surrounding blanks allowed, so " 2.5 " equals
    // 2.5 and "10" is above 9; the empty value counts as 0.
    const std::vector<Case> cases = {
        {num(3), 3, 0},
        {num(2), 3, -1},
        {num(3.5), 3, 1},
        {txt("1"), 1, 0},
        {txt(" 2.5 "), 2.5, 0},
        {txt("10"), 9, 1},  // as numbers
        {txt("-4"), -4, 0},
        {txt(".25"), 0.25, 0},
        {none(), 0, 0},
        {none(), 1, -1},
        {none(), -1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.a) + " vs constant " + std::to_string(c.b));
        EXPECT_EQ(compareToNumber(c.a, c.b), c.expected);
        EXPECT_EQ(numberEquals(c.a, c.b), c.expected == 0);
    }
}

TEST(CompareToNumber, TextThatIsNotANumberIsTypeMismatch)
{
    // Unlike the empty value, an empty or blank text is not 0 but fails like any other text that
    // is not a number; a comma is not taken as a decimal point.
    for (const char* t : {"", " ", "abc", "1x", "1,5", "1.2.3", "."}) {
        SCOPED_TRACE(std::string("text \"") + t + "\"");
        EXPECT_EQ(errorOf([&] { compareToNumber(txt(t), 0); }), err::TypeMismatch);
        EXPECT_EQ(errorOf([&] { numberEquals(txt(t), 1); }), err::TypeMismatch);
    }
}

TEST(CompareToNumber, TextBeyondTheRangeOfANumberIsAnOverflow)
{
    for (const char* t : {"1e999", "-1e999", " 1E400 "}) {
        SCOPED_TRACE(std::string("text \"") + t + "\"");
        EXPECT_EQ(errorOf([&] { txt(t).toNumber(); }), err::Overflow);
        EXPECT_EQ(errorOf([&] { compareToNumber(txt(t), 0); }), err::Overflow);
    }
    // Beyond a float only for what is held at single precision.
    EXPECT_EQ(txt("1e39").toNumber(), 1e39);
    EXPECT_EQ(errorOf([] { txt("1e39").toSingle(); }), err::Overflow);
    EXPECT_EQ(errorOf([] { num(-1e39).toSingle(); }), err::Overflow);
    EXPECT_EQ(txt("1e-999").toNumber(), 0);
}

TEST(CompareToText, NumberComparesAsItsText)
{
    struct Case { FieldValue a; const char* b; int expected; };
    // A number becomes its shortest text before the compare, so 3 is "3", which orders before
    // "3.0", and 10 is "10", which orders before "9" by its first character.
    const std::vector<Case> cases = {
        {num(3), "3", 0},
        {num(2.5), "2.5", 0},
        {num(0.25), "0.25", 0},
        {num(20000), "20000", 0},
        {num(10), "9", -1},  // as texts
        {num(3), "3.0", -1},
        {txt("3"), "3", 0},
        {txt("yes"), "yes", 0},
        {txt("Yes"), "yes", -1},
        {none(), "", 0},
        {none(), "a", -1},
        {none(), "0", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(describe(c.a) + " vs constant \"" + c.b + "\"");
        EXPECT_EQ(compareToText(c.a, QString::fromLatin1(c.b)), c.expected);
        EXPECT_EQ(textEquals(c.a, QString::fromLatin1(c.b)), c.expected == 0);
    }
}

// The same text equals a number constant yet differs from the same number
// stored in another value: the call site's choice of comparison decides.
TEST(FieldValueComparison, TextOneEqualsConstantOneButNotStoredNumberOne)
{
    // The same text "1" equals the constant 1 but not a stored number 1, so each call site's
    // choice of function decides the result.
    EXPECT_TRUE(numberEquals(txt("1"), 1));
    EXPECT_FALSE(valueEquals(txt("1"), num(1)));
    EXPECT_TRUE(textEquals(num(1), QStringLiteral("1")));
}

TEST(ParseNumberText, AcceptsNumberFormsOnly)
{
    struct Case { const char* text; bool ok; double value; };
    // Accepted are a sign, a dot with digits on one side only, surrounding blanks or tabs, and an
    // exponent after digits. Rejected are empty or blank text, a lone dot or sign, a comma, a
    // blank inside, a doubled sign and an exponent with no digits on either side.
    const std::vector<Case> cases = {
        {"0", true, 0},       {"12", true, 12},     {"-3", true, -3},   {"+4", true, 4},
        {".25", true, 0.25},  {"2.", true, 2},      {"0.1", true, 0.1}, {" 7 ", true, 7},
        {"\t8", true, 8},     {"1e3", true, 1000},  {"1.5E-1", true, 0.15},
        {"", false, 0},       {"  ", false, 0},     {".", false, 0},    {"-", false, 0},
        {"abc", false, 0},    {"1x", false, 0},     {"1.2.3", false, 0}, {"1,5", false, 0},
        {"e5", false, 0},     {"1e", false, 0},     {"1 2", false, 0},  {"--1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        // The out value starts at -999, so a parse that reports success without writing out fails
        // the value check.
        double out = -999;
        EXPECT_EQ(parseNumberText(QString::fromLatin1(c.text), &out), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(out, c.value);
        }
    }
}

TEST(NumberIn, ANumberOrATextThatReadsAsOneElseNothing)
{
    struct Case { FieldValue v; std::optional<double> n; };
    // numberIn returns nothing for text that is no number and for the empty value, where toNumber
    // gives 0.
    const std::vector<Case> cases = {
        {num(2.5), 2.5},
        {num(-5), -5},
        {txt("12"), 12},
        {txt(" 3.5 "), 3.5},
        {txt("1e3"), 1000},
        {txt("abc"), std::nullopt},
        {txt(""), std::nullopt},
        {none(), std::nullopt},  // unlike toNumber, empty is not 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(describe(c.v));
        EXPECT_EQ(numberIn(c.v), c.n);
    }
}

TEST(IsYes, OnlyTheExactTextYes)
{
    EXPECT_TRUE(isYes(txt("yes")));
    // Only the text "yes", lowercase and without blanks, counts; the number 1 and the empty value
    // do not.
    for (const FieldValue& v : {txt("Yes"), txt("yes "), txt("no"), txt(""), none(), num(1)}) {
        SCOPED_TRACE(describe(v));
        EXPECT_FALSE(isYes(v));
    }
}

}  // namespace
}  // namespace qv
