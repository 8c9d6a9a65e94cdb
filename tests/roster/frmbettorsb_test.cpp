/*
 * Drives the bettor roster screen through a Qt widget fixture and checks what the screen shows,
 * what it keeps in the program state and what lands on disk. Each test writes the Bettors pair,
 * and sometimes per-race Bets or Multibets files, into the program's data folder, shows the
 * screen, then types, sends keys or clicks controls looked up by object name. Expected message
 * boxes are queued before the action that raises them and checked afterwards with verifyDone, so
 * their order must match the order the screen asks. RosterScreenTest starts every test at race 3
 * with room for 20 bettors and 50 bets; DeleteBettorTest adds a roster and race 3 and race 5 bets
 * pairs for the deletion tests. Across the tests, the roster pair is written only on leaving,
 * clearing or closing, and a partial read or a failed write leaves both files as they were.
 */
#include "roster/screens/frmbettorsb.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "betting/screens/frmsheetb.h"
#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/record_line.h"
#include "common/roster_file.h"
#include "common/share_lock.h"
#include "common/state.h"
#include "maintenance/screens/maintenance_dialogs.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "setup/screens/frmmenub.h"
#include "support/fault_steps.h"
#include "support/key_strokes.h"
#include "support/pair_faults.h"
#include "support/screen_fixture.h"
#include "support/values.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// Windows-style paths of the roster pair; the fixture's readFile, writeFile and fileExists take
// them as written, while raw QFile and QDir calls below wrap them in hostPath first.
const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");
const QString BettorsBackup = QStringLiteral("C:\\Quintavel\\Bettorsbackup");
// Title of the program's own boxes, such as the refused clear in multiple computer mode and the
// record text problems.
const QString Program = platform::programTitle();
// Second box shown after a partial read of Bettors, after the error report; the fixture compares
// the text exactly, so any change of wording in the screen must be made here too.
const QString ReadOnlyMessage = QStringLiteral(
    "The Bettors file could not be read completely. Bettors cannot be added, deleted or cleared now, and leaving "
    "this screen will not save the roster. Repair the file with Fix Files or Use Backup Files on the main menu.");

// Per-race path from a base name and raceSuffix; the failed-step tests compare it with the paths
// the program touches, so it has to produce the same string the program builds.
QString raceFile(const QString& base, int race)
{
    // For race 3 this yields the data folder followed by the base name and race 3's suffix, the
    // name the delete tests compare with failing step paths.
    return QStringLiteral("C:\\Quintavel\\") + base + raceSuffix(race);
}

// Text a box shows for a runtime error number, built through the same fileErrorText the screen
// uses, so expectations follow any rewording there.
QString errorReport(int number)
{
    return fileErrorText(RuntimeError(number));
}

// Roster file lines from "number,name" pairs.
QByteArray roster(const std::vector<std::pair<int, const char*>>& bettors)
{
    // Each pair becomes an unquoted number, a comma, the name in double quotes and CRLF:
    // {{1,"A"},{5,"E"}} gives 1,"A" CRLF 5,"E" CRLF, the exact form the screen saves, so expected
    // files are built with this helper too.
    QByteArray bytes;
    for (const auto& [number, name] : bettors) bytes += QByteArray::number(number) + ",\"" + name + "\"\r\n";
    return bytes;
}

// Base fixture for the roster tests; its helpers find controls by object name, so renaming a
// control on the screen breaks the lookups here.
class RosterScreenTest : public test::ScreenFixture {
protected:
    // Every test starts at race 3 with BetsCleared "no", 20 bettor rows and 50 bet rows, and the
    // bet sheet files written; the clear tests must set BetsCleared to "yes" themselves.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        ProgramState& s = state();
        // Race 3 is the race whose bets the deletion reads and rewrites and whose number appears
        // in the banner caption.
        test::visitRace(3);
        s.BetsCleared = QStringLiteral("no");
        setCapacity(20);
        writeBetSheetFiles();
    }

    // Sets both limits and then resizes the capacity tables; the resize must follow the two
    // assignments, because the full-roster test relies on the row count matching MaxBettors.
    static void setCapacity(int bettors)
    {
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(bettors);
        s.sizeCapacityTables();
    }

    // The roster pair as a menu visit leaves it.
    void writeRoster(const QByteArray& bytes)
    {
        // Equal bytes in both files keep the pair's record counts level, so the load raises no
        // notice about the backup holding more records.
        writeFile(Bettors, bytes);
        writeFile(BettorsBackup, bytes);
    }

    // Returns the screen shown; tests keep this pointer to compare with current() after a reload,
    // which shows a new screen object.
    frmbettorsb* showRoster() { return ui::ScreenManager::show<frmbettorsb>(); }

    // Null when the current screen is not the roster screen, as after leaving to the menu or bet
    // sheet or after the program closed.
    frmbettorsb* current() { return dynamic_cast<frmbettorsb*>(ui::ScreenManager::current()); }

    // Reads rows top to bottom, so every comparison with a QStringList also checks the order of
    // the names.
    QStringList listed()
    {
        QStringList names;
        auto* list = control<QListWidget>(QStringLiteral("cbobettornames"));
        for (int row = 0; row < list->count(); ++row) names.append(list->item(row)->text());
        return names;
    }

    ui::TextCell* nameBox() { return control<ui::TextCell>(QStringLiteral("txtbettorname")); }

    // Types a name into the name box and presses Enter.
    void enterName(const QString& name)
    {
        nameBox()->setText(name);
        // Enter, sent to the text cell as a user's keystroke would be, is what starts the add.
        test::sendKey(nameBox(), Qt::Key_Return);
    }

    // Adds a name, answering its confirmation.
    void addName(const QString& typed, const QString& stored)
    {
        // The confirmation is queued before the keystroke because the box opens during the Enter
        // handling; stored is the upper-cased name that box and the list show.
        expectOk(QStringLiteral("Bettors"), stored + QStringLiteral(" added"));
        enterName(typed);
    }

    void keyInList(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Keys go to the list widget itself, where the screen reacts to typed characters by
        // reloading.
        test::sendKey(control<QListWidget>(QStringLiteral("cbobettornames")), key, mods);
    }

    // The click runs the button's handler at once, so the screen's state can be checked on the
    // next line.
    void click(const QString& name) { control<QAbstractButton>(name)->click(); }

    void expectOk(const QString& title, const QString& text)
    {
        // Queues one OK-only box with exact title and text; the fixture answers OK when the screen
        // shows it.
        dialogs().expectMessage(title, text, MsgButtons::OK, MsgAnswer::OK);
    }

    void expectClearQuestion(MsgAnswer answer)
    {
        // The clear first asks OK/Cancel; Cancel must leave every file and the list as they were.
        dialogs().expectMessage(QStringLiteral("Initialize"), QStringLiteral("Clear and initialize Bettor file?"),
                                MsgButtons::OKCancel, answer);
    }
};

// ------------------------------------------------------------------ load

TEST_F(RosterScreenTest, ControlsCarryTheirCaptionsTooltipsAndAdvice)
{
    showRoster();

    struct Case {
        const char* name;
        QString text;
        QString tooltip;
    };
    // Each row gives a control's object name, its caption and its tooltip; an empty tooltip means
    // none is set.
    const std::vector<Case> cases = {
        {"txtbanner", "Kentucky Derby Race3", "Race name - can be changed on setup screen"},
        {"Label4", "NEW BETTOR NAME", ""},
        {"txtbettorname", "", "Enter bettor name to be added here and press 'Enter'"},
        {"Label1", "ADD A BETTOR", ""},
        {"lblenter",
         "Enter bettor name as LASTNAME-FIRSTNAME and press enter.\r\n\r\nSeparate LASTNAME-FIRSTNAME with a dash "
         "e.g. SMITH-JOHN.\r\n\r\nNames are displayed in alphabetical sequence.",
         ""},
        {"Label3", "BETTOR LIST", ""},
        {"Label2", "DELETE A BETTOR", ""},
        {"lblcombo",
         "Use the scroll bar to move through list.\r\n\r\nClick on name to be deleted.\r\n\r\nClick 'DELETE A "
         "BETTOR' to delete a bettor name.\r\n\r\nClick CLEAR ALL BETTORS to delete all bettors.",
         ""},
        {"cmddelete", "DELETE A BETTOR", "Delete selected bettor, returning any bets - "},
        {"cmdclearbettors", "CLEAR ALL BETTORS", "Clear all bettors - must clear all bets first"},
        {"cmdreturn", "MAIN MENU", "Return to main menu"},
        {"cmdbetsheet", "Return to Bet Sheet", "Return to Bet Sheet"},
    };
    for (const Case& c : cases) {
        // Names the control in any failure from the checks that follow.
        SCOPED_TRACE(c.name);
        QWidget* w = control<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        // captionOf has no value for a control without a caption, and value_or turns that into the
        // empty text expected for the name box.
        EXPECT_EQ(captionOf(w).value_or(QString()), c.text);
        EXPECT_EQ(w->toolTip(), c.tooltip);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isEnabled());
    }
    // Single selection means the delete button acts on at most one chosen name.
    EXPECT_EQ(control<QListWidget>(QStringLiteral("cbobettornames"))->selectionMode(),
              QAbstractItemView::SingleSelection);
}

