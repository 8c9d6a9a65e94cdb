/*
 * Drives the horses screen through the screen fixture and checks three things: what the screen
 * shows, what it writes to a race's horses file and that file's backup, and which message boxes it
 * raises. Each test writes the race's files, opens the screen with showHorses and scripts each
 * expected box on dialogs() before the click that raises it. It then compares file bytes, row
 * texts, name colours and HorseTable. HorsesScreenTest sets up race 3 with room for five bets and
 * five bettors, and ScratchTest adds a bettors roster and a bets file with its backup. The helpers
 * build a file's exact bytes, one record line per post, so one changed quote, pad or line ending
 * fails a comparison.
 */
#include "roster/screens/frmhorsesb.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/horses_file.h"
#include "common/load_status.h"
#include "common/pool_colours.h"
#include "common/record_line.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "platform/testing/failing_printer.h"
#include "platform/testing/file_faults.h"
#include "setup/screens/frmmenub.h"
#include "support/fault_steps.h"
#include "support/pair_faults.h"
#include "support/screen_fixture.h"
#include "support/values.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;

// Title of the screen's own boxes: the save question, the pool message and the clear and scratch
// questions. Record problems and refused saves use the program title instead.
const QString Title = QStringLiteral("Horses");
const QString SaveQuestion = QStringLiteral("Update Horses?");
// Raised at most once per save attempt, at the first bad pool. The same text also stops a scratch
// before its questions.
const QString PoolMessage = QStringLiteral("Pool number must be between 0 and 9");

// Drive paths in the program's own backslash form. The fixture maps them to the host, and hostPath
// is used wherever QFile is called directly.
QString horsesPath(int race) { return QStringLiteral("C:\\Quintavel\\Horses Race%1").arg(race); }
QString backupPath(int race) { return QStringLiteral("C:\\Quintavel\\Horsesbackup Race%1").arg(race); }
QString betsPath(int race) { return QStringLiteral("C:\\Quintavel\\Bets Race%1").arg(race); }

// Builds one horses record with all four items quoted and a CRLF ending, as Latin-1 bytes. For
// example, screenLine("2", "1", "1A", "x") gives "2","1","1A","x" followed by CR LF.
QByteArray screenLine(const QString& post, const QString& pool, const QString& number, const QString& name)
{
    return QStringLiteral("\"%1\",\"%2\",\"%3\",\"%4\"\r\n").arg(post, pool, number, name).toLatin1();
}

// The field most tests start from, one line per post: typed horses in
// pools 0 to 3, an empty post of the race-card import (post 4), a post
// cleared by CLEAR HORSES (post 6) and posts left as laid out.
QList<QByteArray> fieldLines()
{
    // Post 4 carries a quoted empty post item, a bare pool 0 and the empty-post name, and post 6 a
    // bare post number. Both forms must load, and the save and rebuild tests show how each one is
    // written back.
    QList<QByteArray> lines = {
        screenLine("1", "0", "1", "Secretariat"),
        screenLine("2", "1", "1A", "Sham"),
        screenLine("3", "2", "2", "Twice A Prince"),
        "\"\",0,\"\",\"zzz\"\r\n",
        screenLine("5", "3", "5", "My Gallant"),
        "6,\"0\",\"\",\"\"\r\n",
    };
    // Posts 7 to the last are layout rows: a single blank for number and name. The screen shows
    // that blank as " ", and a save writes the number padded to "  ".
    for (int post = 7; post <= PostCount; ++post) lines += screenLine(QString::number(post), "0", " ", " ");
    return lines;
}

// Each record already ends in CRLF, so the join adds no separator.
QByteArray joined(const QList<QByteArray>& lines) { return lines.join(); }

// The file the load writes for a race without one: the rows as laid out.
QByteArray designField()
{
    // Post 1 differs from the other rows: its name is empty rather than one blank. The race-button
    // rebuild test checks this on row 1 as well.
    QByteArray bytes = screenLine("1", "0", " ", "");
    for (int post = 2; post <= PostCount; ++post) bytes += screenLine(QString::number(post), "0", " ", " ");
    return bytes;
}

// The usual field as UPDATE HORSES writes it back unchanged: every item a
// text, numbers padded to two characters, the empty post without its marker.
QList<QByteArray> savedFieldLines()
{
    // Compared with fieldLines, number "1" is saved as "1 " and a blank number as "  ", while "1A"
    // already has two characters and stays as it is. The empty post's bare 0 comes back quoted
    // with its name dropped, and post 6's bare 6 is quoted too.
    QList<QByteArray> lines = {
        screenLine("1", "0", "1 ", "Secretariat"),
        screenLine("2", "1", "1A", "Sham"),
        screenLine("3", "2", "2 ", "Twice A Prince"),
        screenLine("", "0", "  ", ""),
        screenLine("5", "3", "5 ", "My Gallant"),
        screenLine("6", "0", "  ", ""),
    };
    for (int post = 7; post <= PostCount; ++post) lines += screenLine(QString::number(post), "0", "  ", " ");
    return lines;
}

// One row as its four text boxes show it. The defaulted == lets EXPECT_EQ compare whole rows at
// once.
struct RowTexts {
    QString post, pool, number, name;
    bool operator==(const RowTexts&) const = default;
};

// gtest finds this through argument-dependent lookup in the namespace, so a failed row comparison
// prints [post|pool|number|name] instead of raw bytes.
void PrintTo(const RowTexts& r, std::ostream* os)
{
    *os << '[' << r.post.toStdString() << '|' << r.pool.toStdString() << '|' << r.number.toStdString() << '|'
        << r.name.toStdString() << ']';
}

// Fixture for the horses screen on race 3. It holds the lookup helpers that turn a post number and
// a control base name into the screen's boxes.
class HorsesScreenTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first so that state() and the screen manager exist before a race
        // is visited.
        ScreenFixture::SetUp();
        ProgramState& s = state();
        test::visitRace(3);
        // MaxBets and MaxBettors of 5 size the bet tables once sizeCapacityTables runs, which must
        // follow them. A bets file of six records then no longer fits, which the scratch test on
        // unreadable bets relies on.
        s.MaxBets = FieldValue::number(5);
        s.MaxBettors = FieldValue::number(5);
        s.sizeCapacityTables();
        // Filled so that loads can paint names. The tests expect pool 0 cyan, 1 green, 2 yellow, 3
        // magenta and 4 red.
        FillPoolColours(state());
    }

    // Each call shows the screen again and so reads the race's files again. Tests rewrite those
    // files before calling it in each case.
    frmhorsesb* showHorses() { return ui::ScreenManager::show<frmhorsesb>(); }
    // True only while the current screen is a horses screen, whichever instance it is.
    static bool onHorses() { return dynamic_cast<frmhorsesb*>(ui::ScreenManager::current()) != nullptr; }

    // Control arrays start at index 0 while posts start at 1, so post 1 is index 0 and post 21
    // index 20.
    ui::TextCell* box(const char* base, int post) { return control<ui::TextCell>(ui::controlName(base, post - 1)); }

    RowTexts row(int post)
    {
        return {box("txtpost", post)->text(), box("txtpool", post)->text(), box("txtnumber", post)->text(),
                box("txthorse", post)->text()};
    }

    // Sets pool, number and name but not the locked post box. The texts stay on screen only, until
    // a save or a scratch reads them.
    void type(int post, const QString& pool, const QString& number, const QString& name)
    {
        box("txtpool", post)->setText(pool);
        box("txtnumber", post)->setText(number);
        box("txthorse", post)->setText(name);
    }

    // The background of a name box; none while it has the default one.
    std::optional<std::uint32_t> nameColour(int post)
    {
        ui::TextCell* b = box("txthorse", post);
        // A box whose palette was never set has no colour of its own. An empty post loaded from a
        // complete field shows that way.
        if (!b->testAttribute(Qt::WA_SetPalette)) return std::nullopt;
        // The alpha byte is masked off so the value compares equal to the plain RGB colour
        // constants.
        return b->palette().color(QPalette::Base).rgb() & 0xFFFFFFu;
    }

    // Goes through QAbstractButton::click, so the handler runs at once and every scripted box is
    // answered inside this call.
    void click(const char* name) { control<QAbstractButton>(QString::fromLatin1(name))->click(); }

    // A bets file written while no journal holds it open.
    void writeBets(int race, const QByteArray& bytes)
    {
        // A journal keeps the live bets file open. Closing it first lets the write replace the
        // file whole, and the next load opens the journal again.
        closeBetJournals();
        writeFile(betsPath(race), bytes);
    }

    // Plain text of the message box, whose lines end in LF even where the stored message uses
    // CRLF.
    QString messageBoxText() { return control<QPlainTextEdit>(QStringLiteral("txtmsg"))->toPlainText(); }

    // Scripts the Yes/No save question that UPDATE HORSES, MAIN MENU and closing the program all
    // ask, answered as given.
    void expectSaveQuestion(MsgAnswer answer) { dialogs().expectMessage(Title, SaveQuestion, MsgButtons::YesNo, answer); }

    // Race 3's horses file and its backup after post 1 was typed as pool 1,
    // number 1, "Alpha" and the screen was left: saved with that row, or
    // the file as it was and no backup.
    void expectPostOneSaved(bool saved)
    {
        if (saved) {
            QList<QByteArray> lines = savedFieldLines();
            // Only post 1 differs from the unchanged saved field, and its typed number "1" comes
            // back padded to "1 ".
            lines[0] = screenLine("1", "1", "1 ", "Alpha");
            EXPECT_EQ(readFile(horsesPath(3)), joined(lines));
            EXPECT_EQ(readFile(backupPath(3)), joined(lines));
        } else {
            // Unsaved means the file is byte for byte what the test wrote before the screen
            // opened, with no backup, since these cases start without one.
            EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
            EXPECT_FALSE(fileExists(backupPath(3)));
        }
    }
};

