// The networked bet sheet: the bet sheet on the master computer's shared
// folder, driven as a cashier does, on one computer and on two taking bets
// into the same files in turn.
#include "transfer/screens/frmsheetbnw.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QListWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "betting/bet_sheet.h"
#include "betting/place_bets.h"
#include "betting/prior_bets.h"
#include "betting/screens/frmsummaryb.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/init_record.h"
#include "common/pool_colours.h"
#include "common/record_line.h"
#include "common/share_lock.h"
#include "common/state.h"
#include "exotics/screens/frmmulti.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/testing/file_faults.h"
#include "roster/screens/frmbettorsb.h"
#include "setup/screens/frmmenub.h"
#include "support/fault_steps.h"
#include "support/network_fixture.h"
#include "support/sheet_fixture.h"
#include "support/values.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;
using Roster = std::vector<std::pair<int, QString>>;

const Roster SharedRoster = {{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}, {4, "BROWN"}};
const QStringList SharedNames = {"AnyBettor", "BROWN", "JONES", "SMITH"};

// Race 1's bets on the share: SMITH (bettor 2) has records 2, 4 and 5.
const std::vector<BetRecord> Bets = {
    {3, 1, 1, 10},  // 1 JONES
    {2, 3, 1, 5},   // 2 SMITH, $5 to win on NORTHERN STAR
    {4, 2, 2, 3},   // 3 BROWN
    {2, 1, 3, 2},   // 4 SMITH, $2 to show on HORSE 1
    {2, 2, 2, 4},   // 5 SMITH, $4 to place on HORSE 2
};
const QStringList SmithListed = {"3  NORTHERN STAR   $05.00 Win  ", "1  HORSE 1         $02.00 Show ",
                                 "2  HORSE 2         $04.00 Place"};

const QString LocalData = QStringLiteral("C:\\Quintavel\\");

int winCell(int post) { return sheetCellIndex(BetKind::Win, post); }
int showCell(int post) { return sheetCellIndex(BetKind::Show, post); }

std::vector<BetRecord> plus(std::vector<BetRecord> records, const std::vector<BetRecord>& more)
{
    records.insert(records.end(), more.begin(), more.end());
    return records;
}

QByteArray rosterBytes(const Roster& bettors)
{
    QByteArray bytes;
    for (const auto& [number, name] : bettors) bytes += QStringLiteral("%1,\"%2\"\r\n").arg(number).arg(name).toLatin1();
    return bytes;
}

class NetworkSheetTest : public test::NetworkFixtureOn<test::SheetFixture> {
protected:
    static QString share(const char* name) { return shareFile(QString::fromLatin1(name)); }
    static QString sharedBets() { return share("Bets Race1"); }
    static QString sharedBackup() { return share("Betsbackup Race1"); }
    static QString sharedRoster() { return share("Bettors"); }

    void SetUp() override
    {
        NetworkFixtureOn::SetUp();
        useShare();
        writeField(1, defaultField());
        writeFile(sharedRoster(), rosterBytes(SharedRoster));
        writeShared(betsBytes(Bets));
        // This computer's own roster is not the event's while networked.
        writeRoster({{1, "AnyBettor"}, {7, "LOCAL ONLY"}});
    }

    void TearDown() override
    {
        ShareLock::setTimes(0, 0);
        lookIn(nullptr);
        NetworkFixtureOn::TearDown();
    }

    // The computer in use bets on the share: its settings file on its own
    // C: names its local folder, the program runs on race 1 of the share.
    static void useShare()
    {
        ProgramState& s = state();
        test::visitRace(1);
        s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(20);
        s.sizeCapacityTables();
        FillPoolColours(state());
        rewriteInitFile(state(), LocalData, InitReserved::Constants);
        s.DataPath = shareFile();
    }

    static void writeShared(const QByteArray& bytes)
    {
        writeFile(sharedBets(), bytes);
        writeFile(sharedBackup(), bytes);
    }
    static void expectShared(const QByteArray& bytes)
    {
        EXPECT_EQ(readFile(sharedBets()), bytes);
        EXPECT_EQ(readFile(sharedBackup()), bytes);
    }

    // The sheet as the network start loads it: hidden, among the windows.
    frmsheetbnw* loadSheet()
    {
        frmsheetbnw* sheet = ui::ScreenManager::loadHidden<frmsheetbnw>();
        lookIn(sheet);
        return sheet;
    }

