/*
 * Tests for the bet sheet screen, driven through the SheetFixture helpers. Each test writes the
 * files the screen reads and sets ProgramState before showSheet, because loading the sheet reads
 * the settings, horses, bets and roster files. It then presses controls by name, types into cells
 * and checks cell texts, totals, state fields and the bytes of the files. Any message a step
 * should raise is scripted on dialogs() before that step and checked with verifyDone after it.
 * forEachFailedStep reruns a setup, action and check for each failing file step that its filter
 * accepts.
 */
#include "betting/screens/frmsheetb.h"

#include <QAbstractButton>
#include <QFile>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "betting/bet_sheet.h"
#include "betting/place_bets.h"
#include "betting/screens/frmsummaryb.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/init_record.h"
#include "common/pool_colours.h"
#include "common/state.h"
#include "exotics/screens/frmmulti.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/printer.h"
#include "roster/screens/frmbettorsb.h"
#include "setup/screens/frmmenub.h"
#include "support/fault_steps.h"
#include "support/sheet_fixture.h"
#include "support/values.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// Race 5 files that the race-button tests write directly. They are compared byte for byte
// afterwards to show that showing a race only reads them.
const QString Race5Horses = QStringLiteral("C:\\Quintavel\\Horses Race5");
const QString Race5Bets = QStringLiteral("C:\\Quintavel\\Bets Race5");
const QString Race5Backup = QStringLiteral("C:\\Quintavel\\Betsbackup Race5");

// Builds a horse record from four strings, in the order post, pool, number, name. Each string is
// wrapped as a text FieldValue, so even numeric-looking posts and pools are text here.
HorseRecord horse(const QString& post, const QString& pool, const QString& number, const QString& name)
{
    return HorseRecord{FieldValue::text(post), FieldValue::text(pool), FieldValue::text(number), FieldValue::text(name)};
}

// Race 5: pools 0 to 3 with posts 2 and 4 coupled, an empty post of the
// race-card import (post 5) and "RACE5 HORSE k" on the other posts.
std::vector<HorseRecord> race5Field()
{
    std::vector<HorseRecord> field;
    for (int post = 1; post <= PostCount; ++post) {
        const QString k = QString::number(post);
        // Every post starts in pool 0. That is why the unlisted posts 9 and 21 show pool 0's
        // colour (Cyan) in the race-button test.
        field.push_back(horse(k, "0", k, QStringLiteral("RACE5 HORSE ") + k));
    }
    field[0] = horse("1", "0", "1", "SEABISCUIT");
    field[1] = horse("2", "1", "2", "WAR ADMIRAL");
    field[2] = horse("3", "2", "3", "WHIRLAWAY");
    // Post 4 shares pool "1" with post 2. Win money on post 2 therefore gives post 4 the same " 1/
    // 1" odds, and its number "2A" is shown as written.
    field[3] = horse("4", "1", "2A", "STABLEMATE");
    // An empty number with the name "zzz": the sheet shows both the number and the name box empty
    // but still colours the box by pool 0.
    field[4] = horse("5", "0", "", "zzz");
    field[5] = horse("6", "3", "6", "CITATION");
    return field;
}

// The 4th item of the settings record, as written.
QByteArray settingsItem4(const QByteArray& line)
{
    // Splits on every comma and returns an empty array when there are fewer than four items.
    // Quotes are kept: for a line starting "\"Preakness Stakes\",\"C:\\Quintavel\\\",,\"no\"" the
    // result is "\"no\"" with its quotes.
    const QList<QByteArray> items = line.split(',');
    return items.size() > 3 ? items[3] : QByteArray();
}

// Adds the readers and scripting helpers shared by the tests below to the sheet fixture.
class SheetScreenTest : public test::SheetFixture {
protected:
    // The background of a name box; none while it has the default one.
    std::optional<std::uint32_t> nameColour(int post)
    {
        ui::TextCell* b = nameBox(post);
        // WA_SetPalette is set only once a palette has been set on the widget. A name box that was
        // never coloured therefore reads as nullopt rather than as the default Base colour.
        if (!b->testAttribute(Qt::WA_SetPalette)) return std::nullopt;
        // Masking to the low 24 bits drops the alpha byte of the QRgb so the result compares
        // directly with the colours:: constants.
        return b->palette().color(QPalette::Base).rgb() & 0xFFFFFFu;
    }

    QColor textColour(const char* name)
    {
        // Reads the Text role, which is what turns red or black on the sign box and the amount
        // box.
        return control<QWidget>(QString::fromLatin1(name))->palette().color(QPalette::Text);
    }

    QStringList oddsTexts()
    {
        QStringList odds;
        // One entry per post, so an all-empty result has PostCount empty strings.
        for (int post = 1; post <= PostCount; ++post) odds << cell(oddsCell(post))->text();
        return odds;
    }

    // How many of the amount and row-total cells (21 to 104) are not empty.
    int filledAmountCells()
    {
        int filled = 0;
        // The range stops before the odds cells and covers 84 cells: the win, place and show
        // amounts and the row totals. Number cells and odds cells are left out, so typed odds
        // never count as filled.
        for (int index = sheet::FirstWinCell; index < sheet::FirstOddsCell; ++index)
            filled += !cell(index)->text().isEmpty();
        return filled;
    }

    // Win money on race 5: 2 on post 1, 6 on post 2 (pool 1 with post 4),
    // and a place bet that counts for no odds.
    static QByteArray race5Bets()
    {
        // Only the two win bets feed the odds. In the race-button test they give post 1 " 4/ 1"
        // and posts 2 and 4 " 1/ 1", while post 3's place bet leaves its odds cell empty.
        return betsBytes({{2, 1, BetKind::Win, 2}, {3, 2, BetKind::Win, 6}, {4, 3, BetKind::Place, 5}});
    }

    // The settings line the program writes for the current state, with the constant items. Tests
    // compare the file with it after any action that rewrites the settings.
    static QByteArray settingsLine() { return initRecordLine(state(), state().DataPath, InitReserved::Constants); }

    // True while the current screen is the sheet. It is used to show that a failed load stays on
    // the sheet instead of leaving it.
    static bool onSheet() { return dynamic_cast<frmsheetb*>(ui::ScreenManager::current()) != nullptr; }

    void expectReport(const QString& title, int error)
    {
        // Scripts one OK-only message whose title is the file context and whose text is the file
        // error text for that code. It must be called before the action that raises it, and
        // verifyDone confirms it was shown.
        dialogs().expectMessage(title, fileErrorText(RuntimeError(error)), MsgButtons::OK, MsgAnswer::OK);
    }
};

