#include "exotics/exotic_payoff.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "common/field_value.h"
#include "common/numbers.h"
#include "common/roster_index.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/errors.h"

namespace qv {

namespace {

const QString MoneyPicture = QStringLiteral("$#,##0.00");

// A bettor's name on a list: the roster entry's, or the number.
QString nameOf(const RosterIndex& index, double bettor)
{
    if (const BettorRecord* entry = index.find(bettor)) return entry->name.toText();
    return QStringLiteral("Bettor ") + plainNumberText(bettor, Precision::Double);
}

QString moneyLine(const QString& name, double amount)
{
    return name + QStringLiteral(" ") + formatPicture(amount, MoneyPicture);
}

// Nobody won: each bettor gets back every dollar put on the type. A
// record's stakes go to the roster entry that names its bettor (the first
// one with its number, so a number held twice is not refunded twice); the
// bettors on no entry follow in the order the file first shows them.
QStringList refundLines(const std::vector<const MultibetRecord*>& ofType, const std::vector<BettorRecord>& roster,
                        const RosterIndex& index)
{
    std::vector<double> onRoster(roster.size(), 0);
    std::vector<double> strangers;       // bettor numbers on no entry, first appearance first
    std::vector<double> strangerStakes;  // their stakes, alike
    for (const MultibetRecord* r : ofType) {
        if (const std::optional<size_t> entry = index.position(r->bettor)) {
            double& stakes = onRoster[*entry];
            stakes = finiteNumber(stakes + r->amount);
            continue;
        }
        const auto known = std::find(strangers.begin(), strangers.end(), r->bettor);
        if (known == strangers.end()) {
            strangers.push_back(r->bettor);
            strangerStakes.push_back(r->amount);
        } else {
            double& stakes = strangerStakes[static_cast<size_t>(known - strangers.begin())];
            stakes = finiteNumber(stakes + r->amount);
        }
    }

    QStringList lines{exotic_payoff::RefundHeading, QStringLiteral(" ")};
    for (size_t i = 0; i < roster.size(); ++i) {
        if (onRoster[i] != 0) lines << moneyLine(roster[i].name.toText(), onRoster[i]);
    }
    for (size_t i = 0; i < strangers.size(); ++i) {
        if (strangerStakes[i] != 0)
            lines << moneyLine(QStringLiteral("Bettor ") + plainNumberText(strangers[i], Precision::Double),
                               strangerStakes[i]);
    }
    return lines;
}

}  // namespace

ExoticFinish exoticFinish(const QString& type, const std::array<std::vector<int>, 3>& markedPosts)
{
    ExoticFinish finish;
    finish.threePosts = type == ExoticBetType::Trifecta || type == ExoticBetType::Pick3;
    const int lines = finish.threePosts ? 3 : 2;
    for (int line = 0; line < lines; ++line) {
        for (int post : markedPosts[static_cast<size_t>(line)]) finish.posts[static_cast<size_t>(line)] =
            std::max(finish.posts[static_cast<size_t>(line)], post);
    }
    return finish;
}

bool matchesFinish(const MultibetRecord& r, const ExoticFinish& finish)
{
    const std::array<int, 3>& p = finish.posts;
    if (p[0] == 0 || p[1] == 0) return false;
    if (r.first != p[0] || r.second != p[1]) return false;
    if (finish.threePosts) return p[2] != 0 && r.third == p[2];
    return r.third == 0;
}

ExoticPayoff computeExoticPayoff(const std::vector<MultibetRecord>& records, const QString& type,
                                 const ExoticFinish& finish, double housePercent,
                                 const std::vector<BettorRecord>& roster)
{
    ExoticPayoff payoff;
    std::vector<const MultibetRecord*> ofType;
    std::vector<const MultibetRecord*> winners;
    for (const MultibetRecord& r : records) {
        if (r.type != type) continue;
        ofType.push_back(&r);
        payoff.pool = finiteNumber(payoff.pool + r.amount);
        if (matchesFinish(r, finish)) {
            winners.push_back(&r);
            payoff.winningMoney = finiteNumber(payoff.winningMoney + r.amount);
        }
    }

    if (payoff.winningMoney == 0) {
        // Stakes that cancel out leave nothing to refund either.
        if (payoff.pool == 0) return payoff;
        payoff.outcome = ExoticPayoff::Outcome::Refund;
        payoff.lines = refundLines(ofType, roster, RosterIndex(roster));
        return payoff;
    }

    payoff.outcome = ExoticPayoff::Outcome::Winners;
    payoff.houseCut = finiteNumber(payoff.pool * housePercent / 100);
    payoff.netPool = finiteNumber(payoff.pool - payoff.houseCut);
    payoff.perDollar = finiteNumber(payoff.netPool / payoff.winningMoney);
    const RosterIndex index(roster);
    for (const MultibetRecord* r : winners)
        payoff.lines << moneyLine(nameOf(index, r->bettor), finiteNumber(r->amount * payoff.perDollar));
    return payoff;
}

ExoticPayoffRun FindExoticWinners(const QString& type, const std::array<std::vector<int>, 3>& markedPosts)
{
    ExoticPayoffRun run;
    try {
        const ProgramState& s = state();
        const MultibetsRead read = readMultibets(s.currentRace());
        if (read.status.isFailed()) {
            run.status = read.status;
            return run;
        }
        const double housePercent = s.ExoticHousePercent.toNumber();
        run.payoff = computeExoticPayoff(read.records, type, exoticFinish(type, markedPosts), housePercent,
                                         rosterRecords());
    } catch (const RuntimeError& e) {
        run.payoff = ExoticPayoff();
        run.status = LoadStatus::failed(e);
    }
    return run;
}

}  // namespace qv