// The list lays its rows out in cells of one size: every name has room for
// its whole row, the widest of the file's names and one added wider later.
TEST_F(RosterScreenTest, EveryListedNameHasRoomForItsWholeRow)
{
    // Four names of different widths are read from the file, then a much wider one is added, so
    // the grid must fit names added after the load as well as those read.
    writeRoster(roster({{1, "AnyBettor"}, {2, "LI-BO"}, {3, "MONTGOMERY-WALLACE"}, {4, "OX-AL"}}));
    showRoster();
    const QString wide = QStringLiteral("WOLFESCHLEGELSTEINHAUSENBERGER-HUBERTUS");
    addName(wide, wide);
    auto* list = control<QListWidget>(QStringLiteral("cbobettornames"));
    // Four read plus the one added.
    ASSERT_EQ(list->count(), 5);
    // A list laid out in cells shows each row in a cell of the grid's size.
    const QSize cell = list->gridSize();
    ASSERT_TRUE(cell.isValid());
    for (int row = 0; row < list->count(); ++row) {
        SCOPED_TRACE(list->item(row)->text().toStdString());
        // sizeHintForIndex is the room the row asks for; the grid cell must be at least that wide
        // and exactly that tall, so no row is clipped and rows keep an even height.
        const QSize wanted = list->sizeHintForIndex(list->model()->index(row, 0));
        EXPECT_GE(cell.width(), wanted.width());
        EXPECT_EQ(cell.height(), wanted.height());
    }
}

TEST_F(RosterScreenTest, MissingRosterIsCreatedEmptyAndTheFirstNameGetsNumberOne)
{
    // Neither roster file exists before the screen is shown.
    showRoster();
    // The load creates an empty Bettors file but no backup; the backup first appears with the save
    // on leaving.
    EXPECT_EQ(readFile(Bettors), "");
    EXPECT_FALSE(fileExists(BettorsBackup));
    EXPECT_TRUE(listed().isEmpty());
    // With no records the first free number is 1.
    EXPECT_EQ(state().NextBettor, 1);

    addName(QStringLiteral("smith-john"), QStringLiteral("SMITH-JOHN"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("SMITH-JOHN")});
    // A successful add empties the box for the next name.
    EXPECT_EQ(nameBox()->text(), QString());
    // Nothing is written before leaving.
    EXPECT_EQ(readFile(Bettors), "");

    // Leaving to the menu writes the same record to both files of the pair.
    click(QStringLiteral("cmdreturn"));
    EXPECT_EQ(readFile(Bettors), "1,\"SMITH-JOHN\"\r\n");
    EXPECT_EQ(readFile(BettorsBackup), "1,\"SMITH-JOHN\"\r\n");
    EXPECT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
}

TEST_F(RosterScreenTest, NewBettorTakesTheRowOfItsNumberAndBothLeaveButtonsSave)
{
    struct Case {
        const char* button;
        std::function<bool(ui::Screen*)> isTarget;
    };
    const std::vector<Case> cases = {
        {"cmdreturn", [](ui::Screen* s) { return dynamic_cast<frmmenub*>(s) != nullptr; }},
        {"cmdbetsheet", [](ui::Screen* s) { return dynamic_cast<frmsheetb*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The roster has a gap at number 3 and each run starts again from these bytes, since the
        // previous run saved an extra bettor.
        writeRoster(roster({{1, "AnyBettor"}, {2, "SMITH-JOHN"}, {4, "JONES-ANN"}}));
        showRoster();
        // The next number is one above the highest read: highest 4 gives 5, and the gap at 3 is
        // not reused.
        EXPECT_EQ(state().NextBettor, 5);

        addName(QStringLiteral("brown-tom"), QStringLiteral("BROWN-TOM"));
        const ProgramState& s = state();
        // Column 1 holds the number and column 2 the name; the added bettor goes to the row equal
        // to its number, here row 5.
        EXPECT_TRUE(numberEquals(s.BettorTable(5, 1), 5));
        EXPECT_TRUE(textEquals(s.BettorTable(5, 2), QStringLiteral("BROWN-TOM")));
        // Row 4 reads 0 although bettor 4 exists: the three records read fill earlier rows in file
        // order, and 0 marks a row nothing was placed in.
        EXPECT_TRUE(numberEquals(s.BettorTable(4, 1), 0));
        // Each add raises the next number by one, 5 to 6.
        EXPECT_EQ(s.NextBettor, 6);

        // Both leave buttons run the same save before moving to their screen.
        click(QString::fromLatin1(c.button));
        const QByteArray expected =
            roster({{1, "AnyBettor"}, {2, "SMITH-JOHN"}, {4, "JONES-ANN"}, {5, "BROWN-TOM"}});
        EXPECT_EQ(readFile(Bettors), expected);
        EXPECT_EQ(readFile(BettorsBackup), expected);
        EXPECT_TRUE(c.isTarget(ui::ScreenManager::current()));
    }
}

TEST_F(RosterScreenTest, LeavingWithoutChangesRewritesTheRecordsAsRead)
{
    // Irregular but readable input: a blank after the comma, an empty line, a quoted number and a
    // last record without a line break.
    writeFile(Bettors, "1, \"AnyBettor\"\r\n\r\n999,\"NINES\"\r\n\"1000\",\"SMITH\"");
    showRoster();
    click(QStringLiteral("cmdreturn"));
    // The save writes records as read, not bytes as read: the blank and the empty line go, 1000
    // loses its quotes and every record, the last included, ends with CRLF.
    const QByteArray expected = "1,\"AnyBettor\"\r\n999,\"NINES\"\r\n1000,\"SMITH\"\r\n";
    EXPECT_EQ(readFile(Bettors), expected);
    EXPECT_EQ(readFile(BettorsBackup), expected);
}

TEST_F(RosterScreenTest, NameListIsSortedAndAnAddedNameGoesToItsPlace)
{
    writeRoster(roster({{1, "AnyBettor"}, {2, "SMITHERS"}, {3, "SMITH-JOHN"}, {4, "ADAMS"}, {5, "SMITH JOHN"},
                        {6, "ANYBETTOR"}}));
    showRoster();
    // The order matches comparing character codes: ANYBETTOR precedes AnyBettor because N sorts
    // before n, and in the SMITH names the blank sorts before the dash, which sorts before the E
    // of SMITHERS.
    EXPECT_EQ(listed(), (QStringList{"ADAMS", "ANYBETTOR", "AnyBettor", "SMITH JOHN", "SMITH-JOHN", "SMITHERS"}));

    addName(QStringLiteral("brown"), QStringLiteral("BROWN"));
    addName(QStringLiteral("smith-ann"), QStringLiteral("SMITH-ANN"));
    // Added names are inserted at their sorted place rather than appended: BROWN lands after
    // AnyBettor, SMITH-ANN between SMITH JOHN and SMITH-JOHN.
    EXPECT_EQ(listed(), (QStringList{"ADAMS", "ANYBETTOR", "AnyBettor", "BROWN", "SMITH JOHN", "SMITH-ANN",
                                     "SMITH-JOHN", "SMITHERS"}));
}

// ------------------------------------------------------------------ adding

TEST_F(RosterScreenTest, NameBoxUpperCasesAndRefusesDuplicatesAndNamesThatCannotBeStored)
{
    // shown is the box text after Enter when the add is refused, and the name expected in the
    // confirmation, the list and row 3 when it is accepted.
    struct Case {
        const char* name;
        QString typed;
        QString shown;     // the box after Enter (before a successful add empties it)
        QString title;     // "" = no message
        QString message;
        bool added;
    };
    const QString nameError = QStringLiteral("Name error");
    // Upper-casing comes before the duplicate and character checks, so jones-ann clashes with
    // JONES-ANN and łukasz is refused for its capital Ł, while typed AnyBettor becomes ANYBETTOR
    // and no longer matches the stored AnyBettor; a double quote cannot be stored inside a quoted
    // record and is refused with the record text message.
    const std::vector<Case> cases = {
        {"upper case", "smith-john", "SMITH-JOHN", "Bettors", "SMITH-JOHN added", true},
        {"any text is a name", "o'brien, pat 2", "O'BRIEN, PAT 2", "Bettors", "O'BRIEN, PAT 2 added", true},
        {"accented letters", QString::fromUtf8("müller-jürgen"), QString::fromUtf8("MÜLLER-JÜRGEN"), "Bettors",
         QString::fromUtf8("MÜLLER-JÜRGEN added"), true},
        {"letters whose capitals the file cannot hold keep the length", QString::fromUtf8("straße ÿ µ"),
         QString::fromUtf8("STRAßE ÿ µ"), "Bettors", QString::fromUtf8("STRAßE ÿ µ added"), true},
        {"exact duplicate", "JONES-ANN", "JONES-ANN", nameError, "Duplicate bettor name", false},
        {"duplicate after upper-casing", "jones-ann", "JONES-ANN", nameError, "Duplicate bettor name", false},
        {"a leading blank makes another name", " JONES-ANN", " JONES-ANN", "Bettors", " JONES-ANN added", true},
        {"anybettor differs from AnyBettor", "anybettor", "ANYBETTOR", "Bettors", "ANYBETTOR added", true},
        {"AnyBettor itself", "AnyBettor", "ANYBETTOR", "Bettors", "ANYBETTOR added", true},
        {"double quote", "say \"hi\"", "SAY \"HI\"", Program, recordTextProblemMessage(), false},
        {"outside the code page", QString::fromUtf8("łukasz"), QString::fromUtf8("ŁUKASZ"), Program,
         QString::fromUtf8("The character Ł cannot be stored in the Bettors file - please remove it"), false},
        {"empty box", "", "", "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same two bettors, so before Enter the list holds 2 names and
        // the next number is 3.
        writeRoster(roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}));
        showRoster();
        // An empty title marks the empty box case, where Enter shows no box at all.
        if (!c.title.isEmpty()) expectOk(c.title, c.message);
        enterName(c.typed);
        dialogs().verifyDone();

        // A refused name stays in the box in its upper-cased form so it can be edited.
        EXPECT_EQ(nameBox()->text(), c.added ? QString() : c.shown);
        // For the duplicates contains is true even though nothing was added, because JONES-ANN is
        // already listed.
        EXPECT_EQ(listed().contains(c.shown), c.added || c.shown == "JONES-ANN");
        EXPECT_EQ(listed().size(), c.added ? 3 : 2);
        // A refused name does not use up a number: NextBettor stays 3 and only an accepted name
        // moves it to 4.
        EXPECT_EQ(state().NextBettor, c.added ? 4 : 3);
        if (c.added) {
            // The two records read fill rows 1 and 2, so number 3 lands in row 3.
            EXPECT_TRUE(textEquals(state().BettorTable(3, 2), c.shown));
        }
    }
}

TEST_F(RosterScreenTest, NewNumberIsAboveEveryBettorNumberInTheBetFiles)
{
    struct Case {
        const char* name;
        QString file;
        QByteArray bytes;
        int number;
    };
    // The new number is one above the highest bettor number in the roster and in any race's bet
    // files: bettor 9 in race 7 gives 10, the race 12 Multibets record gives 13, and in race 3 the
    // record 1,1,1,5 leaves 3, so its trailing 5 does not count as a bettor number.
    const std::vector<Case> cases = {
        {"no bets", raceFile(names::Bets, 1), "", 3},
        {"bets of a deleted bettor in another race", raceFile(names::Bets, 7), "2,1,1,5\r\n9,4,2,2\r\n", 10},
        {"exotic bets", raceFile(names::Multibets, 12), "9,10,0,\"EX\",2,12\r\n", 13},
        {"bets below the roster's numbers", raceFile(names::Bets, 3), "1,1,1,5\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRoster(roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}));
        // The search covers races other than the current one, as races 7 and 12 show.
        writeFile(c.file, c.bytes);
        showRoster();
        addName(QStringLiteral("new"), QStringLiteral("NEW"));
        click(QStringLiteral("cmdreturn"));
        EXPECT_EQ(readFile(Bettors), roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}) + QByteArray::number(c.number) +
                                         ",\"NEW\"\r\n");
        // Removed so the next case's search does not meet this file.
        platform::Files::remove(c.file);
    }
}

