#pragma once
// The race summary: the money bet on each post of a race to win, place and
// show, its total and the win odds, as the summary screen shows them, and
// the printout of that table.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "common/load_status.h"
#include "common/records.h"
#include "common/state_groups.h"

namespace qv {

namespace summary {
inline const QString Caption = QStringLiteral("Form1");
inline const QString PrintTitle = QStringLiteral("Print Race Summary");
// Shown instead of printing or listing a race that could not be loaded.
inline const QString NotLoadedMessage =
    QStringLiteral("This race could not be loaded completely - nothing is printed or listed");
}  // namespace summary

// One post as the summary shows it; money texts are "Currency" and empty
// for 0.
struct SummaryRow {
    QString number;
    QString name;                         // "" for an empty post ("zzz" included)
    std::optional<std::uint32_t> colour;  // the name's pool colour; none: the default
    QString win;
    QString place;
    QString show;
    QString total;
    QString odds;
};

struct SummaryRace {
    std::array<SummaryRow, PostCount> rows;  // [0] = post 1
    // The race's totals, "Currency" also when 0.
    QString winTotal;
    QString placeTotal;
    QString showTotal;
    QString allTotal;
    // The first failure; after one, every row and total is empty.
    LoadStatus status = LoadStatus::complete();
};

// The summary of CurrentRace: the pool numbers of HorseTable set to "0",
// then to those of the race's horses file (the other columns of HorseTable
// are left as they are), the race's bets loaded, ComputeWinOdds, and the rows and
// totals from PoolTable.
SummaryRace LoadSummaryRace(const EventSettings& event, RaceState& raceState);

// What the printout takes from the summary's boxes.
struct SummaryPrint {
    QString banner;      // txtbanner
    QString raceSuffix;  // txtbanner1
    std::array<QString, PostCount> numbers, names, win, place, show, total, odds;
    QString winTotal, placeTotal, showTotal, allTotal;
};

// One copy of the summary table on the printer ("MS Sans Serif" 8), money
// read back from the boxes' "Currency" texts; the job is not ended.
void printRaceSummary(const SummaryPrint& p);

}  // namespace qv
