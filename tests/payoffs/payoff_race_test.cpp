// Whole races through the payoff calculation as the payoff screen runs it:
// the bets file loaded into the pools, the checks, then the tickets, the
// rates, the winners list and its printout over the program-wide state.
#include "payoffs/payoff_run.h"
#include "payoffs/screens/payoff_messages.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/file_context.h"
#include "platform/printer.h"
#include "platform/testing/recording_printer.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;
using platform::RecordingPrinter;
using platform::ScriptedDialogs;
using Outcome = PayoffRun::Outcome;

const PayoffMessage BadRecord{QStringLiteral("Bad bet file record. A bet may have been lost."),
                              QStringLiteral("Payoff")};
// Expected when no valid ticket collects, whether the file is empty or every record is bad or on
// losing horses; the run then ends with Outcome::NoWinners and leaves the rates, the list and the
// printer alone.
const PayoffMessage NoWinners{QStringLiteral("No winners - Do 'CLEAR BETS' from main menu to calculate refunds"),
                              QStringLiteral("Payoff")};

// Roster size; freshRace sizes the tables for it and the random test draws bettors from 1 to it,
// so a record for bettor 11 or 12 falls outside the roster and is reported with BadRecord.
constexpr int Bettors = 10;

// Race 2 with a roster of 10 ("BETTOR n" in entry n) and a field of horses
// on posts 1 to `horses`; the printer records.
class PayoffRaceTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // Tests that never call freshRace again run on this default race: 8 uncoupled horses,
        // round index 1, track payoffs off.
        freshRace();
    }
    void TearDown() override
    {
        // The printer and the open bet journals are program-wide, so they are reset before the
        // drive fixture goes, as they are again at the start of every race.
        Printer::reset();
        closeBetJournals();
        DriveFixture::TearDown();
    }

    // The program state as the payoff screen's race button leaves it, for
    // each race of a test.
    static void freshRace()
    {
        // Printer, journals and state are cleared first so a race in a loop sees nothing left by
        // the one before it.
        Printer::reset();
        closeBetJournals();
        resetState();
        state().InitDrive = QStringLiteral("C:");
        state().DataPath = QStringLiteral("C:\\Quintavel\\");
        test::visitRace(2);
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(500);
        s.MaxBettors = FieldValue::number(Bettors);
        // Called once both limits are set and before the roster rows below are written into the
        // tables.
        s.sizeCapacityTables();
        s.RoundIndex = FieldValue::number(1);
        // Each race starts with track payoffs off; UseTrackPayoffs turns them on, as the track
        // test checks with "yes".
        s.TrackPayoffs = QStringLiteral("no");
        for (int n = 1; n <= Bettors; ++n) {
            // Column 1 holds the bettor number and column 2 the name, so row 3 reads 3 and "BETTOR
            // 3".
            s.BettorTable(n, 1) = FieldValue::number(n);
            s.BettorTable(n, 2) = FieldValue::text(QStringLiteral("BETTOR %1").arg(n));
        }
        setField(8, {});
    }

    // Every post up to PostCount gets its number in column 1 and its entry text from `pools` (or
    // "0") in column 2; columns 3 and 4 carry number and name only for posts up to `horses`, so
    // with 8 horses post 9 onward is blank. In the cases, posts given the same text, such as "1",
    // run as one coupled entry.
    static void setField(int horses, const std::map<int, const char*>& pools)
    {
        ProgramState& s = state();
        for (int post = 1; post <= PostCount; ++post) {
            const auto it = pools.find(post);
            s.HorseTable(post, 1) = FieldValue::text(QString::number(post));
            s.HorseTable(post, 2) = FieldValue::text(it != pools.end() ? QString::fromLatin1(it->second)
                                                                       : QStringLiteral("0"));
            s.HorseTable(post, 3) = FieldValue::text(post <= horses ? QString::number(post) : QString());
            s.HorseTable(post, 4) = FieldValue::text(post <= horses ? QStringLiteral("HORSE %1").arg(post) : QString());
        }
    }

    // The race's bets file, and the pools the race button loads from it.
    static void loadBets(const std::vector<BetRecord>& records)
    {
        // The same bytes go to the bets file and its backup before LoadRaceBets fills the pools;
        // an empty list writes empty files, which the empty-file case then loads to no winners.
        QByteArray bytes;
        for (const BetRecord& r : records) bytes += betRecordLine(r);
        writeFile(raceFilePath(state(), names::Bets, 2), bytes);
        writeFile(raceFilePath(state(), names::BetsBackup, 2), bytes);
        ASSERT_TRUE(LoadRaceBets(state(), state()).isComplete());
    }

    // Six rates, in the order the first case's numbers bear out: win, place and show of the
    // winner, place and show of the second, show of the third.
    static std::array<float, 6> stateRates()
    {
        return state().Rates.values();
    }
};

