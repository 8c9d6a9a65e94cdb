#include "payoffs/payoff_run.h"

#include <optional>

#include "common/bet_journals.h"
#include "common/bets_reader.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "payoffs/payout_rounding.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

namespace {

const QString Yes = QStringLiteral("yes");

RaceFinish finishOfState(const ProgramState& s)
{
    return RaceFinish{s.WinPost, s.PlacePost, s.ShowPost};
}

}  // namespace

PayoffStart CheckPayoffStart(const QString& housePercentText)
{
    ProgramState& s = state();
    PayoffStartInput in;
    in.entered = finishOfState(s);
    in.horses = &s.HorseTable;
    in.pools = &s.PoolTable;
    in.split532 = s.Split532 == 1;
    in.housePercentText = housePercentText;
    const PayoffStart start = checkPayoffStart(in);
    if (start.accepted()) {
        s.PlacePost = start.finish.PlacePost;
        s.ShowPost = start.finish.ShowPost;
    }
    return start;
}

PayoffBets readPayoffBets(const QString& betsPath)
{
    PayoffBets bets;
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
        while (!reader->atEnd()) bets.records.push_back(reader->next());
    } catch (const RuntimeError& e) {
        bets.failure = e;
    }
    return bets;
}

TicketRead ReadRaceWinningTickets()
{
    ProgramState& s = state();
    s.WinningTickets.fill(0.0f);
    TicketRead read;
    try {
        read = underContext(context::BetsOpen, [&] {
            const WinningTicketRules rules(finishOfState(s), s.HorseTable, s.Split532 == 1);
            const PayoffBets bets = readPayoffBets(raceFilePath(names::Bets, s.currentRace()));
            return readWinningTickets(bets, rules, s.WinningTickets);
        });
    } catch (const RuntimeError& e) {
        read.failure = e;
    }
    return read;
}

RateResult ComputeRacePayoffRates(const TicketTotals& tickets, const QString& housePercentText)
{
    ProgramState& s = state();
    RateInput in;
    in.pools = &s.PoolTable;
    in.horses = &s.HorseTable;
    in.finish = finishOfState(s);
    in.tickets = tickets;
    in.split532 = s.Split532 == 1;
    if (s.TrackPayoffs == Yes) in.trackRates = PayoffRates::fromValues(s.TrackRates);
    in.housePercentText = housePercentText;
    const RateResult r = computePayoffRates(in);
    if (r.outcome == RateResult::Outcome::Done) {
        s.Rates = r.rates;
        s.PaidTotal = r.PaidTotal;
        s.RoundedPaidTotal = r.RoundedPaidTotal;
    }
    return r;
}

WinnersList ListRaceWinners()
{
    ProgramState& s = state();
    return listWinners(s.WinningTickets, s.Rates, payoutRoundIndex(s.RoundIndex), s.BettorTable,
                       s.PayoffList);
}

PayoffRun RunPayoffCalculation(const QString& housePercentText)
{
    PayoffRun run;
    run.tickets = ReadRaceWinningTickets();
    run.messages = run.tickets.messages();
    if (run.tickets.failure) {
        run.outcome = PayoffRun::Outcome::Failed;
        return run;
    }

    run.rates = ComputeRacePayoffRates(run.tickets.totals, housePercentText);
    if (run.rates.message) run.messages.push_back(*run.rates.message);
    switch (run.rates.outcome) {
    case RateResult::Outcome::Done: break;
    case RateResult::Outcome::NoWinners: run.outcome = PayoffRun::Outcome::NoWinners; return run;
    case RateResult::Outcome::Refused: run.outcome = PayoffRun::Outcome::Refused; return run;
    case RateResult::Outcome::Failed: run.outcome = PayoffRun::Outcome::Failed; return run;
    }

    try {
        run.winners = ListRaceWinners();
        run.listed = true;
        printWinnersList(run.winners);
        run.printed = true;
    } catch (const RuntimeError& e) {
        run.outcome = PayoffRun::Outcome::Failed;
        run.messages.push_back(PayoffMessage{fileErrorText(e), e.context()});
        return run;
    }
    run.outcome = PayoffRun::Outcome::Done;
    return run;
}

void UseTrackPayoffs(const std::array<double, 6>& twoDollarPayoffs)
{
    ProgramState& s = state();
    for (size_t i = 0; i < twoDollarPayoffs.size(); ++i) s.TrackRates[i] = singleNumber(twoDollarPayoffs[i] / 2);
    s.Rates = PayoffRates::fromValues(s.TrackRates);
    s.TrackPayoffs = Yes;
}

}  // namespace qv
