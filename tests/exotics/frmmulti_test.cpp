// The exotic bet screen as the cashier uses it: the load, the race and
// receipt buttons, composing a bet on the post grid, previewing it, making
// it for a bettor (files, prior-bets lines, receipt), the bettor finder and
// the pick, and the ways out.
#include "exotics/screens/frmmulti.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <functional>

#include "betting/screens/frmsheetb.h"
#include "common/file_error.h"
#include "common/file_pair.h"
#include "common/load_status.h"
#include "common/state.h"
#include "exotics/exotic_refund.h"
#include "exotics/screens/frmpaymulti.h"
#include "exotics/screens/frmsummmulti.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/printer.h"
#include "platform/testing/file_faults.h"
#include "roster/screens/frmbettorsb.h"
#include "setup/screens/frmmenub.h"
#include "support/multi_fixture.h"
#include "support/pair_faults.h"
#include "ui/controls.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::FileFaultPlan;
using platform::FileStep;
using platform::MsgAnswer;
using platform::MsgButtons;

// The default title for the expected message boxes below.
const QString Program = platform::programTitle();

// Both ends are included, so range(1, 19) holds 19 posts; a from greater than to gives an empty
// list.
std::vector<int> range(int from, int to)
{
    std::vector<int> posts;
    for (int p = from; p <= to; ++p) posts.push_back(p);
    return posts;
}

// a is taken by value, so the caller's vector is untouched and the extended copy is returned.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Unlike the summary test's helper, this one takes the bettor number, because the screen lists and
// refunds bets per bettor. A third post of 0 marks a two-horse bet.
MultibetRecord rec(int first, int second, int third, const QString& type, double amount, int bettor)
{
    return MultibetRecord{double(first), double(second), double(third), type, amount, double(bettor)};
}

class MultiTest : public test::MultiFixture {
protected:
    // Registers the box a later press is expected to show with an OK answer, so it is called
    // before the press that raises the box.
    void expectBox(const QString& text, const QString& title = Program)
    {
        dialogs().expectMessage(title, text, MsgButtons::OK, MsgAnswer::OK);
    }
    // The expected text comes from the same fileErrorText the screen uses, so only the error
    // number and the title are chosen here, as with 53 after the roster file is removed.
    void expectFileError(const QString& title, int error)
    {
        expectBox(fileErrorText(RuntimeError(error)), title);
    }
    // Finds and picks a bettor as the cashier does.
    void findAndPick(const QString& typed, const QString& name)
    {
        typeName(typed);
        pickBettor(name);
    }
    QStringList receipt(int job) { return printer().textLines(job); }
    // Each prior-bet item keeps a number in its UserRole data; the tests below expect it to be the
    // record's position in the race's exotic file, counting from 1 over every bettor's records.
    std::vector<int> priorNumbers()
    {
        std::vector<int> numbers;
        auto* list = control<QListWidget>(QStringLiteral("lstpriorbets"));
        for (int i = 0; i < list->count(); ++i) numbers.push_back(list->item(i)->data(Qt::UserRole).toInt());
        return numbers;
    }
    // Grid lines are numbered 1 to 3 here while the check boxes are named from chkbox_0.
    bool ticked(int line) { return control<QCheckBox>(ui::controlName("chkbox", line - 1))->isChecked(); }
    // Line three counts as shown only when both its group and its box check box are visible.
    bool lineThreeShown()
    {
        return !control<QWidget>(QStringLiteral("txtgroup_2"))->isHidden() &&
               !control<QWidget>(QStringLiteral("chkbox_2"))->isHidden();
    }
};

// Loading

TEST_F(MultiTest, LoadShowsTheRaceTheRosterAndAFreshBet)
{
    // Stale values are set before the load so the checks below prove the load resets them.
    state().SelectedBettorNumber = FieldValue::number(2);
    state().PreviewTotal = 12;
    showMulti();
    ProgramState& s = state();
    EXPECT_EQ(multi()->windowTitle(), "Multi-bet");
    EXPECT_EQ(text("txtbanner"), "Kentucky Derby");
    EXPECT_EQ(text("txtbanner1"), " Race3");
    EXPECT_EQ(text("cmdonoff"), "Receipts will print");
    EXPECT_EQ(text("txtbetamt"), "$1.00");
    // The total shows "$.00" here, while the later tests expect "$0.00" after a preview, a clear
    // or a pick.
    EXPECT_EQ(text("txttotalbet"), "$.00");
    EXPECT_EQ((QStringList{text("txtamt_0"), text("txtamt_1"), text("txtamt_2"), text("txtamt_3"), text("txtamt_4")}),
              (QStringList{" Clear Bet Amount", "10", "5", "0.25", "1"}));
    EXPECT_EQ(text("txttype"), "");
    EXPECT_EQ(s.ComboAmount, 1);
    EXPECT_EQ(s.PreviewTotal, 0);
    // The bettor number is reset to empty text, not to the number 0.
    EXPECT_TRUE(s.SelectedBettorNumber.isText() && s.SelectedBettorNumber.rawText().isEmpty());
    EXPECT_EQ(listed(), (QStringList{"AnyBettor", "BROWN", "JONES", "SMITH"}));

    // Every post with a horse shows its box on all three lines; posts 20
    // and 21 have none. The list has a line for every post.
    for (int line = 1; line <= 3; ++line) EXPECT_EQ(shownPosts(line), range(1, 19)) << "line " << line;
    EXPECT_TRUE(lineThreeShown());
    const QStringList horses = horseLines();
    ASSERT_EQ(horses.size(), 21);
    EXPECT_EQ(horses[0], "1 1 HORSE 1");
    EXPECT_EQ(horses[2], "3 3 NORTHERN STAR");
    // An empty slot still gets a list line, with its post and two blanks.
    EXPECT_EQ(horses[19], "20  ");
    for (int line = 1; line <= 3; ++line) EXPECT_TRUE(marked(line).empty());
    for (int line = 1; line <= 3; ++line) EXPECT_FALSE(ticked(line));
}

