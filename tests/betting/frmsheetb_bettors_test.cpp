// The bet sheet's bettor side: the finder, the pick with its prior bets,
// their deletion with the refund slip, and "Place these Bets" with its
// receipt, as the cashier sees them on the screen, on the printer and in
// the race's bets pair.
#include "betting/screens/frmsheetb.h"

#include <cerrno>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <functional>
#include <utility>
#include <vector>

#include "betting/bet_sheet.h"
#include "common/file_error.h"
#include "common/file_pair.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "platform/testing/file_faults.h"
#include "support/fault_steps.h"
#include "support/key_strokes.h"
#include "support/pair_faults.h"
#include "support/sheet_fixture.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;
using Roster = std::vector<std::pair<int, QString>>;

const Roster FiveNames = {{1, "AnyBettor"}, {2, "ALPHA"}, {3, "AZURE"}, {4, "BRAVO"}, {5, "CHARLIE"}};
const QStringList AllFive = {"ALPHA", "AZURE", "AnyBettor", "BRAVO", "CHARLIE"};

// Race 3's bets: SMITH (bettor 2) has records 2, 4 and 5, $11.00 in all.
const std::vector<BetRecord> Bets = {
    {3, 1, 1, 10},  // 1 JONES
    {2, 3, 1, 5},   // 2 SMITH, $5 to win on NORTHERN STAR
    {4, 2, 2, 3},   // 3 BROWN
    {2, 1, 3, 2},   // 4 SMITH, $2 to show on HORSE 1
    {2, 2, 2, 4},   // 5 SMITH, $4 to place on HORSE 2
};
const QStringList SmithListed = {"3  NORTHERN STAR   $05.00 Win  ", "1  HORSE 1         $02.00 Show ",
                                 "2  HORSE 2         $04.00 Place"};

const QString Race5Bets = QStringLiteral("C:\\Quintavel\\Bets Race5");
const QString Race5Backup = QStringLiteral("C:\\Quintavel\\Betsbackup Race5");

int winCell(int post) { return sheet::FirstWinCell - 1 + post; }
int placeCell(int post) { return sheet::FirstPlaceCell - 1 + post; }
int showCell(int post) { return sheet::FirstShowCell - 1 + post; }

std::vector<BetRecord> plus(std::vector<BetRecord> records, const std::vector<BetRecord>& more)
{
    records.insert(records.end(), more.begin(), more.end());
    return records;
}

struct Box {
    QString title, text;
    MsgButtons buttons;
    MsgAnswer answer;
};

class SheetBettorsTest : public test::SheetFixture {
protected:
    // A click on a cell with this bet amount.
    void betOn(int index, double amount)
    {
        state().CurrentBetAmount = amount;
        pressCell(index);
    }
    // Key presses in a grid cell, as the cashier types an amount.
    void typeInCell(int index, const QString& keys)
    {
        test::sendText(cell(index), keys);
    }
    void expectBox(const Box& box) { dialogs().expectMessage(box.title, box.text, box.buttons, box.answer); }
    void expectPlaceQuestion(MsgAnswer answer) { expectBox(placeQuestion(answer)); }
    static Box placeQuestion(MsgAnswer answer)
    {
        return {"Place Bets", "Place these bets?", MsgButtons::YesNo, answer};
    }
    std::vector<int> priorNumbers()
    {
        std::vector<int> numbers;
        auto* list = control<QListWidget>("lstpriorbets");
        for (int i = 0; i < list->count(); ++i) numbers.push_back(list->item(i)->data(Qt::UserRole).toInt());
        return numbers;
    }
    QStringList oddsTexts()
    {
        QStringList texts;
        for (int post = 1; post <= PostCount; ++post) texts << cell(oddsCell(post))->text();
        return texts;
    }
    // Every win, place, show and row-total cell, then the four totals.
    QStringList sheetTexts()
    {
        QStringList texts;
        for (int index = sheet::FirstWinCell; index < sheet::FirstOddsCell; ++index) texts << cell(index)->text();
        return texts + totals();
    }
    static QStringList emptySheet() { return QStringList(sheet::FirstOddsCell - sheet::FirstWinCell + 4, QString()); }
    static QString selectedNumber() { return state().SelectedBettorNumber.toText(); }
    // A placing's receipt, font entry first.
    static QStringList receipt(const QString& name, const QStringList& bets, const QString& total)
    {
        return QStringList{"[font Courier New 8 bold]", "Kentucky Derby   Race3", " ", "BET SUMMARY FOR ", name, " ",
                           "HORSE              BET"} +
               bets + QStringList{" ", "TOTAL BETS " + total};
    }
    // The sheet shown with these bets in race 3's pair, SMITH picked.
    void showWithSmithPicked(const std::vector<BetRecord>& records = Bets)
    {
        writeBoth(betsBytes(records));
        showSheet();
        pick("SMITH");
    }
    void setReceipts(bool on)
    {
        if (isYes(state().PrintReceipts) != on) press("cmdprint");
        ASSERT_EQ(isYes(state().PrintReceipts), on);
    }
};

// ------------------------------------------------------------ the finder