    void betOn(int index, double amount)
    {
        state().CurrentBetAmount = static_cast<float>(amount);
        pressCell(index);
    }
    void expectPlaceQuestion()
    {
        dialogs().expectMessage("Place Bets", "Place these bets?", MsgButtons::YesNo, MsgAnswer::Yes);
    }
    void setReceipts(bool on)
    {
        if (isYes(state().PrintReceipts) != on) press("cmdprint");
        ASSERT_EQ(isYes(state().PrintReceipts), on);
    }
    std::vector<int> priorNumbers()
    {
        std::vector<int> numbers;
        auto* list = control<QListWidget>("lstpriorbets");
        for (int i = 0; i < list->count(); ++i) numbers.push_back(list->item(i)->data(Qt::UserRole).toInt());
        return numbers;
    }
    QStringList sheetTexts()
    {
        QStringList texts;
        for (int index = sheet::FirstWinCell; index < sheet::FirstOddsCell; ++index) texts << cell(index)->text();
        return texts + totals();
    }
    static QString selectedNumber() { return state().SelectedBettorNumber.toText(); }
    static QStringList receipt(const QString& name, const QStringList& bets, const QString& total)
    {
        return QStringList{"[font Courier New 8 bold]", "Kentucky Derby   Race1", " ", "BET SUMMARY FOR " + name, " ",
                           "HORSE              BET"} +
               bets + QStringList{" ", "TOTAL BETS " + total};
    }
};

// ------------------------------------------------------------ the screen

TEST_F(NetworkSheetTest, ControlsCarryTheNetworkedCaptionsAndTooltips)
{
    frmsheetbnw* sheet = loadSheet();
    EXPECT_EQ(sheet->windowTitle(), "Using network files as master computer");
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(ui::ScreenManager::current(), nullptr);
    // A second start finds it loaded and does not load it again.
    press("txtone_4");
    EXPECT_EQ(ui::ScreenManager::loadHidden<frmsheetbnw>(), sheet);
    EXPECT_EQ(text("txtbetamt"), "$10.00");

    struct Case { const char* name; QString text; QString tooltip; };
    const std::vector<Case> cases = {
        {"txtplus", "+", "Click to change the bet amount from plus to minus"},
        {"txtclearamt", "Clear\r\nBet\r\nAmount", "Click to set the bet amount to $0"},
        {"txtamt_64", "0.25", "Click to add this amount to the current bet"},
        {"txtamt_67", "10", "Click to add this amount to the current bet"},
        {"txtone_0", "$1", "Make bet amount $1"},
        {"Text4", "  Add To Bet Amount", ""},
        {"cmdplacebets", "Place these Bets", "Click to place bets entered on this screen"},
        {"cmdclearprior", "Clear Selected Prior Bets",
         "Delete all selected bets from the saved bet file - hold down ctrl or shift key to select multiple bets"},
        {"cmdclrentries", "Clear Sheet Entries", "Clear all bet entries"},
        {"cmdreset", "Reset Bettor List", ""},
        {"cmdprint", "Receipts will print", "Click to turn bet receipt printing on or off"},
        {"cmdbettors", "Add a Bettor", "Leave this screen to update bettor information"},
        {"cmdpay", "Pay Winners", ""},
        {"cmdmainmenu", "Return", "Return to the menu screen"},
        {"lstpriorbets", "<none>", "List of all saved bets for this bettor"},
        {"optrace_1", "1", "Click to select a race"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = control<QWidget>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(captionOf(w).value_or("<none>"), c.text);
        EXPECT_EQ(w->toolTip(), c.tooltip);
    }
    for (const char* gone : {"cmdmulti", "Command1", "cmdclrentries_1", "Text3"})
        EXPECT_EQ(sheet->findChild<QWidget*>(QString::fromLatin1(gone)), nullptr) << gone;

    auto* instructions = control<QListWidget>(QStringLiteral("List1"));
    ASSERT_EQ(instructions->count(), 8);
    EXPECT_EQ(instructions->item(0)->text(), ">Click on a Race number");
    EXPECT_EQ(instructions->item(7)->text(), ">Click \"Place these Bets\" to enter these bets!");
}

// The settings file on this computer gives everything but the data
// directory, which stays the share, and the race the program is on.
TEST_F(NetworkSheetTest, LoadShowsTheSharedRaceAndKeepsTheShareAsTheDataDirectory)
{
    ProgramState& s = state();
    s.Banner = FieldValue::text(QStringLiteral("Preakness Stakes"));
    s.PrintReceipts = FieldValue::text(QStringLiteral("no"));
    s.CurrentRace = FieldValue::number(7);
    rewriteInitFile(state(), LocalData, InitReserved::Numbered);
    test::visitRace(1);
    s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));

    loadSheet();

    EXPECT_EQ(s.DataPath, shareFile());
    EXPECT_TRUE(test::sameValue(s.CurrentRace, FieldValue::number(1)));
    EXPECT_EQ(text("txtbanner"), "Preakness Stakes");
    EXPECT_EQ(text("txtbanner1"), " Race1");
    EXPECT_EQ(text("cmdprint"), "Receipts will not print");
    EXPECT_EQ(nameBox(3)->text(), "NORTHERN STAR");
    EXPECT_EQ(nameBox(20)->text(), "");
    // $5 of the share's $15 win money is on post 3.
    EXPECT_EQ(cell(oddsCell(3))->text(), " 3/ 1");
    EXPECT_EQ(listed(), SharedNames);
    // The race's load rewrote the settings: the share, race 1.
    EXPECT_EQ(readFile(settingsFilePath(state())),
              "\"Preakness Stakes\",\"\\\\MASTER\\Qshare\\\",,\"no\",,1,0.25,1,5,10,5,50,20,\r\n");
}

