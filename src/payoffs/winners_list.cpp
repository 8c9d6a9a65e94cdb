#include "payoffs/winners_list.h"

#include <algorithm>

#include "common/numbers.h"
#include "payoffs/payout_rounding.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

const QString NamePicture = QStringLiteral("!") + QString(winners::NameWidth, QLatin1Char('@'));

QString rosterName(const Table2<FieldValue>& bettors, int n)
{
    if (n > bettors.rows()) return QString();
    return bettors(n, 2).toText();
}

void printLine(const QString& text)
{
    Printer::item(text);
    Printer::endLine();
}

}  // namespace

float bettorPayout(const Table2<float>& tickets, int n, const PayoffRates& rates)
{
    double payout = 0;
    for (int column = 2; column <= TicketColumns; ++column)
        payout += static_cast<double>(tickets(n, column)) * static_cast<double>(rates.ofColumn(column));
    return static_cast<float>(payout);
}

QString winnerName(int bettor, const QString& name)
{
    if (name.trimmed().isEmpty()) return QStringLiteral("Bettor %1").arg(bettor);
    return name;
}

QString winnerLineText(const QString& name, double payout)
{
    return formatTextPicture(name, NamePicture) + formatPicture(payout, winners::AmountPicture);
}

QString winnersTotalLine(double total)
{
    return QStringLiteral("TOTAL") + QString(10, QLatin1Char(' ')) + formatPicture(total, winners::AmountPicture);
}

QStringList WinnersList::lines() const
{
    QStringList all;
    for (const WinnerLine& w : winners) all << w.text;
    all << winners::BlankLine << totalLine;
    return all;
}

WinnersList listWinners(const Table2<float>& tickets, const PayoffRates& rates, int roundIndex,
                        const Table2<FieldValue>& bettors, Table2<FieldValue>& payoffList)
{
    for (int n = 1; n <= payoffList.rows(); ++n) {
        payoffList(n, 1) = FieldValue::number(0);
        payoffList(n, 2) = FieldValue::text(QString());
        payoffList(n, 3) = FieldValue::number(0);
    }

    // In order of bettor number: PayoffList, and the winners to list.
    WinnersList list;
    for (int n = 1; n <= tickets.rows(); ++n) {
        float held = 0;
        for (int column = 2; column <= TicketColumns; ++column) held = held + tickets(n, column);
        if (held == 0) continue;

        const float rounded = RoundPayout(bettorPayout(tickets, n, rates), roundIndex);
        const QString name = winnerName(n, rosterName(bettors, n));
        payoffList(n, 1) = FieldValue::number(1);
        payoffList(n, 2) = FieldValue::text(name);
        payoffList(n, 3) = FieldValue::number(rounded);
        if (rounded > 0) {
            list.winners.push_back(WinnerLine{n, name, rounded, QString()});
            list.total += rounded;
        }
    }

    std::sort(list.winners.begin(), list.winners.end(), [](const WinnerLine& a, const WinnerLine& b) {
        if (a.payout != b.payout) return a.payout < b.payout;
        return a.bettor > b.bettor;
    });
    // Equal payouts stand together: each is formatted once.
    QString payoutText;
    for (size_t i = 0; i < list.winners.size(); ++i) {
        WinnerLine& w = list.winners[i];
        if (i == 0 || w.payout != list.winners[i - 1].payout)
            payoutText = formatPicture(w.payout, winners::AmountPicture);
        w.text = formatTextPicture(w.name, NamePicture) + payoutText;
    }
    list.totalLine = winnersTotalLine(list.total);
    return list;
}

void printWinnersList(const WinnersList& list)
{
    // The size is set before the name.
    Printer::setFontSize(winners::PrintFontSize);
    Printer::setFontName(winners::PrintFontName);
    Printer::item(QStringLiteral("BETTOR NAME"));
    Printer::column(winners::NameWidth);
    printLine(QStringLiteral("AMOUNT"));
    for (const WinnerLine& w : list.winners) printLine(w.text);
    printLine(winners::BlankLine);
    printLine(winners::BlankLine);
    Printer::item(QStringLiteral("TOTAL PAID"));
    Printer::column(winners::NameWidth);
    printLine(formatPicture(list.total, winners::AmountPicture));
    Printer::endDoc();
}

}  // namespace qv
