#include "common/numbers.h"
#include "platform/errors.h"
#include "support/drive_fixture.h"

#include <QLocale>
#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <random>

namespace qv {
namespace {

TEST(RoundHalfEven, RoundsToNearestWithHalvesToEven)
{
    struct Case { double x; double expected; };
    // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. 0.49999999999999994 is the
    // largest double below 0.5 and must give 0. Adding 0.5 to it in double would reach 1.0.
    const std::vector<Case> cases = {
        {2.5, 2},     {3.5, 4},    {-2.5, -2},  {-3.5, -4}, {0.5, 0},
        {1.5, 2},     {2.4, 2},    {2.6, 3},    {-2.6, -3}, {-0.4, 0},
        {0, 0},       {7, 7},      {0.49999999999999994, 0},
        // Beyond 2^52 every double is whole already.
        {4503599627370497.0, 4503599627370497.0},
        {-4503599627370497.0, -4503599627370497.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x);
        EXPECT_EQ(roundHalfEven(c.x), c.expected);
    }
}

TEST(PlainNumberText, ShortestPlainForm)
{
    struct Case { double x; Precision p; const char* expected; };
    const auto S = Precision::Single;
    const auto D = Precision::Double;
    // Single keeps at most 7 significant digits and Double at most 15. So 1/3 gives
    // 0.333333333333333, and 123456789012345678 gives 123456789012346000. Texts never take
    // exponent form: 1e20 gives twenty-one digits, and 1e-10 gives ten decimals.
    const std::vector<Case> cases = {
        {20000, S, "20000"},
        {3, S, "3"},
        {0.25, S, "0.25"},
        {-0.5, S, "-0.5"},
        {0.1f, S, "0.1"},
        {2.5, S, "2.5"},
        {13.125f, S, "13.125"},
        {1234567.0f, S, "1234567"},
        // Needs 8 digits to read back: kept to 7 significant digits.
        {12345678.0f, S, "12345680"},
        {2.0f / 3.0f, S, "0.6666667"},
        {0.1, S, "0.1"},  // a double shown as Single is taken as a float first
        {1e-7f, S, "0.0000001"},
        {1e20f, S, "100000000000000000000"},
        {0, S, "0"},
        {-0.0, S, "0"},
        {-1e-300, S, "0"},  // underflows to -0 as a float
        {0.1, D, "0.1"},
        {0.1 + 0.2, D, "0.3"},
        {1.0 / 3.0, D, "0.333333333333333"},
        {123456789012345678.0, D, "123456789012346000"},
        {1e20, D, "100000000000000000000"},
        {1e-10, D, "0.0000000001"},
        {-1234.5, D, "-1234.5"},
        {-0.0, D, "0"},
        {999999999999999.0, D, "999999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << " expected=" << c.expected);
        EXPECT_EQ(plainNumberText(c.x, c.p), QString::fromLatin1(c.expected));
    }
}

// Whole numbers, the posts, bettors and dollars of every record line: their
// digits alone, the sign kept, up to the last count of digits each precision
// keeps and past it.
TEST(PlainNumberText, WholeNumbersAtTheEdgesOfTheKeptDigits)
{
    struct Case { double x; Precision p; const char* expected; };
    const auto S = Precision::Single;
    const auto D = Precision::Double;
    const std::vector<Case> cases = {
        {1, S, "1"},
        {-1, S, "-1"},
        {-20000, S, "-20000"},
        {21, S, "21"},
        {32767, S, "32767"},
        {9999999, S, "9999999"},
        {-9999999, S, "-9999999"},
        {10000000, S, "10000000"},
        {16777217, S, "16777220"},  // a float holds 16777216; seven digits kept
        {123456789, S, "123456800"},
        {2.0000001, S, "2"},         // the float nearest is 2
        {1, D, "1"},
        {-1, D, "-1"},
        {-32768, D, "-32768"},
        {4294967296.0, D, "4294967296"},
        {-999999999999999.0, D, "-999999999999999"},
        {1000000000000000.0, D, "1000000000000000"},
        {1234567890123456.0, D, "1234567890123460"},
        {9007199254740993.0, D, "9007199254740990"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << (c.p == S ? " single" : " double"));
        EXPECT_EQ(plainNumberText(c.x, c.p), QString::fromLatin1(c.expected));
        const QString expected = QString::fromLatin1(c.expected);
        // The signed form puts a blank in the sign position of a value that is not negative. So 21
        // becomes " 21", while -1 stays "-1".
        EXPECT_EQ(signedNumberText(c.x, c.p), expected.startsWith(u'-') ? expected : u' ' + expected);
    }
}

// No text stands for infinity: a value without a plain text is error 6.
TEST(PlainNumberText, ValueBeyondTheRangeIsAnOverflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double x; Precision p; };
    // 1e39 is beyond the largest float, so it overflows as Single. As Double it still has a plain
    // text, which the line after the loop checks.
    const std::vector<Case> cases = {
        {inf, Precision::Double}, {-inf, Precision::Double}, {std::nan(""), Precision::Double},
        {inf, Precision::Single}, {1e39, Precision::Single}, {-1e39, Precision::Single},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x << (c.p == Precision::Single ? " single" : " double"));
        EXPECT_EQ(test::errorOf([&] { plainNumberText(c.x, c.p); }), err::Overflow);
        EXPECT_EQ(test::errorOf([&] { signedNumberText(c.x, c.p); }), err::Overflow);
    }
    EXPECT_EQ(plainNumberText(1e39, Precision::Double), QStringLiteral("1") + QString(39, u'0'));
}

// Reads a text back as a float without going through the C locale.
float readFloat(const QString& text)
{
    // std::from_chars always reads '.' as the point, whatever the locale. The check on ptr makes
    // sure the whole text was used.
    const std::string s = text.toStdString();
    float f = -1;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), f);
    EXPECT_EQ(res.ptr, s.data() + s.size()) << s;
    return f;
}

