#include "common/refund_list.h"

#include <unordered_map>

#include "common/numbers.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

const QString ColumnTitles = QStringLiteral("Bettor Name                  Amount");
const QString NamePicture = QStringLiteral("!@@@@@@@@@@@@@@@@@@@@");

void printLine(const QString& text)
{
    Printer::item(text);
    Printer::endLine();
}

}  // namespace

std::vector<RefundLine> refundLines(const std::vector<std::pair<double, QString>>& roster,
                                    const std::vector<std::pair<double, double>>& stakes)
{
    std::unordered_map<double, double> totals;
    for (const auto& [bettor, amount] : stakes) totals[bettor] += amount;
    std::vector<RefundLine> lines;
    for (const auto& [number, name] : roster) {
        const auto it = totals.find(number);
        if (it == totals.end()) continue;
        if (it->second != 0) lines.push_back({name, finiteNumber(it->second)});
        // A second row with the same number is not refunded again.
        totals.erase(it);
    }
    return lines;
}

std::vector<RefundLine> refundLines(const std::vector<std::pair<double, QString>>& roster,
                                    const std::vector<BetRecord>& bets,
                                    const std::function<bool(const BetRecord&)>& refunded)
{
    std::vector<std::pair<double, double>> stakes;
    for (const BetRecord& b : bets) {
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
    printLine(list.title);
    printLine(QStringLiteral(" "));
    printLine(ColumnTitles);
    printLine(QStringLiteral(" "));
    for (const auto& [name, total] : list.lines) {
        Printer::item(name);
        Printer::zone();
        Printer::item(total);
        Printer::endLine();
    }
}

void printRefundList(const QString& title, const std::vector<RefundLine>& lines)
{
    printRefundList(formatRefundList(title, lines));
}

}  // namespace qv
