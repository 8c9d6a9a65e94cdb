/*
 * Tests the setup screen's "GO TO MENU" command through runGoToMenu, using the typed data
 * directory as input. A successful run writes the settings line to C:\Quintavel\Init, creates each
 * missing event file with its initial content, loads the roster into the global state and closes
 * every open file. A refused or failed run shows message boxes and returns false. DriveFixture
 * supplies the drive that hostPath maps onto the host. ScriptedDialogs holds the boxes a run must
 * show, and FileFaultPlan logs or fails single file steps. Each run first calls prepareState,
 * because the program state is global and a previous run would otherwise leak into the next.
 */
#include "setup/go_to_menu.h"
#include "setup/screens/setup_dialogs.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/record_line.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"

namespace qv {
namespace {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;

// Second box of every file failure, titled "Menu", shown after the failing step's report;
// expectErrorBoxes queues the two boxes in that order.
const QString Hint = QStringLiteral("Make sure drive and directory names are valid-try using default names");

// The 74 files of an event, races 1 to 12 then the roster pair.
QStringList eventFileNames()
{
    // Within each race the order is bets, bets backup, exotic bets, exotic backup, horses, horses
    // backup, so twelve races give 72 names before the roster pair.
    QStringList names;
    for (int race = 1; race <= RaceCount; ++race) {
        for (const QString& base : {names::Bets, names::BetsBackup, names::Multibets, names::MultibetsBackup,
                                    names::Horses, names::HorsesBackup})
            names << base + raceSuffix(race);
    }
    names << names::Bettors << names::BettorsBackup;
    return names;
}

// Prefix tests, so each one also accepts the backup of its pair, whose name extends the base name;
// initialContent relies on this for horses backups.
bool isHorses(const QString& name) { return name.startsWith(names::Horses); }
bool isRoster(const QString& name) { return name.startsWith(names::Bettors); }

// What "GO TO MENU" puts in a file it creates.
QByteArray initialContent(const QString& name)
{
    // One roster record, bettor 1 named AnyBettor; expectRosterSet checks that the state mirrors
    // it after loading.
    if (isRoster(name)) return "1,\"AnyBettor\"\r\n";
    // Bets and exotic bets files, and their backups, are created empty.
    if (!isHorses(name)) return {};
    QByteArray bytes;
    // Twenty-one lines numbered 1 to 21, for example 1,0,"","" ending in CRLF.
    for (int post = 1; post <= 21; ++post) bytes += QByteArray::number(post) + ",0,\"\",\"\"\r\n";
    return bytes;
}

// Content of a file of an event under way, different from the initial one.
QByteArray usedContent(const QString& name)
{
    // Every kind of file differs from its initial content, so a check can tell a kept file from a
    // recreated one. The second bettor's quoted name holds a comma.
    if (isRoster(name)) return "1,\"AnyBettor\"\r\n2,\"SMITH, JOHN\"\r\n";
    if (isHorses(name)) {
        QByteArray bytes;
        // The fields are quoted and the file name is embedded, so no two horses files have the
        // same bytes.
        for (int post = 1; post <= 21; ++post)
            bytes += "\"" + QByteArray::number(post) + "\",\"0\",\"" + QByteArray::number(post) + "\",\"HORSE " +
                     name.toLatin1() + "\"\r\n";
        return bytes;
    }
    if (name.startsWith(names::Multibets)) return "2,\"EXACTA\",3,5,2\r\n";
    return "12,3,1,2\r\n2,5,3,10\r\n";
}

// Each test gets fresh scripted dialogs and the state the setup screen's load leaves.
class GoToMenuTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // A new ScriptedDialogs per test, so boxes expected in one test cannot be answered in
        // another.
        dialogs_ = std::make_unique<platform::ScriptedDialogs>();
        prepareState();
    }
    void TearDown() override
    {
        dialogs_.reset();  // reports boxes that were expected but never asked
        // The dialogs are dropped before the drive fixture's own teardown runs.
        DriveFixture::TearDown();
    }

    platform::ScriptedDialogs& dialogs() { return *dialogs_; }

