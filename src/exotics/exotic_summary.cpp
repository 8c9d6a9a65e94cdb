/*
 * Builds and prints one race's exotic bet summary. LoadExoticSummary reads the current race's
 * exotic bets file. exoticTotals sums the amounts per bet type, and exoticSummaryLines turns the
 * heading and those sums into the nine lines the screen shows and printExoticSummary prints. A
 * failed read gives no lines, only its status.
 */
#include "exotics/exotic_summary.h"

#include "common/banner.h"
#include "common/numbers.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

QString money(double amount)
{
    return formatPicture(amount, QStringLiteral("$#,#00.00"));
}

// The trifecta and exacta names stand in a place of ten characters; the
// other names are nine long and their money follows at once, so those
// amounts stand one column further left on the list.
QString paddedLine(const QString& name, double amount)
{
    return formatTextPicture(name, QStringLiteral("!@@@@@@@@@@")) + money(amount);
}

}  // namespace

ExoticTotals exoticTotals(const std::vector<MultibetRecord>& records)
{
    ExoticTotals t;
    for (const MultibetRecord& r : records) {
        // A record whose type matches none of the five codes lands in none of the five sums. The
        // type comparison is exact.
        if (r.type == ExoticBetType::Trifecta)
            t.trifecta += r.amount;
        else if (r.type == ExoticBetType::Exacta)
            t.exacta += r.amount;
        else if (r.type == ExoticBetType::Quinela)
            t.quinela += r.amount;
        else if (r.type == ExoticBetType::Pick3)
            t.pick3 += r.amount;
        else if (r.type == ExoticBetType::DailyDouble)
            t.dailyDouble += r.amount;
    }
    return t;
}

QString exoticSummaryHeading(const QString& banner, const QString& raceSuffix)
{
    return banner + QStringLiteral(" ") + raceSuffix + QStringLiteral(" Bet Summary");
}

QStringList exoticSummaryLines(const QString& heading, const std::vector<MultibetRecord>& records)
{
    const ExoticTotals t = exoticTotals(records);
    // The two blank rows are " ", not empty strings, so printExoticSummary, which stops at the
    // first empty string, prints all nine lines.
    return {
        heading,
        QStringLiteral(" "),
        paddedLine(QStringLiteral("Trifecta "), t.trifecta),
        paddedLine(QStringLiteral("Exacta   "), t.exacta),
        QStringLiteral("Quinela  ") + money(t.quinela),
        QStringLiteral("Pick 3   ") + money(t.pick3),
        QStringLiteral("Daily D  ") + money(t.dailyDouble),
        QStringLiteral(" "),
        QStringLiteral("Total Bet ") + money(t.total()),
    };
}

ExoticSummary LoadExoticSummary(const EventSettings& event)
{
    const QString heading = exoticSummaryHeading(event.Banner.toText(), currentRaceSuffix(event));
    const MultibetsRead read = readMultibets(event, event.currentRace());
    // On a failed read the heading is dropped and an empty list comes back. Otherwise the read's
    // status comes back with the lines.
    if (read.status.isFailed()) return {{}, read.status};
    return {exoticSummaryLines(heading, read.records), read.status};
}

void printExoticSummary(const QStringList& lines)
{
    // Nothing here ends the print job; that is left to the caller.
    Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false});
    for (const QString& line : lines) {
        // An empty string ends the printout, so a list with an empty entry is cut short there.
        if (line.isEmpty()) break;
        Printer::item(line);
        Printer::endLine();
    }
}

}  // namespace qv