TEST_F(SheetScreenTest, ControlsCarryTheirCaptionsTooltipsAndLocks)
{
    // Checks the fixed captions, tooltips, instruction lines and which cells accept typing.
    frmsheetb* sheet = showSheet();
    EXPECT_EQ(sheet->windowTitle(), "Bet Sheet using local files");

    struct Case { const char* name; QString text; QString tooltip; };
    const std::vector<Case> cases = {
        {"lblnum", "NUM", "Number that the horse is wearing"},
        {"Label9", "ODDS", "Odds of this horse coming in first based on total win bets vs all bets"},
        {"txtplus", "+", "Click to change the bet amount from plus to minus and back"},
        {"txtbetamt", "$1.00", "Click to increase this amount by $1"},
        {"txtclearamt", "Clear Bet\r\nAmount", "Click to set the bet amount to $0"},
        {"txtone_5", "$20", "Make bet amount $20"},
        {"txtamt_66", "5", "Click to add this amount to the current bet"},
        {"cmdplacebets", "Place these Bets", "Click to place bets entered on this screen"},
        {"cmdprint", "Receipts will print", "Click to turn bet receipt printing on or off"},
        {"cmdclrentries_1", "Clear Sheet Entries", "Clear all bet entries"},
        {"cmdbettors", "Add a Bettor", "Leave this screen to update bettor information"},
        {"cmdmulti", "Multi Bets", "Handle Trifecta,Daily Double, Quinela, etc type bets"},
        {"Command1", "Summary", "Display a summary of all bets for this race"},
        {"cmdmainmenu", "Return", "Return to the menu screen"},
        {"optrace_1", "1", "Click to select a race"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = control<QWidget>(QString::fromLatin1(c.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(captionOf(w).value_or("<none>"), c.text);
        EXPECT_EQ(w->toolTip(), c.tooltip);
    }

    auto* instructions = control<QListWidget>(QStringLiteral("List1"));
    QStringList lines;
    // Collects the instruction list in display order. The second instruction is split over two
    // items, so the comparison is by item and not by sentence.
    for (int i = 0; i < instructions->count(); ++i) lines << instructions->item(i)->text();
    EXPECT_EQ(lines, (QStringList{
                         ">Click on a Race number",
                         ">Click on a bettor or enter the first few characters of the bettor's-",
                         " last name and press enter to find the bettor",
                         ">Set the current bet amount",
                         ">Click on \"+\" or \"-\" to change the sign of the bet amount",
                         ">Click in win, place, show columns to place bets",
                         ">Collect total bet",
                         ">Click \"Place these Bets\" to enter these bets!",
                     }));

    // Amounts and odds take typing; numbers, names and totals do not.
    for (int index = 0; index < sheet::CellCount; ++index) {
        SCOPED_TRACE(index);
        // Only the win, place and show amounts and the odds accept typing. Number cells, before
        // FirstWinCell, and row totals, from FirstRowTotal up to FirstOddsCell, are locked.
        const bool typed =
            (index >= sheet::FirstWinCell && index < sheet::FirstRowTotal) || index >= sheet::FirstOddsCell;
        EXPECT_EQ(cell(index)->locked(), !typed);
    }
    // Name boxes and the four column totals are locked too, so totals change only through clicks.
    for (int post = 1; post <= PostCount; ++post) EXPECT_TRUE(nameBox(post)->locked()) << post;
    for (const char* total : {"txtwintot", "txtplacetot", "txtshowtot", "txttotaltot"})
        EXPECT_TRUE(control<ui::TextCell>(QString::fromLatin1(total))->locked()) << total;
}

// The settings file gives everything but the data directory and the race;
// the race the program is on is shown and written back with the rest.
TEST_F(SheetScreenTest, LoadTakesTheSettingsFileButKeepsTheRaceAndShowsIt)
{
    ProgramState& s = state();
    // These values are written to the settings file together with race 7 and another data
    // directory. The state is then changed after the write, so each field the load takes from the
    // file shows up as the written value.
    s.Banner = FieldValue::text(QStringLiteral("Preakness Stakes"));
    s.PrintReceipts = FieldValue::text(QStringLiteral("no"));
    s.RoundIndex = FieldValue::number(2);
    s.CurrentRace = FieldValue::number(7);
    s.MaxBets = FieldValue::number(40);
    rewriteInitFile(state(), QStringLiteral("C:\\Elsewhere\\"), InitReserved::Numbered);
    // visitRace(3) sets the race after the file was written. The load must keep race 3, not the
    // file's race 7.
    test::visitRace(3);
    s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
    s.RoundIndex = FieldValue::number(5);
    s.MaxBets = FieldValue::number(50);

    showSheet();

    EXPECT_EQ(text("txtbanner"), "Preakness Stakes");
    EXPECT_EQ(text("txtbanner1"), " Race3");
    EXPECT_EQ(text("cmdprint"), "Receipts will not print");
    // Race 3 from the program and MaxBets 40 and round 2 from the file, while DataPath keeps its
    // own value and ignores the file's C:\Elsewhere\.
    EXPECT_TRUE(test::sameValue(s.CurrentRace, FieldValue::number(3)));
    EXPECT_TRUE(test::sameValue(s.MaxBets, FieldValue::number(40)));
    EXPECT_TRUE(test::sameValue(s.RoundIndex, FieldValue::number(2)));
    EXPECT_EQ(s.DataPath, "C:\\Quintavel\\");
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optrace_3"))->isChecked());

    // The race button's action rewrote the file: race 3, this data directory
    // and the constant items 7 to 11.
    EXPECT_EQ(readFile(settingsFilePath(state())),
              "\"Preakness Stakes\",\"C:\\Quintavel\\\",,\"no\",2,3,0.25,1,5,10,5,40,20,\r\n");

    const QStringList addTexts = {text("txtamt_64"), text("txtamt_65"), text("txtamt_66"), text("txtamt_67")};
    EXPECT_EQ(addTexts, (QStringList{"0.25", "1", "5", "10"}));
    // Each load resets the amount to 1 with a black "+", whatever amount and sign were left
    // before.
    EXPECT_EQ(s.CurrentBetAmount, 1.0f);
    EXPECT_EQ(text("txtbetamt"), "$1.00");
    EXPECT_EQ(text("txtplus"), "+");
    EXPECT_EQ(textColour("txtplus"), QColor(Qt::black));

    // Posts come from the fixture's race 3 field. No amount cells or totals are filled on load.
    EXPECT_EQ(nameBox(3)->text(), "NORTHERN STAR");
    EXPECT_EQ(cell(0)->text(), "1");
    EXPECT_EQ(nameBox(20)->text(), "");
    EXPECT_EQ(filledAmountCells(), 0);
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));
}

// A fresh visit has no bettor picked, also when the settings file stops
// the load: "Place these Bets" with nothing on the sheet reprints the
// picked bettor's receipt, which must not be a bettor of an earlier visit.
TEST_F(SheetScreenTest, LoadForgetsTheBettorOfAnEarlierVisit)
{
    // Runs twice: once with a normal load and once with a settings file that stops the load early.
    // The bettor must be cleared in both runs.
    for (const bool settingsRead : {true, false}) {
        SCOPED_TRACE(settingsRead ? "settings read" : "settings missing");
        ProgramState& s = state();
        // A bettor and prior-bet count and total left over from an earlier visit.
        s.SelectedBettorNumber = FieldValue::number(4);
        s.SelectedBettorName = QStringLiteral("BROWN");
        s.PriorBetCount = 3;
        s.PriorBetTotal = 17.5;
        if (!settingsRead) {
            // Removing the settings file makes the load report FileNotFound under the "Menu"
            // context set just before.
            QFile::remove(hostPath(settingsFilePath(state())));
            setFileContext(QStringLiteral("Menu"));
            expectReport("Menu", err::FileNotFound);
        }

        showSheet();
        dialogs().verifyDone();

        // The bettor number becomes an empty text value, not the number 0.
        EXPECT_TRUE(test::sameValue(s.SelectedBettorNumber, FieldValue::text(QString())));
        EXPECT_EQ(s.SelectedBettorName, "");
        EXPECT_EQ(s.PriorBetCount, 0);
        EXPECT_EQ(s.PriorBetTotal, 0);

        // No receipt of BROWN's: nobody is picked on this visit yet.
        const int jobs = printer().jobs();
        dialogs().expectMessage("Place Bets", "Must select bettor first.", MsgButtons::OK, MsgAnswer::OK);
        press("cmdplacebets");
        dialogs().verifyDone();
        EXPECT_EQ(printer().jobs(), jobs);
    }
}

TEST_F(SheetScreenTest, LoadStopsAtASettingsFileThatCannotBeRead)
{
    struct Case { const char* name; std::optional<QByteArray> file; int error; };
    // "short" has only four items, so reading the rest of the record runs past the end of the
    // file.
    const std::vector<Case> cases = {
        {"missing", std::nullopt, err::FileNotFound},
        {"short", QByteArray("\"Kentucky Derby\",\"C:\\Quintavel\\\",,\"yes\"\r\n"), err::InputPastEndOfFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(hostPath(settingsFilePath(state())));
        // The missing case writes nothing, so the file is absent when the sheet loads.
        if (c.file) writeFile(settingsFilePath(state()), *c.file);
        setFileContext(QStringLiteral("Menu"));
        expectReport("Menu", c.error);

        showSheet();
        dialogs().verifyDone();

        // The sheet still opens but stays empty: no bettors, horses, amount, add amounts, race
        // caption or checked race.
        ASSERT_TRUE(onSheet());
        EXPECT_EQ(listed(), QStringList());
        EXPECT_EQ(nameBox(3)->text(), "");
        EXPECT_EQ(cell(2)->text(), "");
        EXPECT_EQ(text("txtbetamt"), "");
        EXPECT_EQ(text("txtamt_64"), "");
        EXPECT_EQ(text("txtbanner1"), "");
        EXPECT_FALSE(control<QRadioButton>(QStringLiteral("optrace_3"))->isChecked());
        // The settings file is left as it was. In the missing case the expected value is the
        // fixture's "<missing>" marker, so the load must not create the file.
        EXPECT_EQ(readFile(settingsFilePath(state())), c.file.value_or("<missing>"));
    }
}

TEST_F(SheetScreenTest, BettorListIsInCharacterCodeOrderWithTheBettorNumbers)
{
    // Bettor 0 and the bettor with an empty name are not listed.
    writeRoster({{1, "AnyBettor"}, {7, "BRAVO"}, {0, "GHOST"}, {5, "AZURE"}, {6, ""}, {9, "ALPHA"}});

    showSheet();

    // The order is by character code, not by case-folded text: "AZURE" comes before "AnyBettor"
    // because 'Z' (0x5A) is below 'n' (0x6E).
    EXPECT_EQ(listed(), (QStringList{"ALPHA", "AZURE", "AnyBettor", "BRAVO"}));
    // Each listed name keeps its own bettor number, in the sorted order.
    EXPECT_EQ(listedNumbers(), (std::vector<int>{9, 5, 1, 7}));
}

TEST_F(SheetScreenTest, MissingRosterListsNobodyAndIsNotCreated)
{
    QFile::remove(hostPath(BettorsPath));

    showSheet();  // no message: nothing is scripted

    EXPECT_EQ(listed(), QStringList());
    // The load reads the roster only and must not create it. The horses still load, as the next
    // line shows.
    EXPECT_FALSE(fileExists(BettorsPath));
    EXPECT_EQ(nameBox(3)->text(), "NORTHERN STAR");
}

TEST_F(SheetScreenTest, NoCurrentRaceShowsRaceOne)
{
    std::vector<HorseRecord> field = defaultField();
    field[0].name = FieldValue::text(QStringLiteral("FIRST RACE HORSE"));
    writeField(1, field);
    // With no current race, the load shows race 1 and records it.
    state().CurrentRace = FieldValue::empty();

    showSheet();

    EXPECT_TRUE(test::sameValue(state().CurrentRace, FieldValue::number(1)));
    EXPECT_EQ(text("txtbanner1"), " Race1");
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("optrace_1"))->isChecked());
    EXPECT_EQ(nameBox(1)->text(), "FIRST RACE HORSE");
    EXPECT_EQ(readFile(settingsFilePath(state())), settingsLine());
    // In the written line, race 1 is the item just before the add amounts 0.25, 1, 5 and 10.
    EXPECT_TRUE(readFile(settingsFilePath(state())).contains(",1,0.25,1,5,10,5,"));
}