TEST_F(SheetBettorsTest, TypingListsFromTheFirstNameThatEqualsOrFollowsTheText)
{
    const Roster young = {{1, "AnyBettor"}, {2, "ADAMS"}, {3, "YOUNG"}};
    const Roster smiths = {{1, "AnyBettor"}, {2, "SMITHSONIAN"}, {3, "SMITH"}, {4, "TAYLOR"}};
    struct Case {
        const char* what;
        Roster roster;
        QString keys;
        QString box;
        QStringList listed;
    };
    const Case cases[] = {
        {"lower case typed shows upper case", FiveNames, "b", "B", {"BRAVO", "CHARLIE"}},
        {"no name begins with AN: AZURE follows it", FiveNames, "an", "AN", {"AZURE", "AnyBettor", "BRAVO", "CHARLIE"}},
        {"ANY never equals AnyBettor", FiveNames, "any", "ANY", {"AZURE", "AnyBettor", "BRAVO", "CHARLIE"}},
        {"past the last name the list stays as loaded", young, "zz", "ZZ", {"ADAMS", "AnyBettor", "YOUNG"}},
        {"past the last name the list stays as last found", young, "yz", "YZ", {"YOUNG"}},
        {"SMITHSON passes the shorter SMITH", smiths, "smithson", "SMITHSON", {"SMITHSONIAN", "TAYLOR"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRoster(c.roster);
        showSheet();

        typeName(c.keys);

        auto* box = control<ui::TextCell>("txtname");
        EXPECT_EQ(box->text(), c.box);
        EXPECT_EQ(box->cursorPosition(), c.box.size());
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(selectedNumber(), "");
    }
}

// The finder searches the roster read when the sheet was shown, sorted
// again at each key; a roster file changed since is read at the next visit.
TEST_F(SheetBettorsTest, TypingSearchesTheRosterAsLoaded)
{
    writeRoster(FiveNames);
    showSheet();
    writeRoster({{1, "AnyBettor"}, {6, "DELTA"}});
    state().BettorTable(6, 1) = FieldValue::number(7);
    state().BettorTable(6, 2) = FieldValue::text("ECHO");

    typeName("d");

    EXPECT_EQ(listed(), QStringList{"ECHO"});
    EXPECT_EQ(listedNumbers(), std::vector<int>{7});
}

TEST_F(SheetBettorsTest, BackspaceShortensTheTextWithoutSearching)
{
    writeRoster(FiveNames);
    showSheet();
    typeName("br");
    ASSERT_EQ(listed(), (QStringList{"BRAVO", "CHARLIE"}));

    typeName("\b\b");

    EXPECT_EQ(text("txtname"), "");
    EXPECT_EQ(listed(), (QStringList{"BRAVO", "CHARLIE"}));

    typeName("a");

    EXPECT_EQ(text("txtname"), "A");
    EXPECT_EQ(listed(), AllFive);
}

// Enter is a character of the text like any other: the list then starts
// after a name equal to what was typed before it.
TEST_F(SheetBettorsTest, EnterPassesOverTheNameTyped)
{
    writeRoster(FiveNames);
    showSheet();

    typeName("alpha\r");

    EXPECT_TRUE(typedPrefix().endsWith("\r"));
    EXPECT_EQ(listed(), (QStringList{"AZURE", "AnyBettor", "BRAVO", "CHARLIE"}));
    EXPECT_EQ(selectedNumber(), "");
}

TEST_F(SheetBettorsTest, ResetEmptiesTheTextAndListsEverybody)
{
    struct Case {
        const char* what;
        Roster roster;
        QStringList listed;
    };
    const Case cases[] = {
        {"the whole roster", FiveNames, AllFive},
        {"only AnyBettor", {{1, "AnyBettor"}}, {"AnyBettor"}},
        {"an empty roster", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRoster(c.roster);
        showSheet();
        typeName("c");

        press("cmdreset");

        EXPECT_EQ(text("txtname"), "");
        EXPECT_EQ(typedPrefix(), "");
        EXPECT_EQ(listed(), c.listed);
    }
}

TEST_F(SheetBettorsTest, DoubleClickSearchesFromZZZ)
{
    struct Case {
        const char* what;
        Roster roster;
        QStringList listed;
    };
    const Case cases[] = {
        {"upper-case names all come before it: the list stays", FiveNames, {"CHARLIE"}},
        {"a lower-case name follows it", {{1, "AnyBettor"}, {2, "CHARLIE"}, {3, "zed"}}, {"zed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeRoster(c.roster);
        showSheet();
        typeName("c");

        doubleClickName();

        EXPECT_EQ(text("txtname"), "ZZZ");
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(selectedNumber(), "");
    }
}

// ------------------------------------------------------------ the pick

TEST_F(SheetBettorsTest, PickingABettorListsHisBetsOfTheRace)
{
    writeBoth(betsBytes(plus(Bets, {{3, 4, 1, 1000}, {2, 4, 1, 1000}})));
    writeFile(Race5Bets, betsBytes({{2, 6, 1, 9}}));
    showSheet();
    state().AmountTotal = 3;
    state().PreviewTotal = 4;

    pick("JONES");
    pick("SMITH");

    const ProgramState& s = state();
    EXPECT_EQ(s.SelectedBettorName, "SMITH");
    EXPECT_TRUE(s.SelectedBettorNumber.isNumber());
    EXPECT_EQ(s.SelectedBettorNumber.toNumber(), 2);
    EXPECT_EQ(text("txtname"), "SMITH");
    EXPECT_EQ(listed(), QStringList{"SMITH"});
    EXPECT_EQ(priorLines(), SmithListed + QStringList{"4  HORSE 4         $1,000.00 Win  "});
    EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 4, 5, 7}));
    EXPECT_EQ(text("txttotprior"), "$1,011.00");
    EXPECT_EQ(s.PriorBetCount, 4);
    EXPECT_EQ(s.PriorBetTotal, 1011);
    EXPECT_EQ(s.AmountTotal, 0);
    EXPECT_EQ(s.PreviewTotal, 0);
}

TEST_F(SheetBettorsTest, PickingABettorWithoutBetsEmptiesTheList)
{
    showWithSmithPicked();
    ASSERT_EQ(priorLines(), SmithListed);
    press("cmdreset");

    pick("AnyBettor");

    EXPECT_TRUE(priorLines().isEmpty());
    EXPECT_EQ(text("txttotprior"), "$0.00");
    EXPECT_EQ(state().PriorBetCount, 0);
    EXPECT_EQ(state().PriorBetTotal, 0);
}

// The lines read before the bad record stay listed.
TEST_F(SheetBettorsTest, PickingReportsABetsFileThatCannotBeRead)
{
    struct Case {
        const char* what;
        QByteArray badRecord;
        int error;
    };
    const Case cases[] = {
        {"not a number", "x,y\r\n", err::TypeMismatch},
        {"a short record", "2,3\r\n", err::InputPastEndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBoth(betsBytes(Bets));
        showSheet();
        writeBoth(betsBytes({Bets[0], Bets[1]}) + c.badRecord);
        dialogs().expectMessage("Bets Input", fileErrorText(RuntimeError(c.error)), MsgButtons::OK, MsgAnswer::OK);

        pick("SMITH");

        EXPECT_EQ(dialogs().remaining(), 0);
        EXPECT_EQ(priorLines(), QStringList{SmithListed[0]});
        EXPECT_EQ(text("txttotprior"), "$5.00");
    }
}

// ------------------------------------------------------------ deleting prior bets

TEST_F(SheetBettorsTest, DeletingRemovesTheSelectedBetsFromBothFilesAndPrintsTheRefund)
{
    showWithSmithPicked();
    const QStringList odds = oddsTexts();
    selectPrior({0, 1});

    press("cmdclearprior");

    expectBoth(betsBytes({Bets[0], Bets[2], Bets[4]}));
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().lines(0), (QStringList{"[font MS Sans Serif 8]", "Refund Bets", "SMITH for  Race3", " ",
                                               SmithListed[0], SmithListed[1], " ", "Total Refund $7.00"}));
    EXPECT_EQ(priorLines(), QStringList{"HORSE 2        $04.00 Place"});
    EXPECT_EQ(priorNumbers(), std::vector<int>{3});
    EXPECT_EQ(text("txttotprior"), "$4.00");
    EXPECT_EQ(state().PriorBetCount, 1);
    EXPECT_EQ(state().PriorBetTotal, 4);
    EXPECT_EQ(oddsTexts(), odds);

    // A relisted line stands for its record in the rewritten file.
    selectPrior({0});
    press("cmdclearprior");

    expectBoth(betsBytes({Bets[0], Bets[2]}));
    ASSERT_EQ(printer().jobs(), 2);
    EXPECT_EQ(printer().textLines(1), (QStringList{"Refund Bets", "SMITH for  Race3", " ",
                                                   "HORSE 2        $04.00 Place", " ", "Total Refund $4.00"}));
    EXPECT_TRUE(priorLines().isEmpty());
    EXPECT_EQ(text("txttotprior"), "$0.00");
}

TEST_F(SheetBettorsTest, DeletingWithNothingSelectedPrintsANilRefundAndRelists)
{
    showWithSmithPicked();
    selectPrior({});

    press("cmdclearprior");

    expectBoth(betsBytes(Bets));
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().textLines(0),
              (QStringList{"Refund Bets", "SMITH for  Race3", " ", " ", "Total Refund $0.00"}));
    EXPECT_EQ(priorLines(), (QStringList{"NORTHERN STAR  $05.00 Win  ", "HORSE 1        $02.00 Show ",
                                         "HORSE 2        $04.00 Place"}));
    EXPECT_EQ(text("txttotprior"), "$11.00");
}

TEST_F(SheetBettorsTest, DeletingWithReceiptsOffLeavesTheRefundJobOpenWithoutATotal)
{
    showWithSmithPicked();
    setReceipts(false);
    selectPrior({2});

    press("cmdclearprior");

    expectBoth(betsBytes({Bets[0], Bets[1], Bets[2], Bets[3]}));
    EXPECT_EQ(printer().jobs(), 0);
    ASSERT_TRUE(Printer::jobOpen());
    Printer::endDoc();
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().textLines(0), (QStringList{"Refund Bets", "SMITH for  Race3", " ", SmithListed[2]}));
}

