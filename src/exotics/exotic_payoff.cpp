#include "exotics/exotic_payoff.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/field_value.h"
#include "common/numbers.h"
#include "common/refund_list.h"
#include "common/roster_index.h"
#include "common/roster_file.h"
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

// Nobody won: each bettor gets back every dollar put on the type, on the
// program's refund list: the roster's entries in roster order (a number held
// twice is refunded on its first entry), then the bettors on no entry in the
// order the file first shows them.
QStringList refundList(const std::vector<const MultibetRecord*>& ofType, const std::vector<BettorRecord>& roster)
{
    std::vector<BettorEntry> entries;
    entries.reserve(roster.size());
    for (const BettorRecord& entry : roster) {
        // An entry whose number is no number names nobody.
        if (const std::optional<double> number = numberIn(entry.number))
            entries.push_back({*number, entry.name.toText()});
    }
    std::vector<std::pair<double, double>> stakes;
    stakes.reserve(ofType.size());
    for (const MultibetRecord* r : ofType) stakes.emplace_back(r->bettor, r->amount);

    QStringList lines{exotic_payoff::RefundHeading, QStringLiteral(" ")};
    for (const RefundLine& line : refundLines(entries, stakes)) lines << moneyLine(line.name, line.total);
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
        payoff.lines = refundList(ofType, roster);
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

ExoticPayoffRun FindExoticWinners(const EventSettings& event, const RosterState& roster, const ExoticSession& exotic,
                                  const QString& type,
                                  const std::array<std::vector<int>, 3>& markedPosts)
{
    ExoticPayoffRun run;
    try {
        // The payoff screen reports a failed read's failure alone: the
        // backup is not counted for a notice.
        const MultibetsRead read = readMultibets(event, event.currentRace(), BackupCount::Skip);
        if (read.status.isFailed()) {
            run.status = read.status;
            return run;
        }
        const double housePercent = exotic.ExoticHousePercent.toNumber();
        run.payoff = computeExoticPayoff(read.records, type, exoticFinish(type, markedPosts), housePercent,
                                         recordsOfBettorRows(roster));
    } catch (const RuntimeError& e) {
        run.payoff = ExoticPayoff();
        run.status = LoadStatus::failed(e);
    }
    return run;
}

}  // namespace qv