// A "zzz" name makes post 9 count as an empty slot: the list stops before it at 8 lines and the
// grid skips post 9.
TEST_F(MultiTest, LoadListsTheFieldUpToTheFirstEmptySlotWhileTheGridShowsEveryHorse)
{
    std::vector<HorseRecord> field = defaultField();
    field[8].name = FieldValue::text(QStringLiteral("zzz"));
    writeField(3, field);
    showMulti();
    EXPECT_EQ(horseLines().size(), 8);
    // The grid still shows the posts after the empty slot.
    EXPECT_EQ(shownPosts(1), concat(range(1, 8), range(10, 19)));

    // The race button reads all 21 posts, the empty slot without a name.
    press("optrace_3");
    const QStringList horses = horseLines();
    ASSERT_EQ(horses.size(), 21);
    // After the race button, the "zzz" slot is listed with an empty name.
    EXPECT_EQ(horses[8], "9 9 ");
}

TEST_F(MultiTest, AMissingRosterIsReportedAndTheScreenStillLoads)
{
    QFile::remove(hostPath(BettorsPath));
    // A missing roster is reported with error 53 under "Bettors Input", and the grid still loads
    // below.
    expectFileError("Bettors Input", 53);
    showMulti();
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(shownPosts(1), range(1, 19));
}

// The race and receipt buttons

TEST_F(MultiTest, RaceButtonShowsTheRaceAndKeepsItInTheSettingsFile)
{
    std::vector<HorseRecord> field = defaultField();
    field[6].name = FieldValue::text(QString());
    writeField(5, field);
    showMulti();
    press("optrace_5");
    EXPECT_EQ(state().currentRace(), 5);
    EXPECT_EQ(text("txtbanner1"), " Race5");
    const QStringList items = settingsItems();
    // Item 5 of the 14 settings items holds the race; items 6 to 10 hold the amounts shown in the
    // boxes.
    ASSERT_EQ(items.size(), 14);
    EXPECT_EQ(items[5], "5");
    EXPECT_EQ(items.mid(6, 5), (QStringList{"0.25", "1", "5", "10", "5"}));
    EXPECT_EQ(horseLines().size(), 21);
    EXPECT_EQ(horseLines()[6], "7 7 ");
    for (int line = 1; line <= 3; ++line)
        EXPECT_EQ(shownPosts(line), concat(range(1, 6), range(8, 19))) << "line " << line;
}

// The first write step fails: the settings bytes stay as before, yet the race still changes and is
// shown.
TEST_F(MultiTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheRaceStillShows)
{
    std::vector<HorseRecord> field = defaultField();
    field[6].name = FieldValue::text(QString());
    writeField(5, field);
    showMulti();
    const QByteArray settings = readFile(InitPath);
    // The expected error below uses this context as its title.
    setFileContext(QStringLiteral("Race buttons"));
    {
        // The fault plan only applies inside this block, so later file writes run normally.
        FileFaultPlan plan;
        plan.failStep(FileStep::Write, 1);
        expectFileError("Race buttons", 61);
        press("optrace_5");
    }
    EXPECT_EQ(readFile(InitPath), settings);
    EXPECT_EQ(state().currentRace(), 5);
    EXPECT_EQ(horseLines()[6], "7 7 ");
    EXPECT_EQ(shownPosts(1), concat(range(1, 6), range(8, 19)));
}

// Race 6 has no horses file, so the press shows error 53 and leaves every line of the grid and the
// list empty.
TEST_F(MultiTest, RaceWithoutAHorsesFileIsReportedAndShowsNoPosts)
{
    showMulti();
    expectFileError("Horses input", 53);
    press("optrace_6");
    EXPECT_EQ(state().currentRace(), 6);
    for (int line = 1; line <= 3; ++line) EXPECT_TRUE(shownPosts(line).empty());
    EXPECT_TRUE(horseLines().isEmpty());
}

TEST_F(MultiTest, MarksOfPostsWithoutAHorseAreCleared)
{
    std::vector<HorseRecord> field = defaultField();
    field[18].name = FieldValue::text(QStringLiteral("zzz"));
    writeField(5, field);
    showMulti();
    press("cmdexacta");
    mark(1, {5, 19});
    mark(2, 18);
    press("optrace_5");
    EXPECT_EQ(marked(1), std::vector<int>{5});
    EXPECT_EQ(marked(2), std::vector<int>{18});
    EXPECT_EQ(shownPosts(1), range(1, 18));
}

// Settings item 3 holds the flag in quotes, "no" or "yes".
TEST_F(MultiTest, ReceiptToggleSwitchesAndKeepsTheFlag)
{
    showMulti();
    press("cmdonoff");
    EXPECT_EQ(text("cmdonoff"), "Receipts will not print");
    EXPECT_TRUE(textEquals(state().PrintReceipts, "no"));
    EXPECT_EQ(settingsItems()[3], "\"no\"");
    press("cmdonoff");
    EXPECT_EQ(text("cmdonoff"), "Receipts will print");
    EXPECT_EQ(settingsItems()[3], "\"yes\"");
}