TEST_F(RosterScreenTest, FullRosterRefusesTheAddAndChangesNothing)
{
    // Five rows, so number 6 is the first that has no row.
    setCapacity(5);
    struct Case {
        const char* name;
        QByteArray roster;
        QByteArray bets;
    };
    // Full means the next number would pass the last row: rows 1 to 5 taken gives 6; a roster
    // ending at bettor 5 gives 6 with rows 3 to 5 free; a race 4 bet by bettor 5 gives 6 with only
    // two bettors read.
    const std::vector<Case> cases = {
        {"every row taken", roster({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}}), ""},
        {"last number at the end of the table", roster({{1, "A"}, {5, "E"}}), ""},
        {"number beyond the table because of bets", roster({{1, "A"}, {2, "B"}}), "5,1,1,2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRoster(c.roster);
        writeFile(raceFile(names::Bets, 4), c.bets);
        showRoster();
        const QStringList before = listed();

        expectOk(QStringLiteral("Name error"), QStringLiteral("Bettor list is full"));
        enterName(QStringLiteral("new"));
        dialogs().verifyDone();
        EXPECT_EQ(listed(), before);
        // The number is still raised to 6 though the name is not placed anywhere.
        EXPECT_EQ(state().NextBettor, 6) << "past the last row, and nothing placed";
        // The refused name stays upper-cased in the box.
        EXPECT_EQ(nameBox()->text(), QStringLiteral("NEW"));

        click(QStringLiteral("cmdreturn"));
        // Leaving rewrites the pair with the roster exactly as read.
        EXPECT_EQ(readFile(Bettors), c.roster);
    }

    // The last row is still given.
    writeRoster(roster({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}}));
    // Emptying race 4's bets drops the bettor 5 bet left by the last case, which would otherwise
    // push the next number to 6.
    writeFile(raceFile(names::Bets, 4), "");
    showRoster();
    // Four bettors give number 5, equal to the capacity, and that last row is still accepted.
    addName(QStringLiteral("e"), QStringLiteral("E"));
    click(QStringLiteral("cmdreturn"));
    EXPECT_EQ(readFile(Bettors), roster({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}}));
}

// ------------------------------------------------------------------ name list keys

TEST_F(RosterScreenTest, CharacterTypedInTheNameListReloadsAndDropsUnsavedNames)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        bool reloads;
    };
    // Keys that produce a character, Enter, Backspace and Esc included, raise the box and reload;
    // arrows, paging, Delete and focus moves do not.
    const std::vector<Case> cases = {
        {"letter", Qt::Key_A, Qt::NoModifier, true},
        {"digit", Qt::Key_5, Qt::NoModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, true},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, true},
        // Keys that type no character, or only move the focus.
        {"arrow", Qt::Key_Down, Qt::NoModifier, false},
        {"page", Qt::Key_PageDown, Qt::NoModifier, false},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, false},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, false},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRoster(roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}));
        frmbettorsb* first = showRoster();
        // NEW is only in memory, so a reload must drop it.
        addName(QStringLiteral("new"), QStringLiteral("NEW"));

        if (c.reloads)
            expectOk(QStringLiteral("Bettor name"), QStringLiteral("Must select bettor name from drop down list"));
        // The reload happens after the box is answered.
        keyInList(c.key, c.mods);
        dialogs().verifyDone();
        // The replaced screen is removed through Qt's deferred deletion; flushing the queued
        // deletes lets current() report the screen now shown.
        processDeferredDeletes();

        ASSERT_NE(current(), nullptr);
        // Only a reload shows a new screen object, so the pointer differs exactly when the key
        // reloads.
        EXPECT_EQ(current() != first, c.reloads);
        EXPECT_EQ(listed().contains(QStringLiteral("NEW")), !c.reloads);
        // The reload reads the file again: NEW is gone and the next number falls back from 4 to 3.
        EXPECT_EQ(state().NextBettor, c.reloads ? 3 : 4);
        // Neither a reload nor an ignored key writes the roster.
        EXPECT_EQ(readFile(Bettors), roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}));
    }
}

// ------------------------------------------------------------------ clearing