TEST_F(NetworkSheetTest, RaceButtonShowsTheSharedRaceAndWritesTheShareToTheSettings)
{
    std::vector<HorseRecord> race2 = defaultField();
    race2[0].name = FieldValue::text(QStringLiteral("SEABISCUIT"));
    writeField(2, race2);
    writeFile(share("Bets Race2"), betsBytes({{3, 1, 1, 4}}));
    loadSheet();
    pick("SMITH");
    betOn(winCell(3), 2);

    control<QAbstractButton>(QStringLiteral("optrace_2"))->click();

    EXPECT_TRUE(test::sameValue(state().CurrentRace, FieldValue::number(2)));
    EXPECT_EQ(text("txtbanner1"), " Race2");
    EXPECT_EQ(nameBox(1)->text(), "SEABISCUIT");
    EXPECT_EQ(cell(oddsCell(1))->text(), " 1/ 1");
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(readFile(settingsFilePath(state())),
              "\"Kentucky Derby\",\"\\\\MASTER\\Qshare\\\",,\"yes\",,2,0.25,1,5,10,5,50,20,\r\n");
    EXPECT_EQ(state().DataPath, shareFile());
    // The pick and its list stay until the next pick.
    EXPECT_EQ(priorLines(), SmithListed);
    EXPECT_EQ(selectedNumber(), "2");
}

// The list is the share's roster as the load read it: rows another screen
// leaves in BettorTable while the sheet stays loaded are never listed.
TEST_F(NetworkSheetTest, BettorListIsTheSharedRosterAsReadAtLoad)
{
    loadSheet();
    ASSERT_EQ(listed(), SharedNames);
    ASSERT_EQ(listedNumbers(), (std::vector<int>{1, 4, 3, 2}));
    ProgramState& s = state();
    s.BettorTable(2, 1) = FieldValue::number(0);
    s.BettorTable(2, 2) = FieldValue::text(QString());
    s.BettorTable(5, 1) = FieldValue::number(9);
    s.BettorTable(5, 2) = FieldValue::text(QStringLiteral("ECHO"));

    typeName("e");
    EXPECT_EQ(text("txtname"), "E");
    EXPECT_EQ(listed(), (QStringList{"JONES", "SMITH"}));
    press("cmdreset");
    EXPECT_EQ(listed(), SharedNames);
    doubleClickName();
    EXPECT_EQ(listed(), SharedNames);

    pick("SMITH");
    EXPECT_EQ(listed(), (QStringList{"SMITH"}));
    EXPECT_EQ(selectedNumber(), "2");
    EXPECT_EQ(priorLines(), SmithListed);
    EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 4, 5}));
    EXPECT_EQ(text("txttotprior"), "$11.00");
}

// ------------------------------------------------------------ placing

TEST_F(NetworkSheetTest, PlacingAppendsToBothSharedFilesInOrderAndPrintsTheReceipt)
{
    loadSheet();
    pick("SMITH");
    // A bettor added on another computer since the load.
    writeFile(sharedRoster(), rosterBytes(SharedRoster) + rosterBytes({{5, "ADAMS"}}));
    betOn(winCell(3), 2);
    betOn(showCell(1), 5);
    expectPlaceQuestion();

    press("cmdplacebets");

    expectShared(betsBytes(plus(Bets, {{2, 3, 1, 2}, {2, 1, 3, 5}})));
    EXPECT_FALSE(fileExists(share("Qlock")));
    const QStringList lines = SmithListed + QStringList{" 3 NORTHERN STAR   $02.00 Win", " 1 HORSE 1         $05.00 Show"};
    EXPECT_EQ(priorLines(), lines);
    EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 4, 5, 6, 7}));
    EXPECT_EQ(text("txttotprior"), "$18.00");
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().lines(0), receipt("SMITH", lines, "$18.00"));
    EXPECT_EQ(sheetTexts(), QStringList(sheet::FirstOddsCell - sheet::FirstWinCell + 4, QString()));
    EXPECT_EQ(selectedNumber(), "");
    // Win money on post 3 went from $5 of $15 to $7 of $17.
    EXPECT_EQ(cell(oddsCell(3))->text(), " 2/ 1");
    // The roster read for the placing is the one the list shows from now on.
    press("cmdreset");
    EXPECT_EQ(listed(), QStringList{"ADAMS"} + SharedNames);
}