TEST_F(HorsesScreenTest, ControlsCarryTheirCaptionsAndTooltips)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();

    // captionOf gives no caption for controls that have none. Such controls are checked only for
    // tooltip and visibility.
    struct Case { const char* name; QString text; QString tooltip; };
    const std::vector<Case> cases = {
        {"txtbanner", "Kentucky Derby Race3", ""},
        {"lblpost", "POST", "Post position in this race"},
        {"lblpool", "POOL", "See instruction intext box on the right"},
        {"lblnum", "NUMBER", "Number that the horse is wearing"},
        {"lblhorse", "HORSE", "Name of the horse"},
        {"cmdupdatehorses", "UPDATE HORSES", "Read the horses from this screen and update the horse file for this race."},
        {"cmdclearhorses", "CLEAR HORSES", "Clear all horses for this race - must clear all bets first"},
        {"cmdscratch", "SCRATCH A HORSE",
         "Delete this horse and update any bettor's accounts who may have already bet this horse."},
        {"cmdprint", "PRINT BET SHEET", "Print a list of all horses for betting"},
        {"cmdmsg", "  UPDATE  MESSAGE", "Updates the message printed on the bet sheet."},
        {"cmdmainmenu", "MAIN MENU", "Return to the main menu."},
        {"Text1", "Message to be printed on the bet sheet - make changes as needed - click UPDATE MESSAGE", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = control<QWidget>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        if (const std::optional<QString> caption = captionOf(w)) {
            EXPECT_EQ(*caption, c.text);
        }
        EXPECT_EQ(w->toolTip(), c.tooltip);
        EXPECT_TRUE(w->isVisible());
    }

    QAbstractButton* download = control<QAbstractButton>(QStringLiteral("cmdGo"));
    EXPECT_EQ(download->text(), "DOWNLOAD HORSES FROM LOCAL FILE");
    // Only the part of the download tooltip that counts the races is fixed here.
    EXPECT_TRUE(download->toolTip().contains(QStringLiteral("all 12 races")));

    auto* frame = control<QGroupBox>(QStringLiteral("fraround"));
    EXPECT_EQ(frame->title(), "Race");
    EXPECT_EQ(frame->toolTip(),
              "Establishes which race is betting. Uses  bet file and horses file for the selected race number");
    // One button per race, numbered from 1. None is checked after the load even though race 3 is
    // on screen.
    for (int race = 1; race <= RaceCount; ++race) {
        SCOPED_TRACE(race);
        auto* b = control<QRadioButton>(ui::controlName("optrace", race));
        EXPECT_EQ(b->text(), QString::number(race));
        EXPECT_FALSE(b->isChecked());  // the load marks no race
    }

    EXPECT_EQ(control<QLabel>(QStringLiteral("lblpoolinfo"))->text(),
              "Note New Procedure to get horses. Check \"Download Horses\" on our web site\r\n\r\n"
              "Start by clicking a race number and entering horse number and horse name for each post position. Use "
              "TAB key to move to next entry.\r\n\r\n"
              "Limit horse names to 20 characters to avoid display problems\r\n\r\n"
              "Enter pool number as follows:\r\n\r\n"
              "Horses from the same stable usually race as one horse and should be assigned a pool number.\r\n\r\n"
              "All horses in a particular pool have the same pool number.\r\n\r\n"
              "The first pool number MUST BE 1, the second pool number MUST BE 2, etc  - pool number must be 0 to "
              "9\r\n\r\n"
              "DON'T FORGET TO ASSIGN A POOL NUMBER TO THE FIELD HORSES\r\n\r\n"
              "Individual horses are pool 0.\r\n\r\n"
              "Derby, Preakness, Belmont horse files will be available from our website the evening before the race. "
              "Click the Download button (requires an active internet connection");
    EXPECT_EQ(messageBoxText(),
              "Enter your bet amount for each horse to Win, Place, or Show.\n"
              "Calculate and print the Total Bet for this sheet. \n"
              "Bring your sheet to the cashier. It will be returned to you after your bets are entered. Save the \n"
              "sheet as a receipt. \n"
              "Use a new sheet to enter more bets. \n");

    // Only the post boxes and the banner are locked; pool, number and name stay editable on every
    // post.
    for (int post = 1; post <= PostCount; ++post) {
        SCOPED_TRACE(post);
        EXPECT_TRUE(box("txtpost", post)->locked());
        EXPECT_FALSE(box("txtpool", post)->locked());
        EXPECT_FALSE(box("txtnumber", post)->locked());
        EXPECT_FALSE(box("txthorse", post)->locked());
    }
    EXPECT_TRUE(control<ui::TextCell>(QStringLiteral("txtbanner"))->locked());
}

TEST_F(HorsesScreenTest, TabGoesThroughNumberAndNameOfEachPostThenThePoolsThenThePosts)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();

    std::vector<QWidget*> order;
    for (int post = 1; post <= PostCount; ++post) {
        order.push_back(box("txtnumber", post));
        order.push_back(box("txthorse", post));
    }
    for (int post = 1; post <= PostCount; ++post) order.push_back(box("txtpool", post));
    for (int post = 1; post <= PostCount; ++post) order.push_back(box("txtpost", post));
    // Compares each neighbouring pair of the expected chain, so a control out of place fails at
    // the pair where the chain breaks. The successor of the last post box is not checked.
    for (size_t i = 0; i + 1 < order.size(); ++i) {
        SCOPED_TRACE(order[i]->objectName().toStdString());
        EXPECT_EQ(order[i]->nextInFocusChain(), order[i + 1]);
    }
}

TEST_F(HorsesScreenTest, LoadShowsTheFieldAndPaintsEachNameByItsPool)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();

    struct Case { int post; RowTexts texts; std::optional<std::uint32_t> colour; };
    // Row 4 comes from the file's empty post, so its texts show empty. Post 6, blanked by a clear,
    // is painted by its pool 0 like the layout rows.
    const std::vector<Case> cases = {
        {1, {"1", "0", "1", "Secretariat"}, colours::Cyan},
        {2, {"2", "1", "1A", "Sham"}, colours::Green},
        {3, {"3", "2", "2", "Twice A Prince"}, colours::Yellow},
        // The import's empty post shows no name and keeps its colour.
        {4, {"", "0", "", ""}, std::nullopt},
        {5, {"5", "3", "5", "My Gallant"}, colours::Magenta},
        {6, {"6", "0", "", ""}, colours::Cyan},
        {21, {"21", "0", " ", " "}, colours::Cyan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        EXPECT_EQ(row(c.post), c.texts);
        EXPECT_EQ(nameColour(c.post), c.colour);
    }

    const ProgramState& s = state();
    // The table keeps each item in the type the file gave it. The quoted empty post is text, the
    // bare 0 and 6 are numbers, "1A" is text, and the empty-post name stays in the table although
    // the screen hides it.
    EXPECT_TRUE(s.HorseTable(4, 1).isText());
    EXPECT_EQ(s.HorseTable(4, 2).rawNumber(), 0);
    EXPECT_EQ(s.HorseTable(4, 4).rawText(), "zzz");
    EXPECT_EQ(s.HorseTable(6, 1).rawNumber(), 6);
    EXPECT_EQ(s.HorseTable(2, 3).rawText(), "1A");
    EXPECT_EQ(fileContext(), "Horses input");

    // Read only; the race's bets were loaded and their journals opened.
    EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
    EXPECT_FALSE(fileExists(backupPath(3)));
    // An empty read rather than "<missing>" shows that the load created the race's bets file.
    EXPECT_EQ(readFile(betsPath(3)), "");
    EXPECT_EQ(betJournals().live->drivePath(), betsPath(3));
    // The load closes the horses file after reading it.
    EXPECT_FALSE(Files::isOpen(horsesPath(3)));
}

TEST_F(HorsesScreenTest, LoadRebuildsAMissingOrShortFileFromTheRows)
{
    // What 20 records of the usual field rebuild to: the rows as shown (the
    // empty post without its marker, numbers not padded), then post 21 as
    // laid out.
    QByteArray shortRebuilt = joined(fieldLines().mid(0, 20));
    // These two replaces give the rebuilt form of the file's odd records: the empty post loses its
    // name and has every item quoted, and post 6's bare number is quoted.
    shortRebuilt.replace("\"\",0,\"\",\"zzz\"\r\n", "\"\",\"0\",\"\",\"\"\r\n");
    shortRebuilt.replace("6,\"0\",\"\",\"\"\r\n", "\"6\",\"0\",\"\",\"\"\r\n");
    shortRebuilt += screenLine("21", "0", " ", " ");

    struct Case { const char* name; std::optional<QByteArray> file; QByteArray rebuilt; };
    // A record 21 with only two of its four items counts as not read. The file is then rebuilt
    // exactly as from 20 records.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, designField()},
        {"empty", QByteArray(), designField()},
        {"20 records", joined(fieldLines().mid(0, 20)), shortRebuilt},
        {"record 21 cut short", joined(fieldLines().mid(0, 20)) + "\"21\",\"0\"\r\n", shortRebuilt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed through the host path so that the missing case starts with no file; the other
        // cases write one.
        QFile::remove(hostPath(horsesPath(3)));
        if (c.file) writeFile(horsesPath(3), *c.file);

        showHorses();  // no message: nothing is scripted

        EXPECT_EQ(readFile(horsesPath(3)), c.rebuilt);
        EXPECT_FALSE(fileExists(backupPath(3)));
        EXPECT_EQ(row(21), (RowTexts{"21", "0", " ", " "}));
        // An empty file rebuilds to the layout, just like a missing one, so post 1 then shows no
        // name.
        EXPECT_EQ(row(1).name, c.file && !c.file->isEmpty() ? "Secretariat" : "");
        // Every name is painted by its pool, the empty post's too.
        EXPECT_EQ(nameColour(4), colours::Cyan);
        EXPECT_EQ(nameColour(21), colours::Cyan);
        // HorseTable follows the rebuilt file: post 21 holds the layout's single blank number and
        // a quoted pool read as the text "0".
        EXPECT_EQ(state().HorseTable(21, 3).rawText(), " ");
        EXPECT_EQ(state().HorseTable(21, 2).rawText(), "0");
        EXPECT_FALSE(Files::isOpen(horsesPath(3)));
    }
}

