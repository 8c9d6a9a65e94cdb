#include "payoffs/payoff_run.h"

#include <optional>

#include "common/bet_journals.h"
#include "common/bets_reader.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "payoffs/payout_rounding.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

namespace {

const QString Yes = QStringLiteral("yes");

RaceFinish finishOfState(const PayoffSession& payoff)
{
    return RaceFinish{payoff.WinPost, payoff.PlacePost, payoff.ShowPost};
}

}  // namespace

PayoffStart CheckPayoffStart(const RaceState& raceState, PayoffSession& payoff, const QString& housePercentText)
{
    PayoffStartInput in;
    in.entered = finishOfState(payoff);
    in.horses = &raceState.HorseTable;
    in.pools = &raceState.PoolTable;
    in.split532 = payoff.Split532 == 1;
    in.housePercentText = housePercentText;
    const PayoffStart start = checkPayoffStart(in);
    if (start.accepted()) {
        payoff.PlacePost = start.finish.PlacePost;
        payoff.ShowPost = start.finish.ShowPost;
    }
    return start;
}

namespace {

// The bets file at betsPath read for the payoff, each record handed to
// `take` as soon as it is read; `take` returns false to stop the reading.
// The failure that stopped it, if any, is returned.
template <class Take>
std::optional<RuntimeError> readPayoffRecords(const QString& betsPath, Take&& take)
{
    try {
        // Ends the appending state the race left the bets file in; the
        // backup journal is not touched.
        closeLiveBetJournal();
        std::optional<BetsFileReader> reader;
        try {
            reader.emplace(betsPath, context::BetsOpen);
        } catch (const RuntimeError& e) {
            // A missing bets file is an empty one: its failure, and the
            // steps after it, go by that name.
            if (e.number() == err::FileNotFound) underContext(payoff::BetFileEmpty, [] { throw; });
            throw;
        }
        // The records are read under the title of the open.
        titledWith(context::BetsOpen, [&] {
            while (!reader->atEnd()) {
                if (!take(reader->next())) break;
            }
        });
    } catch (const RuntimeError& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace

PayoffBets readPayoffBets(const QString& betsPath)
{
    PayoffBets bets;
    bets.failure = readPayoffRecords(betsPath, [&](const BetRecord& record) {
        bets.records.push_back(record);
        return true;
    });
    return bets;
}

TicketRead ReadRaceWinningTickets(const EventSettings& event, const RaceState& raceState, PayoffSession& payoff)
{
    payoff.WinningTickets.fill(0.0f);
    TicketRead read;
    try {
        read = underContext(context::BetsOpen, [&] {
            const WinningTicketRules rules(finishOfState(payoff), raceState.HorseTable, payoff.Split532 == 1);
            // Each record is counted as it is read, as readWinningTickets
            // counts the records of readPayoffBets: a record that cannot be
            // counted ends the reading with its failure.
            TicketRead counted;
            std::optional<RuntimeError> countFailure;
            int recordNumber = 0;
            const std::optional<RuntimeError> readFailure =
                readPayoffRecords(raceFilePath(event, names::Bets, event.currentRace()), [&](const BetRecord& record) {
                    try {
                        countTicketRecord(record, ++recordNumber, rules, payoff.WinningTickets, counted);
                    } catch (const RuntimeError& e) {
                        countFailure = e.withContext(context::BetsOpen);
                        return false;
                    }
                    return true;
                });
            counted.failure = countFailure ? countFailure : readFailure;
            return counted;
        });
    } catch (const RuntimeError& e) {
        read.failure = e;
    }
    return read;
}

RateResult ComputeRacePayoffRates(const RaceState& raceState, PayoffSession& payoff, const TicketTotals& tickets,
                                  const QString& housePercentText)
{
    RateInput in;
    in.pools = &raceState.PoolTable;
    in.horses = &raceState.HorseTable;
    in.finish = finishOfState(payoff);
    in.tickets = tickets;
    in.split532 = payoff.Split532 == 1;
    if (payoff.TrackPayoffs == Yes) in.trackRates = PayoffRates::fromValues(payoff.TrackRates);
    in.housePercentText = housePercentText;
    const RateResult r = computePayoffRates(in);
    if (r.outcome == RateResult::Outcome::Done) {
        payoff.Rates = r.rates;
        payoff.PaidTotal = r.PaidTotal;
        payoff.RoundedPaidTotal = r.RoundedPaidTotal;
    }
    return r;
}

WinnersList ListRaceWinners(const EventSettings& event, const RosterState& roster, PayoffSession& payoff)
{
    return listWinners(payoff.WinningTickets, payoff.Rates, payoutRoundIndex(event.RoundIndex), roster.BettorTable,
                       payoff.PayoffList);
}

PayoffRun RunPayoffCalculation(const EventSettings& event, const RaceState& raceState, const RosterState& roster,
                               PayoffSession& payoff, const QString& housePercentText)
{
    PayoffRun run;
    run.tickets = ReadRaceWinningTickets(event, raceState, payoff);
    run.messages = run.tickets.messages();
    if (run.tickets.failure) {
        run.outcome = PayoffRun::Outcome::Failed;
        return run;
    }

    run.rates = ComputeRacePayoffRates(raceState, payoff, run.tickets.totals, housePercentText);
    if (run.rates.message) run.messages.push_back(*run.rates.message);
    switch (run.rates.outcome) {
    case RateResult::Outcome::Done: break;
    case RateResult::Outcome::NoWinners: run.outcome = PayoffRun::Outcome::NoWinners; return run;
    case RateResult::Outcome::Refused: run.outcome = PayoffRun::Outcome::Refused; return run;
    case RateResult::Outcome::Failed: run.outcome = PayoffRun::Outcome::Failed; return run;
    }

    try {
        run.winners = ListRaceWinners(event, roster, payoff);
        run.listed = true;
        printWinnersList(run.winners);
        run.printed = true;
    } catch (const RuntimeError& e) {
        // Every step from the bets read on is titled as the read is.
        run.outcome = PayoffRun::Outcome::Failed;
        run.messages.push_back(PayoffMessage{fileErrorText(e), context::BetsOpen});
        return run;
    }
    run.outcome = PayoffRun::Outcome::Done;
    return run;
}

void UseTrackPayoffs(PayoffSession& payoff, const std::array<double, 6>& twoDollarPayoffs)
{
    for (size_t i = 0; i < twoDollarPayoffs.size(); ++i) payoff.TrackRates[i] = singleNumber(twoDollarPayoffs[i] / 2);
    payoff.Rates = PayoffRates::fromValues(payoff.TrackRates);
    payoff.TrackPayoffs = Yes;
}

}  // namespace qv