// ------------------------------------------------------------ whole races

struct Winner {
    int bettor;
    double payout;  // before rounding
    // The amount after the round index's rounding, as listed and stored in PayoffList column 3; at
    // round index 2, 14.625 becomes 14.6.
    double rounded;
};

// One race: field, bets, finish and settings going in, the expected outcome, messages, rates,
// boxes, winners and total coming out. The defaults describe an 8-horse uncoupled race, house "0",
// round index 1, ending Done.
struct RaceCase {
    const char* name;
    std::vector<BetRecord> bets;
    // A show post of 0 leaves two finishers, who share the show profit: a 30 pool with 20 on them
    // leaves 10, 5 each, so (10 + 5) / 10 = 1.5.
    RaceFinish finish;
    int horses = 8;
    std::map<int, const char*> pools = {};
    bool split532 = false;
    // Track amounts are per $2 in rate order, so each rate is half its amount (5.20 gives 2.6),
    // and a house percentage scales it: 2.6 × 0.95 = 2.47.
    std::optional<std::array<double, 6>> track = std::nullopt;
    // House percentage as typed in the box; its share of all money bet gives houseText, 10 percent
    // of 190 being $19.00.
    const char* house = "0";
    // The cases bear out 2 rounding 32.25 to 32.3, 4 rounding 78.85 to 79 and 35.625 to 35.5, and
    // 5 turning a 0.40 payout to nothing, so that bettor goes unlisted.
    int roundIndex = 1;
    Outcome outcome = Outcome::Done;
    std::vector<PayoffMessage> messages = {};
    const char* houseText = "$0.00";
    // For the first case: 100 win pool over 40 on the winner is 2.5; the 60 place pool less the 35
    // bet on the first two leaves 25, halved to 12.5, so the winner's place rate is (20 + 12.5) /
    // 20 = 1.625 and the second's (15 + 12.5) / 15.
    std::array<double, 6> rates = {};
    // Each box is twice its rate in dollars, 2.5 showing as $5.00 and 1.625 as $3.25.
    std::array<const char*, 6> boxes = {};
    // In these cases the list runs from the smallest payout up.
    std::vector<Winner> winners = {};  // in list order
    // Sum of the rounded payouts, as 8.5 + 16 + 35.5 + 49.5 + 79 = 188.5 in the halves case.
    double total = 0;
};

// The bets of the pools 100 win, 60 place, 30 show: on the first horse 40
// win, 20 place, 10 show; on the second 15 place, 5 show; on the third 5
// show; the rest on post 4.
const std::vector<BetRecord> HundredSixtyThirty = {
    {1, 1, 1, 20}, {1, 1, 2, 10}, {1, 1, 3, 10}, {2, 1, 1, 20}, {3, 1, 2, 10},
    {4, 2, 2, 15}, {4, 2, 3, 5},  {5, 3, 3, 5},  {6, 4, 1, 60}, {6, 4, 2, 25}, {6, 4, 3, 10},
};

