#pragma once
// The exotic bet summary: the money bet on each exotic type in a race and
// its total, as the summary window lists it, and the printout of that list.
#include <QString>
#include <QStringList>
#include <vector>

#include "common/load_status.h"
#include "common/state_groups.h"
#include "exotics/multibets_file.h"

namespace qv {

namespace exotic_summary {
inline const QString Caption = QStringLiteral("Multi Bet Summary");
inline const QString PrintTitle = QStringLiteral("Print Winners/Refunds");
inline const QString CopiesPrompt = QStringLiteral("Enter number of forms to print");
}  // namespace exotic_summary

// The money on each type; a record of any other type counts nowhere.
struct ExoticTotals {
    double trifecta = 0;
    double exacta = 0;
    double quinela = 0;
    double pick3 = 0;
    double dailyDouble = 0;

    double total() const { return trifecta + exacta + quinela + pick3 + dailyDouble; }
};

ExoticTotals exoticTotals(const std::vector<MultibetRecord>& records);

// The first line: the event's banner, a blank and the race's suffix (which
// begins with a blank of its own), then " Bet Summary".
QString exoticSummaryHeading(const QString& banner, const QString& raceSuffix);

// The nine lines of the summary under this heading: a blank line, one line
// per type, a blank line and the total, every amount as "$#,#00.00".
QStringList exoticSummaryLines(const QString& heading, const std::vector<MultibetRecord>& records);

// What the window shows for the current race: its exotic bets file read
// whole gives the lines; a failed read gives no lines and its failure.
// Errors 9 and 13 of a CurrentRace that is no race pass to the caller.
struct ExoticSummary {
    QStringList lines;
    LoadStatus status = LoadStatus::complete();
};
ExoticSummary LoadExoticSummary(const EventSettings& event);

// One copy of the list on the printer ("MS Sans Serif" 8): its lines in
// order up to the first empty one; the job is not ended.
void printExoticSummary(const QStringList& lines);

}  // namespace qv