// A missing or short horses file whose backup holds the field is not
// rebuilt from the screen (a save would then write the rows over the
// backup): the load says so, and a save is refused with nothing written.
TEST_F(HorsesScreenTest, LoadTellsOfABackupHoldingTheFieldAndRebuildsNothing)
{
    const QByteArray field = joined(fieldLines());
    struct Case { const char* name; std::optional<QByteArray> file; int records; };
    const std::vector<Case> cases = {
        {"missing", std::nullopt, 0},
        {"20 records", joined(fieldLines().mid(0, 20)), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(hostPath(horsesPath(3)));
        if (c.file) writeFile(horsesPath(3), *c.file);
        writeFile(backupPath(3), field);
        dialogs().expectMessage(pairmsg::NoticeTitle,
                                backupAheadMessage(horsesPair(state(), 3), c.records, PostCount, BackupAheadAt::Load),
                                MsgButtons::OK, MsgAnswer::OK);
        showHorses();
        dialogs().verifyDone();
        // readFile gives "<missing>" for an absent file, so this also shows that the load wrote no
        // file.
        EXPECT_EQ(readFile(horsesPath(3)), c.file ? *c.file : QByteArray("<missing>"));

        expectSaveQuestion(MsgAnswer::Yes);
        // The save question is still asked. The refusal follows it, and neither file changes.
        dialogs().expectMessage(platform::programTitle(), incompleteLoadMessage(loaded::RaceHorses), MsgButtons::OK, MsgAnswer::OK);
        click("cmdupdatehorses");
        dialogs().verifyDone();
        EXPECT_EQ(readFile(horsesPath(3)), c.file ? *c.file : QByteArray("<missing>"));
        EXPECT_EQ(readFile(backupPath(3)), field);
    }
}

TEST_F(HorsesScreenTest, LoadKeepsReadingPastAPoolItCannotPaint)
{
    QList<QByteArray> lines = fieldLines();
    lines[1] = "\"2\",12,\"12A\",\"Sham\"\r\n";  // a two-digit coupled entry of the race card
    // A letter pool is kept as text and left unpainted as well.
    lines[2] = screenLine("3", "X", "2", "Twice A Prince");
    writeFile(horsesPath(3), joined(lines));

    showHorses();

    EXPECT_EQ(row(2), (RowTexts{"2", "12", "12A", "Sham"}));
    EXPECT_EQ(nameColour(2), std::nullopt);
    EXPECT_EQ(row(3).pool, "X");
    EXPECT_EQ(nameColour(3), std::nullopt);
    // Posts after the two unpaintable ones are still read and painted, through to post 21.
    EXPECT_EQ(nameColour(5), colours::Magenta);
    EXPECT_EQ(row(5).name, "My Gallant");
    EXPECT_EQ(state().HorseTable(21, 1).rawText(), "21");
    EXPECT_EQ(readFile(horsesPath(3)), joined(lines));
}

TEST_F(HorsesScreenTest, UpdateHorsesWritesFileAndBackupFromTheRows)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();
    type(1, "0", "5", "Alpha");
    type(2, "1", "12", "Beta");
    // The name holds a comma, which the quoted record keeps inside one item.
    type(7, "4", "7", "Gamma, Jr");

    expectSaveQuestion(MsgAnswer::Yes);
    click("cmdupdatehorses");

    QList<QByteArray> lines = savedFieldLines();
    // The other records are as savedFieldLines gives them, with typed numbers padded to two
    // characters: "5" and "7" gain a blank, "12" does not.
    lines[0] = screenLine("1", "0", "5 ", "Alpha");
    lines[1] = screenLine("2", "1", "12", "Beta");
    lines[6] = screenLine("7", "4", "7 ", "Gamma, Jr");
    const QByteArray expected = joined(lines);
    EXPECT_EQ(readFile(horsesPath(3)), expected);
    EXPECT_EQ(readFile(backupPath(3)), expected);

    EXPECT_TRUE(onHorses());
    EXPECT_EQ(nameColour(7), colours::Red);
    EXPECT_EQ(nameColour(4), colours::Cyan);  // rows without a name are painted too
    const ProgramState& s = state();
    EXPECT_EQ(s.HorseTable(1, 3).rawText(), "5");  // as typed, until the file is read again
    EXPECT_EQ(s.HorseTable(7, 2).rawText(), "4");
    EXPECT_EQ(s.HorseTable(7, 4).rawText(), "Gamma, Jr");
    EXPECT_EQ(s.HorseTable(1, 1).rawText(), "1");
}

TEST_F(HorsesScreenTest, UpdateHorsesAnsweredNoWritesNothing)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();
    type(1, "0", "5", "Alpha");

    // Nothing is written, and the typed name stays on screen for a later save.
    expectSaveQuestion(MsgAnswer::No);
    click("cmdupdatehorses");

    EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
    EXPECT_FALSE(fileExists(backupPath(3)));
    EXPECT_EQ(row(1).name, "Alpha");
}

TEST_F(HorsesScreenTest, PoolCheckStopsAtTheFirstBadPoolAndResetsIt)
{
    // pools maps posts to the pool texts typed there. std::map walks them in ascending post order,
    // and resetPost is the first bad one in that order.
    struct Case { const char* name; std::map<int, QString> pools; int resetPost; };
    // "3" passes the 0 to 9 check, so the blank on post 9 is the first refusal. In "letter", post
    // 7's "12" is bad too, but only post 6, met first, is reset.
    const std::vector<Case> cases = {
        {"10", {{5, "10"}}, 5},
        {"3 then empty", {{2, "3"}, {9, ""}}, 9},
        {"leading blank", {{4, " 1"}}, 4},
        {"fraction", {{21, "1.5"}}, 21},
        {"negative", {{1, "-1"}}, 1},
        {"letter", {{6, "A"}, {7, "12"}}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(horsesPath(3), joined(fieldLines()));
        showHorses();
        // Only the listed posts change; every other row keeps the field's valid pools of 0 to 3.
        for (const auto& [post, pool] : c.pools) box("txtpool", post)->setText(pool);

        expectSaveQuestion(MsgAnswer::Yes);
        dialogs().expectMessage(Title, PoolMessage, MsgButtons::OK, MsgAnswer::OK);
        click("cmdupdatehorses");

        for (const auto& [post, pool] : c.pools) {
            SCOPED_TRACE(post);
            // Bad pools after the first keep their text, because the check stops at the first one.
            EXPECT_EQ(box("txtpool", post)->text(), post == c.resetPost ? QStringLiteral("0") : pool);
        }
        EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
        EXPECT_FALSE(fileExists(backupPath(3)));
        dialogs().verifyDone();
    }
}

TEST_F(HorsesScreenTest, UpdateHorsesRefusesANumberOrNameThatCannotBeStored)
{
    // One shared text covers a quote and a line break. The code-page cases name the offending
    // character instead.
    const QString quoteOrBreak = recordTextProblemMessage();
    struct Case { const char* name; int post; QString number; QString horse; QString problem; };
    const std::vector<Case> cases = {
        {"quote in name", 5, "5", "Dr \"Fager\"", quoteOrBreak},
        {"quote in number", 12, "12\"", "Beta", quoteOrBreak},
        {"line break in name", 20, "20", "Two\nLines", quoteOrBreak},
        {"name outside the files' code page", 8, "8", QString::fromUtf8("Łódź"),
         QString::fromUtf8("The character Ł cannot be stored in the Horses file - please remove it")},
        {"number outside the files' code page", 2, QString::fromUtf8("2Ж"), "Beta",
         QString::fromUtf8("The character Ж cannot be stored in the Horses file - please remove it")},
        // Saved, it would end the field for the exotic screen at post 4.
        {"name that marks an empty post", 4, "4", "zzz",
         "The name zzz marks an empty post in the Horses file - please change it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(horsesPath(3), joined(fieldLines()));
        showHorses();
        // Pool 0 passes the pool check, so the record check is the one that refuses.
        type(c.post, "0", c.number, c.horse);

        expectSaveQuestion(MsgAnswer::Yes);
        // Each problem is prefixed by its post. A quote in post 5's name gives "Post 5: " followed
        // by the shared text.
        dialogs().expectMessage(platform::programTitle(), QStringLiteral("Post %1: ").arg(c.post) + c.problem,
                                MsgButtons::OK, MsgAnswer::OK);
        click("cmdupdatehorses");

        EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
        EXPECT_FALSE(fileExists(backupPath(3)));
        // The refused text stays in its box for the user to change.
        EXPECT_EQ(row(c.post).name, c.horse);
        dialogs().verifyDone();
    }
}

TEST_F(HorsesScreenTest, LoadReportsAMissingDataDirectoryWithoutRebuilding)
{
    // The data folder does not exist, so the bets load and the horses load both fail with the path
    // error, each under its own title.
    state().DataPath = QStringLiteral("C:\\Missing\\");
    const QString pathNotFound = fileErrorText(RuntimeError(err::PathNotFound));
    dialogs().expectMessage("Bets input", pathNotFound, MsgButtons::OK, MsgAnswer::OK);
    dialogs().expectMessage("Horses input", pathNotFound, MsgButtons::OK, MsgAnswer::OK);

    showHorses();

    ASSERT_TRUE(onHorses());
    // The rows stay as laid out, and nothing is rebuilt in the missing folder.
    EXPECT_EQ(row(2), (RowTexts{"2", "0", " ", " "}));
}

// The horses file and its backup are saved as one: a backup that cannot be
// written leaves the horses file as it was too.
TEST_F(HorsesScreenTest, FailedBackupWriteIsReportedAndLeavesTheHorsesFileAsItWas)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();
    type(1, "0", "5", "Alpha");
    makeFolder(backupPath(3));  // a folder where the backup file should be
    // The error from replacing a folder with a file depends on the host, so it is measured first
    // and the expected message is built from it.
    const int error = test::errorOf(
        [] { Files::replaceWhole(QStringLiteral("C:\\Quintavel\\Horsesbackup Race3"), QByteArray()); });
    ASSERT_NE(error, 0);

    expectSaveQuestion(MsgAnswer::Yes);
    dialogs().expectMessage("Horsesbackup output", fileErrorText(RuntimeError(error)), MsgButtons::OK, MsgAnswer::OK);
    click("cmdupdatehorses");

    EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
    // HorseTable keeps the old name as well, so the failed save changes nothing beyond the
    // screen's boxes.
    EXPECT_EQ(state().HorseTable(1, 4).rawText(), "Secretariat");
    EXPECT_TRUE(onHorses());
    EXPECT_FALSE(Files::isOpen(horsesPath(3)));
}

// A save that fails at any step leaves the horses file and its backup with
// the old field (a failed backup puts the horses file back) and HorseTable
// alone, and the screen stays.
TEST_F(HorsesScreenTest, FailedStepOfASaveLeavesBothFilesWhole)
{
    const QByteArray before = joined(fieldLines());
    // Both buttons save through the same steps, so each runs the whole set of failures. After a
    // failed save, MAIN MENU must stay on the screen.
    for (const char* button : {"cmdupdatehorses", "cmdmainmenu"}) {
        SCOPED_TRACE(button);
        // For the run with a null step nothing is made to fail, so no error box is scripted.
        // Otherwise the error box is titled by the file whose step failed.
        test::forEachFailedStep(
            [&](const test::FailedStep* failing) {
                writeFile(horsesPath(3), before);
                writeFile(backupPath(3), before);
                showHorses();
                type(1, "0", "5", "Alpha");
                expectSaveQuestion(MsgAnswer::Yes);
                if (failing)
                    dialogs().expectMessage(failing->path == horsesPath(3) ? "Horses output" : "Horsesbackup output",
                                            fileErrorText(RuntimeError(failing->error)), MsgButtons::OK,
                                            MsgAnswer::OK);
            },
            [&] { click(button); },
            [&](const test::FailedStep& failed, int) {
                // Runs for each failed step: both files hold the old field, the table holds the
                // old name and the typed row is still on screen.
                dialogs().verifyDone();
                EXPECT_EQ(readFile(horsesPath(3)), before) << qPrintable(failed.step);
                EXPECT_EQ(readFile(backupPath(3)), before);
                ASSERT_TRUE(onHorses());
                EXPECT_EQ(state().HorseTable(1, 4).rawText(), "Secretariat");
                EXPECT_EQ(row(1).name, "Alpha");
            });
    }
}

// A clear that fails at any step keeps the old field in the file and in
// HorseTable (a bet sheet still offers it) and shows no done message.
TEST_F(HorsesScreenTest, FailedStepOfAClearKeepsTheFieldAndSaysNotThatItWasCleared)
{
    // As for the save, the run with a null step scripts the done message instead of an error.
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            writeFile(horsesPath(3), joined(fieldLines()));
            // The backup holds a marker text that a clear must leave as it is.
            writeFile(backupPath(3), "kept");
            // An empty bets file lets the clear get past its bet check to the question.
            writeBets(3, "");
            showHorses();
            dialogs().expectMessage(Title, "Clear All Horses?", MsgButtons::OKCancel, MsgAnswer::OK);
            if (failing) {
                dialogs().expectMessage("Horses output", fileErrorText(RuntimeError(failing->error)),
                                        MsgButtons::OK, MsgAnswer::OK);
            } else {
                dialogs().expectMessage(Title, " Race3 Horse file cleared", MsgButtons::OK, MsgAnswer::OK);
            }
        },
        [&] { click("cmdclearhorses"); },
        [&](const test::FailedStep&, int) {
            dialogs().verifyDone();
            EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
            EXPECT_EQ(readFile(backupPath(3)), "kept");
            EXPECT_EQ(state().HorseTable(1, 4).rawText(), "Secretariat");
            EXPECT_TRUE(onHorses());
        });
}