// Under the 532 split the win money goes 50/30/20 to the first three: 1000 gives 500 / 100 = 5,
// 300 / 50 = 6 and 200 / 40 = 5. A finisher nobody bet passes its share half to each of the other
// two, as 650 and 350 show when the second is bare.
const std::vector<RaceCase>& raceCases()
{
    // In the coupled-place case the entry's 20 place dollars take the whole 60 pool, 3 per dollar
    // shown as 1.5 in each place rate, so bettor 2's 18 pays 54. In the invalid-records case
    // rejected money stays counted: 2025.01 over all 2015.01 bet on post 1, yet only bettors 1 and
    // 4 collect.
    static const std::vector<RaceCase> cases = {
        {.name = "pools 100/60/30, house 0",
         .bets = HundredSixtyThirty,
         .finish = {1, 2, 3},
         .rates = {2.5, 1.625, 4.0 / 3, 27.5 / 15, 5.0 / 3, 5.0 / 3},
         .boxes = {"$5.00", "$3.25", "$2.67", "$3.67", "$3.33", "$3.33"},
         .winners = {{5, 25.0 / 3, 25.0 / 3}, {3, 16.25, 16.25}, {4, 215.0 / 6, 215.0 / 6}, {2, 50, 50},
                     {1, 955.0 / 12, 955.0 / 12}},
         .total = 190},
        {.name = "pools 100/60/30, house 10, dimes",
         .bets = HundredSixtyThirty,
         .finish = {1, 2, 3},
         .house = "10",
         .roundIndex = 2,
         .houseText = "$19.00",
         .rates = {2.25, 1.4625, 1.2, 1.65, 1.5, 1.5},
         .boxes = {"$4.50", "$2.92", "$2.40", "$3.30", "$3.00", "$3.00"},
         .winners = {{5, 7.5, 7.5}, {3, 14.625, 14.6}, {4, 32.25, 32.3}, {2, 45, 45}, {1, 71.625, 71.6}},
         .total = 171},
        {.name = "nobody bet the winner to win: half the win pool to place, half to show",
         .bets = {{1, 4, 1, 100}, {2, 1, 2, 20}, {3, 2, 2, 20}, {3, 4, 2, 20}, {4, 1, 3, 10}, {4, 2, 3, 10},
                  {4, 3, 3, 10}},
         .finish = {1, 2, 3},
         .rates = {0, 2.75, 8.0 / 3, 2.75, 8.0 / 3, 8.0 / 3},
         .boxes = {"$0.00", "$5.50", "$5.33", "$5.50", "$5.33", "$5.33"},
         .winners = {{3, 55, 55}, {2, 55, 55}, {4, 80, 80}},
         .total = 190},
        {.name = "only win tickets: the place and show pools join the win pool",
         .bets = {{1, 1, 1, 10}, {2, 2, 1, 30}, {3, 5, 2, 60}, {4, 6, 3, 30}},
         .finish = {1, 2, 3},
         .rates = {13, 0, 0, 0, 0, 0},
         .boxes = {"$26.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"},
         .winners = {{1, 130, 130}},
         .total = 130},
        {.name = "no valid ticket: no winners after the house amount",
         .bets = {{1, 4, 1, 10}, {2, 5, 2, 5}, {11, 1, 1, 5}},
         .finish = {1, 2, 3},
         .house = "5",
         .outcome = Outcome::NoWinners,
         .messages = {BadRecord, NoWinners},
         .houseText = "$1.00"},
        {.name = "an empty bets file has no winners",
         .bets = {},
         .finish = {1, 2, 3},
         .outcome = Outcome::NoWinners,
         .messages = {NoWinners}},
        {.name = "two finishers: the show profit shared by the first two",
         .bets = {{1, 1, 3, 10}, {2, 2, 3, 10}, {3, 3, 3, 10}, {1, 1, 1, 10}, {2, 2, 2, 10}, {4, 3, 1, 10},
                  {4, 1, 2, 10}},
         .finish = {1, 2, 0},
         .rates = {2, 1, 1.5, 1, 1.5, 0},
         .boxes = {"$4.00", "$2.00", "$3.00", "$2.00", "$3.00", "$0.00"},
         .winners = {{4, 10, 10}, {2, 25, 25}, {1, 35, 35}},
         .total = 70},
        {.name = "first and second one coupled entry: the place pool shared by the entry",
         .bets = {{1, 1, 2, 2}, {2, 2, 2, 18}, {3, 4, 2, 40}, {4, 1, 1, 10}, {5, 5, 1, 10}, {4, 3, 3, 5},
                  {6, 6, 3, 5}},
         .finish = {1, 2, 3},
         .pools = {{1, "1"}, {2, "1"}},
         .rates = {2, 1.5, 0, 1.5, 0, 2},
         .boxes = {"$4.00", "$3.00", "$0.00", "$3.00", "$0.00", "$4.00"},
         .winners = {{1, 6, 6}, {4, 30, 30}, {2, 54, 54}},
         .total = 90},
        {.name = "a coupled winner: a win bet on its partner wins",
         .bets = {{1, 1, 1, 10}, {2, 5, 1, 30}, {3, 4, 1, 60}, {1, 2, 2, 10}, {3, 4, 2, 10}, {1, 3, 3, 10},
                  {3, 4, 3, 10}},
         .finish = {1, 2, 3},
         .pools = {{1, "2"}, {5, "2"}},
         .rates = {2.5, 0, 0, 2, 0, 2},
         .boxes = {"$5.00", "$0.00", "$0.00", "$4.00", "$0.00", "$4.00"},
         .winners = {{1, 65, 65}, {2, 75, 75}},
         .total = 140},
        {.name = "532 split: 1000 win money, 100 on the winner, 50 on the second, 40 on the third",
         .bets = {{1, 1, 1, 100}, {2, 2, 1, 50}, {3, 3, 1, 40}, {4, 4, 1, 810}},
         .finish = {1, 2, 3},
         .split532 = true,
         .rates = {5, 0, 0, 6, 0, 5},
         .boxes = {"$10.00", "$0.00", "$0.00", "$12.00", "$0.00", "$10.00"},
         .winners = {{3, 200, 200}, {2, 300, 300}, {1, 500, 500}},
         .total = 1000},
        {.name = "532 split with nobody on the second: its share moves on",
         .bets = {{1, 1, 1, 100}, {3, 3, 1, 40}, {4, 4, 1, 860}},
         .finish = {1, 2, 3},
         .split532 = true,
         .rates = {6.5, 0, 0, 0, 0, 8.75},
         .boxes = {"$13.00", "$0.00", "$0.00", "$0.00", "$0.00", "$17.50"},
         .winners = {{3, 350, 350}, {1, 650, 650}},
         .total = 1000},
        {.name = "532 split with nobody on the winner: half the win share to each other",
         .bets = {{2, 2, 1, 50}, {3, 3, 1, 40}, {4, 4, 1, 910}},
         .finish = {1, 2, 3},
         .split532 = true,
         .rates = {0, 0, 0, 11, 0, 11.25},
         .boxes = {"$0.00", "$0.00", "$0.00", "$22.00", "$0.00", "$22.50"},
         .winners = {{3, 450, 450}, {2, 550, 550}},
         .total = 1000},
        {.name = "532 split: a win bet on the second horse's partner loses",
         .bets = {{1, 1, 1, 100}, {2, 2, 1, 50}, {5, 6, 1, 30}, {3, 3, 1, 40}, {4, 4, 1, 780}},
         .finish = {1, 2, 3},
         .pools = {{2, "1"}, {6, "1"}},
         .split532 = true,
         .house = "20",
         .houseText = "$200.00",
         .rates = {4, 0, 0, 4.8, 0, 4},
         .boxes = {"$8.00", "$0.00", "$0.00", "$9.60", "$0.00", "$8.00"},
         .winners = {{3, 160, 160}, {2, 240, 240}, {1, 400, 400}},
         .total = 800},
        {.name = "track payoffs, house 0",
         .bets = HundredSixtyThirty,
         .finish = {1, 2, 3},
         .track = std::array<double, 6>{5.20, 3.40, 2.80, 4.00, 3.00, 3.60},
         .rates = {2.6, 1.7, 1.4, 2, 1.5, 1.8},
         .boxes = {"$5.20", "$3.40", "$2.80", "$4.00", "$3.00", "$3.60"},
         .winners = {{5, 9, 9}, {3, 17, 17}, {4, 37.5, 37.5}, {2, 52, 52}, {1, 83, 83}},
         .total = 198.5},
        {.name = "track payoffs, house 5, halves",
         .bets = HundredSixtyThirty,
         .finish = {1, 2, 3},
         .track = std::array<double, 6>{5.20, 3.40, 2.80, 4.00, 3.00, 3.60},
         .house = "5",
         .roundIndex = 4,
         .houseText = "$9.50",
         .rates = {2.47, 1.615, 1.33, 1.9, 1.425, 1.71},
         .boxes = {"$4.94", "$3.23", "$2.66", "$3.80", "$2.85", "$3.42"},
         .winners = {{5, 8.55, 8.5}, {3, 16.15, 16}, {4, 35.625, 35.5}, {2, 49.4, 49.5}, {1, 78.85, 79}},
         .total = 188.5},
        {.name = "whole dollars: a bettor due 0.40 is not listed",
         .bets = {{1, 1, 1, 1}, {2, 1, 1, 0.2f}, {3, 2, 1, 1.2f}},
         .finish = {1, 2, 3},
         .roundIndex = 5,
         .rates = {2, 0, 0, 0, 0, 0},
         .boxes = {"$4.00", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"},
         .winners = {{1, 2, 2}},
         .total = 2},
        {.name = "invalid records are left out of the tickets, their money stays in the pools",
         .bets = {{1, 1, 1, 10}, {2, 1, 1, 1000.01f}, {11, 1, 1, 5}, {3, 2, 1, 10}, {4, 1, 1, 1000}},
         .finish = {1, 2, 3},
         .roundIndex = 3,
         .messages = {BadRecord, BadRecord},
         .rates = {2025.01 / 2015.01, 0, 0, 0, 0, 0},
         .boxes = {"$2.01", "$0.00", "$0.00", "$0.00", "$0.00", "$0.00"},
         .winners = {{1, 20250.1 / 2015.01, 10}, {4, 2025010 / 2015.01, 1005}},
         .total = 1015},
    };
    // A function-local static, so the table is built on the first call and the same objects are
    // returned after.
    return cases;
}

TEST_F(PayoffRaceTest, WholeRacesGiveTheirRatesPayoutsAndTotals)
{
    // Each case starts from freshRace, so nothing one case writes into state reaches the next.
    for (const RaceCase& c : raceCases()) {
        SCOPED_TRACE(c.name);
        freshRace();
        ProgramState& s = state();
        setField(c.horses, c.pools);
        loadBets(c.bets);
        s.WinPost = c.finish.WinPost;
        s.PlacePost = c.finish.PlacePost;
        s.ShowPost = c.finish.ShowPost;
        s.Split532 = c.split532 ? 1 : 0;
        // Only the track cases set amounts; the others keep the track off from freshRace.
        if (c.track) UseTrackPayoffs(state(), *c.track);
        s.RoundIndex = FieldValue::number(c.roundIndex);
        const QString house = QString::fromLatin1(c.house);
        // Taken before the run so a case without winners can show its rates stayed untouched.
        const std::array<float, 6> before = stateRates();

        // Every case must pass the start check; refusals are tested on their own below.
        ASSERT_TRUE(CheckPayoffStart(state(), state(), house).accepted());
        // Made before the run so the winners printout is counted as a job.
        RecordingPrinter printer;
        const PayoffRun run = RunPayoffCalculation(state(), state(), state(), state(), house);

        EXPECT_EQ(run.outcome, c.outcome);
        EXPECT_EQ(run.messages, c.messages);
        EXPECT_EQ(run.rates.houseText, QString::fromLatin1(c.houseText));
        if (c.outcome != Outcome::Done) {
            EXPECT_EQ(stateRates(), before);
            EXPECT_FALSE(run.listed);
            EXPECT_EQ(printer.jobs(), 0);
            continue;
        }

        const std::array<float, 6> rates = stateRates();
        for (size_t i = 0; i < rates.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "rate " << i);
            // The tolerance is relative above 1 and 1e-6 absolute below it, so a zero rate must
            // come out zero within that.
            EXPECT_NEAR(rates[i], c.rates[i], 1e-6 * std::max(1.0, c.rates[i]));
            EXPECT_EQ(run.rates.payoffBoxes[i], QString::fromLatin1(c.boxes[i]));
        }
        // The house amount is read back from its text and both paid totals and their texts are
        // expected to equal it, as float and as double, e.g. $19.00 in the dimes case.
        const double houseAmount = moneyValue(QString::fromLatin1(c.houseText));
        EXPECT_EQ(s.PaidTotal, static_cast<float>(houseAmount));
        EXPECT_EQ(s.RoundedPaidTotal, houseAmount);
        EXPECT_EQ(run.rates.paidText, QString::fromLatin1(c.houseText));
        EXPECT_EQ(run.rates.roundedText, QString::fromLatin1(c.houseText));

        ASSERT_EQ(run.winners.winners.size(), c.winners.size());
        for (size_t i = 0; i < c.winners.size(); ++i) {
            const Winner& w = c.winners[i];
            const WinnerLine& line = run.winners.winners[i];
            SCOPED_TRACE(testing::Message() << "winner " << i << ", bettor " << w.bettor);
            EXPECT_EQ(line.bettor, w.bettor);
            // The unrounded payout is computed again from the winning tickets and rates left in
            // state; the listed one is the rounded amount.
            EXPECT_NEAR(bettorPayout(s.WinningTickets, w.bettor, state().Rates), w.payout, 1e-4 * w.payout);
            EXPECT_NEAR(line.payout, w.rounded, 1e-5 * w.rounded);
            // Column 1 flags a listed bettor with 1, and column 3 holds exactly the listed amount.
            EXPECT_TRUE(test::sameValue(s.PayoffList(w.bettor, 1), FieldValue::number(1)));
            EXPECT_EQ(s.PayoffList(w.bettor, 3).rawNumber(), line.payout);
        }
        EXPECT_NEAR(run.winners.total, c.total, 1e-4 * c.total);
        // A Done run prints its list once.
        EXPECT_TRUE(run.printed);
        EXPECT_EQ(printer.jobs(), 1);
    }
}

