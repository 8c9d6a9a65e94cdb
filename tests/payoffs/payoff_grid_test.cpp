#include "payoffs/payoff_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/state.h"
#include "platform/printer.h"
#include "platform/testing/recording_printer.h"

namespace qv {

void PrintTo(const PayoffGridRow& r, std::ostream* os)
{
    *os << "{" << r.number.toStdString() << "|" << r.name.toStdString() << "|" << r.amount.toStdString() << "}";
}

namespace {

using Rows = std::vector<PayoffGridRow>;

// A payoff list of 12 bettor numbers with these winners (number, name, payout).
Table2<FieldValue> payoffList(const std::vector<std::tuple<int, QString, double>>& winners)
{
    Table2<FieldValue> t(12, 3);
    for (int n = 1; n <= 12; ++n) {
        t(n, 1) = FieldValue::number(0);
        t(n, 2) = FieldValue::text(QString());
        t(n, 3) = FieldValue::number(0);
    }
    for (const auto& [n, name, payout] : winners) {
        t(n, 1) = FieldValue::number(1);
        t(n, 2) = FieldValue::text(name);
        t(n, 3) = FieldValue::number(payout);
    }
    return t;
}

TEST(PayoffGrid, RowsInBettorOrderWithABlankRowAndTheTotal)
{
    const Rows rows = payoffGridRows(payoffList({{7, "SMITH", 5}, {2, "JONES", 1234.5}, {12, "BROWN", 0}}), 12);
    EXPECT_EQ(rows, (Rows{{"", "", ""},
                          {"2", "JONES", "1234.50"},
                          {"7", "SMITH", "5.00"},
                          {"12", "BROWN", "0.00"},
                          {"", "ZZ-TOTAL", "1239.50"}}));
    EXPECT_EQ(payoffGridRows(payoffList({}), 12), (Rows{{"", "", ""}, {"", "ZZ-TOTAL", "0.00"}}));
    // Only the rows up to the capacity are read.
    EXPECT_EQ(payoffGridRows(payoffList({{12, "BROWN", 3}}), 11), (Rows{{"", "", ""}, {"", "ZZ-TOTAL", "0.00"}}));
}

TEST(PayoffGrid, Sorts)
{
    const Rows loaded = payoffGridRows(
        payoffList({{1, "ZZZ-TOP", 3}, {2, "ADAMS", 12}, {3, "ADAMS", 2.5}, {4, "007", 40}, {5, "brown", 0}}), 12);

    Rows byName = loaded;
    sortGridByName(byName);
    // The blank row first, a name that reads as a number before the texts,
    // equal names by amount, lower case after upper case, and a name after
    // "ZZ-TOTAL" below the total row.
    EXPECT_EQ(byName, (Rows{{"", "", ""},
                            {"4", "007", "40.00"},
                            {"3", "ADAMS", "2.50"},
                            {"2", "ADAMS", "12.00"},
                            {"", "ZZ-TOTAL", "57.50"},
                            {"1", "ZZZ-TOP", "3.00"},
                            {"5", "brown", "0.00"}}));

    Rows byAmount = loaded;
    sortGridByAmount(byAmount);
    // Amounts as numbers (12 after 3), the blank row counting 0 and first.
    EXPECT_EQ(byAmount, (Rows{{"", "", ""},
                              {"5", "brown", "0.00"},
                              {"3", "ADAMS", "2.50"},
                              {"1", "ZZZ-TOP", "3.00"},
                              {"2", "ADAMS", "12.00"},
                              {"4", "007", "40.00"},
                              {"", "ZZ-TOTAL", "57.50"}}));
}

// A name that only the C library would take for a number that is not finite
// ("nan", "inf") sorts as the text it is, so the order stays a true order.
TEST(PayoffGrid, NamesThatAreNoFiniteNumberSortAsTexts)
{
    Rows byName = payoffGridRows(payoffList({{1, "nan", 1}, {2, "inf", 2}, {3, "42", 3}, {4, "ADAMS", 4}}), 12);
    sortGridByName(byName);
    EXPECT_EQ(byName, (Rows{{"", "", ""},
                            {"3", "42", "3.00"},
                            {"4", "ADAMS", "4.00"},
                            {"", "ZZ-TOTAL", "10.00"},
                            {"2", "inf", "2.00"},
                            {"1", "nan", "1.00"}}));
}

// Each row's keys are taken once before the sort; the order must be the one
// the cells compared pair by pair give. Blanks around a name make no other
// number of it but a different text, a blank name counts as empty, "1e1" is
// ten and "-0" zero, "nan", "inf" and "1e999" are texts; equal names go by
// amount ("  7.00" as 7) and rows equal in both keep their order.
TEST(PayoffGrid, SortKeysTakenOnceOrderAsTheCellsDo)
{
    const Rows loaded = {{"", "", ""},
                         {"1", " ADAMS", "3.00"},
                         {"2", "ADAMS", "12.00"},
                         {"3", "ADAMS ", "2.00"},
                         {"4", "ADAMS", "  7.00"},
                         {"5", "  ", "1.00"},
                         {"6", " 7", "4.00"},
                         {"7", "7", "3.00"},
                         {"8", "1e1", "1.00"},
                         {"9", "-0", "2.00"},
                         {"10", "0", "1.00"},
                         {"11", "nan", "5.00"},
                         {"12", "inf", "5.00"},
                         {"13", "1e999", "5.00"},
                         {"14", "ADAMS", "7.00"},
                         {"15", "ADAMS", "12"},
                         {"16", "ADAMS", ""},
                         {"17", "ADAMS", "x"},
                         {"18", "", "x"},
                         {"", "ZZ-TOTAL", "70.00"}};
    Rows byName = loaded;
    sortGridByName(byName);
    std::vector<std::string> numbers;
    for (const PayoffGridRow& r : byName) numbers.push_back(r.number.toStdString());
    EXPECT_EQ(numbers, (std::vector<std::string>{"", "5", "18", "10", "9", "7", "6", "8", "1", "13", "16", "4", "14", "2",
                                                 "15", "17", "3", "", "12", "11"}));

    Rows byAmount = loaded;
    sortGridByAmount(byAmount);
    numbers.clear();
    for (const PayoffGridRow& r : byAmount) numbers.push_back(r.number.toStdString());
    EXPECT_EQ(numbers, (std::vector<std::string>{"", "16", "17", "18", "5", "8", "10", "3", "9", "1", "7", "6", "11", "12",
                                                 "13", "4", "14", "2", "15", ""}));
}

// "$ Sort" reads each amount's leading number: a sign, blanks before it and
// a text after it allowed, a missing number 0. Equal values keep their rows'
// order however they are written ("-0", "0.00", "", "x" and a number too
// small to hold are all 0); a number too large to hold is above or below
// every other.
TEST(PayoffGrid, AmountSortOrdersLeadingNumbersAndKeepsTiesInOrder)
{
    const QString huge = QStringLiteral("9").repeated(400);
    const QString tiny = QStringLiteral("0.") + QStringLiteral("0").repeated(400) + QStringLiteral("1");
    struct Case {
        const char* what;
        std::vector<QString> amounts;  // of rows "1", "2", ... in turn
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"zeros written every way", {"0.00", "-0", "", "x", "-0.00", "0", "+0", tiny, "."},
         {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"signs, blanks and trailing text",
         {"-3.00", " 5", "\t1", ".5", "5.", "-.25", "+2", "2x", "-3", "1.5.5", "- 4"},
         {"1", "9", "6", "11", "4", "3", "10", "7", "8", "2", "5"}},
        {"beyond a double", {"1.00", "-" + huge, huge, "-1.00", huge, "-" + huge},
         {"2", "6", "4", "1", "3", "5"}},
        {"one amount throughout", {"7.00", "7.00", "7", "7.000", " 7"}, {"1", "2", "3", "4", "5"}},
        {"two rows", {"2.00", "1.00"}, {"2", "1"}},
        {"one row", {"2.00"}, {"1"}},
    };
    for (const Case& c : cases) {
        Rows rows;
        for (size_t i = 0; i < c.amounts.size(); ++i) rows.push_back({QString::number(i + 1), "NAME", c.amounts[i]});
        sortGridByAmount(rows);
        std::vector<std::string> numbers;
        for (const PayoffGridRow& r : rows) numbers.push_back(r.number.toStdString());
        EXPECT_EQ(numbers, c.order) << c.what;
    }
}

// Many rows over few amounts, of either sign and of every size, so that
// every byte of the values takes part: the order is the stable one by value.
TEST(PayoffGrid, AmountSortOfManyRowsIsTheStableOrderByValue)
{
    std::mt19937 rng(5);
    const double scales[] = {0.01, 1, 1000, 1e9, 1e14};
    std::uniform_int_distribution<int> scale(0, 4), digits(-50, 50);
    Rows rows;
    std::vector<std::pair<double, std::string>> expected;
    for (int n = 1; n <= 3000; ++n) {
        const double amount = digits(rng) * scales[scale(rng)];
        const QString text = QString::number(amount, 'f', 2);
        rows.push_back({QString::number(n), "NAME", text});
        expected.emplace_back(text.toDouble(), std::to_string(n));
    }
    std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    sortGridByAmount(rows);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].number.toStdString(), expected[i].second) << "at " << i;
}

