#pragma once
// The program-wide values, grouped by what owns them. Plain logic takes the
// group it reads or changes as a parameter; the screens hand over the
// groups of the one program-wide state (common/state.h), which is made of
// all of them.
#include <QString>
#include <array>
#include <cstdint>

#include "common/field_value.h"
#include "common/payoff_rates.h"
#include "common/tables.h"

namespace qv {

// The event's settings: where its files are, what the settings file holds
// and the modes of the run.
struct EventSettings {
    // Location.
    QString InitDrive;    // "C:", "D:" or "E:"; empty until the first setup load asks
    QString DataPath;     // data directory ending with "\", or empty; set only by setDataPath
    Table1<QString> RaceSuffix{1, 12};

    // Settings mirrored from the settings file (item numbers in brackets).
    FieldValue Banner;            // [1]
    FieldValue ReceiptFontIndex;  // [3]
    FieldValue PrintReceipts;     // [4] "yes" / "no"
    FieldValue RoundIndex;        // [5] 1..5
    FieldValue CurrentRace;       // [6] 1..12
    FieldValue InitReserved7;     // [7]
    FieldValue InitReserved8;     // [8]
    FieldValue InitReserved9;     // [9]
    FieldValue InitReserved10;    // [10]
    FieldValue MaxBets;           // [12]
    FieldValue MaxBettors;        // [13]
    FieldValue InitReserved14;    // [14]

    // Flags and texts kept for the run.
    QString BetsCleared;     // "yes" once all bet files were cleared since the setup load
    FieldValue SheetMessage; // message printed on the blank bet sheets

    // Static tables.
    Table1<QString> RoundSteps{1, 5};
    Table1<std::uint32_t> PoolColours{0, 9};  // 0xRRGGBB per pool number

    // Multiple computers: in memory only, empty at start.
    FieldValue MainComputerMode;
    FieldValue SatelliteComputerMode;
    // The older transfer procedures' own role: "yes" on the main computer.
    // Off at start; no control sets it.
    FieldValue MainComputerOption;
    QString NetworkPath;
    FieldValue NetworkMode;
    QString TransferDrive;
    QString ImportTarget;  // the bettor-name import's destination file

    // CurrentRace as a whole number (error 13 when it is a text that is not a number).
    int currentRace() const { return toIndex(CurrentRace.toNumber()); }
};

// The current race: its field, pools, bets and odds, and the refunds made
// from its bets.
struct RaceState {
    Table2<float> BetTable;            // MaxBets x 4: bettor, post, kind, amount
    Table2<float> RefundRows;          // MaxBets x 5
    Table1<QString> RefundTypes;       // MaxBets
    Table2<FieldValue> HorseTable{21, 4};  // post, pool number, horse number, name
    Table2<FieldValue> PoolTable{22, 5};   // win, place, show, all money, odds text; row 22 totals
    Table2<float> PoolGroups{10, 2};       // pool number, win money of the pool
    double NextBet = 0;
    // The bet sheet's amount of the next bet.
    float CurrentBetAmount = 0;

    // Sizes the bet table and the refund tables afresh for so many bets, emptying them.
    void sizeBetRows(int bets);
    // Sizes the refund tables afresh (the bet sheet, exotic screen and file
    // viewer do this before use).
    void sizeRefundRows(int bets);
};

// The bettor roster, its work tables and the picked bettor with its prior bets.
struct RosterState {
    Table2<FieldValue> BettorTable;    // MaxBettors x 2: number, name
    Table2<FieldValue> SortedBettors;  // MaxBettors x 6
    Table2<FieldValue> ImportedBettors;  // MaxBettors x 2 (floppy merge)
    Table2<std::int16_t> BettorNumberMap; // MaxBettors x 2 (floppy merge)
    double NextBettor = 0;

    FieldValue SelectedBettorNumber;
    QString SelectedBettorName;
    double PriorBetCount = 0;
    double PriorBetTotal = 0;
    double AmountTotal = 0;
    double PreviewTotal = 0;

    // Sizes the roster's tables afresh for so many bettors, emptying them.
    void sizeBettorRows(int bettors);
};

// The payoff screen and its calculation: the finish, how the six rates are
// made, the rates themselves, the winning tickets and the paid totals. The
// race button sets them back.
struct PayoffSession {
    Table2<float> WinningTickets;      // MaxBettors x 7
    Table2<FieldValue> PayoffList;     // MaxBettors x 3
    int WinPost = 0;    // PostPosition of the first horse; 0 = not entered
    int PlacePost = 0;  // of the second horse
    int ShowPost = 0;   // of the third horse
    int Split532 = 0;   // 1 while a calculation of the 50/30/20 split runs
    QString TrackPayoffs;  // "yes": the rates come from the track's payoffs
    // The track's payoffs as typed (half of each $2 payoff), before any
    // house percentage; in the order of the six rates below. Every
    // calculation with track payoffs starts from these.
    std::array<float, 6> TrackRates{};
    PayoffRates Rates;  // of the last calculation or the track's payoffs
    float PaidTotal = 0;           // paid so far in this race, unrounded
    double RoundedPaidTotal = 0;   // the same with each payout rounded
    // The finishers as their boxes on the payoff screen show them (the slip
    // calculator shows them again).
    QString WinPostText;
    QString PlacePostText;
    QString ShowPostText;
    // "Print Payoffs?" for this visit: 0 not asked yet, 1 no, 2 yes.
    int PrintPayoffsState = 0;

    // Sizes the tickets and the payoff list afresh for so many bettors, emptying them.
    void sizeBettorRows(int bettors);
};

// The exotic screens: the bet being composed and the exotic payoff's house
// percentage. In memory only, empty at start.
struct ExoticSession {
    // Dollars on each single combination of the exotic bet being composed.
    double ComboAmount = 0;
    FieldValue ExoticHousePercent;
};

// The tables of MaxBets rows (the bet table and the refund tables), and
// those of MaxBettors rows (the roster's and the payoff's), sized afresh from
// the capacities of the settings, emptied. Error 13 for a capacity that is
// not a number, 9 for a negative one, 7 for one too large to hold.
void sizeBetTables(const EventSettings& event, RaceState& raceState);
void sizeRefundTables(const EventSettings& event, RaceState& raceState);
void sizeBettorTables(const EventSettings& event, RosterState& roster, PayoffSession& payoff);

// A bettor is picked while SelectedBettorNumber is neither empty nor the ""
// that placing bets leaves.
bool bettorPicked(const FieldValue& selected);

}  // namespace qv