// With printing off for the run nothing prints, so the toggle never says
// receipts will; it still switches and stores the flag.
TEST_F(MultiTest, WithPrintingOffTheReceiptToggleSaysReceiptsWillNotPrint)
{
    // "no" and "yes" swap and any other value stays as it is, while the caption keeps saying
    // receipts will not print.
    struct Case { const char* before; const char* after; };
    const std::vector<Case> cases = {{"no", "yes"}, {"yes", "no"}, {"maybe", "maybe"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        platform::Printer::setEnabled(false);
        state().PrintReceipts = FieldValue::text(QString::fromLatin1(c.before));
        showMulti();
        EXPECT_EQ(text("cmdonoff"), "Receipts will not print");
        press("cmdonoff");
        EXPECT_EQ(text("cmdonoff"), "Receipts will not print");
        EXPECT_TRUE(textEquals(state().PrintReceipts, QString::fromLatin1(c.after)));
        EXPECT_EQ(settingsItems()[3], QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.after)));
    }
}

// With printing on, an unrecognised flag keeps the caption "Print On" and the press leaves both
// the caption and the flag alone.
TEST_F(MultiTest, AnUnknownReceiptFlagKeepsTheDesignCaption)
{
    state().PrintReceipts = FieldValue::text(QStringLiteral("maybe"));
    showMulti();
    EXPECT_EQ(text("cmdonoff"), "Print On");
    press("cmdonoff");
    EXPECT_EQ(text("cmdonoff"), "Print On");
    EXPECT_TRUE(textEquals(state().PrintReceipts, "maybe"));
}

// Composing