// Each click adds the amount to the cell, its column's total, its row's
// total and the sheet's total.
TEST_F(SheetScreenTest, CellClickAddsTheAmountToTheCellAndItsTotals)
{
    struct Case { const char* name; int kind; int columnTotal; };
    const std::vector<Case> cases = {
        {"win", BetKind::Win, 0},
        {"place", BetKind::Place, 1},
        {"show", BetKind::Show, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showSheet();
        // Each case starts from a fresh sheet with the amount at $2 and the sign at "+".
        press("txtone_1");  // $2
        const int index = sheetCellIndex(c.kind, 3);
        // Three clicks at $2 make 6 in the cell, the row total, the column total and the sheet
        // total.
        for (int i = 0; i < 3; ++i) pressCell(index);

        EXPECT_EQ(cell(index)->text(), "6");
        EXPECT_EQ(cell(rowTotalCell(3))->text(), "6");
        QStringList expected = {"", "", "", "6"};
        expected[c.columnTotal] = "6";
        EXPECT_EQ(totals(), expected);

        // After the sign box the amount is -2, so one more click takes 6 to 4 everywhere.
        press("txtplus");  // -2
        pressCell(index);
        EXPECT_EQ(cell(index)->text(), "4");
        EXPECT_EQ(cell(rowTotalCell(3))->text(), "4");
        expected[c.columnTotal] = "4";
        expected[3] = "4";
        EXPECT_EQ(totals(), expected);
    }

    // Cells of several rows and columns add up in the totals.
    showSheet();
    // The add box adds 0.25 to the loaded $1, giving $1.25. Post 1 then has 1.25 win plus 1.25
    // show, so its row total is 2.5.
    press("txtamt_64");  // $1.25
    pressCell(sheetCellIndex(BetKind::Win, 1));
    pressCell(sheetCellIndex(BetKind::Show, 1));
    press("txtone_5");  // $20
    pressCell(sheetCellIndex(BetKind::Win, 19));
    EXPECT_EQ(rowTexts(1), (QStringList{"1.25", "", "1.25", "2.5"}));
    EXPECT_EQ(rowTexts(19), (QStringList{"20", "", "", "20"}));
    // Win total is 1.25 + 20 = 21.25, show total is 1.25 and the sheet total is 22.5.
    EXPECT_EQ(totals(), (QStringList{"21.25", "", "1.25", "22.5"}));
}

TEST_F(SheetScreenTest, NegativeAmountsTakeACellToZeroAndBelow)
{
    showSheet();
    press("txtone_1");  // $2
    pressCell(sheetCellIndex(BetKind::Place, 2));
    press("txtplus");  // -$2
    pressCell(sheetCellIndex(BetKind::Place, 2));
    // Going back to zero shows "0", not an empty cell, in the cell, the row total and the totals.
    EXPECT_EQ(rowTexts(2), (QStringList{"", "0", "", "0"}));
    EXPECT_EQ(totals(), (QStringList{"", "0", "", "0"}));

    pressCell(sheetCellIndex(BetKind::Place, 2));
    EXPECT_EQ(rowTexts(2), (QStringList{"", "-2", "", "-2"}));
    EXPECT_EQ(totals(), (QStringList{"", "-2", "", "-2"}));
}

TEST_F(SheetScreenTest, ClickOutsideTheAmountColumnsOrWithoutAnAmountChangesNothing)
{
    showSheet();
    // Odds cells accept typing. This typed value must survive all of the clicks below.
    typeInto(ui::controlName("txtnumber", oddsCell(4)), "7");
    const QString odds4 = cell(oddsCell(4))->text();
    ASSERT_EQ(odds4, "7");
    press("txtone_1");

    // These indices are number cells (0, 2, 20), row totals and odds cells. A click on any of them
    // must leave its text and every total unchanged.
    for (int index : {0, 2, 20, rowTotalCell(1), rowTotalCell(21), oddsCell(1), oddsCell(4), oddsCell(21)}) {
        SCOPED_TRACE(index);
        const QString before = cell(index)->text();
        pressCell(index);
        EXPECT_EQ(cell(index)->text(), before);
    }
    EXPECT_EQ(cell(oddsCell(4))->text(), "7");
    EXPECT_EQ(filledAmountCells(), 0);
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));

    // A name box is no cell.
    press(ui::controlName("txthorse", 2));
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));

    // With the amount at 0 a click leaves even a typed cell as it is.
    typeInto(ui::controlName("txtnumber", sheetCellIndex(BetKind::Win, 3)), "7");
    // With the amount cleared to 0, a click neither adds to the typed 7 nor changes a total.
    press("txtclearamt");
    pressCell(sheetCellIndex(BetKind::Win, 3));
    EXPECT_EQ(rowTexts(3), (QStringList{"7", "", "", ""}));
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));
}

