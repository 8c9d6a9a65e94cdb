#include "payoffs/payoff_calc.h"

#include "common/file_error.h"
#include "common/numbers.h"
#include "common/race_bets.h"

namespace qv {

namespace {

constexpr double MaxTicketAmount = 1000;
constexpr float MinTicketAmount = 0.01f;

// The numeric value of a pool number: a number as it is, a text by the
// number it begins with ("" and a text without a number are 0).
double poolValue(const FieldValue& pool)
{
    return pool.isNumber() ? pool.rawNumber() : leadingNumber(pool.toText());
}

bool coupled(const FieldValue& pool) { return poolValue(pool) > 0; }

bool inField(int post) { return post >= 1 && post <= PostCount; }

// PoolTable money as the single-precision amount it holds.
float poolMoney(const Table2<FieldValue>& pools, int row, int column)
{
    return pools(row, column).toSingle();
}

// The money of one post, or of its whole coupled entry.
float entryMoney(const Table2<FieldValue>& pools, const Table2<FieldValue>& horses, int post, int column)
{
    const FieldValue& pool = horses(post, 2);
    if (!coupled(pool)) return poolMoney(pools, post, column);
    float sum = 0;
    for (int j = 1; j <= PostCount; ++j) {
        if (valueEquals(horses(j, 2), pool)) sum = sum + poolMoney(pools, j, column);
    }
    return sum;
}

FinisherMoney finisherMoney(const Table2<FieldValue>& pools, const Table2<FieldValue>& horses, const RaceFinish& f)
{
    FinisherMoney m;
    m.WinMoneyFirst = entryMoney(pools, horses, f.WinPost, 1);
    m.PlaceMoneyFirst = entryMoney(pools, horses, f.WinPost, 2);
    m.ShowMoneyFirst = entryMoney(pools, horses, f.WinPost, 3);
    m.PlaceMoneySecond = entryMoney(pools, horses, f.PlacePost, 2);
    m.ShowMoneySecond = entryMoney(pools, horses, f.PlacePost, 3);
    m.ShowMoneyThird = entryMoney(pools, horses, f.ShowPost, 3);
    return m;
}

// One category's rates: the profit (pool less the money on the finishers)
// shared in equal parts among the finishers that have money in it, each part
// returned with its stake; a lone finisher with money takes the whole pool.
template <size_t K>
std::array<float, K> shareProfit(float pool, const std::array<float, K>& money)
{
    std::array<float, K> rates{};
    float staked = 0;
    int withMoney = 0;
    for (float m : money) {
        staked = staked + m;
        if (m > 0) ++withMoney;
    }
    if (withMoney == 0) return rates;
    if (withMoney == 1) {
        for (size_t i = 0; i < K; ++i) {
            if (money[i] > 0) rates[i] = pool / money[i];
        }
        return rates;
    }
    const float part = (pool - staked) / static_cast<float>(withMoney);
    for (size_t i = 0; i < K; ++i) {
        if (money[i] > 0) rates[i] = (part + money[i]) / money[i];
    }
    return rates;
}

// The show rates: the show profit shared as above, except that a finisher
// whose rate comes out below 0 is paid 0 and the others are shared out again
// as if nobody had show money on it (its money out of the profit too). That
// happens when one coupled entry (or one post entered twice) holds two of
// the three places and most of the show pool: its money is counted once per
// place, the profit comes out below 0, and the lone finisher's equal part of
// that loss can be more than its own stake, which would pay the others more
// than the pool. With the lone finisher left out, the entry's two places
// share a loss of at most one of their stakes and get at least half of it
// back, so one round is enough. Only a show pool smaller than the money on
// its finishers (a negative amount in the bets file) can take another rate
// below 0 in the next round; the rule is then applied again, each round
// leaving out one more finisher, and with none left every rate is 0. When
// every rate comes out 0 or above, the rates stay as they are.
std::array<float, 3> shareShowProfit(float pool, std::array<float, 3> money)
{
    std::array<float, 3> rates = shareProfit<3>(pool, money);
    for (;;) {
        bool leftOut = false;
        for (size_t i = 0; i < rates.size(); ++i) {
            if (rates[i] < 0) {
                money[i] = 0;
                leftOut = true;
            }
        }
        if (!leftOut) return rates;
        rates = shareProfit<3>(pool, money);
    }
}

PayoffRates computedRates(const RateInput& in, const RateResult& r)
{
    const PayoffPools& p = r.pools;
    const FinisherMoney& m = r.money;
    PayoffRates rates;
    rates.WinRate = m.WinMoneyFirst > 0 ? p.WinPool / m.WinMoneyFirst : 0;
    const auto place = shareProfit<2>(p.PlacePool, {m.PlaceMoneyFirst, m.PlaceMoneySecond});
    rates.PlaceRateFirst = place[0];
    rates.PlaceRateSecond = place[1];
    const auto show = shareShowProfit(p.ShowPool, {m.ShowMoneyFirst, m.ShowMoneySecond, m.ShowMoneyThird});
    rates.ShowRateFirst = show[0];
    rates.ShowRateSecond = show[1];
    rates.ShowRateThird = show[2];

    if (in.split532) {
        // The second and third horse are paid on the money of their own
        // posts. Pools that moved carry their new shares; otherwise the fixed
        // shares of the win money are taken in double precision.
        const Table2<FieldValue>& pools = *in.pools;
        const double winMoney = poolMoney(pools, PoolTotalsRow, 1);
        const float second = poolMoney(pools, in.finish.PlacePost, 4);
        const float third = poolMoney(pools, in.finish.ShowPost, 4);
        if (r.move == PoolMove::None) {
            rates.PlaceRateSecond = second > 0 ? static_cast<float>(0.3 * winMoney / second) : 0;
            rates.ShowRateThird = third > 0 ? static_cast<float>(0.2 * winMoney / third) : 0;
        } else {
            rates.PlaceRateSecond = second > 0 ? p.PlacePool / second : 0;
            rates.ShowRateThird = third > 0 ? p.ShowPool / third : 0;
        }
    }
    return rates;
}

}  // namespace

// ------------------------------------------------------------ checks

PayoffStart checkFinish(const RaceFinish& entered, const Table2<FieldValue>& horses)
{
    PayoffStart start;
    start.finish = entered;
    if (!inField(entered.WinPost)) {
        start.refusal = PayoffMessage{payoff::MissingWinMessage, QString()};
        return start;
    }
    if (inField(entered.PlacePost) && inField(entered.ShowPost)) return start;

    // Fewer than three finishers: the missing ones take the first post
    // without a horse, which nobody holds tickets on.
    int emptyPost = 0;
    for (int post = 1; post <= PostCount && emptyPost == 0; ++post) {
        if (horses(post, 4).toText().isEmpty()) emptyPost = post;
    }
    if (emptyPost == 0) {
        start.refusal = PayoffMessage{payoff::MissingFinisherMessage, QString()};
        return start;
    }
    if (!inField(entered.PlacePost)) start.finish.PlacePost = emptyPost;
    if (!inField(entered.ShowPost)) start.finish.ShowPost = emptyPost;
    return start;
}

HousePercent readHousePercent(const QString& boxText)
{
    HousePercent h;
    double value = 0;
    if (!parseNumberText(boxText, &value)) {
        h.reading = HousePercent::Reading::NotANumber;
        return h;
    }
    // A number too large to hold reads as infinity: out of range too.
    if (!(value >= 0 && value <= 100)) {
        h.reading = HousePercent::Reading::OutOfRange;
        return h;
    }
    h.percent = value;
    return h;
}

std::optional<PayoffMessage> split532Refusal(const Table2<FieldValue>& pools)
{
    if (pools(PoolTotalsRow, 2).toNumber() > 0 || pools(PoolTotalsRow, 3).toNumber() > 0)
        return PayoffMessage{payoff::Split532RefusedMessage, payoff::Split532Title};
    return std::nullopt;
}

PayoffStart checkPayoffStart(const PayoffStartInput& in)
{
    if (in.split532) {
        if (std::optional<PayoffMessage> refusal = split532Refusal(*in.pools)) {
            PayoffStart start;
            start.finish = in.entered;
            start.refusal = refusal;
            return start;
        }
    }
    PayoffStart start = checkFinish(in.entered, *in.horses);
    if (start.accepted() && readHousePercent(in.housePercentText).reading == HousePercent::Reading::OutOfRange)
        start.refusal = PayoffMessage{payoff::HouseRangeMessage, payoff::Title};
    return start;
}

// ------------------------------------------------------------ winning tickets

WinningTicketRules::WinningTicketRules(const RaceFinish& finish, const Table2<FieldValue>& horses, bool split532)
{
    const int finisherPost[3] = {finish.WinPost, finish.PlacePost, finish.ShowPost};
    const FieldValue* finisherPool[3] = {&horses(finish.WinPost, 2), &horses(finish.PlacePost, 2),
                                         &horses(finish.ShowPost, 2)};
    // What a finisher's pool says holds for every row and kind: worked out once.
    const bool finisherCoupled[3] = {coupled(*finisherPool[0]), coupled(*finisherPool[1]),
                                     coupled(*finisherPool[2])};

    for (int row = 1; row <= PostCount; ++row) {
        const FieldValue& pool = horses(row, 2);
        const bool ownInterest = poolValue(pool) == 0;
        // Whether this post runs in a coupled finisher's entry.
        bool inEntry[3] = {};
        for (int f = 0; f < 3; ++f) inEntry[f] = finisherCoupled[f] && valueEquals(pool, *finisherPool[f]);
        for (int kind = BetKind::Win; kind <= BetKind::Show; ++kind) {
            for (const bool exact : {true, false}) {
                std::vector<int>& columns = (exact ? exact_ : near_)[row][kind];
                const auto rule = [&](bool matches, int column) {
                    if (matches) columns.push_back(column);
                };
                const bool win = kind == BetKind::Win;
                const bool place = kind == BetKind::Place;
                const bool show = kind == BetKind::Show;

                // A finisher in a coupled entry: a bet on any horse of it.
                if (finisherCoupled[0]) {
                    rule(inEntry[0] && win, 2);
                    rule(inEntry[0] && place, 3);
                    rule(inEntry[0] && show, 4);
                }
                if (finisherCoupled[1]) {
                    rule(inEntry[1] && place, 5);
                    rule(inEntry[1] && show, 6);
                    rule(split532 && exact && row == finisherPost[1] && win, 5);
                }
                if (finisherCoupled[2]) {
                    rule(inEntry[2] && show, 7);
                    rule(split532 && exact && row == finisherPost[2] && win, 7);
                }

                // A horse that is its own betting interest: a bet on its post.
                if (ownInterest && exact) {
                    const bool first = row == finisherPost[0];
                    const bool second = row == finisherPost[1];
                    const bool third = row == finisherPost[2];
                    rule(first && win, 2);
                    rule(first && place, 3);
                    rule(first && show, 4);
                    rule(second && place, 5);
                    rule(split532 && second && win, 5);
                    rule(second && show, 6);
                    rule(third && show, 7);
                    rule(split532 && third && win, 7);
                }
            }
        }
    }
}

bool WinningTicketRules::isValid(const BetRecord& r, int maxBettors)
{
    return r.bettor >= 1 && r.bettor <= maxBettors && r.post >= 1 && r.post <= PostCount && r.kind >= 1 &&
           r.kind <= 3 && r.amount >= MinTicketAmount && r.amount <= MaxTicketAmount;
}

void WinningTicketRules::add(const BetRecord& r, Table2<float>& tickets, TicketTotals& totals) const
{
    if (r.kind != BetKind::Win && r.kind != BetKind::Place && r.kind != BetKind::Show) return;
    const int row = toIndex(r.post);
    const bool exact = r.post == static_cast<float>(row);
    const std::vector<int>& columns = (exact ? exact_ : near_).at(static_cast<size_t>(row)).at(
        static_cast<size_t>(r.kind));
    if (columns.empty()) return;

    float* ticketRow = tickets.row(toIndex(r.bettor));
    for (const int column : columns) {
        ticketRow[column - 1] = ticketRow[column - 1] + r.amount;
        ticketRow[0] = r.bettor;
        float& total = column == 2 ? totals.WinTicketTotal
                       : (column == 3 || column == 5) ? totals.PlaceTicketTotal
                                                      : totals.ShowTicketTotal;
        total = total + r.amount;
    }
}

std::vector<PayoffMessage> TicketRead::messages() const
{
    std::vector<PayoffMessage> boxes(badRecords.size(), PayoffMessage{payoff::BadRecordMessage, payoff::Title});
    if (failure) boxes.push_back(PayoffMessage{fileErrorText(*failure), failure->context()});
    return boxes;
}

void countTicketRecord(const BetRecord& record, int recordNumber, const WinningTicketRules& rules,
                       Table2<float>& tickets, TicketRead& read)
{
    if (!WinningTicketRules::isValid(record, tickets.rows())) {
        read.badRecords.push_back(recordNumber);
        return;
    }
    rules.add(record, tickets, read.totals);
}

TicketRead readWinningTickets(const PayoffBets& bets, const WinningTicketRules& rules, Table2<float>& tickets)
{
    TicketRead read;
    tickets.fill(0.0f);
    try {
        int recordNumber = 0;
        for (const BetRecord& record : bets.records) countTicketRecord(record, ++recordNumber, rules, tickets, read);
    } catch (const RuntimeError& e) {
        read.failure = e.withContext(context::BetsOpen);
        return read;
    }
    read.failure = bets.failure;
    return read;
}

// ------------------------------------------------------------ pools and rates

PoolMove moveUnbackedPools(PayoffPools& pools, const TicketTotals& tickets)
{
    float& W = pools.WinPool;
    float& P = pools.PlacePool;
    float& S = pools.ShowPool;
    const bool win = tickets.WinTicketTotal > 0;
    const bool place = tickets.PlaceTicketTotal > 0;
    const bool show = tickets.ShowTicketTotal > 0;

    if (win && place && show) return PoolMove::None;
    if (!win && !place && !show) return PoolMove::NoWinners;
    if (!win && place && show) {
        const float half = W / 2;
        P = P + half;
        S = S + half;
        W = 0;
        return PoolMove::WinToPlaceAndShow;
    }
    if (!win && !place) {
        S = W + P + S;
        W = 0;
        P = 0;
        return PoolMove::AllToShow;
    }
    if (!win) {
        P = W + P + S;
        W = 0;
        S = 0;
        return PoolMove::AllToPlace;
    }
    if (!place && !show) {
        W = W + P + S;
        P = 0;
        S = 0;
        return PoolMove::AllToWin;
    }
    if (!show) {
        const float half = S / 2;
        W = W + half;
        P = P + half;
        S = 0;
        return PoolMove::ShowToWinAndPlace;
    }
    const float half = P / 2;
    W = W + half;
    S = S + half;
    P = 0;
    return PoolMove::PlaceToWinAndShow;
}

QString twoDollarPayoffText(float rate)
{
    return formatCurrency(static_cast<float>(rate * 2));
}

RateResult computePayoffRates(const RateInput& in)
{
    RateResult r;
    const Table2<FieldValue>& pools = *in.pools;
    try {
        // Pools: the race's money per kind, or the win money split 50/30/20.
        const float winMoney = poolMoney(pools, PoolTotalsRow, 1);
        if (in.split532) {
            r.pools.WinPool = static_cast<float>(0.5 * winMoney);
            r.pools.PlacePool = static_cast<float>(0.3 * winMoney);
            r.pools.ShowPool = static_cast<float>(0.2 * winMoney);
        } else {
            r.pools.WinPool = winMoney;
            r.pools.PlacePool = poolMoney(pools, PoolTotalsRow, 2);
            r.pools.ShowPool = poolMoney(pools, PoolTotalsRow, 3);
        }

        const HousePercent house = readHousePercent(in.housePercentText);
        if (house.reading == HousePercent::Reading::NotANumber) throw RuntimeError(err::TypeMismatch);
        if (house.reading == HousePercent::Reading::OutOfRange) {
            r.outcome = RateResult::Outcome::Refused;
            r.message = PayoffMessage{payoff::HouseRangeMessage, payoff::Title};
            return r;
        }
        const double allPools = static_cast<double>(r.pools.WinPool) + static_cast<double>(r.pools.PlacePool) +
                                static_cast<double>(r.pools.ShowPool);
        r.houseText = formatPicture(house.percent / 100 * allPools, payoff::HousePicture);

        r.move = moveUnbackedPools(r.pools, in.tickets);
        if (r.move == PoolMove::NoWinners) {
            r.outcome = RateResult::Outcome::NoWinners;
            r.message = PayoffMessage{payoff::NoWinnersMessage, payoff::Title};
            return r;
        }

        r.money = finisherMoney(pools, *in.horses, in.finish);
        // Track payoffs start from the rates as typed, so that the house is
        // taken off them once however often the race is calculated.
        PayoffRates rates = in.trackRates ? *in.trackRates : computedRates(in, r);

        const double kept = 1 - house.percent / 100;
        std::array<float, 6> values = rates.values();
        for (float& v : values) v = static_cast<float>(static_cast<double>(v) * kept);
        r.rates = PayoffRates::fromValues(values);

        for (size_t i = 0; i < values.size(); ++i) r.payoffBoxes[i] = twoDollarPayoffText(values[i]);
        r.betText = formatCurrency(poolMoney(pools, PoolTotalsRow, 4));
        // The paid totals start at the house amount as shown, to cents.
        const double shownHouse = moneyValue(r.houseText);
        r.paidText = formatCurrency(shownHouse);
        r.roundedText = r.paidText;
        r.PaidTotal = singleNumber(moneyValue(r.houseText));
        r.RoundedPaidTotal = moneyValue(r.roundedText);
        r.outcome = RateResult::Outcome::Done;
    } catch (const RuntimeError& e) {
        r.outcome = RateResult::Outcome::Failed;
        r.failure = e;
        r.message = PayoffMessage{fileErrorText(e), context::BetsOpen};
    }
    return r;
}

}  // namespace qv
