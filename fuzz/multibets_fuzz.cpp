// A race's exotic bets file, arbitrary, read whole and written back as a
// pair: what was read is what the rewritten pair reads as, record for
// record (numbers at single precision). The reads that keep to one
// bettor's records, or keep some apart for a rewrite without them, find
// what the whole read finds, and the rewrite's lines are those the records
// kept would be written as. Then the bettor of the first record is listed
// and every listed bet refunded: none of them is left, and every other
// record is, as the rewrite writes it. Last, every exotic type is settled
// over the same file for the finish of the type's first record (with line
// 2 left unmarked for an input of odd length, so that nobody wins): a
// failure comes back in the status alone; a refund's lines add up to the
// pool and the winners' payouts to the net pool, within the cents they are
// shown in.
#include <QByteArray>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "common/file_names.h"
#include "common/numbers.h"
#include "common/state.h"
#include "exotics/exotic_payoff.h"
#include "exotics/exotic_refund.h"
#include "exotics/multibets_file.h"
#include "exotics/prior_exotic_bets.h"
#include "fuzz_support.h"

using namespace qv;

namespace {

// The amounts a list of "name $#,##0.00" lines shows, added up.
double shownTotal(const QStringList& lines)
{
    double total = 0;
    for (const QString& line : lines) total += moneyValue(line.mid(line.lastIndexOf(u' ') + 1));
    return total;
}

bool nearly(double shown, double expected, int lines, double scale)
{
    return std::fabs(shown - expected) <= 0.006 * lines + 1e-9 * scale;
}

// The grid marked with a record's posts, those that are posts at all.
std::array<std::vector<int>, 3> marksOf(const MultibetRecord& r)
{
    std::array<std::vector<int>, 3> marked;
    const double posts[3] = {r.first, r.second, r.third};
    for (int line = 0; line < 3; ++line) {
        if (posts[line] >= 1 && posts[line] <= PostCount && posts[line] == std::floor(posts[line]))
            marked[line].push_back(static_cast<int>(posts[line]));
    }
    return marked;
}

// The same record, bit for bit (a read may give any number, and a NaN is
// equal to nothing).
bool sameRecord(const MultibetRecord& a, const MultibetRecord& b)
{
    const double x[5] = {a.first, a.second, a.third, a.amount, a.bettor};
    const double y[5] = {b.first, b.second, b.third, b.amount, b.bettor};
    return a.type == b.type && std::memcmp(x, y, sizeof x) == 0;
}

bool sameStatus(const LoadStatus& a, const LoadStatus& b)
{
    return a.error() == b.error() && a.notice() == b.notice() &&
           (a.isComplete() || a.failure().context() == b.failure().context());
}

// The bettor of the file's first record read for alone, and read less his
// records, against the whole read of the same file.
void readsOfSomeRecords(const MultibetsRead& read)
{
    const double bettor = read.records.empty() ? 0 : read.records.front().bettor;
    const BettorMultibetsRead mine = readMultibetsOfBettor(state(), 1, bettor);
    fuzz::require(sameStatus(mine.status, read.status), "the bettor's read ended otherwise than the whole read");
    fuzz::require(mine.recordsRead == static_cast<int>(read.records.size()), "the bettor's read counted otherwise");
    std::vector<int> numbers;
    QByteArray lines;
    std::optional<int> unwritable;
    for (size_t i = 0; i < read.records.size(); ++i) {
        const MultibetRecord& r = read.records[i];
        if (r.bettor == bettor) {
            const size_t k = numbers.size();
            fuzz::require(k < mine.records.size() && mine.records[k].recordNumber == static_cast<int>(i) + 1 &&
                              sameRecord(mine.records[k].record, r),
                          "the bettor's read missed or changed a record");
            numbers.push_back(static_cast<int>(i) + 1);
        } else if (!unwritable) {
            try {
                lines += multibetRecordLine(r, Precision::Single);
            } catch (const RuntimeError& e) {
                unwritable = e.number();
            }
        }
    }
    fuzz::require(mine.records.size() == numbers.size(), "the bettor's read found records of another");

    const MultibetsWithout without = readMultibetsWithout(state(), 1, numbers);
    fuzz::require(sameStatus(without.status, read.status), "the read less some records ended otherwise");
    fuzz::require(without.recordsRead == mine.recordsRead, "the read less some records counted otherwise");
    fuzz::require(without.taken.size() == mine.records.size(), "the read less some records took others");
    for (size_t k = 0; k < without.taken.size(); ++k)
        fuzz::require(without.taken[k].recordNumber == mine.records[k].recordNumber &&
                          sameRecord(without.taken[k].record, mine.records[k].record),
                      "the read less some records took others");
    if (read.status.isFailed()) return;
    fuzz::require(without.keptLines == lines, "the lines kept are not those the records kept are written as");
    fuzz::require(without.failure.has_value() == unwritable.has_value() &&
                      (!unwritable || without.failure->number() == *unwritable),
                  "the record that cannot be written is another");
}

// `whole` is the read of the live file as it stands again (the same bytes),
// when that read was made.
void settleEveryType(bool nobodyWins, const std::optional<MultibetsRead>& whole)
{
    ProgramState& s = state();
    fuzz::sizeTables(10, 20);
    // Every fourth row empty: those bettors are on no roster entry.
    for (int n = 1; n <= 20; ++n) {
        s.BettorTable(n, 1) = FieldValue::number(n % 4 ? n : 0);
        s.BettorTable(n, 2) = FieldValue::text(QStringLiteral("BETTOR %1").arg(n));
    }
    s.ExoticHousePercent = FieldValue::text(QStringLiteral("12.5"));

    MultibetsRead read;
    if (whole)
        read = *whole;
    else
        fuzz::allowingRuntimeErrors([&] { read = readMultibets(state(), 1); });
    QStringList types = {ExoticBetType::Exacta, ExoticBetType::Quinela, ExoticBetType::Trifecta,
                         ExoticBetType::DailyDouble, ExoticBetType::Pick3};
    if (!read.records.empty() && !types.contains(read.records.front().type)) types << read.records.front().type;
    // A file that cannot be read whole fails every settlement alike, before
    // the type is looked at: one of them shows it.
    if (read.status.isFailed()) types = types.mid(0, 1);

    for (const QString& type : types) {
        std::array<std::vector<int>, 3> marked;
        double stakes = 0;  // every amount of the type, signs dropped
        bool first = true;
        for (const MultibetRecord& r : read.records) {
            if (r.type != type) continue;
            if (first) marked = marksOf(r);
            first = false;
            stakes += std::fabs(r.amount);
        }
        if (nobodyWins) marked[1].clear();
        // Failures come back in the status: an error thrown here is a finding.
        const ExoticPayoffRun run = FindExoticWinners(state(), state(), state(), type, marked);
        const ExoticPayoff& p = run.payoff;
        fuzz::require(!read.status.isFailed() || run.status.error() == read.status.error(),
                      "a settlement failed otherwise than the read of its file");
        if (run.status.isFailed()) {
            fuzz::require(p.outcome == ExoticPayoff::Outcome::NoBets && p.lines.isEmpty() && p.pool == 0,
                          "a failed settlement left a payoff");
            continue;
        }
        switch (p.outcome) {
        case ExoticPayoff::Outcome::NoBets:
            fuzz::require(p.pool == 0 && p.winningMoney == 0 && p.lines.isEmpty(), "no bets, but money or lines");
            break;
        case ExoticPayoff::Outcome::Refund:
            fuzz::require(p.lines.size() >= 2 && p.lines[0] == exotic_payoff::RefundHeading && p.lines[1] == " ",
                          "a refund without its heading");
            fuzz::require(p.houseCut == 0 && p.netPool == 0 && p.perDollar == 0, "a house cut off a refund");
            fuzz::require(nearly(shownTotal(p.lines.mid(2)), p.pool, static_cast<int>(p.lines.size()), stakes),
                          "the refund lines do not add up to the pool");
            break;
        case ExoticPayoff::Outcome::Winners: {
            const ExoticFinish finish = exoticFinish(type, marked);
            int winners = 0;
            for (const MultibetRecord& r : read.records) winners += r.type == type && matchesFinish(r, finish);
            fuzz::require(p.lines.size() == winners, "not every winning record is listed once");
            const double scale = stakes * std::fabs(p.perDollar) + std::fabs(p.netPool);
            fuzz::require(nearly(shownTotal(p.lines), p.netPool, winners, scale),
                          "the payouts do not add up to the net pool");
            break;
        }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::startInput();
    const QByteArray bytes = fuzz::bytesOf(data, size);
    fuzz::writeDataFile(names::Multibets + raceSuffix(1), bytes);
    fuzz::allowingRuntimeErrors([&] {
        const MultibetsRead read = readMultibets(state(), 1);
        rewriteMultibetsPair(state(), 1, read.records);
        const MultibetsRead again = readMultibets(state(), 1);
        fuzz::require(again.status.isComplete(), "a rewritten exotic bets file could not be read back");
        fuzz::require(again.records.size() == read.records.size(), "the rewrite lost or added records");
        fuzz::require(fuzz::readDataFile(names::Multibets + raceSuffix(1)) ==
                          fuzz::readDataFile(names::MultibetsBackup + raceSuffix(1)),
                      "the rewrite left the two files different");
    });

    // A pair as the program keeps it: the backup holds what the live file
    // holds (the rewrite above left its own lines in the backup).
    fuzz::writeDataFile(names::Multibets + raceSuffix(1), bytes);
    fuzz::writeDataFile(names::MultibetsBackup + raceSuffix(1), bytes);
    // The pair is read whole once: the partial reads and the listing below
    // leave the files as they are, and are checked against this read.
    std::optional<MultibetsRead> whole;
    // Whether the refund may have written the live file.
    bool refunded = false;
    fuzz::allowingRuntimeErrors([&] { whole = readMultibets(state(), 1); });
    if (whole) fuzz::allowingRuntimeErrors([&] { readsOfSomeRecords(*whole); });
    if (whole) fuzz::allowingRuntimeErrors([&] {
        const MultibetsRead& read = *whole;
        if (read.status.isFailed() || read.records.empty()) return;
        const double bettor = read.records.front().bettor;
        const PriorExoticList listed = readPriorExoticBets(state(), 1, bettor);
        // A post too large to show at single precision stops the listing.
        if (listed.status.isFailed()) return;
        ExoticRefund refund;
        refund.race = 1;
        refund.maxBets = static_cast<int>(read.records.size());
        refund.endJob = false;
        refund.selected = listed.lines;
        // Nothing since the pair was written has written the live file.
        const QByteArray& before = bytes;
        refunded = true;
        const ExoticRefundResult result = refundExoticBets(state(), refund);
        fuzz::require(result.outcome != ExoticRefundResult::Outcome::Refused, "the lines just listed were refused");
        if (result.outcome == ExoticRefundResult::Outcome::Failed) {
            // A number the rewrite cannot hold at single precision.
            fuzz::require(fuzz::readDataFile(names::Multibets + raceSuffix(1)) == before,
                          "a refund that failed changed the file");
            refunded = false;
            return;
        }
        // The records left are those not listed, in their order, each as
        // the rewrite writes it: at single precision, so that a record of
        // another bettor whose number differs from his only beyond it now
        // reads as his.
        const MultibetsRead after = readMultibets(state(), 1);
        fuzz::require(after.records.size() + listed.lines.size() == read.records.size(),
                      "the refund took out other records than those listed");
        size_t k = 0;
        size_t next = 0;  // the next listed line
        for (size_t i = 0; i < read.records.size(); ++i) {
            if (next < listed.lines.size() && listed.lines[next].recordNumber == static_cast<int>(i) + 1) {
                ++next;
                continue;
            }
            const MultibetRecord& kept = read.records[i];
            fuzz::require(kept.bettor != bettor, "a bet of the bettor is left after his refund");
            fuzz::require(k < after.records.size() && multibetRecordLine(after.records[k], Precision::Single) ==
                                                          multibetRecordLine(kept, Precision::Single),
                          "the refund changed a record it kept");
            ++k;
        }
        fuzz::require(next == listed.lines.size(), "the refund took out other records than those listed");
    });

    // The types are settled over the input's bytes again.
    if (refunded) fuzz::writeDataFile(names::Multibets + raceSuffix(1), bytes);
    settleEveryType(size % 2 == 1, whole);
    return 0;
}
