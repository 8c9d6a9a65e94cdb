#pragma once
// The win, place and show payoff of a race, up to its rates: the checks made
// before anything changes (the 50/30/20 split of a win-only race, the
// finish, the house percentage), the winning tickets read from the race's
// bets file, the pools, the house amount, the moving of a pool that has no
// winning tickets and the six per-dollar rates with the texts the payoff
// screen shows for them. Plain functions of explicit inputs; the adapters
// over the program-wide state are in payoff_run.h, the winners list in
// winners_list.h.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "common/field_value.h"
#include "common/payoff_rates.h"
#include "common/records.h"
#include "common/tables.h"
#include "platform/errors.h"

namespace qv {

namespace payoff {
inline const QString Title = QStringLiteral("Payoff");
inline const QString Split532Title = QStringLiteral("532 Payoff");
// The two finish messages have no title of their own.
inline const QString MissingWinMessage = QStringLiteral("Missing Win horse");
inline const QString MissingFinisherMessage = QStringLiteral("Missing win,place, or show horse");
inline const QString BadRecordMessage = QStringLiteral("Bad bet file record. A bet may have been lost.");
inline const QString NoWinnersMessage =
    QStringLiteral("No winners - Do 'CLEAR BETS' from main menu to calculate refunds");
inline const QString Split532RefusedMessage = QStringLiteral(
    "The 532 payoff is for win-only betting - this race has place or show bets; use CALCULATE PAYOFF");
inline const QString HouseRangeMessage = QStringLiteral("House percentage must be from 0 to 100");
// The title of the report of a missing bets file.
inline const QString BetFileEmpty = QStringLiteral("Bet file empty");
// The picture of the house amount.
inline const QString HousePicture = QStringLiteral("$#,##0.00");
}  // namespace payoff

// A message box to show: OK only; an empty title stands for the program's
// own title.
struct PayoffMessage {
    QString text;
    QString title;
    bool operator==(const PayoffMessage&) const = default;
};

// The finish: post positions of the first, second and third horse, 0 when
// not entered.
struct RaceFinish {
    int WinPost = 0;
    int PlacePost = 0;
    int ShowPost = 0;
    bool operator==(const RaceFinish&) const = default;
};

// What a check before the calculation came to: a refusal to show (nothing
// has changed), or the finish to calculate with.
struct PayoffStart {
    std::optional<PayoffMessage> refusal;
    RaceFinish finish;  // accepted: as entered, a missing place or show post filled
    bool accepted() const { return !refusal.has_value(); }
};

// The finish checks. No winner post (outside 1 to 21): "Missing Win horse".
// A missing place or show post takes the first post without a horse (name
// "" in HorseTable column 4), both the same one when both are missing; with
// every post taken: "Missing win,place, or show horse". The posts are not
// checked further (the same post may finish twice).
PayoffStart checkFinish(const RaceFinish& entered, const Table2<FieldValue>& horses);

// The house percentage box, read as a whole number text ("12.5", " 10 ").
// "" or "10%" is not a number: the calculation then stops with error 13.
// A number below 0 or above 100 is refused before anything changes.
struct HousePercent {
    enum class Reading { Percent, NotANumber, OutOfRange };
    Reading reading = Reading::Percent;
    double percent = 0;  // Percent only
};
HousePercent readHousePercent(const QString& boxText);

// The 50/30/20 split shares the win money only: refused (title "532 Payoff")
// when the race has any place or show money (PoolTable totals row, columns
// 2 or 3 above 0).
std::optional<PayoffMessage> split532Refusal(const Table2<FieldValue>& pools);

struct PayoffStartInput {
    RaceFinish entered;
    const Table2<FieldValue>* horses = nullptr;  // HorseTable
    const Table2<FieldValue>* pools = nullptr;   // PoolTable
    bool split532 = false;
    QString housePercentText;  // the House % box
};

// Every refusal of a calculation, before the screen changes its phase: the
// 50/30/20 split of a race with place or show money, the finish checks, and
// a house percentage outside 0 to 100, in this order.
PayoffStart checkPayoffStart(const PayoffStartInput& in);

// ------------------------------------------------------------ winning tickets

// WinningTickets columns: 1 the bettor number, 2 win on the first horse,
// 3 place on the first, 4 show on the first, 5 place on the second (with the
// 50/30/20 split also win on it), 6 show on the second, 7 show on the third
// (with the split also win on it).
constexpr int TicketColumns = 7;

// The money of the winning tickets per category, as the records were read.
struct TicketTotals {
    float WinTicketTotal = 0;    // column 2
    float PlaceTicketTotal = 0;  // columns 3 and 5
    float ShowTicketTotal = 0;   // columns 4, 6 and 7
};

// Which columns a bet counts in, for one finish and field. A post whose pool
// number has the numeric value 0 is its own betting interest; the horses
// whose stored pool numbers are equal and above 0 are one coupled entry, and
// a bet on any of them counts as a bet on a finisher of that entry. With the
// 50/30/20 split a win bet on the second or third horse counts too, on that
// post alone.
class WinningTicketRules {
public:
    // The finish must have passed checkFinish (every post 1 to 21).
    WinningTicketRules(const RaceFinish& finish, const Table2<FieldValue>& horses, bool split532);

    // A record counts only with a bettor number from 1 to maxBettors, a post
    // from 1 to 21, a kind from 1 to 3 and an amount from 0.01 to 1000.
    static bool isValid(const BetRecord& record, int maxBettors);