// ------------------------------------------------------------ the standard split pays what was bet

// Random races of valid bets, with coupled entries, where every finisher
// holds a ticket in each category it is paid in: the winners receive the
// money bet less the house, to a cent per winner before rounding.
TEST_F(PayoffRaceTest, TheStandardSplitPaysOutTheMoneyBetLessTheHouse)
{
    // The seed is traced, so any failing race can be run again on its own.
    constexpr int Races = 300;
    int checked = 0;
    for (unsigned seed = 1; seed <= Races; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        freshRace();
        std::mt19937 rng(seed);
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };

        // 4 to 14 horses, each post with a 1-in-4 chance of joining one of three entries, so
        // finishers may share an entry.
        const int horses = pick(4, 14);
        std::map<int, const char*> pools;
        static const char* const entryNames[] = {"1", "2", "3"};
        for (int post = 1; post <= horses; ++post) {
            if (pick(0, 3) == 0) pools[post] = entryNames[pick(0, 2)];
        }
        setField(horses, pools);

        std::vector<int> posts;
        for (int post = 1; post <= horses; ++post) posts.push_back(post);
        // Shuffled posts give three distinct finishers.
        std::shuffle(posts.begin(), posts.end(), rng);
        const RaceFinish finish{posts[0], posts[1], posts[2]};

        std::vector<BetRecord> bets;
        // One draw in five is a quarter multiple from 0.25 to 50, the rest whole dollars from 1 to
        // 60.
        const auto amount = [&] { return pick(0, 4) == 0 ? pick(1, 200) * 0.25f : static_cast<float>(pick(1, 60)); };
        const auto bet = [&](int post, int kind) {
            bets.push_back({static_cast<float>(pick(1, Bettors)), static_cast<float>(post), static_cast<float>(kind),
                            amount()});
        };
        // These six bets give each finisher a ticket in every category it is paid in, so no pool
        // has to move to another, which the assertion on rates.move relies on.
        bet(finish.WinPost, 1);
        bet(finish.WinPost, 2);
        bet(finish.WinPost, 3);
        bet(finish.PlacePost, 2);
        bet(finish.PlacePost, 3);
        bet(finish.ShowPost, 3);
        // 10 to 150 more bets on any post and kind; the shuffle then scatters the six fixed ones
        // through the file.
        for (int i = pick(10, 150); i > 0; --i) bet(pick(1, horses), pick(1, 3));
        std::shuffle(bets.begin(), bets.end(), rng);
        loadBets(bets);

        ProgramState& s = state();
        s.WinPost = finish.WinPost;
        s.PlacePost = finish.PlacePost;
        s.ShowPost = finish.ShowPost;
        // House from 0 to 20 percent in steps of 0.5.
        const double housePercent = pick(0, 40) * 0.5;
        const QString house = QString::number(housePercent);
        ASSERT_TRUE(CheckPayoffStart(state(), state(), house).accepted());
        // The stages run one by one instead of RunPayoffCalculation, so tickets and rates are
        // checked with no rounding or printing in between.
        const TicketRead tickets = ReadRaceWinningTickets(state(), state(), state());
        ASSERT_FALSE(tickets.failure);
        ASSERT_TRUE(tickets.badRecords.empty());
        const RateResult rates = ComputeRacePayoffRates(state(), state(), tickets.totals, house);
        ASSERT_EQ(rates.outcome, RateResult::Outcome::Done);
        ASSERT_EQ(rates.move, PoolMove::None);

        // Unrounded payouts of bettors 1 to 10 are summed; each nonzero one counts as a winner,
        // and each winner adds a cent of tolerance.
        double paid = 0;
        int winners = 0;
        for (int n = 1; n <= Bettors; ++n) {
            const float payout = bettorPayout(s.WinningTickets, n, state().Rates);
            if (payout != 0) ++winners;
            paid += payout;
        }
        // Column 4 of the totals row holds all money bet; the sum paid should be that less the
        // house percentage.
        const double betTotal = s.PoolTable(PoolTotalsRow, 4).toNumber();
        EXPECT_NEAR(paid, betTotal * (1 - housePercent / 100), 0.01 * winners) << "bet " << betTotal << ", house " << housePercent;
        ++checked;
    }
    EXPECT_EQ(checked, Races);
}