    // The state as the setup screen's load leaves it.
    static void prepareState()
    {
        // Clears the whole state first, so a roster loaded or a DataPath set by an earlier run
        // does not carry into the next case.
        resetState();
        ProgramState& s = state();
        s.InitDrive = QStringLiteral("C:");
        s.DataPath = QStringLiteral("C:\\Quintavel\\");
        s.Banner = FieldValue::text(QStringLiteral("Kentucky Derby"));
        s.ReceiptFontIndex = FieldValue::number(8);
        s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
        s.RoundIndex = FieldValue::number(3);
        s.CurrentRace = FieldValue::number(2);
        s.InitReserved7 = FieldValue::number(0.5);
        s.InitReserved8 = FieldValue::number(7);
        s.InitReserved9 = FieldValue::number(8);
        s.InitReserved10 = FieldValue::number(9);
        s.MaxBets = FieldValue::number(20000);
        s.MaxBettors = FieldValue::number(2000);
        s.InitReserved14 = FieldValue::number(0);
        // Runs last, after every capacity value above has been set.
        s.sizeCapacityTables();
    }

    // The settings line of the values above, items 7 to 10 as read.
    static QByteArray settingsLine(const QString& dataDirectory)
    {
        // The directory goes in as passed, not as DataPath, so text typed with a final backslash
        // keeps it here. For C:\Quintavel the line begins "Kentucky Derby","C:\Quintavel",8.
        return "\"Kentucky Derby\",\"" + dataDirectory.toLatin1() + "\",8,\"yes\",3,2,0.5,7,8,9,5,20000,2000,0\r\n";
    }

    // Joins with exactly one backslash, so dir must not already end in one.
    static QString inDir(const QString& dir, const QString& name) { return dir + u'\\' + name; }

    // Every entry of a directory, sorted.
    static QStringList entries(const QString& dir)
    {
        // Hidden entries are included so that no leftover file escapes the count, and the list is
        // sorted so comparisons do not depend on directory order.
        QStringList list = QDir(hostPath(dir)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        list.sort();
        return list;
    }

    static QStringList sortedEventFiles()
    {
        QStringList list = eventFileNames();
        list.sort();
        return list;
    }

    // A directory holding every file of an event under way.
    static void writeUsedEvent(const QString& dir)
    {
        makeFolder(dir);
        // Every event file gets its usedContent, which is what the kept files are later compared
        // against.
        for (const QString& name : eventFileNames()) writeFile(inDir(dir, name), usedContent(name));
    }

    static void expectRosterSet()
    {
        // The state once the initial roster file is loaded: NextBettor at 2 and entry 1 holding
        // the number 1 and the text AnyBettor.
        EXPECT_EQ(state().NextBettor, 2);
        EXPECT_TRUE(state().BettorTable(1, 1).isNumber());
        EXPECT_TRUE(numberEquals(state().BettorTable(1, 1), 1));
        EXPECT_TRUE(state().BettorTable(1, 2).isText());
        EXPECT_EQ(state().BettorTable(1, 2).toText(), QStringLiteral("AnyBettor"));
    }

    static void expectRosterUntouched()
    {
        // The values prepareState leaves, which show that the roster was not loaded.
        EXPECT_EQ(state().NextBettor, 0);
        EXPECT_TRUE(state().BettorTable(1, 1).isEmpty());
        EXPECT_TRUE(state().BettorTable(1, 2).isEmpty());
    }

    static void expectNoFileOpen()
    {
        // On failure the message names each file still open.
        EXPECT_TRUE(Files::openFiles().isEmpty()) << "left open: " << Files::openFiles().join(u", ").toStdString();
    }

    void expectErrorBoxes(const QString& title, const QString& text)
    {
        dialogs().expectMessage(title, text, MsgButtons::OK, MsgAnswer::OK);
        dialogs().expectMessage(QStringLiteral("Menu"), Hint, MsgButtons::OK, MsgAnswer::OK);
    }

private:
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;
};

TEST_F(GoToMenuTest, NewDirectoryGetsEveryFileWithItsInitialContent)
{
    // The expected DataPath is built from this text without a final backslash.
    const QString dir = QStringLiteral("C:\\Quintavel\\Event2");
    // Typed with and without the final backslash: the same files, one final
    // backslash in DataPath, the text stored as typed.
    for (const QString& typed : {dir, dir + u'\\'}) {
        SCOPED_TRACE(typed.toStdString());
        // Removed on each pass, so the second typed form also starts with no directory.
        QDir(hostPath(dir)).removeRecursively();
        prepareState();

        // The dialog log is printed only if the command fails, to show which boxes appeared.
        ASSERT_TRUE(runGoToMenu(typed)) << dialogs().log().toStdString();

        // DataPath ends in exactly one backslash whichever form was typed.
        EXPECT_EQ(state().DataPath, dir + u'\\');
        // The settings line holds the text as typed, so on the second pass it keeps the final
        // backslash.
        EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Init")), settingsLine(typed));
        // The directory holds the event files and nothing else.
        EXPECT_EQ(entries(dir), sortedEventFiles());
        for (const QString& name : eventFileNames()) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(readFile(inDir(dir, name)), initialContent(name));
        }
        expectRosterSet();
        expectNoFileOpen();
    }
}

