#include "setup/setup_commands.h"

#include <functional>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/slots.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::OpenMode;

namespace {

constexpr int BetsSlot = slot::Bets;
constexpr int DataSlot = slot::Data;
constexpr int BetsBackupSlot = slot::BetsBackup;
constexpr int SettingsSlot = slot::Settings;

struct Clearing {
    QString question;
    QString done;
    QString doneTitle;
    bool guarded;
};

// The shared pattern of the clearing commands: guard, question, data
// directory, then the writes, whose single failures are skipped.
void runClearing(const Clearing& c, const std::function<void()>& write)
{
    ProgramState& s = state();
    if (c.guarded && s.BetsCleared == u"no") {
        platform::msgBox(QStringLiteral("Must clear Bets first"), MsgButtons::OK, s.FileContext);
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
    write();
    platform::msgBox(c.done, MsgButtons::OK, c.doneTitle);
}

// Runs one file operation on a slot; a failure leaves the slot closed and
// is skipped.
void ignoringFailure(int slot, const std::function<void()>& op)
{
    try {
        op();
    } catch (const RuntimeError&) {
    }
    Files::close(slot);
}

void createEmpty(int slot, const QString& path)
{
    ignoringFailure(slot, [&] { Files::replaceWhole(path, QByteArray()); });
}

void writeAnyBettorRoster(const QString& path)
{
    ignoringFailure(DataSlot, [&] { writeRosterFile(path, {anyBettorRecord()}); });
}

void writeEmptyField(const QString& path)
{
    ignoringFailure(DataSlot, [&] { WriteHorsesFile(path, emptyField(), HorseWriter::Setup); });
}

}  // namespace

void ClearAllBetFiles()
{
    runClearing({QStringLiteral("Clear and initialize ALL Bet files?"),
                 QStringLiteral("All Bet files cleared and initialized"), QStringLiteral("Initialize Bets"), false},
                [] {
                    ProgramState& s = state();
                    for (int race = 1; race <= RaceCount; ++race) {
                        // The open journals would block the deletion.
                        closeBetJournals();
                        for (const QString& base : {names::Bets, names::BetsBackup}) {
                            const QString path = raceFilePath(base, race);
                            try {
                                Files::remove(path);
                            } catch (const RuntimeError&) {
                            }
                            createEmpty(base == names::Bets ? BetsSlot : BetsBackupSlot, path);
                        }
                    }
                    s.BetTable.fill(0.0f);
                    s.PoolTable.fill(FieldValue::number(0));
                    s.BetsCleared = QStringLiteral("yes");
                });
}

void ClearBettorsFile()
{
    state().FileContext = QStringLiteral("Clear Bettors");
    runClearing({QStringLiteral("Clear and initialize Bettor file?"),
                 QStringLiteral("Bettor file cleared and initialized"), QStringLiteral("Initialize Bettor"), true},
                [] {
                    ProgramState& s = state();
                    writeAnyBettorRoster(dataFilePath(names::Bettors));
                    writeAnyBettorRoster(dataFilePath(names::BettorsBackup));
                    const BettorRecord any = anyBettorRecord();
                    for (int row = 1; row <= s.BettorTable.rows(); ++row) {
                        s.BettorTable(row, 1) = row == 1 ? any.number : FieldValue::number(EmptySlotNumber);
                        s.BettorTable(row, 2) = row == 1 ? any.name : FieldValue::text(QString());
                    }
                    s.NextBettor = 2;
                });
}

void ClearAllHorseFiles()
{
    state().FileContext = QStringLiteral("Clear Horses");
    runClearing({QStringLiteral("Clear and initialize Horses file?"),
                 QStringLiteral("All Horse files cleared and initialized"), QStringLiteral("Initialize Players"),
                 true},
                [] {
                    for (int race = 1; race <= RaceCount; ++race) {
                        writeEmptyField(raceFilePath(names::Horses, race));
                        writeEmptyField(raceFilePath(names::HorsesBackup, race));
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
    const FieldValue& p = state().PrintReceipts;
    if (textEquals(p, QStringLiteral("no"))) return QStringLiteral("Bet receipts will not print");
    if (isYes(p)) return QStringLiteral("Bet receipts will print");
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
    if (const std::optional<QString> problem = recordTextProblem(text)) {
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
