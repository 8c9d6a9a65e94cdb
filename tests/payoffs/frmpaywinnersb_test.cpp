// The payoff screen: its load, the race buttons, the finish, the track's
// payoffs, the house percentage, the two calculations as the screen runs
// them, paying the winners one by one and the way back to the menu. What a
// calculation computes is tested on its own; here it is how the screen
// shows, refuses, prints and moves on.
#include "payoffs/screens/frmpaywinnersb.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "common/file_error.h"
#include "common/state.h"
#include "payoffs/screens/frmanyb.h"
#include "payoffs/screens/frmprintb.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "setup/screens/frmmenub.h"
#include "support/key_strokes.h"
#include "support/payoff_fixture.h"
#include "support/values.h"
#include "ui/screen_manager.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// The message texts below are compared whole with what the screen shows, so any change to the
// screen's wording must be repeated here; NotLoaded answers both calculate buttons until a race
// click has read that race's horses and bets without an error.
const QString NotLoaded = QStringLiteral(
    "Click the race first: a payoff is calculated only after the race's horses and bets were read in full");
const QString NotFound = QStringLiteral("Bettor name not found");
const QString NoWinners = QStringLiteral("No winners - Do 'CLEAR BETS' from main menu to calculate refunds");
const QString HouseRange = QStringLiteral("House percentage must be from 0 to 100");
const QString TrackMissing = QStringLiteral(
    "Missing entry or non-numeric entry - enter an amount in all payoff fields using only numbers and decimal points");
const QString Split532Question = QStringLiteral(
    "Use 532 Payoff for a 50,30,20 percent split of the win pool only - Use Calculate Payoff for a standard split");
const QString Split532Refused = QStringLiteral(
    "The 532 payoff is for win-only betting - this race has place or show bets; use CALCULATE PAYOFF");

// The boxes and labels of the bettor being paid.
const QStringList PayBoxes = {"txtwintotal", "txtplacetotal", "txtshowtotal", "txttotaltotal",
                              "txtwinnername", "lblpaywinner", "lbltotal"};
// The buttons of the finish phase: expectFinishPhase needs each of them shown and
// expectPayingPhase each hidden, so a calculation that switches phase hides all four together.
const QStringList FinishButtons = {"cmdwinner", "cmdplace", "cmdshow", "cmdpayoff"};

// Drives the payoff screen through the fixture's files, screens, dialogs and printer. Every test
// queues a dialog with dialogs().expectMessage, together with the answer it wants, before the
// click that raises it, so each expect helper below is called ahead of its action.
class PayWinnersTest : public test::PayoffFixture {
protected:
    // A file or device error as the screen reports it: the given title with the text fileErrorText
    // makes from the error number, answered OK.
    void expectReport(const QString& title, int error)
    {
        dialogs().expectMessage(title, fileErrorText(RuntimeError(error)), MsgButtons::OK, MsgAnswer::OK);
    }
    void expectBox(const QString& title, const QString& text)
    {
        dialogs().expectMessage(title, text, MsgButtons::OK, MsgAnswer::OK);
    }
    // The question asked at the first payment of a visit, titled with the program's title; its
    // answer decides whether payment blocks are printed.
    void expectPrintQuestion(MsgAnswer answer)
    {
        dialogs().expectMessage(platform::programTitle(), QStringLiteral("Print Payoffs?"), MsgButtons::YesNo,
                                answer);
    }

    // Every named control shows (or every one is hidden).
    void expectShown(const QStringList& names, bool visible)
    {
        // The control's name is streamed into the failure message, so a failing step of the loop
        // names its control.
        for (const QString& name : names) EXPECT_EQ(shown(name), visible) << name.toStdString();
    }

    // The screen still waits for its finish: nothing of a calculation shows.
    void expectFinishPhase()
    {
        expectShown(FinishButtons, true);
        EXPECT_FALSE(shown("cmdpay"));
        // lbllist titles the list: Select a Horse while horses are listed, WINNING BETTORS once a
        // calculation has switched phase.
        EXPECT_EQ(text("lbllist"), "Select a Horse");
    }
    // After the switch the finish buttons are gone and PAY WINNER shows, while the 532 button
    // stays, so the split can still be run on the same finish.
    void expectPayingPhase()
    {
        expectShown(FinishButtons, false);
        EXPECT_TRUE(shown("cmdpay"));
        EXPECT_TRUE(shown("cmd532"));
        EXPECT_EQ(text("lbllist"), "WINNING BETTORS");
    }

    // The 21 list lines of the default field: the post number right-aligned in three places, then
    // its horse, with post 8 showing 5A; e.g. post 1 gives "  1 HORSE 1" and post 19 " 19 HORSE
    // 19". Posts 20 and 21 have no horse and show four spaces each.
    static QStringList horseLines()
    {
        QStringList lines;
        for (int post = 1; post <= 19; ++post)
            lines << QStringLiteral("%1 HORSE %2").arg(post == 8 ? QStringLiteral("5A") : QString::number(post), 3)
                         .arg(post);
        lines << "    " << "    ";
        return lines;
    }

    // Null when the current screen is any other, so a test can check that the payoff screen was
    // not left.
    static frmpaywinnersb* payoffScreen() { return dynamic_cast<frmpaywinnersb*>(ui::ScreenManager::current()); }
    static bool onMenu() { return dynamic_cast<frmmenub*>(ui::ScreenManager::current()) != nullptr; }

    // The six lines of a payment's block.
    static QStringList block(const QString& line, const std::array<const char*, 6>& stakes,
                             const std::array<const char*, 6>& paid)
    {
        // stakes and paid hold six cells in the order the three horse rows take them: the winner's
        // win, place and show, the second horse's place and show, then the third horse's show; the
        // block ends with a line of one space.
        const auto s = [&](int i) { return QString::fromLatin1(stakes[i]); };
        const auto p = [&](int i) { return QString::fromLatin1(paid[i]); };
        return {QStringLiteral("Bettor Name: ") + line,
                printed({{25, "Bet"}, {35, "Paid"}, {45, "Bet"}, {55, "Paid"}, {65, "Bet"}, {75, "Paid"}}),
                printed({{1, "  1 HORSE 1"}, {25, s(0)}, {35, p(0)}, {45, s(1)}, {55, p(1)}, {65, s(2)}, {75, p(2)}}),
                printed({{1, "  2 HORSE 2"}, {45, s(3)}, {55, p(3)}, {65, s(4)}, {75, p(4)}}),
                printed({{1, "  3 HORSE 3"}, {65, s(5)}, {75, p(5)}}),
                " "};
    }
    // The "$2 bet pays" lines of the default race.
    static QStringList twoDollarLines()
    {
        // The rates per $2 printed after the payment blocks; they are the same six amounts the
        // payoff boxes show after the default calculation.
        return {printed({{1, "$2 bet pays"}, {45, "Win"}, {55, "Place"}, {65, "Show"}}),
                printed({{1, "  1 HORSE 1"}, {45, "$5.00"}, {55, "$3.25"}, {65, "$2.67"}}),
                printed({{1, "  2 HORSE 2"}, {55, "$3.67"}, {65, "$3.33"}}),
                printed({{1, "  3 HORSE 3"}, {65, "$3.33"}})};
    }
    static QStringList brownBlock()
    {
        // BROWN holds 15 to place and 5 to show on the second horse. The rates shown are rounded,
        // so 15 at 3.67 per $2 pays 27.50 rather than 27.53, and 5 at 3.33 pays 8.33; together
        // 35.83, as on BROWN's list line.
        return block("BROWN               35.83", {" 0", " 0", " 0", " 15", " 5", " 0"},
                     {"$0.00", "$0.00", "$0.00", "$27.50", "$8.33", "$0.00"});
    }
    static QStringList greenBlock()
    {
        // GREEN's only winning ticket is 5 to show on the third horse, which at 3.33 per $2 pays
        // 8.33.
        return block("GREEN               08.33", {" 0", " 0", " 0", " 0", " 0", " 5"},
                     {"$0.00", "$0.00", "$0.00", "$0.00", "$0.00", "$8.33"});
    }
};