// A post whose name box shows no name (an empty post, the import's "zzz",
// a name of blanks) takes no amounts: a click empties the cell.
TEST_F(SheetScreenTest, ClickOnAPostWithoutAHorseEmptiesTheCell)
{
    std::vector<HorseRecord> field = defaultField();
    // Post 5 gets the name "zzz" and post 6 a name of blanks. Both name boxes therefore show no
    // horse.
    field[4].name = FieldValue::text(QStringLiteral("zzz"));
    field[5].name = FieldValue::text(QStringLiteral("   "));
    writeField(3, field);
    showSheet();
    press("txtone_1");
    // A $2 win on post 1 sets the totals that the empty-post clicks must leave alone.
    pressCell(sheetCellIndex(BetKind::Win, 1));
    ASSERT_EQ(totals(), (QStringList{"2", "", "", "2"}));

    for (const int post : {5, 6, 20, 21}) {
        SCOPED_TRACE(post);
        for (const int kind : {BetKind::Win, BetKind::Place, BetKind::Show}) {
            const int index = sheetCellIndex(kind, post);
            typeInto(ui::controlName("txtnumber", index), "5");
            ASSERT_EQ(cell(index)->text(), "5");
            // Each click on a post without a horse replaces the typed 5 with an empty cell instead
            // of adding $2.
            pressCell(index);
            EXPECT_EQ(cell(index)->text(), "");
        }
        // The row total stays empty as well, so these rows never reach the column or sheet totals.
        EXPECT_EQ(cell(rowTotalCell(post))->text(), "");
    }
    EXPECT_EQ(totals(), (QStringList{"2", "", "", "2"}));
}

// Typing in a cell changes no total; the next click adds to what was typed.
TEST_F(SheetScreenTest, TypedCellTextIsWhatTheNextClickAddsTo)
{
    struct Case { const char* typed; const char* after; };
    // The next click adds $2 to the value read from the typed text: "7.5x" is read as 7.5, "abc"
    // as 0 and "-3" as -3.
    const std::vector<Case> cases = {
        {"7", "9"},
        {"7.5x", "9.5"},
        {"abc", "2"},
        {"-3", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        showSheet();
        press("txtone_1");
        const int index = sheetCellIndex(BetKind::Show, 8);
        typeInto(ui::controlName("txtnumber", index), QString::fromLatin1(c.typed));
        EXPECT_EQ(cell(index)->text(), c.typed);
        EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));

        pressCell(index);
        // The cell shows typed value plus 2. The row and column totals count only the click's 2,
        // because typed text never reaches the totals.
        EXPECT_EQ(rowTexts(8), (QStringList{"", "", c.after, "2"}));
        EXPECT_EQ(totals(), (QStringList{"", "", "2", "2"}));
    }
}

