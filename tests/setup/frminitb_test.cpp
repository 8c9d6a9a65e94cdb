/*
 * Drives the setup screen (frminitb) on a simulated C: drive with scripted dialogs. Each test
 * checks what a load or command writes to C:\Quintavel\Init and the data files, what it leaves in
 * ProgramState, and what it reports. A load asks for the settings drive when none is known, makes
 * the folder and a default record, settles unusable items, asks the printer question, then
 * rewrites the file. Later groups cover clearing, switches, race buttons, banner and GO TO MENU.
 * The last group fails each file step in turn, checking the report and that no file is left cut or
 * stray.
 */
#include "setup/screens/frminitb.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "roster/bet_sheets.h"
#include "roster/screens/frmimportb.h"
#include "roster/screens/roster_commands.h"
#include "setup/screens/frmdirb.h"
#include "setup/screens/frmmenub.h"
#include "support/fault_steps.h"
#include "support/key_strokes.h"
#include "support/screen_fixture.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;

// The settings file on the default drive, written with its drive letter; the fixture maps it to a
// host file.
const QString Init = QStringLiteral("C:\\Quintavel\\Init");
const QString PrinterQuestion = QStringLiteral("Is a printer attached to this computer? 'No' disables all printing.");
// The exact prompt of the settings drive input box, matched by the dialog script.
const QString DrivePrompt =
    QStringLiteral("Enter Init drive location - C, D, or E or press enter to use the C drive");

// One record line as the program writes it, ending in CRLF.
QByteArray line(const QByteArray& items) { return items + "\r\n"; }

// The data folder here is C:\Quintavel\, the same folder that holds the settings file.
QString inData(const QString& name) { return QStringLiteral("C:\\Quintavel\\") + name; }
// raceSuffix gives the per-race ending, e.g. " Race12", appended to a base data file name.
QString raceFile(const QString& base, int race) { return inData(base + raceSuffix(race)); }

// Passes every box on to the test's script and runs a check at the moment a
// box with the given title is asked, to see what the screen wrote before it.
class BoxWatch : public platform::DialogsBackend {
public:
    // Installs itself as the dialogs backend and keeps the previous one to forward to. It must
    // outlive every box asked while installed, and nested watches must end in reverse order so
    // each restores the right backend.
    BoxWatch(QString title, std::function<void()> check)
        : next_(platform::dialogsBackend()), title_(std::move(title)), check_(std::move(check))
    {
        platform::setDialogsBackend(this);
    }
    ~BoxWatch() override { platform::setDialogsBackend(next_); }

    // The check runs before forwarding, so it sees the files as they stood when the box came up,
    // before the scripted answer lets the screen go on.
    MsgAnswer message(const QString& title, const QString& text, MsgButtons buttons) override
    {
        if (title == title_) check_();
        return next_->message(title, text, buttons);
    }
    QString input(const QString& title, const QString& prompt, const QString& defaultAnswer,
                  std::optional<QPoint> position) override
    {
        // Input boxes pass straight through without the check.
        return next_->input(title, prompt, defaultAnswer, position);
    }

private:
    platform::DialogsBackend* next_;
    QString title_;
    std::function<void()> check_;
};

class SetupScreenTest : public test::ScreenFixture {
protected:
    void expectPrinterQuestion(MsgAnswer answer = MsgAnswer::Yes)
    {
        // The printer question, answered Yes or No; "No" disables all printing for the run.
        dialogs().expectMessage(QStringLiteral("Printer Attached?"), PrinterQuestion, MsgButtons::YesNo, answer);
    }

    // Shows the setup screen, answering the printer question.
    frminitb* showSetup(MsgAnswer printer = MsgAnswer::Yes)
    {
        expectPrinterQuestion(printer);
        return ui::ScreenManager::show<frminitb>();
    }


    void click(const QString& name) { control<QAbstractButton>(name)->click(); }

    // Types a banner and presses Enter in the banner edit box.
    void enterBanner(const QString& banner)
    {
        // Setting the text alone stores nothing. Return in the box is what makes the screen store
        // the banner, as the race button test shows for text set without it.
        auto* box = control<ui::TextCell>(QStringLiteral("txtbanner1"));
        box->setText(banner);
        test::sendKey(box, Qt::Key_Return);
    }

    void expectOk(const QString& title, const QString& message)
    {
        dialogs().expectMessage(title, message, MsgButtons::OK, MsgAnswer::OK);
    }

    // Answers a clearing command's question and expects its completion message.
    void expectClearing(const QString& question, MsgAnswer answer, const QString& done = {},
                        const QString& doneTitle = {})
    {
        // Each clearing command first asks an OK/Cancel question under "Initialize". Only OK leads
        // to a completion box, so Cancel queues nothing further.
        dialogs().expectMessage(QStringLiteral("Initialize"), question, MsgButtons::OKCancel, answer);
        if (answer == MsgAnswer::OK) expectOk(doneTitle, done);
    }

    void clearBets()
    {
        expectClearing(QStringLiteral("Clear and initialize ALL Bet files?"), MsgAnswer::OK,
                       QStringLiteral("All Bet files cleared and initialized"), QStringLiteral("Initialize Bets"));
        click(QStringLiteral("cmdbets"));
    }

    // Every data file of an event under way, with some content.
    void writeUsedEvent()
    {
        // Gives every race's live and backup files recognisable content, so a clearing shows by
        // the change. The multibets contents let tests confirm that clearing bets leaves them
        // alone.
        for (int race = 1; race <= RaceCount; ++race) {
            for (const QString& base : {names::Bets, names::BetsBackup})
                writeFile(raceFile(base, race), line("2,3,1,5") + line("4,1,2,10"));
            for (const QString& base : {names::Multibets, names::MultibetsBackup})
                writeFile(raceFile(base, race), line("1,2,3,4,5"));
            for (const QString& base : {names::Horses, names::HorsesBackup})
                writeFile(raceFile(base, race), line("\"1\",\"0\",\"7\",\"Old Timer\""));
        }
        // The bettor roster and its backup, shared by all races, with two records.
        for (const QString& name : {names::Bettors, names::BettorsBackup})
            writeFile(inData(name), line("1,\"AnyBettor\"") + line("2,\"SMITH\""));
    }

    static QByteArray emptyField()
    {
        QByteArray bytes;
        // The horses file a clearing writes: one record per post, holding the post number, 0 and
        // two empty texts.
        for (int post = 1; post <= PostCount; ++post) bytes += line(QByteArray::number(post) + ",0,\"\",\"\"");
        return bytes;
    }

    static QString instructions()
    {
        // The exact instructions the lblinst label must show after a load.
        return QStringLiteral(
            "QUINTAVEL was designed to use a display size of 1024 x 768. This setting can be changed at Control "
            "Panel, Display, Settings.\r\n\r\n"
            "Move the mouse pointer to a button/field to display information about changing the button value\r\n\r\n"
            "Each horse race event can have from 1 to 12 races. Each race has its own Bet and Horse files. Start by "
            "clicking on a Race number. The Bettor file is the same for all Races.\r\n\r\n"
            "If this is a new event, you should Clear All Bet Files and Horse Files. Don't clear Bettor files if "
            "they will be used for your next event\r\n\r\n"
            "Click on a button to change bet receipt printing, bet payoff rounding.\r\n\r\n"
            "Check the drive\\path information. Use the defaults displayed unless they conflict with other "
            "files.\r\n\r\n"
            "Check the banner. A banner is displayed on every screen to identify which race you are betting. The "
            "program will add the race number automatically.");
    }
};

// ------------------------------------------------------------------ load