// ------------------------------------------------------------------ load

TEST_F(PayWinnersTest, LoadShowsTheInstructionsAnEmptyListAndTheFinishButtons)
{
    // What an earlier visit left.
    ProgramState& s = state();
    // Values an earlier visit left behind; the checks at the end show the load resets each of
    // them.
    s.PrintPayoffsState = 2;
    s.Split532 = 1;
    s.TrackPayoffs = QStringLiteral("yes");
    s.WinPost = 4;
    s.PlacePost = 5;
    s.ShowPost = 6;

    frmpaywinnersb* screen = showPayoffs();
    ASSERT_EQ(ui::ScreenManager::current(), screen);
    EXPECT_EQ(text("txtbanner"), "Kentucky Derby Race3");
    EXPECT_EQ(text("lblinstructions"),
              "If using track payoffs, enter $ amounts in payoff fields now and click Use Track Payoff\r\n\r\n"
              "Enter house percentage(optional)in House % field and press enter - e.g. enter 10 for 10 percent\r\n\r\n"
              "Click on race number\r\n\r\n"
              "Click on Winning horse and click 'ENTER WINNER'\r\n\r\n"
              "Click on Place horse and click 'ENTER PLACE'\r\n\r\n"
              "Click on Show horse and click 'ENTER SHOW'\r\n\r\n"
              "Then click 'CALCULATE PAYOFF'\r\n\r\n"
              "You can request printing of amounts bet and paid for all winning bettors when clicking Pay Winner. "
              "Printing will occur after clicking return to Main Menu.");
    // Nothing is listed until a race button is clicked.
    EXPECT_TRUE(listLines().isEmpty());
    expectFinishPhase();
    EXPECT_TRUE(shown("cmdtrack"));
    EXPECT_TRUE(shown("cmd532"));
    EXPECT_FALSE(shown("cmdusing"));
    expectShown(PayBoxes, false);
    // The house box starts at 0, so a calculation without typing in it takes no house amount.
    EXPECT_EQ(text("txthousepct"), "0");

    EXPECT_EQ(s.PrintPayoffsState, 0);
    EXPECT_EQ(s.Split532, 0);
    EXPECT_EQ(s.TrackPayoffs, "no");
    // A finish nobody sees is not kept.
    EXPECT_EQ(s.WinPost, 0);
    EXPECT_EQ(s.PlacePost, 0);
    EXPECT_EQ(s.ShowPost, 0);
}

TEST_F(PayWinnersTest, LoadFillsTheRosterByNumberAndReportsTheNumbersItLeavesOut)
{
    // Numbers 0 and 21 lie outside the range that can be paid and are reported together, in file
    // order, in one message. The others go to the row of their own number, so BROWN lands in row 4
    // although it is the fifth record.
    writeRoster({{1, "AnyBettor"}, {0, "ZERO"}, {2, "SMITH"}, {21, "TOOBIG"}, {4, "BROWN"}});
    // Rows another screen left, filled in file order.
    ProgramState& s = state();
    // Stale rows: row 3 has no roster record and row 20 holds the rejected 21. Both must be blank
    // after the load, which shows the load clears the table before filling it.
    s.BettorTable(3, 1) = FieldValue::number(4);
    s.BettorTable(3, 2) = FieldValue::text("BROWN");
    s.BettorTable(20, 1) = FieldValue::number(21);
    s.BettorTable(20, 2) = FieldValue::text("STALE");

    expectBox("Bettors Input",
              "Bettor numbers outside 1 to the maximum number of bettors cannot be paid here: 0, 21");
    showPayoffs();
    // The load went on to its end.
    expectShown(PayBoxes, false);
    // Rows 1, 2 and 4 hold the roster's names with their own number; every other row has an empty
    // name and the number 0.
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const char* name = n == 1 ? "AnyBettor" : n == 2 ? "SMITH" : n == 4 ? "BROWN" : "";
        EXPECT_EQ(s.BettorTable(n, 2).toText(), name);
        EXPECT_EQ(s.BettorTable(n, 1).toNumber(), *name ? n : 0);
    }
}

TEST_F(PayWinnersTest, AMissingRosterIsReportedTitledBettorsInput)
{
    // Without the roster file the load reports it as not found and the payoff screen still shows.
    QFile::remove(hostPath(BettorsPath));
    expectReport("Bettors Input", err::FileNotFound);
    showPayoffs();
    EXPECT_NE(payoffScreen(), nullptr);
}

// ------------------------------------------------------------------ race buttons

TEST_F(PayWinnersTest, ARaceClickListsTheTwentyOneHorseLines)
{
    showPayoffs();
    clickRace(3);
    EXPECT_EQ(listLines(), horseLines());
    // The empty slot of the race-card import has no name.
    EXPECT_EQ(state().HorseTable(21, 4).toText(), "");
    EXPECT_EQ(text("lbllist"), "Select a Horse");
    EXPECT_EQ(text("txtbanner"), "Kentucky Derby Race3");
    // Row 22, column 4 of the pool table now holds 190, the total bet that txtbet shows as $190.00
    // after the default calculation.
    EXPECT_EQ(state().PoolTable(22, 4).toNumber(), 190);
}

TEST_F(PayWinnersTest, ARaceClickStartsThatRaceOverFromAnyPhase)
{
    showPayoffs();
    // Track payoffs, a full calculation and one payment, so the second race click has a paying
    // phase to undo.
    setBox("txtwinwin", "5.20");
    setBox("txtwinplace", "3.40");
    setBox("txtwinshow", "2.80");
    setBox("txtplaceplace", "4.00");
    setBox("txtplaceshow", "3.00");
    setBox("txtshowshow", "3.60");
    clickRace(3);
    dialogs().expectMessage("Track Payoff", "Use track payoffs?", MsgButtons::OKCancel, MsgAnswer::OK);
    click("cmdtrack");
    enterFinish(1, 2, 3);
    click("cmdpayoff");
    expectPrintQuestion(MsgAnswer::No);
    // Track payoffs pay half of each typed amount per dollar: BROWN's 15 to place at 4.00 / 2 pays
    // 30.00 and 5 to show at 3.00 / 2 pays 7.50, 37.50 in all.
    pay("BROWN               37.50");
    ASSERT_EQ(text("txtpaid"), "$37.50");

    // Clicking the same race again drops the finish, track payoffs, rates, paid totals, winning
    // tickets and selected bettor, and shows the horses and finish buttons as after the load.
    clickRace(3);
    ProgramState& s = state();
    EXPECT_EQ(listLines(), horseLines());
    expectFinishPhase();
    EXPECT_TRUE(shown("cmdtrack"));
    EXPECT_FALSE(shown("cmdusing"));
    expectShown(PayBoxes, false);
    EXPECT_EQ(s.TrackPayoffs, "no");
    EXPECT_EQ(stateRates(), (std::array<float, 6>{}));
    EXPECT_EQ(s.PaidTotal, 0);
    EXPECT_EQ(s.RoundedPaidTotal, 0);
    EXPECT_EQ(s.WinPost, 0);
    EXPECT_EQ(s.PlacePost, 0);
    EXPECT_EQ(s.ShowPost, 0);
    // WinningTickets is checked over all 20 bettor rows and its 7 columns.
    for (int n = 1; n <= 20; ++n)
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(s.WinningTickets(n, c), 0) << n << "," << c;
    EXPECT_EQ(s.SelectedBettorName, "");
    EXPECT_EQ(s.SelectedBettorNumber.toText(), "");
    // Kept until the next calculation or payment rewrites them.
    EXPECT_EQ(text("txtpaid"), "$37.50");
    EXPECT_EQ(text("txtwinhorse"), "  1 HORSE 1");
    // The print answer No survives the race click, since the question is asked once per visit.
    EXPECT_EQ(s.PrintPayoffsState, 1);
}