// Each sequence starts from the load: $1.00, "+", black text.
TEST_F(SheetScreenTest, AmountControlsSetTheAmountSignAndColour)
{
    struct Case {
        const char* name;
        std::vector<const char*> presses;
        float value;
        const char* shown;
        const char* sign;
        bool red;
    };
    // Quick amounts set the amount to a positive value without touching the sign box. The add
    // boxes and the +1 box subtract while the box shows "-". The sign box flips the sign of the
    // amount and of its own text. Example "sign, $20, 10 and 10": -1, then 20, then 20 - 10 - 10 =
    // 0, with "-" still red.
    const std::vector<Case> cases = {
        {"$1", {"txtone_0"}, 1, "$1.00", "+", false},
        {"$2", {"txtone_1"}, 2, "$2.00", "+", false},
        {"$3", {"txtone_2"}, 3, "$3.00", "+", false},
        {"$5", {"txtone_3"}, 5, "$5.00", "+", false},
        {"$10", {"txtone_4"}, 10, "$10.00", "+", false},
        {"$20", {"txtone_5"}, 20, "$20.00", "+", false},
        {"add 0.25", {"txtamt_64"}, 1.25f, "$1.25", "+", false},
        {"add 1", {"txtamt_65"}, 2, "$2.00", "+", false},
        {"add 5", {"txtamt_66"}, 6, "$6.00", "+", false},
        {"add 10", {"txtamt_67"}, 11, "$11.00", "+", false},
        {"add 10 twice and 5", {"txtamt_67", "txtamt_67", "txtamt_66"}, 26, "$26.00", "+", false},
        {"sign", {"txtplus"}, -1, "-$1.00", "-", true},
        {"sign twice", {"txtplus", "txtplus"}, 1, "$1.00", "+", false},
        {"sign then $5 stays red", {"txtplus", "txtone_3"}, 5, "$5.00", "-", true},
        {"sign, $5, sign", {"txtplus", "txtone_3", "txtplus"}, -5, "-$5.00", "+", false},
        {"sign then 0.25 takes off", {"txtplus", "txtamt_64"}, -1.25f, "-$1.25", "-", true},
        {"sign, $1, 0.25", {"txtplus", "txtone_0", "txtamt_64"}, 0.75f, "$0.75", "-", true},
        {"sign, $20, 10 and 10", {"txtplus", "txtone_5", "txtamt_67", "txtamt_67"}, 0, "$0.00", "-", true},
        {"sign, $5, 10", {"txtplus", "txtone_3", "txtamt_67"}, -5, "-$5.00", "-", true},
        {"+1", {"txtbetamt"}, 2, "$2.00", "+", false},
        {"+1 from 0", {"txtclearamt", "txtbetamt"}, 1, "$1.00", "+", false},
        {"+1 to 0", {"txtplus", "txtone_0", "txtbetamt"}, 0, "$.00", "-", true},
        {"+1 under sign", {"txtplus", "txtbetamt"}, -2, "-$2.00", "-", true},
        {"clear", {"txtclearamt"}, 0, "$0.00", "+", false},
        {"clear after sign", {"txtplus", "txtone_4", "txtclearamt"}, 0, "$0.00", "+", false},
        {"clear then sign", {"txtclearamt", "txtplus"}, 0, "$0.00", "-", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showSheet();
        for (const char* name : c.presses) press(QString::fromLatin1(name));
        EXPECT_EQ(state().CurrentBetAmount, c.value);
        EXPECT_EQ(text("txtbetamt"), c.shown);
        EXPECT_EQ(text("txtplus"), c.sign);
        const QColor colour = c.red ? QColor(Qt::red) : QColor(Qt::black);
        // The amount box always takes the same colour as the sign box.
        EXPECT_EQ(textColour("txtplus"), colour);
        EXPECT_EQ(textColour("txtbetamt"), colour);
    }
}

TEST_F(SheetScreenTest, PlusOneBoxShowsItsAmountWithoutGrouping)
{
    showSheet();
    // An amount set directly in the state; the +1 box reads it as it stands, giving 1234.
    state().CurrentBetAmount = 1233;
    press("txtbetamt");
    EXPECT_EQ(text("txtbetamt"), "$1234.00");
    // The other controls group the thousands.
    press("txtamt_65");
    EXPECT_EQ(text("txtbetamt"), "$1,235.00");
}

// What the amount controls do is read from the sign box as it stands, also
// when the cashier typed in it.
TEST_F(SheetScreenTest, TypedSignBoxDecidesWhatTheAddBoxesDo)
{
    showSheet();
    // The first typed character deletes the "+" so that the box holds only the typed "-".
    typeInto("txtplus", "\x7f-");  // "+" replaced by a typed "-"
    ASSERT_EQ(text("txtplus"), "-");
    press("txtamt_64");
    // The typed "-" makes the add box subtract (1 - 0.25 = 0.75), but typing did not recolour
    // anything, so the amount stays black.
    EXPECT_EQ(text("txtbetamt"), "$0.75");
    EXPECT_EQ(textColour("txtbetamt"), QColor(Qt::black));

    typeInto("txtplus", "\x7fx");
    ASSERT_EQ(text("txtplus"), "x");
    // With neither "+" nor "-" in the sign box, every add box and the +1 box leave the amount at
    // 0.75.
    for (const char* name : {"txtamt_64", "txtamt_65", "txtamt_66", "txtamt_67", "txtbetamt"}) {
        SCOPED_TRACE(name);
        press(QString::fromLatin1(name));
        EXPECT_EQ(state().CurrentBetAmount, 0.75f);
        EXPECT_EQ(text("txtplus"), "x");
    }
    // A quick amount still works.
    press("txtone_3");
    EXPECT_EQ(text("txtbetamt"), "$5.00");
    EXPECT_EQ(text("txtplus"), "x");

    // The sign box turns anything but "+" into "+" with black text.
    press("txtplus");
    EXPECT_EQ(text("txtplus"), "+");
    EXPECT_EQ(text("txtbetamt"), "-$5.00");
    EXPECT_EQ(textColour("txtplus"), QColor(Qt::black));
}

// The minus sign with a quick amount: the amount is positive under a red
// "-", and a click adds it; the sign box then makes it negative under "+".
TEST_F(SheetScreenTest, QuickAmountUnderTheMinusSignAddsThenTheSignBoxSubtracts)
{
    showSheet();
    const int index = sheetCellIndex(BetKind::Win, 3);
    // The sign box gives -1 under a red "-". The $5 quick amount then sets a positive 5 without
    // resetting the sign.
    press("txtplus");
    press("txtone_3");
    ASSERT_EQ(text("txtbetamt"), "$5.00");
    ASSERT_EQ(text("txtplus"), "-");
    pressCell(index);
    EXPECT_EQ(rowTexts(3), (QStringList{"5", "", "", "5"}));

    // Now the sign box negates 5 to -5 and shows "+". Two clicks take the cell from 5 to 0 to -5.
    press("txtplus");
    ASSERT_EQ(text("txtbetamt"), "-$5.00");
    pressCell(index);
    pressCell(index);
    EXPECT_EQ(rowTexts(3), (QStringList{"-5", "", "", "-5"}));
    EXPECT_EQ(totals(), (QStringList{"-5", "", "", "-5"}));

    // "Clear Bet Amount" stops the clicks.
    press("txtclearamt");
    pressCell(index);
    EXPECT_EQ(rowTexts(3), (QStringList{"-5", "", "", "-5"}));
}

TEST_F(SheetScreenTest, ClearSheetEntriesEmptiesTheAmountsAndTotalsOnly)
{
    // A $4 win bet on post 1 holds all the race's win money, which gives post 1 odds of " 1/ 1".
    writeBoth(betsBytes({{2, 1, BetKind::Win, 4}}));
    showSheet();
    ASSERT_EQ(cell(oddsCell(1))->text(), " 1/ 1");
    typeInto(ui::controlName("txtnumber", oddsCell(2)), "9");
    press("txtone_2");
    for (const int kind : {BetKind::Win, BetKind::Place, BetKind::Show}) {
        pressCell(sheetCellIndex(kind, 1));
        pressCell(sheetCellIndex(kind, 19));
    }
    typeInto(ui::controlName("txtnumber", sheetCellIndex(BetKind::Win, 7)), "4");
    // 3 per click on posts 1 and 19 in each column gives 6 per column and 18 overall. The typed 4
    // on post 7 is not counted.
    ASSERT_EQ(totals(), (QStringList{"6", "6", "6", "18"}));

    // The button clears only the amount cells and totals. Odds, including the typed 9, numbers,
    // names, the amount and both bets files stay as they were.
    press("cmdclrentries_1");

    EXPECT_EQ(filledAmountCells(), 0);
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(cell(oddsCell(1))->text(), " 1/ 1");
    EXPECT_EQ(cell(oddsCell(2))->text(), "9");
    EXPECT_EQ(nameBox(3)->text(), "NORTHERN STAR");
    EXPECT_EQ(cell(2)->text(), "3");
    EXPECT_EQ(text("txtbetamt"), "$3.00");
    expectBoth(betsBytes({{2, 1, BetKind::Win, 4}}));
}

// A race button shows its race on the sheet: the field, the names in their
// pool colours and the odds of the race's win money. The amount, the
// bettor list, the picked bettor and the prior bets stay.
TEST_F(SheetScreenTest, RaceButtonShowsThatRaceAndWritesItToTheSettings)
{
    writeField(5, race5Field());
    writeFile(Race5Bets, race5Bets());
    writeFile(Race5Backup, race5Bets());
    // Race 3 gets a show bet by bettor 2. After picking SMITH this is the one prior line that must
    // survive the race change.
    writeBoth(betsBytes({{2, 3, BetKind::Show, 7}}));
    showSheet();
    pick("SMITH");
    const QStringList prior = priorLines();
    ASSERT_EQ(prior.size(), 1);
    // Sign then $5: the amount is 5 under a red "-". The win click on post 3 adds 5.
    press("txtplus");
    press("txtone_3");
    pressCell(sheetCellIndex(BetKind::Win, 3));
    // Odds typed on race 3's post 9 must be replaced when race 5 is shown.
    typeInto(ui::controlName("txtnumber", oddsCell(9)), "8");
    ASSERT_EQ(totals(), (QStringList{"5", "", "", "5"}));

    control<QAbstractButton>(QStringLiteral("optrace_5"))->click();

    const ProgramState& s = state();
    EXPECT_TRUE(test::sameValue(s.CurrentRace, FieldValue::number(5)));
    EXPECT_EQ(text("txtbanner"), "Kentucky Derby");
    EXPECT_EQ(text("txtbanner1"), " Race5");
    EXPECT_EQ(readFile(settingsFilePath(state())), settingsLine());
    // The written line holds race 5. The item before it is empty, following the round index in the
    // state.
    EXPECT_EQ(readFile(settingsFilePath(state())),
              "\"Kentucky Derby\",\"C:\\Quintavel\\\",,\"yes\",,5,0.25,1,5,10,5,50,20,\r\n");

    // The race button drops the amounts entered for race 3.
    EXPECT_EQ(filledAmountCells(), 0);
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));

    struct Row { int post; QString number; QString name; std::optional<std::uint32_t> colour; QString odds; };
    const std::vector<Row> rows = {
        {1, "1", "SEABISCUIT", colours::Cyan, " 4/ 1"},
        {2, "2", "WAR ADMIRAL", colours::Green, " 1/ 1"},
        {3, "3", "WHIRLAWAY", colours::Yellow, ""},  // place money gives no odds
        {4, "2A", "STABLEMATE", colours::Green, " 1/ 1"},  // coupled with post 2
        {5, "", "", colours::Cyan, ""},
        {6, "6", "CITATION", colours::Magenta, ""},
        {9, "9", "RACE5 HORSE 9", colours::Cyan, ""},
        {21, "21", "RACE5 HORSE 21", colours::Cyan, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.post);
        EXPECT_EQ(cell(r.post - 1)->text(), r.number);
        EXPECT_EQ(nameBox(r.post)->text(), r.name);
        EXPECT_EQ(nameColour(r.post), r.colour);
        EXPECT_EQ(cell(oddsCell(r.post))->text(), r.odds);
    }
    // HorseTable holds the names read for the shown race, so row 2, column 4 now holds race 5's
    // post 2 name.
    EXPECT_EQ(s.HorseTable(2, 4).rawText(), "WAR ADMIRAL");

    // The amount, sign, bettor list, picked bettor and prior lines are all kept across the race
    // change.
    EXPECT_EQ(s.CurrentBetAmount, 5.0f);
    EXPECT_EQ(text("txtbetamt"), "$5.00");
    EXPECT_EQ(text("txtplus"), "-");
    EXPECT_EQ(textColour("txtplus"), QColor(Qt::red));
    EXPECT_EQ(listed(), (QStringList{"SMITH"}));
    EXPECT_TRUE(test::sameValue(s.SelectedBettorNumber, FieldValue::number(2)));
    EXPECT_EQ(s.SelectedBettorName, "SMITH");
    EXPECT_EQ(priorLines(), prior);

    // Read only: the bets files of both races are as they were.
    expectBoth(betsBytes({{2, 3, BetKind::Show, 7}}));
    EXPECT_EQ(readFile(Race5Bets), race5Bets());
    EXPECT_EQ(readFile(Race5Backup), race5Bets());
}