TEST_F(SetupScreenTest, FirstStartCreatesTheFolderAndTheDefaultSettings)
{
    // Removing the folder and clearing the known drive makes this a first start: the drive is
    // asked, then the folder and the settings file are made.
    ASSERT_TRUE(QDir(hostPath(QStringLiteral("C:\\Quintavel"))).removeRecursively());
    state().InitDrive.clear();
    // A font set beforehand is replaced by the load with MS Sans Serif, size 8.
    platform::Printer::setFont({QStringLiteral("Courier New"), 12, false});

    QByteArray beforePrinterQuestion;
    // Captures the file at the moment the printer question appears, to show what the load wrote
    // before it.
    BoxWatch watch(QStringLiteral("Printer Attached?"), [&] { beforePrinterQuestion = readFile(Init); });
    dialogs().expectInput(QStringLiteral("Init Drive"), DrivePrompt, QStringLiteral("C"), QStringLiteral("C"));
    showSetup(MsgAnswer::Yes);

    // Before the question, the default record has items 3 and 4 empty and the directory without
    // its trailing backslash. The rewrite after the answer fills in font index 8, "yes" and the
    // backslash.
    EXPECT_EQ(beforePrinterQuestion,
              line("\"Kentucky Derby\",\"C:\\Quintavel\",,,1,1,0.25,1,5,10,5,20000,2000,0"));
    EXPECT_EQ(readFile(Init), line("\"Kentucky Derby\",\"C:\\Quintavel\\\",8,\"yes\",1,1,0.25,1,5,10,5,20000,2000,0"));

    const ProgramState& s = state();
    EXPECT_EQ(s.InitDrive, QStringLiteral("C:"));
    EXPECT_EQ(s.DataPath, QStringLiteral("C:\\Quintavel\\"));
    EXPECT_EQ(s.BetsCleared, QStringLiteral("no"));
    // The load leaves "Init directory-Setup" as the file context, the title later failures of its
    // commands are reported under.
    EXPECT_EQ(fileContext(), QStringLiteral("Init directory-Setup"));
    // The table capacities come from items 12 and 13 of the record, 20000 bet rows and 2000 bettor
    // rows.
    EXPECT_EQ(s.BetTable.rows(), 20000);
    EXPECT_EQ(s.BettorTable.rows(), 2000);
    EXPECT_EQ(s.RaceSuffix(12), QStringLiteral(" Race12"));
    EXPECT_EQ(platform::Printer::font().name, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(platform::Printer::font().size, 8);
    // The load leaves no file open.
    EXPECT_TRUE(Files::openFiles().isEmpty());

    EXPECT_EQ(text("lblinst"), instructions());
    EXPECT_EQ(text("txtbanner"), QStringLiteral("Kentucky Derby Race1"));
    EXPECT_EQ(text("txtfiles"), QStringLiteral("C:\\Quintavel"));
    EXPECT_EQ(text("txtbanner1"), QStringLiteral("Kentucky Derby"));
    EXPECT_EQ(text("cmdprint"), QStringLiteral("Bet receipts will print"));
    EXPECT_EQ(text("cmdround"), QStringLiteral("Round payoff to nearest 0.01"));
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optrace_1"))->isChecked());
}

TEST_F(SetupScreenTest, SettingsDriveIsOneOfCDOrE)
{
    // Makes D: exist, so "D" is an answer the load can accept.
    ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("D")));
    struct Case {
        QStringList answers;  // the refused ones first, the accepted one last
        QString drive;
    };
    const std::vector<Case> cases = {
        {{"C"}, "C:"},
        {{"D"}, "D:"},
        {{"CD", "C"}, "C:"},
        {{"c", "C"}, "C:"},
        {{"F", "C"}, "C:"},
        {{"", "C"}, "C:"},  // empty answer or Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.join(u'/').toStdString());
        // Clearing the known drive makes each case a first start that asks the drive again.
        state().InitDrive.clear();
        for (int i = 0; i < c.answers.size(); ++i) {
            dialogs().expectInput(QStringLiteral("Init Drive"), DrivePrompt, c.answers[i], QStringLiteral("C"));
            // Every answer but the last is refused with the same box before the question is asked
            // again. Refused answers include two letters, lowercase "c", an unlisted letter and an
            // empty answer.
            if (i + 1 < c.answers.size())
                expectOk(QStringLiteral("Quintavel"), QStringLiteral("Invalid Init Drive - please re-enter"));
        }
        showSetup();
        dialogs().verifyDone();
        EXPECT_EQ(state().InitDrive, c.drive);
        // The settings file is made on the chosen drive, and its directory item names that same
        // drive.
        EXPECT_EQ(readFile(c.drive + QStringLiteral("\\Quintavel\\Init")),
                  line("\"Kentucky Derby\",\"" + c.drive.toLatin1() +
                       "\\Quintavel\\\",8,\"yes\",1,1,0.25,1,5,10,5,20000,2000,0"));
    }
}

TEST_F(SetupScreenTest, SettingsDriveMustBeADrive)
{
    // Only C is a drive here.
    state().InitDrive.clear();
    // D and E are allowed letters but neither exists here, so each is refused like an invalid
    // answer until C.
    for (const char* answer : {"D", "E", "C"}) {
        dialogs().expectInput(QStringLiteral("Init Drive"), DrivePrompt, QString::fromLatin1(answer), QStringLiteral("C"));
        if (QByteArray(answer) != "C")
            expectOk(QStringLiteral("Quintavel"), QStringLiteral("Invalid Init Drive - please re-enter"));
    }
    showSetup();
    dialogs().verifyDone();
    EXPECT_EQ(state().InitDrive, QStringLiteral("C:"));
    EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
}

TEST_F(SetupScreenTest, LaterVisitAsksOnlyThePrinterAndEmptiesTheTables)
{
    state().InitDrive.clear();
    dialogs().expectInput(QStringLiteral("Init Drive"), DrivePrompt, QStringLiteral("C"));
    showSetup(MsgAnswer::Yes);
    ProgramState& s = state();
    // Puts content in the tables and sets BetsCleared through clearBets, to show the next load
    // resets them.
    s.BetTable(1, 4) = 5;
    s.BettorTable(1, 2) = FieldValue::text(QStringLiteral("SMITH"));
    clearBets();
    ASSERT_EQ(s.BetsCleared, QStringLiteral("yes"));

    // With the drive known, the second load asks only the printer question. It empties the tables,
    // sets BetsCleared back to "no" and stores the "No" answer as item 4.
    showSetup(MsgAnswer::No);

    EXPECT_EQ(s.BetTable(1, 4), 0);
    EXPECT_TRUE(s.BettorTable(1, 2).isEmpty());
    EXPECT_EQ(s.BetsCleared, QStringLiteral("no"));
    EXPECT_EQ(text("cmdprint"), QStringLiteral("Bet receipts will not print"));
    EXPECT_EQ(readFile(Init), line("\"Kentucky Derby\",\"C:\\Quintavel\\\",8,\"no\",1,1,0.25,1,5,10,5,20000,2000,0"));
}

TEST_F(SetupScreenTest, ShortSettingsFileIsReplacedByTheDefaultRecord)
{
    // 13 items: the items read before the end (font index, receipts,
    // rounding) stay, the rest comes from the default record.
    writeFile(Init, line("\"Derby Day\",\"C:\\Event\",3,\"yes\",2,4,0.5,7,8,9,11,100,50"));
    showSetup(MsgAnswer::No);

    // Font index 3 and rounding 2 read from the short file stay, and the printer answer gives
    // "no". The race and everything after rounding come from the default record, including the
    // directory and the default banner.
    EXPECT_EQ(readFile(Init), line("\"Kentucky Derby\",\"C:\\Quintavel\\\",3,\"no\",2,1,0.25,1,5,10,5,20000,2000,0"));
    EXPECT_EQ(text("txtfiles"), QStringLiteral("C:\\Quintavel"));
    EXPECT_EQ(text("cmdround"), QStringLiteral("Round payoff to nearest 0.10"));
    // The capacity also comes from the default record, 20000 rather than the 100 the short file
    // held.
    EXPECT_EQ(state().BetTable.rows(), 20000);
}