TEST_F(HorsesScreenTest, MainMenuAsksWhetherToSaveFirst)
{
    // saved feeds expectPostOneSaved. A No skips the pool check, so the bad pool "10" then leaves
    // the screen unsaved.
    struct Case { const char* name; MsgAnswer answer; QString pool; bool leaves; bool saved; };
    const std::vector<Case> cases = {
        {"no leaves unsaved", MsgAnswer::No, "1", true, false},
        {"yes saves and leaves", MsgAnswer::Yes, "1", true, true},
        {"yes with a bad pool stays", MsgAnswer::Yes, "10", false, false},
        {"no with a bad pool leaves", MsgAnswer::No, "10", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(horsesPath(3), joined(fieldLines()));
        // The backup is removed so that an unsaved exit shows as its absence.
        QFile::remove(hostPath(backupPath(3)));
        showHorses();
        type(1, c.pool, "1", "Alpha");

        expectSaveQuestion(c.answer);
        // Only a Yes that ends unsaved meets the pool message; a No never reaches the check.
        if (c.answer == MsgAnswer::Yes && !c.saved)
            dialogs().expectMessage(Title, PoolMessage, MsgButtons::OK, MsgAnswer::OK);
        click("cmdmainmenu");

        EXPECT_EQ(dynamic_cast<frmmenub*>(ui::ScreenManager::current()) != nullptr, c.leaves);
        EXPECT_EQ(onHorses(), !c.leaves);
        expectPostOneSaved(c.saved);
        dialogs().verifyDone();
    }
}

// The program closing on the horses screen (its own exit, or the system
// asking it to end) leaves it as MAIN MENU does: the same question, the
// same save; a save refused by the pool check is reported, and the program
// closes all the same.
TEST_F(HorsesScreenTest, ClosingTheProgramAsksAndSavesAsMainMenuDoes)
{
    struct Case { const char* name; MsgAnswer answer; QString pool; bool saved; };
    const std::vector<Case> cases = {
        {"no closes unsaved", MsgAnswer::No, "1", false},
        {"yes saves", MsgAnswer::Yes, "1", true},
        {"yes with a bad pool is reported and closes unsaved", MsgAnswer::Yes, "10", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(horsesPath(3), joined(fieldLines()));
        QFile::remove(hostPath(backupPath(3)));
        showHorses();
        type(1, c.pool, "1", "Alpha");
        // exits() counts program exits. Closing must add exactly one, even when the save is
        // refused.
        const int exitsBefore = exits();

        expectSaveQuestion(c.answer);
        if (c.answer == MsgAnswer::Yes && !c.saved)
            dialogs().expectMessage(Title, PoolMessage, MsgButtons::OK, MsgAnswer::OK);
        // After this the screen is gone, as current() becoming null shows, whatever the answer
        // was.
        ui::ScreenManager::exitWhenNoHandler();

        dialogs().verifyDone();
        EXPECT_EQ(exits(), exitsBefore + 1);
        EXPECT_EQ(ui::ScreenManager::current(), nullptr);
        expectPostOneSaved(c.saved);
    }
}

TEST_F(HorsesScreenTest, ClearHorsesChecksTheBetsOfTheRaceShown)
{
    enum class Outcome { Cleared, Refused, Cancelled };
    struct Case { const char* name; int loadRace; int pickedRace; Outcome outcome; };
    // Race 2 has one bet and race 3 none, so the two races show which race's bets the clear looks
    // at. A pickedRace of 0 means no race button is clicked.
    const std::vector<Case> cases = {
        {"picked race without bets after one with bets", 2, 3, Outcome::Cleared},
        {"picked race with bets after one without", 3, 2, Outcome::Refused},
        {"cancelled", 3, 0, Outcome::Cancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int race : {2, 3}) {
            writeFile(horsesPath(race), joined(fieldLines()));
            writeFile(backupPath(race), "kept");
        }
        writeBets(2, "12,3,1,2\r\n");
        writeBets(3, "");
        state().CurrentRace = FieldValue::number(c.loadRace);
        showHorses();
        // Clicking a race button loads that race's field and bets before the clear.
        if (c.pickedRace) click(ui::controlName("optrace", c.pickedRace).toLatin1().constData());
        const int race = c.pickedRace ? c.pickedRace : c.loadRace;

        if (c.outcome == Outcome::Refused) {
            dialogs().expectMessage("Clear horses", "Must clear all bets first", MsgButtons::OK, MsgAnswer::OK);
        } else {
            const bool ok = c.outcome == Outcome::Cleared;
            dialogs().expectMessage(Title, "Clear All Horses?", MsgButtons::OKCancel,
                                    ok ? MsgAnswer::OK : MsgAnswer::Cancel);
            if (ok)
                dialogs().expectMessage(Title, QStringLiteral(" Race%1 Horse file cleared").arg(race), MsgButtons::OK,
                                        MsgAnswer::OK);
        }
        click("cmdclearhorses");
        dialogs().verifyDone();

        // The backup keeps its marker whatever the outcome, since a clear writes only the live
        // horses file.
        EXPECT_EQ(readFile(backupPath(race)), "kept");
        if (c.outcome != Outcome::Cleared) {
            EXPECT_EQ(readFile(horsesPath(race)), joined(fieldLines()));
            EXPECT_EQ(row(1), (RowTexts{"1", "0", "1", "Secretariat"}));
            EXPECT_EQ(state().HorseTable(1, 4).rawText(), "Secretariat");
            continue;
        }
        QByteArray cleared;
        // The cleared file gives each post a bare number followed by a quoted "0" pool and empty
        // number and name, e.g. 3,"0","","" for post 3.
        for (int post = 1; post <= PostCount; ++post) cleared += QByteArray::number(post) + ",\"0\",\"\",\"\"\r\n";
        EXPECT_EQ(readFile(horsesPath(race)), cleared);
        for (int post = 1; post <= PostCount; ++post) {
            SCOPED_TRACE(post);
            EXPECT_EQ(row(post), (RowTexts{QString::number(post), "0", "", ""}));
            const ProgramState& s = state();
            // HorseTable holds the post as a number, as the bare item reads.
            EXPECT_EQ(s.HorseTable(post, 1).rawNumber(), post);
            EXPECT_EQ(s.HorseTable(post, 3).rawText(), "");
            EXPECT_EQ(s.HorseTable(post, 4).rawText(), "");
        }
        EXPECT_EQ(nameColour(2), colours::Green);  // the clear leaves the colours
    }
}

// A bets file that could not be read whole may hold bets on the field even
// though the first row of BetTable shows none: CLEAR HORSES is refused until
// the race's bets load whole again.
TEST_F(HorsesScreenTest, ClearHorsesIsRefusedAfterBetsThatCouldNotBeRead)
{
    struct Case { const char* name; QByteArray bets; int error; };
    const std::vector<Case> cases = {
        {"text amount in record 1", "5,3,1,\"x\"\r\n7,4,1,10\r\n", err::TypeMismatch},
        {"text bettor in record 1", "abc,3,1,2\r\n", err::TypeMismatch},
        {"amount cut off by the end of the file", "5,3,1,\"2\r\n", err::InputPastEndOfFile},
    };
    const QString refused = incompleteLoadMessage(QStringLiteral("bets of this race"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(horsesPath(3), joined(fieldLines()));
        writeBets(3, c.bets);
        dialogs().expectMessage("Bets Input", fileErrorText(RuntimeError(c.error)), MsgButtons::OK, MsgAnswer::OK);
        showHorses();
        ASSERT_EQ(state().BetTable(1, 4), 0.0f);  // what the failed load left shows no bet

        dialogs().expectMessage(platform::programTitle(), refused, MsgButtons::OK, MsgAnswer::OK);
        click("cmdclearhorses");
        dialogs().verifyDone();

        EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
        EXPECT_FALSE(fileExists(backupPath(3)));
        EXPECT_EQ(row(1), (RowTexts{"1", "0", "1", "Secretariat"}));
        EXPECT_EQ(state().HorseTable(1, 4).rawText(), "Secretariat");
        // The refused clear leaves the unreadable bets as they were written.
        EXPECT_EQ(readFile(betsPath(3)), c.bets);
    }

    // The race button loads the bets again: once they read whole, the
    // clear goes on to its question.
    writeBets(3, "");
    // Clicking race 3's button reloads its now empty bets, which lifts the refusal.
    click("optrace_3");
    dialogs().expectMessage(Title, "Clear All Horses?", MsgButtons::OKCancel, MsgAnswer::Cancel);
    click("cmdclearhorses");
    dialogs().verifyDone();
}

// A field read only part way shows rows that are not the race's horses:
// saving them would replace the rest of the file, so UPDATE HORSES and the
// save of MAIN MENU are refused; leaving without saving still works.
TEST_F(HorsesScreenTest, SaveIsRefusedAfterAFieldThatCouldNotBeRead)
{
    QList<QByteArray> lines = fieldLines();
    lines[4] = "\"5\",1e999,\"5\",\"My Gallant\"\r\n";  // a pool too large to hold
    writeFile(horsesPath(3), joined(lines));
    dialogs().expectMessage("Horses input", fileErrorText(RuntimeError(err::Overflow)), MsgButtons::OK,
                            MsgAnswer::OK);
    showHorses();
    // Records before the bad one are read and shown. Reading stops at post 5, whose row keeps its
    // layout.
    EXPECT_EQ(row(3).name, "Twice A Prince");
    EXPECT_EQ(row(5), (RowTexts{"5", "0", " ", " "}));  // not read: the row as laid out

    const QString refused = incompleteLoadMessage(QStringLiteral("horses of this race"));
    // Both saves are refused after their question, UPDATE HORSES first and then MAIN MENU.
    expectSaveQuestion(MsgAnswer::Yes);
    dialogs().expectMessage(platform::programTitle(), refused, MsgButtons::OK, MsgAnswer::OK);
    click("cmdupdatehorses");
    expectSaveQuestion(MsgAnswer::Yes);
    dialogs().expectMessage(platform::programTitle(), refused, MsgButtons::OK, MsgAnswer::OK);
    click("cmdmainmenu");
    dialogs().verifyDone();
    EXPECT_TRUE(onHorses());
    EXPECT_EQ(readFile(horsesPath(3)), joined(lines));
    EXPECT_FALSE(fileExists(backupPath(3)));

    // A No saves nothing and skips the refusal, so leaving still works.
    expectSaveQuestion(MsgAnswer::No);
    click("cmdmainmenu");
    EXPECT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
    EXPECT_EQ(readFile(horsesPath(3)), joined(lines));
}

TEST_F(HorsesScreenTest, BetSheetPrintedAfterClearHorsesOffersNoHorse)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();
    // Answers the copies prompt with 1 and returns the text of the latest printer job as one
    // string.
    auto printOneSheet = [&] {
        dialogs().expectInput("Print Bet Sheets", "Enter number of forms to print", "1", QStringLiteral("1"));
        click("cmdprint");
        return printer().textLines(printer().jobs() - 1).join(QLatin1Char('\n'));
    };

    EXPECT_TRUE(printOneSheet().contains(QStringLiteral("Secretariat")));

    dialogs().expectMessage(Title, "Clear All Horses?", MsgButtons::OKCancel, MsgAnswer::OK);
    dialogs().expectMessage(Title, " Race3 Horse file cleared", MsgButtons::OK, MsgAnswer::OK);
    click("cmdclearhorses");

    // After the clear, none of the field's names may appear on the sheet.
    const QString sheet = printOneSheet();
    for (const char* name : {"Secretariat", "Sham", "Twice A Prince", "My Gallant"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(sheet.contains(QString::fromLatin1(name)));
    }
}

TEST_F(HorsesScreenTest, PrintBetSheetPrintsTheMessageBoxAsItStands)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();
    // The box is edited but UPDATE MESSAGE is not clicked, so the sheet can only take these lines
    // from the box.
    control<QPlainTextEdit>(QStringLiteral("txtmsg"))->setPlainText(QStringLiteral("Not kept\nSecond line"));

    dialogs().expectInput("Print Bet Sheets", "Enter number of forms to print", "1", QStringLiteral("1"));
    click("cmdprint");

    ASSERT_EQ(printer().jobs(), 1);
    const QStringList lines = printer().textLines(0);
    ASSERT_GE(lines.size(), 2);
    // The message's two lines end the printout; trimming ignores any padding the sheet adds.
    EXPECT_EQ(lines[lines.size() - 2].trimmed(), "Not kept");
    EXPECT_EQ(lines.last().trimmed(), "Second line");
}

TEST_F(HorsesScreenTest, RaceButtonShowsThatRacesFieldAndLoadsItsBets)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    QList<QByteArray> race5 = fieldLines();
    // Race 5 has a pool 12 entry on post 1, and one bet: bettor 7 on post 2, type 1, $4.
    race5[0] = "\"1\",12,\"12A\",\"Coupled\"\r\n";
    race5[1] = screenLine("2", "1", "2", "Foolish Pleasure");
    writeFile(horsesPath(5), joined(race5));
    writeBets(5, "7,2,1,4\r\n");
    showHorses();
    // An unsaved edit on race 3, which the race switch must drop.
    type(1, "0", "99", "Never saved");

    click("optrace_5");

    const ProgramState& s = state();
    EXPECT_EQ(s.CurrentRace.rawNumber(), 5);
    EXPECT_EQ(control<ui::TextCell>(QStringLiteral("txtbanner"))->text(), "Kentucky Derby Race5");
    EXPECT_FALSE(fileExists(settingsFilePath(state())));  // the settings file is not rewritten

    struct Case { int post; RowTexts texts; std::optional<std::uint32_t> colour; };
    const std::vector<Case> cases = {
        {1, {"1", "12", "12A", "Coupled"}, std::nullopt},  // no colour for pool 12
        {2, {"2", "1", "2", "Foolish Pleasure"}, colours::Green},
        {4, {"", "0", "", ""}, colours::Cyan},  // the empty post keeps the cyan of the race change
        {21, {"21", "0", " ", " "}, colours::Cyan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        EXPECT_EQ(row(c.post), c.texts);
        EXPECT_EQ(nameColour(c.post), c.colour);
    }
    EXPECT_EQ(s.HorseTable(2, 4).rawText(), "Foolish Pleasure");
    // Row 1, column 4 of BetTable holds the $4 amount of race 5's only bet.
    EXPECT_EQ(s.BetTable(1, 4), 4.0f);
    EXPECT_EQ(betJournals().live->drivePath(), betsPath(5));
    EXPECT_EQ(readFile(horsesPath(5)), joined(race5));
    EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));  // edits are dropped
}

