#include "payoffs/paying.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "payoffs/payout_rounding.h"
#include "platform/printer.h"
#include "platform/testing/recording_printer.h"

namespace qv {
namespace {

using platform::PrintFont;
using platform::Printer;
using platform::RecordingPrinter;

using Six = std::array<float, 6>;

// Bettor 3 of five holds the stakes under test; every other row holds 999
// in each column, so that a payment read from the wrong row shows.
class BettorPaymentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tickets_.resize(5, TicketColumns);
        tickets_.fill(999);
    }

    BettorPayment pay(const Six& stakes, const Six& rates, int roundIndex = 1)
    {
        tickets_(3, 1) = 3;
        for (int c = 0; c < 6; ++c) tickets_(3, c + 2) = stakes[c];
        return bettorPayment(tickets_, 3, PayoffRates::fromValues(rates), roundIndex);
    }

    Table2<float> tickets_;
};

TEST_F(BettorPaymentTest, EachStakePaysAtTheRateOfItsOwnCategory)
{
    // Powers of ten against powers of two: any stake paid at another
    // category's rate changes a digit of the sums.
    const BettorPayment p = pay({1, 10, 100, 1000, 10000, 100000}, {1, 2, 4, 8, 16, 32});
    EXPECT_EQ(p.stakes, (Six{1, 10, 100, 1000, 10000, 100000}));
    EXPECT_EQ(p.payouts, (Six{1, 20, 400, 8000, 160000, 3200000}));
    EXPECT_EQ(p.first, 421);
    EXPECT_EQ(p.second, 168000);
    EXPECT_EQ(p.third, 3200000);
    EXPECT_EQ(p.total, 3368421);
    EXPECT_EQ(p.rounded, 3368421);
}

// Each payout goes to 1/10000 on its own before the horse's sum: three
// payouts of 1.23456 make 3.7038 (not 3.7037), two of 0.00004 make 0 (not
// 0.0001).
TEST_F(BettorPaymentTest, EachPayoutIsTakenToTenThousandthsBeforeTheHorseIsSummed)
{
    const BettorPayment p = pay({1, 1, 1, 1, 1, 1}, {1.23456f, 1.23456f, 1.23456f, 0.00004f, 0.00004f, 2.00007f});
    EXPECT_EQ(p.first, 3.7038f);
    EXPECT_EQ(p.second, 0);
    EXPECT_EQ(p.third, 2.0001f);
    EXPECT_EQ(p.total, 5.7039f);
    // The boxes show the payouts themselves.
    EXPECT_EQ(paymentBoxTexts(p), (std::array<QString, 6>{"$1.23", "$1.23", "$1.23", "$0.00", "$0.00", "$2.00"}));
}

TEST_F(BettorPaymentTest, AWinnerOfOnlyAShowBetOnTheThirdHorse)
{
    const BettorPayment p = pay({0, 0, 0, 0, 0, 2}, {2.6f, 1.5f, 1.2f, 3.1f, 2.2f, 1.7f});
    EXPECT_EQ(paymentBoxTexts(p), (std::array<QString, 6>{"$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$3.40"}));
    EXPECT_EQ(p.first, 0);
    EXPECT_EQ(p.second, 0);
    EXPECT_EQ(p.third, 3.4f);
    EXPECT_EQ(p.total, 3.4f);
}

TEST_F(BettorPaymentTest, BoxTextsAreCurrencyWithThousandsGrouped)
{
    const BettorPayment p = pay({2, 1, 3, 100, 1, 4}, {2.6f, 0.125f, 1.05f, 12.345f, 0, 0.5f});
    EXPECT_EQ(paymentBoxTexts(p),
              (std::array<QString, 6>{"$5.20", "$0.13", "$3.15", "$1,234.50", "$0.00", "$2.00"}));
}

// The total is rounded to the step in double precision: a total held just
// below a half step or a threshold as a float goes down here, while the
// winners list (single precision) sends it up.
TEST_F(BettorPaymentTest, TheTotalIsRoundedToTheStepInDoublePrecision)
{
    struct Case {
        int roundIndex;
        float total;
        double rounded;
        float inTheList;
    };
    const std::vector<Case> cases = {
        {2, 0.35f, 0.3, 0.4f},
        {3, 1.13f, 1.0, 1.25f},
        {2, 12.34f, 12.3, 12.3f},
        {3, 7.63f, 7.75, 7.75f},
        {4, 7.25f, 7.5, 7.5f},
        {4, 7.74f, 7.5, 7.5f},
        {5, 12.5f, 13, 13},
        {5, 12.49f, 12, 12},
        // Step "0.01" leaves the total as it is.
        {1, 12.345f, static_cast<double>(12.345f), 12.345f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.roundIndex << ", total " << c.total);
        // The whole total as the payout of $1 to win.
        const BettorPayment p = pay({1, 0, 0, 0, 0, 0}, {c.total, 0, 0, 0, 0, 0}, c.roundIndex);
        EXPECT_EQ(p.total, c.total);
        EXPECT_DOUBLE_EQ(p.rounded, c.rounded);
        EXPECT_EQ(RoundPayout(p.total, c.roundIndex), c.inTheList);
    }
}

TEST(ToTenThousandths, RoundsToTheNearestTenThousandthInSinglePrecision)
{
    struct Case {
        double amount;
        float result;
    };
    const std::vector<Case> cases = {
        {1.23456, 1.2346f}, {1.23454, 1.2345f}, {0.00004, 0}, {0.00006, 0.0001f},
        {5.2, 5.2f},        {0, 0},             {3368421, 3368421},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(toTenThousandths(c.amount), c.result);
    }
}

