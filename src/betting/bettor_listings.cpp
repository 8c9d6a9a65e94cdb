#include "betting/bettor_listings.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>
#include <unordered_map>
#include <utility>

#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/roster_file.h"
#include "common/tables.h"
#include "platform/printer.h"

namespace qv {

using platform::Printer;

namespace {

constexpr int HalfWidth = 45;
constexpr int NameRoom = 20;
const QString NamePicture = QStringLiteral("!@@@@@@@@@@@@@@@@@@@@");

// The race's bets of each roster number, in file order, found once for all
// bettors and kept in one block: the bets of slot k are
// bets_[starts_[k]] to bets_[starts_[k + 1]] (exclusive).
class BetsByBettor {
public:
    BetsByBettor(const std::vector<BetRecord>& bets, const std::vector<BettorEntry>& roster)
    {
        for (const BettorEntry& bettor : roster)
            if (!std::isnan(bettor.number)) numbers_.push_back(bettor.number);
        std::sort(numbers_.begin(), numbers_.end());
        numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
        // Roster numbers are whole numbers of a few digits: a slot is then
        // one look in a table by number.
        if (!numbers_.empty() && numbers_.front() >= 1 && numbers_.back() <= DirectLimit &&
            std::all_of(numbers_.begin(), numbers_.end(), [](double n) { return n == std::floor(n); })) {
            direct_.assign(static_cast<size_t>(numbers_.back()) + 1, None);
            for (size_t k = 0; k < numbers_.size(); ++k) direct_[static_cast<size_t>(numbers_[k])] = static_cast<int>(k);
        }
        starts_.assign(numbers_.size() + 1, 0);
        for (const BetRecord& b : bets)
            if (const int k = slotOf(b.bettor); k != None) ++starts_[static_cast<size_t>(k) + 1];
        for (size_t k = 1; k < starts_.size(); ++k) starts_[k] += starts_[k - 1];
        bets_.resize(starts_.back());
        std::vector<size_t> next(starts_.begin(), starts_.end() - 1);
        for (const BetRecord& b : bets)
            if (const int k = slotOf(b.bettor); k != None) bets_[next[static_cast<size_t>(k)]++] = &b;
    }

    std::span<const BetRecord* const> of(double bettor) const
    {
        const int k = slotOf(bettor);
        if (k == None) return {};
        return std::span<const BetRecord* const>(bets_).subspan(starts_[static_cast<size_t>(k)],
                                                                starts_[static_cast<size_t>(k) + 1] -
                                                                    starts_[static_cast<size_t>(k)]);
    }

private:
    static constexpr int None = -1;
    static constexpr double DirectLimit = 1 << 17;

    // The slot of a bettor number; None for 0 (no bet) and for a number not
    // on the roster.
    int slotOf(double number) const
    {
        if (number == 0 || std::isnan(number)) return None;
        if (!direct_.empty()) {
            if (number < 1 || number >= static_cast<double>(direct_.size()) || number != std::floor(number))
                return None;
            return direct_[static_cast<size_t>(number)];
        }
        const auto at = std::lower_bound(numbers_.begin(), numbers_.end(), number);
        return at != numbers_.end() && *at == number ? static_cast<int>(at - numbers_.begin()) : None;
    }