TEST_F(HorsesScreenTest, RaceButtonRebuildsAMissingFileAsTheLoadDoes)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();

    click("optrace_7");

    // Race 7 has no horses file, so the click writes the layout just as a load would.
    EXPECT_EQ(readFile(horsesPath(7)), designField());
    EXPECT_EQ(row(1), (RowTexts{"1", "0", " ", ""}));
    EXPECT_EQ(row(5), (RowTexts{"5", "0", " ", " "}));
    EXPECT_EQ(nameColour(5), colours::Cyan);
    EXPECT_EQ(state().HorseTable(5, 4).rawText(), " ");
}

TEST_F(HorsesScreenTest, UpdateMessageKeepsTheMessageForLaterVisits)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();

    dialogs().expectMessage(Title, "Bet Sheet message updated", MsgButtons::OK, MsgAnswer::OK);
    click("cmdmsg");
    // SheetMessage stores CRLF line ends; the box's LF lines are converted on the way in.
    EXPECT_EQ(state().SheetMessage.toText(),
              "Enter your bet amount for each horse to Win, Place, or Show.\r\n"
              "Calculate and print the Total Bet for this sheet. \r\n"
              "Bring your sheet to the cashier. It will be returned to you after your bets are entered. Save the "
              "\r\n"
              "sheet as a receipt. \r\n"
              "Use a new sheet to enter more bets. \r\n");

    control<QPlainTextEdit>(QStringLiteral("txtmsg"))->setPlainText(QStringLiteral("Line one\nLine two "));
    dialogs().expectMessage(Title, "Bet Sheet message updated", MsgButtons::OK, MsgAnswer::OK);
    click("cmdmsg");
    // The trailing blank of the last line is kept, and no line end is added after it.
    EXPECT_EQ(state().SheetMessage.toText(), "Line one\r\nLine two ");

    // A screen shown again takes the stored message and gives it LF ends.
    showHorses();
    EXPECT_EQ(messageBoxText(), "Line one\nLine two ");
    EXPECT_FALSE(fileExists(settingsFilePath(state())));
}