TEST_F(RosterScreenTest, ClearIsRefusedUntilEveryBetsFileIsEmpty)
{
    struct Case {
        const char* name;
        QString betsCleared;
        QString mainComputerMode;
        QByteArray bets;  // Bets Race 8
        QString title;
        QString message;
    };
    // Clearing needs the bets cleared on this visit, every Bets file still empty and multiple
    // computer mode off; one record in race 8 is enough to refuse it.
    const std::vector<Case> cases = {
        {"bet files not cleared on this visit", "no", "", "", "Clear Bettors", "Must clear Bets first"},
        {"bets placed since the clearing", "yes", "", "4,1,1,2\r\n", "Clear Bettors", "Must clear Bets first"},
        {"multiple computer mode", "yes", "yes", "", Program, "Bettor clear not permitted in multiple computer mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = roster({{1, "AnyBettor"}, {2, "JONES-ANN"}});
        writeRoster(before);
        // For the first and last cases this writes an empty race 8 file, so only BetsCleared or
        // the mode refuses the clear.
        writeFile(raceFile(names::Bets, 8), c.bets);
        state().BetsCleared = c.betsCleared;
        // The mode is set before the screen is shown and checked when the button is clicked.
        state().MainComputerMode = FieldValue::text(c.mainComputerMode);
        showRoster();

        expectOk(c.title, c.message);
        click(QStringLiteral("cmdclearbettors"));
        dialogs().verifyDone();
        // A refused clear leaves the list and both files as read.
        EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN"}));
        EXPECT_EQ(readFile(Bettors), before);
        EXPECT_EQ(readFile(BettorsBackup), before);
    }
}

TEST_F(RosterScreenTest, ClearWritesAnyBettorAloneAndReloads)
{
    state().BetsCleared = QStringLiteral("yes");
    // Every race's Bets file is empty except race 5, which holds only a line break; the clear
    // still goes ahead, so a bare CRLF counts as no bets.
    for (int race = 1; race <= RaceCount; ++race) writeFile(raceFile(names::Bets, race), race == 5 ? "\r\n" : "");
    writeRoster(roster({{1, "AnyBettor"}, {2, "JONES-ANN"}, {3, "SMITH"}}));
    showRoster();
    // Unsaved name, to show what Cancel keeps and what the clear drops.
    addName(QStringLiteral("unsaved"), QStringLiteral("UNSAVED"));

    // Cancel changes nothing.
    expectClearQuestion(MsgAnswer::Cancel);
    click(QStringLiteral("cmdclearbettors"));
    dialogs().verifyDone();
    // Cancel keeps the unsaved name: three read plus one added.
    EXPECT_EQ(listed().size(), 4);
    EXPECT_EQ(readFile(Bettors), roster({{1, "AnyBettor"}, {2, "JONES-ANN"}, {3, "SMITH"}}));

    expectClearQuestion(MsgAnswer::OK);
    expectOk(QStringLiteral("Initialize Bettor"), QStringLiteral("Bettor file cleared and initialized"));
    click(QStringLiteral("cmdclearbettors"));
    dialogs().verifyDone();
    // Both files are rewritten at once with AnyBettor alone as bettor 1; the unsaved name is
    // dropped as well.
    EXPECT_EQ(readFile(Bettors), "1,\"AnyBettor\"\r\n");
    EXPECT_EQ(readFile(BettorsBackup), "1,\"AnyBettor\"\r\n");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("AnyBettor")});
    // After the reload the next number is 2, one above AnyBettor.
    EXPECT_EQ(state().NextBettor, 2);

    addName(QStringLiteral("smith"), QStringLiteral("SMITH"));
    click(QStringLiteral("cmdreturn"));
    EXPECT_EQ(readFile(Bettors), roster({{1, "AnyBettor"}, {2, "SMITH"}}));
}

TEST_F(RosterScreenTest, ExoticBetsLeftAfterAClearKeepTheirNumbers)
{
    state().BetsCleared = QStringLiteral("yes");
    // The clear goes ahead with this race 2 Multibets record in place, and the first bettor added
    // afterwards gets 4 rather than 2, one above the record's 3.
    writeFile(raceFile(names::Multibets, 2), "1,2,0,\"EX\",2,3\r\n");
    writeRoster(roster({{1, "AnyBettor"}, {2, "JONES-ANN"}, {3, "SMITH"}}));
    showRoster();
    expectClearQuestion(MsgAnswer::OK);
    expectOk(QStringLiteral("Initialize Bettor"), QStringLiteral("Bettor file cleared and initialized"));
    click(QStringLiteral("cmdclearbettors"));
    addName(QStringLiteral("smith"), QStringLiteral("SMITH"));
    click(QStringLiteral("cmdreturn"));
    EXPECT_EQ(readFile(Bettors), roster({{1, "AnyBettor"}, {4, "SMITH"}}));
}

TEST_F(RosterScreenTest, FailedWriteWhileClearingIsReportedInsteadOfTheDoneMessage)
{
    struct Case {
        const char* folder;
        QByteArray live;
        QByteArray backup;
    };
    const QByteArray before = roster({{1, "AnyBettor"}, {2, "JONES-ANN"}});
    const std::vector<Case> cases = {
        // The backup keeps the roster when the live file fails; a failed
        // backup puts the live file back.
        {"Bettors", "<missing>", before},
        {"Bettorsbackup", before, "<missing>"},
    };
    state().BetsCleared = QStringLiteral("yes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        writeRoster(before);
        showRoster();
        // A folder in place of one file of the pair makes writing that file fail with a path/file
        // access error.
        QFile::remove(hostPath(QStringLiteral("C:\\Quintavel\\") + c.folder));
        makeFolder(QStringLiteral("C:\\Quintavel\\") + c.folder);

        expectClearQuestion(MsgAnswer::OK);
        // The failure is reported under the clear's own title and the done message never shows.
        expectOk(QStringLiteral("Clear Bettors"), errorReport(err::PathFileAccessError));
        click(QStringLiteral("cmdclearbettors"));
        dialogs().verifyDone();
        // The file that stayed a file keeps the two-bettor roster.
        EXPECT_EQ(readFile(Bettors), c.live);
        EXPECT_EQ(readFile(BettorsBackup), c.backup);
        // The list is not reloaded after a failed clear.
        EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN"}));
        // The folder is removed so the next case starts from two files.
        QDir(hostPath(QStringLiteral("C:\\Quintavel\\") + c.folder)).removeRecursively();
    }
}

// ------------------------------------------------------------------ failures

TEST_F(RosterScreenTest, RosterReadPartWayTakesNoChangesAndLeavesWithoutSaving)
{
    // Three rows, so a fourth record overflows the table.
    setCapacity(3);
    struct Case {
        const char* name;
        QByteArray bytes;
        int error;
        QStringList listed;
    };
    // Each case reads some records before an error: with three rows the fourth record fails,
    // keeping three names; the other cases keep only the first name; the missing file keeps none.
    const std::vector<Case> cases = {
        {"more records than rows", roster({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}}), err::SubscriptOutOfRange,
         {"A", "B", "C"}},
        {"file ending inside a record", "1,\"A\"\r\n2\r\n", err::InputPastEndOfFile, {"A"}},
        {"bettor number that is not a number", "1,\"A\"\r\nx,\"B\"\r\n", err::TypeMismatch, {"A"}},
        // A name cut off before its closing quote is not a name to save back.
        {"last name cut off by the end of the file", "1,\"A\"\r\n2,\"SMI", err::InputPastEndOfFile, {"A"}},
        {"bettor number too large to hold", "1,\"A\"\r\n1e999,\"B\"\r\n", err::Overflow, {"A"}},
        // Starting an empty roster would cost the backup its bettors at the save.
        {"file missing while its backup holds bettors", "<missing>", err::FileNotFound, {}},
    };
    // With bets cleared, the direct clear call below could only be stopped by the partial read.
    state().BetsCleared = QStringLiteral("yes");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.bytes == "<missing>") {
            // The file is removed here, and the load reports it missing rather than creating an
            // empty roster.
            if (fileExists(Bettors)) platform::Files::remove(Bettors);
        } else {
            writeFile(Bettors, c.bytes);
        }
        // A non-empty backup, which the missing case needs and every case checks is left
        // untouched.
        writeFile(BettorsBackup, "backup");
        // The read error is reported first, then the read-only notice, in that order.
        expectOk(QStringLiteral("Bettors input"), errorReport(c.error));
        expectOk(QStringLiteral("Bettors"), ReadOnlyMessage);
        frmbettorsb* screen = showRoster();
        dialogs().verifyDone();
        EXPECT_EQ(listed(), c.listed);

        // All three controls that could change the roster are disabled.
        for (const char* name : {"txtbettorname", "cmddelete", "cmdclearbettors"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(control<QWidget>(name)->isEnabled());
        }
        // Not even a handler reached some other way changes anything.
        nameBox()->setText(QStringLiteral("NEW"));
        // 13, the Enter character code, is passed as the key a typed Enter would give.
        screen->txtbettorname_KeyPress(13);
        screen->cmdclearbettors_Click();
        screen->cmddelete_Click();
        // None of the handlers reloads or leaves the screen.
        EXPECT_EQ(current(), screen);
        EXPECT_EQ(listed(), c.listed);

        // Leaving goes on to the bet sheet without writing; Bettors keeps its bytes exactly, and
        // in the missing case is compared with the same marker written into the case.
        click(QStringLiteral("cmdbetsheet"));
        EXPECT_NE(dynamic_cast<frmsheetb*>(ui::ScreenManager::current()), nullptr);
        EXPECT_EQ(readFile(Bettors), c.bytes);
        EXPECT_EQ(readFile(BettorsBackup), "backup");
    }
}

