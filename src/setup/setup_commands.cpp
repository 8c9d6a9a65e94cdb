#include "setup/setup_commands.h"

#include <functional>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/receipt_switch.h"
#include "common/horses_file.h"
#include "common/race_bets.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "setup/setup_contexts.h"

namespace qv {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;

namespace {

struct Clearing {
    QString question;
    QString done;
    QString doneTitle;
    bool guarded;
};

// The file steps of a clearing command. Every step is tried; a failed one is
// caught and the first failure is kept with the FileContext it happened
// under, to be reported in place of the completion message.
class ClearingSteps {
public:
    // Runs one step under its context; true when it succeeded.
    bool attempt(const QString& context, const std::function<void()>& step)
    {
        setFileContext(context);
        return attempt(step);
    }
    // Runs one step that sets its own contexts.
    bool attempt(const std::function<void()>& step)
    {
        try {
            step();
            return true;
        } catch (const RuntimeError& e) {
            if (!first_) {
                first_.emplace(e);
                firstContext_ = fileContext();
            }
            return false;
        }
    }
    bool failed() const { return first_.has_value(); }
    // Shows the file error report of the first failure, titled with the
    // context of its step.
    void reportFirst() const
    {
        FileErrorReportAs(firstContext_, *first_);
    }

private:
    std::optional<RuntimeError> first_;
    QString firstContext_;
};

// The shared pattern of the clearing commands: guard, question, data
// directory, then the file steps; the completion message only when every
// step succeeded, otherwise the report of the first failure.
void runClearing(const Clearing& c, const std::function<void(ClearingSteps&)>& clear)
{
    ProgramState& s = state();
    if (c.guarded && s.BetsCleared == u"no") {
        platform::msgBox(QStringLiteral("Must clear Bets first"), MsgButtons::OK, fileContext());
        return;
    }
    if (platform::msgBox(c.question, MsgButtons::OKCancel, QStringLiteral("Initialize")) == MsgAnswer::Cancel)
        return;
    try {
        Files::makeDirIfMissing(s.DataPath);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return;
    }
    const QString context = fileContext();
    ClearingSteps steps;
    clear(steps);
    if (steps.failed()) {
        steps.reportFirst();
        return;
    }
    // The step contexts were only for reports.
    setFileContext(context);
    platform::msgBox(c.done, MsgButtons::OK, c.doneTitle);
}

// Deletes a bets file and creates it again empty; true when the file is
// now empty. A file that is not there needs no deletion. Both steps are
// reported under the file's output context.
bool emptyBetsFile(ClearingSteps& steps, const QString& path, const QString& context)
{
    steps.attempt(context, [&] {
        try {
            Files::remove(path);
        } catch (const RuntimeError& e) {
            if (e.number() != err::FileNotFound) throw;
        }
    });
    return steps.attempt(context, [&] { Files::replaceWhole(path, QByteArray()); });
}

void writeEmptyField(const QString& path)
{
    WriteHorsesFile(path, emptyField(), HorseWriter::Setup);
}

}  // namespace

void ClearAllBetFiles()
{
    runClearing({QStringLiteral("Clear and initialize ALL Bet files?"),
                 QStringLiteral("All Bet files cleared and initialized"), QStringLiteral("Initialize Bets"), false},
                [](ClearingSteps& steps) {
                    ProgramState& s = state();
                    for (int race = 1; race <= RaceCount; ++race) {
                        // The open journals would block the deletion.
                        closeBetJournals();
                        if (emptyBetsFile(steps, raceFilePath(names::Bets, race), context::BetsOutput))
                            emptyBetsFile(steps, raceFilePath(names::BetsBackup, race), context::BetsBackupOutput);
                    }
                    s.BetTable.fill(0.0f);
                    s.PoolTable.fill(FieldValue::number(0));
                    // The guarded commands wait for bet files that are all empty.
                    if (!steps.failed()) s.BetsCleared = QStringLiteral("yes");
                });
}

void ClearBettorsFile()
{
    setFileContext(context::ClearBettors);
    runClearing({QStringLiteral("Clear and initialize Bettor file?"),
                 QStringLiteral("Bettor file cleared and initialized"), QStringLiteral("Initialize Bettor"), true},
                [](ClearingSteps& steps) { steps.attempt(clearRosterFiles); });
}

void ClearAllHorseFiles()
{
    setFileContext(context::ClearHorses);
    runClearing({QStringLiteral("Clear and initialize Horses file?"),
                 QStringLiteral("All Horse files cleared and initialized"), QStringLiteral("Initialize Players"),
                 true},
                [](ClearingSteps& steps) {
                    for (int race = 1; race <= RaceCount; ++race) {
                        if (steps.attempt(context::HorsesOutputSetup,
                                          [&] { writeEmptyField(raceFilePath(names::Horses, race)); }))
                            steps.attempt(context::HorsesBackupOutputSetup,
                                          [&] { writeEmptyField(raceFilePath(names::HorsesBackup, race)); });
                    }
                    const HorseRecords field = emptyField();
                    for (int post = 1; post <= PostCount; ++post) StoreHorseRow(post, field[post - 1]);
                });
}

bool rewriteSettingsOrReport(InitReserved rule)
{
    try {
        rewriteInitFile(state().DataPath, rule);
        return true;
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return false;
    }
}

void switchPrintReceipts()
{
    FieldValue& p = state().PrintReceipts;
    if (textEquals(p, QStringLiteral("no")))
        p = FieldValue::text(QStringLiteral("yes"));
    else if (isYes(p))
        p = FieldValue::text(QStringLiteral("no"));
}

std::optional<QString> receiptCaption()
{
    switch (receiptsShown(state().PrintReceipts)) {
    case ReceiptsShown::Print: return QStringLiteral("Bet receipts will print");
    case ReceiptsShown::DoNotPrint: return QStringLiteral("Bet receipts will not print");
    case ReceiptsShown::Unset: break;
    }
    return std::nullopt;
}

void nextRoundIndex()
{
    FieldValue& r = state().RoundIndex;
    const std::optional<double> n = numberIn(r);
    // Only an edited settings file brings an index outside 1..5; it restarts the cycle.
    int next = 1;
    if (n && *n >= 1 && *n < 5.5) next = toIndex(*n) % 5 + 1;
    r = FieldValue::number(next);
}

QString roundCaption()
{
    const ProgramState& s = state();
    return QStringLiteral("Round payoff to nearest ") + s.RoundSteps(toIndex(s.RoundIndex.toNumber()));
}

void setCurrentRace(int race)
{
    state().CurrentRace = FieldValue::number(race);
}

bool takeBanner(const QString& text)
{
    if (const std::optional<QString> problem = storableTextProblem(text, names::Init)) {
        platform::msgBox(*problem);
        return false;
    }
    state().Banner = FieldValue::text(text);
    return true;
}

bool storeBannerSettings()
{
    if (!rewriteSettingsOrReport(InitReserved::AsRead)) return false;
    platform::msgBox(QStringLiteral("Banner information changed"), MsgButtons::OK, QStringLiteral("Setup"));
    return true;
}

}  // namespace qv
