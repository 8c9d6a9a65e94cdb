#include "betting/bettor_listings.h"

#include <bit>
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

// Each bettor number's bets in file order, found once for all bettors.
std::unordered_map<double, std::vector<const BetRecord*>> betsByBettor(const std::vector<BetRecord>& bets)
{
    std::unordered_map<double, std::vector<const BetRecord*>> byBettor;
    for (const BetRecord& b : bets) {
        if (b.bettor != 0) byBettor[static_cast<double>(b.bettor)].push_back(&b);
    }
    return byBettor;
}

const std::vector<const BetRecord*>& betsOf(const std::unordered_map<double, std::vector<const BetRecord*>>& byBettor,
                                            double bettor)
{
    static const std::vector<const BetRecord*> none;
    const auto it = byBettor.find(bettor);
    return it == byBettor.end() ? none : it->second;
}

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
    const auto byBettor = betsByBettor(source.bets);
    QStringList lines;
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
    for (const BettorEntry& bettor : sortBettorsByName(source.roster)) {
        double total = 0;
        lines << bettor.name;
        // The line being filled, null while no bet waits for its right half.
        QString line;
        for (const BetRecord* b : betsOf(byBettor, bettor.number)) {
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
        if (!line.isNull()) lines << line + blank;
        lines << QStringLiteral("TOTAL  ") + formatCurrency(total);
        lines << QStringLiteral(" ");
    }
    lines << QStringLiteral(" ");
    lines << QStringLiteral("TOTAL BETS ") + formatCurrency(grandTotal);
    return lines;
}

QStringList bettorSummary(const ListingSource& source)
{
    const auto byBettor = betsByBettor(source.bets);
    QStringList lines;
    lines << source.banner + QLatin1Char(' ') + source.raceSuffix + QStringLiteral("  Bettor Summary");
    lines << QStringLiteral(" ") << QStringLiteral("Bettor Name                   Amount") << QStringLiteral(" ");
    double grandTotal = 0;
    for (const BettorEntry& bettor : sortBettorsByName(source.roster)) {
        double total = 0;
        for (const BetRecord* b : betsOf(byBettor, bettor.number)) {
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