// An empty Bettors file beside a full backup is no empty roster: the load
// says so and the screen takes no changes, a save of the pair is refused and
// writes nothing, and Use Backup Files brings the bettors back, after which
// a new bettor gets a number no one holds.
TEST_F(RosterScreenTest, AnEmptyBettorsFileBesideAFullBackupIsRestoredNotWrittenOver)
{
    const QByteArray full = roster({{1, "AnyBettor"}, {2, "SMITH-JOHN"}, {3, "JONES-ANN"}});
    // An empty Bettors file beside a three-record backup.
    writeFile(Bettors, QByteArray());
    writeFile(BettorsBackup, full);
    // The load compares the record counts of the pair and shows this one notice, instead of the
    // read error and read-only boxes.
    expectOk(pairmsg::NoticeTitle, QStringLiteral("Bettorsbackup holds 3 records but Bettors only 0. Use Backup "
                                                  "Files to bring the backup's records back. Until then nothing "
                                                  "that rewrites both files is saved."));
    frmbettorsb* screen = showRoster();
    dialogs().verifyDone();
    EXPECT_TRUE(listed().isEmpty());
    // The same three controls are disabled as after a partial read.
    for (const char* name : {"txtbettorname", "cmddelete", "cmdclearbettors"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(control<QWidget>(name)->isEnabled());
    }
    nameBox()->setText(QStringLiteral("NEW"));
    // Enter reached directly still adds nothing.
    screen->txtbettorname_KeyPress(13);
    EXPECT_TRUE(listed().isEmpty());

    // The save itself refuses, whoever asks for it.
    try {
        // writeRosterPair called outside the screen must throw PairError of kind BackupAhead;
        // reaching the next line means it wrote.
        writeRosterPair(state(), {anyBettorRecord(), BettorRecord{FieldValue::number(2), FieldValue::text("NEW")}});
        ADD_FAILURE() << "the save was not refused";
    } catch (const PairError& e) {
        EXPECT_EQ(e.kind(), PairError::Kind::BackupAhead);
        // The thrown error ends with Nothing was written, where the load's notice says nothing is
        // saved until the backup is used.
        EXPECT_EQ(fileErrorText(e), QStringLiteral("Bettorsbackup holds 3 records but Bettors only 0. Use Backup "
                                                   "Files to bring the backup's records back. Nothing was written."));
    }
    // Leaving writes neither file.
    click(QStringLiteral("cmdreturn"));
    EXPECT_EQ(readFile(Bettors), QByteArray());
    EXPECT_EQ(readFile(BettorsBackup), full);

    // Use Backup Files asks about each pair in turn, Bets, Horses, Bettors and Multibets; only
    // Bettors is answered Yes, and its confirmation comes before the Multibets question.
    for (const char* question : {"Replace Bets with Betsbackup?", "Replace Horses with Horsesbackup?"})
        dialogs().expectMessage(restore::Title, question, MsgButtons::YesNo, MsgAnswer::No);
    dialogs().expectMessage(restore::Title, "Replace Bettors with Bettorsbackup?", MsgButtons::YesNo, MsgAnswer::Yes);
    expectOk(restore::Title, QStringLiteral("Bettors file replaced with Bettorsbackup file"));
    dialogs().expectMessage(restore::Title, "Replace Multibets with Multibetsbackup?", MsgButtons::YesNo,
                            MsgAnswer::No);
    runUseBackupFiles();
    dialogs().verifyDone();

    showRoster();
    // After the restore the three bettors load and are listed in sorted order.
    EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN", "SMITH-JOHN"}));
    // Three bettors restored, so the next number is 4.
    addName(QStringLiteral("new"), QStringLiteral("NEW"));
    click(QStringLiteral("cmdreturn"));
    const QByteArray saved = full + roster({{4, "NEW"}});
    EXPECT_EQ(readFile(Bettors), saved);
    EXPECT_EQ(readFile(BettorsBackup), saved);
}

TEST_F(RosterScreenTest, UnreadableBetFileStopsAddsOnly)
{
    writeRoster(roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}));
    // A folder in place of race 6's Bets file makes that file unreadable.
    makeFolder(raceFile(names::Bets, 6));
    // The load does not search the bet files; the first add does.
    showRoster();
    dialogs().verifyDone();
    // The name box is enabled after loading because the bet files have not been searched yet.
    EXPECT_TRUE(nameBox()->isEnabled());

    // The first add searches the bet files, fails on race 6, reports the error and then the
    // refusal, and disables only the name box.
    expectOk(QStringLiteral("Bettor numbers input"), errorReport(err::PathFileAccessError));
    expectOk(QStringLiteral("Bettors"),
             QStringLiteral("The bet files could not be searched for the bettor numbers in use, so no bettor can be "
                            "added now."));
    enterName(QStringLiteral("new"));
    dialogs().verifyDone();
    EXPECT_FALSE(nameBox()->isEnabled());
    EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN"}));
    // Clearing remains possible; only adding depends on the search.
    EXPECT_TRUE(control<QWidget>(QStringLiteral("cmdclearbettors"))->isEnabled());
    // Refused for the rest of the visit, also by a handler reached some other way.
    current()->txtbettorname_KeyPress(13);
    EXPECT_EQ(listed().size(), 2);

    // Leaving still saves the roster as read.
    click(QStringLiteral("cmdreturn"));
    EXPECT_EQ(readFile(Bettors), roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}));
}

TEST_F(RosterScreenTest, BetFilesAreSearchedOnceAVisitWhenTheFirstBettorIsAdded)
{
    writeRoster(roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}));
    // A race 7 Multibets record that brings the next number to 10 once searched.
    writeFile(raceFile(names::Multibets, 7), "1,2,0,\"EX\",2,9\r\n");
    showRoster();
    EXPECT_EQ(state().NextBettor, 3) << "not searched on loading";

    addName(QStringLiteral("first"), QStringLiteral("FIRST"));
    // The first add searches and gets number 10, placed in row 10 as for any added bettor.
    EXPECT_TRUE(numberEquals(state().BettorTable(10, 1), 10));
    // A bet file that could not be read now is not searched again.
    makeFolder(raceFile(names::Bets, 3));
    // The second add reuses the earlier search, so it gets 11 and race 3's folder raises no box.
    addName(QStringLiteral("second"), QStringLiteral("SECOND"));
    EXPECT_TRUE(numberEquals(state().BettorTable(11, 1), 11));

    // A keystroke in the name list loads again, without the unsaved names;
    // the next add searches again.
    expectOk(QStringLiteral("Bettor name"), QStringLiteral("Must select bettor name from drop down list"));
    // The reload drops FIRST and SECOND and forgets the earlier search.
    keyInList(Qt::Key_A);
    dialogs().verifyDone();
    processDeferredDeletes();
    // The new search meets the folder on race 3's Bets and refuses the add.
    expectOk(QStringLiteral("Bettor numbers input"), errorReport(err::PathFileAccessError));
    expectOk(QStringLiteral("Bettors"),
             QStringLiteral("The bet files could not be searched for the bettor numbers in use, so no bettor can be "
                            "added now."));
    enterName(QStringLiteral("third"));
    dialogs().verifyDone();
    // Only the two saved names are listed; the reload dropped FIRST and SECOND and the refused add
    // placed nothing.
    EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN"}));
}

TEST_F(RosterScreenTest, FailedSaveIsReportedAndTheScreenStays)
{
    // Only Bettors is written; the backup path is a folder, so the save fails on the backup.
    writeFile(Bettors, roster({{1, "AnyBettor"}}));
    makeFolder(BettorsBackup);
    showRoster();
    addName(QStringLiteral("new"), QStringLiteral("NEW"));

    // The failure is reported under the backup's output title.
    expectOk(QStringLiteral("Bettorsbackup output"), errorReport(err::PathFileAccessError));
    click(QStringLiteral("cmdreturn"));
    dialogs().verifyDone();
    // The screen stays, so the new name can still be saved after the folder is gone.
    EXPECT_NE(current(), nullptr);
    // The pair is written as one: Bettors keeps its roster too.
    EXPECT_EQ(readFile(Bettors), roster({{1, "AnyBettor"}}));
}

// A save on leaving that fails at any step leaves both files of the pair
// with the roster they had (a failed backup puts Bettors back), and the
// screen stays with the new name.
TEST_F(RosterScreenTest, FailedStepOfTheSaveOnLeavingCostsNeitherFileARecord)
{
    const QByteArray before = roster({{1, "AnyBettor"}, {2, "JONES-ANN"}});
    for (const char* button : {"cmdreturn", "cmdbetsheet"}) {
        SCOPED_TRACE(button);
        // The first lambda prepares each run and, when a step is set to fail, queues that file's
        // error box; the second runs the save; the third checks a run after its failed step; the
        // last picks which recorded steps are made to fail.
        test::forEachFailedStep(
            [&](const test::FailedStep* failing) {
                writeRoster(before);
                showRoster();
                addName(QStringLiteral("new"), QStringLiteral("NEW"));
                // Without a failing step no box is queued.
                if (failing)
                    expectOk(failing->path == Bettors ? QStringLiteral("Bettors output")
                                                      : QStringLiteral("Bettorsbackup output"),
                             errorReport(failing->error));
            },
            [&] { click(QString::fromLatin1(button)); },
            [&](const test::FailedStep& failed, int) {
                dialogs().verifyDone();
                EXPECT_EQ(readFile(Bettors), before) << qPrintable(failed.step);
                EXPECT_EQ(readFile(BettorsBackup), before);
                ASSERT_NE(current(), nullptr) << "the screen stays";
                EXPECT_TRUE(listed().contains(QStringLiteral("NEW")));
                const QStringList rosterFiles =
                    QDir(hostPath(QStringLiteral("C:\\Quintavel"))).entryList({QStringLiteral("Bettors*")}, QDir::Files);
                EXPECT_EQ(rosterFiles, (QStringList{"Bettors", "Bettorsbackup"})) << "no temporary file is left";
            },
            // The steps of the roster pair; the bet sheet's own load is tested with the sheet.
            [](const test::FailedStep& step) { return step.path.startsWith(QStringLiteral("C:\\Quintavel\\Bettors")); });
    }
}