// A deletion that cannot be sure of what it removes removes nothing, in
// this race or another, and prints nothing.
TEST_F(SheetBettorsTest, DeletionsThatAreRefusedChangeNothing)
{
    struct Case {
        const char* what;
        std::function<void()> change;  // after SMITH's pick, before the selection
        QString title, text;
    };
    std::vector<BetRecord> tooMany = Bets;
    while (tooMany.size() < 51) tooMany.push_back({3, 5, 1, 1});
    const Case cases[] = {
        {"more bets in the file than the maximum", [&] { writeBoth(betsBytes(tooMany)); }, "Quintavel",
         "The bets file of this race holds more bets than the maximum number of bets - nothing was deleted"},
        {"a bad record after the selected one", [] { writeBoth(betsBytes(Bets) + "x,y\r\n"); }, "Bets Input",
         fileErrorText(RuntimeError(err::TypeMismatch))},
        {"a short record after the selected one", [] { writeBoth(betsBytes(Bets) + "2,3\r\n"); }, "Bets Input",
         fileErrorText(RuntimeError(err::InputPastEndOfFile))},
        {"the file changed since the listing",
         [] { writeBoth(betsBytes({Bets[1], Bets[0], Bets[2], Bets[3], Bets[4]})); }, "Quintavel",
         "The bets file has changed since the prior bets were listed - pick the bettor again; nothing was deleted"},
        // Race 5 holds the same records: only the race tells the lines apart.
        {"the lines were listed in another race", [&] { control<QAbstractButton>("optrace_5")->click(); },
         "Quintavel",
         "The selected prior bets belong to another race - pick the bettor again; nothing was deleted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::visitRace(3);
        writeBetSheetFiles();
        writeField(5, defaultField());
        writeFile(Race5Bets, betsBytes(Bets));
        writeFile(Race5Backup, betsBytes(Bets));
        showWithSmithPicked();
        c.change();
        selectPrior({0});
        const QByteArray bets = readFile(BetsPath);
        const int jobs = printer().jobs();
        dialogs().expectMessage(c.title, c.text, MsgButtons::OK, MsgAnswer::OK);

        press("cmdclearprior");

        EXPECT_EQ(dialogs().remaining(), 0);
        expectBoth(bets);
        EXPECT_EQ(readFile(Race5Bets), betsBytes(Bets));
        EXPECT_EQ(readFile(Race5Backup), betsBytes(Bets));
        EXPECT_EQ(printer().jobs(), jobs);
        EXPECT_FALSE(Printer::jobOpen());
        EXPECT_EQ(priorLines(), SmithListed);
    }
}

// A failure at any step of the rewrite leaves both files as they were (a
// failed backup puts the bets file back), prints no refund and is reported
// with the file it hit.
TEST_F(SheetBettorsTest, FailedRewriteOfTheDeletionLeavesEachFileWholeAndPrintsNothing)
{
    const QByteArray before = betsBytes(Bets);
    showSheet();
    int jobs = 0;
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            writeBoth(before);
            pick("SMITH");
            selectPrior({0});
            jobs = printer().jobs();
            if (failing) {
                dialogs().expectMessage(failing->path == BetsPath ? "Bets Output" : "Betsbackup Output",
                                        fileErrorText(RuntimeError(failing->error)), MsgButtons::OK,
                                        MsgAnswer::OK);
            }
        },
        [&] { press("cmdclearprior"); },
        [&](const test::FailedStep&, int) {
            EXPECT_EQ(dialogs().remaining(), 0);
            expectBoth(before);
            EXPECT_EQ(printer().jobs(), jobs);
            EXPECT_FALSE(Printer::jobOpen());
            EXPECT_EQ(priorLines(), SmithListed);
        });
}