// Every cell is looked at before anything is written: a sheet with a bad
// cell anywhere writes nothing and stays as it is.
TEST_F(NetworkSheetTest, PlacingWithABadCellAnywhereWritesNothing)
{
    struct Case {
        const char* what;
        int badCell;
        double amount;
        QString title, text;
    };
    const Case cases[] = {
        {"negative show cell after a win cell", showCell(9), -1, "Quintavel", "Bet amounts must be positive"},
        {"above the limit", showCell(9), 1000.5, "Place Bets", "Bets above $1,000.00 cannot be placed"},
        {"post without a horse", winCell(20), 0, "Place Bets", "Post 20 has no horse - its bets cannot be placed"},
    };
    loadSheet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        press("cmdclrentries");
        pick("SMITH");
        betOn(winCell(3), 2);
        if (c.amount != 0) {
            betOn(c.badCell, c.amount);
        } else {
            // Typed into a cell of an empty post.
            typeInto(ui::controlName("txtnumber", c.badCell), "4");
        }
        const QStringList before = sheetTexts();
        expectPlaceQuestion();
        dialogs().expectMessage(c.title, c.text, MsgButtons::OK, MsgAnswer::OK);

        press("cmdplacebets");

        EXPECT_EQ(dialogs().remaining(), 0);
        expectShared(betsBytes(Bets));
        EXPECT_EQ(sheetTexts(), before);
        EXPECT_EQ(selectedNumber(), "2");
        EXPECT_EQ(priorLines(), SmithListed);
        EXPECT_EQ(printer().jobs(), 0);
    }
}