    // Adds a valid record's amount to every column of its bettor's row that
    // a rule names (once per rule: a place bet on a coupled entry that came
    // first and second counts in columns 3 and 5), sets that row's column 1
    // to the bettor number and adds the amount to the matching totals.
    void add(const BetRecord& record, Table2<float>& tickets, TicketTotals& totals) const;

private:
    // Columns per post row and kind, for a record naming the post exactly
    // and for one whose post is a fraction that rounds to that row.
    std::array<std::array<std::vector<int>, 4>, PostCount + 1> exact_;
    std::array<std::array<std::vector<int>, 4>, PostCount + 1> near_;
};

// The reading of a race's bets file into WinningTickets.
struct TicketRead {
    TicketTotals totals;
    // Record numbers (from 1) of the invalid records, left out of every
    // ticket; each shows the bad-record message once.
    std::vector<int> badRecords;
    // What stopped the reading; the rows filled before it stay. Its context
    // is "Bets input", or "Bet file empty" when the bets file is missing.
    std::optional<RuntimeError> failure;

    // The boxes to show, in order: one per invalid record, then the failure.
    std::vector<PayoffMessage> messages() const;
};

// A race's bets file as the payoff reads it: its records in file order, up
// to the end or to the failure that stopped the reading (see readPayoffBets
// in payoff_run.h).
struct PayoffBets {
    std::vector<BetRecord> records;
    std::optional<RuntimeError> failure;
};

// Empties every row of tickets, then counts the valid records of bets, one
// at a time in order, by the rules; the failure that stopped the reading of
// the file becomes the read's failure, after the records before it.
// maxBettors is the number of rows of tickets.
TicketRead readWinningTickets(const PayoffBets& bets, const WinningTicketRules& rules, Table2<float>& tickets);

// One record of that count, the recordNumber-th of the file (from 1): an
// invalid one is noted in read.badRecords, a valid one counted into tickets
// and read.totals. A failure passes to the caller.
void countTicketRecord(const BetRecord& record, int recordNumber, const WinningTicketRules& rules,
                       Table2<float>& tickets, TicketRead& read);

// ------------------------------------------------------------ pools and rates

struct PayoffPools {
    float WinPool = 0;
    float PlacePool = 0;
    float ShowPool = 0;
};

// The money bet on the finishers, each with its whole coupled entry.
struct FinisherMoney {
    float WinMoneyFirst = 0;
    float PlaceMoneyFirst = 0;
    float ShowMoneyFirst = 0;
    float PlaceMoneySecond = 0;
    float ShowMoneySecond = 0;
    float ShowMoneyThird = 0;
};

// How the pools without winning tickets were moved (exactly one applies).
enum class PoolMove {
    None,               // every category has winning tickets
    WinToPlaceAndShow,  // no win tickets: half the win pool to each other pool
    AllToShow,          // show tickets only
    AllToPlace,         // place tickets only
    NoWinners,          // no winning ticket at all: nothing to pay
    AllToWin,           // win tickets only
    ShowToWinAndPlace,  // no show tickets: half the show pool to each other pool
    PlaceToWinAndShow,  // no place tickets: half the place pool to each other pool
};

// Moves the pools of the categories that have no winning tickets to those
// that have, halves and sums in single precision.
PoolMove moveUnbackedPools(PayoffPools& pools, const TicketTotals& tickets);

struct RateInput {
    const Table2<FieldValue>* pools = nullptr;   // PoolTable, as the race's bets were loaded
    const Table2<FieldValue>* horses = nullptr;  // HorseTable (pool numbers in column 2)
    RaceFinish finish;                           // as checkFinish gave it
    TicketTotals tickets;
    bool split532 = false;
    // The track's rates as typed (no house taken off) when the race is paid
    // by the track's payoffs; none: the rates are computed.
    std::optional<PayoffRates> trackRates;
    QString housePercentText;  // the House % box
};

struct RateResult {
    enum class Outcome {
        Done,       // rates, boxes and totals below
        NoWinners,  // the no-winners box; only the house amount is shown
        Failed,     // a house percentage that is not a number; nothing is shown
        Refused,    // a house percentage outside 0 to 100 (checkPayoffStart refuses it first)
    };
    Outcome outcome = Outcome::Done;
    std::optional<RuntimeError> failure;   // Failed
    std::optional<PayoffMessage> message;  // NoWinners, Failed, Refused: the box to show
    QString houseText;                     // txthousetot, from NoWinners on
    PayoffPools pools;                     // after the split and the moves
    PoolMove move = PoolMove::None;
    FinisherMoney money;
    PayoffRates rates;                     // the house percentage taken off
    // The $2 payoffs: txtwinwin, txtwinplace, txtwinshow, txtplaceplace,
    // txtplaceshow, txtshowshow.
    std::array<QString, 6> payoffBoxes;
    QString betText;      // txtbet: all money bet on the race
    QString paidText;     // txtpaid: the house amount
    QString roundedText;  // txtrounded: the house amount
    float PaidTotal = 0;            // the house amount as shown, to cents
    double RoundedPaidTotal = 0;    // the same
};

// The pools (standard, or 50/30/20 of the win money), the house amount, the
// moves of pools without tickets, the money on the finishers, the rates
// (each category's profit shared equally among the finishers with money in
// it, a show finisher whose share would pay below 0 paid 0 and left out of
// the sharing; or the track's rates), the house percentage off every rate,
// and the texts of the boxes. With the 50/30/20 split the second and third
// horse are paid from the place and show pools after the moves, divided by
// the money on their own posts; when nothing moved, 0.3 and 0.2 of the win
// money in double precision.
RateResult computePayoffRates(const RateInput& in);

// A payoff box: the payoff of a $2 ticket at this rate, "Currency".
QString twoDollarPayoffText(float rate);

}  // namespace qv