// The backup of the bets file cannot be replaced: the bets file is put back,
// the failure is reported under the backup's title, no refund slip is
// printed, and picking the bettor again still lists the bet.
TEST_F(SheetBettorsTest, ADeletionWhoseBackupCannotBeWrittenLeavesTheBetWithNoSlip)
{
    showWithSmithPicked();
    selectPrior({0});
    test::PathFaults faults;
    faults.failAfter(BackupPath, 0, EACCES);
    dialogs().expectMessage("Betsbackup Output", fileErrorText(RuntimeError(err::PermissionDenied)), MsgButtons::OK,
                            MsgAnswer::OK);

    press("cmdclearprior");

    EXPECT_EQ(dialogs().remaining(), 0);
    expectBoth(betsBytes(Bets));
    EXPECT_EQ(printer().jobs(), 0);
    EXPECT_FALSE(Printer::jobOpen());
    EXPECT_EQ(priorLines(), SmithListed);
    pick("SMITH");
    EXPECT_EQ(priorLines(), SmithListed);
}

// When the bets file cannot be put back either, it is what the payoffs read:
// the refund slip is printed for the bet that left it, the relisting shows
// what it holds, and the message names the backup that still holds the bet.
TEST_F(SheetBettorsTest, ADeletionWhoseBetsFileCannotBePutBackPrintsTheSlipAndNamesTheBackup)
{
    showWithSmithPicked();
    selectPrior({0});
    test::PathFaults faults;
    faults.failAfter(BackupPath, 0, EACCES);
    faults.failAfter(BetsPath, test::ReplaceSteps, EIO);  // the replace passes, the put-back fails
    dialogs().expectMessage("Betsbackup Output",
                            " 70 Permission denied - Bets Race3 was changed, but Betsbackup Race3 could not be "
                            "written and still holds the records from before the change.",
                            MsgButtons::OK, MsgAnswer::OK);

    press("cmdclearprior");

    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(readFile(BetsPath), betsBytes({Bets[0], Bets[2], Bets[3], Bets[4]}));
    EXPECT_EQ(readFile(BackupPath), betsBytes(Bets));
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().textLines(0), (QStringList{"Refund Bets", "SMITH for  Race3", " ", SmithListed[0], " ",
                                                   "Total Refund $5.00"}));
    EXPECT_EQ(priorLines(), (QStringList{"HORSE 1        $02.00 Show ", "HORSE 2        $04.00 Place"}));
}

// A backup holding more bets than the bets file: the sheet says so when it
// shows the race, a deletion is refused with the same counts and writes and
// prints nothing, and bets are still placed into both files.
TEST_F(SheetBettorsTest, ABackupHoldingMoreBetsRefusesDeletionsAndTakesNewBets)
{
    const QByteArray live = betsBytes({Bets[0], Bets[1]});
    writeFile(BetsPath, live);
    writeFile(BackupPath, betsBytes(Bets));
    dialogs().expectMessage(pairmsg::NoticeTitle, backupAheadMessage(betsPair(state(), 3), 2, 5, BackupAheadAt::Load),
                            MsgButtons::OK, MsgAnswer::OK);
    showSheet();
    EXPECT_EQ(dialogs().remaining(), 0);
    pick("SMITH");
    ASSERT_EQ(priorLines(), QStringList{SmithListed[0]});
    selectPrior({0});
    dialogs().expectMessage("Quintavel", backupAheadMessage(betsPair(state(), 3), 2, 5, BackupAheadAt::Rewrite),
                            MsgButtons::OK, MsgAnswer::OK);

    press("cmdclearprior");

    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(readFile(BetsPath), live);
    EXPECT_EQ(readFile(BackupPath), betsBytes(Bets));
    EXPECT_EQ(printer().jobs(), 0);
    EXPECT_EQ(priorLines(), QStringList{SmithListed[0]});

    betOn(winCell(3), 5);
    expectPlaceQuestion(MsgAnswer::Yes);
    press("cmdplacebets");
    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(readFile(BetsPath), live + betsBytes({{2, 3, 1, 5}}));
    EXPECT_EQ(readFile(BackupPath), betsBytes(Bets) + betsBytes({{2, 3, 1, 5}}));
}

// A part record at the end of the bets file (a failed write whose cut-back
// failed) does not stop the sheet: the race is shown with the whole
// records, the part record is reported as a file failure and, as it is not
// counted, the backup that holds that record whole is told to be ahead. A
// bet placed then starts on a line of its own.
TEST_F(SheetBettorsTest, APartRecordOfTheBetsFileIsReportedAndNoBetJoinsIt)
{
    const QByteArray whole = betsBytes({Bets[0], Bets[1]});
    writeFile(BetsPath, whole + "4,2,");
    writeFile(BackupPath, betsBytes({Bets[0], Bets[1], Bets[2]}));
    dialogs().expectMessage("Bets Input",
                            " 62 Input past end of file - Bets Race3 ends in a part record, which is not counted",
                            MsgButtons::OK, MsgAnswer::OK);
    dialogs().expectMessage(pairmsg::NoticeTitle, backupAheadMessage(betsPair(state(), 3), 2, 3, BackupAheadAt::Load),
                            MsgButtons::OK, MsgAnswer::OK);
    showSheet();
    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(cell(oddsCell(3))->text(), " 3/ 1") << "the race's odds, from the whole records";

    pick("SMITH");
    betOn(winCell(3), 5);
    expectPlaceQuestion(MsgAnswer::Yes);
    press("cmdplacebets");
    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(readFile(BetsPath), whole + betsBytes({{2, 3, 1, 5}}));
    EXPECT_EQ(readFile(BackupPath), betsBytes({Bets[0], Bets[1], Bets[2]}) + betsBytes({{2, 3, 1, 5}}));
}