TEST_F(MultiTest, BetTypeButtonsSetTypeTicksAndLineThree)
{
    struct Case {
        const char* button;
        QString code;
        bool box1, box2;
        bool lineThree;  // shown, marks kept
    };
    const Case cases[] = {
        {"cmdexacta", "EX", false, false, false}, {"cmdquinela", "Q", true, true, false},
        {"cmddouble", "DD", false, false, false}, {"cmdtrifecta", "T", false, false, true},
        {"cmdpick3", "P3", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // showMulti is called again for each case so each case starts from a fresh load.
        showMulti();
        findAndPick("s", "SMITH");
        press("cmdtrifecta");
        mark(1, 1);
        mark(2, 2);
        mark(3, 3);
        press("cmdplacebet");
        ASSERT_EQ(previewLines().size(), 1);
        for (int line = 1; line <= 3; ++line) tick(line);

        press(QString::fromLatin1(c.button));
        EXPECT_EQ(text("txttype"), c.code);
        EXPECT_EQ(ticked(1), c.box1);
        EXPECT_EQ(ticked(2), c.box2);
        EXPECT_FALSE(ticked(3));
        EXPECT_EQ(lineThreeShown(), c.lineThree);
        EXPECT_EQ(shownPosts(3).empty(), !c.lineThree);
        EXPECT_EQ(marked(1), std::vector<int>{1});
        EXPECT_EQ(marked(2), std::vector<int>{2});
        EXPECT_EQ(marked(3), c.lineThree ? std::vector<int>{3} : std::vector<int>{});
        EXPECT_TRUE(previewLines().isEmpty());
        EXPECT_EQ(text("txtthisbet"), "$0.00");
        EXPECT_EQ(state().PreviewTotal, 0);
    }
}

TEST_F(MultiTest, OnePostOnTwoLinesIsRefusedExceptForSeparateLegs)
{
    showMulti();
    press("cmdexacta");
    mark(1, 5);
    expectBox("Duplicate horse post number");
    mark(2, 5);
    EXPECT_TRUE(marked(2).empty());
    // Unmarking never asks.
    mark(1, 5);
    EXPECT_TRUE(marked(1).empty());

    press("cmddouble");
    mark(1, 5);
    mark(2, 5);
    EXPECT_EQ(marked(1), std::vector<int>{5});
    EXPECT_EQ(marked(2), std::vector<int>{5});

    // Line 3 against line 1 with no type chosen.
    press("cmdclearentries");
    mark(1, 7);
    expectBox("Duplicate horse post number");
    mark(3, 7);
    EXPECT_TRUE(marked(3).empty());
}

TEST_F(MultiTest, AmountBoxesAddClearAndShowTheirPictures)
{
    showMulti();
    struct Step {
        const char* box;
        QString shown;
        double amount;
    };
    // The box captions add their amounts and txtbetamt adds 1: 1 + 0.25 = 1.25, + 10 = 11.25, + 5
    // = 16.25, and two more ones reach 18.25. txtamt_0 clears the amount to 0.
    const Step steps[] = {
        {"txtamt_0", "$0.00", 0},   {"txtbetamt", "$1.00", 1},   {"txtamt_3", "$1.25", 1.25},
        {"txtamt_1", "$11.25", 11.25}, {"txtamt_2", "$16.25", 16.25}, {"txtamt_4", "$17.25", 17.25},
        {"txtbetamt", "$18.25", 18.25},
    };
    for (const Step& step : steps) {
        press(QString::fromLatin1(step.box));
        EXPECT_EQ(text("txtbetamt"), step.shown) << step.box;
        EXPECT_EQ(state().ComboAmount, step.amount) << step.box;
    }
    // 150 presses of $10 add $1,500 for $1,518.25, shown with a comma; after the next +1 the
    // expected text is "$1519.25" with no comma.
    for (int i = 0; i < 150; ++i) press("txtamt_1");
    EXPECT_EQ(text("txtbetamt"), "$1,518.25");
    press("txtbetamt");
    EXPECT_EQ(text("txtbetamt"), "$1519.25");
}

// The composition goes but the amount of 2 and bettor 2 stay, and with no type left a preview is
// refused again.
TEST_F(MultiTest, ClearEntriesEmptiesTheCompositionButKeepsAmountAndBettor)
{
    showMulti();
    findAndPick("s", "SMITH");
    press("cmdquinela");
    mark(1, 4);
    mark(2, 9);
    press("txtbetamt");
    press("cmdplacebet");
    press("cmdclearentries");
    EXPECT_TRUE(previewLines().isEmpty());
    EXPECT_EQ(text("txtthisbet"), "$0.00");
    EXPECT_EQ(text("txttype"), "");
    EXPECT_FALSE(ticked(1) || ticked(2) || ticked(3));
    EXPECT_TRUE(marked(1).empty() && marked(2).empty());
    EXPECT_EQ(state().ComboAmount, 2);
    EXPECT_TRUE(numberEquals(state().SelectedBettorNumber, 2));
    expectBox("Must select bet type");
    press("cmdplacebet");
}

// Previewing

TEST_F(MultiTest, PreviewIsRefusedWithoutTypeOrBettorAndKeepsTheStandingPreview)
{
    // The type is checked first and the bettor second; a refused preview leaves the preview list
    // empty.
    showMulti();
    expectBox("Must select bet type");
    press("cmdplacebet");
    press("cmdexacta");
    mark(1, 3);
    mark(2, 4);
    expectBox("Must select bettor first");
    press("cmdplacebet");
    EXPECT_TRUE(previewLines().isEmpty());

    findAndPick("s", "SMITH");
    press("cmdplacebet");
    EXPECT_EQ(previewLines(), QStringList{"EX $1.00  3, 4"});
    press("cmdclearentries");
    expectBox("Must select bet type");
    press("cmdplacebet");
    // A refused preview also resets this bet's total to $0.00.
    EXPECT_EQ(text("txtthisbet"), "$0.00");
}

TEST_F(MultiTest, PreviewExpandsTheGridIntoCombinations)
{
    showMulti();
    findAndPick("s", "SMITH");

    // A wheel on line 1.
    press("cmdexacta");
    mark(1, {3, 4});
    mark(2, 7);
    press("txtbetamt");
    press("cmdplacebet");
    EXPECT_EQ(previewLines(), (QStringList{"EX $2.00  3, 7", "EX $2.00  4, 7"}));
    EXPECT_EQ(text("txtthisbet"), "$4.00");
    EXPECT_EQ(state().PreviewTotal, 4);

    // One line boxed.
    tick(1);
    // A box on a single line is refused, and the standing preview is withdrawn.
    expectBox("Must box at least 2 lines");
    press("cmdplacebet");
    EXPECT_TRUE(previewLines().isEmpty());
    EXPECT_EQ(text("txtthisbet"), "$0.00");

    // A trifecta boxed on all three lines.
    press("cmdclearentries");
    press("cmdtrifecta");
    mark(1, 1);
    mark(2, 2);
    mark(3, 3);
    // Three boxed lines give all 3! = 6 orders. txtamt_0 clears the amount and txtbetamt adds $1
    // back, so each costs $1.00.
    for (int line = 1; line <= 3; ++line) tick(line);
    press("txtamt_0");
    press("txtbetamt");
    press("cmdplacebet");
    EXPECT_EQ(previewLines(), (QStringList{"T $1.00  1, 2, 3", "T $1.00  3, 1, 2", "T $1.00  2, 3, 1",
                                           "T $1.00  2, 1, 3", "T $1.00  3, 2, 1", "T $1.00  1, 3, 2"}));
    EXPECT_EQ(text("txtthisbet"), "$6.00");

    // A daily double past the limit keeps the first 400.
    press("cmddouble");
    press("cmdclearentries");
    press("cmddouble");
    // 19 posts on each leg give 19 × 19 = 361 combinations, and all 361 are listed.
    mark(1, range(1, 19));
    mark(2, range(1, 19));
    press("cmdplacebet");
    EXPECT_EQ(previewLines().size(), 361);
    // A quinela boxed by its button.
    press("cmdquinela");
    press("cmdclearentries");
    press("cmdquinela");
    mark(1, 4);
    mark(2, 9);
    press("cmdplacebet");
    EXPECT_EQ(previewLines(), (QStringList{"Q $1.00  4, 9", "Q $1.00  9, 4"}));
}

// Making the bet

TEST_F(MultiTest, MakingTwoBetsSavesPrintsAndListsThem)
{
    // The existing record is bettor 3's, so SMITH (bettor 2) has no prior bets and NextBet is one
    // past the file's single record.
    writeMultibets({rec(1, 2, 0, "EX", 5, 3)});
    showMulti();
    findAndPick("sm", "SMITH");
    EXPECT_EQ(text("txtname"), "SMITH");
    EXPECT_TRUE(priorLines().isEmpty());
    EXPECT_EQ(state().NextBet, 2);

    press("cmdquinela");
    mark(1, 4);
    mark(2, 9);
    press("txtbetamt");
    press("cmdplacebet");
    // Both quinela combinations are appended at $2 for bettor 2 and listed as records 2 and 3.
    press("cmdmake");
    expectMultibets({rec(1, 2, 0, "EX", 5, 3), rec(4, 9, 0, "Q", 2, 2), rec(9, 4, 0, "Q", 2, 2)});
    EXPECT_EQ(priorLines(), (QStringList{"Q  $02.00 4, 9", "Q  $02.00 9, 4"}));
    EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 3}));
    EXPECT_EQ(text("txttotprior"), "$4.00");
    EXPECT_EQ(text("txttotalbet"), "$4.00");
    EXPECT_EQ(text("txtthisbet"), "$0.00");
    EXPECT_TRUE(previewLines().isEmpty());
    // Receipts are on by default, so one receipt job is printed for the bettor.
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().lines(0),
              (QStringList{"[font MS Sans Serif 8]", "Kentucky Derby   Race3", " ", "BET SUMMARY FOR SMITH", " ",
                           "     AMT    NUMBERS", "Q  $02.00 4, 9", "Q  $02.00 9, 4", " ", "TOTAL BETS $4.00"}));

    // A second click has nothing to save.
    press("cmdmake");
    EXPECT_EQ(printer().jobs(), 1);

    // The second bet: the marks stay, line 3 comes in.
    press("cmdtrifecta");
    mark(3, 3);
    press("cmdplacebet");
    EXPECT_EQ(previewLines(), QStringList{"T $2.00  4, 9, 3"});
    press("cmdmake");
    expectMultibets({rec(1, 2, 0, "EX", 5, 3), rec(4, 9, 0, "Q", 2, 2), rec(9, 4, 0, "Q", 2, 2),
                     rec(4, 9, 3, "T", 2, 2)});
    EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(text("txttotprior"), "$6.00");
    EXPECT_EQ(text("txttotalbet"), "$6.00");
    ASSERT_EQ(printer().jobs(), 2);
    // textLines drops the font marker, so mid(5) skips the five heading lines and leaves the bet
    // lines and total.
    EXPECT_EQ(receipt(1).mid(5), (QStringList{"Q  $02.00 4, 9", "Q  $02.00 9, 4", "T  $02.00 4, 9, 3", " ",
                                              "TOTAL BETS $6.00"}));

    // Picking the bettor again lists the saved bets in the pick's form.
    pickBettor("SMITH");
    EXPECT_EQ(priorLines(), (QStringList{"Q  $02.00  4, 9", "Q  $02.00  9, 4", "T  $02.00  4, 9, 3"}));
    EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(text("txttotprior"), "$6.00");
    EXPECT_EQ(text("txttotalbet"), "$0.00");
    EXPECT_EQ(state().NextBet, 5);
}