TEST_F(PayWinnersTest, ARaceWithoutAHorsesFileShowsAnEmptyListWithoutAMessage)
{
    showPayoffs();
    // Race 5 has no horses file: no error shows, yet the race still becomes current and the banner
    // changes. With the list empty, any enter button asks for a horse.
    clickRace(5);
    EXPECT_TRUE(listLines().isEmpty());
    EXPECT_EQ(state().currentRace(), 5);
    EXPECT_EQ(text("txtbanner"), "Kentucky Derby Race5");
    expectFinishPhase();
    expectBox("Payoff", "Must select horse");
    click("cmdwinner");
}

TEST_F(PayWinnersTest, AShortHorsesFileIsReportedAndKeepsTheLinesRead)
{
    std::vector<HorseRecord> field = defaultField();
    // Five records leave the file short; the error is queued before the race click that reads it.
    field.resize(5);
    writeField(field);
    showPayoffs();
    expectReport("Horses Input", err::InputPastEndOfFile);
    clickRace(3);
    // The five horse lines read before the end of the file stay listed.
    EXPECT_EQ(listLines(), horseLines().mid(0, 5));
}

TEST_F(PayWinnersTest, BothCalculateButtonsAreRefusedUntilTheRaceWasReadInFull)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    // Four ways a race is not read in full: no race clicked, a horses file one record short of 21,
    // a race with no horses file, and a bets file whose second record has a non-numeric field.
    // Where horses are listed a finish is entered, so only the incomplete read can cause the
    // refusal.
    const std::vector<Case> cases = {
        {"right after the load", [] {}},
        {"after a race click on a short horses file",
         [this] {
             std::vector<HorseRecord> field = defaultField();
             field.resize(20);
             writeField(field);
             expectReport("Horses Input", err::InputPastEndOfFile);
             clickRace(3);
             enterFinish(1, 2, 3);
         }},
        {"after a race click on a race without horses file", [this] { clickRace(7); }},
        {"after a race click on a bets file that cannot be read",
         [this] {
             writeFile(BetsPath, "2,1,1,20\r\n3,x,2,10\r\n");
             expectReport("Bets Input", err::TypeMismatch);
             clickRace(3);
             enterFinish(1, 2, 3);
         }},
    };
    // Each case runs for both buttons with the default files written again and the screen
    // reloaded, so no case depends on what the one before left.
    for (const Case& c : cases) {
        for (const char* button : {"cmdpayoff", "cmd532"}) {
            SCOPED_TRACE(std::string(c.name) + " " + button);
            writeField(defaultField());
            writeBets(defaultBets());
            showPayoffs();
            c.arrange();
            // The refusal changes nothing: the finish phase stays, the split flag stays 0, no
            // print job starts or is left open, and no grid window opens.
            expectBox("Payoff", NotLoaded);
            click(button);
            dialogs().verifyDone();
            expectFinishPhase();
            EXPECT_EQ(state().Split532, 0);
            EXPECT_EQ(printer().jobs(), 0);
            EXPECT_FALSE(platform::Printer::jobOpen());
            EXPECT_EQ(openWindowOf<frmprintb>(), nullptr);
        }
    }
    // The same race read in full calculates.
    writeField(defaultField());
    writeBets(defaultBets());
    calculateDefaultRace();
    EXPECT_EQ(listLines(), defaultWinnerLines());
}

// ------------------------------------------------------------------ the finish

TEST_F(PayWinnersTest, EnterButtonsPutTheSelectedHorseInTheirRow)
{
    struct Case {
        const char* button;
        const char* box;
        int row;
        const char* text;
        // Row 4 is post 5, which runs as one entry with post 8: the box shows both horses in
        // 8-point type, while a single horse's line shows in 14 points.
        int fontSize;
        // post and kept point to the ProgramState members the button sets: the post number, which
        // is the 0-based list row plus one, and the line's text.
        int ProgramState::*post;
        QString ProgramState::*kept;
    };
    // One after the other on the same race: a click replaces its own row.
    const std::vector<Case> cases = {
        {"cmdwinner", "txtwinhorse", 4, "5-HORSE 5,5A-HORSE 8,", 8, &ProgramState::WinPost, &ProgramState::WinPostText},
        {"cmdwinner", "txtwinhorse", 0, "  1 HORSE 1", 14, &ProgramState::WinPost, &ProgramState::WinPostText},
        {"cmdplace", "txtplacehorse", 7, "5-HORSE 5,5A-HORSE 8,", 8, &ProgramState::PlacePost,
         &ProgramState::PlacePostText},
        {"cmdplace", "txtplacehorse", 18, " 19 HORSE 19", 14, &ProgramState::PlacePost, &ProgramState::PlacePostText},
        // A post without a horse can be entered; the calculation checks the finish.
        {"cmdshow", "txtshowhorse", 20, "    ", 14, &ProgramState::ShowPost, &ProgramState::ShowPostText},
    };
    showPayoffs();
    clickRace(3);
    // The track button shows until the first horse is entered; every enter click hides it, and the
    // using indicator too, so track payoffs must be taken before the finish.
    ASSERT_TRUE(shown("cmdtrack"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on line " + std::to_string(c.row));
        selectLine(c.row);
        click(c.button);
        auto* box = control<ui::TextCell>(c.box);
        EXPECT_EQ(box->text(), c.text);
        EXPECT_EQ(box->font().pointSize(), c.fontSize);
        EXPECT_EQ(state().*c.post, c.row + 1);
        EXPECT_EQ(state().*c.kept, c.text);
        EXPECT_FALSE(shown("cmdtrack"));
        EXPECT_FALSE(shown("cmdusing"));
    }
    // The second winner click replaced the first, so the win post is 1, not 5.
    EXPECT_EQ(state().WinPost, 1);
    EXPECT_EQ(text("txtwinhorse"), "  1 HORSE 1");
}

TEST_F(PayWinnersTest, EnterWithoutASelectedLineAsksForAHorse)
{
    struct Case { const char* button; const char* box; int ProgramState::*post; };
    const Case cases[] = {{"cmdwinner", "txtwinhorse", &ProgramState::WinPost},
                          {"cmdplace", "txtplacehorse", &ProgramState::PlacePost},
                          {"cmdshow", "txtshowhorse", &ProgramState::ShowPost}};
    showPayoffs();
    clickRace(3);
    auto* list = control<QListWidget>("lstwinners");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Nothing current at all.
        list->setCurrentRow(-1);
        expectBox("Payoff", "Must select horse");
        click(c.button);
        EXPECT_FALSE(shown("cmdtrack"));
        EXPECT_EQ(state().*c.post, 0);

        // A horse entered, then its line current but no longer selected.
        selectLine(2);
        click(c.button);
        // This entry worked, so the next refusal is the one that has something to clear.
        ASSERT_EQ(state().*c.post, 3);
        list->clearSelection();
        expectBox("Payoff", "Must select horse");
        click(c.button);
        // A refused click empties the row's box and sets the post back to 0, rather than keeping
        // the horse entered before.
        EXPECT_EQ(text(c.box), "");
        EXPECT_EQ(state().*c.post, 0);
    }
}

TEST_F(PayWinnersTest, UseTrackPayoffTakesHalfOfEachTypedPayoff)
{
    showPayoffs();
    clickRace(3);
    // Surrounding spaces, a missing fraction, a trailing point and a leading point are all
    // accepted: "5.20" gives 2.6, " 3.40 " 1.7, "2.8" 1.4, "4" 2.0, "3." 1.5 and ".60" 0.3.
    const QStringList typed = {"5.20", " 3.40 ", "2.8", "4", "3.", ".60"};
    const char* boxes[] = {"txtwinwin", "txtwinplace", "txtwinshow", "txtplaceplace", "txtplaceshow", "txtshowshow"};
    for (int i = 0; i < 6; ++i) setBox(boxes[i], typed[i]);
    dialogs().expectMessage("Track Payoff", "Use track payoffs?", MsgButtons::OKCancel, MsgAnswer::OK);
    click("cmdtrack");
    EXPECT_EQ(stateRates(), (std::array<float, 6>{2.6f, 1.7f, 1.4f, 2.0f, 1.5f, 0.3f}));
    EXPECT_EQ(state().TrackPayoffs, "yes");
    EXPECT_TRUE(shown("cmdusing"));
    EXPECT_FALSE(shown("cmdtrack"));
    // The boxes keep the typed texts, spaces included; only the stored rates change.
    EXPECT_EQ(payoffBoxTexts(), typed);
}