// ------------------------------------------------------------ the stages over the program state

TEST_F(PayoffRaceTest, TrackPayoffsCalculatedAgainGiveTheSameRates)
{
    // Runs on the default race from SetUp.
    loadBets(HundredSixtyThirty);
    ProgramState& s = state();
    s.WinPost = 1;
    s.PlacePost = 2;
    s.ShowPost = 3;
    // Amounts per $2, so WinRate becomes half of 5.20.
    UseTrackPayoffs(state(), {5.20, 3.40, 2.80, 4.00, 3.00, 3.60});
    EXPECT_EQ(s.TrackPayoffs, QStringLiteral("yes"));
    EXPECT_EQ(s.Rates.WinRate, 2.6f);

    RecordingPrinter printer;
    // The same house "5" twice; were it applied to already scaled rates the second run would give
    // 2.47 × 0.95, so equal rates and TrackRates still holding the halves show each run starts
    // again from TrackRates.
    const PayoffRun first = RunPayoffCalculation(state(), state(), state(), state(), QStringLiteral("5"));
    const std::array<float, 6> once = stateRates();
    const PayoffRun second = RunPayoffCalculation(state(), state(), state(), state(), QStringLiteral("5"));
    EXPECT_EQ(stateRates(), once);
    EXPECT_EQ(second.rates.payoffBoxes, first.rates.payoffBoxes);
    // $4.94 is twice 2.6 × 0.95.
    EXPECT_EQ(first.rates.payoffBoxes[0], QStringLiteral("$4.94"));
    EXPECT_EQ(s.TrackRates, (std::array<float, 6>{2.6f, 1.7f, 1.4f, 2, 1.5f, 1.8f}));
}