// The sheet never shows a race under another race's number: a settings
// file that cannot be written is reported and the race is shown all the
// same.
TEST_F(SheetScreenTest, RaceButtonShowsTheRaceWhenTheSettingsCannotBeWritten)
{
    writeField(5, race5Field());
    writeFile(Race5Bets, race5Bets());
    writeFile(Race5Backup, race5Bets());
    QByteArray settingsBefore;
    // The filter in the last lambda limits the failing steps to those on the settings file. In
    // each run the setup scripts the report only when a step fails.
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            // Each run starts again from race 3 with a $3 win on post 3, and snapshots the
            // settings bytes for the check.
            state().CurrentRace = FieldValue::number(3);
            showSheet();
            press("txtone_2");
            pressCell(sheetCellIndex(BetKind::Win, 3));
            settingsBefore = readFile(settingsFilePath(state()));
            // The report is raised under this context, so its title is "Bets Input".
            setFileContext(QStringLiteral("Bets Input"));
            if (failing) expectReport("Bets Input", failing->error);
        },
        [&] { control<QAbstractButton>(QStringLiteral("optrace_5"))->click(); },
        [&](const test::FailedStep&, int thrown) {
            dialogs().verifyDone();
            // A failed write is reported and nothing escapes the click. The settings file keeps
            // race 3 while race 5 is shown and recorded in the state.
            EXPECT_EQ(thrown, 0);
            EXPECT_EQ(readFile(settingsFilePath(state())), settingsBefore);
            EXPECT_TRUE(test::sameValue(state().CurrentRace, FieldValue::number(5)));
            EXPECT_EQ(text("txtbanner1"), " Race5");
            EXPECT_EQ(nameBox(1)->text(), "SEABISCUIT");
            EXPECT_EQ(nameBox(3)->text(), "WHIRLAWAY");
            EXPECT_EQ(nameColour(6), colours::Magenta);
            EXPECT_EQ(cell(oddsCell(1))->text(), " 4/ 1");
            EXPECT_EQ(cell(oddsCell(4))->text(), " 1/ 1");
            EXPECT_EQ(filledAmountCells(), 0);
            // The amounts are dropped as in a normal race change, and the $3 amount is kept.
            EXPECT_EQ(text("txtbetamt"), "$3.00");
        },
        [](const test::FailedStep& step) { return step.path == settingsFilePath(state()); });
}