TEST_F(GoToMenuTest, FilesHeldOpenAreClosedBeforeTheSettingsAreRewritten)
{
    // Init already holds a line for the same directory that the command is given below.
    writeFile(QStringLiteral("C:\\Quintavel\\Init"), settingsLine(QStringLiteral("C:\\Quintavel")));
    // The bet journals, and the bets file a failed load left open.
    betJournals().live.emplace(QStringLiteral("C:\\Quintavel\\Bets Race2"));
    betJournals().backup.emplace(QStringLiteral("C:\\Quintavel\\Betsbackup Race2"));
    // The same bets file that the live journal holds is also held by the failed load.
    betJournals().failedLoad.emplace(QStringLiteral("C:\\Quintavel\\Bets Race2"));

    ASSERT_TRUE(runGoToMenu(QStringLiteral("C:\\Quintavel"))) << dialogs().log().toStdString();

    // All three holds are released by the command.
    expectNoFileOpen();
    EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Init")), settingsLine(QStringLiteral("C:\\Quintavel")));
    // 74 event files plus Init, all in the same directory.
    EXPECT_EQ(entries(QStringLiteral("C:\\Quintavel")).size(), eventFileNames().size() + 1);  // and Init
}

// Files that exist keep their bytes; each missing one is created with its
// initial content, except a horses backup whose horses file exists.
TEST_F(GoToMenuTest, OnlyMissingFilesAreCreated)
{
    // removed lists the files deleted before the run, stillMissing the ones that must stay absent
    // afterwards, and rosterCreated whether the roster file was made and therefore loaded.
    struct Case {
        const char* what;
        QStringList removed;
        QStringList stillMissing;
        bool rosterCreated;
    };
    // A missing horses or roster file is recreated even when its backup is present, but a missing
    // backup stays missing while its main file exists.
    const std::vector<Case> cases = {
        {"all files present", {}, {}, false},
        {"bets backup of race 3 missing", {"Betsbackup Race3"}, {}, false},
        {"bets of race 1 and bets backup of race 12 missing", {"Bets Race1", "Betsbackup Race12"}, {}, false},
        {"exotic bets of race 7 and exotic backup of race 12 missing",
         {"Multibets Race7", "Multibetsbackup Race12"}, {}, false},
        {"horses of race 5 missing, backup present", {"Horses Race5"}, {}, false},
        {"horses backup of race 5 missing, horses present", {"Horsesbackup Race5"}, {"Horsesbackup Race5"}, false},
        {"horses pair of race 12 missing", {"Horses Race12", "Horsesbackup Race12"}, {}, false},
        {"roster missing, backup present", {"Bettors"}, {}, true},
        {"roster backup missing, roster present", {"Bettorsbackup"}, {"Bettorsbackup"}, false},
        {"roster pair missing", {"Bettors", "Bettorsbackup"}, {}, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prepareState();
        // A fresh directory per case (Case1, Case2, …), so earlier runs leave nothing behind.
        const QString dir = QStringLiteral("C:\\Quintavel\\Case%1").arg(++n);
        writeUsedEvent(dir);
        // Asserted, so a misspelt name in a case stops the test rather than silently testing
        // nothing.
        for (const QString& name : c.removed) ASSERT_TRUE(QFile::remove(hostPath(inDir(dir, name))));

        ASSERT_TRUE(runGoToMenu(dir)) << dialogs().log().toStdString();

        EXPECT_EQ(state().DataPath, dir + u'\\');
        EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Init")), settingsLine(dir));
        for (const QString& name : eventFileNames()) {
            SCOPED_TRACE(name.toStdString());
            const QString path = inDir(dir, name);
            // Three outcomes per file: still absent, recreated with initial content, or kept with
            // its used bytes.
            if (c.stillMissing.contains(name))
                EXPECT_FALSE(fileExists(path));
            else if (c.removed.contains(name))
                EXPECT_EQ(readFile(path), initialContent(name));
            else
                EXPECT_EQ(readFile(path), usedContent(name));
        }
        EXPECT_EQ(entries(dir).size(), eventFileNames().size() - c.stillMissing.size());
        // The roster is loaded into the state only when the roster file itself was created.
        if (c.rosterCreated)
            expectRosterSet();
        else
            expectRosterUntouched();
        expectNoFileOpen();
    }
}

TEST_F(GoToMenuTest, FailureShowsTheReportAndTheHintAndKeepsWhatWasWritten)
{
    const QString event = QStringLiteral("C:\\Quintavel\\Event");
    // title and text are the report box; settingsWritten says whether Init holds the typed line
    // after the failure.
    struct Case {
        const char* what;
        QString typed;
        std::function<void()> prepare;
        QString title;
        QString text;
        bool settingsWritten;
        // Files of the event directory that must exist after the failure
        // (nullptr: the directory is not checked).
        std::function<bool(const QString& name)> created;
        QStringList eitherWay = {};  // files whose creation before the failure is not fixed
    };
    // True when name is base plus the suffix of a race from 1 to lastRace; a lastRace of 0 matches
    // nothing.
    const auto inRaces = [](const QString& name, const QString& base, int lastRace) {
        for (int race = 1; race <= lastRace; ++race)
            if (name == base + raceSuffix(race)) return true;
        return false;
    };
    const auto betFiles = [&](const QString& name, int lastRace) {
        return inRaces(name, names::Bets, lastRace) || inRaces(name, names::BetsBackup, lastRace) ||
               inRaces(name, names::Multibets, lastRace) || inRaces(name, names::MultibetsBackup, lastRace);
    };
    const auto horseFiles = [&](const QString& name, int lastRace) {
        return inRaces(name, names::Horses, lastRace) || inRaces(name, names::HorsesBackup, lastRace);
    };
    // Returns a prepare step that puts a folder where the file belongs, so opening that file
    // fails.
    const auto blockWithFolder = [&](const QString& name) { return [=] { makeFolder(inDir(event, name)); }; };

    // Both failures of the directory itself still leave Init written. The created lists give the
    // order of work: the four bets files of each race, race by race, then the horses pairs of all
    // races, then the roster.
    const std::vector<Case> cases = {
        {"directory below a missing one", "C:\\Missing\\Event", {}, "Bets drivedir-Setup", " 76 Path not found",
         true, nullptr},
        {"drive letter that is no drive", "Q:\\Event", {}, "Bets drivedir-Setup", " 68 Device unavailable", true,
         nullptr},
        {"settings folder missing",
         "C:\\Event",
         [] { ASSERT_TRUE(QDir(hostPath("C:\\Quintavel")).removeRecursively()); },
         "Init open-Setup",
         " 76 Path not found",
         false,
         nullptr},
        {"bets of race 1 unreadable", event, blockWithFolder("Bets Race1"), "Bets input-Setup",
         " 75 Path/File access error", true, [](const QString& name) { return name == "Bets Race1"; }},
        {"exotic bets of race 2 unreadable", event, blockWithFolder("Multibets Race2"), "Multibets input-Setup",
         " 75 Path/File access error", true,
         [&](const QString& name) {
             // The failure comes at race 2's exotic file: race 1 is complete, race 2's bets pair
             // exists, and the blocking folder counts as present.
             return betFiles(name, 1) || name == "Bets Race2" || name == "Betsbackup Race2" ||
                    name == "Multibets Race2";
         }},
        {"exotic backup of race 2 unreadable", event, blockWithFolder("Multibetsbackup Race2"),
         "Multibetsbackup output-Setup", " 75 Path/File access error", true,
         [&](const QString& name) {
             // When the exotic backup is blocked, whether the exotic file already exists is not
             // fixed, so it is listed in eitherWay.
             return betFiles(name, 1) || name == "Bets Race2" || name == "Betsbackup Race2" ||
                    name == "Multibetsbackup Race2";
         },
         {"Multibets Race2"}},
        {"horses of race 5 unreadable", event, blockWithFolder("Horses Race5"), "Horses input-Setup",
         " 75 Path/File access error", true,
         [&](const QString& name) { return betFiles(name, 12) || horseFiles(name, 4) || name == "Horses Race5"; }},
        {"horses backup of race 3 unreadable", event, blockWithFolder("Horsesbackup Race3"),
         "Horsesbackup output-Setup", " 75 Path/File access error", true,
         [&](const QString& name) { return betFiles(name, 12) || horseFiles(name, 3); }},
        {"roster unreadable", event, blockWithFolder("Bettors"), "Bettors input-Setup", " 75 Path/File access error",
         true, [&](const QString& name) { return betFiles(name, 12) || horseFiles(name, 12) || name == "Bettors"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Init is removed as well, so "<missing>" can only mean that this run never wrote it.
        QDir(hostPath(event)).removeRecursively();
        makeFolder(QStringLiteral("C:\\Quintavel"));
        QFile::remove(hostPath(QStringLiteral("C:\\Quintavel\\Init")));
        prepareState();
        // Runs after prepareState, so a case can remove the settings folder or block a file.
        if (c.prepare) c.prepare();
        expectErrorBoxes(c.title, c.text);

        EXPECT_FALSE(runGoToMenu(c.typed));

        EXPECT_EQ(dialogs().remaining(), 0);
        // Even after Init has been rewritten, a failure keeps the old data directory.
        EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\")) << "the data directory stays";
        EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Init")),
                  c.settingsWritten ? settingsLine(c.typed) : QByteArray("<missing>"));
        if (c.created) {
            for (const QString& name : eventFileNames()) {
                SCOPED_TRACE(name.toStdString());
                if (c.eitherWay.contains(name)) continue;
                // A directory counts as existing because the blocking folders take the file's
                // place.
                EXPECT_EQ(fileExists(inDir(event, name)) || QDir(hostPath(inDir(event, name))).exists(),
                          c.created(name));
            }
        }
        // No failing case loads the roster, not even the one where the roster file is blocked.
        expectRosterUntouched();
        expectNoFileOpen();
    }
    // The missing parent directory is never created.
    EXPECT_FALSE(QDir(hostPath(QStringLiteral("C:\\Missing"))).exists());
}

// The settings file cannot hold a double quote or a line break: such a path
// is refused before anything is written and the setup screen stays.
TEST_F(GoToMenuTest, PathThatCannotBeStoredIsRefused)
{
    const QString init = QStringLiteral("C:\\Quintavel\\Init");
    const QByteArray before = settingsLine(QStringLiteral("C:\\Quintavel"));
    // This message names the character that Init cannot hold; the quote and line break cases use
    // the general record text message instead.
    const QString unstorable =
        QStringLiteral("The character \u0141 cannot be stored in the Init file - please remove it");
    struct Case { QString typed; QString message; };
    const std::vector<Case> cases = {
        {QStringLiteral("C:\\Quintavel\\\"Event\""), recordTextProblemMessage()},
        {QStringLiteral("C:\\Event\r\n"), recordTextProblemMessage()},
        {QStringLiteral("C:\\Ev\nent"), recordTextProblemMessage()},
        {QStringLiteral("C:\\\u0141\u00f3d\u017a"), unstorable},
    };
    for (const Case& c : cases) {
        const QString& typed = c.typed;
        SCOPED_TRACE(typed.toStdString());
        prepareState();
        writeFile(init, before);
        betJournals().backup.emplace(QStringLiteral("C:\\Quintavel\\Betsbackup Race2"));
        // A single box titled "Quintavel", with no hint, unlike the file failures.
        dialogs().expectMessage(QStringLiteral("Quintavel"), c.message, MsgButtons::OK, MsgAnswer::OK);

        EXPECT_FALSE(runGoToMenu(typed));

        EXPECT_EQ(dialogs().remaining(), 0);
        EXPECT_EQ(readFile(init), before);
        EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
        // Only the journal's backup file and Init exist: no event folder was made.
        EXPECT_EQ(entries(QStringLiteral("C:\\Quintavel")),
                  QStringList({QStringLiteral("Betsbackup Race2"), QStringLiteral("Init")}));
        EXPECT_TRUE(betJournals().backup);  // nothing was started
        // Closed by the test, since a refused command leaves the journal open.
        closeBetJournals();
    }
}

// A roster file that cannot be created stops the command like any other
// file: the report, the hint, and the setup screen stays.
TEST_F(GoToMenuTest, RosterFileThatCannotBeWrittenStopsTheCommand)
{
    const QString dir = QStringLiteral("C:\\Quintavel\\Event");
    // The number of the step that writes a file, counted on an undisturbed run.
    const auto writeStep = [&](const QString& name) {
        QDir(hostPath(dir)).removeRecursively();
        prepareState();
        platform::FileFaultPlan counting;
        EXPECT_TRUE(runGoToMenu(dir)) << dialogs().log().toStdString();
        return static_cast<int>(counting.log().indexOf(QStringLiteral("Write ") + inDir(dir, name))) + 1;
    };
    struct Case {
        const char* what;
        QString failing;  // the file whose write fails; empty: a folder takes the backup's place
        QString title;
        QString text;
        QByteArray roster;
    };
    // A failed roster write leaves no roster. A failed backup write comes after the roster is
    // written, so the roster holds its initial content.
    const std::vector<Case> cases = {
        {"roster write fails", names::Bettors, "Bettors output-Setup", " 61 Disk full", "<missing>"},
        {"roster backup write fails", names::BettorsBackup, "Bettorsbackup output-Setup", " 61 Disk full",
         initialContent(names::Bettors)},
        {"folder in place of the roster backup", {}, "Bettorsbackup output-Setup", " 75 Path/File access error",
         initialContent(names::Bettors)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder case injects no fault; the folder alone makes the backup fail.
        const int step = c.failing.isEmpty() ? 0 : writeStep(c.failing);
        QDir(hostPath(dir)).removeRecursively();
        prepareState();
        if (c.failing.isEmpty()) makeFolder(inDir(dir, names::BettorsBackup));
        platform::FileFaultPlan plan;
        if (step > 0) plan.failStep(step);
        expectErrorBoxes(c.title, c.text);

        EXPECT_FALSE(runGoToMenu(dir));

        EXPECT_EQ(dialogs().remaining(), 0);
        EXPECT_EQ(readFile(inDir(dir, names::Bettors)), c.roster);
        if (!c.failing.isEmpty()) {
            EXPECT_EQ(readFile(inDir(dir, names::BettorsBackup)), QByteArray("<missing>"));
        }
        // The last horses backup holds its initial content, showing that every horses file is done
        // before the roster.
        EXPECT_EQ(readFile(inDir(dir, names::HorsesBackup + raceSuffix(12))), initialContent(names::HorsesBackup));
        EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
        // The roster file was written but never loaded into the state.
        expectRosterUntouched();
        expectNoFileOpen();
    }
}

// Whichever step of "GO TO MENU" fails: the report of that step and the
// hint, the data directory unchanged, the settings file old or new but
// whole, every file that was there untouched and every created file either
// missing or complete.
TEST_F(GoToMenuTest, FailedStepIsReportedAndLeavesEveryFileWhole)
{
    const QString init = QStringLiteral("C:\\Quintavel\\Init");
    const QString dir = QStringLiteral("C:\\Quintavel\\Event");
    const QByteArray oldSettings = settingsLine(QStringLiteral("C:\\Quintavel"));
    // The report's title when the creation of a file fails: both files of a
    // bets pair are created after the backup's test.
    const auto title = [](const QString& name) -> QString {
        if (name == u"Init") return QStringLiteral("Init open-Setup");
        if (name.startsWith(names::Multibets)) return QStringLiteral("Multibetsbackup output-Setup");
        if (name.startsWith(names::Bets)) return QStringLiteral("Betsbackup output-Setup");
        if (name.startsWith(names::HorsesBackup)) return QStringLiteral("Horsesbackup output-Setup");
        if (name.startsWith(names::Horses)) return QStringLiteral("Horses output-Setup");
        if (name == names::BettorsBackup) return QStringLiteral("Bettorsbackup output-Setup");
        return QStringLiteral("Bettors output-Setup");
    };
    struct Case {
        const char* what;
        QStringList present;  // files of the event there before, with records
    };
    // For example, race 6 gives bets, exotic bets, bets backup and horses, race 5 gives only its
    // horses backup, and the roster backup is added after the loop.
    QStringList some;
    for (int race = 1; race <= RaceCount; ++race) {
        if (race % 2 == 0) some << names::Bets + raceSuffix(race) << names::Multibets + raceSuffix(race);
        if (race % 3 == 0) some << names::BetsBackup + raceSuffix(race) << names::Horses + raceSuffix(race);
        if (race % 4 == 1) some << names::HorsesBackup + raceSuffix(race);
    }
    some << names::BettorsBackup;
    const std::vector<Case> cases = {{"empty directory", {}}, {"event with files missing", some}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool opened = false;
        // The prepare callback receives nullptr or the step about to fail, and only a failing step
        // queues the two boxes. The check callback receives a count that must be zero.
        test::forEachFailedStep(
            [&](const test::FailedStep* failing) {
                QDir(hostPath(dir)).removeRecursively();
                makeFolder(dir);
                for (const QString& name : c.present) writeFile(inDir(dir, name), usedContent(name));
                writeFile(init, oldSettings);
                prepareState();
                if (failing)
                    expectErrorBoxes(title(failing->step.section(u'\\', -1)),
                                     fileErrorText(RuntimeError(failing->error)));
            },
            [&] { opened = runGoToMenu(dir); },
            [&](const test::FailedStep&, int thrown) {
                EXPECT_EQ(thrown, 0);
                EXPECT_FALSE(opened);
                EXPECT_EQ(dialogs().remaining(), 0);
                EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
                const QByteArray settings = readFile(init);
                // Init holds the old or the new line, never a partial one.
                EXPECT_TRUE(settings == oldSettings || settings == settingsLine(dir)) << settings.toStdString();
                for (const QString& name : eventFileNames()) {
                    SCOPED_TRACE(name.toStdString());
                    const QByteArray now = readFile(inDir(dir, name));
                    if (c.present.contains(name))
                        EXPECT_EQ(now, usedContent(name));
                    else
                        EXPECT_TRUE(now == "<missing>" || now == initialContent(name)) << now.toStdString();
                }
                // No file outside the event's names, such as a temporary one, is left in the
                // directory.
                for (const QString& name : entries(dir)) EXPECT_TRUE(eventFileNames().contains(name)) << name.toStdString();
                // The settings folder holds only the event folder and Init.
                EXPECT_EQ(entries(QStringLiteral("C:\\Quintavel")), QStringList({QStringLiteral("Event"), QStringLiteral("Init")}));
                expectRosterUntouched();
                expectNoFileOpen();
            });
    }
}

}  // namespace
}  // namespace qv