TEST_F(HorsesScreenTest, ScratchAnsweredNoChangesNothing)
{
    writeFile(horsesPath(3), joined(fieldLines()));
    showHorses();

    // The first question of the scratch. A No ends it before any post is asked for.
    dialogs().expectMessage(Title, "Scratch a horse?", MsgButtons::YesNo, MsgAnswer::No);
    click("cmdscratch");
    dialogs().verifyDone();

    ASSERT_TRUE(onHorses());
    EXPECT_EQ(row(1).name, "Secretariat");
    EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
}

// ------------------------------------------------------------ scratch

const QString Roster = QStringLiteral("C:\\Quintavel\\Bettors");
// Title of the invalid-post box. After that box the file context is left holding this same text.
const QString InvalidPost = QStringLiteral("Post position not valid");

// The refund list's bettor line: the name in 20 characters, the total at the
// next print zone.
QString refundLine(const QString& name, const QString& total) { return name.leftJustified(28, QLatin1Char(' ')) + total; }

// Bettor 12 has $2 to win and $5 to show on My Gallant (post 5), bettor 30
// $1 to place on it and $3 to win on Sham (post 2); bettor 99 is on no
// roster row.
const QByteArray ScratchBets = "30,5,2,1\r\n12,5,1,2\r\n30,2,1,3\r\n12,5,3,5\r\n99,5,1,4\r\n";
// The one bet not on post 5: bettor 30's $3 to win on post 2.
const QByteArray BetsAfterScratch = "30,2,1,3\r\n";

// Adds to race 3 a three-record roster, a bets file and its backup, both horses files, and
// receipts turned on.
class ScratchTest : public HorsesScreenTest {
protected:
    void SetUp() override
    {
        HorsesScreenTest::SetUp();
        state().PrintReceipts = FieldValue::text(QStringLiteral("yes"));
        writeFile(horsesPath(3), joined(fieldLines()));
        writeFile(backupPath(3), joined(fieldLines()));
        // Each roster record is a bettor number and a name. Bettor 1 has no bets, and bettor 99
        // has bets but no record.
        writeFile(Roster, "1,\"AnyBettor\"\r\n12,\"SMITH-JOHN\"\r\n30,\"JONES-ANN\"\r\n");
        writeBothBets(ScratchBets);
    }

    void writeBothBets(const QByteArray& bytes)
    {
        // A scratch rewrites both bets files, so every test sets the pair together.
        writeBets(3, bytes);
        writeFile(betsBackupPath(), bytes);
    }
    static QString betsBackupPath() { return QStringLiteral("C:\\Quintavel\\Betsbackup Race3"); }

    // Scripts Yes to the scratch question and the given answer to the post input, whose default is
    // "0". When a name is given it also scripts OK to that name's confirmation; a null name skips
    // that box, while " " counts as a real name.
    void expectQuestions(const QString& answer, const QString& name = QString())
    {
        dialogs().expectMessage(Title, "Scratch a horse?", MsgButtons::YesNo, MsgAnswer::Yes);
        dialogs().expectInput("Scratch", "Enter post position to scratch", answer, QStringLiteral("0"));
        if (!name.isNull())
            dialogs().expectMessage(Title, "Scratch " + name, MsgButtons::OKCancel, MsgAnswer::OK);
    }

    // Nothing printed, no bets file, horses file or row changed.
    void expectNothingDone(const RowTexts& post5 = {"5", "3", "5", "My Gallant"})
    {
        EXPECT_EQ(printer().jobs(), 0);
        // No job may be left open either, since with receipts off the list would wait in an open
        // job.
        EXPECT_FALSE(platform::Printer::jobOpen());
        EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
        EXPECT_EQ(readFile(backupPath(3)), joined(fieldLines()));
        EXPECT_EQ(row(5), post5);
        EXPECT_EQ(state().HorseTable(5, 4).rawText(), "My Gallant");
    }
};