TEST_F(PayWinnersTest, UseTrackPayoffChangesNothingWhenCancelledOrABoxIsNotAPlainAmount)
{
    struct Case {
        const char* name;
        QStringList boxes;
        MsgAnswer answer;
    };
    const QStringList good = {"5.20", "3.40", "2.80", "4.00", "3.00", "3.60"};
    // Each text here is refused: a box as the screen opened holds one space, and a dollar sign is
    // refused even though the screen writes amounts that way after a calculation; so are a second
    // point, an empty box and a minus sign.
    const std::vector<Case> cases = {
        {"cancelled", good, MsgAnswer::Cancel},
        {"the boxes as the screen opened", {" ", " ", " ", " ", " ", " "}, MsgAnswer::OK},
        {"a formatted payoff of the last race", {"5.20", "$3.40", "2.80", "4.00", "3.00", "3.60"}, MsgAnswer::OK},
        {"two decimal points", {"5.20", "3.40", "2.80", "4.00", "3.00", "3.6.0"}, MsgAnswer::OK},
        {"an empty box", {"5.20", "3.40", "", "4.00", "3.00", "3.60"}, MsgAnswer::OK},
        {"a sign", {"5.20", "3.40", "2.80", "-4", "3.00", "3.60"}, MsgAnswer::OK},
    };
    const char* names[] = {"txtwinwin", "txtwinplace", "txtwinshow", "txtplaceplace", "txtplaceshow", "txtshowshow"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showPayoffs();
        clickRace(3);
        for (int i = 0; i < 6; ++i) setBox(names[i], c.boxes[i]);
        dialogs().expectMessage("Track Payoff", "Use track payoffs?", MsgButtons::OKCancel, c.answer);
        // Cancel ends the click at the question; only OK goes on to check the boxes and report.
        if (c.answer == MsgAnswer::OK) expectBox("Track Payoff", TrackMissing);
        click("cmdtrack");
        dialogs().verifyDone();
        EXPECT_EQ(stateRates(), (std::array<float, 6>{}));
        EXPECT_EQ(state().TrackPayoffs, "no");
        EXPECT_TRUE(shown("cmdtrack"));
        EXPECT_FALSE(shown("cmdusing"));
        EXPECT_EQ(payoffBoxTexts(), c.boxes);
    }
}

TEST_F(PayWinnersTest, TrackPayoffsCalculatedTwiceLoseTheHousePercentageOnce)
{
    // Win-only bets, 1000 in all, so both calculate buttons can run on the same finish.
    writeBets(winOnlyBets());
    showPayoffs();
    clickRace(3);
    const char* names[] = {"txtwinwin", "txtwinplace", "txtwinshow", "txtplaceplace", "txtplaceshow", "txtshowshow"};
    const char* typed[] = {"5.20", "3.40", "2.80", "4.00", "3.00", "3.60"};
    for (int i = 0; i < 6; ++i) setBox(names[i], typed[i]);
    dialogs().expectMessage("Track Payoff", "Use track payoffs?", MsgButtons::OKCancel, MsgAnswer::OK);
    click("cmdtrack");
    setBox("txthousepct", "10");
    enterFinish(1, 2, 3);

    // With 10 percent to the house the boxes show the typed amounts times 0.9, e.g. 5.20 gives
    // 4.68, and the stored rates are half of those, e.g. 2.34; the house amount is 10 percent of
    // the 1000 bet.
    const QStringList boxes = {"$4.68", "$3.06", "$2.52", "$3.60", "$2.70", "$3.24"};
    const std::array<float, 6> rates = {2.34f, 1.53f, 1.26f, 1.8f, 1.35f, 1.62f};
    click("cmdpayoff");
    EXPECT_EQ(payoffBoxTexts(), boxes);
    EXPECT_EQ(text("txthousetot"), "$100.00");
    const std::array<float, 6> first = stateRates();
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(first[i], rates[i]) << i;
    EXPECT_TRUE(shown("cmdusing"));
    // SMITH's 100 to win on the winner at 2.34 per dollar pays 234.00.
    EXPECT_EQ(listLines(), (QStringList{"SMITH               234.00", " ", "TOTAL          234.00"}));

    // The split changes who holds winning tickets, not the rates.
    dialogs().expectMessage("532 Payoff", Split532Question, MsgButtons::YesNo, MsgAnswer::Yes);
    click("cmd532");
    EXPECT_EQ(payoffBoxTexts(), boxes);
    // The rates after the split equal the first ones; taking the house share from them again would
    // give 2.106 for the first instead of 2.34.
    EXPECT_EQ(stateRates(), first);
    EXPECT_EQ(text("txthousetot"), "$100.00");
    // The split pays the second and third horses' win tickets at their place and show rates:
    // JONES's 50 at 1.8 gives 90.00 and BROWN's 40 at 1.62 gives 64.80.
    EXPECT_EQ(listLines(), (QStringList{"BROWN               64.80", "JONES               90.00",
                                        "SMITH               234.00", " ", "TOTAL          388.80"}));
}

// ------------------------------------------------------------------ house percentage

TEST_F(PayWinnersTest, EnterInTheHouseBoxTellsThePercentage)
{
    struct Case { const char* box; Qt::Key key; const char* message; };
    // Return and the keypad's Enter both show the percentage as typed; an empty box leaves two
    // spaces before the percent sign.
    const Case cases[] = {
        {"10", Qt::Key_Return, "House percentage is 10 %"},
        {"12.5", Qt::Key_Enter, "House percentage is 12.5 %"},
        {"", Qt::Key_Return, "House percentage is  %"},
    };
    showPayoffs();
    auto* box = control<ui::TextCell>("txthousepct");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        box->setText(c.box);
        expectBox("Payoff", c.message);
        test::sendKey(box, c.key);
        dialogs().verifyDone();
        // The box keeps its text; the key adds nothing to it.
        EXPECT_EQ(box->text(), c.box);
    }
    // Any other key is typed as usual.
    box->setText("1");
    test::sendKey(box, Qt::Key_5);
    EXPECT_EQ(box->text(), "15");
}

TEST_F(PayWinnersTest, AHousePercentageOutsideZeroToHundredIsRefusedBeforeAnythingChanges)
{
    // 150 and -5 lie on either side of the range, and 100.01 just above its top, so fractions are
    // checked as well as whole numbers.
    for (const char* house : {"150", "-5", "100.01"}) {
        SCOPED_TRACE(house);
        showPayoffs();
        clickRace(3);
        enterFinish(1, 2, 3);
        setBox("txthousepct", house);
        expectBox("Payoff", HouseRange);
        click("cmdpayoff");
        dialogs().verifyDone();
        // The range check runs first: the finish phase, the horse list, the blank house total and
        // the entered finish all stay.
        expectFinishPhase();
        EXPECT_EQ(listLines(), horseLines());
        EXPECT_EQ(text("txthousetot"), " ");
        EXPECT_EQ(state().WinPost, 1);
        EXPECT_EQ(printer().jobs(), 0);
        EXPECT_EQ(openWindowOf<frmprintb>(), nullptr);
    }
}

