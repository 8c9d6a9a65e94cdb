#include "setup/setup_load.h"

#include <QStringList>
#include <cmath>

#include "common/bet_journals.h"
#include "common/captions.h"
#include "common/file_names.h"
#include "common/init_record.h"
#include "common/share_lock.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "setup/setup_contexts.h"

namespace qv {

using platform::Files;

namespace {

const char* const RoundStepTexts[] = {"0.01", "0.10", "0.25", "0.50", "1.00"};

// The capacities of a new event, and the largest ones the tables take: the
// bettor number map holds 16-bit numbers.
constexpr int DefaultMaxBets = 20000;
constexpr int DefaultMaxBettors = 2000;
constexpr int MaxBetsLimit = 1000000;
constexpr int MaxBettorsLimit = 32767;

// A stored number that rounds to a whole number from 1 to `upper` (empty
// and texts that are not numbers are not).
bool inRange(const FieldValue& value, int upper)
{
    const std::optional<double> n = numberIn(value);
    return n && *n >= 1 && std::nearbyint(*n) <= upper;
}

// A whole number from 1 to `upper`.
bool wholeInRange(const FieldValue& value, int upper)
{
    const std::optional<double> n = numberIn(value);
    return n && *n >= 1 && *n <= upper && *n == std::floor(*n);
}

// A current race every screen can work with.
bool usableRace(const FieldValue& race) { return inRange(race, RaceCount); }

// The settings of a new event, written to the settings file.
void writeDefaultSettings(EventSettings& event)
{
    event.Banner = FieldValue::text(QStringLiteral("Kentucky Derby"));
    event.MaxBets = FieldValue::number(DefaultMaxBets);
    event.MaxBettors = FieldValue::number(DefaultMaxBettors);
    event.InitReserved14 = FieldValue::number(0);
    event.CurrentRace = FieldValue::number(1);
    rewriteInitFile(event, settingsFolderPath(event), InitReserved::Constants);
}

// Reads the settings file into the settings mirror and returns item 2. A
// file that cannot be opened or ends early is replaced by the default record
// and read again; when even that fails, the error goes on.
QString readSettingsFile(EventSettings& event, bool folderWasNew)
{
    bool writeDefault = folderWasNew;
    bool defaultWritten = false;
    for (;;) {
        if (writeDefault) {
            writeDefaultSettings(event);
            defaultWritten = true;
        }
        bool opened = false;
        try {
            platform::InputFile file(settingsFilePath(event));
            opened = true;
            QString directory;
            const LoadStatus read = readInitRecord(event, file, &directory);
            if (read.isFailed()) throw read.failure();
            return directory;
        } catch (const RuntimeError& e) {
            const bool replace = !opened || e.number() == err::InputPastEndOfFile;
            if (!replace || defaultWritten) throw;
            writeDefault = true;
        }
    }
}

}  // namespace

QString setupInstructions()
{
    static const QStringList paragraphs = {
        QStringLiteral("QUINTAVEL was designed to use a display size of 1024 x 768. This setting can be changed at "
                       "Control Panel, Display, Settings."),
        QStringLiteral("Move the mouse pointer to a button/field to display information about changing the button "
                       "value"),
        QStringLiteral("Each horse race event can have from 1 to 12 races. Each race has its own Bet and Horse files. "
                       "Start by clicking on a Race number. The Bettor file is the same for all Races."),
        QStringLiteral("If this is a new event, you should Clear All Bet Files and Horse Files. Don't clear Bettor "
                       "files if they will be used for your next event"),
        QStringLiteral("Click on a button to change bet receipt printing, bet payoff rounding."),
        QStringLiteral("Check the drive\\path information. Use the defaults displayed unless they conflict with other "
                       "files."),
        QStringLiteral("Check the banner. A banner is displayed on every screen to identify which race you are "
                       "betting. The program will add the race number automatically."),
    };
    return instructionParagraphs(paragraphs);
}

void prepareSetupLoad(EventSettings& event)
{
    closeBetJournals();
    if (event.SheetMessage.isEmpty()) event.SheetMessage = FieldValue::text(QString());
    if (!usableRace(event.CurrentRace)) event.CurrentRace = FieldValue::number(1);
    for (int i = 1; i <= 5; ++i) event.RoundSteps(i) = QString::fromLatin1(RoundStepTexts[i - 1]);
    if (event.RoundIndex.isEmpty()) event.RoundIndex = FieldValue::number(1);
    for (int race = 1; race <= RaceCount; ++race) event.RaceSuffix(race) = raceSuffix(race);
}

std::optional<QString> displaySizeProblem()
{
    if (platform::screenWidthPixels() <= 1023) return QStringLiteral("Display size must be set to 1024 x 768");
    return std::nullopt;
}

void askSettingsDrive(EventSettings& event, const SetupQuestions& ask)
{
    for (;;) {
        const QString answer =
            ask.input(QStringLiteral("Enter Init drive location - C, D, or E or press enter to use the C drive"),
                      QStringLiteral("Init Drive"), QStringLiteral("C"));
        // A letter without a drive behind it would leave every command of
        // the run failing.
        if ((answer == u"C" || answer == u"D" || answer == u"E") && platform::Drives::isDrive(answer.at(0))) {
            event.InitDrive = answer + QStringLiteral(":");
            return;
        }
        ask.note(QStringLiteral("Invalid Init Drive - please re-enter"));
    }
}

LoadStatus readSetupSettings(EventSettings& event, RaceState& raceState, RosterState& roster, PayoffSession& payoff,
                             const SetupQuestions& ask, QString* storedDirectory)
{
    event.BetsCleared = QStringLiteral("no");
    event.Banner = FieldValue::text(QString());
    setDataPath(event, QString());
    if (event.InitDrive.isEmpty()) askSettingsDrive(event, ask);

    QString directory;
    try {
        directory = underContext(context::InitDirectorySetup, [&] {
            return readSettingsFile(event, Files::makeDirIfMissing(settingsFolderPath(event)));
        });
    } catch (const RuntimeError& e) {
        return LoadStatus::failed(e);
    }
    removeLeftoversOnce(settingsFolderPath(event));
    if (storedDirectory) *storedDirectory = directory;
    // The data directory is usable from here on, even if a later step fails.
    setDataPath(event, setupDataPath(event, directory));
    // Values every screen relies on: a font index, a race and a rounding
    // step it can use (only an edited settings file brings others).
    if (event.ReceiptFontIndex.isEmpty()) event.ReceiptFontIndex = FieldValue::number(8);
    if (!usableRace(event.CurrentRace)) event.CurrentRace = FieldValue::number(1);
    if (!inRange(event.RoundIndex, static_cast<int>(std::size(RoundStepTexts)))) event.RoundIndex = FieldValue::number(1);

    // Capacities the tables cannot be sized from (only an edited settings
    // file brings them) become those of a new event, and are stored so.
    if (!wholeInRange(event.MaxBets, MaxBetsLimit)) event.MaxBets = FieldValue::number(DefaultMaxBets);
    if (!wholeInRange(event.MaxBettors, MaxBettorsLimit)) event.MaxBettors = FieldValue::number(DefaultMaxBettors);
    sizeBetTables(event, raceState);
    sizeBettorTables(event, roster, payoff);
    return LoadStatus::complete();
}

void setSetupPrinterFont()
{
    platform::Printer::setFontName(QStringLiteral("MS Sans Serif"));
    platform::Printer::setFontSize(8);
}

void askPrinterAttached(EventSettings& event, const SetupQuestions& ask)
{
    const bool attached = ask.yesNo(QStringLiteral("Is a printer attached to this computer? 'No' disables all printing."),
                                    QStringLiteral("Printer Attached?"));
    event.PrintReceipts = FieldValue::text(attached ? QStringLiteral("yes") : QStringLiteral("no"));
    // Only this answer switches printing: the receipt switch sets
    // PrintReceipts for the receipts alone.
    platform::Printer::setEnabled(attached);
}

QString setupDataPath(const EventSettings& event, const QString& storedDirectory)
{
    return storedDirectory.isEmpty() ? settingsFolderPath(event) : storedDirectory;
}

void finishSetupLoad(const EventSettings& event)
{
    rewriteInitFile(event, event.DataPath, InitReserved::Constants);
}

}  // namespace qv