TEST_F(SetupScreenTest, UnusableRaceOrRoundingFromAnEditedFileBecomeOne)
{
    struct Case {
        QByteArray round;
        QByteArray race;
    };
    const std::vector<Case> cases = {
        {"9", "3"}, {"0", "3"}, {"\"x\"", "3"}, {"", "3"}, {"2", "13"}, {"2", "0"}, {"2", "\"abc\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round.toStdString() + " / " + c.race.toStdString());
        // Only the rounding and race items vary. The directory lacks its backslash, which the
        // rewrite adds.
        writeFile(Init, line("\"Derby Day\",\"C:\\Quintavel\",8,\"no\"," + c.round + "," + c.race +
                             ",0.25,1,5,10,5,100,50,0"));
        showSetup(MsgAnswer::No);
        dialogs().verifyDone();

        // Rounding stays only when it is "2" and the race only when it is "3". Here rounding 9, 0,
        // a text or an empty item, and race 13, 0 or non-numeric text, all come back as 1.
        const QByteArray round = (c.round == "2") ? "2" : "1";
        const QByteArray race = (c.race == "3") ? "3" : "1";
        EXPECT_EQ(readFile(Init), line("\"Derby Day\",\"C:\\Quintavel\\\",8,\"no\"," + round + "," + race +
                                       ",0.25,1,5,10,5,100,50,0"));
        EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
    }
}

TEST_F(SetupScreenTest, StoredDirectoryIsTheDataDirectory)
{
    struct Case {
        QByteArray item2;
        QString pathBox;
        QString dataPath;
    };
    const std::vector<Case> cases = {
        {"C:\\Event", "C:\\Event", "C:\\Event\\"},
        {"C:\\Event\\", "C:\\Event\\", "C:\\Event\\"},
        // An empty item means the default folder, and the box shows it.
        {"", "C:\\Quintavel", "C:\\Quintavel\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item2.toStdString());
        // A record with rounding 4, race 3, items 7 to 11 "0.5,7,8,9,11", capacity 100 and 50, and
        // last item 1.
        writeFile(Init, line("\"Derby Day\",\"" + c.item2 + "\",3,\"no\",4,3,0.5,7,8,9,11,100,50,1"));
        showSetup(MsgAnswer::Yes);
        dialogs().verifyDone();

        EXPECT_EQ(text("txtfiles"), c.pathBox);
        EXPECT_EQ(state().DataPath, c.dataPath);
        // The rewrite keeps the directory with one trailing backslash, writes "yes" from the
        // printer answer and puts 0.25,1,5,10,5 in items 7 to 11. Capacities and the last item are
        // kept as read.
        EXPECT_EQ(readFile(Init), line("\"Derby Day\",\"" + c.dataPath.toLatin1() +
                                       "\",3,\"yes\",4,3,0.25,1,5,10,5,100,50,1"));
        // The stored race is selected and shown; reserved items are kept as read.
        EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optrace_3"))->isChecked());
        EXPECT_EQ(text("txtbanner"), QStringLiteral("Derby Day Race3"));
        EXPECT_EQ(text("cmdround"), QStringLiteral("Round payoff to nearest 0.50"));
        // The state keeps item 8 as read (7), even though the rewritten file holds 1 there.
        EXPECT_TRUE(numberEquals(state().InitReserved8, 7));
        EXPECT_EQ(state().BetTable.rows(), 100);
    }
}

// A crash or a power cut in the middle of a replace leaves its new file, a
// kill while the lock's clock was read its probe. The load removes those
// older than the lock's stale age from the settings folder and the data
// folder: a younger one may be another computer's file of this moment, and
// stays, as does every file that is not the program's own leftover.
TEST_F(SetupScreenTest, LoadRemovesTheLeftoversOfAStoppedRunFromItsFolders)
{
    const QString event = QStringLiteral("C:\\Event\\");
    makeFolder(event);
    writeFile(Init, line("\"Derby Day\",\"C:\\Event\",3,\"no\",4,3,0.5,7,8,9,11,100,50,1"));
    // Program leftovers: replace files ending ".qvnew-" with a six-character tag, in the settings
    // folder and the data folder, and a lock probe ending ".probe".
    const QStringList left = {inData("Init.qvnew-a1B2c3"), event + "Bets Race1.qvnew-QWERTY",
                              event + "Qlock.1f2e3d-4242-3.probe"};
    // These look similar but are not the program's leftovers, so they must survive however old
    // they are.
    const QStringList others = {event + "notes.qvnew-1", event + "Bets Race1"};
    for (const QString& path : left + others) {
        writeFile(path, "x");
        // Every planted file is aged past the lock's stale age, so only its name decides whether
        // the load removes it.
        makeOld(path, 600);
    }
    // Never aged, so it counts as another computer's file of this moment and stays although its
    // name matches.
    const QString young = inData("Bettors.qvnew-x9Y8z7");
    writeFile(young, "being written");

    showSetup(MsgAnswer::Yes);
    dialogs().verifyDone();

    EXPECT_EQ(state().DataPath, event);
    for (const QString& path : left) EXPECT_FALSE(fileExists(path)) << path.toStdString();
    for (const QString& path : others) EXPECT_TRUE(fileExists(path)) << path.toStdString();
    EXPECT_EQ(readFile(young), "being written");
}

TEST_F(SetupScreenTest, FontIndexAndRaceThatCannotBeUsedAreSettled)
{
    struct Case {
        QByteArray item3;
        QByteArray item6;
        QByteArray stored3;
        QByteArray stored6;
    };
    // An empty font index becomes 8 while 10 is kept. A race of 0, -2, 13 or non-numeric text
    // becomes 1, while 12 and the text "5" are usable.
    const std::vector<Case> cases = {
        {"", "", "8", "1"},
        {"10", "0", "10", "1"},
        {"8", "-2", "8", "1"},
        {"8", "13", "8", "1"},
        {"8", "\"abc\"", "8", "1"},
        {"8", "12", "8", "12"},
        {"8", "\"5\"", "8", "5"},  // a race held as text is usable; its button's action stores the number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item3.toStdString() + " / " + c.item6.toStdString());
        writeFile(Init, line("\"Derby\",\"C:\\Quintavel\\\"," + c.item3 + ",\"yes\",1," + c.item6 +
                             ",0.25,1,5,10,5,20000,2000,0"));
        showSetup();
        dialogs().verifyDone();
        // The text race "5" comes back as the number 5: the load selects button 5, and that
        // button's action stores the number.
        EXPECT_EQ(readFile(Init), line("\"Derby\",\"C:\\Quintavel\\\"," + c.stored3 + ",\"yes\",1," + c.stored6 +
                                       ",0.25,1,5,10,5,20000,2000,0"));
    }
}

TEST_F(SetupScreenTest, CapacitiesTheTablesCannotTakeBecomeThoseOfANewEvent)
{
    struct Case {
        QByteArray bets;      // item 12 as stored
        QByteArray bettors;   // item 13 as stored
        int betRows;
        int bettorRows;
        QByteArray storedBets;
        QByteArray storedBettors;
    };
    // Bet capacities from 1 to 1000000 and bettor capacities from 1 to 32767 are used as read.
    // Zero, negatives, fractions, non-numeric text, empty items and larger values fall back to
    // 20000 and 2000, as 1000001 and 32768 show for bets and bettors.
    const std::vector<Case> cases = {
        {"\"abc\"", "\"abc\"", 20000, 2000, "20000", "2000"},
        {"0", "0", 20000, 2000, "20000", "2000"},
        {"-5", "-5", 20000, 2000, "20000", "2000"},
        {"2.5", "2.5", 20000, 2000, "20000", "2000"},
        {"", "", 20000, 2000, "20000", "2000"},
        {"1000001", "32768", 20000, 2000, "20000", "2000"},
        {"9000000", "9000000", 20000, 2000, "20000", "2000"},
        {"1", "1", 1, 1, "1", "1"},
        {"1000000", "32767", 1000000, 32767, "1000000", "32767"},
        {"32768", "1000", 32768, 1000, "32768", "1000"},
        {"\"500\"", "\"40\"", 500, 40, "\"500\"", "\"40\""},  // texts that hold whole numbers are kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bets.toStdString() + " / " + c.bettors.toStdString());
        writeFile(Init, line("\"Derby\",\"C:\\Quintavel\\\",8,\"yes\",1,1,0.25,1,5,10,5," + c.bets + "," + c.bettors +
                             ",0"));
        showSetup();
        dialogs().verifyDone();

        const ProgramState& s = state();
        EXPECT_EQ(s.BetTable.rows(), c.betRows);
        // The refund rows follow the bet capacity, and the bettor number map follows the bettor
        // capacity.
        EXPECT_EQ(s.RefundRows.rows(), c.betRows);
        EXPECT_EQ(s.BettorTable.rows(), c.bettorRows);
        EXPECT_EQ(s.BettorNumberMap.rows(), c.bettorRows);
        // A text holding a whole number is both used and written back as the same quoted text.
        EXPECT_EQ(readFile(Init), line("\"Derby\",\"C:\\Quintavel\\\",8,\"yes\",1,1,0.25,1,5,10,5," + c.storedBets +
                                       "," + c.storedBettors + ",0"));
    }
}

TEST_F(SetupScreenTest, NarrowDisplayIsReported)
{
    struct Case {
        int width;
        bool reported;
    };
    // 1023 pixels is reported and 1024 is not. The report does not stop the load, which still
    // writes the settings file.
    for (const Case& c : std::vector<Case>{{800, true}, {1023, true}, {1024, false}}) {
        SCOPED_TRACE(c.width);
        platform::setScreenWidthForTests(c.width);
        if (c.reported) expectOk(QStringLiteral("Quintavel"), QStringLiteral("Display size must be set to 1024 x 768"));
        showSetup();
        dialogs().verifyDone();
        EXPECT_TRUE(fileExists(Init));
    }
}

TEST_F(SetupScreenTest, SettingsFolderThatCannotBeMadeEndsTheLoad)
{
    // E: is an allowed letter but no drive stands behind it, so making the settings folder fails.
    state().InitDrive = QStringLiteral("E:");  // no drive behind it
    // No printer question is queued: the 68 Device unavailable report under "Init directory-Setup"
    // ends the load before it.
    expectOk(QStringLiteral("Init directory-Setup"), QStringLiteral(" 68 Device unavailable"));
    ui::ScreenManager::show<frminitb>();

    // The screen is still shown with the instructions, but the banner, DataPath and path box stay
    // empty because nothing was read.
    EXPECT_NE(ui::ScreenManager::current(), nullptr);
    EXPECT_TRUE(state().Banner.isText() && state().Banner.rawText().isEmpty());
    EXPECT_TRUE(state().DataPath.isEmpty());
    EXPECT_EQ(text("lblinst"), instructions());
    EXPECT_EQ(text("txtfiles"), QString());
}

// After a settings file that could not be read, every command that writes a
// file is refused: it would write settings and data paths that were never read.
TEST_F(SetupScreenTest, CommandsThatWriteAreRefusedAfterAFailedSettingsRead)
{
    writeUsedEvent();
    // Item 5, the rounding, is 1e999, which overflows when read and ends the load with error 6.
    const QByteArray settings = line("\"Derby\",\"C:\\Quintavel\",8,\"yes\",1e999,3,0.25,1,5,10,5,20000,2000,0");
    writeFile(Init, settings);
    expectOk(QStringLiteral("Init directory-Setup"), QStringLiteral(" 6 Overflow"));
    ui::ScreenManager::show<frminitb>();
    dialogs().verifyDone();
    // The race held when the load stopped, to show afterwards that no command changed it.
    const double race = state().CurrentRace.toNumber();

    const QString refused = QStringLiteral("The settings file could not be read completely - nothing was changed");
    struct Case { const char* name; std::function<void()> act; };
    const std::vector<Case> cases = {
        {"Clear ALL Bet Files", [&] { click(QStringLiteral("cmdbets")); }},
        {"Clear Bettors File", [&] { click(QStringLiteral("cmdbettors")); }},
        {"Clear All Horse Files", [&] { click(QStringLiteral("cmdhorses")); }},
        {"receipt switch", [&] { click(QStringLiteral("cmdprint")); }},
        {"race button", [&] { click(QStringLiteral("optrace_5")); }},
        {"banner", [&] { enterBanner(QStringLiteral("New Banner")); }},
        {"GO TO MENU", [&] { click(QStringLiteral("cmdok")); }},
    };
    // Every command that would write shows the same refusal under "Quintavel", and the setup
    // screen stays current.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectOk(QStringLiteral("Quintavel"), refused);
        c.act();
        dialogs().verifyDone();
        EXPECT_NE(dynamic_cast<frminitb*>(ui::ScreenManager::current()), nullptr);
    }
    // The settings file and all data files are exactly as written before the refused commands.
    EXPECT_EQ(readFile(Init), settings);
    EXPECT_EQ(readFile(raceFile(names::Bets, 1)), line("2,3,1,5") + line("4,1,2,10"));
    EXPECT_EQ(readFile(inData(names::Bettors)), line("1,\"AnyBettor\"") + line("2,\"SMITH\""));
    EXPECT_EQ(readFile(raceFile(names::Horses, 12)), line("\"1\",\"0\",\"7\",\"Old Timer\""));
    EXPECT_EQ(state().CurrentRace.toNumber(), race);
    EXPECT_EQ(text("cmdprint"), QStringLiteral("Bet receipts will print"));
    // The load stopped before selecting a race, and the refused race click did not select one
    // either.
    for (int r = 1; r <= RaceCount; ++r)
        EXPECT_FALSE(control<QRadioButton>(ui::controlName("optrace", r))->isChecked()) << r;

    // A later load that reads the file whole lifts the refusal.
    writeFile(Init, line("\"Derby\",\"C:\\Quintavel\",8,\"yes\",1,3,0.25,1,5,10,5,20000,2000,0"));
    showSetup();
    expectOk(QStringLiteral("Setup"), QStringLiteral("Banner information changed"));
    enterBanner(QStringLiteral("New Banner"));
    dialogs().verifyDone();
    EXPECT_TRUE(textEquals(state().Banner, QStringLiteral("New Banner")));
}

// ----------------------------------------------------- clearing commands

TEST_F(SetupScreenTest, GuardedClearingNeedsTheBetsClearedFirst)
{
    writeUsedEvent();
    showSetup();
    struct Case {
        const char* button;
        QString title;
    };
    // Neither guarded command asks its question before bets are cleared; the refusal comes first
    // under the command's own title.
    for (const Case& c : std::vector<Case>{{"cmdbettors", "Clear Bettors"}, {"cmdhorses", "Clear Horses"}}) {
        SCOPED_TRACE(c.button);
        expectOk(c.title, QStringLiteral("Must clear Bets first"));
        click(QString::fromLatin1(c.button));
        dialogs().verifyDone();
    }
    EXPECT_EQ(readFile(inData(names::Bettors)), line("1,\"AnyBettor\"") + line("2,\"SMITH\""));
    EXPECT_EQ(readFile(raceFile(names::Horses, 4)), line("\"1\",\"0\",\"7\",\"Old Timer\""));
}

TEST_F(SetupScreenTest, CancelledClearingChangesNothing)
{
    writeUsedEvent();
    showSetup();
    ProgramState& s = state();
    s.BetTable(1, 1) = 2;
    s.BettorTable(1, 1) = FieldValue::number(7);
    s.HorseTable(1, 4) = FieldValue::text(QStringLiteral("Old Timer"));

    // Cancel leaves BetsCleared at "no", the bet table and the bets files as they were.
    expectClearing(QStringLiteral("Clear and initialize ALL Bet files?"), MsgAnswer::Cancel);
    click(QStringLiteral("cmdbets"));
    EXPECT_EQ(s.BetsCleared, QStringLiteral("no"));
    EXPECT_EQ(s.BetTable(1, 1), 2);
    EXPECT_EQ(readFile(raceFile(names::Bets, 1)), line("2,3,1,5") + line("4,1,2,10"));

    clearBets();
    struct Case {
        const char* button;
        QString question;
        QString context;
    };
    const std::vector<Case> cases = {
        {"cmdbettors", "Clear and initialize Bettor file?", "Clear Bettors"},
        {"cmdhorses", "Clear and initialize Horses file?", "Clear Horses"},
    };
    // After bets are cleared, a cancelled bettors or horses clearing still leaves its own context
    // set, but changes no file and no table cell.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        expectClearing(c.question, MsgAnswer::Cancel);
        click(QString::fromLatin1(c.button));
        dialogs().verifyDone();
        EXPECT_EQ(fileContext(), c.context);
    }
    EXPECT_EQ(readFile(inData(names::Bettors)), line("1,\"AnyBettor\"") + line("2,\"SMITH\""));
    EXPECT_EQ(readFile(raceFile(names::HorsesBackup, 12)), line("\"1\",\"0\",\"7\",\"Old Timer\""));
    EXPECT_TRUE(numberEquals(s.BettorTable(1, 1), 7));
    EXPECT_TRUE(textEquals(s.HorseTable(1, 4), QStringLiteral("Old Timer")));
}

