#include "setup/go_to_menu.h"

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "setup/setup_contexts.h"

namespace qv {

using platform::Files;

namespace {

// Whether a file exists, found by opening it for reading under a context:
// error 53 means missing, any other failure passes to the caller.
bool exists(const QString& path, const QString& context)
{
    return platform::InputFile::openIfPresent(path, context).has_value();
}

// Creates (or empties) a file; a failure is titled with the context the
// last step left.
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

    void makeDirectory(const QString& context) const { Files::makeDirIfMissing(directory_, context); }

    // A pair whose live file and backup are each created empty when missing.
    void ensureEmptyPair(const QString& base, const QString& backupBase, int race, const QString& baseContext,
                         const QString& backupContext) const
    {
        const bool haveBase = exists(raceFile(base, race), baseContext);
        const bool haveBackup = exists(raceFile(backupBase, race), backupContext);
        if (!haveBase) createEmpty(raceFile(base, race));
        if (!haveBackup) createEmpty(raceFile(backupBase, race));
    }

    void ensureHorses(int race) const
    {
        makeDirectory(context::HorsesDirectorySetup);
        if (exists(raceFile(names::Horses, race), context::HorsesInputSetup)) return;  // its backup is left as it is

        underContext(context::HorsesOutputSetup,
                     [&] { WriteHorsesFile(raceFile(names::Horses, race), emptyField(), HorseWriter::Setup); });
        if (!exists(raceFile(names::HorsesBackup, race), context::HorsesBackupOutputSetup))
            WriteHorsesFile(raceFile(names::HorsesBackup, race), emptyField(), HorseWriter::Setup);
    }

    void ensureRoster(RosterState& roster) const
    {
        if (exists(dataFile(names::Bettors), context::BettorsInputSetup)) return;

        underContext(context::BettorsOutputSetup,
                     [&] { writeRosterFile(dataFile(names::Bettors), {anyBettorRecord()}); });
        if (!exists(dataFile(names::BettorsBackup), context::BettorsBackupOutputSetup))
            writeRosterFile(dataFile(names::BettorsBackup), {anyBettorRecord()});

        if (roster.BettorTable.rows() >= 1 && roster.BettorTable.cols() >= 2) {
            const BettorRecord any = anyBettorRecord();
            roster.BettorTable(1, 1) = any.number;
            roster.BettorTable(1, 2) = any.name;
        }
        roster.NextBettor = AnyBettorNumber + 1;
    }

private:
    QString dataFile(const QString& name) const { return withFinalBackslash(directory_) + name; }
    QString raceFile(const QString& base, int race) const { return dataFile(base + raceSuffix(race)); }

    QString directory_;
};

}  // namespace

std::optional<QString> goToMenuRefusal(const QString& pathBoxText)
{
    // The path box's text goes into the settings file, which cannot hold a
    // double quote or a line break: such a text is refused before anything
    // is written.
    return storableTextProblem(pathBoxText, names::Init);
}

void GoToMenu(EventSettings& event, RosterState& roster, const QString& pathBoxText)
{
    const EventFiles files(pathBoxText);
    closeBetJournals();

    // The settings file is replaced in one step; its failures are those
    // of opening it.
    underContext(context::InitOpenSetup, [&] { rewriteInitFile(event, pathBoxText, InitReserved::AsRead); });

    files.makeDirectory(context::BetsDirectorySetup);

    for (int race = 1; race <= RaceCount; ++race) {
        files.ensureEmptyPair(names::Bets, names::BetsBackup, race, context::BetsInputSetup,
                              context::BetsBackupOutputSetup);
        files.ensureEmptyPair(names::Multibets, names::MultibetsBackup, race, context::MultibetsInputSetup,
                              context::MultibetsBackupOutputSetup);
    }
    for (int race = 1; race <= RaceCount; ++race) files.ensureHorses(race);
    files.ensureRoster(roster);

    setDataPath(event, pathBoxText);
}

}  // namespace qv