// After placing no bettor is picked any more: a line just placed is still
// deleted by its record number, also when an earlier record is the same bet.
TEST_F(SheetBettorsTest, DeletingABetJustPlacedRemovesItsOwnRecord)
{
    showWithSmithPicked();
    betOn(winCell(3), 5);
    expectPlaceQuestion(MsgAnswer::Yes);
    press("cmdplacebets");
    ASSERT_EQ(priorLines(), SmithListed + QStringList{" 3 NORTHERN STAR   $05.00 Win"});
    ASSERT_EQ(selectedNumber(), "");
    selectPrior({3});

    press("cmdclearprior");

    expectBoth(betsBytes(Bets));
    ASSERT_EQ(printer().jobs(), 2);
    EXPECT_EQ(printer().textLines(1), (QStringList{"Refund Bets", "SMITH for  Race3", " ",
                                                   " 3 NORTHERN STAR   $05.00 Win", " ", "Total Refund $5.00"}));
    EXPECT_TRUE(priorLines().isEmpty());
    EXPECT_EQ(text("txttotprior"), "$0.00");
}

// ------------------------------------------------------------ placing bets

TEST_F(SheetBettorsTest, PlacingWritesTheBetsPrintsTheReceiptAndResetsTheSheet)
{
    // Ten records before the new ones.
    const std::vector<BetRecord> ten =
        plus(Bets, {{3, 4, 1, 2}, {4, 5, 2, 2}, {3, 6, 3, 1}, {4, 7, 1, 3}, {3, 8, 2, 2}});
    showWithSmithPicked(ten);
    ASSERT_EQ(cell(oddsCell(3))->text(), " 4/ 1");
    betOn(winCell(3), 5);
    betOn(showCell(1), 2);
    ASSERT_EQ(totals(), (QStringList{"5", "", "2", "7"}));
    expectPlaceQuestion(MsgAnswer::Yes);

    press("cmdplacebets");

    expectBoth(betsBytes(plus(ten, {{2, 3, 1, 5}, {2, 1, 3, 2}})));
    const QStringList lines = SmithListed + QStringList{" 3 NORTHERN STAR   $05.00 Win", " 1 HORSE 1         $02.00 Show"};
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().lines(0), receipt("SMITH", lines, "$18.00"));
    EXPECT_EQ(priorLines(), lines);
    EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 4, 5, 11, 12}));
    EXPECT_EQ(text("txttotprior"), "$18.00");
    EXPECT_EQ(state().PriorBetCount, 5);
    EXPECT_EQ(state().PriorBetTotal, 18);
    EXPECT_EQ(sheetTexts(), emptySheet());
    EXPECT_EQ(text("txtname"), "");
    EXPECT_EQ(selectedNumber(), "");
    EXPECT_EQ(state().SelectedBettorName, "SMITH");
    // Win money on post 3 went from $5 of $20 to $10 of $25.
    EXPECT_EQ(cell(oddsCell(3))->text(), " 2/ 1");

    // A second press at once places nothing and reprints the receipt.
    press("cmdplacebets");

    expectBoth(betsBytes(plus(ten, {{2, 3, 1, 5}, {2, 1, 3, 2}})));
    ASSERT_EQ(printer().jobs(), 2);
    EXPECT_EQ(printer().lines(1), printer().lines(0));

    // The next bettor's sheet needs a pick of its own.
    betOn(winCell(4), 2);
    dialogs().expectMessage("Place Bets", "Must select bettor first.", MsgButtons::OK, MsgAnswer::OK);

    press("cmdplacebets");

    EXPECT_EQ(dialogs().remaining(), 0);
    expectBoth(betsBytes(plus(ten, {{2, 3, 1, 5}, {2, 1, 3, 2}})));
    EXPECT_EQ(rowTexts(4), (QStringList{"2", "", "", "2"}));
    EXPECT_EQ(printer().jobs(), 2);
}

// A total of 0 asks nothing and writes nothing: it prints the receipt of
// what is listed and resets the sheet, dropping amounts that add up to 0.
TEST_F(SheetBettorsTest, PlacingASheetTotalOfNothingOnlyPrintsTheReceipt)
{
    struct Case {
        const char* what;
        bool pickSmith;
        std::vector<std::pair<int, double>> clicks;
        bool receipts;
        QStringList printed;  // empty: no job
    };
    const Case cases[] = {
        {"an empty sheet", true, {}, true, receipt("SMITH", SmithListed, "$11.00")},
        {"amounts adding up to 0", true, {{winCell(1), 5}, {winCell(2), -5}}, true,
         receipt("SMITH", SmithListed, "$11.00")},
        {"receipts off", true, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBoth(betsBytes(Bets));
        showSheet();
        setReceipts(c.receipts);
        if (c.pickSmith) pick("SMITH");
        for (const auto& [index, amount] : c.clicks) betOn(index, amount);
        const int jobs = printer().jobs();

        press("cmdplacebets");

        expectBoth(betsBytes(Bets));
        if (c.printed.isEmpty()) {
            EXPECT_EQ(printer().jobs(), jobs);
            EXPECT_FALSE(Printer::jobOpen());
        } else {
            ASSERT_EQ(printer().jobs(), jobs + 1);
            EXPECT_EQ(printer().lines(jobs), c.printed);
        }
        EXPECT_EQ(sheetTexts(), emptySheet());
        EXPECT_EQ(selectedNumber(), "");
    }
}

// Nobody picked since the sheet was loaded: there is no bettor's receipt to
// print for a total of 0, and the cashier is told to pick one. The sheet
// stays as it is.
TEST_F(SheetBettorsTest, PlacingNothingWithNobodyPickedSinceTheLoadAsksForABettor)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int, double>> clicks;
        bool receipts;
    };
    const Case cases[] = {
        {"an empty sheet", {}, true},
        {"amounts adding up to 0", {{winCell(1), 5}, {winCell(2), -5}}, true},
        {"receipts off", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBoth(betsBytes(Bets));
        showSheet();
        setReceipts(c.receipts);
        for (const auto& [index, amount] : c.clicks) betOn(index, amount);
        const QStringList before = sheetTexts();
        dialogs().expectMessage("Place Bets", "Must select bettor first.", MsgButtons::OK, MsgAnswer::OK);

        press("cmdplacebets");

        EXPECT_EQ(dialogs().remaining(), 0);
        expectBoth(betsBytes(Bets));
        EXPECT_EQ(printer().jobs(), 0);
        EXPECT_FALSE(Printer::jobOpen());
        EXPECT_EQ(sheetTexts(), before);
        EXPECT_EQ(state().SelectedBettorName, "");
    }
}