TEST(PlainNumberText, SingleTextsReadBackAsTheSameFloat)
{
    // Floats whose shortest form has at most 7 significant digits.
    const std::vector<float> values = {0.1f, 0.2f, 0.3f, 1.1f, 13.125f, 2.675f, 99.99f,
                                       1234567.0f, 0.0001f, 3.4e38f, 1e-38f,
                                       -7.25f, 8388608.0f, 0.333333f, 9999999.0f};
    for (float f : values) {
        SCOPED_TRACE(testing::Message() << "f=" << f);
        EXPECT_EQ(readFloat(plainNumberText(f, Precision::Single)), f);
    }
}

TEST(PlainNumberText, EveryCentsAmountAsFloatShowsItsDecimalForm)
{
    // Any decimal of 6 significant digits survives a float, so the text must
    // be exactly that decimal with the trailing zeros dropped.
    for (int cents = 0; cents < 1000000; ++cents) {
        std::string expected = std::to_string(cents / 100);
        const int frac = cents % 100;
        if (frac != 0) {
            expected += '.';
            expected += char('0' + frac / 10);
            if (frac % 10 != 0)
                expected += char('0' + frac % 10);
        }
        // The float is the one nearest cents/100, computed in float arithmetic the way a Single
        // value holds it.
        const float f = static_cast<float>(cents) / 100.0f;
        const QString text = plainNumberText(f, Precision::Single);
        if (text != QString::fromStdString(expected)) {
            ADD_FAILURE() << "cents=" << cents << " gave " << text.toStdString()
                          << " expected " << expected;
            // The loop stops at the first mismatch, so a systematic fault is reported once and not
            // up to a million times.
            break;
        }
    }
}