// With the flag "no" the bet is still saved and listed, but no job is started.
TEST_F(MultiTest, WithReceiptsOffTheBetIsSavedAndNothingPrinted)
{
    state().PrintReceipts = FieldValue::text(QStringLiteral("no"));
    showMulti();
    findAndPick("j", "JONES");
    press("cmdexacta");
    mark(1, 3);
    mark(2, 5);
    press("cmdplacebet");
    press("cmdmake");
    expectMultibets({rec(3, 5, 0, "EX", 1, 3)});
    EXPECT_EQ(priorLines(), QStringList{"EX $01.00 3, 5"});
    EXPECT_EQ(printer().jobs(), 0);
}

TEST_F(MultiTest, AFailedAppendWithdrawsThePreviewAndListsWhatTheFileHolds)
{
    showMulti();
    findAndPick("s", "SMITH");
    press("cmdquinela");
    mark(1, 4);
    mark(2, 9);
    press("cmdplacebet");
    {
        // The backup's append of the first combination fails.
        FileFaultPlan plan;
        // Write step 1 is the live append and step 2 the backup append, so the live file keeps the
        // first combination at $1 while the backup stays empty.
        plan.failStep(FileStep::Write, 2);
        expectFileError("Append Bets", 61);
        press("cmdmake");
    }
    EXPECT_EQ(readFile(MultibetsPath), multibetsBytes({rec(4, 9, 0, "Q", 1, 2)}));
    EXPECT_EQ(readFile(MultibetsBackupPath), QByteArray());
    // The failed make withdraws the preview, lists only the one record the file holds and sets
    // NextBet from it.
    EXPECT_TRUE(previewLines().isEmpty());
    EXPECT_EQ(state().PreviewTotal, 0);
    EXPECT_EQ(priorLines(), QStringList{"Q  $01.00  4, 9"});
    EXPECT_EQ(state().NextBet, 2);
    EXPECT_EQ(printer().jobs(), 0);

    // The preview is gone, so a second make adds nothing.
    press("cmdmake");
    EXPECT_EQ(readFile(MultibetsPath), multibetsBytes({rec(4, 9, 0, "Q", 1, 2)}));
}

// A part record at the end of the exotic bets file (a failed append whose
// cut-back failed) is reported once, not at every pick, and stops no bet:
// the bet made cuts it away before its records are added.
TEST_F(MultiTest, APartRecordOfTheExoticFileIsToldOnceAndNoBetJoinsIt)
{
    // "3,5" with no line end is a part record: it is reported once with error 62 text and is not
    // counted.
    writeFile(MultibetsPath, multibetsBytes({rec(4, 9, 0, "Q", 1, 2)}) + "3,5");
    writeFile(MultibetsBackupPath, multibetsBytes({rec(4, 9, 0, "Q", 1, 2)}));
    showMulti();
    typeName("s");
    expectBox(" 62 Input past end of file - Multibets Race3 ends in a part record, which is not counted",
              "Multibets input");
    pickBettor("SMITH");
    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(priorLines(), QStringList{"Q  $01.00  4, 9"});
    // A second pick shows no box.
    findAndPick("s", "SMITH");
    EXPECT_EQ(dialogs().remaining(), 0) << "told once";

    press("cmdexacta");
    mark(1, 3);
    mark(2, 5);
    press("cmdplacebet");
    // The make cuts the part record away before appending, so both files end with the same two
    // whole records.
    press("cmdmake");
    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(readFile(MultibetsPath), multibetsBytes({rec(4, 9, 0, "Q", 1, 2), rec(3, 5, 0, "EX", 1, 2)}));
    EXPECT_EQ(readFile(MultibetsBackupPath), multibetsBytes({rec(4, 9, 0, "Q", 1, 2), rec(3, 5, 0, "EX", 1, 2)}));
}

TEST_F(MultiTest, AnExoticFileReadInPartRefusesTheBet)
{
    // With a line end the same text is read as a whole but short record, so the load is incomplete
    // and the make is refused with the file left byte for byte as it was.
    writeFile(MultibetsPath, multibetsBytes({rec(4, 9, 0, "Q", 1, 2)}) + "3,5\r\n");
    showMulti();
    typeName("s");
    expectFileError("Multibets input", 62);
    pickBettor("SMITH");
    EXPECT_EQ(priorLines(), QStringList{"Q  $01.00  4, 9"});
    press("cmdexacta");
    mark(1, 3);
    mark(2, 5);
    press("cmdplacebet");
    expectBox(incompleteLoadMessage(QStringLiteral("exotic bets of this race")));
    press("cmdmake");
    EXPECT_EQ(readFile(MultibetsPath), multibetsBytes({rec(4, 9, 0, "Q", 1, 2)}) + "3,5\r\n");
}