TEST_F(PayWinnersTest, AHouseBoxThatIsNotANumberStopsTheCalculationAfterTheSwitch)
{
    // An empty box or one with a percent sign is not a number. This error comes after the phase
    // switch, unlike a range refusal, so the paying phase shows with the horse lines still listed
    // and the payoff boxes blank.
    for (const char* house : {"", "10%"}) {
        SCOPED_TRACE(house);
        showPayoffs();
        clickRace(3);
        enterFinish(1, 2, 3);
        setBox("txthousepct", house);
        // The title here is Bets input, with a lower-case i, unlike the Bets Input of a race
        // click.
        expectReport("Bets input", err::TypeMismatch);
        click("cmdpayoff");
        dialogs().verifyDone();
        expectPayingPhase();
        EXPECT_EQ(listLines(), horseLines());
        EXPECT_EQ(text("txthousetot"), " ");
        EXPECT_EQ(payoffBoxTexts(), (QStringList{" ", " ", " ", " ", " ", " "}));
        EXPECT_EQ(printer().jobs(), 0);
        EXPECT_EQ(openWindowOf<frmprintb>(), nullptr);
    }
}

// ------------------------------------------------------------------ calculation

TEST_F(PayWinnersTest, CalculatePayoffListsPrintsAndOpensTheGrid)
{
    showPayoffs();
    calculateDefaultRace();

    expectPayingPhase();
    EXPECT_EQ(text("lblinstructions"),
              "Click on a WINNING BETTOR from the WINNING BETTOR list\r\n\r\n"
              "Click on PAY WINNER to payoff the selected bettor\r\n\r\n"
              "Continue until all winning bettors are paid\r\n\r\n"
              "$BET should = $PAID, plus or minus a few cents because of rounding, when all bettors have been paid. "
              "When using track payoff, bets made versus bets paid will usually not be equal.");
    // The rates per $2 of the default race with nothing to the house, so the house total and both
    // paid totals start at 0.
    EXPECT_EQ(payoffBoxTexts(), (QStringList{"$5.00", "$3.25", "$2.67", "$3.67", "$3.33", "$3.33"}));
    EXPECT_EQ(text("txthousetot"), "$0.00");
    EXPECT_EQ(text("txtbet"), "$190.00");
    EXPECT_EQ(text("txtpaid"), "$0.00");
    EXPECT_EQ(text("txtrounded"), "$0.00");
    expectShown(PayBoxes, false);
    // The rounding boxes, like the paid bettor's boxes, only show once a payment is made.
    expectShown({"txttotalr", "lblround", "lblrfactor", "txtfactor"}, false);
    EXPECT_EQ(listLines(), defaultWinnerLines());

    ASSERT_EQ(printer().jobs(), 1);
    // The winners list is printed at once, in one job that is closed: a font line, the header, the
    // first six listed lines, a blank and the TOTAL PAID line with the bet total.
    QStringList printout = {"[font Courier New 8.5]", printed({{1, "BETTOR NAME"}, {20, "AMOUNT"}})};
    printout << defaultWinnerLines().mid(0, 6) << " " << printed({{1, "TOTAL PAID"}, {20, "190.00"}});
    EXPECT_EQ(printer().lines(0), printout);
    EXPECT_FALSE(platform::Printer::jobOpen());

    // The grid window opens beside the payoff screen, which stays current.
    EXPECT_NE(openWindowOf<frmprintb>(), nullptr);
    EXPECT_NE(payoffScreen(), nullptr);
}