// Whatever stops the placing before anything is written leaves the sheet,
// the picked bettor and the files as they were.
TEST_F(SheetBettorsTest, PlacingThatIsRefusedChangesNothing)
{
    struct Case {
        const char* what;
        bool pickSmith;
        int typedCell;  // -1: none
        QString typed;
        std::vector<Box> boxes;
    };
    const Box yes = placeQuestion(MsgAnswer::Yes);
    const auto refusal = [](const QString& title, const QString& text) {
        return Box{title, text, MsgButtons::OK, MsgAnswer::OK};
    };
    const Case cases[] = {
        {"no bettor picked", false, -1, "", {refusal("Place Bets", "Must select bettor first.")}},
        {"the cashier says no", true, -1, "", {placeQuestion(MsgAnswer::No)}},
        {"a negative amount typed", true, placeCell(4), "-3",
         {yes, refusal("Quintavel", "Bet amounts must be positive")}},
        {"an amount above the limit typed", true, showCell(4), "1234",
         {yes, refusal("Place Bets", "Bets above $1,000.00 cannot be placed")}},
        {"an amount typed on a post without a horse", true, winCell(20), "5",
         {yes, refusal("Place Bets", "Post 20 has no horse - its bets cannot be placed")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBoth(betsBytes(Bets));
        showSheet();
        if (c.pickSmith) pick("SMITH");
        betOn(winCell(3), 2);
        if (c.typedCell >= 0) typeInCell(c.typedCell, c.typed);
        const QStringList sheetBefore = sheetTexts();
        const QString picked = selectedNumber();
        const QStringList prior = priorLines();
        for (const Box& b : c.boxes) expectBox(b);

        press("cmdplacebets");

        EXPECT_EQ(dialogs().remaining(), 0);
        expectBoth(betsBytes(Bets));
        EXPECT_EQ(sheetTexts(), sheetBefore);
        EXPECT_EQ(selectedNumber(), picked);
        EXPECT_EQ(priorLines(), prior);
        EXPECT_EQ(printer().jobs(), 0);
    }
}

// A refused placing leaves the picked bettor's prior bets as they were:
// once the cell is put right, the placing adds to JONES's $10.00 and the
// receipt and the prior total say $17.00.
TEST_F(SheetBettorsTest, RefusedPlacingKeepsThePriorTotalForTheNextPlacing)
{
    struct Case {
        const char* what;
        int badCell;
        QString typed;  // typed into the bad cell; empty: `amount` clicked on it
        double amount;
        double mend;    // clicked on the bad cell to put it right
        QString title, text;
    };
    const Case cases[] = {
        {"a negative cell", placeCell(1), "", -2, 4, "Quintavel", "Bet amounts must be positive"},
        {"a cell above the limit", showCell(4), "", 1000.5, -1000.5, "Place Bets",
         "Bets above $1,000.00 cannot be placed"},
        // A click on a post without a horse empties the cell.
        {"a cell on a post without a horse", winCell(20), "5", 0, 1, "Place Bets",
         "Post 20 has no horse - its bets cannot be placed"},
    };
    const QStringList jonesListed = {"1  HORSE 1         $10.00 Win  "};
    const QStringList placedLines = {" 2 HORSE 2         $05.00 Win", " 1 HORSE 1         $02.00 Place"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBoth(betsBytes(Bets));
        showSheet();
        pick("JONES");
        ASSERT_EQ(priorLines(), jonesListed);
        ASSERT_EQ(text("txttotprior"), "$10.00");
        const int jobs = printer().jobs();
        betOn(winCell(2), 5);
        if (c.typed.isEmpty())
            betOn(c.badCell, c.amount);
        else
            typeInCell(c.badCell, c.typed);
        expectPlaceQuestion(MsgAnswer::Yes);
        dialogs().expectMessage(c.title, c.text, MsgButtons::OK, MsgAnswer::OK);

        press("cmdplacebets");

        EXPECT_EQ(dialogs().remaining(), 0);
        expectBoth(betsBytes(Bets));
        EXPECT_EQ(state().PriorBetTotal, 10);
        EXPECT_EQ(state().PriorBetCount, 1);
        EXPECT_EQ(selectedNumber(), "3");
        EXPECT_EQ(state().SelectedBettorName, "JONES");
        EXPECT_EQ(text("txttotprior"), "$10.00");

        // The cell put right: $2 to place on post 1, nothing elsewhere.
        betOn(c.badCell, c.mend);
        if (c.badCell != placeCell(1)) betOn(placeCell(1), 2);
        ASSERT_EQ(rowTexts(1), (QStringList{"", "2", "", "2"}));
        expectPlaceQuestion(MsgAnswer::Yes);

        press("cmdplacebets");

        EXPECT_EQ(dialogs().remaining(), 0);
        expectBoth(betsBytes(plus(Bets, {{3, 2, 1, 5}, {3, 1, 2, 2}})));
        ASSERT_EQ(printer().jobs(), jobs + 1);
        EXPECT_EQ(printer().lines(jobs), receipt("JONES", jonesListed + placedLines, "$17.00"));
        EXPECT_EQ(priorLines(), jonesListed + placedLines);
        EXPECT_EQ(text("txttotprior"), "$17.00");
        EXPECT_EQ(state().PriorBetTotal, 17);
        EXPECT_EQ(state().PriorBetCount, 3);
    }
}

// Amounts below $1 are not bets: they are dropped with the sheet.
TEST_F(SheetBettorsTest, PlacingSkipsATypedAmountBelowOneDollar)
{
    showWithSmithPicked();
    typeInCell(winCell(1), "0.75");
    betOn(placeCell(4), 2);
    expectPlaceQuestion(MsgAnswer::Yes);

    press("cmdplacebets");

    expectBoth(betsBytes(plus(Bets, {{2, 4, 2, 2}})));
    EXPECT_EQ(sheetTexts(), emptySheet());
}

TEST_F(SheetBettorsTest, PlacingWithReceiptsOffPrintsNothing)
{
    showWithSmithPicked();
    setReceipts(false);
    betOn(winCell(3), 5);
    expectPlaceQuestion(MsgAnswer::Yes);

    press("cmdplacebets");

    expectBoth(betsBytes(plus(Bets, {{2, 3, 1, 5}})));
    EXPECT_EQ(printer().jobs(), 0);
    EXPECT_FALSE(Printer::jobOpen());
    EXPECT_EQ(sheetTexts(), emptySheet());
}

// An append that fails part way: each bet that reached the bets file leaves
// the sheet for the prior bets, the rest stay, and a second press places
// only the rest, so that no bet is written twice. When the failed write's
// cut-back fails too, the box says the file may end in a part record, and
// the second press takes the part record away before it writes.
TEST_F(SheetBettorsTest, FailedAppendTakesOffTheSheetWhatWasSavedAndTheRestIsPlacedLater)
{
    // Win $5 on post 3, place $2 on post 1, show $3 on post 3: six writes,
    // each bet to the bets file and then to its backup.
    const std::vector<BetRecord> records = {{2, 3, 1, 5}, {2, 1, 2, 2}, {2, 3, 3, 3}};
    const int cells[] = {winCell(3), placeCell(1), showCell(3)};
    const double amounts[] = {5, 2, 3};
    const QStringList lines = {" 3 NORTHERN STAR   $05.00 Win", " 1 HORSE 1         $02.00 Place",
                               " 3 NORTHERN STAR   $03.00 Show"};
    struct Case {
        int failedWrite;
        int saved;               // bets that reached the bets file
        QString backupMissing;   // the record that did not reach the backup
        QStringList totals;
    };
    const Case cases[] = {
        {1, 0, "", {"5", "2", "3", "10"}},
        {2, 1, "Record 6 (Win $5.00 on post 3) is in the bets file but not in its backup.", {"0", "2", "3", "5"}},
        {3, 1, "", {"0", "2", "3", "5"}},
        {4, 2, "Record 7 (Place $2.00 on post 1) is in the bets file but not in its backup.", {"0", "0", "3", "3"}},
        {5, 2, "", {"0", "0", "3", "3"}},
        {6, 3, "Record 8 (Show $3.00 on post 3) is in the bets file but not in its backup.", {"0", "0", "0", "0"}},
    };
    for (const auto& [c, cutBackFails] : [&] {
             std::vector<std::pair<Case, bool>> runs;
             for (const Case& c : cases)
                 for (const bool cutBackFails : {false, true}) runs.emplace_back(c, cutBackFails);
             return runs;
         }()) {
        SCOPED_TRACE(QStringLiteral("write %1 fails%2")
                         .arg(c.failedWrite)
                         .arg(cutBackFails ? ", and its cut-back" : "")
                         .toStdString());
        showWithSmithPicked();
        for (int i = 0; i < 3; ++i) betOn(cells[i], amounts[i]);
        const int jobs = printer().jobs();
        expectPlaceQuestion(MsgAnswer::Yes);
        const QString failedPath = c.failedWrite % 2 == 1 ? BetsPath : BackupPath;
        const RuntimeError failure = cutBackFails
                                         ? RuntimeError(err::DeviceIOError).withNote(platform::Files::partRecordNote(failedPath))
                                         : RuntimeError(err::DiskFull);
        QString message = fileErrorText(failure) +
                          QStringLiteral("\n%1 bet(s) were saved and taken off the sheet; the rest are still on it.")
                              .arg(c.saved);
        if (!c.backupMissing.isEmpty()) message += "\n" + c.backupMissing;
        // Each file's append is titled by its own step.
        dialogs().expectMessage(c.failedWrite % 2 == 1 ? "Bets Append" : "Betsbackup Append", message,
                                MsgButtons::OK, MsgAnswer::OK);

        {
            platform::FileFaultPlan plan;
            plan.failStep(platform::FileStep::Write, c.failedWrite);
            if (cutBackFails) plan.alsoFailCutBack();
            press("cmdplacebets");
            ASSERT_TRUE(plan.failed());
            EXPECT_EQ(plan.log().filter(QStringLiteral("Write ")).back(), "Write " + failedPath);
        }

        EXPECT_EQ(dialogs().remaining(), 0);
        const std::vector<BetRecord> saved(records.begin(), records.begin() + c.saved);
        std::vector<BetRecord> inBackup = saved;
        if (!c.backupMissing.isEmpty()) inBackup.pop_back();
        test::FailedStep failed;
        failed.path = failedPath;
        failed.cutBackFails = cutBackFails;
        const auto failedLine = betsBytes({records[static_cast<size_t>(c.failedWrite - 1) / 2]});
        test::expectWholeOrPart(failed, BetsPath, readFile(BetsPath), betsBytes(plus(Bets, saved)), failedLine);
        test::expectWholeOrPart(failed, BackupPath, readFile(BackupPath), betsBytes(plus(Bets, inBackup)), failedLine);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(cell(cells[i])->text(), i < c.saved ? QString() : QString::number(amounts[i])) << "bet " << i;
        }
        EXPECT_EQ(totals(), c.totals);
        EXPECT_EQ(cell(rowTotalCell(3))->text(),
                  QString::number(8 - (c.saved >= 1 ? 5 : 0) - (c.saved >= 3 ? 3 : 0)));
        EXPECT_EQ(cell(rowTotalCell(1))->text(), c.saved >= 2 ? "0" : "2");
        EXPECT_EQ(priorLines(), SmithListed + lines.mid(0, c.saved));
        double savedMoney = 0;
        for (int i = 0; i < c.saved; ++i) savedMoney += amounts[i];
        EXPECT_EQ(text("txttotprior"), QStringLiteral("$%1.00").arg(11 + savedMoney));
        EXPECT_EQ(selectedNumber(), "2");
        EXPECT_EQ(printer().jobs(), jobs);

        // Again: only what is left on the sheet is placed, a part record
        // cut away first. With nothing left nothing is appended, and a part
        // record stays until the next append.
        if (c.saved < 3) expectPlaceQuestion(MsgAnswer::Yes);
        press("cmdplacebets");

        EXPECT_EQ(dialogs().remaining(), 0);
        std::vector<BetRecord> backupAtLast = inBackup;
        backupAtLast.insert(backupAtLast.end(), records.begin() + c.saved, records.end());
        failed.cutBackFails = cutBackFails && c.saved == 3;
        test::expectWholeOrPart(failed, BetsPath, readFile(BetsPath), betsBytes(plus(Bets, records)), failedLine);
        test::expectWholeOrPart(failed, BackupPath, readFile(BackupPath), betsBytes(plus(Bets, backupAtLast)),
                                failedLine);
        EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 4, 5, 6, 7, 8}));
        ASSERT_EQ(printer().jobs(), jobs + 1);
        EXPECT_EQ(printer().lines(jobs), receipt("SMITH", SmithListed + lines, "$21.00"));
        EXPECT_EQ(sheetTexts(), emptySheet());
    }
}