// The race button with a bettor picked

TEST_F(MultiTest, RaceButtonWithdrawsThePreviewAndListsTheNewRacesBets)
{
    // In race 5 SMITH's only bet is record 2, so after the switch NextBet becomes 3 from race 5's
    // file.
    writeField(5, defaultField());
    writeFile(QStringLiteral("C:\\Quintavel\\Multibets Race5"),
              multibetsBytes({rec(1, 2, 0, "DD", 3, 4), rec(6, 7, 0, "EX", 2, 2)}));
    writeMultibets({rec(4, 9, 0, "Q", 1, 2), rec(9, 4, 0, "Q", 1, 2)});
    showMulti();
    findAndPick("s", "SMITH");
    EXPECT_EQ(priorLines().size(), 2);
    press("cmdquinela");
    mark(1, 4);
    mark(2, 9);
    press("cmdplacebet");
    ASSERT_EQ(previewLines().size(), 2);

    press("optrace_5");
    EXPECT_TRUE(previewLines().isEmpty());
    EXPECT_EQ(text("txtthisbet"), "$0.00");
    EXPECT_EQ(priorLines(), QStringList{"EX $02.00  6, 7"});
    EXPECT_EQ(priorNumbers(), std::vector<int>{2});
    EXPECT_EQ(text("txttotprior"), "$2.00");
    EXPECT_EQ(state().NextBet, 3);
    // The composition stays; the quinela keeps its ticks.
    EXPECT_EQ(text("txttype"), "Q");
    EXPECT_TRUE(ticked(1) && ticked(2));
    // The race button withdrew the preview, so this make has nothing to save or print.
    press("cmdmake");
    EXPECT_EQ(printer().jobs(), 0);
}

// The bettor finder and the pick

TEST_F(MultiTest, FinderTypesInCapitalsAndStartsTheListAtTheText)
{
    // "123 CLUB" sorts before the capitals and "zzz" and "{BRACE" after them, in character code
    // order.
    writeRoster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}, {4, "BROWN"}, {5, "SMALL"}, {6, "123 CLUB"},
                 {7, "zzz"}, {8, "{BRACE"}});
    showMulti();
    EXPECT_EQ(listed(), (QStringList{"123 CLUB", "AnyBettor", "BROWN", "JONES", "SMALL", "SMITH", "zzz", "{BRACE"}));
    typeName("s");
    EXPECT_EQ(text("txtname"), "S");
    typeName("mi");
    EXPECT_EQ(text("txtname"), "SMI");
    // The list starts at the first name that sorts at or after the typed text, so after "SMI" it
    // starts at SMITH.
    EXPECT_EQ(listed(), (QStringList{"SMITH", "zzz", "{BRACE"}));
    // Backspace edits the box; the list waits for the next character.
    typeName("\b");
    EXPECT_EQ(text("txtname"), "SM");
    EXPECT_EQ(listed().front(), "SMITH");
    typeName("a");
    EXPECT_EQ(listed().front(), "SMALL");
    // A text after every name leaves the list as it was.
    typeName("\b\b\b");
    // "~" sorts after every name, so the list keeps its last start.
    typeName("~");
    EXPECT_EQ(text("txtname"), "~");
    EXPECT_EQ(listed().front(), "SMALL");

    // Reset and a double-click leave "A": the list starts at the first name
    // from "A" on.
    press("cmdreset");
    EXPECT_EQ(text("txtname"), "A");
    EXPECT_EQ(listed().front(), "AnyBettor");
    typeName("x");
    EXPECT_EQ(text("txtname"), "AX");
    doubleClickName();
    EXPECT_EQ(text("txtname"), "A");
    EXPECT_EQ(listed().front(), "AnyBettor");
}

// Bettor 7's records are at file positions 2 and 5, so the total is 2 + 1,234 = 1,236 and NextBet
// is 6, one past the five records.
TEST_F(MultiTest, PickListsTheBettorsRecordsWithTheirNumbers)
{
    writeRoster({{1, "AnyBettor"}, {7, "SEVEN"}, {3, "JONES"}});
    writeMultibets({rec(1, 2, 0, "EX", 1, 3), rec(5, 7, 0, "EX", 2, 7), rec(1, 2, 0, "DD", 1, 3),
                    rec(2, 3, 4, "T", 0.25, 3), rec(1, 2, 3, "P3", 1234, 7)});
    showMulti();
    findAndPick("se", "SEVEN");
    EXPECT_EQ(priorLines(), (QStringList{"EX $02.00  5, 7", "P3 $1,234.00  1, 2, 3"}));
    EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 5}));
    EXPECT_EQ(text("txttotprior"), "$1,236.00");
    EXPECT_EQ(state().NextBet, 6);
    EXPECT_EQ(state().PriorBetCount, 2);
    EXPECT_EQ(listed().front(), "SEVEN");
}

// With no exotic file for the race, the pick creates an empty live file but no backup, and NextBet
// starts at 1.
TEST_F(MultiTest, PickCreatesAMissingExoticFileWithoutItsBackup)
{
    showMulti();
    findAndPick("b", "BROWN");
    EXPECT_TRUE(priorLines().isEmpty());
    EXPECT_EQ(text("txttotprior"), "$0.00");
    EXPECT_EQ(text("txtthisbet"), "$0.00");
    EXPECT_EQ(text("txttotalbet"), "$0.00");
    EXPECT_EQ(state().NextBet, 1);
    EXPECT_TRUE(fileExists(MultibetsPath));
    EXPECT_EQ(readFile(MultibetsPath), QByteArray());
    EXPECT_FALSE(fileExists(MultibetsBackupPath));
}

