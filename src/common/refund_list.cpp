/*
 * Builds refund lists from bet stakes, turns them into text and prints them. refundLines sums the
 * stakes of each bettor number, names each total after the roster, then adds lines for numbers the
 * roster lacks. formatRefundList makes each line's name and currency text, and printRefundList
 * prints that text, so every line is formatted before any is printed.
 */
#include "common/refund_list.h"

#include <unordered_map>
#include <vector>

#include "common/numbers.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

const QString ColumnTitles = QStringLiteral("Bettor Name                  Amount");
const QString NamePicture = QStringLiteral("!@@@@@@@@@@@@@@@@@@@@");

}  // namespace

std::vector<RefundLine> refundLines(const std::vector<BettorEntry>& roster,
                                    const std::vector<std::pair<double, double>>& stakes)
{
    // Example: stakes (5,2), (7,3), (5,-2), (9,4) against roster rows 7 and 5 give totals 5=0,
    // 7=3, 9=4 and firstSeen 5, 7, 9. Row 7 gets a line of 3, row 5 gets none because its total is
    // 0, and 9 follows as a stranger line of 4.
    std::unordered_map<double, double> totals;
    std::vector<double> firstSeen;  // each bettor number once, in the order of the stakes
    for (const auto& [bettor, amount] : stakes) {
        const auto [it, added] = totals.try_emplace(bettor, 0.0);
        if (added) firstSeen.push_back(bettor);
        it->second += amount;
    }
    std::vector<RefundLine> lines;
    for (const auto& [number, name] : roster) {
        const auto it = totals.find(number);
        if (it == totals.end()) continue;
        // Only a nonzero total gets a line, and finiteNumber turns a total beyond range into the
        // error.
        if (it->second != 0) lines.push_back({name, finiteNumber(it->second)});
        // A second row with the same number is not refunded again, and the
        // number is no stranger.
        totals.erase(it);
    }
    // Stakes of numbers on no row: the cashier still has to pay them.
    for (const double number : firstSeen) {
        const auto it = totals.find(number);
        // Roster numbers were erased above, so only strangers with a nonzero total are left here.
        if (it == totals.end() || it->second == 0) continue;
        lines.push_back({QStringLiteral("Bettor ") + plainNumberText(number, Precision::Double),
                         finiteNumber(it->second)});
    }
    return lines;
}

std::vector<RefundLine> refundLines(const std::vector<BettorEntry>& roster,
                                    const std::vector<BetRecord>& bets,
                                    const std::function<bool(const BetRecord&)>& refunded)
{
    std::vector<std::pair<double, double>> stakes;
    for (const BetRecord& b : bets) {
        // Only the bets that the predicate picks count. Bettor and amount become doubles so that
        // both overloads share one summing path.
        if (refunded(b)) stakes.emplace_back(static_cast<double>(b.bettor), static_cast<double>(b.amount));
    }
    return refundLines(roster, stakes);
}

RefundListText formatRefundList(const QString& title, const std::vector<RefundLine>& lines)
{
    RefundListText list;
    list.title = title;
    list.lines.reserve(lines.size());
    for (const RefundLine& line : lines)
        list.lines.emplace_back(formatTextPicture(line.name, NamePicture), formatCurrency(line.total));
    return list;
}

void printRefundList(const RefundListText& list)
{
    Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false});
    Printer::line(list.title);
    Printer::line(QStringLiteral(" "));
    Printer::line(ColumnTitles);
    Printer::line(QStringLiteral(" "));
    for (const auto& [name, total] : list.lines) {
        Printer::item(name);
        Printer::zone();
        Printer::item(total);
        Printer::endLine();
    }
}

void printRefundList(const QString& title, const std::vector<RefundLine>& lines)
{
    // Because the whole list is formatted first, a total that fails stops the job before any line
    // reaches the printer.
    printRefundList(formatRefundList(title, lines));
}

}  // namespace qv
