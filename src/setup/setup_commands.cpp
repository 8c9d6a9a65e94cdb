#include "setup/setup_commands.h"

#include <functional>
#include <optional>

#include "common/bet_journals.h"
#include "common/clear_guard.h"
#include "common/file_names.h"
#include "common/receipt_switch.h"
#include "common/horses_file.h"
#include "common/race_bets.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "platform/busy.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "setup/setup_contexts.h"

namespace qv {

using platform::Files;

namespace {

struct Clearing {
    QString question;
    QString done;
    QString doneTitle;
    // A guarded command's own context text, which titles its refusal; an
    // unguarded command has none.
    std::optional<QString> guardedUnder;
};

// The file steps of a clearing command. Every step is tried; a failed one is
// caught and the first failure is kept, titled with the context of its step,
// to take the place of the completion message.
class ClearingSteps {
public:
    // Runs one step under its context; true when it succeeded.
    bool attempt(const QString& context, const std::function<void()>& step)
    {
        return attempt([&] { underContext(context, step); });
    }
    // Runs one step that names its own contexts: its failure carries the
    // context of the file call that failed.
    bool attempt(const std::function<void()>& step)
    {
        try {
            step();
            return true;
        } catch (const RuntimeError& e) {
            if (!first_) first_.emplace(e);
            return false;
        }
    }
    bool failed() const { return first_.has_value(); }
    const std::optional<RuntimeError>& first() const { return first_; }

private:
    std::optional<RuntimeError> first_;
};

// The shared pattern of the clearing commands: guard, question, data
// directory, then the file steps; the completion message only when every
// step succeeded, otherwise the first failure.
ClearingOutcome runClearing(const EventSettings& event, const SetupQuestions& ask, const Clearing& c,
                            const std::function<void(ClearingSteps&)>& clear)
{
    ClearingOutcome out;
    if (c.guardedUnder && !betsClearedThisVisit(event.BetsCleared)) {
        out.note = SetupNote{clearing::BetsFirst, *c.guardedUnder};
        return out;
    }
    if (!ask.okCancel(c.question, clearing::QuestionTitle)) return out;
    try {
        Files::makeDirIfMissing(event.DataPath);
    } catch (const RuntimeError& e) {
        out.failure = e;
        return out;
    }
    const FileContextMark begun;
    ClearingSteps steps;
    clear(steps);
    if (steps.failed()) {
        out.failure = steps.first();
        return out;
    }
    // The step contexts were only for reports: the command leaves the
    // context it began under, which titles a later report of this screen
    // under the text the last step left (a failed rewrite of the settings).
    begun.resume();
    out.note = SetupNote{c.done, c.doneTitle};
    return out;
}

// Deletes a bets file and creates it again empty; true when the file is
// now empty. What counts is how the file ends: a deletion that failed
// leaves the old records only until the empty file replaces them, so only
// a failed replace is a failure of the clearing, titled with the file's
// output context.
bool emptyBetsFile(ClearingSteps& steps, const QString& path, const QString& context)
{
    try {
        Files::remove(path, context);
    } catch (const RuntimeError&) {
        // A file that is not there needs no deletion; one that would not go
        // is emptied by the replace, whose failure is the one reported.
    }
    return steps.attempt([&] { Files::replaceWhole(path, QByteArray(), context); });
}

void writeEmptyField(const QString& path)
{
    WriteHorsesFile(path, emptyField(), HorseWriter::Setup);
}

}  // namespace

ClearingOutcome ClearAllBetFiles(EventSettings& event, RaceState& raceState, const SetupQuestions& ask)
{
    return runClearing(event, ask, {QStringLiteral("Clear and initialize ALL Bet files?"),
                 QStringLiteral("All Bet files cleared and initialized"), QStringLiteral("Initialize Bets"),
                 std::nullopt},
                [&](ClearingSteps& steps) {
                    for (int race = 1; race <= RaceCount; ++race) {
                        platform::busyTick();
                        // The open journals would block the deletion.
                        closeBetJournals();
                        if (emptyBetsFile(steps, raceFilePath(event, names::Bets, race), context::BetsOutput))
                            emptyBetsFile(steps, raceFilePath(event, names::BetsBackup, race),
                                          context::BetsBackupOutput);
                    }
                    raceState.BetTable.fill(0.0f);
                    raceState.PoolTable.fill(FieldValue::number(0));
                    // The guarded commands wait for bet files that are all empty.
                    if (!steps.failed()) event.BetsCleared = QStringLiteral("yes");
                });
}

ClearingOutcome ClearBettorsFile(const EventSettings& event, RosterState& roster, const SetupQuestions& ask)
{
    return underContext(rosterclear::Title, [&] {
        return runClearing(event, ask,
                           {rosterclear::Question, rosterclear::Done, rosterclear::DoneTitle, rosterclear::Title},
                           [&](ClearingSteps& steps) { steps.attempt([&] { clearRosterFiles(event, roster); }); });
    });
}

ClearingOutcome ClearAllHorseFiles(const EventSettings& event, RaceState& raceState, const SetupQuestions& ask)
{
    return underContext(context::ClearHorses, [&] {
        return runClearing(
            event, ask,
            {QStringLiteral("Clear and initialize Horses file?"), QStringLiteral("All Horse files cleared and initialized"),
             QStringLiteral("Initialize Players"), context::ClearHorses},
            [&](ClearingSteps& steps) {
                for (int race = 1; race <= RaceCount; ++race) {
                    if (steps.attempt(context::HorsesOutputSetup,
                                      [&] { writeEmptyField(raceFilePath(event, names::Horses, race)); }))
                        steps.attempt(context::HorsesBackupOutputSetup,
                                      [&] { writeEmptyField(raceFilePath(event, names::HorsesBackup, race)); });
                }
                const HorseRecords field = emptyField();
                for (int post = 1; post <= PostCount; ++post) StoreHorseRow(raceState, post, field[post - 1]);
            });
    });
}

void rewriteSettings(const EventSettings& event, InitReserved rule)
{
    rewriteInitFile(event, event.DataPath, rule);
}

void switchPrintReceipts(EventSettings& event)
{
    event.PrintReceipts = toggledReceipts(event.PrintReceipts);
}

std::optional<QString> receiptCaption(const EventSettings& event)
{
    switch (receiptsShown(event.PrintReceipts)) {
    case ReceiptsShown::Print: return QStringLiteral("Bet receipts will print");
    case ReceiptsShown::DoNotPrint: return QStringLiteral("Bet receipts will not print");
    case ReceiptsShown::Unset: break;
    }
    return std::nullopt;
}

void nextRoundIndex(EventSettings& event)
{
    FieldValue& r = event.RoundIndex;
    const std::optional<double> n = numberIn(r);
    // Only an edited settings file brings an index outside 1..5; it restarts the cycle.
    int next = 1;
    if (n && *n >= 1 && *n < 5.5) next = toIndex(*n) % 5 + 1;
    r = FieldValue::number(next);
}

QString roundCaption(const EventSettings& event)
{
    return QStringLiteral("Round payoff to nearest ") + event.RoundSteps(toIndex(event.RoundIndex.toNumber()));
}

void setCurrentRace(EventSettings& event, int race)
{
    event.CurrentRace = FieldValue::number(race);
}

std::optional<QString> takeBanner(EventSettings& event, const QString& text)
{
    if (std::optional<QString> problem = storableTextProblem(text, names::Init)) return problem;
    event.Banner = FieldValue::text(text);
    return std::nullopt;
}

SetupNote storeBannerSettings(const EventSettings& event)
{
    rewriteSettings(event, InitReserved::AsRead);
    return {QStringLiteral("Banner information changed"), QStringLiteral("Setup")};
}

}  // namespace qv