// The shared roster is read again, and the shared bets, before the bets
// are written; when either cannot be read the placing stops with the
// report and writes nothing. The report waits for the cashier only once the
// share's lock is let go: the other computers are not kept waiting.
TEST_F(NetworkSheetTest, PlacingStopsWhenASharedFileCannotBeReadAndReportsOnceTheLockIsLetGo)
{
    const QByteArray spoiledBets = betsBytes(Bets) + "x,1,1,2\r\n";
    struct Case {
        const char* what;
        std::function<void()> spoil;
        QString title;
        int error;
        QByteArray bets;  // the shared bets file after
    };
    const Case cases[] = {
        {"roster missing", [] { QFile::remove(hostPath(sharedRoster())); }, "Bettors input", err::FileNotFound,
         betsBytes(Bets)},
        {"a bettor number that is no number", [] { writeFile(sharedRoster(), "1,\"AnyBettor\"\r\nx,\"BAD\"\r\n"); },
         "Bettors input", err::TypeMismatch, betsBytes(Bets)},
        {"a bets record that is no number", [&] { writeFile(sharedBets(), spoiledBets); }, "Bets Input",
         err::TypeMismatch, spoiledBets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(sharedRoster(), rosterBytes(SharedRoster));
        writeShared(betsBytes(Bets));
        loadSheet();
        pick("SMITH");
        betOn(winCell(3), 2);
        c.spoil();
        const QStringList before = sheetTexts();
        expectPlaceQuestion();
        dialogs().expectMessage(c.title, fileErrorText(RuntimeError(c.error)), MsgButtons::OK, MsgAnswer::OK);
        QString lockedAtBox;
        dialogs().watch([&](const QString& asked) {
            if (fileExists(share("Qlock"))) lockedAtBox += asked;
        });

        press("cmdplacebets");

        dialogs().watch({});
        EXPECT_EQ(dialogs().remaining(), 0);
        EXPECT_TRUE(lockedAtBox.isEmpty()) << "shown while the share's lock stood: " << lockedAtBox.toStdString();
        EXPECT_EQ(readFile(sharedBets()), c.bets);
        EXPECT_EQ(readFile(sharedBackup()), betsBytes(Bets));
        EXPECT_EQ(sheetTexts(), before);
        EXPECT_EQ(selectedNumber(), "2");
        EXPECT_EQ(priorLines(), SmithListed);
        EXPECT_EQ(printer().jobs(), 0);
        EXPECT_FALSE(fileExists(share("Qlock")));
        press("cmdclrentries");
    }
}

// A failed append at any write: what reached the bets file leaves the
// sheet for the prior bets, the failure is reported with what was saved,
// and no receipt is printed.
TEST_F(NetworkSheetTest, FailedAppendIsReportedAndPrintsNoReceipt)
{
    const std::vector<BetRecord> records = {{2, 3, 1, 2}, {2, 1, 3, 5}};
    const QStringList lines = {" 3 NORTHERN STAR   $02.00 Win", " 1 HORSE 1         $05.00 Show"};
    const QString missing[] = {"Record 6 (Win $2.00 on post 3) is in the bets file but not in its backup.",
                               "Record 7 (Show $5.00 on post 1) is in the bets file but not in its backup."};
    loadSheet();
    // Writes 1 and 3 go to the bets file, 2 and 4 to the backup.
    for (int write = 1; write <= 4; ++write) {
        SCOPED_TRACE(QStringLiteral("write %1 fails").arg(write).toStdString());
        writeShared(betsBytes(Bets));
        press("cmdclrentries");
        pick("SMITH");
        betOn(winCell(3), 2);
        betOn(showCell(1), 5);
        const int jobs = printer().jobs();
        const int saved = write / 2;
        const int inBackup = (write - 1) / 2;
        expectPlaceQuestion();
        QString message = fileErrorText(RuntimeError(err::DiskFull)) +
                          QStringLiteral("\n%1 bet(s) were saved and taken off the sheet; the rest are still on it.")
                              .arg(saved);
        if (write % 2 == 0) message += "\n" + missing[saved - 1];
        // Each file's append is titled by its own step.
        dialogs().expectMessage(write % 2 == 1 ? "Bets Append" : "Betsbackup Append", message, MsgButtons::OK,
                                MsgAnswer::OK);

        {
            platform::FileFaultPlan plan;
            plan.failStep(platform::FileStep::Write, write);
            press("cmdplacebets");
            ASSERT_TRUE(plan.failed());
        }

        EXPECT_EQ(dialogs().remaining(), 0);
        EXPECT_EQ(readFile(sharedBets()), betsBytes(plus(Bets, std::vector(records.begin(), records.begin() + saved))));
        EXPECT_EQ(readFile(sharedBackup()),
                  betsBytes(plus(Bets, std::vector(records.begin(), records.begin() + inBackup))));
        EXPECT_EQ(priorLines(), SmithListed + lines.mid(0, saved));
        EXPECT_EQ(cell(winCell(3))->text(), saved >= 1 ? "" : "2");
        EXPECT_EQ(cell(showCell(1))->text(), saved >= 2 ? "" : "5");
        EXPECT_EQ(printer().jobs(), jobs);
        EXPECT_FALSE(Printer::jobOpen());
        EXPECT_EQ(selectedNumber(), "2");
        EXPECT_FALSE(fileExists(share("Qlock")));
    }
}

// ------------------------------------------------------------ refunds

TEST_F(NetworkSheetTest, RefundOfTheMiddleOfThreeRelistsTheOtherTwoAsOneAndTwo)
{
    writeShared(betsBytes({Bets[1], Bets[3], Bets[4]}));
    loadSheet();
    pick("SMITH");
    ASSERT_EQ(priorNumbers(), (std::vector<int>{1, 2, 3}));
    selectPrior({1});

    press("cmdclearprior");

    expectShared(betsBytes({Bets[1], Bets[4]}));
    EXPECT_FALSE(fileExists(share("Qlock")));
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().lines(0), (QStringList{"[font MS Sans Serif 8]", "Refund Bets", "SMITH for  Race1", " ",
                                               SmithListed[1], " ", "Total Refund $2.00"}));
    EXPECT_EQ(priorLines(), (QStringList{"NORTHERN STAR  $05.00 Win  ", "HORSE 2        $04.00 Place"}));
    EXPECT_EQ(priorNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(text("txttotprior"), "$9.00");
}

// With receipts off placing prints nothing, and a refund prints all its
// lines, its total too, but leaves the job open.
TEST_F(NetworkSheetTest, ReceiptsOffPrintNoReceiptAndLeaveTheRefundJobOpen)
{
    loadSheet();
    setReceipts(false);
    pick("SMITH");
    betOn(winCell(3), 2);
    expectPlaceQuestion();
    press("cmdplacebets");
    expectShared(betsBytes(plus(Bets, {{2, 3, 1, 2}})));
    EXPECT_EQ(printer().jobs(), 0);
    EXPECT_FALSE(Printer::jobOpen());

    pick("SMITH");
    selectPrior({3});
    press("cmdclearprior");

    expectShared(betsBytes(Bets));
    EXPECT_EQ(printer().jobs(), 0);
    ASSERT_TRUE(Printer::jobOpen());
    Printer::endDoc();
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().textLines(0), (QStringList{"Refund Bets", "SMITH for  Race1", " ",
                                                   "3  NORTHERN STAR   $02.00 Win  ", " ", "Total Refund $2.00"}));
}

