#pragma once
// The refund lists printed when bets are given back (a scratched horse, a
// deleted bettor, a race cleared): one line per bettor with the total
// refunded, under the roster's names, and a line of its own for each bettor
// number the roster does not hold, so that the lines add up to what is
// given back.
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "common/records.h"

namespace qv {

// One line of a refund list: a bettor and the total refunded.
struct RefundLine {
    QString name;
    double total = 0;
};

// The bettors of roster rows (in row order) whose stakes
// (bettor number, amount) add up to more or less than 0, with their totals,
// in roster order. A number held by several rows is listed once, on its
// first row. After the roster's lines, each bettor number on no row whose
// stakes do not add up to 0 gets a line named "Bettor " & the number (as the
// exotic payoff's refund list names them), in the order the stakes first
// show it. A total beyond range is error 6 (Overflow).
std::vector<RefundLine> refundLines(const std::vector<BettorEntry>& roster,
                                    const std::vector<std::pair<double, double>>& stakes);

// The same for the bets among `bets` that `refunded` picks.
std::vector<RefundLine> refundLines(const std::vector<BettorEntry>& roster,
                                    const std::vector<BetRecord>& bets,
                                    const std::function<bool(const BetRecord&)>& refunded);

// A refund list formatted for the printer: the title and each line's name
// in 20 characters and its total ("Currency"). Formatting fails (a total
// beyond range) before anything is printed.
struct RefundListText {
    QString title;
    std::vector<std::pair<QString, QString>> lines;  // name, total
};
RefundListText formatRefundList(const QString& title, const std::vector<RefundLine>& lines);

// The refund list on the printer ("MS Sans Serif" 8): the title, " ", the
// column titles, " ", then each line's name and its total at the next print
// zone. The job is not ended.
void printRefundList(const RefundListText& list);
void printRefundList(const QString& title, const std::vector<RefundLine>& lines);

}  // namespace qv
