#include "setup/go_to_menu.h"

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/slots.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "setup/setup_contexts.h"

namespace qv {

using platform::Files;
using platform::OpenMode;

namespace {

// Every file this command tests or creates goes through this one slot.
constexpr int WorkSlot = slot::Data;

const QString HintText = QStringLiteral("Make sure drive and directory names are valid-try using default names");
const QString HintTitle = QStringLiteral("Menu");

void setContext(const QString& context)
{
    setFileContext(context);
}

// Whether a file exists, found by opening it for reading: error 53 means
// missing, any other failure passes to the caller.
bool exists(const QString& path)
{
    try {
        Files::open(WorkSlot, path, OpenMode::Input);
    } catch (const RuntimeError& e) {
        if (e.number() == err::FileNotFound) return false;
        throw;
    }
    const platform::SlotCloser closer(WorkSlot);
    return true;
}

// Creates (or empties) a file.
void createEmpty(const QString& path)
{
    Files::replaceWhole(path, QByteArray());
}

// The data files of the event in the directory the command works in: the
// path box's directory, which becomes DataPath only when the command
// succeeds.
class EventFiles {
public:
    explicit EventFiles(const QString& directory) : directory_(directory) {}

    void makeDirectory() const { Files::makeDirIfMissing(directory_); }

    // A pair whose live file and backup are each created empty when missing.
    void ensureEmptyPair(const QString& base, const QString& backupBase, int race, const QString& baseContext,
                         const QString& backupContext) const
    {
        setContext(baseContext);
        const bool haveBase = exists(raceFile(base, race));
        setContext(backupContext);
        const bool haveBackup = exists(raceFile(backupBase, race));
        if (!haveBase) createEmpty(raceFile(base, race));
        if (!haveBackup) createEmpty(raceFile(backupBase, race));
    }

    void ensureHorses(int race) const
    {
        setContext(context::HorsesDirectorySetup);
        makeDirectory();
        setContext(context::HorsesInputSetup);
        if (exists(raceFile(names::Horses, race))) return;  // its backup is left as it is

        setContext(context::HorsesOutputSetup);
        WriteHorsesFile(raceFile(names::Horses, race), emptyField(), HorseWriter::Setup);
        setContext(context::HorsesBackupOutputSetup);
        if (!exists(raceFile(names::HorsesBackup, race)))
            WriteHorsesFile(raceFile(names::HorsesBackup, race), emptyField(), HorseWriter::Setup);
    }

    void ensureRoster() const
    {
        setContext(context::BettorsInputSetup);
        if (exists(dataFile(names::Bettors))) return;

        setContext(context::BettorsOutputSetup);
        writeRosterFile(dataFile(names::Bettors), {anyBettorRecord()});
        setContext(context::BettorsBackupOutputSetup);
        if (!exists(dataFile(names::BettorsBackup))) writeRosterFile(dataFile(names::BettorsBackup), {anyBettorRecord()});

        ProgramState& s = state();
        if (s.BettorTable.rows() >= 1 && s.BettorTable.cols() >= 2) {
            const BettorRecord any = anyBettorRecord();
            s.BettorTable(1, 1) = any.number;
            s.BettorTable(1, 2) = any.name;
        }
        s.NextBettor = AnyBettorNumber + 1;
    }

private:
    QString dataFile(const QString& name) const { return withFinalBackslash(directory_) + name; }
    QString raceFile(const QString& base, int race) const { return dataFile(base + raceSuffix(race)); }

    QString directory_;
};

}  // namespace

bool GoToMenu(const QString& pathBoxText)
{
    // The path box's text goes into the settings file, which cannot hold a
    // double quote or a line break: such a text is refused before anything
    // is written.
    if (const std::optional<QString> problem = storableTextProblem(pathBoxText, names::Init)) {
        platform::msgBox(*problem);
        return false;
    }

    const EventFiles files(pathBoxText);
    try {
        closeBetJournalsAndWorkSlots();

        // The settings file is replaced in one step; its failures are those
        // of opening it.
        setContext(context::InitOpenSetup);
        rewriteInitFile(pathBoxText, InitReserved::AsRead);

        setContext(context::BetsDirectorySetup);
        files.makeDirectory();

        for (int race = 1; race <= RaceCount; ++race) {
            files.ensureEmptyPair(names::Bets, names::BetsBackup, race, context::BetsInputSetup,
                                  context::BetsBackupOutputSetup);
            files.ensureEmptyPair(names::Multibets, names::MultibetsBackup, race,
                                  context::MultibetsInputSetup, context::MultibetsBackupOutputSetup);
        }
        for (int race = 1; race <= RaceCount; ++race) files.ensureHorses(race);
        files.ensureRoster();
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        platform::msgBox(HintText, platform::MsgButtons::OK, HintTitle);
        return false;
    }

    setDataPath(pathBoxText);
    return true;
}

}  // namespace qv