// A failure at any step of the refund's rewrite leaves each shared file old
// or new, never the backup ahead of its live file, and prints nothing.
TEST_F(NetworkSheetTest, FailedRefundRewriteLeavesEachFileWholeAndPrintsNothing)
{
    const QByteArray before = betsBytes(Bets);
    const QByteArray after = betsBytes({Bets[0], Bets[2], Bets[3], Bets[4]});
    loadSheet();
    int jobs = 0;
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            writeShared(before);
            pick("SMITH");
            selectPrior({0});
            jobs = printer().jobs();
            if (failing) {
                dialogs().expectMessage(failing->path == sharedBets() ? "Bets Output" : "Betsbackup Output",
                                        fileErrorText(RuntimeError(failing->error)), MsgButtons::OK,
                                        MsgAnswer::OK);
            }
        },
        [&] { press("cmdclearprior"); },
        [&](const test::FailedStep& failed, int) {
            SCOPED_TRACE(qPrintable(failed.step));
            EXPECT_EQ(dialogs().remaining(), 0);
            const QByteArray bets = readFile(sharedBets());
            const QByteArray backup = readFile(sharedBackup());
            EXPECT_TRUE(bets == before || bets == after);
            EXPECT_TRUE(backup == before || backup == after);
            if (backup == after) {
                EXPECT_EQ(bets, after);
            }
            EXPECT_EQ(printer().jobs(), jobs);
            EXPECT_FALSE(Printer::jobOpen());
            EXPECT_EQ(priorLines(), SmithListed);
            EXPECT_FALSE(fileExists(share("Qlock")));
        });
}

// ------------------------------------------------------------ leaving