// A horses file that cannot be read whole leaves no horse of the race
// shown before: the rows read show their horses, the rest are empty on the
// sheet and in HorseTable, and no odds are shown.
TEST_F(SheetScreenTest, HorsesFileReadPartWayShowsOnlyTheRowsRead)
{
    std::vector<HorseRecord> tenRecords = race5Field();
    // Ten records: the read runs past the end of the file at record 11.
    tenRecords.resize(10);
    struct Case { const char* name; std::optional<std::vector<HorseRecord>> field; int error; int rowsRead; };
    const std::vector<Case> cases = {
        {"10 records", tenRecords, err::InputPastEndOfFile, 10},
        {"missing", std::nullopt, err::FileNotFound, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(hostPath(Race5Horses));
        if (c.field) writeField(5, *c.field);
        writeFile(Race5Bets, race5Bets());
        writeFile(Race5Backup, race5Bets());
        // Race 3 is loaded first with win money on post 1, so the checks prove that race 3's odds
        // and horses do not linger.
        writeBoth(betsBytes({{2, 1, BetKind::Win, 4}}));
        state().CurrentRace = FieldValue::number(3);
        showSheet();
        ASSERT_EQ(cell(oddsCell(1))->text(), " 1/ 1");
        ASSERT_EQ(nameBox(15)->text(), "HORSE 15");

        // The report is raised under the "Horses input" context while race 5 is read.
        expectReport("Horses input", c.error);
        control<QAbstractButton>(QStringLiteral("optrace_5"))->click();
        dialogs().verifyDone();

        EXPECT_EQ(text("txtbanner1"), " Race5");
        const ProgramState& s = state();
        for (int post = 1; post <= PostCount; ++post) {
            SCOPED_TRACE(post);
            const bool read = post <= c.rowsRead;
            if (read) {
                // Post 5 is read but shows an empty name because of its "zzz" import name.
                EXPECT_EQ(nameBox(post)->text(), post == 5 ? QString() : race5Field()[post - 1].name.toText());
                EXPECT_EQ(cell(post - 1)->text(), race5Field()[post - 1].number.toText());
            } else {
                EXPECT_EQ(nameBox(post)->text(), "");
                EXPECT_EQ(cell(post - 1)->text(), "");
                // Unread rows lose their pool colour and their HorseTable number and name, so no
                // horse of race 3 is left in them.
                EXPECT_EQ(nameColour(post), std::nullopt);
                EXPECT_EQ(s.HorseTable(post, 3).toText(), "");
                EXPECT_EQ(s.HorseTable(post, 4).toText(), "");
            }
        }
        // After a partial read no odds are shown at all, although race 5 has win money.
        EXPECT_EQ(oddsTexts(), QStringList(PostCount, QString()));
    }
}

TEST_F(SheetScreenTest, LoadOfARaceWithAShortHorsesFileShowsOnlyTheRowsRead)
{
    std::vector<HorseRecord> field = defaultField();
    field.resize(10);
    writeField(3, field);
    writeBoth(betsBytes({{2, 1, BetKind::Win, 4}}));
    // The race 3 field is cut to ten records, so the load reports a read past the end.
    expectReport("Horses input", err::InputPastEndOfFile);

    showSheet();

    EXPECT_EQ(nameBox(3)->text(), "NORTHERN STAR");
    EXPECT_EQ(nameBox(10)->text(), "HORSE 10");
    EXPECT_EQ(nameBox(11)->text(), "");
    EXPECT_EQ(cell(10)->text(), "");
    EXPECT_EQ(state().HorseTable(11, 4).toText(), "");
    EXPECT_EQ(oddsTexts(), QStringList(PostCount, QString()));
    // The roster and the amount still load after the horses report.
    EXPECT_EQ(listed(), (QStringList{"AnyBettor", "BROWN", "JONES", "SMITH"}));
    EXPECT_EQ(text("txtbetamt"), "$1.00");
}

// The rows of a field read part way may not be the race's horses: placing
// is refused before any question, until the race reads whole again.
TEST_F(SheetScreenTest, PlacingIsRefusedAfterAHorsesFileThatCouldNotBeRead)
{
    std::vector<HorseRecord> field = defaultField();
    field.resize(10);
    writeField(3, field);
    const QByteArray bets = betsBytes({{3, 2, BetKind::Win, 4}});
    writeBoth(bets);
    // The horses report is scripted before the load that raises it.
    expectReport("Horses input", err::InputPastEndOfFile);
    showSheet();
    dialogs().verifyDone();
    pick("SMITH");
    press("txtone_1");
    // A $2 win on post 3, with SMITH picked, would normally be placeable.
    pressCell(sheetCellIndex(BetKind::Win, 3));

    // The refusal comes under the program title before any "Place these bets?" question. The bets
    // files, the sheet and the picked bettor stay as they were.
    dialogs().expectMessage(platform::programTitle(),
                            "The horses of this race could not be read completely - nothing was changed", MsgButtons::OK,
                            MsgAnswer::OK);
    press("cmdplacebets");
    dialogs().verifyDone();

    expectBoth(bets);
    EXPECT_EQ(rowTexts(3), (QStringList{"2", "", "", "2"}));
    EXPECT_EQ(state().SelectedBettorName, "SMITH");

    // Once the race reads whole, placing goes on to its question.
    writeField(3, defaultField());
    // Clicking the race again rereads the now complete field. The race change clears the amounts,
    // so post 3 must be clicked again.
    control<QAbstractButton>(QStringLiteral("optrace_3"))->click();
    pressCell(sheetCellIndex(BetKind::Win, 3));
    // Answering No stops the placing, so the bets files still match.
    dialogs().expectMessage(place::Title, "Place these bets?", MsgButtons::YesNo, MsgAnswer::No);
    press("cmdplacebets");
    dialogs().verifyDone();
    expectBoth(bets);
}

// The receipt toggle switches "yes" and "no" and leaves any other value;
// the settings file is written each time.
TEST_F(SheetScreenTest, ReceiptToggleSwitchesTheFlagAndWritesTheSettings)
{
    struct Case { const char* before; const char* after; QString loadCaption; QString caption; };
    // Only "yes" and "no" switch. Any other value keeps its flag and shows "Print Off" both at
    // load and after the press.
    const std::vector<Case> cases = {
        {"no", "yes", "Receipts will not print", "Receipts will print"},
        {"yes", "no", "Receipts will print", "Receipts will not print"},
        {"maybe", "maybe", "Print Off", "Print Off"},
        {"", "", "Print Off", "Print Off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        state().PrintReceipts = FieldValue::text(QString::fromLatin1(c.before));
        // Writes the state, with this flag, to the files the sheet loads.
        writeBetSheetFiles();
        showSheet();
        EXPECT_EQ(text("cmdprint"), c.loadCaption);
        // Overwriting the settings with "stale" shows that the press itself writes the whole line
        // again.
        writeFile(settingsFilePath(state()), "stale");

        press("cmdprint");

        EXPECT_TRUE(test::sameValue(state().PrintReceipts, FieldValue::text(QString::fromLatin1(c.after))));
        EXPECT_EQ(text("cmdprint"), c.caption);
        const QByteArray written = readFile(settingsFilePath(state()));
        EXPECT_EQ(written, settingsLine());
        // Item 4 of the written line is the quoted flag after the press.
        EXPECT_EQ(settingsItem4(written), QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.after)).toLatin1());
    }
}