TEST_F(PayoffRaceTest, ACalculationRunAgainRebuildsEverythingAndListsEveryWinnerAgain)
{
    // Only win bets, 1000 in all: the standard split moves place and show into win (AllToWin),
    // leaving bettor 1 the only winner.
    loadBets({{1, 1, 1, 100}, {2, 2, 1, 50}, {3, 3, 1, 40}, {4, 4, 1, 810}});
    ProgramState& s = state();
    s.WinPost = 1;
    s.PlacePost = 2;
    s.ShowPost = 3;
    s.PrintReceipts = FieldValue::text(QStringLiteral("no"));  // the list is printed all the same
    RecordingPrinter printer;

    const PayoffRun standard = RunPayoffCalculation(state(), state(), state(), state(), QStringLiteral("0"));
    ASSERT_EQ(standard.outcome, Outcome::Done);
    EXPECT_EQ(standard.rates.move, PoolMove::AllToWin);
    EXPECT_EQ(standard.winners.winners.size(), 1u);

    // The split on the same file pays the first three; bettor 2's 50 on post 2 shows at
    // WinningTickets(2, 5) only then.
    s.Split532 = 1;
    ASSERT_TRUE(CheckPayoffStart(state(), state(), QStringLiteral("0")).accepted());
    const PayoffRun split = RunPayoffCalculation(state(), state(), state(), state(), QStringLiteral("0"));
    // Switched off before the third run, which must match the first.
    s.Split532 = 0;
    EXPECT_EQ(split.rates.money.WinMoneyFirst, standard.rates.money.WinMoneyFirst);
    EXPECT_EQ(split.winners.winners.size(), 3u);
    EXPECT_EQ(s.WinningTickets(2, 5), 50.0f);

    // The repeat lists exactly the first run's lines and clears bettor 2's split ticket and list
    // flag, so a run rebuilds tickets and list instead of adding to them.
    const PayoffRun again = RunPayoffCalculation(state(), state(), state(), state(), QStringLiteral("0"));
    EXPECT_EQ(again.winners.lines(), standard.winners.lines());
    EXPECT_EQ(s.WinningTickets(2, 5), 0.0f);
    EXPECT_TRUE(test::sameValue(s.PayoffList(2, 1), FieldValue::number(0)));
    // One print job per run, three in all, although receipts are off.
    EXPECT_EQ(printer.jobs(), 3);
}