TEST(SignedNumberText, BlankOrMinusInTheSignPosition)
{
    struct Case { double x; Precision p; const char* expected; };
    // Minus zero gets a blank like zero, since its plain text is "0".
    const std::vector<Case> cases = {
        {53, Precision::Single, " 53"},
        {2.5, Precision::Single, " 2.5"},
        {-3, Precision::Single, "-3"},
        {0, Precision::Double, " 0"},
        {-0.0, Precision::Double, " 0"},
        {-0.25, Precision::Double, "-0.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "x=" << c.x);
        EXPECT_EQ(signedNumberText(c.x, c.p), QString::fromLatin1(c.expected));
    }
}

TEST(LeadingNumber, TakesTheNumberATextBeginsWith)
{
    struct Case { const char* text; double expected; };
    // leadingNumber reads an optional sign, digits and at most one point after leading blanks and
    // tabs, and stops at anything else. There is no exponent, so "1e3" gives 1, and a comma ends
    // the number. A text with no digits gives 0.
    const std::vector<Case> cases = {
        {"12abc", 12},   {" -3.5x", -3.5}, {"1.2.3", 1.2},   {"abc", 0},
        {"+7", 7},       {".25", 0.25},    {"- 5", 0},       {"", 0},
        {".", 0},        {"-.", 0},        {"-", 0},         {"   ", 0},
        {"\t 4", 4},     {"-.5", -0.5},    {"5.", 5},        {"1e3", 1},
        {"12,5", 12},    {"0.1", 0.1},     {"007", 7},       {"+-3", 0},
        {"2 3", 2},      {"x12", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text=\"" << c.text << "\"");
        EXPECT_EQ(leadingNumber(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(LeadingNumber, DigitsBeyondTheDoubleRange)
{
    // Digits beyond the double range give plus or minus HUGE_VAL instead of an error. A value
    // below the smallest double gives 0.
    EXPECT_EQ(leadingNumber(u'1' + QString(400, u'0')), HUGE_VAL);
    EXPECT_EQ(leadingNumber(u'-' + (u'1' + QString(400, u'0'))), -HUGE_VAL);
    EXPECT_EQ(leadingNumber("0." + QString(400, u'0') + u'1'), 0.0);
}

// A grid cell is a number only as a whole and only when finite; everything
// else, blanks included, is left to sort as text.
TEST(CellNumber, ANumberAsAWholeAndFinite)
{
    struct Case { QString cell; std::optional<double> expected; };
    // Unlike leadingNumber, an exponent counts, so "1.5e3" gives 1500. Trailing text, commas, hex,
    // empty or blank cells, and any spelling of infinity or NaN give no number.
    const std::vector<Case> cases = {
        {QStringLiteral("12"), 12},          {QStringLiteral(" -3.5\t"), -3.5}, {QStringLiteral("+7"), 7},
        {QStringLiteral(".25"), 0.25},       {QStringLiteral("5."), 5},         {QStringLiteral("1.5e3"), 1500},
        {QStringLiteral("007"), 7},          {QStringLiteral("12abc"), {}},     {QStringLiteral("1,5"), {}},
        {QStringLiteral("2 3"), {}},         {QStringLiteral("0x10"), {}},      {QStringLiteral("ADAMS"), {}},
        {QString(), {}},                     {QStringLiteral("   "), {}},       {QStringLiteral("inf"), {}},
        {QStringLiteral("-inf"), {}},        {QStringLiteral("nan"), {}},       {QStringLiteral("1e999"), {}},
        {QStringLiteral("-1e999"), {}},      {u'1' + QString(400, u'0'), {}}, {QStringLiteral(" INF"), {}},
        {QStringLiteral("NaN "), {}},        {QStringLiteral("infinity"), {}}, {QStringLiteral("e5"), {}},
        {QStringLiteral("\t.5"), 0.5},       {QStringLiteral(" +.5e1 "), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell=\"" << c.cell.toStdString() << "\"");
        EXPECT_EQ(cellNumber(c.cell), c.expected);
    }
}

// The cell reads as the general conversion of the trimmed cell reads it:
// as the same number, sign of zero included, or as none.
void expectReadAsTheGeneralConversion(const QString& cell)
{
    bool ok = false;
    const double v = cell.trimmed().toDouble(&ok);
    const std::optional<double> expected = ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    const std::optional<double> got = cellNumber(cell);
    ASSERT_EQ(got.has_value(), expected.has_value()) << cell.toStdString();
    if (got) {
        EXPECT_EQ(*got, *expected) << cell.toStdString();
        // The sign bits are compared as well, because -0 and 0 are equal under ==.
        EXPECT_EQ(std::signbit(*got), std::signbit(*expected)) << cell.toStdString();
    }
}

// Cells of digits, points and signs, of every length around the fifteen
// digits a double holds exactly, read as the general conversion reads them.
TEST(CellNumber, DecimalsReadAsTheGeneralConversionReadsThem)
{
    std::vector<QString> cells = {QStringLiteral("-0"), QStringLiteral("0"), QStringLiteral("-.5"),
                                  QStringLiteral("5."), QStringLiteral("."), QStringLiteral("-"),
                                  QStringLiteral("-."), QStringLiteral("--1"), QStringLiteral("1.2.3"),
                                  QStringLiteral("999999999999999"), QStringLiteral("9999999999999999"),
                                  QStringLiteral("0.000000000000001"), QStringLiteral("123456789.012345"),
                                  QStringLiteral("1-"), QStringLiteral("000000000000000000001")};
    // The digits appear four times, so random cells are mostly digits, with points and minus signs
    // rarer. The seed 7 gives the same cells on every run.
    const QString alphabet = QStringLiteral("0123456789012345678901234567890123456789.-");
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        QString cell;
        // Lengths run from 1 to 19 characters, around the 15 or 16 digits where doubles stop being
        // exact.
        const int length = 1 + int(random() % 19);
        for (int k = 0; k < length; ++k) cell += alphabet[qsizetype(random() % alphabet.size())];
        cells.push_back(cell);
    }
    for (const QString& cell : cells) {
        expectReadAsTheGeneralConversion(cell);
    }
}

// The lists show a positive number after a blank (" 12.5"): such cells,
// and those with more blanks or a tab before or after them, read as the
// general conversion of the trimmed cell reads them.
TEST(CellNumber, DecimalsAfterBlanksReadAsTheGeneralConversionReadsThem)
{
    const std::vector<QString> numbers = {QStringLiteral("-0"), QStringLiteral("0"), QStringLiteral("-.5"),
                                          QStringLiteral("5."), QStringLiteral("."), QStringLiteral("-"),
                                          QStringLiteral("12.5"), QStringLiteral("999999999999999"),
                                          QStringLiteral("9999999999999999"), QStringLiteral("1.2.3"),
                                          QStringLiteral("1e3"), QStringLiteral("1000.01"), QString()};
    const std::vector<QString> befores = {QStringLiteral(" "), QStringLiteral("   "), QStringLiteral("\t"),
                                          QStringLiteral(" \t "), QString(QChar(0xA0))};
    // The trailing "x" makes every cell that ends with it no number at all.
    const std::vector<QString> afters = {QString(), QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("x")};
    for (const QString& number : numbers) {
        for (const QString& before : befores) {
            for (const QString& after : afters) {
                const QString cell = before + number + after;
                expectReadAsTheGeneralConversion(cell);
            }
        }
    }
}

TEST(LeadingWholeNumber, RoundsHalfToEven)
{
    struct Case { const char* text; long long expected; };
    // The leading number is read first and then rounded half to even. So "1.5x" gives 2 and "0.5"
    // gives 0. The smallest long long is read exactly.
    const std::vector<Case> cases = {
        {"2.5", 2},   {"3.5", 4},   {"-2.5", -2}, {"7.6", 8},  {"-7.6", -8},
        {"abc", 0},   {"12abc", 12}, {"0.5", 0},  {"1.5x", 2},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text=\"" << c.text << "\"");
        EXPECT_EQ(leadingWholeNumber(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(LeadingWholeNumber, OutOfRangeIsAnOverflow)
{
    // "9223372036854775808" is 2^63, one beyond the largest long long, so even this value
    // overflows.
    for (const char* text : {"99999999999999999999", "-99999999999999999999",
                             "9223372036854775808"}) {
        SCOPED_TRACE(text);
        // The error arrives as a RuntimeError, and its number() is checked. If nothing is thrown,
        // ADD_FAILURE marks the case.
        try {
            leadingWholeNumber(QString::fromLatin1(text));
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::Overflow);
        }
    }
}

TEST(RoundToWhole, ValueOutsideTheRangeOfLongLongIsAnOverflow)
{
    const double inf = std::numeric_limits<double>::infinity();
    // 9223372036854775808.0 is 2^63, just past the range. -1e19 and 1e30 lie further out.
    for (double x : {inf, -inf, std::nan(""), 9223372036854775808.0, -1e19, 1e30}) {
        SCOPED_TRACE(testing::Message() << "x=" << x);
        EXPECT_EQ(test::errorOf([&] { roundToWhole(x); }), err::Overflow);
    }
    // -2^63 is exactly the smallest long long, so it is accepted.
    EXPECT_EQ(roundToWhole(-9223372036854775808.0), std::numeric_limits<long long>::min());
    EXPECT_EQ(roundToWhole(9223372036854774784.0), 9223372036854774784LL);  // the largest double below 2^63
    EXPECT_EQ(roundToWhole(2.5), 2);
}

struct PictureCase {
    double value;
    const char* picture;
    const char* expected;
};

// Each value is formatted with its picture, and the whole text is compared. The trace names the
// failing case.
void checkPictures(const std::vector<PictureCase>& cases)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "value=" << c.value << " picture=\"" << c.picture
                                        << "\"");
        EXPECT_EQ(formatPicture(c.value, QString::fromLatin1(c.picture)),
                  QString::fromLatin1(c.expected));
    }
}

TEST(FormatPicture, MoneyPictures)
{
    // '#' shows a digit only when one is needed, while '0' always shows one. ',' groups thousands,
    // and other characters such as '$' stand as written. A minus goes before everything, so -5
    // gives "-$5.00".
    checkPictures({
        {5, "$#,##0.00", "$5.00"},
        {1234.5, "$#,##0.00", "$1,234.50"},
        {-5, "$#,##0.00", "-$5.00"},
        {0, "$#,##0.00", "$0.00"},
        {1234567.891, "$#,##0.00", "$1,234,567.89"},
        {999.999, "$#,##0.00", "$1,000.00"},  // the carry reaches a new group
        {123, "$#,##0.00", "$123.00"},
        {5, "$#,#00.00", "$05.00"},
        {1234, "$#,#00.00", "$1,234.00"},
        {0.5, "$##.00", "$.50"},
        {123, "$##.00", "$123.00"},
        {0, "$##.00", "$.00"},
        {5, "##00.00", "05.00"},
        {12345, "##00.00", "12345.00"},
        {5, "###0.00", "5.00"},
        {0.5, "###0.00", "0.50"},
    });
}

TEST(FormatPicture, NumberPictures)
{
    // With "0.##", 1 gives "1.", because the point stays even without decimals. With "#", 0 gives
    // empty text.
    checkPictures({
        {3.14159, "0.00", "3.14"},
        {0, "0.00", "0.00"},
        {-0.75, "0.00", "-0.75"},
        {1234567, "#,##0", "1,234,567"},
        {999.5, "#,##0", "1,000"},
        {0, "#,##0", "0"},
        {123, "#,##0", "123"},
        {7, "0", "7"},
        {123456789012.0, "0", "123456789012"},
        {0, "#0", "0"},
        {12345, "#0", "12345"},
        {9.5, "#0", "10"},
        {0, "#", ""},
        {1.5, "0.##", "1.5"},
        {1, "0.##", "1."},
        {1.257, "0.##", "1.26"},
        {5, "#0.00 pts", "5.00 pts"},
        {-5, "#0.00 pts", "-5.00 pts"},
    });
}

TEST(FormatPicture, HalvesRoundAwayFromZeroOnTheStoredValue)
{
    // Rounding uses the exact stored double: 13.125 is exact and goes up, while 2.675 is stored
    // just below and goes down. A result that rounds to zero loses its minus sign.
    checkPictures({
        {13.125, "$#,##0.00", "$13.13"},  // exact in binary: a true half
        {-13.125, "$#,##0.00", "-$13.13"},
        {2.675, "$#,##0.00", "$2.67"},    // stored as 2.67499999...
        {0.125, "0.00", "0.13"},
        {-0.125, "0.00", "-0.13"},
        {0.375, "0.00", "0.38"},
        {1.005, "0.00", "1.00"},          // stored as 1.00499999...
        {999.995, "0.00", "1000.00"},     // stored as 999.99500000000000454...
        {9.995, "0.00", "9.99"},          // stored as 9.99499999...
        {-2.5, "0", "-3"},
        {2.5, "0", "3"},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {0.49999999999999994, "0", "0"},
        // Rounded to zero: no sign.
        {-0.004, "$#,##0.00", "$0.00"},
        {-0.4, "0", "0"},
        {-0.005, "0.00", "-0.01"},  // stored slightly beyond -0.005
        {5e-324, "0.00", "0.00"},
    });
}

TEST(FormatPicture, FloatsWidenedToDouble)
{
    // A widened float keeps the float's stored error. double(0.1f) is slightly above 0.1 and still
    // gives 0.10.
    checkPictures({
        {double(0.1f), "0.00", "0.10"},
        {double(13.125f), "0.00", "13.13"},
        {double(2.675f), "0.00", "2.67"},  // 2.67499995...
        {double(0.015f), "0.00", "0.01"},  // 0.01499999966...
        {double(1234567.0f), "$#,##0.00", "$1,234,567.00"},
    });
}

TEST(FormatPicture, LargeValuesShowEveryDigit)
{
    // Every whole digit of the stored double is printed, with no 15-digit rounding. 2^70 comes out
    // as its exact 22 digits, and 4503599627370495.5 rounds its half away from zero.
    checkPictures({
        {1e21, "#,##0", "1,000,000,000,000,000,000,000"},
        {std::ldexp(1.0, 70), "#,##0", "1,180,591,620,717,411,303,424"},
        {1e23, "0", "99999999999999991611392"},  // the stored value, exactly
        {-1e15, "$#,##0.00", "-$1,000,000,000,000,000.00"},
        {4503599627370495.5, "0", "4503599627370496"},
    });
}

// Pictures out of the ordinary: commas that do not stand between digit
// positions, other characters among the positions on both sides of the
// point, digits beyond the positions, and more decimals than a double holds.
TEST(FormatPicture, CommasAndCharactersAmongThePositionsStandInTheirPlaces)
{
    // A comma groups digits only between digit positions; anywhere else it stands as written. A
    // picture with no digit positions, such as "abc" or an empty one, gets the whole number
    // appended. Thirty decimals print the exact binary value of 1/3, and -0.0 shows no sign.
    checkPictures({
        {1234567, ",##0", ",1234567"},
        {1234567, "#,##0,", "1,234,567,"},
        {1234567, "#,#-#0", "1,234,5-67"},
        {1234567, "x#,##0y", "x1,234,567y"},
        {-1234567, "(#,##0)", "-(1,234,567)"},
        {12.5, "#0.0x0", "12.5x0"},
        {12.5, "#0.#x#", "12.5x"},
        {12, "#0.#x#", "12.x"},
        {0.001, "#.###", ".001"},
        {0.5, ".00", ".50"},
        {25, ".00", "25.00"},
        {7, "abc", "abc7"},
        {7, "", "7"},
        {1.0 / 3, "0.000000000000000000000000000000", "0.333333333333333314829616256247"},
        {-0.0, "0.00", "0.00"},
        {1e300, "0",
         "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368953234970799945081119038967640880074652742780142494579258788820056842838115669472196386865459400540160"},
        {1234.5, "#,##0.00 $", "1,234.50 $"},
    });
}

TEST(FormatPicture, CurrencyIsUnitedStatesForm)
{
    // The whole picture "Currency" gives '$', comma groups and two decimals, with halves rounded
    // up. formatCurrency gives the same text.
    checkPictures({
        {1234.5, "Currency", "$1,234.50"},
        {-5, "Currency", "-$5.00"},
        {0, "Currency", "$0.00"},
        {13.125, "Currency", "$13.13"},
    });
    EXPECT_EQ(formatCurrency(1234567.891), QStringLiteral("$1,234,567.89"));
    EXPECT_EQ(formatCurrency(-0.5), QStringLiteral("-$0.50"));
}

// The summary's money boxes hold "Currency" texts; printing reads them back.
TEST(MoneyValue, ReadsBackTheCurrencyForm)
{
    struct Case { const char* text; double expected; };
    // moneyValue reads the Currency form back, ignoring '$' and commas. A text with no number
    // gives 0.
    const std::vector<Case> cases = {
        {"$1,234.50", 1234.5},         {"$0.00", 0},      {"$5.00", 5},     {"-$5.00", -5},
        {"$1,234,567.89", 1234567.89}, {"$13.13", 13.13}, {"-$0.50", -0.5}, {"12.5", 12.5},
        {"", 0},                       {"abc", 0},        {"$", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text=\"" << c.text << "\"");
        EXPECT_EQ(moneyValue(QString::fromLatin1(c.text)), c.expected);
    }
}

TEST(FormatTextPicture, FillsPositions)
{
    struct Case { const char* text; const char* picture; const char* expected; };
    // '@' positions are filled with the text aligned right and padded with blanks on the left; a
    // leading '!' aligns it left instead. Text longer than the positions is kept whole and never
    // cut. Other characters stand in their places.
    const std::vector<Case> cases = {
        {"ab", "@@@@@", "   ab"},
        {"ab", "!@@@@@", "ab   "},
        {"abcd", "@@", "abcd"},
        {"abcd", "!@@", "abcd"},
        {"abc", "@@@", "abc"},
        {"", "@@@", "   "},
        {"", "!@@@", "   "},
        {"ab", "(@@@)", "( ab)"},
        {"ab", "!(@@@)", "(ab )"},
        {"abc", "!@@@", "abc"},
        {"ab", "@", "ab"},
        {"ab", "!@", "ab"},
        {"", "@", " "},
        {"", "!@", " "},
        {"ab", "!", "ab"},
        {"ab", "", "ab"},
        {"a", "!@@@@@@@@@@@@@@@@@@@@", "a                   "},
        {"abcdefghijklmnopqrstu", "!@@@@@@@@@@@@@@@@@@@@", "abcdefghijklmnopqrstu"},
        {"abcdefghijklmnopqrstuv", "!@@@@@@@@@@@@@@@@@@@@", "abcdefghijklmnopqrstuv"},
        {"abcdefghijklmnopqrstuv", "@@@@@@@@@@@@@@@@@@@@@", "abcdefghijklmnopqrstuv"},
        {"ab", "!@@@@@@@@@@@@@@@@@@@@", "ab                  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text=\"" << c.text << "\" picture=\"" << c.picture
                                        << "\"");
        EXPECT_EQ(formatTextPicture(QString::fromLatin1(c.text), QString::fromLatin1(c.picture)),
                  QString::fromLatin1(c.expected));
    }
}

// A German locale writes "1.234,50"; none of these texts may follow it.
class NumbersUnderGermanLocale : public testing::Test {
protected:
    void SetUp() override
    {
        // Both Qt's default locale and the C locale name are saved, so TearDown can restore them.
        // If no C locale name is reported, "C" is restored.
        savedQt_ = QLocale();
        if (const char* current = std::setlocale(LC_ALL, nullptr))
            savedC_ = current;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Several common German locale names are tried in turn. If none is installed, only Qt's
        // default changes and the test still runs.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_ALL, name))
                break;
        }
    }
    void TearDown() override
    {
        QLocale::setDefault(savedQt_);
        std::setlocale(LC_ALL, savedC_.c_str());
    }

private:
    QLocale savedQt_;
    std::string savedC_ = "C";
};

TEST_F(NumbersUnderGermanLocale, TextsStayInOneForm)
{
    EXPECT_EQ(formatPicture(1234567.891, "$#,##0.00"), QStringLiteral("$1,234,567.89"));
    EXPECT_EQ(formatCurrency(-1234.5), QStringLiteral("-$1,234.50"));
    EXPECT_EQ(formatPicture(0.125, "0.00"), QStringLiteral("0.13"));
    EXPECT_EQ(plainNumberText(2.5, Precision::Single), QStringLiteral("2.5"));
    EXPECT_EQ(plainNumberText(1234567.5, Precision::Double), QStringLiteral("1234567.5"));
    EXPECT_EQ(signedNumberText(0.25, Precision::Double), QStringLiteral(" 0.25"));
    EXPECT_EQ(leadingNumber(QStringLiteral("3.5")), 3.5);
    // leadingNumber stops at the comma, so "3,5" gives 3, and cellNumber gives no number for it.
    // Both read the same way as under the "C" locale.
    EXPECT_EQ(leadingNumber(QStringLiteral("3,5")), 3);
    EXPECT_EQ(cellNumber(QStringLiteral("3.5")), 3.5);
    EXPECT_EQ(cellNumber(QStringLiteral("3,5")), std::nullopt);
}

}  // namespace
}  // namespace qv