// "Alpha Sort" over the cases where names or amounts tie in one way and
// not in another: numbers written differently with one value, texts that
// share their first characters or are a start of one another, characters
// beyond the basic plane against those just below them, amounts that are
// blank, texts or numbers. Rows equal in name and amount keep their order.
TEST(PayoffGrid, NameSortOrdersTiesAsThePairwiseComparison)
{
    const QString beyond = QString::fromUcs4(U"A\U00010000");  // a surrogate pair after "A"
    const QString below = QStringLiteral("A") + QChar(0xE000);
    const QString nul = QStringLiteral("ADAM") + QChar(0) + QStringLiteral("S");
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> rows;  // name and amount of rows "1", "2", ... in turn
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"one name, amounts as numbers",
         {{"ADAMS", "12.00"}, {"ADAMS", "2.50"}, {"ADAMS", "  2.5"}, {"ADAMS", "-1.00"}, {"ADAMS", "2.50"}},
         {"4", "2", "3", "5", "1"}},
        {"amounts blank, text and number",
         {{"ADAMS", "x"}, {"ADAMS", ""}, {"ADAMS", "0.00"}, {"ADAMS", " "}, {"ADAMS", "-0"}, {"ADAMS", "A"}},
         {"2", "4", "3", "5", "6", "1"}},
        {"names that are one number",
         {{"1", "3.00"}, {"1.0", "2.00"}, {" 1", "1.00"}, {"-0", "5.00"}, {"0", "4.00"}, {"-2", "9.00"}, {"1e0", "2.00"}},
         {"6", "5", "4", "3", "2", "7", "1"}},
        {"texts sharing their start",
         {{"ADAMSON", "1.00"}, {"ADAMS", "2.00"}, {"ADAM", "3.00"}, {nul, "4.00"}, {"ADAMS ", "5.00"}, {"ADAMSA", "6.00"},
          {"ADA", "7.00"}, {"ADAMSa", "8.00"}},
         {"7", "3", "4", "2", "5", "6", "1", "8"}},
        {"beyond the basic plane",
         {{below, "1.00"}, {beyond, "1.00"}, {"A", "1.00"}, {"B", "1.00"}, {beyond, "0.50"}, {below, "0.50"}},
         {"3", "5", "2", "6", "1", "4"}},
        {"blank and empty names", {{"ZZ", "1.00"}, {"  ", "3.00"}, {"", "2.00"}, {"\t", "2.00"}}, {"3", "4", "2", "1"}},
        {"equal in both keep their order",
         {{"BOB", "1.00"}, {"AL", "1.00"}, {"BOB", "1.0"}, {"AL", "1"}, {"BOB", "1.00"}, {"AL", "x"}, {"AL", "x"}},
         {"2", "4", "6", "7", "1", "3", "5"}},
        {"one row", {{"BOB", "1.00"}}, {"1"}},
    };
    for (const Case& c : cases) {
        Rows rows;
        for (size_t i = 0; i < c.rows.size(); ++i) rows.push_back({QString::number(i + 1), c.rows[i].first, c.rows[i].second});
        sortGridByName(rows);
        std::vector<std::string> numbers;
        for (const PayoffGridRow& r : rows) numbers.push_back(r.number.toStdString());
        EXPECT_EQ(numbers, c.order) << c.what;
    }
}

