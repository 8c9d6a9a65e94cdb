#include "maintenance/clear_race.h"

#include <vector>

#include "common/bet_journals.h"
#include "common/field_value.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/refund_list.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"

namespace qv {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;

QString clear_race::question(const QString& raceSuffix)
{
    return QStringLiteral("Clear/Refund ") + raceSuffix + QStringLiteral(" Bets?");
}

QString clear_race::betsCleared(const QString& raceSuffix)
{
    return raceSuffix + QStringLiteral(" Bet file cleared");
}

QString clear_race::multibetsCleared(const QString& raceSuffix)
{
    return raceSuffix + QStringLiteral(" multibet file cleared");
}

namespace {

bool receiptsOff()
{
    return textEquals(state().PrintReceipts, QStringLiteral("no"));
}

// The roster's bettors (number, name) in row order, as read just now.
std::vector<std::pair<double, QString>> rosterEntries()
{
    std::vector<std::pair<double, QString>> entries;
    for (const BettorRecord& r : rosterRecords()) entries.emplace_back(r.number.toNumber(), r.name.toText());
    return entries;
}

void printList(const std::vector<std::pair<double, QString>>& roster,
               const std::vector<std::pair<double, double>>& stakes, const QString& totalCaption, double total)
{
    printRefundList(clear_race::ListTitle, refundLines(roster, stakes));
    Printer::item(QStringLiteral(" "));
    Printer::endLine();
    Printer::item(totalCaption + formatCurrency(total));
    Printer::endLine();
    if (!receiptsOff()) Printer::endDoc();
}

// Deletes a file; one that is already gone is what the clear wants.
void removeIfPresent(const QString& path)
{
    if (Files::fileExists(path)) Files::remove(path);
}

void zeroPools()
{
    state().PoolTable.fill(FieldValue::number(0));
}

void zeroBetTable()
{
    state().BetTable.fill(0);
}

// The race's bets: the refund list on request and the pair deleted.
void clearBets(int race, const QString& suffix, const std::vector<std::pair<double, QString>>& roster)
{
    ProgramState& s = state();
    zeroPools();
    BetsFileRead read;
    try {
        read = readBetsFile(race);
    } catch (const RuntimeError& e) {
        if (e.number() != err::FileNotFound || fileContext() != context::BetsOpen) throw;
        // A race whose bets file is gone has nothing to refund; the empty
        // file is back for the next bets.
        RecoverBetsFiles(e.number());
        read = readBetsFile(race);
    }
    std::vector<std::pair<double, double>> stakes;
    double total = 0;
    for (const BetRecord& b : read.records) {
        stakes.emplace_back(static_cast<double>(b.bettor), static_cast<double>(b.amount));
        total = finiteNumber(total + b.amount);
    }
    s.AmountTotal = total;
    if (total == 0) {
        platform::msgBox(clear_race::BetsAlreadyCleared, MsgButtons::OK, clear_race::AlreadyTitle);
        return;
    }
    if (platform::msgBox(clear_race::PrintQuestion, MsgButtons::YesNo, clear_race::PrintTitle) == MsgAnswer::Yes)
        printList(roster, stakes, clear_race::BetsTotal, total);
    closeBetJournals();
    Files::remove(raceFilePath(names::Bets, race));
    removeIfPresent(raceFilePath(names::BetsBackup, race));
    platform::msgBox(clear_race::betsCleared(suffix), MsgButtons::OK, clear_race::ClearedTitle);
    zeroBetTable();
    zeroPools();
}

// The race's exotic bets: the refund list always printed and the pair deleted.
void clearMultibets(int race, const QString& suffix, const std::vector<std::pair<double, QString>>& roster)
{
    ProgramState& s = state();
    const MultibetsRead read = readMultibets(race);
    if (!read.records.empty()) setFileContext(clear_race::MultibetsInput);
    if (read.status.isFailed() && read.status.error() != err::FileNotFound) throw read.status.failure();
    std::vector<std::pair<double, double>> stakes;
    double total = 0;
    for (const MultibetRecord& r : read.records) {
        stakes.emplace_back(r.bettor, r.amount);
        total = finiteNumber(total + r.amount);
    }
    s.AmountTotal = total;
    // A missing file is the state an earlier clear left.
    if (read.status.isFailed() || total == 0) {
        platform::msgBox(clear_race::MultibetsAlreadyCleared, MsgButtons::OK, clear_race::AlreadyTitle);
        return;
    }
    printList(roster, stakes, clear_race::MultibetsTotal, total);
    closeBetJournals();
    Files::remove(raceFilePath(names::Multibets, race));
    removeIfPresent(raceFilePath(names::MultibetsBackup, race));
    platform::msgBox(clear_race::multibetsCleared(suffix), MsgButtons::OK, clear_race::ClearedTitle);
}

}  // namespace

void ClearAndRefundRace()
{
    ProgramState& s = state();
    try {
        const int race = s.currentRace();
        const QString suffix = raceSuffix(race);
        if (platform::msgBox(clear_race::question(suffix), MsgButtons::YesNo, clear_race::QuestionTitle) !=
            MsgAnswer::Yes)
            return;
        // The lists name the bettors of the roster as it is now; without it
        // every line would be missing, so nothing is done.
        const LoadStatus roster = readRoster(MissingRoster::Fail);
        if (roster.isFailed()) throw roster.failure();
        const std::vector<std::pair<double, QString>> entries = rosterEntries();
        clearBets(race, suffix, entries);
        clearMultibets(race, suffix, entries);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        if (!receiptsOff()) {
            try {
                Printer::endDoc();
            } catch (const RuntimeError&) {
                // The printer's own failure was the one reported.
            }
        }
    }
}

}  // namespace qv