// ------------------------------------------------------------ the block

// A line with each text placed at its 1-based column after `start`.
QString placed(const QString& start, const std::vector<std::pair<int, QString>>& items)
{
    QString line = start;
    for (const auto& [column, text] : items) {
        EXPECT_LE(line.size(), column - 1) << "overlap at column " << column;
        line = line.leftJustified(column - 1, u' ') + text;
    }
    return line;
}

const QString BetPaidTitles =
    QStringLiteral("                        Bet       Paid      Bet       Paid      Bet       Paid");

class PaymentBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Printer::reset();
        tickets_.resize(2, TicketColumns);
    }
    void TearDown() override { Printer::reset(); }

    BettorPayment pay(const Six& stakes, const Six& rates)
    {
        for (int c = 0; c < 6; ++c) tickets_(2, c + 2) = stakes[c];
        return bettorPayment(tickets_, 2, PayoffRates::fromValues(rates), 1);
    }

    RecordingPrinter printer_;
    Table2<float> tickets_;
};

TEST_F(PaymentBlockTest, SixLinesWithEachStakeAndPayoutUnderItsTitles)
{
    EXPECT_EQ(placed(QString(), {{25, "Bet"}, {35, "Paid"}, {45, "Bet"}, {55, "Paid"}, {65, "Bet"}, {75, "Paid"}}),
              BetPaidTitles);

    const PrintFont font{QStringLiteral("Arial"), 10, false};
    Printer::setFont(font);
    const BettorPayment p = pay({2, 2.5f, 0.1f, 10, 0, 1}, {2.6f, 1.5f, 1.2f, 3.1f, 2.2f, 1.8f});
    const std::array<QString, 6> texts = paymentBoxTexts(p);
    printPaymentBlock(QStringLiteral("LEE                 43.00"),
                      {"  5 SEA BISCUIT", " 12 WAR ADMIRAL", "  3 SECRETARIAT"}, p, texts);

    // The block leaves the job open and the font as it was.
    EXPECT_EQ(printer_.jobs(), 0);
    EXPECT_TRUE(Printer::jobOpen());
    EXPECT_EQ(Printer::font(), font);
    Printer::endDoc();
    ASSERT_EQ(printer_.jobs(), 1);
    EXPECT_EQ(printer_.lines(0),
              (QStringList{
                  RecordingPrinter::fontEntry(font),
                  "Bettor Name: LEE                 43.00",
                  BetPaidTitles,
                  placed("  5 SEA BISCUIT",
                         {{25, " 2"}, {35, "$5.20"}, {45, " 2.5"}, {55, "$3.75"}, {65, " 0.1"}, {75, "$0.12"}}),
                  placed(" 12 WAR ADMIRAL", {{45, " 10"}, {55, "$31.00"}, {65, " 0"}, {75, "$0.00"}}),
                  placed("  3 SECRETARIAT", {{65, " 1"}, {75, "$1.80"}}),
                  " ",
              }));
}

TEST_F(PaymentBlockTest, TheBlocksOfSeveralPaymentsCollectInOneJob)
{
    const BettorPayment p = pay({2, 0, 0, 0, 0, 0}, {2.6f, 0, 0, 0, 0, 0});
    const std::array<QString, 3> finishers = {"  1 A", "  2 B", "  3 C"};
    printPaymentBlock(QStringLiteral("ANN                 05.20"), finishers, p, paymentBoxTexts(p));
    printPaymentBlock(QStringLiteral("BOB                 05.20"), finishers, p, paymentBoxTexts(p));
    EXPECT_EQ(printer_.jobs(), 0);
    Printer::endDoc();
    ASSERT_EQ(printer_.jobs(), 1);
    const QStringList lines = printer_.textLines(0);
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines.at(0), QStringLiteral("Bettor Name: ANN                 05.20"));
    EXPECT_EQ(lines.at(5), QStringLiteral(" "));
    EXPECT_EQ(lines.at(6), QStringLiteral("Bettor Name: BOB                 05.20"));
    EXPECT_EQ(lines.at(11), QStringLiteral(" "));
}

// A coupled entry's box text may reach past column 25: the stakes and
// payouts then start on the next line at their columns.
TEST_F(PaymentBlockTest, AFinisherTextPastColumnTwentyFivePutsItsStakesOnTheNextLine)
{
    const BettorPayment p = pay({2, 0, 0, 4, 0, 0}, {2.6f, 0, 0, 1.5f, 0, 0});
    const QString coupled = QStringLiteral("1-SEA BISCUIT,1A-WAR ADMIRAL,");
    const QString longSecond = QStringLiteral("2-LONG NAMED HORSE,2B-ANOTHER LONG ONE,2C-X,");  // 44 characters
    printPaymentBlock(QStringLiteral("LEE                 11.20"), {coupled, longSecond, "  3 C"}, p,
                      paymentBoxTexts(p));
    Printer::endDoc();
    ASSERT_EQ(printer_.jobs(), 1);
    EXPECT_EQ(printer_.textLines(0),
              (QStringList{
                  "Bettor Name: LEE                 11.20",
                  BetPaidTitles,
                  coupled,
                  placed(QString(),
                         {{25, " 2"}, {35, "$5.20"}, {45, " 0"}, {55, "$0.00"}, {65, " 0"}, {75, "$0.00"}}),
                  // 44 characters end just before column 45: the line goes on.
                  placed(longSecond, {{45, " 4"}, {55, "$6.00"}, {65, " 0"}, {75, "$0.00"}}),
                  placed("  3 C", {{65, " 0"}, {75, "$0.00"}}),
                  " ",
              }));
}

}  // namespace
}  // namespace qv