// Refunding selected prior bets

TEST_F(MultiTest, ClearSelectedPriorBetsRefundsThemAndRelistsTheRest)
{
    // SMITH's bets are records 2, 3 and 4; rows 0 and 1 select records 2 and 3.
    writeMultibets({rec(1, 2, 0, "EX", 5, 3), rec(4, 9, 0, "Q", 2, 2), rec(9, 4, 0, "Q", 2, 2),
                    rec(3, 5, 0, "EX", 0.25, 2)});
    showMulti();
    findAndPick("s", "SMITH");
    ASSERT_EQ(priorNumbers(), (std::vector<int>{2, 3, 4}));
    // A bet composed and previewed meanwhile is left alone.
    press("cmdexacta");
    mark(1, 6);
    mark(2, 7);
    press("cmdplacebet");

    selectPrior({0, 1});
    press("cmdclearprior");
    // Both files are rewritten to the same two records, and the refunded slip totals 2 + 2 =
    // $4.00.
    EXPECT_EQ(readFile(MultibetsPath), QByteArray("1,2,0,\"EX\",5,3\r\n3,5,0,\"EX\",0.25,2\r\n"));
    EXPECT_EQ(readFile(MultibetsBackupPath), readFile(MultibetsPath));
    EXPECT_EQ(priorLines(), QStringList{"EX $00.25  3, 5"});
    EXPECT_EQ(priorNumbers(), std::vector<int>{2});
    EXPECT_EQ(text("txttotprior"), "$0.25");
    EXPECT_EQ(state().NextBet, 3);
    EXPECT_EQ(text("txttotalbet"), "$0.00");
    // The preview composed before the refund is kept with its $1.00 total.
    EXPECT_EQ(previewLines(), QStringList{"EX $1.00  6, 7"});
    EXPECT_EQ(text("txtthisbet"), "$1.00");
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(receipt(0), (QStringList{"Refund Bets for SMITH for Race3", " ", "Q  $02.00  4, 9", "Q  $02.00  9, 4",
                                       " ", "Total Refund $4.00"}));

    // The relisted numbers are the new positions: the last bet goes too.
    selectPrior({0});
    press("cmdclearprior");
    EXPECT_EQ(readFile(MultibetsPath), QByteArray("1,2,0,\"EX\",5,3\r\n"));
    EXPECT_TRUE(priorLines().isEmpty());
    EXPECT_EQ(text("txttotprior"), "$0.00");
    EXPECT_EQ(state().PriorBetTotal, 0);
}

TEST_F(MultiTest, ARefundOfLinesTheFileNoLongerHoldsIsRefused)
{
    writeMultibets({rec(1, 2, 0, "EX", 5, 3), rec(4, 9, 0, "Q", 2, 2)});
    showMulti();
    findAndPick("s", "SMITH");
    // Another refund took record 1 out meanwhile: SMITH's bet is record 1 now.
    writeMultibets({rec(4, 9, 0, "Q", 2, 2)});
    selectPrior({0});
    expectBox(exotic::RefundChangedMessage);
    press("cmdclearprior");
    EXPECT_EQ(readFile(MultibetsPath), multibetsBytes({rec(4, 9, 0, "Q", 2, 2)}));
    EXPECT_EQ(printer().jobs(), 0);
    EXPECT_EQ(priorLines(), QStringList{"Q  $02.00  4, 9"});
}

// The exotic bets backup cannot be replaced: the live file is put back, the
// failure is reported under the backup's title, no slip is printed and the
// lines stay, so that a second click refunds them once the backup can be
// written.
TEST_F(MultiTest, ARefundWhoseBackupCannotBeWrittenLeavesTheBetsWithNoSlip)
{
    const std::vector<MultibetRecord> bets = {rec(1, 2, 0, "EX", 5, 3), rec(4, 9, 0, "Q", 2, 2)};
    writeMultibets(bets);
    showMulti();
    findAndPick("s", "SMITH");
    selectPrior({0});
    {
        test::PathFaults faults;
        // The backup fails at once with EACCES, which the expected box shows as a permission error
        // under the backup's title.
        faults.failAfter(MultibetsBackupPath, 0, EACCES);
        expectFileError(QStringLiteral("Multibetsbackup output"), err::PermissionDenied);
        press("cmdclearprior");
    }
    EXPECT_EQ(dialogs().remaining(), 0);
    expectMultibets(bets);
    EXPECT_EQ(printer().jobs(), 0);
    EXPECT_EQ(priorLines(), QStringList{"Q  $02.00  4, 9"});

    // The faults ended with their block, so the same selection is refunded this time and one slip
    // prints.
    selectPrior({0});
    press("cmdclearprior");
    expectMultibets({bets[0]});
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_TRUE(priorLines().isEmpty());
}