TEST_F(NetworkSheetTest, LeavingButtonsCloseTheSheetAndShowTheirScreen)
{
    struct Case { const char* button; std::function<bool(ui::Screen*)> isTarget; };
    const std::vector<Case> cases = {
        {"cmdbettors", [](ui::Screen* s) { return dynamic_cast<frmbettorsb*>(s) != nullptr; }},
        {"cmdpay", [](ui::Screen* s) { return dynamic_cast<frmpaywinnersb*>(s) != nullptr; }},
        {"cmdmainmenu", [](ui::Screen* s) { return dynamic_cast<frmmenub*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        loadSheet();
        pick("JONES");
        betOn(winCell(3), 5);

        press(QString::fromLatin1(c.button));
        processDeferredDeletes();
        lookIn(nullptr);

        EXPECT_TRUE(c.isTarget(ui::ScreenManager::current()));
        EXPECT_TRUE(ui::ScreenManager::windows().isEmpty());
        expectShared(betsBytes(Bets));
        EXPECT_EQ(readFile(sharedRoster()), rosterBytes(SharedRoster));
        ui::ScreenManager::unloadAll();
        processDeferredDeletes();
    }
}

// Kept from the design though nothing calls them.
TEST_F(NetworkSheetTest, UncalledProceduresLeaveOrCycleAnEmptyAmountTable)
{
    frmsheetbnw* sheet = loadSheet();
    ui::guarded([&] { sheet->CycleBetAmountNetworked(); });
    EXPECT_EQ(state().CurrentBetAmount, 0.0f);
    EXPECT_EQ(text("txtbetamt"), "$0.00");

    struct Case { std::function<void(frmsheetbnw*)> leave; std::function<bool(ui::Screen*)> isTarget; };
    const std::vector<Case> cases = {
        {[](frmsheetbnw* s) { s->ShowRaceSummary(); },
         [](ui::Screen* s) { return dynamic_cast<frmsummaryb*>(s) != nullptr; }},
        {[](frmsheetbnw* s) { s->ShowExoticScreen(); },
         [](ui::Screen* s) { return dynamic_cast<frmmulti*>(s) != nullptr; }},
    };
    for (const Case& c : cases) {
        frmsheetbnw* loaded = loadSheet();
        ui::guarded([&] { c.leave(loaded); });
        processDeferredDeletes();
        lookIn(nullptr);
        EXPECT_TRUE(c.isTarget(ui::ScreenManager::current()));
        EXPECT_TRUE(ui::ScreenManager::windows().isEmpty());
        ui::ScreenManager::unloadAll();
        processDeferredDeletes();
    }
}

// ------------------------------------------------------------ two computers

class TwoSheetsTest : public NetworkSheetTest {
protected:
    void SetUp() override
    {
        NetworkSheetTest::SetUp();
        sheets_[Master] = openSheet();
        useComputer(Satellite);
        useShare();
        sheets_[Satellite] = openSheet();
        on(Master);
    }

    // Each computer's sheet, open at once in this one process.
    frmsheetbnw* openSheet()
    {
        frmsheetbnw* sheet = ui::ScreenManager::openWindow<frmsheetbnw>();
        lookIn(sheet);
        return sheet;
    }
    void on(Computer c)
    {
        useComputer(c);
        lookIn(sheets_[c]);
    }

    std::array<frmsheetbnw*, 2> sheets_{};
};

// Each computer's placing reads the file as it is under the lock, so the
// record numbers follow what the other appended since its own load.
TEST_F(TwoSheetsTest, BothComputersBetInTurnIntoOneFileInOrder)
{
    on(Master);
    pick("SMITH");
    betOn(winCell(3), 2);
    expectPlaceQuestion();
    press("cmdplacebets");

    on(Satellite);
    pick("JONES");
    betOn(showCell(2), 4);
    expectPlaceQuestion();
    press("cmdplacebets");

    on(Master);
    press("cmdreset");
    pick("BROWN");
    betOn(winCell(1), 1);
    betOn(showCell(4), 3);
    expectPlaceQuestion();
    press("cmdplacebets");

    expectShared(betsBytes(plus(Bets, {{2, 3, 1, 2}, {3, 2, 3, 4}, {4, 1, 1, 1}, {4, 4, 3, 3}})));
    EXPECT_EQ(priorNumbers(), (std::vector<int>{3, 8, 9}));
    EXPECT_EQ(priorLines().mid(1), (QStringList{" 1 HORSE 1         $01.00 Win", " 4 HORSE 4         $03.00 Show"}));
    on(Satellite);
    EXPECT_EQ(priorNumbers(), (std::vector<int>{1, 7}));
    EXPECT_EQ(priorLines().last(), " 2 HORSE 2         $04.00 Show");
    // The satellite's odds count the master's bets read under the lock.
    EXPECT_EQ(cell(oddsCell(3))->text(), " 2/ 1");
    ASSERT_EQ(printer().jobs(), 3);
    EXPECT_EQ(printer().lines(1)[3], "BET SUMMARY FOR JONES");
    EXPECT_FALSE(fileExists(share("Qlock")));
}

// While another computer holds the share's lock, placing and refunding
// wait a moment, then say so and write nothing; the sheet stays as it is.
TEST_F(TwoSheetsTest, LockHeldByAnotherComputerRefusesPlacingAndRefunds)
{
    ShareLock::setTimes(50, 60000);
    on(Satellite);
    pick("SMITH");
    betOn(winCell(3), 2);
    selectPrior({0});
    const QStringList sheet = sheetTexts();
    writeFile(share("Qlock"), "MASTER");

    struct Case { const char* button; bool asks; QString title; };
    const Case cases[] = {{"cmdplacebets", true, "Place Bets"}, {"cmdclearprior", false, "Quintavel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.asks) expectPlaceQuestion();
        dialogs().expectMessage(c.title, sharelock::BusyMessage, MsgButtons::OK, MsgAnswer::OK);

        press(QString::fromLatin1(c.button));

        EXPECT_EQ(dialogs().remaining(), 0);
        expectShared(betsBytes(Bets));
        EXPECT_EQ(sheetTexts(), sheet);
        EXPECT_EQ(selectedNumber(), "2");
        EXPECT_EQ(priorLines(), SmithListed);
        EXPECT_EQ(printer().jobs(), 0);
        EXPECT_FALSE(Printer::jobOpen());
        EXPECT_EQ(readFile(share("Qlock")), "MASTER");
    }
}

// A lock that cannot be taken (a folder stands on its name, so reading the
// holder's token fails) is reported under the lock's own title, never
// under the one the file step before it left ("Bets Input" from listing
// the prior bets); nothing is written or printed and the sheet stays.
TEST_F(NetworkSheetTest, ALockThatCannotBeTakenIsReportedUnderItsOwnTitle)
{
    loadSheet();
    pick("SMITH");
    betOn(winCell(3), 2);
    selectPrior({0});
    const QStringList sheet = sheetTexts();
    makeFolder(share("Qlock"));
    const QString failed = fileErrorText(RuntimeError(err::DeviceIOError));

    struct Case { const char* button; bool asks; QString message; };
    const Case cases[] = {
        {"cmdplacebets", true, failed + "\n0 bet(s) were saved and taken off the sheet; the rest are still on it."},
        {"cmdclearprior", false, failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.asks) expectPlaceQuestion();
        dialogs().expectMessage("Shared folder lock", c.message, MsgButtons::OK, MsgAnswer::OK);

        press(QString::fromLatin1(c.button));

        EXPECT_EQ(dialogs().remaining(), 0);
        expectShared(betsBytes(Bets));
        EXPECT_EQ(sheetTexts(), sheet);
        EXPECT_EQ(priorLines(), SmithListed);
        EXPECT_EQ(printer().jobs(), 0);
    }
}

// The refusal while the lock is held leaves the picked bettor's prior bets
// as they were: placed once the lock is free, JONES's receipt and prior
// total count his $10.00 bet with the new ones.
TEST_F(NetworkSheetTest, PlacingRefusedWhileTheLockIsHeldKeepsThePriorTotalForTheNextPlacing)
{
    ShareLock::setTimes(50, 60000);
    loadSheet();
    pick("JONES");
    const QStringList jonesListed = {"1  HORSE 1         $10.00 Win  "};
    ASSERT_EQ(priorLines(), jonesListed);
    betOn(winCell(2), 5);
    betOn(sheetCellIndex(BetKind::Place, 1), 2);
    writeFile(share("Qlock"), "MASTER");
    expectPlaceQuestion();
    dialogs().expectMessage("Place Bets", sharelock::BusyMessage, MsgButtons::OK, MsgAnswer::OK);

    press("cmdplacebets");

    EXPECT_EQ(dialogs().remaining(), 0);
    expectShared(betsBytes(Bets));
    EXPECT_EQ(state().PriorBetTotal, 10);
    EXPECT_EQ(state().PriorBetCount, 1);
    EXPECT_EQ(selectedNumber(), "3");
    EXPECT_EQ(text("txttotprior"), "$10.00");

    ASSERT_TRUE(QFile::remove(hostPath(share("Qlock"))));
    expectPlaceQuestion();

    press("cmdplacebets");

    EXPECT_EQ(dialogs().remaining(), 0);
    expectShared(betsBytes(plus(Bets, {{3, 2, 1, 5}, {3, 1, 2, 2}})));
    const QStringList lines = jonesListed + QStringList{" 2 HORSE 2         $05.00 Win", " 1 HORSE 1         $02.00 Place"};
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_EQ(printer().lines(0), receipt("JONES", lines, "$17.00"));
    EXPECT_EQ(priorLines(), lines);
    EXPECT_EQ(text("txttotprior"), "$17.00");
    EXPECT_EQ(state().PriorBetTotal, 17);
    EXPECT_EQ(state().PriorBetCount, 3);
}

// A refund takes out only the records the cashier saw listed. Records the
// other computer appended since are kept; when the other computer's refund
// has moved the listed records, nothing is taken out.
TEST_F(TwoSheetsTest, RefundAfterTheOtherComputerChangedTheFileLosesNothing)
{
    on(Master);
    pick("SMITH");
    on(Satellite);
    pick("JONES");
    betOn(winCell(5), 6);
    expectPlaceQuestion();
    press("cmdplacebets");
    const std::vector<BetRecord> appended = plus(Bets, {{3, 5, 1, 6}});
    ASSERT_EQ(readFile(sharedBets()), betsBytes(appended));

    // The master refunds SMITH's record 4, listed before the append.
    on(Master);
    selectPrior({1});
    press("cmdclearprior");
    const std::vector<BetRecord> refunded = {Bets[0], Bets[1], Bets[2], Bets[4], {3, 5, 1, 6}};
    expectShared(betsBytes(refunded));
    EXPECT_EQ(priorNumbers(), (std::vector<int>{2, 4}));

    // The satellite's list of JONES still says records 1 and 6, which the
    // master's rewrite moved to 1 and 5.
    on(Satellite);
    pick("JONES");
    ASSERT_EQ(priorNumbers(), (std::vector<int>{1, 5}));
    on(Master);
    pick("SMITH");
    selectPrior({0});
    press("cmdclearprior");
    const std::vector<BetRecord> afterMaster = {Bets[0], Bets[2], Bets[4], {3, 5, 1, 6}};
    expectShared(betsBytes(afterMaster));
    on(Satellite);
    selectPrior({1});
    const int jobs = printer().jobs();
    dialogs().expectMessage("Quintavel", prior::ChangedMessage, MsgButtons::OK, MsgAnswer::OK);

    press("cmdclearprior");

    EXPECT_EQ(dialogs().remaining(), 0);
    expectShared(betsBytes(afterMaster));
    EXPECT_EQ(printer().jobs(), jobs);
    EXPECT_FALSE(Printer::jobOpen());
    EXPECT_EQ(priorNumbers(), (std::vector<int>{1, 5}));
}

}  // namespace
}  // namespace qv