TEST_F(SetupScreenTest, ClearingCommandsWriteTheFilesOfANewEvent)
{
    writeUsedEvent();
    showSetup();
    ProgramState& s = state();
    // Fills the last bet row (20000) and pool cells, one holding text, to show clearing reaches
    // the whole table and turns text back to the number 0.
    s.BetTable(20000, 4) = 10;
    s.PoolTable(22, 4) = FieldValue::number(30);
    s.PoolTable(3, 5) = FieldValue::text(QStringLiteral(" 2 / 1"));
    s.BettorTable(2, 2) = FieldValue::text(QStringLiteral("SMITH"));
    s.HorseTable(5, 3) = FieldValue::text(QStringLiteral("5A"));

    clearBets();
    EXPECT_EQ(s.BetsCleared, QStringLiteral("yes"));
    for (int race = 1; race <= RaceCount; ++race) {
        SCOPED_TRACE(race);
        EXPECT_EQ(readFile(raceFile(names::Bets, race)), QByteArray());
        EXPECT_EQ(readFile(raceFile(names::BetsBackup, race)), QByteArray());
        // Clearing bets empties every live and backup bets file but leaves the multibets files as
        // they were.
        EXPECT_EQ(readFile(raceFile(names::Multibets, race)), line("1,2,3,4,5"));
        EXPECT_EQ(readFile(raceFile(names::MultibetsBackup, race)), line("1,2,3,4,5"));
    }
    EXPECT_EQ(s.BetTable(20000, 4), 0);
    EXPECT_TRUE(s.PoolTable(22, 4).isNumber() && s.PoolTable(22, 4).rawNumber() == 0);
    EXPECT_TRUE(s.PoolTable(3, 5).isNumber() && s.PoolTable(3, 5).rawNumber() == 0);

    expectClearing(QStringLiteral("Clear and initialize Bettor file?"), MsgAnswer::OK,
                   QStringLiteral("Bettor file cleared and initialized"), QStringLiteral("Initialize Bettor"));
    click(QStringLiteral("cmdbettors"));
    // The bettor files and the table are reset to the single "AnyBettor" record, and the next
    // bettor number becomes 2.
    for (const QString& name : {names::Bettors, names::BettorsBackup})
        EXPECT_EQ(readFile(inData(name)), line("1,\"AnyBettor\"")) << name.toStdString();
    EXPECT_TRUE(numberEquals(s.BettorTable(1, 1), 1));
    EXPECT_TRUE(textEquals(s.BettorTable(1, 2), QStringLiteral("AnyBettor")));
    EXPECT_TRUE(numberEquals(s.BettorTable(2, 1), 0));
    EXPECT_TRUE(textEquals(s.BettorTable(2, 2), QString()));
    EXPECT_EQ(s.NextBettor, 2);

    expectClearing(QStringLiteral("Clear and initialize Horses file?"), MsgAnswer::OK,
                   QStringLiteral("All Horse files cleared and initialized"), QStringLiteral("Initialize Players"));
    click(QStringLiteral("cmdhorses"));
    for (int race = 1; race <= RaceCount; ++race) {
        SCOPED_TRACE(race);
        // Every race's horses file and backup become the empty field of one record per post.
        EXPECT_EQ(readFile(raceFile(names::Horses, race)), emptyField());
        EXPECT_EQ(readFile(raceFile(names::HorsesBackup, race)), emptyField());
    }
    // The cleared horse rows keep their post number (5 for row 5) with 0 and an empty text.
    EXPECT_TRUE(numberEquals(s.HorseTable(5, 1), 5));
    EXPECT_TRUE(s.HorseTable(5, 2).isNumber() && s.HorseTable(5, 2).rawNumber() == 0);
    EXPECT_TRUE(textEquals(s.HorseTable(5, 3), QString()));
    EXPECT_EQ(fileContext(), QStringLiteral("Clear Horses")) << "a command that succeeded keeps its own context";
    // The bets files stay as the clearing left them.
    EXPECT_EQ(readFile(raceFile(names::Bets, 7)), QByteArray());
}