TEST_F(PayoffRaceTest, RefusalsChangeNothing)
{
    loadBets({{1, 1, 1, 10}, {2, 2, 2, 10}});
    ProgramState& s = state();
    s.WinPost = 1;
    s.PlacePost = 2;
    s.ShowPost = 0;

    // With no show horse the split is refused under its own "532 Payoff" title.
    s.Split532 = 1;
    PayoffStart start = CheckPayoffStart(state(), state(), QStringLiteral("0"));
    EXPECT_EQ(start.refusal, (PayoffMessage{payoff::Split532RefusedMessage, QStringLiteral("532 Payoff")}));
    s.Split532 = 0;
    // 101 is outside the house range.
    start = CheckPayoffStart(state(), state(), QStringLiteral("101"));
    EXPECT_EQ(start.refusal,
              (PayoffMessage{QStringLiteral("House percentage must be from 0 to 100"), QStringLiteral("Payoff")}));
    // Neither refused start wrote to ShowPost.
    EXPECT_EQ(s.ShowPost, 0);

    start = CheckPayoffStart(state(), state(), QStringLiteral("0"));
    EXPECT_TRUE(start.accepted());
    // An accepted start with show post 0 puts 9 there and leaves the place post alone.
    EXPECT_EQ(s.ShowPost, 9);
    EXPECT_EQ(s.PlacePost, 2);
}