// The program closing with the roster in use (its own exit, or the system
// asking it to end) saves the roster as leaving the screen does; a failed
// save is reported as on leaving, and the program closes all the same.
TEST_F(RosterScreenTest, ClosingTheProgramSavesTheRosterAsLeavingDoes)
{
    const QByteArray before = roster({{1, "AnyBettor"}, {2, "JONES-ANN"}});
    const QByteArray after = roster({{1, "AnyBettor"}, {2, "JONES-ANN"}, {3, "NEW"}});
    struct Case {
        const char* what;
        bool backupIsAFolder;
        QByteArray bettors;
    };
    // One run saves; the other replaces the backup by a folder so the save fails.
    const std::vector<Case> cases = {
        {"saved", false, after},
        {"the save fails", true, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRoster(before);
        if (c.backupIsAFolder) {
            // The file must be gone before a folder can take its name.
            ASSERT_TRUE(QFile::remove(hostPath(BettorsBackup)));
            makeFolder(BettorsBackup);
        }
        showRoster();
        addName(QStringLiteral("new"), QStringLiteral("NEW"));
        if (c.backupIsAFolder)
            expectOk(QStringLiteral("Bettorsbackup output"), errorReport(err::PathFileAccessError));
        // Exit count taken before, since exits() keeps counting across the loop's cases.
        const int exitsBefore = exits();

        // Asks the program to end as the system would; with no handler running, the roster is
        // saved and the program exits at once.
        ui::ScreenManager::exitWhenNoHandler();

        dialogs().verifyDone();
        // A failed save leaves Bettors at its old roster.
        EXPECT_EQ(readFile(Bettors), c.bettors);
        if (!c.backupIsAFolder) {
            EXPECT_EQ(readFile(BettorsBackup), c.bettors);
        }
        // Exactly one exit in both cases: a failed save does not keep the program open.
        EXPECT_EQ(exits(), exitsBefore + 1);
        // No screen remains once the program has closed.
        EXPECT_EQ(ui::ScreenManager::current(), nullptr);
        if (c.backupIsAFolder) {
            ASSERT_TRUE(QDir(hostPath(BettorsBackup)).removeRecursively());
        }
    }
}

// Asked to end while the roster waits on a box of its own (the name just
// added), the program lets that handler end first, then saves and closes.
TEST_F(RosterScreenTest, AskedToEndWhileABoxIsOpenTheHandlerEndsFirstAndTheRosterIsSaved)
{
    writeRoster(roster({{1, "AnyBettor"}}));
    showRoster();
    QByteArray whileAsked;
    int exitsWhileAsked = -1;
    // The watcher runs as each box is shown; at the add's confirmation it asks the program to end
    // and records the file and exit count at that moment.
    dialogs().watch([&](const QString& asked) {
        if (!asked.contains(QStringLiteral("NEW added"))) return;
        ui::ScreenManager::exitWhenNoHandler();
        whileAsked = readFile(Bettors);
        exitsWhileAsked = exits();
    });
    addName(QStringLiteral("new"), QStringLiteral("NEW"));

    // Nothing was saved while the box was open: the request waited for the Enter handler to
    // finish.
    EXPECT_EQ(whileAsked, roster({{1, "AnyBettor"}}));
    // No exit had happened yet when the box was showing.
    EXPECT_EQ(exitsWhileAsked, 0);
    EXPECT_EQ(readFile(Bettors), roster({{1, "AnyBettor"}, {2, "NEW"}}));
    EXPECT_EQ(readFile(BettorsBackup), roster({{1, "AnyBettor"}, {2, "NEW"}}));
    // After the handler returned, the roster was saved with the new bettor 2 and the program
    // exited once.
    EXPECT_EQ(exits(), 1);
}

// On a shared data folder another computer may save the roster while this
// one has the screen open: leaving merges instead of writing over it.
TEST_F(RosterScreenTest, LeavingOnASharedFolderKeepsWhatAnotherComputerSavedMeanwhile)
{
    // A share on a computer named MASTER in the fixture; the data path points into it.
    makeShare(QStringLiteral("MASTER"));
    const QString share = QStringLiteral("\\\\MASTER\\Qshare\\");
    ShareLock::setTimes(30, 60000);
    setDataPath(state(), share);
    // Only Bettors is written on the share; no backup exists there yet.
    writeFile(share + names::Bettors, roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}));
    showRoster();
    addName(QStringLiteral("new"), QStringLiteral("NEW"));
    // Meanwhile another computer added a bettor under the same number.
    const QByteArray theirs = roster({{1, "AnyBettor"}, {2, "JONES-ANN"}, {3, "OTHER"}});
    // Written after the screen loaded, so the screen's roster is out of date.
    writeFile(share + names::Bettors, theirs);

    // While it still writes, nothing is written and the screen stays.
    writeFile(share + sharelock::FileName, "SAT1");
    // A lock file already present makes the save give up with the busy message.
    expectOk(Program, sharelock::BusyMessage);
    click(QStringLiteral("cmdreturn"));
    dialogs().verifyDone();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(readFile(share + names::Bettors), theirs);
    // Nothing was written while the lock was held, not even a backup.
    EXPECT_FALSE(fileExists(share + names::BettorsBackup));

    // A lock that cannot be taken (a folder on its name) is reported under
    // the lock's own title, not the "Bettor numbers input" an earlier read left.
    QFile::remove(hostPath(share + sharelock::FileName));
    // A folder where the lock file would go makes the lock impossible to take.
    makeFolder(share + sharelock::FileName);
    // Reported under the lock's title with a device I/O error.
    expectOk(QStringLiteral("Shared folder lock"), errorReport(err::DeviceIOError));
    click(QStringLiteral("cmdreturn"));
    dialogs().verifyDone();
    ASSERT_NE(current(), nullptr);
    EXPECT_EQ(readFile(share + names::Bettors), theirs);

    // Removing the folder frees the lock for the final save.
    ASSERT_TRUE(QDir(hostPath(share + sharelock::FileName)).removeRecursively());
    click(QStringLiteral("cmdreturn"));
    dialogs().verifyDone();
    // The merge rereads the share's file: OTHER keeps 3, and NEW, given 3 on this screen, is
    // written as 4, one above the highest number the file now holds.
    const QByteArray merged = roster({{1, "AnyBettor"}, {2, "JONES-ANN"}, {3, "OTHER"}, {4, "NEW"}});
    EXPECT_EQ(readFile(share + names::Bettors), merged);
    EXPECT_EQ(readFile(share + names::BettorsBackup), merged);
    // Once the merged roster is written, leaving reaches the menu.
    EXPECT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
}

// ------------------------------------------------------------------ delete

TEST_F(RosterScreenTest, DeleteIsGuardedInMultipleComputerMode)
{
    writeRoster(roster({{1, "AnyBettor"}, {2, "JONES-ANN"}}));
    // Exactly yes guards the delete.
    state().MainComputerMode = FieldValue::text(QStringLiteral("yes"));
    frmbettorsb* screen = showRoster();
    // The guard comes before the check for a selected bettor.
    expectOk(Program, QStringLiteral("Bettor delete not permitted in multiple computer mode"));
    click(QStringLiteral("cmddelete"));
    dialogs().verifyDone();
    EXPECT_EQ(current(), screen);

    // Only exactly "yes" guards: otherwise the deletion asks for a bettor.
    state().MainComputerMode = FieldValue::text(QStringLiteral("YES"));
    // No row is selected, so the delete stops at asking for one.
    expectOk(Program, QStringLiteral("Select bettor from list first"));
    click(QStringLiteral("cmddelete"));
    dialogs().verifyDone();
    EXPECT_EQ(current(), screen);
    EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN"}));
}

// SMITH-JOHN (2) has $2 to win and $3 to show in race 3 and a bet in race 5;
// JONES-ANN (4) has one bet in race 3.
const QByteArray DeleteBets = "2,1,1,2\r\n4,2,1,6\r\n2,3,3,3\r\n";
// Race 3 after deleting bettor 2: only bettor 4's record remains.
const QByteArray BetsAfterDelete = "4,2,1,6\r\n";
// Bettor 2's bet in race 5, which the deletion leaves in place.
const QByteArray Race5Bets = "2,1,1,10\r\n";
// Three bettors with a gap at 3; bettor 2 sits in row 2, which the delete tests inspect.
const QByteArray DeleteRoster = roster({{1, "AnyBettor"}, {2, "SMITH-JOHN"}, {4, "JONES-ANN"}});

