#include "betting/bettor_listings.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "common/float_bits_index.h"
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
        // An empty slot's 0 is the number of no bet.
        for (const BettorEntry& bettor : roster)
            if (bettor.number != 0 && !std::isnan(bettor.number)) numbers_.push_back(bettor.number);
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

// The kind word of a bet; a kind that is none of the three keeps the word
// of the bet before it.
enum KindWord : quint8 { NoWord = 0, WinWord, PlaceWord, ShowWord };

KindWord kindWord(float kind, KindWord previous)
{
    if (kind == BetKind::Win) return WinWord;
    if (kind == BetKind::Place) return PlaceWord;
    if (kind == BetKind::Show) return ShowWord;
    return previous;
}

QLatin1StringView kindText(quint8 word)
{
    switch (word) {
    case WinWord: return QLatin1StringView("WIN");
    case PlaceWord: return QLatin1StringView("PLACE");
    case ShowWord: return QLatin1StringView("SHOW");
    default: return QLatin1StringView();
    }
}

// A bet amount in "$#,##0.00", each distinct amount formatted once and kept
// in `texts` at the index handed back.
class AmountTexts {
public:
    explicit AmountTexts(std::vector<QString>& texts) : texts_(texts) {}

    quint32 of(float amount)
    {
        return index_.of(amount, [&] {
            texts_.push_back(formatPicture(amount, QStringLiteral("$#,##0.00")));
            return static_cast<quint32>(texts_.size() - 1);
        });
    }

private:
    std::vector<QString>& texts_;
    FloatBitsIndex index_;
};

}  // namespace

qsizetype ListingLines::size() const
{
    return static_cast<qsizetype>(rows_.size());
}

QString ListingLines::line(qsizetype i) const
{
    const Row& row = rows_[static_cast<size_t>(i)];
    if (row.text != BetsRow) return texts_[row.text];
    QString line(2 * HalfWidth, Qt::Uninitialized);
    writeHalf(line.data(), row.left);
    if (row.paired)
        writeHalf(line.data() + HalfWidth, row.right);
    else
        std::fill_n(line.data() + HalfWidth, HalfWidth, QLatin1Char(' '));
    return line;
}

QStringList ListingLines::toStringList() const
{
    QStringList lines;
    lines.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) lines << line(i);
    return lines;
}

// A bet text written as a half of exactly 45 characters from `half` on:
// cut to 45, or filled with blanks to 45.
void ListingLines::writeHalf(QChar* half, const Half& bet) const
{
    QChar* const end = half + HalfWidth;
    const auto put = [&](QStringView text) {
        const qsizetype n = std::min<qsizetype>(text.size(), end - half);
        half = std::copy_n(text.data(), n, half);
    };
    put(horses_[bet.post]);
    put(amounts_[bet.amount]);
    put(u" TO ");
    const QLatin1StringView kind = kindText(bet.kind);
    const qsizetype n = std::min<qsizetype>(kind.size(), end - half);
    for (qsizetype c = 0; c < n; ++c) *half++ = QLatin1Char(kind[c]);
    std::fill(half, end, QLatin1Char(' '));
}

void ListingLines::addText(const QString& text)
{
    addRow(Row{static_cast<quint32>(texts_.size()), {}, {}, false}, text.size());
    texts_.push_back(text);
}

void ListingLines::addRow(const Row& row, qsizetype length)
{
    if (length > longestLength_) {
        longestLength_ = length;
        longest_ = static_cast<qsizetype>(rows_.size());
    }
    rows_.push_back(row);
}

ListingLines allBetsByBettor(const ListingSource& source)
{
    const std::vector<BettorEntry> bettors = sortBettorsByName(source.roster);
    const BetsByBettor byBettor(source.bets, source.roster);
    ListingLines lines;
    // Four lines a bettor and one for every two bets, at most.
    lines.rows_.reserve(6 + 4 * bettors.size() + (source.bets.size() + 1) / 2);
    lines.texts_.reserve(6 + 2 * bettors.size());
    lines.addText(source.banner + QLatin1Char(' ') + source.raceSuffix + QStringLiteral(" Bets by Bettor"));
    // The line " " is one text for every blank line.
    const ListingLines::Row blankLine{static_cast<quint32>(lines.texts_.size()), {}, {}, false};
    lines.addText(QStringLiteral(" "));
    // The horse part of a bet text, once per post; [0] for a post outside
    // the field, which shows no horse.
    for (int post = 0; post <= PostCount; ++post) {
        const QString number = post ? source.numbers[post - 1] : QString();
        const QString name = post ? source.names[post - 1] : QString();
        lines.horses_[post] = formatTextPicture(number, QStringLiteral("!@@@@")) + QLatin1Char(' ') +
                              formatTextPicture(name.left(NameRoom), NamePicture) + QStringLiteral("  ");
    }
    double grandTotal = 0;
    KindWord kind = NoWord;
    AmountTexts amounts(lines.amounts_);
    for (const BettorEntry& bettor : bettors) {
        double total = 0;
        lines.addText(bettor.name);
        // The line being filled; `waiting` while its left bet waits for a
        // right one.
        ListingLines::Row row{ListingLines::BetsRow, {}, {}, false};
        bool waiting = false;
        for (const BetRecord* b : byBettor.of(bettor.number)) {
            total = finiteNumber(total + b->amount);
            grandTotal = finiteNumber(grandTotal + b->amount);
            kind = kindWord(b->kind, kind);
            const std::optional<int> post = recordPost(b->post);
            const ListingLines::Half half{amounts.of(b->amount), static_cast<quint8>(post ? *post : 0), kind};
            if (!waiting) {
                row.left = half;
                waiting = true;
            } else {
                row.right = half;
                row.paired = true;
                lines.addRow(row, 2 * HalfWidth);
                row.paired = false;
                waiting = false;
            }
        }
        if (waiting) lines.addRow(row, 2 * HalfWidth);
        lines.addText(QStringLiteral("TOTAL  ") + formatCurrency(total));
        lines.addRow(blankLine, 1);
    }
    lines.addRow(blankLine, 1);
    lines.addText(QStringLiteral("TOTAL BETS ") + formatCurrency(grandTotal));
    return lines;
}

ListingLines bettorSummary(const ListingSource& source)
{
    const std::vector<BettorEntry> bettors = sortBettorsByName(source.roster);
    const BetsByBettor byBettor(source.bets, source.roster);
    ListingLines lines;
    lines.rows_.reserve(6 + bettors.size());
    lines.texts_.reserve(6 + bettors.size());
    lines.addText(source.banner + QLatin1Char(' ') + source.raceSuffix + QStringLiteral("  Bettor Summary"));
    lines.addText(QStringLiteral(" "));
    lines.addText(QStringLiteral("Bettor Name                   Amount"));
    lines.addText(QStringLiteral(" "));
    double grandTotal = 0;
    for (const BettorEntry& bettor : bettors) {
        double total = 0;
        for (const BetRecord* b : byBettor.of(bettor.number)) {
            total = finiteNumber(total + b->amount);
            grandTotal = finiteNumber(grandTotal + b->amount);
        }
        lines.addText(formatTextPicture(bettor.name.left(NameRoom), NamePicture) + QStringLiteral("  ") +
                      formatCurrency(total));
    }
    lines.addText(QStringLiteral(" "));
    lines.addText(QStringLiteral("TOTAL BETS ") + formatCurrency(grandTotal));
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

void printListing(const ListingLines& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Printer::setFont(platform::PrintFont{QStringLiteral("Courier New"), 8, false});
        Printer::item(lines.line(i));
        Printer::endLine();
    }
}

}  // namespace qv