TEST_F(ScratchTest, AnswerThatNamesNoHorseOrACancelEndsTheScratch)
{
    enum class End { Quietly, InvalidPost, CancelledAtTheName };
    struct Case { const char* what; QString answer; End end; QString name; };
    // An empty answer, 0 or a non-number ends the scratch with no box. Posts outside 1 to 21, or
    // rows without a name, get the invalid-post box. Halves round to even: 6.5 gives post 6, which
    // is empty, and 7.5 gives post 8.
    const std::vector<Case> cases = {
        {"cancel", "", End::Quietly, {}},
        {"0", "0", End::Quietly, {}},
        {"no number", "abc", End::Quietly, {}},
        {"past the last post", "22", End::InvalidPost, {}},
        {"below the first post", "-1", End::InvalidPost, {}},
        {"a post cleared by CLEAR HORSES", "6", End::InvalidPost, {}},
        {"an empty post of the import", "4", End::InvalidPost, {}},
        {"6.5 is post 6, empty", "6.5", End::InvalidPost, {}},
        {"7.5 is post 8", "7.5", End::CancelledAtTheName, "Ruffian"},
        {"a name of one blank is a horse", "9", End::CancelledAtTheName, " "},
        {"cancel at the horse's name", "5", End::CancelledAtTheName, "My Gallant"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showHorses();
        // Post 8 is given a name so that 7.5 lands on a horse.
        type(8, "0", "8", "Ruffian");
        // A known context shows which ending changes it; only the invalid-post box does.
        setFileContext(QStringLiteral("before"));
        expectQuestions(c.answer);
        if (c.end == End::InvalidPost)
            dialogs().expectMessage(InvalidPost, " 0 ", MsgButtons::OK, MsgAnswer::OK);
        if (c.end == End::CancelledAtTheName)
            dialogs().expectMessage(Title, "Scratch " + c.name, MsgButtons::OKCancel, MsgAnswer::Cancel);
        click("cmdscratch");
        dialogs().verifyDone();

        expectNothingDone();
        EXPECT_EQ(row(8).name, "Ruffian");
        EXPECT_EQ(readFile(betsPath(3)), ScratchBets);
        EXPECT_EQ(fileContext(), c.end == End::InvalidPost ? InvalidPost : QStringLiteral("before"));
    }
}

// The scratch writes every row back, so the rows must pass the checks of a
// save before anything is asked.
TEST_F(ScratchTest, RowsThatCouldNotBeSavedStopTheScratchBeforeItsQuestion)
{
    struct Case { const char* what; int post; QString pool, number, name; QString title, message; };
    // Each case has one row a save would refuse. Its box comes at once, with no scratch question
    // before it.
    const std::vector<Case> cases = {
        {"pool 10 on the last post", 21, "10", "21", "Zenyatta", Title, PoolMessage},
        {"empty pool", 9, "", "9", "Zenyatta", Title, PoolMessage},
        {"quote in a name", 12, "0", "12", "Dr \"Fager\"", platform::programTitle(),
         "Post 12: " + recordTextProblemMessage()},
        {"line break in a number", 20, "0", "2\n0", "Zenyatta", platform::programTitle(),
         "Post 20: " + recordTextProblemMessage()},
        {"name outside the files' code page", 8, "0", "8", QString::fromUtf8("Łódź"), platform::programTitle(),
         QString::fromUtf8("Post 8: The character Ł cannot be stored in the Horses file - please remove it")},
        {"name that marks an empty post", 6, "0", "6", "zzz", platform::programTitle(),
         "Post 6: " + emptySlotNameProblem()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showHorses();
        type(c.post, c.pool, c.number, c.name);
        dialogs().expectMessage(c.title, c.message, MsgButtons::OK, MsgAnswer::OK);
        click("cmdscratch");
        dialogs().verifyDone();

        expectNothingDone();
        // Only a bad pool is reset to 0; the other refusals leave the typed texts in place.
        EXPECT_EQ(box("txtpool", c.post)->text(), c.message == PoolMessage ? QStringLiteral("0") : c.pool);
        EXPECT_EQ(readFile(betsPath(3)), ScratchBets);
    }
}

TEST_F(ScratchTest, ScratchRefundsEveryBetOnThePostAndEmptiesItsRow)
{
    // Runs once with receipts on and once off. The printer is reset on each pass so that job
    // counts start fresh.
    for (const char* receipts : {"yes", "no"}) {
        SCOPED_TRACE(receipts);
        writeBothBets(ScratchBets);
        writeFile(horsesPath(3), joined(fieldLines()));
        platform::Printer::reset();
        const int jobsBefore = printer().jobs();
        state().PrintReceipts = FieldValue::text(QString::fromLatin1(receipts));
        showHorses();
        // Before the scratch, column 4 of PoolTable row 5 sums the post's four bets: $1 + $2 + $5
        // + $4 = $12.
        EXPECT_EQ(state().PoolTable(5, 4).toNumber(), 12);

        expectQuestions("5", "My Gallant");
        // The done box joins the horse's name and "Scratched" with no space between them.
        dialogs().expectMessage(Title, "My GallantScratched", MsgButtons::OK, MsgAnswer::OK);
        click("cmdscratch");
        dialogs().verifyDone();

        // The list, printed whatever the receipts; the job ends unless they are off.
        const bool ended = QString::fromLatin1(receipts) != "no";
        EXPECT_EQ(platform::Printer::jobOpen(), !ended);
        if (!ended) platform::Printer::endDoc();
        ASSERT_EQ(printer().jobs(), jobsBefore + 1);
        // Bettors are listed as 12, 30, 99 although the file has 30 first. Bettor 12 gets $2 + $5
        // = $7 and bettor 30 gets $1. Bettor 99, with no roster record, is listed as Bettor 99
        // with $4.
        EXPECT_EQ(printer().lines(jobsBefore),
                  (QStringList{"[font MS Sans Serif 8]", "REFUND BETS ON My Gallant", " ",
                               "Bettor Name                  Amount", " ", refundLine("SMITH-JOHN", "$7.00"),
                               refundLine("JONES-ANN", "$1.00"), refundLine("Bettor 99", "$4.00")}));

        // Only bettor 30's bet on post 2 is left, in both bets files.
        EXPECT_EQ(readFile(betsPath(3)), BetsAfterScratch);
        EXPECT_EQ(readFile(betsBackupPath()), BetsAfterScratch);
        const ProgramState& s = state();
        EXPECT_EQ(s.PoolTable(5, 4).toNumber(), 0);
        // The totals row now holds the $3 left. Post 2 has a text in column 5 and post 5's is
        // emptied.
        EXPECT_EQ(s.PoolTable(PoolTotalsRow, 4).toNumber(), 3);
        EXPECT_EQ(s.PoolTable(2, 5).toText(), " 1/ 1");
        EXPECT_EQ(s.PoolTable(5, 5).toText(), "");

        // The row is emptied; the post box and the colour stay.
        EXPECT_EQ(row(5), (RowTexts{"5", "0", "", ""}));
        EXPECT_EQ(nameColour(5), colours::Magenta);
        // The pool becomes the text "0" and the number and name are emptied, both in the table and
        // on screen.
        EXPECT_EQ(s.HorseTable(5, 2).rawText(), "0");
        EXPECT_EQ(s.HorseTable(5, 3).rawText(), "");
        EXPECT_EQ(s.HorseTable(5, 4).rawText(), "");

        // Only the live horses file is written, numbers as typed.
        QList<QByteArray> lines = {
            screenLine("1", "0", "1", "Secretariat"), screenLine("2", "1", "1A", "Sham"),
            screenLine("3", "2", "2", "Twice A Prince"), screenLine("", "0", "", ""),
            screenLine("5", "0", "", ""), screenLine("6", "0", "", ""),
        };
        for (int post = 7; post <= PostCount; ++post) lines += screenLine(QString::number(post), "0", " ", " ");
        EXPECT_EQ(readFile(horsesPath(3)), joined(lines));
        // The horses backup still holds the field as it was before the scratch.
        EXPECT_EQ(readFile(backupPath(3)), joined(fieldLines()));
    }
}

TEST_F(ScratchTest, BetSheetPrintedAfterAScratchDoesNotOfferTheHorse)
{
    showHorses();
    expectQuestions("5", "My Gallant");
    dialogs().expectMessage(Title, "My GallantScratched", MsgButtons::OK, MsgAnswer::OK);
    click("cmdscratch");

    dialogs().expectInput("Print Bet Sheets", "Enter number of forms to print", "1", QStringLiteral("1"));
    click("cmdprint");
    dialogs().verifyDone();
    const QString sheet = printer().textLines(printer().jobs() - 1).join(QLatin1Char('\n'));
    // The scratched name must be gone from the sheet while the other horses stay.
    EXPECT_FALSE(sheet.contains(QStringLiteral("My Gallant")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Twice A Prince")));
}

// Bets read only part way would be rewritten without the records not read.
TEST_F(ScratchTest, BetsThatCannotBeReadCompletelyStopTheScratchBeforeItPrints)
{
    struct Case { const char* what; QByteArray bets; int error; };
    const std::vector<Case> cases = {
        {"a text amount", "12,5,1,\"x\"\r\n30,2,1,3\r\n", err::TypeMismatch},
        {"more records than MaxBets", QByteArray(ScratchBets) + "30,2,1,1\r\n", err::SubscriptOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBothBets(ScratchBets);
        // The screen loads the good file and the bad one is written afterwards, so only the
        // scratch's own read of the bets fails.
        showHorses();
        writeBothBets(c.bets);
        expectQuestions("5", "My Gallant");
        dialogs().expectMessage("Bets Input", fileErrorText(RuntimeError(c.error)), MsgButtons::OK, MsgAnswer::OK);
        click("cmdscratch");
        dialogs().verifyDone();

        expectNothingDone();
        // The journals are closed so that both bets files read back exactly as written.
        closeBetJournals();
        EXPECT_EQ(readFile(betsPath(3)), c.bets);
        EXPECT_EQ(readFile(betsBackupPath()), c.bets);
    }
}

TEST_F(ScratchTest, MissingRosterStopsTheScratchBeforeItPrints)
{
    // Without the roster, refund names cannot be looked up. The scratch stops after its questions,
    // with nothing rewritten or printed.
    QFile::remove(hostPath(Roster));
    showHorses();
    expectQuestions("5", "My Gallant");
    dialogs().expectMessage("Bettors input", fileErrorText(RuntimeError(err::FileNotFound)), MsgButtons::OK,
                            MsgAnswer::OK);
    click("cmdscratch");
    dialogs().verifyDone();

    expectNothingDone();
    EXPECT_EQ(readFile(betsPath(3)), ScratchBets);
}

// A rewrite of the bets pair that fails at any step leaves both files with
// their old records (a failed backup puts the bets file back), prints no
// refund list, and the row and the horses file stay as they were.
TEST_F(ScratchTest, FailedStepOfTheBetsRewriteLeavesEachFileWholeAndTheRowAlone)
{
    QStringList failedFiles;
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            platform::Printer::reset();
            writeBothBets(ScratchBets);
            writeFile(horsesPath(3), joined(fieldLines()));
            showHorses();
            expectQuestions("5", "My Gallant");
            if (failing)
                dialogs().expectMessage(failing->path == betsPath(3) ? "Bets Output" : "Betsbackup Output",
                                        fileErrorText(RuntimeError(failing->error)), MsgButtons::OK, MsgAnswer::OK);
            else
                dialogs().expectMessage(Title, "My GallantScratched", MsgButtons::OK, MsgAnswer::OK);
        },
        [&] { click("cmdscratch"); },
        [&](const test::FailedStep& failed, int) {
            dialogs().verifyDone();
            // Records each failed file so the test can show afterwards that both files of the pair
            // were exercised.
            failedFiles << failed.path;
            EXPECT_EQ(readFile(betsPath(3)), ScratchBets);
            EXPECT_EQ(readFile(betsBackupPath()), ScratchBets);
            EXPECT_FALSE(platform::Printer::jobOpen()) << "no refund list for bets still saved";
            EXPECT_EQ(row(5), (RowTexts{"5", "3", "5", "My Gallant"}));
            EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
            EXPECT_EQ(state().HorseTable(5, 4).rawText(), "My Gallant");
        },
        // The replaces of the bets pair; the journals' closes and reopening are the load's.
        [&](const test::FailedStep& step) {
            return (step.path == betsPath(3) || step.path == betsBackupPath()) &&
                   !step.step.startsWith(QStringLiteral("Close"));
        });
    // Steps on both files must have failed, so the filter matched steps on each of them.
    EXPECT_TRUE(failedFiles.contains(betsPath(3)));
    EXPECT_TRUE(failedFiles.contains(betsBackupPath()));
}

// Once the bets pair is rewritten the scratch completes, even when the odds
// cannot be worked out again; that failure is still reported.
TEST_F(ScratchTest, ScratchCompletesWhenTheOddsCannotBeReloaded)
{
    showHorses();
    state().HorseTable(2, 2) = FieldValue::text(QStringLiteral("11"));  // a pool the odds have no room for
    expectQuestions("5", "My Gallant");
    // Titled with the context the reload of the bets left.
    dialogs().expectMessage("Betsbackup Append", fileErrorText(RuntimeError(err::SubscriptOutOfRange)), MsgButtons::OK,
                            MsgAnswer::OK);
    dialogs().expectMessage(Title, "My GallantScratched", MsgButtons::OK, MsgAnswer::OK);
    click("cmdscratch");
    dialogs().verifyDone();

    // The bets pair and the row were changed before the odds failed, and the refund list was
    // printed.
    EXPECT_EQ(readFile(betsPath(3)), BetsAfterScratch);
    EXPECT_EQ(readFile(betsBackupPath()), BetsAfterScratch);
    EXPECT_EQ(row(5), (RowTexts{"5", "0", "", ""}));
    EXPECT_EQ(state().HorseTable(5, 4).rawText(), "");
    EXPECT_FALSE(readFile(horsesPath(3)).contains("My Gallant"));
    EXPECT_EQ(printer().jobs(), 1);
}

// The horses file once post 5 is scratched: only the live file is written,
// numbers as typed.
QByteArray fieldAfterScratch()
{
    // Post 5 gets pool "0" with empty number and name. The numbers are written as typed, unpadded,
    // unlike UPDATE HORSES.
    QList<QByteArray> lines = {
        screenLine("1", "0", "1", "Secretariat"), screenLine("2", "1", "1A", "Sham"),
        screenLine("3", "2", "2", "Twice A Prince"), screenLine("", "0", "", ""),
        screenLine("5", "0", "", ""), screenLine("6", "0", "", ""),
    };
    for (int post = 7; post <= PostCount; ++post) lines += screenLine(QString::number(post), "0", " ", " ");
    return joined(lines);
}

// Once the bets have left the files, nothing the scratch does waits behind
// a box: at every box from then on (the failures handed back, then
// "...Scratched") the list's job is already handed to the printer, the
// horses file no longer holds the horse and the bets file no bet on its
// post, so a program closed at that box has lost nothing.
TEST_F(ScratchTest, EverythingIsPrintedAndWrittenBeforeAnyBoxOnceTheBetsLeaveTheFiles)
{
    const QString scratched = QStringLiteral("My GallantScratched");
    struct Box { QString title, text; };
    struct Case {
        const char* what;
        // spoil sets up one failure and pushes what undoes it. undo runs after the click so that
        // later cases start clean.
        std::function<void(std::vector<std::function<void()>>& undo)> spoil;
        std::vector<Box> boxes;   // after the questions
        // What the bets backup must hold afterwards: the old records when its write failed, else
        // the refunded ones.
        QByteArray backupAfter;
        bool listPrinted = true;  // handed to the recording printer
    };
    const std::vector<Case> cases = {
        {"nothing fails", {}, {{Title, scratched}}, BetsAfterScratch},
        {"the odds cannot be reloaded",
         [](auto& undo) {
             const FieldValue pool = state().HorseTable(2, 2);
             state().HorseTable(2, 2) = FieldValue::text(QStringLiteral("11"));
             undo.push_back([pool] { state().HorseTable(2, 2) = pool; });
         },
         {{"Betsbackup Append", fileErrorText(RuntimeError(err::SubscriptOutOfRange))}, {Title, scratched}},
         BetsAfterScratch},
        {"the bets backup cannot follow",
         [](auto& undo) {
             // The backup fails at its first step with EACCES, while the bets file fails only
             // after ReplaceSteps steps, so its replace goes through. The box then says the backup
             // still holds the old records.
             auto faults = std::make_shared<test::PathFaults>();
             faults->failAfter(QStringLiteral("C:\\Quintavel\\Betsbackup Race3"), 0, EACCES);
             faults->failAfter(QStringLiteral("C:\\Quintavel\\Bets Race3"), test::ReplaceSteps, EIO);
             // The faults last as long as the shared pointer held by undo; resetting it removes
             // them.
             undo.push_back([faults]() mutable { faults.reset(); });
         },
         {{"Betsbackup Output",
           " 70 Permission denied - Bets Race3 was changed, but Betsbackup Race3 could not be written and still "
           "holds the records from before the change."},
          {Title, scratched}},
         ScratchBets},
        {"the printer fails at the end of the list",
         [](auto& undo) {
             // While alive, this printer makes the list end with a device error, so no list
             // reaches the recording printer.
             auto failing = std::make_shared<platform::FailingPrinter>();
             undo.push_back([failing]() mutable { failing.reset(); });
         },
         {{"Scratch", fileErrorText(RuntimeError(err::DeviceIOError))}, {Title, scratched}}, BetsAfterScratch,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBothBets(ScratchBets);
        writeFile(horsesPath(3), joined(fieldLines()));
        platform::Printer::reset();
        const int jobsBefore = printer().jobs();
        showHorses();
        std::vector<std::function<void()>> undo;
        if (c.spoil) c.spoil(undo);
        expectQuestions("5", "My Gallant");
        for (const Box& b : c.boxes) dialogs().expectMessage(b.title, b.text, MsgButtons::OK, MsgAnswer::OK);

        QStringList boxesAfterTheRefund;
        QStringList waiting;  // what was not yet done at such a box
        // Called at each box. Boxes raised while the bets file still holds the old records are the
        // questions and are skipped. Every later box must find the list handed over, both files
        // written and the row emptied.
        dialogs().watch([&](const QString& asked) {
            if (readFile(betsPath(3)) == ScratchBets) return;  // the bets are still saved
            boxesAfterTheRefund << asked;
            if (platform::Printer::jobOpen()) waiting << asked + ": the list's job is open";
            if (c.listPrinted && printer().jobs() != jobsBefore + 1) waiting << asked + ": no list printed";
            if (readFile(betsPath(3)) != BetsAfterScratch) waiting << asked + ": bets on the post are saved";
            if (readFile(horsesPath(3)) != fieldAfterScratch()) waiting << asked + ": the horse is in the file";
            if (row(5) != RowTexts{"5", "0", "", ""}) waiting << asked + ": the row still shows the horse";
        });
        click("cmdscratch");
        // The watch is cleared so that boxes in later cases are not checked against this case.
        dialogs().watch({});
        dialogs().verifyDone();
        for (auto& u : undo) u();

        // The boxes after the refund must be exactly the ones scripted after the questions.
        EXPECT_EQ(boxesAfterTheRefund.size(), static_cast<qsizetype>(c.boxes.size()));
        EXPECT_TRUE(waiting.isEmpty()) << waiting.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(readFile(betsBackupPath()), c.backupAfter);
        if (c.listPrinted) {
            EXPECT_TRUE(printer().textLines(jobsBefore).contains(refundLine("SMITH-JOHN", "$7.00")));
        }
    }
}

// With receipts off the list stays in the open job, as every printout does;
// the bets and the horses file are written before the message all the same.
TEST_F(ScratchTest, WithReceiptsOffTheFilesAreWrittenBeforeTheMessage)
{
    state().PrintReceipts = FieldValue::text(QStringLiteral("no"));
    showHorses();
    expectQuestions("5", "My Gallant");
    dialogs().expectMessage(Title, "My GallantScratched", MsgButtons::OK, MsgAnswer::OK);
    QStringList atTheMessage;
    dialogs().watch([&](const QString& asked) {
        // Only the done box is examined; the questions come before anything is written.
        if (!asked.contains(QStringLiteral("Scratched"))) return;
        atTheMessage << (readFile(betsPath(3)) == BetsAfterScratch ? "bets refunded" : "bets saved");
        atTheMessage << (readFile(horsesPath(3)) == fieldAfterScratch() ? "horse out" : "horse in");
        atTheMessage << (platform::Printer::jobOpen() ? "list in the open job" : "job ended");
    });
    click("cmdscratch");
    dialogs().watch({});
    dialogs().verifyDone();

    // With receipts off, both files are already written at the message while the list stays in the
    // open job, and no job has reached the printer.
    EXPECT_EQ(atTheMessage, (QStringList{"bets refunded", "horse out", "list in the open job"}));
    EXPECT_EQ(printer().jobs(), 0);
}

// A horses file that cannot be rewritten once the bets were refunded: the
// failure is reported under the horses file's title instead of the
// "Scratched" message; the refund list has been printed, the bets stay
// refunded, and the row stays emptied for UPDATE HORSES to save.
TEST_F(ScratchTest, AHorsesFileThatCannotBeWrittenIsReportedAfterTheListIsPrinted)
{
    showHorses();
    // The plan fails the horses path at its first step, the open. That happens after the bets pair
    // was rewritten and the list printed.
    platform::FileFaultPlan plan;
    plan.failPathAfter(horsesPath(3), 0);
    expectQuestions("5", "My Gallant");
    dialogs().expectMessage("Horses output",
                            fileErrorText(RuntimeError(platform::FileFaultPlan::usualError(platform::FileStep::Open))),
                            MsgButtons::OK, MsgAnswer::OK);
    click("cmdscratch");
    dialogs().verifyDone();

    EXPECT_TRUE(plan.failed());
    EXPECT_FALSE(platform::Printer::jobOpen());
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_TRUE(printer().textLines(0).contains(refundLine("SMITH-JOHN", "$7.00")));
    EXPECT_EQ(readFile(betsPath(3)), BetsAfterScratch);
    EXPECT_EQ(readFile(betsBackupPath()), BetsAfterScratch);
    EXPECT_EQ(readFile(horsesPath(3)), joined(fieldLines()));
    EXPECT_EQ(row(5), (RowTexts{"5", "0", "", ""}));
    EXPECT_EQ(state().HorseTable(5, 4).rawText(), "My Gallant") << "the table follows the file";
}

TEST_F(HorsesScreenTest, DownloadImportsTheRaceCardAndLoadsTheScreenAgain)
{
    // Twelve blocks of 21 lines: post code, an unused item, number, name.
    QByteArray card;
    // Blocks follow race order, so race 3's names come from the third block. The post number comes
    // from the third item of each line.
    for (int race = 1; race <= RaceCount; ++race)
        for (int line = 1; line <= PostCount; ++line)
            card += QStringLiteral("\"PP%1\",\"x\",\"%1\",\"R%2 H%1\"\r\n").arg(line).arg(race).toLatin1();
    writeFile(QStringLiteral("C:\\Quintavel\\derbyday.txt"), card);
    writeFile(horsesPath(3), joined(fieldLines()));
    frmhorsesb* before = showHorses();

    dialogs().expectMessage(platform::programTitle(),
                            "Download successful. Check track program for last minute changes.", MsgButtons::OK,
                            MsgAnswer::OK);
    click("cmdGo");

    ASSERT_TRUE(onHorses());
    // The download puts up a new screen, which loads race 3 from the imported field.
    EXPECT_NE(ui::ScreenManager::current(), before);
    // The imported row gets pool 0, and its post code and unused item do not reach the screen.
    EXPECT_EQ(row(1), (RowTexts{"1", "0", "1", "R3 H1"}));
    EXPECT_EQ(row(21).name, "R3 H21");
    EXPECT_EQ(state().HorseTable(21, 4).rawText(), "R3 H21");
}

}  // namespace
}  // namespace qv