// Adds receipts printing and two bets pairs to the roster fixture, so each deletion test starts
// from the same roster and the same race 3 and race 5 bets.
class DeleteBettorTest : public RosterScreenTest {
protected:
    void SetUp() override
    {
        RosterScreenTest::SetUp();
        // Receipts on, so a deletion prints a refund list.
        state().PrintReceipts = FieldValue::text(QStringLiteral("yes"));
        writeRoster(DeleteRoster);
        writeBothBets(3, DeleteBets);
        writeBothBets(5, Race5Bets);
    }

    void writeBothBets(int race, const QByteArray& bytes)
    {
        // The journals are closed before the files are overwritten here, as before each read of
        // the bets after a deletion.
        closeBetJournals();
        writeFile(raceFile("Bets", race), bytes);
        writeFile(raceFile("Betsbackup", race), bytes);
    }
    void expectBets(int race, const QByteArray& bytes)
    {
        // Both files of the bets pair must hold the same bytes.
        EXPECT_EQ(readFile(raceFile("Bets", race)), bytes);
        EXPECT_EQ(readFile(raceFile("Betsbackup", race)), bytes);
    }

    void select(const QString& name)
    {
        auto* list = control<QListWidget>(QStringLiteral("cbobettornames"));
        // Exactly one row must match the name.
        const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        // The current item is what the delete takes as the selected name.
        list->setCurrentItem(items.first());
    }

    void expectDeleteQuestion(const QString& name, MsgAnswer answer)
    {
        // The question's text is Delete followed by the selected name.
        dialogs().expectMessage(QStringLiteral("Bettors"), "Delete " + name, MsgButtons::OKCancel, answer);
    }

    // The roster row and list as loaded, the bets and printer untouched.
    void expectNothingDeleted()
    {
        EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN", "SMITH-JOHN"}));
        EXPECT_TRUE(numberEquals(state().BettorTable(2, 1), 2));
        EXPECT_EQ(state().BettorTable(2, 2).toText(), "SMITH-JOHN");
        // No print job started and none left open.
        EXPECT_EQ(printer().jobs(), 0);
        EXPECT_FALSE(platform::Printer::jobOpen());
        closeBetJournals();
        expectBets(5, Race5Bets);
        EXPECT_EQ(readFile(Bettors), DeleteRoster);
    }
};