TEST_F(PayWinnersTest, TheFinishIsCheckedBeforeThePhaseSwitch)
{
    struct Case {
        const char* name;
        bool fullField;
        std::array<int, 3> finish;
        const char* message;  // none: calculated
        int showPost;
    };
    // A missing win horse is refused before the switch in any field. A missing show horse is
    // refused only when all 21 posts have horses; otherwise the first post without one, post 20 of
    // the default field, is taken as the show post.
    const Case cases[] = {
        {"no winner", false, {0, 2, 3}, "Missing Win horse", 3},
        {"no show horse in a full field", true, {1, 2, 0}, "Missing win,place, or show horse", 0},
        {"no show horse: the first post without a horse takes its place", false, {1, 2, 0}, nullptr, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HorseRecord> field = defaultField();
        if (c.fullField) {
            // Posts 20 and 21 are given horses so that the field is full.
            for (int post : {20, 21}) {
                field[post - 1].number = FieldValue::text(QString::number(post));
                field[post - 1].name = FieldValue::text(QStringLiteral("HORSE %1").arg(post));
            }
        }
        writeField(field);
        showPayoffs();
        clickRace(3);
        enterFinish(c.finish[0], c.finish[1], c.finish[2]);
        if (c.message) expectBox(platform::programTitle(), c.message);
        click("cmdpayoff");
        dialogs().verifyDone();
        // Refused, the show post stays as entered, 3 or 0; taken, it becomes 20.
        EXPECT_EQ(state().ShowPost, c.showPost);
        if (c.message) {
            expectFinishPhase();
            EXPECT_EQ(listLines().size(), 21);
            EXPECT_EQ(printer().jobs(), 0);
        } else {
            expectPayingPhase();
            // With post 20 to show its box pays $0.00, and the show rates of the first two horses
            // rise to $3.50 and $5.00.
            EXPECT_EQ(payoffBoxTexts(), (QStringList{"$5.00", "$3.25", "$3.50", "$3.67", "$5.00", "$0.00"}));
        }
    }
}

TEST_F(PayWinnersTest, AHouseAmountIsShownAndStartsThePaidTotals)
{
    showPayoffs();
    setBox("txthousepct", "10");
    calculateDefaultRace();
    // 10 percent of the 190 bet is 19.00. It shows as the house total and starts both paid totals,
    // and every rate is the plain one times 0.9, so 3.25 gives 2.925, shown as $2.92.
    EXPECT_EQ(text("txthousetot"), "$19.00");
    EXPECT_EQ(text("txtpaid"), "$19.00");
    EXPECT_EQ(text("txtrounded"), "$19.00");
    EXPECT_EQ(text("txtbet"), "$190.00");
    EXPECT_EQ(payoffBoxTexts(), (QStringList{"$4.50", "$2.92", "$2.40", "$3.30", "$3.00", "$3.00"}));
    EXPECT_EQ(state().PaidTotal, 19);
    EXPECT_EQ(state().RoundedPaidTotal, 19);
}

TEST_F(PayWinnersTest, WithoutAWinningTicketTheCalculationStopsAfterTheHouseAmount)
{
    // Three bets on horse 4, which is not in the finish, 95 in all: 5 percent of it is 4.75 to the
    // house, and then the calculation stops with the no-winners message.
    writeBets({{6, 4, 1, 60}, {6, 4, 2, 25}, {6, 4, 3, 10}});
    showPayoffs();
    setBox("txthousepct", "5");
    clickRace(3);
    enterFinish(1, 2, 3);
    expectBox("Payoff", NoWinners);
    click("cmdpayoff");
    dialogs().verifyDone();
    expectPayingPhase();
    EXPECT_EQ(text("txthousetot"), "$4.75");
    // Nothing after the house amount is filled: no bet total, blank boxes, the horse lines still
    // listed, no printout and no grid.
    EXPECT_EQ(text("txtbet"), " ");
    EXPECT_EQ(payoffBoxTexts(), (QStringList{" ", " ", " ", " ", " ", " "}));
    EXPECT_EQ(listLines(), horseLines());
    EXPECT_EQ(printer().jobs(), 0);
    EXPECT_EQ(openWindowOf<frmprintb>(), nullptr);
    // PAY WINNER shows, but a horse's line is no bettor's.
    expectBox("Pay winners", NotFound);
    pay("  1 HORSE 1");
    EXPECT_EQ(listLines(), horseLines());
}

TEST_F(PayWinnersTest, ABetsFileMissingAtTheCalculationIsReportedAsAnEmptyBetFile)
{
    showPayoffs();
    clickRace(3);
    enterFinish(1, 2, 3);
    // The bets file is removed after the race click has read it, so only the calculation's own
    // read fails.
    ASSERT_TRUE(QFile::remove(hostPath(BetsPath)));
    expectReport("Bet file empty", err::FileNotFound);
    click("cmdpayoff");
    dialogs().verifyDone();
    expectPayingPhase();
    EXPECT_EQ(listLines(), horseLines());
    EXPECT_EQ(printer().jobs(), 0);
    EXPECT_EQ(openWindowOf<frmprintb>(), nullptr);
}

TEST_F(PayWinnersTest, APrinterFaultAtTheWinnersListIsReportedAndTheGridStaysClosed)
{
    showPayoffs();
    clickRace(3);
    enterFinish(1, 2, 3);
    {
        platform::FailingPrinter failing;
        expectReport("Bets input", err::DeviceIOError);
        click("cmdpayoff");
        dialogs().verifyDone();
    }
    // The printer fault comes after the list was filled and the phase switched, so the winners are
    // listed but the grid stays closed.
    expectPayingPhase();
    EXPECT_EQ(listLines(), defaultWinnerLines());
    EXPECT_EQ(openWindowOf<frmprintb>(), nullptr);
    // The winners can be paid all the same.
    expectPrintQuestion(MsgAnswer::No);
    pay("GREEN               08.33");
    EXPECT_EQ(text("txtpaid"), "$8.33");
}

// ------------------------------------------------------------------ 532 payoff

TEST_F(PayWinnersTest, The532SplitHoldsForTheOneCalculationItStarts)
{
    writeBets(winOnlyBets());
    showPayoffs();
    clickRace(3);
    enterFinish(1, 2, 3);

    // Answering No leaves everything as it was: no calculation, no printout and the split flag
    // still 0.
    dialogs().expectMessage("532 Payoff", Split532Question, MsgButtons::YesNo, MsgAnswer::No);
    click("cmd532");
    dialogs().verifyDone();
    expectFinishPhase();
    EXPECT_EQ(printer().jobs(), 0);
    EXPECT_EQ(state().Split532, 0);

    dialogs().expectMessage("532 Payoff", Split532Question, MsgButtons::YesNo, MsgAnswer::Yes);
    click("cmd532");
    expectPayingPhase();
    // Only the 1000 win pool is split 50, 30 and 20 percent: the win tickets on the winner get
    // 500, those on the second horse 300 and those on the third 200. The split flag is back to 0
    // once the calculation ends.
    EXPECT_EQ(payoffBoxTexts(), (QStringList{"$10.00", "$0.00", "$0.00", "$12.00", "$0.00", "$10.00"}));
    EXPECT_EQ(listLines(), (QStringList{"BROWN               200.00", "JONES               300.00",
                                        "SMITH               500.00", " ", "TOTAL          1000.00"}));
    EXPECT_EQ(state().Split532, 0);

    // CALCULATE PAYOFF itself splits the standard way.
    clickRace(3);
    enterFinish(1, 2, 3);
    click("cmdpayoff");
    EXPECT_EQ(payoffBoxTexts(), (QStringList{"$20.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"}));
    EXPECT_EQ(listLines(), (QStringList{"SMITH               1000.00", " ", "TOTAL          1000.00"}));
}

TEST_F(PayWinnersTest, The532SplitEndsAlsoWithACalculationThatStops)
{
    struct Case {
        const char* name;
        std::vector<BetRecord> bets;
        const char* house;
        std::function<void()> expect;
    };
    // Three ways the calculation started by the split can stop: no winning ticket, with the house
    // at 0 so nothing else stops it; a house box that is not a number; and a house percentage of
    // 101.
    const std::vector<Case> cases = {
        {"no winners", {{6, 4, 1, 100}}, "0", [this] { expectBox("Payoff", NoWinners); }},
        {"a house box that is not a number", winOnlyBets(), "ten",
         [this] { expectReport("Bets input", err::TypeMismatch); }},
        {"a house percentage refused", winOnlyBets(), "101",
         [this] { expectBox("Payoff", HouseRange); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBets(c.bets);
        showPayoffs();
        clickRace(3);
        enterFinish(1, 2, 3);
        setBox("txthousepct", c.house);
        // The split's question is queued first, then the stop message, in the order the screen
        // raises them.
        dialogs().expectMessage("532 Payoff", Split532Question, MsgButtons::YesNo, MsgAnswer::Yes);
        c.expect();
        click("cmd532");
        dialogs().verifyDone();
        // Every stopped calculation still clears the split flag, so a later CALCULATE PAYOFF is
        // not split.
        EXPECT_EQ(state().Split532, 0);
    }
}

TEST_F(PayWinnersTest, The532PayoffIsRefusedBeforeItsQuestionOnARaceWithPlaceOrShowMoney)
{
    struct Case { const char* name; BetRecord extra; };
    // Any place or show bet is enough for a refusal, even 1 to place or 0.5 to show.
    const Case cases[] = {{"place money", {5, 5, 2, 1}}, {"show money", {5, 6, 3, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BetRecord> bets = winOnlyBets();
        bets.push_back(c.extra);
        writeBets(bets);
        showPayoffs();
        clickRace(3);
        enterFinish(1, 2, 3);
        // Only the refusal is queued: the split question is never asked.
        expectBox("532 Payoff", Split532Refused);
        click("cmd532");
        dialogs().verifyDone();
        expectFinishPhase();
        EXPECT_EQ(listLines(), horseLines());
        EXPECT_EQ(state().Split532, 0);
        EXPECT_EQ(state().WinPost, 1);
        EXPECT_EQ(stateRates(), (std::array<float, 6>{}));
        EXPECT_EQ(printer().jobs(), 0);
    }
}

// ------------------------------------------------------------------ paying

TEST_F(PayWinnersTest, PayWinnerShowsTheBettorsPayoutAndTakesTheLineOff)
{
    showPayoffs();
    calculateDefaultRace();
    expectPrintQuestion(MsgAnswer::No);
    pay("BROWN               35.83");

    // The payoff boxes now show BROWN's own payouts per ticket instead of the rates, 27.50 to
    // place and 8.33 to show on the second horse, and the totals add them under that horse's row,
    // 35.83.
    EXPECT_EQ(payoffBoxTexts(), (QStringList{"$0.00", "$0.00", "$0.00", "$27.50", "$8.33", "$0.00"}));
    EXPECT_EQ(text("txtwintotal"), "$0.00");
    EXPECT_EQ(text("txtplacetotal"), "$35.83");
    EXPECT_EQ(text("txtshowtotal"), "$0.00");
    EXPECT_EQ(text("txttotaltotal"), "$35.83");
    EXPECT_EQ(text("txtwinnername"), "BROWN               35.83");
    // A rounding factor of 0.01 leaves the rounded payout equal to the unrounded one.
    EXPECT_EQ(text("txtfactor"), "0.01");
    EXPECT_EQ(text("txttotalr"), "$35.83");
    EXPECT_EQ(text("txtpaid"), "$35.83");
    EXPECT_EQ(text("txtrounded"), "$35.83");
    expectShown(PayBoxes, true);
    expectShown({"txttotalr", "lblround", "lblrfactor", "txtfactor", "cmdpay"}, true);
    EXPECT_FALSE(shown("cmdpayoff"));

    QStringList left = defaultWinnerLines();
    // BROWN's line, the third, is taken off the list, the selection is cleared and bettor number 4
    // is kept as the selected bettor.
    left.removeAt(2);
    EXPECT_EQ(listLines(), left);
    auto* list = control<QListWidget>("lstwinners");
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(state().SelectedBettorNumber.toNumber(), 4);
    EXPECT_EQ(state().SelectedBettorName, "BROWN               35.83");
    EXPECT_EQ(state().PrintPayoffsState, 1);
    // Answered No: nothing is printed for the payment.
    EXPECT_EQ(printer().jobs(), 1);
    EXPECT_FALSE(platform::Printer::jobOpen());
}

TEST_F(PayWinnersTest, PayingEveryWinnerBringsThePaidTotalsToTheHouseAmountPlusThePayouts)
{
    // With round index 3 the factor shown is 0.25, and the listed lines carry the rounded payouts.
    state().RoundIndex = FieldValue::number(3);
    showPayoffs();
    setBox("txthousepct", "10");
    calculateDefaultRace();
    ASSERT_EQ(listLines(), (QStringList{"GREEN               07.50", "JONES               14.50",
                                        "BROWN               32.25", "SMITH               45.00",
                                        "AnyBettor           71.50", " ", "TOTAL          170.75"}));
    struct Step { const char* line; const char* total; const char* rounded; };
    // JONES's 14.63 and AnyBettor's 71.63 become 14.50 and 71.50 once rounded; the other three
    // payouts are already multiples of 0.25.
    const Step steps[] = {
        {"GREEN               07.50", "$7.50", "$7.50"},
        {"JONES               14.50", "$14.63", "$14.50"},
        {"BROWN               32.25", "$32.25", "$32.25"},
        {"SMITH               45.00", "$45.00", "$45.00"},
        {"AnyBettor           71.50", "$71.63", "$71.50"},
    };
    // Queued once: the question comes only at the first payment.
    expectPrintQuestion(MsgAnswer::No);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        pay(step.line);
        EXPECT_EQ(text("txttotaltotal"), step.total);
        EXPECT_EQ(text("txttotalr"), step.rounded);
        EXPECT_EQ(text("txtfactor"), "0.25");
    }
    EXPECT_EQ(listLines(), (QStringList{" ", "TOTAL          170.75"}));
    // House 19 and the payouts 171.00 unrounded, 170.75 rounded.
    EXPECT_EQ(text("txtpaid"), "$190.00");
    // 19 + 170.75 = 189.75 rounded, against the 190.00 bet.
    EXPECT_EQ(text("txtrounded"), "$189.75");
    EXPECT_EQ(text("txtbet"), "$190.00");
}

// Posts 1 and 2 one coupled entry that finishes first and third, with 10 of
// the 12 show money on it: the lone second horse's 2 to show is paid
// nothing, and the entry's 10, paid in both its columns, takes the show
// pool. Paying every winner pays out the 22 bet, not 23.33.
TEST_F(PayWinnersTest, PayingEveryWinnerPaysExactlyThePoolWhenOneEntryHoldsTwoShowPlaces)
{
    std::vector<HorseRecord> field = defaultField();
    field[0].pool = FieldValue::text(QStringLiteral("1"));
    field[1].pool = FieldValue::text(QStringLiteral("1"));
    writeField(field);
    writeBets({{2, 1, 3, 10}, {3, 3, 3, 2}, {4, 1, 1, 5}, {5, 3, 2, 5}});
    showPayoffs();
    clickRace(3);
    enterFinish(1, 3, 2);
    click("cmdpayoff");

    // The entry's show rate is 1.20 per $2 in both of its columns, the win horse's and the show
    // horse's, while the lone second horse's show box pays $0.00.
    EXPECT_EQ(payoffBoxTexts(), (QStringList{"$2.00", "$0.00", "$1.20", "$2.00", "$0.00", "$1.20"}));
    EXPECT_EQ(text("txtbet"), "$22.00");
    // JONES's show ticket on the second horse pays 0 and is not listed.
    EXPECT_EQ(listLines(), (QStringList{"GREEN               05.00", "BROWN               05.00",
                                        "SMITH               12.00", " ", "TOTAL          22.00"}));

    expectPrintQuestion(MsgAnswer::No);
    pay("SMITH               12.00");
    // SMITH's 10 to show is paid in both of the entry's show columns: 10 × 1.20 / 2 = 6.00 each,
    // 12.00 in all.
    EXPECT_EQ(payoffBoxTexts(), (QStringList{"$0.00", "$0.00", "$6.00", "$0.00", "$0.00", "$6.00"}));
    EXPECT_EQ(text("txttotaltotal"), "$12.00");
    pay("GREEN               05.00");
    pay("BROWN               05.00");
    // 5 + 5 + 12 pays out exactly the 22 bet.
    EXPECT_EQ(listLines(), (QStringList{" ", "TOTAL          22.00"}));
    EXPECT_EQ(text("txtpaid"), "$22.00");
    EXPECT_EQ(text("txtrounded"), "$22.00");
    dialogs().verifyDone();
}

TEST_F(PayWinnersTest, EachWinnersLinePaysItsOwnBettor)
{
    struct Case { const char* name; int lee; int leeds; };
    // Either of the two has the lower number.
    const Case cases[] = {{"LEE first", 2, 3}, {"LEEDS-MARY first", 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeRoster({{1, "AnyBettor"}, {c.lee, "LEE"}, {c.leeds, "LEEDS-MARY"}, {4, "BROWN"}, {5, "GREEN"}});
        showPayoffs();
        calculateDefaultRace();
        // Bettor 2 won 50.00 to win, bettor 3 16.25 to place.
        const auto line = [&](int bettor, const char* payout) {
            // A list line is the name padded to 20 places, followed by the payout.
            return QString(bettor == c.lee ? "LEE" : "LEEDS-MARY").leftJustified(20) + payout;
        };
        const QString two = line(2, "50.00");
        const QString three = line(3, "16.25");
        expectPrintQuestion(MsgAnswer::No);
        pay(three);
        EXPECT_EQ(state().SelectedBettorNumber.toNumber(), 3);
        EXPECT_EQ(payoffBoxTexts(), (QStringList{"$0.00", "$16.25", "$0.00", "$0.00", "$0.00", "$0.00"}));
        pay(two);
        EXPECT_EQ(state().SelectedBettorNumber.toNumber(), 2);
        EXPECT_EQ(payoffBoxTexts(), (QStringList{"$50.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"}));
        // 50.00 + 16.25 = 66.25 paid in all.
        EXPECT_EQ(text("txtpaid"), "$66.25");
        dialogs().verifyDone();
    }
}

TEST_F(PayWinnersTest, ALineWithoutABettorAnswersBettorNameNotFound)
{
    // A bettor named TOTAL does not make the total line a bettor's.
    writeRoster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}, {4, "TOTAL"}, {5, "GREEN"}});
    showPayoffs();
    calculateDefaultRace();
    const QStringList listed = listLines();
    // BROWN's roster row is named TOTAL here, so the third listed line reads TOTAL followed by its
    // 35.83 payout.
    ASSERT_EQ(listed.value(2), "TOTAL               35.83");

    const auto expectNothingPaid = [&](const QStringList& lines) {
        EXPECT_EQ(listLines(), lines);
        EXPECT_EQ(text("txtpaid"), "$0.00");
        EXPECT_EQ(payoffBoxTexts(), (QStringList{"$5.00", "$3.25", "$2.67", "$3.67", "$3.33", "$3.33"}));
        EXPECT_FALSE(shown("txtwinnername"));
    };
    expectBox("Pay winners", NotFound);
    click("cmdpay");  // nothing selected yet
    expectNothingPaid(listed);
    // The blank line and the real total line belong to no bettor and are refused like an empty
    // selection.
    for (const char* line : {" ", "TOTAL          190.00"}) {
        SCOPED_TRACE(line);
        expectBox("Pay winners", NotFound);
        pay(line);
        dialogs().verifyDone();
        expectNothingPaid(listed);
    }

    expectPrintQuestion(MsgAnswer::No);
    pay("TOTAL               35.83");
    // The bettor line named TOTAL is paid to bettor 4.
    EXPECT_EQ(state().SelectedBettorNumber.toNumber(), 4);
    EXPECT_EQ(text("txttotaltotal"), "$35.83");
    // PAY WINNER again without a new selection.
    expectBox("Pay winners", NotFound);
    click("cmdpay");
    // The refused click neither pays again nor takes another line off.
    EXPECT_EQ(text("txtpaid"), "$35.83");
    EXPECT_EQ(listLines().size(), listed.size() - 1);
}

TEST_F(PayWinnersTest, AWinnerWithoutARosterNameIsListedByNumberAndPaid)
{
    // No roster record carries number 5; the stale row 5 set below holds WHITE, whose number is 6.
    writeRoster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}, {4, "BROWN"}, {6, "WHITE"}});
    // Entry 5 as a screen that fills the roster in file order leaves it.
    state().BettorTable(5, 1) = FieldValue::number(6);
    state().BettorTable(5, 2) = FieldValue::text("WHITE");
    showPayoffs();
    calculateDefaultRace();
    // The load cleared row 5, so bettor 5's winnings are listed as Bettor 5 padded to 20 places,
    // and WHITE appears nowhere in the list.
    EXPECT_EQ(listLines().value(0), "Bettor 5            08.33");
    EXPECT_FALSE(listLines().join('|').contains("WHITE"));

    expectPrintQuestion(MsgAnswer::No);
    pay("Bettor 5            08.33");
    EXPECT_EQ(state().SelectedBettorNumber.toNumber(), 5);
    // Bettor 5's show ticket on the third horse pays 8.33.
    EXPECT_EQ(text("txtshowshow"), "$8.33");
    EXPECT_EQ(text("txtpaid"), "$8.33");
}