    std::vector<double> numbers_;  // the roster's numbers, ascending, once each
    std::vector<int> direct_;      // slot by number, when every number is small and whole
    std::vector<size_t> starts_;
    std::vector<const BetRecord*> bets_;
};

QString kindWord(float kind, const QString& previous)
{
    if (kind == BetKind::Win) return QStringLiteral("WIN");
    if (kind == BetKind::Place) return QStringLiteral("PLACE");
    if (kind == BetKind::Show) return QStringLiteral("SHOW");
    return previous;
}

// A bet text put at the end of `line` as a half of exactly 45 characters:
// cut to 45, or filled with blanks to 45.
void appendHalf(QString& line, const QString& horse, const QString& amount, const QString& kind)
{
    const qsizetype start = line.size();
    line += horse;
    line += amount;
    line += QLatin1String(" TO ");
    line += kind;
    line.resize(start + HalfWidth, QLatin1Char(' '));
}

// A bet amount in "$#,##0.00", each distinct amount formatted once.
class AmountTexts {
public:
    const QString& of(float amount)
    {
        const auto [at, added] = texts_.try_emplace(std::bit_cast<quint32>(amount));
        if (added) at->second = formatPicture(amount, QStringLiteral("$#,##0.00"));
        return at->second;
    }

private:
    std::unordered_map<quint32, QString> texts_;
};

}  // namespace

QStringList allBetsByBettor(const ListingSource& source)
{
    const std::vector<BettorEntry> bettors = sortBettorsByName(source.roster);
    const BetsByBettor byBettor(source.bets, source.roster);
    QStringList lines;
    // Four lines a bettor and one for every two bets, at most.
    lines.reserve(static_cast<qsizetype>(6 + 4 * bettors.size() + (source.bets.size() + 1) / 2));
    const QString blankLine = QStringLiteral(" ");
    lines << source.banner + QLatin1Char(' ') + source.raceSuffix + QStringLiteral(" Bets by Bettor");
    lines << QStringLiteral(" ");
    const QString blank(HalfWidth, QLatin1Char(' '));
    // The horse part of a bet text, once per post; [0] for a post outside
    // the field, which shows no horse.
    std::array<QString, PostCount + 1> horses;
    for (int post = 0; post <= PostCount; ++post) {
        const QString number = post ? source.numbers[post - 1] : QString();
        const QString name = post ? source.names[post - 1] : QString();
        horses[post] = formatTextPicture(number, QStringLiteral("!@@@@")) + QLatin1Char(' ') +
                       formatTextPicture(name.left(NameRoom), NamePicture) + QStringLiteral("  ");
    }
    double grandTotal = 0;
    QString kind;
    AmountTexts amounts;
    for (const BettorEntry& bettor : bettors) {
        double total = 0;
        lines << bettor.name;
        // The line being filled, null while no bet waits for its right half.
        QString line;
        for (const BetRecord* b : byBettor.of(bettor.number)) {
            total = finiteNumber(total + b->amount);
            grandTotal = finiteNumber(grandTotal + b->amount);
            kind = kindWord(b->kind, kind);
            const std::optional<int> post = recordPost(b->post);
            const QString& horse = post ? horses[*post] : horses[0];
            if (line.isNull()) {
                line.reserve(2 * HalfWidth);
                appendHalf(line, horse, amounts.of(b->amount), kind);
            } else {
                appendHalf(line, horse, amounts.of(b->amount), kind);
                lines << std::exchange(line, QString());
            }
        }
        if (!line.isNull()) {
            line += blank;
            lines << std::move(line);
        }
        lines << QStringLiteral("TOTAL  ") + formatCurrency(total);
        lines << blankLine;
    }
    lines << blankLine;
    lines << QStringLiteral("TOTAL BETS ") + formatCurrency(grandTotal);
    return lines;
}

QStringList bettorSummary(const ListingSource& source)
{
    const std::vector<BettorEntry> bettors = sortBettorsByName(source.roster);
    const BetsByBettor byBettor(source.bets, source.roster);
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(6 + bettors.size()));
    lines << source.banner + QLatin1Char(' ') + source.raceSuffix + QStringLiteral("  Bettor Summary");
    lines << QStringLiteral(" ") << QStringLiteral("Bettor Name                   Amount") << QStringLiteral(" ");
    double grandTotal = 0;
    for (const BettorEntry& bettor : bettors) {
        double total = 0;
        for (const BetRecord* b : byBettor.of(bettor.number)) {
            total = finiteNumber(total + b->amount);
            grandTotal = finiteNumber(grandTotal + b->amount);
        }
        lines << formatTextPicture(bettor.name.left(NameRoom), NamePicture) + QStringLiteral("  ") + formatCurrency(total);
    }
    lines << QStringLiteral(" ");
    lines << QStringLiteral("TOTAL BETS ") + formatCurrency(grandTotal);
    return lines;
}

ListingSource ListingSourceOfState(const EventSettings& event, const RosterState& roster, const RaceState& raceState,
                                   const QString& banner, const QString& raceSuffix,
                                   const std::array<QString, PostCount>& numbers,
                                   const std::array<QString, PostCount>& names)
{
    ListingSource source{banner, raceSuffix, numbers, names, {}, {}};
    source.roster = entriesOfRowsInUse(event, roster);
    source.bets = betTableRecords(event, raceState);
    return source;
}

void printListing(const QStringList& lines)
{
    for (const QString& line : lines) {
        Printer::setFont(platform::PrintFont{QStringLiteral("Courier New"), 8, false});
        Printer::item(line);
        Printer::endLine();
    }
}

}  // namespace qv