TEST_F(DeleteBettorTest, DeleteEndsWithoutChangeWithoutABettorToDelete)
{
    struct Case { const char* what; QString selected; std::function<void()> script; };
    // Four ways the delete stops: nothing selected, AnyBettor selected, the question cancelled,
    // and row 2's name changed before the click so the lookup after OK finds nothing.
    const std::vector<Case> cases = {
        {"nothing selected", QString(),
         [this] { expectOk(Program, QStringLiteral("Select bettor from list first")); }},
        {"AnyBettor", QStringLiteral("AnyBettor"),
         [this] { expectOk(Program, QStringLiteral("Can't delete AnyBettor")); }},
        {"cancelled", QStringLiteral("SMITH-JOHN"),
         [this] { expectDeleteQuestion(QStringLiteral("SMITH-JOHN"), MsgAnswer::Cancel); }},
        {"name the table no longer holds", QStringLiteral("SMITH-JOHN"),
         [this] {
             // Changed in the table only; the list still shows the old name, so the question names
             // it and the lookup then fails.
             state().BettorTable(2, 2) = FieldValue::text(QStringLiteral("SMITH-JOHNNY"));
             expectDeleteQuestion(QStringLiteral("SMITH-JOHN"), MsgAnswer::OK);
             expectOk(QStringLiteral("Delete Bettor"), QStringLiteral("Bettor name not found"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showRoster();
        // A null selection means no row is selected at all.
        if (!c.selected.isNull()) select(c.selected);
        // Set to 0 so any change the delete makes to it would show.
        state().SelectedBettorNumber = FieldValue::number(0);
        c.script();
        click(QStringLiteral("cmddelete"));
        dialogs().verifyDone();

        EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN", "SMITH-JOHN"}));
        EXPECT_TRUE(numberEquals(state().BettorTable(2, 1), 2));
        // A stopped delete leaves the selected number at 0.
        EXPECT_TRUE(numberEquals(state().SelectedBettorNumber, 0));
        EXPECT_EQ(printer().jobs(), 0);
        EXPECT_FALSE(platform::Printer::jobOpen());
        // Race 3 keeps both of bettor 2's records.
        expectBets(3, DeleteBets);
    }
}

TEST_F(DeleteBettorTest, DeleteRefundsTheBettorsBetsOfThisRaceAndMarksTheRow)
{
    showRoster();
    select(QStringLiteral("SMITH-JOHN"));
    expectDeleteQuestion(QStringLiteral("SMITH-JOHN"), MsgAnswer::OK);
    click(QStringLiteral("cmddelete"));
    dialogs().verifyDone();

    // The print job is closed by the time the click returns.
    EXPECT_FALSE(platform::Printer::jobOpen());
    ASSERT_EQ(printer().jobs(), 1);
    // The refund list totals the bettor's race 3 bets: $2 and $3 give $5.00, with the name padded
    // to 28 characters.
    EXPECT_EQ(printer().lines(0),
              (QStringList{"[font MS Sans Serif 8]", "REFUND BETS FOR SMITH-JOHN", " ",
                           "Bettor Name                  Amount", " ",
                           QStringLiteral("SMITH-JOHN").leftJustified(28, QLatin1Char(' ')) + "$5.00"}));

    const ProgramState& s = state();
    // The deleted bettor's number becomes the selected number.
    EXPECT_TRUE(numberEquals(s.SelectedBettorNumber, 2));
    // The row is kept but marked: number 999 and an empty name, not removed.
    EXPECT_TRUE(numberEquals(s.BettorTable(2, 1), 999));
    EXPECT_EQ(s.BettorTable(2, 2).toText(), "");
    EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN"}));
    // The pool and bet tables are rebuilt from the remaining record 4,2,1,6, so the totals row
    // shows 6 and the first bet row holds bettor 4.
    EXPECT_EQ(s.PoolTable(1, 1).toNumber(), 0);
    EXPECT_EQ(s.PoolTable(PoolTotalsRow, 4).toNumber(), 6);
    EXPECT_EQ(s.BetTable(1, 1), 4.0f);

    closeBetJournals();
    expectBets(3, BetsAfterDelete);
    expectBets(5, Race5Bets);  // other races keep the bettor's bets

    // The roster files lose the bettor only when the screen is left.
    EXPECT_EQ(readFile(Bettors), DeleteRoster);
    EXPECT_EQ(readFile(BettorsBackup), DeleteRoster);
    // Leaving saves the roster without the marked row.
    click(QStringLiteral("cmdreturn"));
    EXPECT_EQ(readFile(Bettors), roster({{1, "AnyBettor"}, {4, "JONES-ANN"}}));
    EXPECT_EQ(readFile(BettorsBackup), roster({{1, "AnyBettor"}, {4, "JONES-ANN"}}));
}

TEST_F(DeleteBettorTest, RefundListDependsOnTheTotalAndTheReceipts)
{
    struct Case { const char* what; QString receipts; QString name; QByteArray betsBefore, betsAfter; QStringList printed; };
    const QStringList head = {"[font MS Sans Serif 8]", "REFUND BETS FOR JONES-ANN", " ",
                              "Bettor Name                  Amount", " "};
    // JONES-ANN has no bets in the race 3 file written here, so the list prints its heading and no
    // amount line; with receipts off nothing is printed, yet bettor 2's bets still leave the file.
    const std::vector<Case> cases = {
        {"no bets: no line 5", "yes", "JONES-ANN", "2,1,1,2\r\n2,3,3,3\r\n", "2,1,1,2\r\n2,3,3,3\r\n", head},
        {"receipts off: nothing printed", "no", "SMITH-JOHN", DeleteBets, BetsAfterDelete, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRoster(DeleteRoster);
        writeBothBets(3, c.betsBefore);
        state().PrintReceipts = FieldValue::text(c.receipts);
        // Counted before, since the recording printer keeps its jobs across cases.
        const int jobsBefore = printer().jobs();
        showRoster();
        select(c.name);
        expectDeleteQuestion(c.name, MsgAnswer::OK);
        click(QStringLiteral("cmddelete"));
        dialogs().verifyDone();

        EXPECT_FALSE(platform::Printer::jobOpen());
        if (c.printed.isEmpty()) {
            EXPECT_EQ(printer().jobs(), jobsBefore);
        } else {
            ASSERT_EQ(printer().jobs(), jobsBefore + 1);
            EXPECT_EQ(printer().lines(jobsBefore), c.printed);
        }
        // The name leaves the list in both cases.
        EXPECT_FALSE(listed().contains(c.name));
        closeBetJournals();
        expectBets(3, c.betsAfter);
    }
}

// Bets read only part way would be rewritten without the records not read:
// the deletion stops before printing or writing anything.
TEST_F(DeleteBettorTest, BetsThatCannotBeReadCompletelyStopTheDeletion)
{
    QByteArray tooMany;
    // 51 records, one more than the 50 bet rows setCapacity sets.
    for (int i = 0; i < 51; ++i) tooMany += "4,2,1,1\r\n";
    struct Case { const char* what; QByteArray bets; int error; };
    const std::vector<Case> cases = {
        {"a text bettor number", "2,1,1,2\r\n\"x\",2,1,6\r\n", err::TypeMismatch},
        {"more records than MaxBets", tooMany, err::SubscriptOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBothBets(3, c.bets);
        showRoster();
        select(QStringLiteral("SMITH-JOHN"));
        expectDeleteQuestion(QStringLiteral("SMITH-JOHN"), MsgAnswer::OK);
        // The read error is reported under the Bets input title after the question.
        expectOk(QStringLiteral("Bets Input"), errorReport(c.error));
        click(QStringLiteral("cmddelete"));
        dialogs().verifyDone();

        // No list printed, no row marked and the roster files unchanged.
        expectNothingDeleted();
        // The unreadable race 3 file keeps its bytes.
        expectBets(3, c.bets);
    }
}

// A rewrite of the bets pair that fails at any step leaves both files with
// their old records (a failed backup puts the bets file back); the bettor
// then stays in the roster and the list.
TEST_F(DeleteBettorTest, FailedStepOfTheBetsRewriteLeavesEachFileWholeAndTheBettorListed)
{
    QStringList failedFiles;
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            writeBothBets(3, DeleteBets);
            showRoster();
            select(QStringLiteral("SMITH-JOHN"));
            expectDeleteQuestion(QStringLiteral("SMITH-JOHN"), MsgAnswer::OK);
            if (failing)
                expectOk(failing->path == raceFile("Bets", 3) ? QStringLiteral("Bets Output")
                                                             : QStringLiteral("Betsbackup Output"),
                         errorReport(failing->error));
        },
        [&] { click(QStringLiteral("cmddelete")); },
        [&](const test::FailedStep& failed, int) {
            dialogs().verifyDone();
            // Collected to prove both files of the pair had a step fail in some run.
            failedFiles << failed.path;
            EXPECT_EQ(readFile(raceFile("Bets", 3)), DeleteBets);
            EXPECT_EQ(readFile(raceFile("Betsbackup", 3)), DeleteBets);
            EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN", "SMITH-JOHN"}));
            EXPECT_TRUE(numberEquals(state().BettorTable(2, 1), 2));
            EXPECT_EQ(state().BettorTable(2, 2).toText(), "SMITH-JOHN");
        },
        [&](const test::FailedStep& step) {
            // Only steps on race 3's two bets files are failed, leaving out those whose name
            // starts with Close.
            return (step.path == raceFile("Bets", 3) || step.path == raceFile("Betsbackup", 3)) &&
                   !step.step.startsWith(QStringLiteral("Close"));
        });
    // Both halves of the pair were covered by the runs.
    EXPECT_TRUE(failedFiles.contains(raceFile("Bets", 3)));
    EXPECT_TRUE(failedFiles.contains(raceFile("Betsbackup", 3)));
}

// Once the bets pair is rewritten the deletion completes, even when the
// odds cannot be worked out again; that failure is still reported.
TEST_F(DeleteBettorTest, DeletionCompletesWhenTheOddsCannotBeReloaded)
{
    showRoster();
    state().HorseTable(2, 2) = FieldValue::text(QStringLiteral("11"));  // a pool the odds have no room for
    select(QStringLiteral("SMITH-JOHN"));
    expectDeleteQuestion(QStringLiteral("SMITH-JOHN"), MsgAnswer::OK);
    // The odds failure is reported under the Betsbackup Append title, after the bets were
    // rewritten.
    expectOk(QStringLiteral("Betsbackup Append"), errorReport(err::SubscriptOutOfRange));
    click(QStringLiteral("cmddelete"));
    dialogs().verifyDone();

    EXPECT_EQ(listed(), (QStringList{"AnyBettor", "JONES-ANN"}));
    // The row is marked deleted despite the failure.
    EXPECT_TRUE(numberEquals(state().BettorTable(2, 1), 999));
    EXPECT_EQ(printer().jobs(), 1);
    EXPECT_FALSE(platform::Printer::jobOpen());
    closeBetJournals();
    expectBets(3, BetsAfterDelete);
}

// Once the bettor's bets have left the files, nothing the deletion does
// waits behind a box: at every box from then on (the failures handed back)
// the list's job is already handed to the printer and the bettor is out of
// the roster in memory and of the name list. The roster files lose the
// bettor only when the roster is saved on leaving, as without a box.
TEST_F(DeleteBettorTest, EverythingIsPrintedAndDoneBeforeAnyBoxOnceTheBetsLeaveTheFiles)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<std::function<void()>>& undo)> spoil;
        QString title, text;
        QByteArray backupAfter;
        bool listPrinted = true;  // handed to the recording printer
    };
    // Three ways a box can follow the refund: the odds cannot be reloaded, the bets backup cannot
    // be written, or the printer fails when the list is finished.
    const std::vector<Case> cases = {
        {"the odds cannot be reloaded",
         [](auto& undo) {
             const FieldValue pool = state().HorseTable(2, 2);
             state().HorseTable(2, 2) = FieldValue::text(QStringLiteral("11"));
             undo.push_back([pool] { state().HorseTable(2, 2) = pool; });
         },
         "Betsbackup Append",
         errorReport(err::SubscriptOutOfRange), BetsAfterDelete},
        {"the bets backup cannot follow",
         [](auto& undo) {
             // Faults live as long as this pointer; the undo releases it after the click.
             auto faults = std::make_shared<test::PathFaults>();
             // The backup fails on its first step with EACCES, so it keeps the old records.
             faults->failAfter(raceFile("Betsbackup", 3), 0, EACCES);
             // Bets fails only after ReplaceSteps steps, so its rewrite completes and the message
             // says Bets changed while the backup did not.
             faults->failAfter(raceFile("Bets", 3), test::ReplaceSteps, EIO);
             undo.push_back([faults]() mutable { faults.reset(); });
         },
         "Betsbackup Output",
         " 70 Permission denied - Bets Race3 was changed, but Betsbackup Race3 could not be written and still "
         "holds the records from before the change.",
         DeleteBets},
        {"the printer fails at the end of the list",
         [](auto& undo) {
             // Held only until the undo runs, like the faults above.
             auto failing = std::make_shared<platform::FailingPrinter>();
             undo.push_back([failing]() mutable { failing.reset(); });
         },
         "Delete Bettor", errorReport(err::DeviceIOError), BetsAfterDelete, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRoster(DeleteRoster);
        writeBothBets(3, DeleteBets);
        // Clears printer state left by the previous case.
        platform::Printer::reset();
        const int jobsBefore = printer().jobs();
        showRoster();
        std::vector<std::function<void()>> undo;
        c.spoil(undo);
        select(QStringLiteral("SMITH-JOHN"));
        expectDeleteQuestion(QStringLiteral("SMITH-JOHN"), MsgAnswer::OK);
        expectOk(c.title, c.text);

        QStringList boxesAfterTheRefund;
        QStringList waiting;  // what was not yet done at such a box
        // At each box shown once race 3's Bets file no longer holds the old records, records the
        // box and lists anything not yet done.
        dialogs().watch([&](const QString& asked) {
            // Boxes before the refund, such as the delete question, are skipped.
            if (readFile(raceFile("Bets", 3)) == DeleteBets) return;  // the bets are still saved
            boxesAfterTheRefund << asked;
            if (platform::Printer::jobOpen()) waiting << asked + ": the list's job is open";
            if (c.listPrinted && printer().jobs() != jobsBefore + 1) waiting << asked + ": no list printed";
            if (readFile(raceFile("Bets", 3)) != BetsAfterDelete) waiting << asked + ": the bettor's bets are saved";
            if (listed().contains(QStringLiteral("SMITH-JOHN"))) waiting << asked + ": the name is listed";
            if (!numberEquals(state().BettorTable(2, 1), DeletedBettorNumber))
                waiting << asked + ": the roster row is not marked";
        });
        click(QStringLiteral("cmddelete"));
        // Removes the watcher so boxes in later cases are not checked by this one.
        dialogs().watch({});
        dialogs().verifyDone();
        // Restores the horse table and releases faults and the failing printer before the next
        // case.
        for (auto& u : undo) u();

        // Exactly one box after the refund: the failure being handed back.
        EXPECT_EQ(boxesAfterTheRefund.size(), 1);
        EXPECT_TRUE(waiting.isEmpty()) << waiting.join(QLatin1Char('\n')).toStdString();
        // Only the backup failure leaves the old bets in Betsbackup.
        EXPECT_EQ(readFile(raceFile("Betsbackup", 3)), c.backupAfter);
        // The roster files still hold the bettor; they lose it only when the screen is left.
        EXPECT_EQ(readFile(Bettors), DeleteRoster);
        if (c.listPrinted) {
            // With a working printer the list carries the $5.00 refund line.
            EXPECT_TRUE(printer().textLines(jobsBefore).contains(
                QStringLiteral("SMITH-JOHN").leftJustified(28, QLatin1Char(' ')) + "$5.00"));
        }
    }
}

}  // namespace
}  // namespace qv