TEST_F(PayWinnersTest, TheAnonymousBettorsLineOpensTheSlipCalculatorAndIsPaid)
{
    showPayoffs();
    calculateDefaultRace();
    frmpaywinnersb* screen = payoffScreen();
    ASSERT_EQ(openWindowOf<frmanyb>(), nullptr);
    expectPrintQuestion(MsgAnswer::No);
    pay("AnyBettor           79.58");
    // The anonymous bettor's line opens the slip calculator as a separate window while the payoff
    // screen stays current, and the payment is made as for any other line.
    EXPECT_NE(openWindowOf<frmanyb>(), nullptr);
    EXPECT_EQ(ui::ScreenManager::current(), screen);
    EXPECT_EQ(text("txttotaltotal"), "$79.58");
    EXPECT_EQ(text("txtpaid"), "$79.58");
    EXPECT_EQ(text("txtrounded"), "$79.58");
    EXPECT_FALSE(listLines().contains("AnyBettor           79.58"));

    // A line that is not the anonymous bettor's opens nothing.
    ui::ScreenManager::closeWindow(openWindowOf<frmanyb>());
    pay("SMITH               50.00");
    EXPECT_EQ(openWindowOf<frmanyb>(), nullptr);
}

TEST_F(PayWinnersTest, PaymentBlocksArePrintedOnceAskedAndTheQuestionComesOncePerVisit)
{
    showPayoffs();
    calculateDefaultRace();
    expectPrintQuestion(MsgAnswer::Yes);
    pay("BROWN               35.83");
    // Yes sets the print state to 2, and BROWN's block goes into a new job that is left open.
    EXPECT_EQ(state().PrintPayoffsState, 2);
    // The block waits in an open job.
    EXPECT_EQ(printer().jobs(), 1);
    EXPECT_TRUE(platform::Printer::jobOpen());

    // The race calculated again: its printout ends the job of the block.
    clickRace(3);
    enterFinish(1, 2, 3);
    click("cmdpayoff");
    ASSERT_EQ(printer().jobs(), 2);
    QStringList second = brownBlock();
    second << printed({{1, "BETTOR NAME"}, {20, "AMOUNT"}}) << defaultWinnerLines().mid(0, 6) << " "
           << printed({{1, "TOTAL PAID"}, {20, "190.00"}});
    // That second job holds BROWN's block followed by the winners printout, which ends it.
    EXPECT_EQ(printer().textLines(1), second);

    // Not asked again in this visit.
    pay("GREEN               08.33");
    // MAIN MENU prints GREEN's block and the $2 rates as a third job.
    click("cmdreturn");
    ASSERT_EQ(printer().jobs(), 3);
    EXPECT_EQ(printer().textLines(2), greenBlock() + twoDollarLines());
}