// Many rows over few names (numbers and texts) and few amounts: the order is
// the stable one by name, numbers by value before texts, then by amount.
TEST(PayoffGrid, NameSortOfManyRowsIsTheStableOrderByNameThenAmount)
{
    std::mt19937 rng(11);
    const std::vector<QString> names = {"SMITH", "SMITHA", "SMIT", "JONES", "jones", "7", "07", "-3", "10", "ZZ-TOTAL"};
    std::uniform_int_distribution<int> name(0, int(names.size()) - 1), cents(-300, 300);
    Rows rows;
    struct Expected {
        int kind;  // 1 number, 2 text
        double number;
        QString text;
        double amount;
        std::string row;
    };
    std::vector<Expected> expected;
    for (int n = 1; n <= 3000; ++n) {
        const QString& nm = names[size_t(name(rng))];
        const double amount = cents(rng) / 100.0;
        rows.push_back({QString::number(n), nm, QString::number(amount, 'f', 2)});
        bool isNumber = false;
        const double value = nm.toDouble(&isNumber);
        expected.push_back({isNumber ? 1 : 2, isNumber ? value : 0, isNumber ? QString() : nm, amount, std::to_string(n)});
    }
    std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
        if (a.kind != b.kind) return a.kind < b.kind;
        if (a.number != b.number) return a.number < b.number;
        if (a.text != b.text) return a.text < b.text;
        return a.amount < b.amount;
    });
    sortGridByName(rows);
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].number.toStdString(), expected[i].row) << "at " << i;
}

class PayoffGridPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetState();
        platform::Printer::reset();
    }
    void TearDown() override { platform::Printer::reset(); }
    platform::RecordingPrinter printer;
};

// Every row prints in the grid's order, also a name sorted below the total
// row; the amount stands at column 30.
TEST_F(PayoffGridPrint, PrintsEveryRowInItsOrder)
{
    Rows rows = payoffGridRows(payoffList({{1, "ZZZ-TOP", 3}, {2, "ADAMS", 12}}), 12);
    sortGridByName(rows);
    printPayoffGrid(state().PrintReceipts, rows);

    ASSERT_EQ(printer.jobs(), 1);
    const QString pad = QString(29 - 11, ' ');
    EXPECT_EQ(printer.lines(0), (QStringList{"[font MS Sans Serif 8]",
                                             "BETTOR NAME" + pad + "AMOUNT",
                                             QString(29, ' '),  // the blank row: nothing printed
                                             "ADAMS" + QString(24, ' ') + "12.00",
                                             "ZZ-TOTAL" + QString(21, ' ') + "15.00",
                                             "ZZZ-TOP" + QString(22, ' ') + "3.00"}));
}

TEST_F(PayoffGridPrint, WithReceiptsOffTheJobStaysOpen)
{
    state().PrintReceipts = FieldValue::text(QStringLiteral("no"));
    printPayoffGrid(state().PrintReceipts, payoffGridRows(payoffList({{2, "ADAMS", 12}}), 12));
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_TRUE(platform::Printer::jobOpen());
}

}  // namespace
}  // namespace qv
