#pragma once
// PAY WINNER: one winning bettor's payout per category and in total, its
// rounding to the event's step, and the bettor's printed block.
#include <QString>
#include <array>

#include "common/tables.h"
#include "payoffs/payoff_calc.h"

namespace qv {

namespace pay {
inline const QString Title = QStringLiteral("Pay winners");
inline const QString NotFoundMessage = QStringLiteral("Bettor name not found");
inline const QString PrintQuestion = QStringLiteral("Print Payoffs?");
}  // namespace pay

// A payout rounded to 1/10000 of a dollar, kept in single precision.
float toTenThousandths(double amount);

struct BettorPayment {
    // WinningTickets columns 2 to 7 of the bettor (the stakes) and what each
    // pays: the column times its rate, in single precision.
    std::array<float, 6> stakes{};
    std::array<float, 6> payouts{};
    float first = 0;   // W: the first horse's three payouts, each to 1/10000
    float second = 0;  // P: the second horse's two
    float third = 0;   // S: the third horse's
    float total = 0;   // T: W + P + S to 1/10000
    double rounded = 0;  // R: T rounded to the step in double precision
};

// The payment of bettor n from WinningTickets row n and the six rates;
// roundIndex as payoutRoundIndex gives it.
BettorPayment bettorPayment(const Table2<float>& tickets, int n, const PayoffRates& rates, int roundIndex);

// The six payout boxes' texts ("Currency"), in the order of the rates.
std::array<QString, 6> paymentBoxTexts(const BettorPayment& p);

// The bettor's block, six lines on the printer in its current font:
// "Bettor Name: " and the winner's line; the Bet/Paid titles at columns 25
// to 75; one line per finisher with its box text, each stake (a plain
// number with a sign position) and the payout box text beside it; a blank
// line. The job is not ended.
void printPaymentBlock(const QString& winnerLine, const std::array<QString, 3>& finisherTexts,
                       const BettorPayment& p, const std::array<QString, 6>& payoutTexts);

}  // namespace qv