// With printing off for the run (the printer question answered "No")
// nothing prints, so the toggle never says receipts will; the flag still
// switches and is written as before.
TEST_F(SheetScreenTest, WithPrintingOffTheReceiptToggleSaysReceiptsWillNotPrint)
{
    struct Case { const char* before; const char* after; };
    const std::vector<Case> cases = {{"no", "yes"}, {"yes", "no"}, {"maybe", "maybe"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // Printing is off for this run, so the caption says receipts will not print for every flag
        // value, while the flag still switches and is written.
        platform::Printer::setEnabled(false);
        state().PrintReceipts = FieldValue::text(QString::fromLatin1(c.before));
        writeBetSheetFiles();
        showSheet();
        EXPECT_EQ(text("cmdprint"), "Receipts will not print");

        press("cmdprint");

        EXPECT_EQ(text("cmdprint"), "Receipts will not print");
        EXPECT_TRUE(test::sameValue(state().PrintReceipts, FieldValue::text(QString::fromLatin1(c.after))));
        EXPECT_EQ(settingsItem4(readFile(settingsFilePath(state()))),
                  QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.after)).toLatin1());
    }
}

// A rewrite that fails is reported; the flag and the caption stay switched
// and the file keeps the old flag.
TEST_F(SheetScreenTest, ReceiptToggleReportsASettingsFileThatCannotBeWritten)
{
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            state().PrintReceipts = FieldValue::text(QStringLiteral("yes"));
            // The settings start with "yes", so a failed write must leave "yes" in the file.
            rewriteInitFile(state(), state().DataPath, InitReserved::Constants);
            showSheet();
            ASSERT_EQ(text("cmdprint"), "Receipts will print");
            setFileContext(QStringLiteral("Bets Input"));
            if (failing) expectReport("Bets Input", failing->error);
        },
        [&] { press("cmdprint"); },
        [&](const test::FailedStep&, int thrown) {
            dialogs().verifyDone();
            EXPECT_EQ(thrown, 0);
            EXPECT_EQ(settingsItem4(readFile(settingsFilePath(state()))), "\"yes\"");
            // The flag in the state and the caption switch to "no" even though the file kept
            // "yes".
            EXPECT_TRUE(test::sameValue(state().PrintReceipts, FieldValue::text(QStringLiteral("no"))));
            EXPECT_EQ(text("cmdprint"), "Receipts will not print");
        });
}

// Leaving drops the amounts on the sheet and writes no bet.
TEST_F(SheetScreenTest, NavigationButtonsLeaveWithoutPlacingTheSheet)
{
    // Each button leads to its own screen. isTarget checks the screen type after the switch.
    struct Case { const char* button; std::function<bool(ui::Screen*)> isTarget; };
    const std::vector<Case> cases = {
        {"cmdbettors", [](ui::Screen* s) { return dynamic_cast<frmbettorsb*>(s) != nullptr; }},
        {"cmdmulti", [](ui::Screen* s) { return dynamic_cast<frmmulti*>(s) != nullptr; }},
        {"Command1", [](ui::Screen* s) { return dynamic_cast<frmsummaryb*>(s) != nullptr; }},
        {"cmdmainmenu", [](ui::Screen* s) { return dynamic_cast<frmmenub*>(s) != nullptr; }},
    };
    const QByteArray bets = betsBytes({{3, 2, BetKind::Win, 4}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        writeBoth(bets);
        showSheet();
        pick("JONES");
        press("txtone_4");
        pressCell(sheetCellIndex(BetKind::Win, 3));
        // The amounts on posts 3 and 7 are never placed. The bets files and the roster must stay
        // unchanged.
        pressCell(sheetCellIndex(BetKind::Show, 7));

        press(QString::fromLatin1(c.button));
        // Runs the deferred deletions queued by the screen switch, so the current screen is the
        // new one.
        processDeferredDeletes();

        EXPECT_TRUE(c.isTarget(ui::ScreenManager::current()));
        expectBoth(bets);
        EXPECT_EQ(readFile(BettorsPath), "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n4,\"BROWN\"\r\n");
    }
}

TEST_F(SheetScreenTest, SummaryReturnsToAFreshSheet)
{
    showSheet();
    press("txtplus");
    press("txtone_4");
    pressCell(sheetCellIndex(BetKind::Win, 3));
    // The summary button leaves the sheet with an entered amount and a negative sign.
    press("Command1");
    processDeferredDeletes();
    ASSERT_NE(dynamic_cast<frmsummaryb*>(ui::ScreenManager::current()), nullptr);

    // On the summary screen this control name is its return button, which leads back to the sheet.
    press("cmdmainmenu");  // "RETURN TO BETS"
    processDeferredDeletes();

    ASSERT_TRUE(onSheet());
    // The returned sheet is a fresh load: no amounts, $1.00 under "+", and race 3 shown again.
    EXPECT_EQ(filledAmountCells(), 0);
    EXPECT_EQ(totals(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(text("txtbetamt"), "$1.00");
    EXPECT_EQ(text("txtplus"), "+");
    EXPECT_EQ(nameBox(3)->text(), "NORTHERN STAR");
    EXPECT_EQ(text("txtbanner1"), " Race3");
}

}  // namespace
}  // namespace qv