// When the live file cannot be put back either, it holds the refund: the
// slip is printed for what left it, the list shows what it holds, and the
// message names the backup, which still holds the refunded bet.
TEST_F(MultiTest, ARefundWhoseLiveFileCannotBePutBackPrintsTheSlipAndNamesTheBackup)
{
    const std::vector<MultibetRecord> bets = {rec(1, 2, 0, "EX", 5, 3), rec(4, 9, 0, "Q", 2, 2),
                                              rec(9, 4, 0, "Q", 2, 2)};
    writeMultibets(bets);
    showMulti();
    findAndPick("s", "SMITH");
    selectPrior({0});
    test::PathFaults faults;
    faults.failAfter(MultibetsBackupPath, 0, EACCES);
    // The live replace steps pass and the next live write fails with EIO, so the live file is not
    // put back.
    faults.failAfter(MultibetsPath, test::ReplaceSteps, EIO);  // the replace passes, the put-back fails
    expectBox(QStringLiteral(" 70 Permission denied - Multibets Race3 was changed, but Multibetsbackup Race3 could "
                             "not be written and still holds the records from before the change."),
              QStringLiteral("Multibetsbackup output"));

    press("cmdclearprior");

    EXPECT_EQ(dialogs().remaining(), 0);
    // The live file holds the refund while the backup still holds all three records.
    EXPECT_EQ(readFile(MultibetsPath), multibetsBytes({bets[0], bets[2]}));
    EXPECT_EQ(readFile(MultibetsBackupPath), multibetsBytes(bets));
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(receipt(0), (QStringList{"Refund Bets for SMITH for Race3", " ", "Q  $02.00  4, 9", " ",
                                       "Total Refund $2.00"}));
    EXPECT_EQ(priorLines(), QStringList{"Q  $02.00  9, 4"});
}

// A backup holding more exotic bets than the live file: the pick says so
// once, a refund is refused with the same counts and changes nothing, and
// new bets are still saved to both files.
TEST_F(MultiTest, ABackupHoldingMoreExoticBetsRefusesRefundsAndTakesNewBets)
{
    const std::vector<MultibetRecord> backup = {rec(1, 2, 0, "EX", 5, 3), rec(4, 9, 0, "Q", 2, 2),
                                                rec(9, 4, 0, "Q", 2, 2)};
    const QByteArray live = multibetsBytes({backup[0], backup[1]});
    writeFile(MultibetsPath, live);
    writeFile(MultibetsBackupPath, multibetsBytes(backup));
    showMulti();
    // The live file holds 2 records and the backup 3; the load shows the notice once, and the
    // picks after it show nothing.
    expectBox(backupAheadMessage(multibetsPair(state(), 3), 2, 3, BackupAheadAt::Load), pairmsg::NoticeTitle);
    findAndPick("s", "SMITH");
    EXPECT_EQ(dialogs().remaining(), 0);
    // Picked again, the same finding is not told twice.
    findAndPick("s", "SMITH");
    ASSERT_EQ(priorLines(), QStringList{"Q  $02.00  4, 9"});

    selectPrior({0});
    // The refund is refused with the same counts of 2 and 3, and both files stay unchanged.
    expectBox(backupAheadMessage(multibetsPair(state(), 3), 2, 3, BackupAheadAt::Rewrite));
    press("cmdclearprior");
    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(readFile(MultibetsPath), live);
    EXPECT_EQ(readFile(MultibetsBackupPath), multibetsBytes(backup));
    EXPECT_EQ(printer().jobs(), 0);

    press("cmdexacta");
    mark(1, 6);
    mark(2, 7);
    press("cmdplacebet");
    press("cmdmake");
    const QByteArray made = multibetsBytes({rec(6, 7, 0, "EX", 1, 2)});
    // The new bet is appended to both files, so the backup stays one record ahead.
    EXPECT_EQ(readFile(MultibetsPath), live + made);
    EXPECT_EQ(readFile(MultibetsBackupPath), multibetsBytes(backup) + made);
}

TEST_F(MultiTest, PrintBetSheetPrintsTheBlankFormsAskedFor)
{
    showMulti();
    // The answer "2" prints two blank forms, and the second is expected to hold 65 text lines.
    dialogs().expectInput(Program, "Enter number of copies to print", "2", QStringLiteral("1"));
    press("cmdprint");
    ASSERT_EQ(printer().jobs(), 2);
    EXPECT_EQ(printer().lines(0).front(), "[font MS Sans Serif 10]");
    EXPECT_EQ(receipt(1).size(), 65);
}

// Leaving

TEST_F(MultiTest, NavigationButtonsLeaveForTheirScreens)
{
    struct Case {
        const char* button;
        std::function<bool(ui::Screen*)> isTarget;
    };
    const Case cases[] = {
        {"cmdretbets", [](ui::Screen* s) { return qobject_cast<frmsheetb*>(s) != nullptr; }},
        {"cmdaddbettor", [](ui::Screen* s) { return qobject_cast<frmbettorsb*>(s) != nullptr; }},
        {"cmdreturn", [](ui::Screen* s) { return qobject_cast<frmmenub*>(s) != nullptr; }},
        {"cmdpay", [](ui::Screen* s) { return qobject_cast<frmpaymulti*>(s) != nullptr; }},
    };
    // unloadAll after each case so the next showMulti starts fresh.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        showMulti();
        press(QString::fromLatin1(c.button));
        EXPECT_TRUE(c.isTarget(ui::ScreenManager::current()));
        ui::ScreenManager::unloadAll();
    }
}

TEST_F(MultiTest, SummaryOpensOverTheScreenWhichKeepsItsBet)
{
    showMulti();
    findAndPick("s", "SMITH");
    press("cmdexacta");
    mark(1, 3);
    mark(2, 5);
    press("cmdplacebet");
    frmmulti* screen = multi();
    // The summary opens as a window over the screen, which stays current and keeps its previewed
    // exacta and its $1 total.
    press("cmdsummary");
    EXPECT_EQ(ui::ScreenManager::current(), screen);
    ASSERT_EQ(ui::ScreenManager::windows().size(), 1);
    EXPECT_NE(qobject_cast<frmsummmulti*>(ui::ScreenManager::windows().front()), nullptr);
    EXPECT_EQ(previewLines(), QStringList{"EX $1.00  3, 5"});
    EXPECT_EQ(state().PreviewTotal, 1);
}

}  // namespace
}  // namespace qv