// The bets are saved when the receipt cannot be printed: the failure is
// reported and the sheet reset all the same.
TEST_F(SheetBettorsTest, PrinterFailingAfterTheBetsWereSavedStillResetsTheSheet)
{
    showWithSmithPicked();
    betOn(winCell(3), 5);
    expectPlaceQuestion(MsgAnswer::Yes);
    dialogs().expectMessage("Receipt", fileErrorText(RuntimeError(err::DeviceIOError)), MsgButtons::OK,
                            MsgAnswer::OK);

    {
        platform::FailingPrinter failing;
        press("cmdplacebets");
        EXPECT_EQ(failing.calls(), 1);
    }

    EXPECT_EQ(dialogs().remaining(), 0);
    expectBoth(betsBytes(plus(Bets, {{2, 3, 1, 5}})));
    EXPECT_FALSE(Printer::jobOpen());
    EXPECT_EQ(sheetTexts(), emptySheet());
    EXPECT_EQ(selectedNumber(), "");
    EXPECT_EQ(priorLines(), SmithListed + QStringList{" 3 NORTHERN STAR   $05.00 Win"});
}

// The bets are saved when their odds cannot be worked out (a horse in a
// pool that does not exist): the receipt is printed, then the failure is
// shown under "Win odds", the odds shown are left as they were and the
// sheet is reset all the same.
TEST_F(SheetBettorsTest, OddsThatCannotBeWorkedOutAfterTheBetsWereSavedAreReportedAfterTheReceipt)
{
    showWithSmithPicked();
    state().HorseTable(3, 2) = FieldValue::text(QStringLiteral("99"));
    const QStringList oddsBefore = oddsTexts();
    betOn(winCell(3), 5);
    expectPlaceQuestion(MsgAnswer::Yes);
    dialogs().expectMessage("Win odds", fileErrorText(RuntimeError(err::SubscriptOutOfRange)), MsgButtons::OK,
                            MsgAnswer::OK);
    int jobsWhileAsked = -1;
    dialogs().watch([&](const QString& asked) {
        if (asked.contains("Win odds")) jobsWhileAsked = printer().jobs();
    });

    press("cmdplacebets");

    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(jobsWhileAsked, 1) << "the failure was shown before the receipt was printed";
    expectBoth(betsBytes(plus(Bets, {{2, 3, 1, 5}})));
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().lines(0), receipt("SMITH", SmithListed + QStringList{" 3 NORTHERN STAR   $05.00 Win"}, "$16.00"));
    EXPECT_EQ(oddsTexts(), oddsBefore);
    EXPECT_EQ(sheetTexts(), emptySheet());
    EXPECT_EQ(selectedNumber(), "");
}