TEST_F(SetupScreenTest, ClearingBetsClosesTheOpenJournals)
{
    writeUsedEvent();
    showSetup();
    // Opens the bet journals on race 1's live and backup files before clearing.
    betJournals().live.emplace(raceFile(names::Bets, 1));
    betJournals().backup.emplace(raceFile(names::BetsBackup, 1));

    clearBets();

    // Clearing closes them; no file stays open and both files are emptied.
    EXPECT_TRUE(Files::openFiles().isEmpty());
    EXPECT_EQ(readFile(raceFile(names::Bets, 1)), QByteArray());
    EXPECT_EQ(readFile(raceFile(names::BetsBackup, 1)), QByteArray());
}

// A file that cannot be cleared does not stop the others; the report of the
// first failure takes the place of the completion message, and the backup
// of a live file that could not be cleared keeps its records.
TEST_F(SetupScreenTest, ClearingReportsTheFileItCouldNotClearInsteadOfTheDoneMessage)
{
    const QByteArray oldBets = line("2,3,1,5") + line("4,1,2,10");
    const QByteArray oldHorses = line("\"1\",\"0\",\"7\",\"Old Timer\"");
    const QByteArray oldRoster = line("1,\"AnyBettor\"") + line("2,\"SMITH\"");
    struct Case {
        const char* button;
        QString question;
        QString blocked;  // a folder takes this file's place
        QString title;    // the context of the failed step
        QString kept;     // the blocked file's backup, which keeps its records
        std::function<QStringList()> files;
        QByteArray old;
        QByteArray cleared;
    };
    const auto racePairs = [](const QString& base, const QString& backup) {
        return [=] {
            QStringList list;
            for (int race = 1; race <= RaceCount; ++race) list << raceFile(base, race) << raceFile(backup, race);
            return list;
        };
    };
    const std::vector<Case> cases = {
        {"cmdbets", "Clear and initialize ALL Bet files?", raceFile(names::Bets, 3), "Bets Output",
         raceFile(names::BetsBackup, 3), racePairs(names::Bets, names::BetsBackup), oldBets, QByteArray()},
        // A backup that cannot be deleted is named as the backup, not under
        // the context an earlier step left.
        {"cmdbets", "Clear and initialize ALL Bet files?", raceFile(names::BetsBackup, 3), "Betsbackup Output",
         QString(), racePairs(names::Bets, names::BetsBackup), oldBets, QByteArray()},
        {"cmdbettors", "Clear and initialize Bettor file?", inData(names::Bettors), "Bettors output",
         inData(names::BettorsBackup), [] { return QStringList{inData(names::Bettors), inData(names::BettorsBackup)}; },
         oldRoster, line("1,\"AnyBettor\"")},
        {"cmdhorses", "Clear and initialize Horses file?", raceFile(names::Horses, 5), "Horses output-Setup",
         raceFile(names::HorsesBackup, 5), racePairs(names::Horses, names::HorsesBackup), oldHorses, emptyField()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        writeUsedEvent();
        showSetup();
        // The bettors and horses commands need the bets cleared first, so they are preceded by
        // clearBets.
        const bool guarded = QString::fromLatin1(c.button) != u"cmdbets";
        if (guarded) clearBets();
        ASSERT_TRUE(QFile::remove(hostPath(c.blocked)));
        // A folder put in the file's place means the file cannot be written.
        makeFolder(c.blocked);
        // Set before the command, so a report under any other title shows the failing step set its
        // own context.
        setFileContext(QStringLiteral("Bettors input"));

        dialogs().expectMessage(QStringLiteral("Initialize"), c.question, MsgButtons::OKCancel, MsgAnswer::OK);
        expectOk(c.title, QStringLiteral(" 75 Path/File access error"));
        click(QString::fromLatin1(c.button));
        dialogs().verifyDone();

        // Every other file is cleared, except the blocked live file's backup, which keeps its old
        // records. A backup is only changed after its live file has been cleared.
        for (const QString& file : c.files()) {
            SCOPED_TRACE(file.toStdString());
            if (file != c.blocked) {
                EXPECT_EQ(readFile(file), file == c.kept ? c.old : c.cleared);
            }
        }
        // A bets clearing that fails somewhere leaves BetsCleared at "no". The guarded commands
        // keep the "yes" set by clearBets before them.
        EXPECT_EQ(state().BetsCleared, guarded ? QStringLiteral("yes") : QStringLiteral("no"));
        if (!guarded) {
            // Bet files not all cleared keep the guarded commands locked.
            expectOk(QStringLiteral("Clear Horses"), QStringLiteral("Must clear Bets first"));
            click(QStringLiteral("cmdhorses"));
            dialogs().verifyDone();
        }
        // Removes the blocking folder so the next case starts from a writable data folder.
        ASSERT_TRUE(QDir(hostPath(c.blocked)).removeRecursively());
    }
}

TEST_F(SetupScreenTest, ClearingMakesTheDataDirectoryWhenItsParentExists)
{
    struct Case {
        QByteArray directory;
        bool made;
    };
    // C:\Event's parent exists, so clearing makes the folder and writes into it. C:\Gone\Event's
    // parent does not, so the folder is not made.
    for (const Case& c : std::vector<Case>{{"C:\\Event", true}, {"C:\\Gone\\Event", false}}) {
        SCOPED_TRACE(c.directory.toStdString());
        writeFile(Init, line("\"Derby\",\"" + c.directory + "\",8,\"yes\",1,1,0.25,1,5,10,5,20000,2000,0"));
        showSetup();
        if (c.made) {
            clearBets();
        } else {
            // The question is answered, then the report ends the command.
            dialogs().expectMessage(QStringLiteral("Initialize"), QStringLiteral("Clear and initialize ALL Bet files?"),
                                    MsgButtons::OKCancel, MsgAnswer::OK);
            // The report comes after the question is answered, under the load's context, as 76
            // Path not found, and it ends the command.
            expectOk(QStringLiteral("Init directory-Setup"), QStringLiteral(" 76 Path not found"));
            click(QStringLiteral("cmdbets"));
        }
        dialogs().verifyDone();
        const QString bets = QString::fromLatin1(c.directory) + QStringLiteral("\\Bets Race12");
        EXPECT_EQ(fileExists(bets), c.made);
        EXPECT_EQ(state().BetsCleared, c.made ? QStringLiteral("yes") : QStringLiteral("no"));
    }
}

// ------------------------------------------------ switches, race, banner

TEST_F(SetupScreenTest, BannerEnterStoresTheBannerWithTheReservedItemsAsRead)
{
    struct Case {
        QString typed;
        QString display;
        QByteArray item1;
    };
    const std::vector<Case> cases = {
        {"Derby Night", "Derby Night Race2", "\"Derby Night\""},
        {"", " Race2", "\"\""},  // an emptied box stores an empty banner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Rounding 1, race 2 and items 7 to 11 "0.5,7,8,9,11" read from the file.
        writeFile(Init, line("\"Derby Day\",\"C:\\Quintavel\",8,\"yes\",1,2,0.5,7,8,9,11,20000,2000,0"));
        showSetup();

        // A stored banner is confirmed under the "Setup" title.
        expectOk(QStringLiteral("Setup"), QStringLiteral("Banner information changed"));
        enterBanner(c.typed);
        dialogs().verifyDone();

        // The display joins the banner and " Race" plus the race number, so an empty banner shows
        // " Race2".
        EXPECT_EQ(text("txtbanner"), c.display);
        EXPECT_TRUE(textEquals(state().Banner, c.typed));
        // The rewrite keeps items 7 to 10 as read (0.5,7,8,9), while item 11 comes back as 5.
        EXPECT_EQ(readFile(Init), line(c.item1 + ",\"C:\\Quintavel\\\",8,\"yes\",1,2,0.5,7,8,9,5,20000,2000,0"));
    }
}

// A banner the settings file cannot hold (a double quote, or a character
// outside its code page that would be stored as "?") is refused.
TEST_F(SetupScreenTest, BannerThatCannotBeStoredIsRefused)
{
    showSetup();
    const QByteArray before = readFile(Init);

    struct Case { QString typed; QString message; };
    const std::vector<Case> cases = {
        {QStringLiteral("The \"Big\" Race"), recordTextProblemMessage()},
        {QStringLiteral("\u0141\u00f3d\u017a Derby"),
         QStringLiteral("The character \u0141 cannot be stored in the Init file - please remove it")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each refusal is shown under "Quintavel" with the message for its cause.
        expectOk(QStringLiteral("Quintavel"), c.message);
        enterBanner(c.typed);

        // After a refusal the banner in state, the display and the file are unchanged, still the
        // default "Kentucky Derby".
        EXPECT_TRUE(textEquals(state().Banner, QStringLiteral("Kentucky Derby")));
        EXPECT_EQ(text("txtbanner"), QStringLiteral("Kentucky Derby Race1"));
        EXPECT_EQ(readFile(Init), before);
    }
}

TEST_F(SetupScreenTest, RaceButtonSetsTheRaceAndDropsAnUnconfirmedBanner)
{
    writeFile(Init, line("\"Derby Day\",\"C:\\Quintavel\",8,\"yes\",3,1,0.5,7,8,9,11,20000,2000,0"));
    showSetup();
    // Text typed without Return, which is never confirmed.
    control<ui::TextCell>(QStringLiteral("txtbanner1"))->setText(QStringLiteral("Not confirmed"));

    // The race click restores the banner box from the stored banner, shows Race5 and stores race
    // 5.
    click(QStringLiteral("optrace_5"));

    EXPECT_TRUE(numberEquals(state().CurrentRace, 5));
    EXPECT_EQ(text("txtbanner1"), QStringLiteral("Derby Day"));
    EXPECT_EQ(text("txtbanner"), QStringLiteral("Derby Day Race5"));
    // Rounding 3 is kept, and items 7 to 11 are written as 0.25,1,5,10,5 in place of the
    // 0.5,7,8,9,11 read.
    EXPECT_EQ(readFile(Init), line("\"Derby Day\",\"C:\\Quintavel\\\",8,\"yes\",3,5,0.25,1,5,10,5,20000,2000,0"));
}

TEST_F(SetupScreenTest, RoundingCyclesWithoutWritingAndTheReceiptSwitchWrites)
{
    showSetup(MsgAnswer::Yes);
    const QByteArray before = readFile(Init);

    // Starting at 0.01 (index 1), each click moves one step and 1.00 wraps to 0.01. Six clicks end
    // on 0.10, index 2, and none writes the file.
    for (const char* step : {"0.10", "0.25", "0.50", "1.00", "0.01", "0.10"}) {
        SCOPED_TRACE(step);
        click(QStringLiteral("cmdround"));
        EXPECT_EQ(text("cmdround"), QStringLiteral("Round payoff to nearest ") + QString::fromLatin1(step));
        EXPECT_EQ(readFile(Init), before);
    }

    // The receipt switch also stores the new rounding step.
    struct Case {
        QString caption;
        QByteArray stored;
    };
    const std::vector<Case> cases = {
        {"Bet receipts will not print", "\"no\""},
        {"Bet receipts will print", "\"yes\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        // Each receipt click stores the flipped receipts item together with the rounding now held,
        // index 2.
        click(QStringLiteral("cmdprint"));
        EXPECT_EQ(text("cmdprint"), c.caption);
        EXPECT_EQ(readFile(Init), line("\"Kentucky Derby\",\"C:\\Quintavel\\\",8," + c.stored +
                                       ",2,1,0.25,1,5,10,5,20000,2000,0"));
    }
}

TEST_F(SetupScreenTest, SwitchesLeaveOddValuesToARestart)
{
    showSetup(MsgAnswer::Yes);
    ProgramState& s = state();

    // 7 is no valid rounding index. A click restarts the cycle at 0.01, index 1, instead of moving
    // on.
    s.RoundIndex = FieldValue::number(7);
    click(QStringLiteral("cmdround"));
    EXPECT_EQ(text("cmdround"), QStringLiteral("Round payoff to nearest 0.01"));
    EXPECT_TRUE(numberEquals(s.RoundIndex, 1));

    // A receipt value other than "yes" or "no" stays, and is stored as held.
    s.PrintReceipts = FieldValue::text(QStringLiteral("maybe"));
    // With "maybe" held, the click leaves the value as it is and the caption says receipts will
    // print. The file stores "maybe".
    click(QStringLiteral("cmdprint"));
    EXPECT_EQ(text("cmdprint"), QStringLiteral("Bet receipts will print"));
    EXPECT_EQ(readFile(Init), line("\"Kentucky Derby\",\"C:\\Quintavel\\\",8,\"maybe\",1,1,0.25,1,5,10,5,20000,2000,0"));
}

// "No" to the printer question disables all printing: bet sheets asked for
// afterwards are printed neither when they end nor at exit, even once the
// receipt switch has turned receipts on (and its caption still says they
// will not print).
TEST_F(SetupScreenTest, PrinterAnsweredNoPrintsNothingUpToTheExit)
{
    struct Case {
        const char* name;
        MsgAnswer printer;
        bool switchReceipts;
        int jobs;
    };
    const std::vector<Case> cases = {
        {"no: sheets left open until exit", MsgAnswer::No, false, 0},
        {"no, then receipts switched on: each sheet ended", MsgAnswer::No, true, 0},
        {"yes: each sheet ended and printed", MsgAnswer::Yes, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Jobs are counted as the difference from the count after the reset, so each case stands
        // alone.
        platform::Printer::reset();
        const int before = printer().jobs();
        showSetup(c.printer);
        if (c.switchReceipts) {
            click(QStringLiteral("cmdprint"));
            // The receipt switch turned on after a "No" answer, with its caption still saying
            // receipts will not print.
            EXPECT_TRUE(isYes(state().PrintReceipts));
            EXPECT_EQ(text("cmdprint"), QStringLiteral("Bet receipts will not print"));
        }

        // Two bet sheets are asked for, so a printing run gives two jobs.
        dialogs().expectInput(QStringLiteral("Print Bet Sheets"), QStringLiteral("Enter number of forms to print"),
                              QStringLiteral("2"), QStringLiteral("1"));
        runPrintBetSheets(QStringLiteral("Good luck"));
        click(QStringLiteral("cmdexit"));
        platform::Printer::flushAtExit();  // as the program does once its screens are closed

        dialogs().verifyDone();
        // Only the "Yes" case prints, one job per sheet. After the exit flush, no job remains open
        // in any case.
        EXPECT_EQ(printer().jobs() - before, c.jobs);
        EXPECT_FALSE(platform::Printer::jobOpen());
    }
}

// ----------------------------------------------- other buttons, layout

TEST_F(SetupScreenTest, ControlsCarryTheirCaptionsAndTooltips)
{
    showSetup();
    struct Case {
        const char* name;
        QString text;
        QString tooltip;
    };
    const std::vector<Case> cases = {
        {"lbltitle", "QUINTAVEL", ""},
        {"fraround", "Race",
         "Establishes which race is betting. Uses  bet file and horses file for the selected race number"},
        {"lblfiles", "BETS\\HORSES\\BETTOR FILES DRIVE\\PATH", ""},
        {"Label1", "BANNER", ""},
        {"cmdhorses", "Clear All Horse Files",
         "Clear all Horse files. Horse are entered/changed  on the Horses update screen"},
        {"cmdbettors", "Clear Bettors File",
         "Clears all names in the bettor file. Don't clear if you want to use the same bettor names in the next "
         "round - bettor names are entered/changed on the bettor update screen"},
        {"cmdbets", "Clear ALL Bet Files",
         "*** BE CAREFUL ***Clears all bets for ALL races - clear a single bet file and refund bets from the menu "
         "screen"},
        {"cmdprint", "Bet receipts will print", "Click to change between printing and not printing bet receipts"},
        {"cmdround", "Round payoff to nearest 0.01", "Click to change bet payoff rounding to .01,.10,.25,.50,1.00"},
        {"cmdimpext", "Import external files", ""},
        {"Command1", "Change Drive/Path", "Change drive/path information for all files"},
        {"cmdrecptfont", "Change Receipt Font", ""},
        {"txtbanner1", "Kentucky Derby",
         "Change banner text for this event by highlighting the text, changing the text, and pressing enter - "
         "banner and race number are displayed on each screen to identify which race is being bet"},
        {"txtbanner", "Kentucky Derby Race1",
         "Names this event and identifies which race is betting. Can be changed on the setup screen"},
        {"txtfiles", "C:\\Quintavel",
         "Current Drive/Path for storing Horses, Bettors, and Bets files-Change by clicking Change Drive/Path"},
        {"cmdok", "GO TO MENU", "If all information on this screen is OK, start program execution"},
        {"cmdexit", "EXIT PROGRAM", "Leave the program saving all information"},
        {"txtsetup",
         "Set display resolution to 1024 x 768 to see full screen. Select Control Panel, Display, Settings to make "
         "this change",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(text(name), c.text);
        EXPECT_EQ(control<QWidget>(name)->toolTip(), c.tooltip);
    }
    // Each race button is captioned with its number and sits inside the "fraround" group box.
    for (int race = 1; race <= RaceCount; ++race) {
        auto* b = control<QRadioButton>(ui::controlName("optrace", race));
        EXPECT_EQ(b->text(), QString::number(race));
        EXPECT_TRUE(control<QGroupBox>(QStringLiteral("fraround"))->isAncestorOf(b));
    }
}

TEST_F(SetupScreenTest, FontButtonOnlySaysItIsNotSupported)
{
    showSetup();
    const QByteArray before = readFile(Init);
    expectOk(QStringLiteral("Quintavel"), QStringLiteral("Font change no longer supported"));
    click(QStringLiteral("cmdrecptfont"));
    // The font button only shows its message and writes nothing.
    EXPECT_EQ(readFile(Init), before);
}

TEST_F(SetupScreenTest, ExitEndsTheProgramWithoutWriting)
{
    showSetup();
    click(QStringLiteral("cmdround"));
    const QByteArray before = readFile(Init);
    click(QStringLiteral("cmdexit"));
    // Exit ends the program once and stores nothing, not even the rounding changed just before.
    EXPECT_EQ(exits(), 1);
    EXPECT_EQ(readFile(Init), before);
}

TEST_F(SetupScreenTest, NavigationButtonsLeadToTheirScreensAndBack)
{
    struct Case {
        const char* button;
        std::function<bool(ui::Screen*)> isTarget;
    };
    const std::vector<Case> cases = {
        {"Command1", [](ui::Screen* s) { return dynamic_cast<frmdirb*>(s) != nullptr; }},
        {"cmdimpext", [](ui::Screen* s) { return dynamic_cast<frmimportb*>(s) != nullptr; }},
    };
    showSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Bets are cleared before each trip, so the reload on return can show BetsCleared reset to
        // "no".
        clearBets();
        click(QString::fromLatin1(c.button));
        ASSERT_TRUE(c.isTarget(ui::ScreenManager::current()));

        // The way back loads the setup screen again.
        expectPrinterQuestion();
        click(QStringLiteral("cmdreturn"));
        dialogs().verifyDone();
        EXPECT_NE(dynamic_cast<frminitb*>(ui::ScreenManager::current()), nullptr);
        EXPECT_EQ(state().BetsCleared, QStringLiteral("no"));
    }
}

TEST_F(SetupScreenTest, GoToMenuOpensTheMenuOnlyWhenTheFilesAreReady)
{
    showSetup();
    auto* path = control<ui::TextCell>(QStringLiteral("txtfiles"));

    path->setText(QStringLiteral("C:\\Missing\\Event"));
    // A missing folder is reported as 76 Path not found under "Bets drivedir-Setup", followed by
    // the advice box under "Menu". The setup screen stays current.
    expectOk(QStringLiteral("Bets drivedir-Setup"), QStringLiteral(" 76 Path not found"));
    expectOk(QStringLiteral("Menu"), QStringLiteral("Make sure drive and directory names are valid-try using default names"));
    click(QStringLiteral("cmdok"));
    dialogs().verifyDone();
    EXPECT_NE(dynamic_cast<frminitb*>(ui::ScreenManager::current()), nullptr);

    path->setText(QStringLiteral("C:\\Quintavel"));
    // With an existing folder, GO TO MENU makes the data files there and opens the menu.
    click(QStringLiteral("cmdok"));
    EXPECT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
    EXPECT_TRUE(fileExists(QStringLiteral("C:\\Quintavel\\Horses Race12")));
}

// A directory name longer than the system takes, typed into the path box:
// the name cannot be used, which the report says as it does for any other
// name that cannot be used, and the setup screen stays.
TEST_F(SetupScreenTest, GoToMenuWithADirectoryNameTooLongForTheSystemReportsError75)
{
    showSetup();
    auto* path = control<ui::TextCell>(QStringLiteral("txtfiles"));
    const QString typed = QStringLiteral("C:\\Quintavel\\") + QString(300, QLatin1Char('E'));
    path->setFocus();
    path->selectAll();
    // Typed as key strokes after selecting all, and the assertion shows the box kept all 300
    // characters.
    test::sendText(path, typed);
    ASSERT_EQ(path->text(), typed);

    // The over-long name is reported as 75 Path/File access error, the same report as other names
    // that cannot be used.
    expectOk(QStringLiteral("Bets drivedir-Setup"), QStringLiteral(" 75 Path/File access error"));
    expectOk(QStringLiteral("Menu"), QStringLiteral("Make sure drive and directory names are valid-try using default names"));
    click(QStringLiteral("cmdok"));
    dialogs().verifyDone();
    EXPECT_NE(dynamic_cast<frminitb*>(ui::ScreenManager::current()), nullptr);
    // The failed attempt leaves DataPath at the folder the load set.
    EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));
}

TEST_F(SetupScreenTest, FailedGoToMenuLeavesTheCommandsInTheDirectoryTheyWorkedIn)
{
    writeUsedEvent();
    showSetup();
    const QString event = QStringLiteral("C:\\Quintavel\\Event");
    // A folder named like the first bets file blocks reading it in the typed directory.
    makeFolder(event + QStringLiteral("\\Bets Race1"));  // a folder where a file belongs

    control<ui::TextCell>(QStringLiteral("txtfiles"))->setText(event);
    // The read of the blocked file is reported under "Bets input-Setup" as 75 Path/File access
    // error, then the advice box follows.
    expectOk(QStringLiteral("Bets input-Setup"), QStringLiteral(" 75 Path/File access error"));
    expectOk(QStringLiteral("Menu"), QStringLiteral("Make sure drive and directory names are valid-try using default names"));
    click(QStringLiteral("cmdok"));
    dialogs().verifyDone();
    // The failed attempt leaves DataPath at C:\Quintavel\, so later commands work there.
    EXPECT_EQ(state().DataPath, QStringLiteral("C:\\Quintavel\\"));

    // Records the files in the old data folder before clearing, to show the clearing added none.
    const QStringList before = QDir(hostPath(QStringLiteral("C:\\Quintavel"))).entryList(QDir::Files);
    clearBets();
    for (int race = 1; race <= RaceCount; ++race) {
        SCOPED_TRACE(race);
        EXPECT_EQ(readFile(raceFile(names::Bets, race)), QByteArray());
        EXPECT_EQ(readFile(raceFile(names::BetsBackup, race)), QByteArray());
    }
    EXPECT_EQ(QDir(hostPath(QStringLiteral("C:\\Quintavel"))).entryList(QDir::Files), before) << "no file beside them";
    // The typed directory gets no file from the failed attempt or from the clearing after it.
    EXPECT_EQ(QDir(hostPath(event)).entryList(QDir::Files), QStringList()) << "nothing in the typed directory";
}

// ------------------------------------------------------ failed file steps

// The drive path a failed step worked on ("Rename C:\Quintavel\Init").
QString fileOfStep(const test::FailedStep& f) { return f.step.section(u' ', 1); }
// The report the program shows for the step's error number.
QString reportOf(const test::FailedStep& f) { return fileErrorText(RuntimeError(f.error)); }

// Files of the data and settings folder that are not among the expected
// ones (a temporary file left behind, a file beside the others).
QStringList strayFiles(const QStringList& expected)
{
    QStringList stray;
    // Only plain files of the shared settings and data folder C:\Quintavel are listed; folders are
    // ignored.
    const QString folder = platform::Drives::hostPath(QStringLiteral("C:\\Quintavel"));
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (!expected.contains(name)) stray << name;
    }
    return stray;
}

QStringList eventFiles()
{
    // Init, the two bettor files and six files per race: 3 + 12 × 6 = 75 names.
    QStringList names{QStringLiteral("Init"), names::Bettors, names::BettorsBackup};
    for (int race = 1; race <= RaceCount; ++race) {
        for (const QString& base : {names::Bets, names::BetsBackup, names::Multibets, names::MultibetsBackup,
                                    names::Horses, names::HorsesBackup})
            names << base + raceSuffix(race);
    }
    return names;
}

TEST_F(SetupScreenTest, FailedSettingsWriteOfTheLoadIsReportedAndLeavesTheFileWhole)
{
    // Race 1, whose button is selected already: the load's only write is its last.
    const QByteArray used = line("\"Derby Day\",\"C:\\Quintavel\",3,\"yes\",2,1,0.5,7,8,9,11,100,50,0");
    // 13 items, one short, so the load replaces it with a default record before the printer
    // question.
    const QByteArray shortFile = line("\"Derby Day\",\"C:\\Event\",3,\"yes\",2,4,0.5,7,8,9,11,100,50");
    struct Case {
        const char* what;
        QByteArray before;         // "<missing>": no settings file
        QByteArray defaultRecord;  // what the load writes before the printer question ("" when nothing)
    };
    // "<missing>" marks a start with no settings file. An empty defaultRecord means the load
    // writes nothing before the question.
    const std::vector<Case> cases = {
        {"first start", "<missing>", line("\"Kentucky Derby\",\"C:\\Quintavel\",,,1,1,0.25,1,5,10,5,20000,2000,0")},
        {"short file", shortFile, line("\"Kentucky Derby\",\"C:\\Quintavel\",3,\"yes\",2,1,0.25,1,5,10,5,20000,2000,0")},
        {"settings of an event", used, QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As used here, forEachFailedStep runs the action once per file step with that step made
        // to fail. The first callable prepares each run (null for the run with no failure), and
        // the last checks each failing run.
        test::forEachFailedStep(
            [&](const test::FailedStep* failing) {
                // Each run is a start of the program.
                resetState();
                // The drive is known, so no drive question is asked; the runs differ only in their
                // settings file.
                state().InitDrive = QStringLiteral("C:");
                if (c.before == "<missing>")
                    QFile::remove(hostPath(Init));
                else
                    writeFile(Init, c.before);
                // The final rewrite is the load's last steps, after the
                // printer question; a failure before it ends the load.
                const bool beforeQuestion = failing && failing->number <= failing->total - test::ReplaceSteps;
                if (!beforeQuestion) expectPrinterQuestion();
                if (failing) expectOk(QStringLiteral("Init directory-Setup"), reportOf(*failing));
            },
            [] { ui::ScreenManager::show<frminitb>(); },
            [&](const test::FailedStep& f, int thrown) {
                EXPECT_EQ(thrown, 0);
                dialogs().verifyDone();
                // A failure inside the final rewrite leaves the default record the load wrote
                // before the question, when it wrote one. Any other failure leaves the file as it
                // was before the run.
                const bool inFinalRewrite = f.number > f.total - test::ReplaceSteps;
                // Whole: as it was, or the default record when the failure
                // came after it; never cut.
                EXPECT_EQ(readFile(Init), inFinalRewrite && !c.defaultRecord.isEmpty() ? c.defaultRecord : c.before);
                // A failed replace leaves no temporary file or other file beside the expected
                // ones.
                EXPECT_EQ(strayFiles(eventFiles()), QStringList());
            });
    }
}

TEST_F(SetupScreenTest, FailedSettingsRewriteOfACommandIsReportedAndLeavesTheFileWhole)
{
    showSetup();
    const QByteArray before = readFile(Init);
    struct Case {
        const char* what;
        std::function<void()> act;
        QString done;  // its message after a successful write, if any
    };
    const std::vector<Case> cases = {
        {"banner", [this] { enterBanner(QStringLiteral("Derby Night")); }, "Banner information changed"},
        {"race button", [this] { click(QStringLiteral("optrace_4")); }, {}},
        {"receipt switch", [this] { click(QStringLiteral("cmdprint")); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::forEachFailedStep(
            [&](const test::FailedStep* failing) {
                // Restores the settings file before each run, so every run starts from the same
                // content.
                writeFile(Init, before);
                // These commands set no context: the report carries the load's.
                if (failing)
                    expectOk(QStringLiteral("Init directory-Setup"), reportOf(*failing));
                else if (!c.done.isEmpty())
                    expectOk(QStringLiteral("Setup"), c.done);
            },
            c.act,
            [&](const test::FailedStep&, int thrown) {
                // No exception escapes any failing run.
                EXPECT_EQ(thrown, 0);
                dialogs().verifyDone();
                // After a failed rewrite the file is exactly as before, never cut or half-written.
                EXPECT_EQ(readFile(Init), before);
                EXPECT_EQ(strayFiles(eventFiles()), QStringList());
            });
    }
}

// Whichever step of a clearing command fails: the report of that step in
// place of the completion message, every file whole, and a backup changed
// only after its live file was cleared.
TEST_F(SetupScreenTest, FailedStepOfAClearingCommandIsReportedAndNoBackupGoesAheadOfItsLiveFile)
{
    const QByteArray oldBets = line("2,3,1,5") + line("4,1,2,10");
    const QByteArray oldHorses = line("\"1\",\"0\",\"7\",\"Old Timer\"");
    const QByteArray oldRoster = line("1,\"AnyBettor\"") + line("2,\"SMITH\"");
    const auto racePairs = [](const QString& base, const QString& backup) {
        std::vector<std::pair<QString, QString>> pairs;
        for (int race = 1; race <= RaceCount; ++race) pairs.emplace_back(raceFile(base, race), raceFile(backup, race));
        return pairs;
    };
    // A file counts as a backup when its path contains "backup", which picks the report title the
    // step should carry.
    const auto isBackup = [](const QString& file) { return file.contains(QStringLiteral("backup")); };
    struct Case {
        const char* button;
        QString question;
        QString done;
        QString doneTitle;
        std::vector<std::pair<QString, QString>> pairs;  // live file, backup
        QByteArray old;
        QByteArray cleared;
        std::function<QString(const test::FailedStep&)> title;
    };
    const std::vector<Case> cases = {
        {"cmdbets", "Clear and initialize ALL Bet files?", "All Bet files cleared and initialized", "Initialize Bets",
         racePairs(names::Bets, names::BetsBackup), oldBets, QByteArray(),
         [&](const test::FailedStep& f) {
             // Its new empty file that failed.
             return isBackup(fileOfStep(f)) ? QStringLiteral("Betsbackup Output") : QStringLiteral("Bets Output");
         }},
        {"cmdbettors", "Clear and initialize Bettor file?", "Bettor file cleared and initialized", "Initialize Bettor",
         {{inData(names::Bettors), inData(names::BettorsBackup)}}, oldRoster, line("1,\"AnyBettor\""),
         [&](const test::FailedStep& f) {
             // The bettors titles use lowercase "output", unlike the bets titles.
             return isBackup(fileOfStep(f)) ? QStringLiteral("Bettorsbackup output") : QStringLiteral("Bettors output");
         }},
        {"cmdhorses", "Clear and initialize Horses file?", "All Horse files cleared and initialized",
         "Initialize Players", racePairs(names::Horses, names::HorsesBackup), oldHorses, emptyField(),
         [&](const test::FailedStep& f) {
             return isBackup(fileOfStep(f)) ? QStringLiteral("Horsesbackup output-Setup")
                                            : QStringLiteral("Horses output-Setup");
         }},
    };
    showSetup();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const bool guarded = QString::fromLatin1(c.button) != u"cmdbets";
        // A bets file whose deletion failed is emptied all the same by the
        // replace that follows: it is cleared.
        const auto emptiedAnyway = [&](const test::FailedStep& f) {
            // A bets file whose delete step failed is still emptied by the replace after it. The
            // run then ends with the completion message and BetsCleared set to "yes", as when
            // nothing failed.
            return !guarded && f.step.startsWith(QStringLiteral("Delete "));
        };
        test::forEachFailedStep(
            [&](const test::FailedStep* failing) {
                writeUsedEvent();
                // Sets the bets flag directly, so the guarded commands run without a preceding
                // clearBets adding file steps of its own.
                state().BetsCleared = guarded ? QStringLiteral("yes") : QStringLiteral("no");
                dialogs().expectMessage(QStringLiteral("Initialize"), c.question, MsgButtons::OKCancel, MsgAnswer::OK);
                // The question is always answered OK. A failing step then shows its report under
                // its own file's title in place of the completion message.
                if (failing && !emptiedAnyway(*failing))
                    expectOk(c.title(*failing), reportOf(*failing));
                else
                    expectOk(c.doneTitle, c.done);
            },
            [&] { click(QString::fromLatin1(c.button)); },
            [&](const test::FailedStep& f, int thrown) {
                EXPECT_EQ(thrown, 0);
                dialogs().verifyDone();
                for (const auto& [live, backup] : c.pairs) {
                    SCOPED_TRACE(live.toStdString());
                    const QByteArray liveNow = readFile(live);
                    const QByteArray backupNow = readFile(backup);
                    for (const auto& [file, now] : {std::pair(live, liveNow), std::pair(backup, backupNow)}) {
                        // A bets file deleted but not created again is gone,
                        // and the report says so.
                        const bool mayBeGone = file == fileOfStep(f) && !guarded;
                        // Each file holds either its old or its cleared content and never a
                        // mixture. A deleted bets file may also be missing, which readFile shows
                        // as "<missing>".
                        EXPECT_TRUE(now == c.old || now == c.cleared || (mayBeGone && now == "<missing>"))
                            << file.toStdString() << ": " << now.toStdString();
                    }
                    // A backup is only changed after its live file was cleared, so a changed
                    // backup means the live file holds cleared content.
                    if (backupNow != c.old) {
                        EXPECT_EQ(liveNow, c.cleared) << "the backup went ahead of its live file";
                    }
                }
                EXPECT_EQ(state().BetsCleared,
                          guarded || emptiedAnyway(f) ? QStringLiteral("yes") : QStringLiteral("no"));
                // No failure of a clearing reaches the multibets files.
                for (int race = 1; race <= RaceCount; ++race)
                    EXPECT_EQ(readFile(raceFile(names::Multibets, race)), line("1,2,3,4,5"));
                // A failing step leaves no temporary file behind in the folder.
                EXPECT_EQ(strayFiles(eventFiles()), QStringList());
            });
    }
}

}  // namespace
}  // namespace qv
