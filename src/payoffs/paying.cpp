#include "payoffs/paying.h"

#include "common/numbers.h"
#include "payoffs/payout_rounding.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

// The payout of each category sits beside its stake: first horse win,
// place, show; second horse place, show; third horse show.
constexpr int StakeColumns[6] = {25, 45, 65, 45, 65, 65};
constexpr int Spacing = 10;  // from a stake to its payout

// An amount in whole ten-thousandths of a dollar, so that such amounts add
// exactly.
long long tenThousandths(double amount)
{
    return roundToWhole(finiteNumber(amount * 10000));
}

void at(int column, const QString& text)
{
    Printer::column(column);
    Printer::item(text);
}

}  // namespace

float toTenThousandths(double amount)
{
    return singleNumber(static_cast<double>(tenThousandths(amount)) / 10000);
}

BettorPayment bettorPayment(const Table2<float>& tickets, int n, const PayoffRates& rates, int roundIndex)
{
    BettorPayment p;
    for (int c = 0; c < 6; ++c) {
        p.stakes[c] = tickets(n, c + 2);
        p.payouts[c] = singleNumber(double(rates.ofColumn(c + 2)) * p.stakes[c]);
    }
    const auto sum = [&](std::initializer_list<int> columns) {
        long long s = 0;
        for (int c : columns) s += tenThousandths(p.payouts[c]);
        return singleNumber(static_cast<double>(s) / 10000);
    };
    p.first = sum({0, 1, 2});
    p.second = sum({3, 4});
    p.third = sum({5});
    p.total = toTenThousandths(double(p.first) + p.second + p.third);
    p.rounded = RoundPayoutWide(p.total, roundIndex);
    return p;
}

std::array<QString, 6> paymentBoxTexts(const BettorPayment& p)
{
    std::array<QString, 6> texts;
    for (int c = 0; c < 6; ++c) texts[c] = formatCurrency(p.payouts[c]);
    return texts;
}

void printPaymentBlock(const QString& winnerLine, const std::array<QString, 3>& finisherTexts,
                       const BettorPayment& p, const std::array<QString, 6>& payoutTexts)
{
    Printer::item(QStringLiteral("Bettor Name: ") + winnerLine);
    Printer::endLine();
    for (int column = 25; column <= 75; column += 2 * Spacing) {
        at(column, QStringLiteral("Bet"));
        at(column + Spacing, QStringLiteral("Paid"));
    }
    Printer::endLine();
    // Row of each finisher: the categories it was paid in.
    const std::array<std::initializer_list<int>, 3> rows = {{{0, 1, 2}, {3, 4}, {5}}};
    for (int f = 0; f < 3; ++f) {
        Printer::item(finisherTexts[f]);
        for (int c : rows[f]) {
            at(StakeColumns[c], signedNumberText(p.stakes[c], Precision::Single));
            at(StakeColumns[c] + Spacing, payoutTexts[c]);
        }
        Printer::endLine();
    }
    Printer::item(QStringLiteral(" "));
    Printer::endLine();
}

}  // namespace qv