TEST_F(PayoffRaceTest, AHouseBoxThatIsNotANumberStopsAfterTheTicketsTitledBetsInput)
{
    // Bettor 2's 2000 is a bad record; bettor 1's 10 win ticket is still read before the house box
    // fails.
    loadBets({{1, 1, 1, 10}, {2, 1, 1, 2000}});
    ProgramState& s = state();
    s.WinPost = 1;
    s.PlacePost = 2;
    s.ShowPost = 3;
    // Preset so an untouched 7 afterwards shows the failure wrote no rates.
    s.Rates.WinRate = 7;
    // Both boxes pass the start check yet fail as numbers in the calculation.
    for (const char* box : {"", "10%"}) {
        SCOPED_TRACE(box);
        ASSERT_TRUE(CheckPayoffStart(state(), state(), QString::fromLatin1(box)).accepted());
        const PayoffRun run = RunPayoffCalculation(state(), state(), state(), state(), QString::fromLatin1(box));
        EXPECT_EQ(run.outcome, Outcome::Failed);
        EXPECT_EQ(run.messages,
                  (std::vector<PayoffMessage>{BadRecord, {QStringLiteral(" 13 Type mismatch"), QStringLiteral("Bets input")}}));
        EXPECT_TRUE(run.rates.houseText.isEmpty());
        // Still 10 on the second pass, not 20, so the ticket read rebuilds rather than adds.
        EXPECT_EQ(s.WinningTickets(1, 2), 10.0f);
        EXPECT_EQ(s.Rates.WinRate, 7.0f);
        EXPECT_EQ(fileContext(), QStringLiteral("Bets input"));
    }
}

TEST_F(PayoffRaceTest, AMissingBetsFileIsReportedAsBetFileEmpty)
{
    // No loadBets: the race's bets file was never written.
    ProgramState& s = state();
    s.WinPost = 1;
    s.PlacePost = 2;
    s.ShowPost = 3;
    // Preset so the test can show the run empties the ticket table even though the file is
    // missing.
    s.WinningTickets(4, 2) = 3;
    const PayoffRun run = RunPayoffCalculation(state(), state(), state(), state(), QStringLiteral("0"));
    EXPECT_EQ(run.outcome, Outcome::Failed);
    EXPECT_EQ(run.messages,
              (std::vector<PayoffMessage>{{QStringLiteral(" 53 File not found"), QStringLiteral("Bet file empty")}}));
    EXPECT_EQ(fileContext(), QStringLiteral("Bet file empty"));
    EXPECT_EQ(s.WinningTickets(4, 2), 0.0f);
    // The failed run creates no bets file.
    EXPECT_FALSE(fileExists(raceFilePath(state(), names::Bets, 2)));
}

TEST_F(PayoffRaceTest, TheMessagesAreShownInOrderWithTheProgramTitleWhenTheyHaveNone)
{
    // The dialogs must come in this order with these titles, texts and buttons.
    ScriptedDialogs dialogs;
    dialogs.expectMessage(platform::programTitle(), QStringLiteral("Missing Win horse"), MsgButtons::OK,
                          MsgAnswer::OK);
    dialogs.expectMessage(QStringLiteral("Payoff"), BadRecord.text, MsgButtons::OK, MsgAnswer::OK);
    dialogs.expectMessage(QStringLiteral("Payoff"), NoWinners.text, MsgButtons::OK, MsgAnswer::OK);
    state().WinPost = 0;
    // The refusal for WinPost 0 has no title of its own, so it is shown under the program title.
    showPayoffMessages({*CheckPayoffStart(state(), state(), QStringLiteral("0")).refusal});

    // Bettor 12 is outside the roster, giving BadRecord and then NoWinners, both titled "Payoff".
    loadBets({{12, 1, 1, 10}});
    state().WinPost = 1;
    state().PlacePost = 2;
    state().ShowPost = 3;
    showPayoffMessages(RunPayoffCalculation(state(), state(), state(), state(), QStringLiteral("0")).messages);
    // Every expected dialog was shown.
    EXPECT_EQ(dialogs.remaining(), 0);
}

}  // namespace
}  // namespace qv
