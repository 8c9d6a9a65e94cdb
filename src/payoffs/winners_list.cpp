#include "payoffs/winners_list.h"

#include <algorithm>
#include <bit>

#include "common/numbers.h"
#include "common/radix_sort.h"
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

// A list line of this name and payout text, made in one piece.
QString lineText(const QString& name, const QString& payoutText)
{
    QString text;
    text.reserve(std::max<qsizetype>(name.size(), winners::NameWidth) + payoutText.size());
    appendTextPicture(text, name, NamePicture);
    text += payoutText;
    return text;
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
    return lineText(name, formatPicture(payout, winners::AmountPicture));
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

    // In order of bettor number: PayoffList, and the winners to list, each
    // with its place in the list as a key: the payout's bits above (a
    // positive float's bits order as its value), the bettor number turned
    // over below, so the higher number of a tie comes first. No two keys are
    // equal.
    WinnersList list;
    struct Place {
        quint64 key = 0;
        size_t from = 0;  // the winner's place in bettor order
    };
    std::vector<Place> places;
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
            const quint64 key = (quint64(std::bit_cast<quint32>(rounded)) << 32) | ~quint32(n);
            places.push_back(Place{key, list.winners.size()});
            list.winners.push_back(WinnerLine{n, name, rounded, QString()});
            list.total += rounded;
        }
    }

    // The winners moved to their places where they stand.
    stableSortByKey(places);
    std::vector<size_t> order(places.size());
    for (size_t i = 0; i < places.size(); ++i) order[i] = places[i].from;
    putInOrder(list.winners, std::move(order));
    std::vector<WinnerLine>& w = list.winners;

    // Equal payouts stand together: each is formatted once.
    QString payoutText;
    for (size_t i = 0; i < w.size(); ++i) {
        if (i == 0 || w[i].payout != w[i - 1].payout) payoutText = formatPicture(w[i].payout, winners::AmountPicture);
        w[i].text = lineText(w[i].name, payoutText);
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
    Printer::line(QStringLiteral("AMOUNT"));
    for (const WinnerLine& w : list.winners) Printer::line(w.text);
    Printer::line(winners::BlankLine);
    Printer::line(winners::BlankLine);
    Printer::item(QStringLiteral("TOTAL PAID"));
    Printer::column(winners::NameWidth);
    Printer::line(formatPicture(list.total, winners::AmountPicture));
    Printer::endDoc();
}

}  // namespace qv