// The bets are saved before they are read again: a read that fails then is
// reported at once, before the receipt is printed, and the sheet is reset.
TEST_F(SheetBettorsTest, BetsSavedButNotReadAgainAreReportedBeforeTheReceipt)
{
    showWithSmithPicked();
    // The table holds the five records of the file, not a sixth.
    state().MaxBets = FieldValue::number(static_cast<double>(Bets.size()));
    state().sizeBetTables();
    betOn(winCell(3), 5);
    expectPlaceQuestion(MsgAnswer::Yes);
    dialogs().expectMessage("Bets Input", fileErrorText(RuntimeError(err::SubscriptOutOfRange)), MsgButtons::OK,
                            MsgAnswer::OK);
    int jobsWhileAsked = -1;
    dialogs().watch([&](const QString&) { jobsWhileAsked = printer().jobs(); });

    press("cmdplacebets");

    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(jobsWhileAsked, 0) << "the failure was shown after the receipt was printed";
    expectBoth(betsBytes(plus(Bets, {{2, 3, 1, 5}})));
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().lines(0), receipt("SMITH", SmithListed + QStringList{" 3 NORTHERN STAR   $05.00 Win"}, "$16.00"));
    EXPECT_EQ(sheetTexts(), emptySheet());
    EXPECT_EQ(selectedNumber(), "");
}

// The bets are read again before anything is appended; a file that cannot
// be read is reported by that read, and nothing is written.
TEST_F(SheetBettorsTest, BetsFileUnreadableBeforeTheAppendsWritesNothing)
{
    showWithSmithPicked();
    betOn(winCell(3), 5);
    const QByteArray broken = betsBytes(Bets) + "x,y\r\n";
    writeBoth(broken);
    const QStringList sheetBefore = sheetTexts();
    expectPlaceQuestion(MsgAnswer::Yes);
    dialogs().expectMessage("Bets Input", fileErrorText(RuntimeError(err::TypeMismatch)), MsgButtons::OK,
                            MsgAnswer::OK);

    press("cmdplacebets");

    EXPECT_EQ(dialogs().remaining(), 0);
    expectBoth(broken);
    EXPECT_EQ(sheetTexts(), sheetBefore);
    EXPECT_EQ(selectedNumber(), "2");
    EXPECT_EQ(priorLines(), SmithListed);
    EXPECT_EQ(printer().jobs(), 0);
}

}  // namespace
}  // namespace qv