// ------------------------------------------------------------------ main menu

// MAIN MENU, and the program closing on the payoff screen (its own exit,
// or the system asking it to end), which leaves it the same way.
TEST_F(PayWinnersTest, MainMenuPrintsTheTwoDollarPayoffsOnlyAfterPrintedPayments)
{
    struct Case {
        const char* name;
        std::optional<MsgAnswer> answer;  // none: nobody was paid
        const char* receipts;
        int jobs;
        bool left;  // the job is left open
    };
    const Case cases[] = {
        {"never asked", std::nullopt, "yes", 1, false},
        {"answered No", MsgAnswer::No, "yes", 1, false},
        {"answered Yes", MsgAnswer::Yes, "yes", 2, false},
        {"answered Yes, receipts off", MsgAnswer::Yes, "no", 1, true},
    };
    // Each case runs for the MAIN MENU click and again for the program closing, each time with a
    // fresh recording printer and the printer state reset.
    for (const bool closing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (closing ? ", the program closing" : ", MAIN MENU"));
            platform::RecordingPrinter recording;
            platform::Printer::reset();
            state().PrintReceipts = FieldValue::text(c.receipts);
            showPayoffs();
            calculateDefaultRace();
            if (c.answer) {
                expectPrintQuestion(*c.answer);
                pay("BROWN               35.83");
            }
            // Column 5 of the pool table is set before leaving, to show that leaving clears
            // columns 1 to 4 of every row but keeps column 5.
            state().PoolTable(1, 5) = FieldValue::text(" 2/ 1");
            const int exitsBefore = exits();
            if (closing)
                ui::ScreenManager::exitWhenNoHandler();
            else
                click("cmdreturn");

            if (closing) {
                // Everything goes, the grid too, which brings nothing back.
                EXPECT_EQ(exits(), exitsBefore + 1);
                EXPECT_EQ(ui::ScreenManager::current(), nullptr);
                EXPECT_TRUE(ui::ScreenManager::windows().isEmpty());
            } else {
                EXPECT_TRUE(onMenu());
                // The grid stays open over the menu.
                EXPECT_NE(openWindowOf<frmprintb>(), nullptr);
            }
            // Only a printout ends the answer; the next load forgets any.
            EXPECT_EQ(state().PrintPayoffsState, c.answer == MsgAnswer::No ? 1 : 0);
            for (int row = 1; row <= 22; ++row)
                for (int column = 1; column <= 4; ++column)
                    EXPECT_EQ(state().PoolTable(row, column).toNumber(), 0) << row << "," << column;
            EXPECT_EQ(state().PoolTable(1, 5).toText(), " 2/ 1");

            // With receipts on, answering Yes adds a second job of BROWN's block and the $2 lines;
            // with receipts off that text stays in an open job, uncounted until endDoc ends it.
            EXPECT_EQ(recording.jobs(), c.jobs);
            EXPECT_EQ(platform::Printer::jobOpen(), c.left);
            if (c.answer == MsgAnswer::Yes) {
                platform::Printer::endDoc();
                EXPECT_EQ(recording.textLines(recording.jobs() - 1), brownBlock() + twoDollarLines());
            }
            // Every window is unloaded and deferred deletes are run, so the next iteration starts
            // with no screen open.
            ui::ScreenManager::unloadAll();
            processDeferredDeletes();
        }
    }
}

TEST_F(PayWinnersTest, APrinterFaultAtTheMainMenuIsReportedAndTheMenuStillShows)
{
    showPayoffs();
    calculateDefaultRace();
    expectPrintQuestion(MsgAnswer::Yes);
    pay("BROWN               35.83");
    // From here every print fails, so the MAIN MENU printout of the block and the $2 lines fails.
    platform::FailingPrinter failing;
    expectBox("Payoff", fileErrorText(RuntimeError(err::DeviceIOError)));
    click("cmdreturn");
    EXPECT_TRUE(onMenu());
    // The failed printout still resets the print state and clears the pool table, and the menu
    // shows.
    EXPECT_EQ(state().PrintPayoffsState, 0);
    EXPECT_EQ(state().PoolTable(22, 4).toNumber(), 0);
}

}  // namespace
}  // namespace qv
