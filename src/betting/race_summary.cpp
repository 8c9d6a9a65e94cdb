/*
 * Builds one race's summary rows and totals from its horses file and bets, and prints a summary
 * table from texts handed in. LoadSummaryRace resets the pool-number column of HorseTable, reads
 * the horses file through a callback that fills each row's number and name, and puts back the
 * other HorseTable columns the read overwrote. It then loads the bets, runs ComputeWinOdds and
 * turns PoolTable into texts. printRaceSummary uses only the texts it is given and parses the
 * money texts back before printing them.
 */
#include "betting/race_summary.h"

#include <array>

#include "common/horses_file.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "platform/file_context.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

const QString MoneyPicture = QStringLiteral("$#,##0.00");
// A line of 76 underscores, printed under the heading and under every post row.
const QString Rule = QString(76, QLatin1Char('_'));

// A money cell of the grid: "Currency", empty for 0.
QString moneyCell(double amount)
{
    // Only an exact 0 is left blank; any other amount, however small, is formatted.
    return amount == 0 ? QString() : formatCurrency(amount);
}

// A money box of the screen printed again: empty prints nothing.
QString printedMoney(const QString& box)
{
    // A non-empty box is parsed back to a number by moneyValue and printed through MoneyPicture.
    return box.isEmpty() ? QString() : formatPicture(moneyValue(box), MoneyPicture);
}

}  // namespace

SummaryRace LoadSummaryRace(const EventSettings& event, RaceState& raceState)
{
    SummaryRace race;
    // Column 2 is reset before the read, so posts the file never reaches keep "0" rather than
    // values left from an earlier race.
    for (int post = 1; post <= PostCount; ++post) raceState.HorseTable(post, 2) = FieldValue::text(QStringLiteral("0"));

    const auto fail = [&](const RuntimeError& e) {
        SummaryRace failed;
        failed.status = LoadStatus::failed(e);
        return failed;
    };

    // The summary writes only the pool numbers of HorseTable: the read
    // stores whole rows, so the other columns of every row it stored (the
    // rows handed to the callback) are put back as they were.
    constexpr int KeptColumns[3] = {1, 3, 4};
    // The snapshot covers all posts because it is taken before the read, when it is not yet known
    // which rows will be stored.
    std::array<std::array<FieldValue, 3>, PostCount> before;
    for (int post = 1; post <= PostCount; ++post) {
        for (int c = 0; c < 3; ++c) before[post - 1][c] = raceState.HorseTable(post, KeptColumns[c]);
    }
    int stored = 0;
    LoadStatus horses = LoadStatus::complete();
    try {
        horses = underContext(context::HorsesInput, [&] {
            return ReadHorsesFile(event, raceState, event.currentRace(), [&](int post, const HorseRecord& record) {
                // stored ends as the last post handed to the callback. Restoring then covers posts
                // 1 to stored: a file reaching post 8 restores posts 1 to 8 and leaves the later
                // ones untouched.
                stored = post;
                SummaryRow& row = race.rows[post - 1];
                row.number = record.number.toText();
                row.name = isEmptySlotName(record.name) ? QString() : record.name.toText();
            });
        });
    } catch (const RuntimeError& e) {
        horses = LoadStatus::failed(e);
    }
    // The restore also runs after a failed read, before the failure is returned.
    for (int post = 1; post <= stored; ++post) {
        for (int c = 0; c < 3; ++c) raceState.HorseTable(post, KeptColumns[c]) = std::move(before[post - 1][c]);
    }
    // fail builds a fresh SummaryRace, so rows already filled in race are discarded and every text
    // is empty.
    if (horses.isFailed()) return fail(horses.failure().withContext(context::HorsesInput));

    const LoadStatus bets = LoadRaceBets(event, raceState);
    if (bets.isFailed()) return fail(bets.failure());
    try {
        ComputeWinOdds(raceState);
        for (int post = 1; post <= PostCount; ++post) {
            SummaryRow& row = race.rows[post - 1];
            // The colour is taken from the pool number the horses file set in column 2.
            row.colour = poolColour(event, raceState.HorseTable(post, 2));
            row.win = moneyCell(raceState.PoolTable(post, 1).toNumber());
            row.place = moneyCell(raceState.PoolTable(post, 2).toNumber());
            row.show = moneyCell(raceState.PoolTable(post, 3).toNumber());
            row.total = moneyCell(raceState.PoolTable(post, 4).toNumber());
            row.odds = raceState.PoolTable(post, 5).toText();
        }
        // Totals use formatCurrency directly rather than moneyCell, so a total of 0 still shows.
        race.winTotal = formatCurrency(raceState.PoolTable(PoolTotalsRow, 1).toNumber());
        race.placeTotal = formatCurrency(raceState.PoolTable(PoolTotalsRow, 2).toNumber());
        race.showTotal = formatCurrency(raceState.PoolTable(PoolTotalsRow, 3).toNumber());
        race.allTotal = formatCurrency(raceState.PoolTable(PoolTotalsRow, 4).toNumber());
    } catch (const RuntimeError& e) {
        return fail(e.withContext(context::HorsesInput));
    }
    return race;
}

void printRaceSummary(const SummaryPrint& p)
{
    Printer::setFont(platform::PrintFont{QStringLiteral("MS Sans Serif"), 8, false});
    Printer::line(QString(26, QLatin1Char(' ')) + p.banner + QLatin1Char(' ') + p.raceSuffix + QStringLiteral(" Summary"));
    Printer::line(QStringLiteral(" "));
    Printer::item(QStringLiteral("#   ") + QStringLiteral("Horse          ") + QStringLiteral("$Win"));
    for (const char* title : {"$Place", "$Show", "$Total", " Odds"}) {
        Printer::zone();
        Printer::item(QString::fromLatin1(title));
    }
    Printer::endLine();
    Printer::line(Rule);
    for (int i = 0; i < PostCount; ++i) {
        // Names are cut to 14 characters before padding by the 16-character picture, so each money
        // column starts at the same offset.
        Printer::item(formatTextPicture(p.numbers[i], QStringLiteral("!@@@")) + QLatin1Char(' ') +
                      formatTextPicture(p.names[i].left(14), QStringLiteral("!@@@@@@@@@@@@@@@")) +
                      printedMoney(p.win[i]));
        for (const QString* money : {&p.place[i], &p.show[i], &p.total[i]}) {
            Printer::zone();
            Printer::item(printedMoney(*money));
        }
        Printer::zone();
        Printer::item(formatTextPicture(p.odds[i], QStringLiteral("!@@@@@")));
        Printer::endLine();
        Printer::line(Rule);
    }
    Printer::item(QStringLiteral("        TOTAL      ") + printedMoney(p.winTotal));
    for (const QString* money : {&p.placeTotal, &p.showTotal, &p.allTotal}) {
        Printer::zone();
        Printer::item(printedMoney(*money));
    }
    Printer::endLine();
}

}  // namespace qv
