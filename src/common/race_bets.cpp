#include "common/race_bets.h"

#include <cmath>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/files.h"

namespace qv {

using platform::Files;
using platform::OpenMode;

namespace {

// Creates a file that is missing and leaves an existing one as it is.
void createIfMissing(int slot, const QString& path)
{
    Files::open(slot, path, OpenMode::Append);
    Files::close(slot);
}

void createMissingBetsFiles(int race)
{
    Files::close(BetsSlot);
    Files::close(BetsBackupSlot);
    createIfMissing(BetsSlot, raceFilePath(names::Bets, race));
    createIfMissing(BetsBackupSlot, raceFilePath(names::BetsBackup, race));
}

void addToPool(ProgramState& s, int row, int col, float amount)
{
    FieldValue& cell = s.PoolTable(row, col);
    cell = FieldValue::number(static_cast<float>(cell.toSingle() + amount));
}

void loadOnce(ProgramState& s)
{
    const int race = s.currentRace();
    s.FileContext = context::BetsOpen;
    Files::close(BetsSlot);
    Files::open(BetsSlot, raceFilePath(names::Bets, race), OpenMode::Input);

    s.PoolTable.fill(FieldValue::number(0));
    s.BetTable.fill(0.0f);
    s.NextBet = 1;

    int r = 1;
    while (!endOfFile(BetsSlot)) {
        s.FileContext = context::BetsRead;
        for (int c = 1; c <= 4; ++c) {
            const float item = static_cast<float>(readNumberItem(BetsSlot));
            s.BetTable(r, c) = item;
        }
        s.Temp1 = FieldValue::number(s.BetTable(r, 1));
        s.Temp2 = FieldValue::number(s.BetTable(r, 2));
        s.NextBet = r + 1;

        const float kind = s.BetTable(r, 3);
        if (kind == BetKind::Win || kind == BetKind::Place || kind == BetKind::Show) {
            const int post = toIndex(s.BetTable(r, 2));
            if (post < 1 || post > PoolTotalsRow) throw RuntimeError(err::SubscriptOutOfRange);
            // A record on the totals row itself would be counted twice.
            if (post != PoolTotalsRow) {
                const int col = static_cast<int>(kind);
                const float amount = s.BetTable(r, 4);
                addToPool(s, post, col, amount);
                addToPool(s, post, 4, amount);
                addToPool(s, PoolTotalsRow, col, amount);
                addToPool(s, PoolTotalsRow, 4, amount);
            }
        }
        ++r;
    }

    Files::close(BetsSlot);
    s.FileContext = context::BetsAppend;
    Files::open(BetsSlot, raceFilePath(names::Bets, race), OpenMode::Append);
    Files::close(BetsBackupSlot);
    s.FileContext = context::BetsBackupAppend;
    Files::open(BetsBackupSlot, raceFilePath(names::BetsBackup, race), OpenMode::Append);
}

}  // namespace

void LoadRaceBets()
{
    ProgramState& s = state();
    try {
        loadOnce(s);
    } catch (const RuntimeError& e) {
        if (e.number() != err::FileNotFound || s.FileContext != context::BetsOpen) {
            FileErrorReport(e);
            return;
        }
        // The bets file is missing: create it empty and read again. A
        // failure of this second attempt is reported like the first.
        try {
            createMissingBetsFiles(s.currentRace());
            loadOnce(s);
        } catch (const RuntimeError& again) {
            FileErrorReport(again);
        }
    }
}

QString winOddsText(double interestMoney, double totalWinMoney)
{
    // Whole-dollar amounts, reduced until the interest's money is a single
    // digit; computed in wide integers so that no race is too large.
    long long d = static_cast<long long>(roundHalfEven(interestMoney));
    double n = roundHalfEven(totalWinMoney);
    for (int round = 0; round < 10; ++round) {
        while (d >= 256) {
            d = static_cast<long long>(roundHalfEven(static_cast<double>(d) / 4));
            n = roundHalfEven(n / 4);
            if (d < 0) d = 0;
            if (n < 0) n = 0;
        }
        if (d < 0) return QString();
        if (d == 1) break;
        if (d >= 2 && d <= 9) {
            n = n / static_cast<double>(d);
            d = 1;
            break;
        }
        d = static_cast<long long>(roundHalfEven(static_cast<double>(d) / 2));
        n = roundHalfEven(n / 2);
    }
    if (n > 99) n = 99;
    if (n == 0) n = 1;
    if (d == 0) return QString();
    const double k = std::floor(n + 0.5);
    return signedNumberText(k, Precision::Double) + QStringLiteral("/") +
           signedNumberText(static_cast<double>(d), Precision::Double);
}

void ComputeWinOdds()
{
    ProgramState& s = state();
    s.PoolGroups.fill(0.0f);

    int poolOf[PostCount + 1];
    for (int i = 1; i <= PostCount; ++i) {
        poolOf[i] = toIndex(s.HorseTable(i, 2).toNumber());
        if (poolOf[i] != 0) s.PoolGroups(poolOf[i], 1) = static_cast<float>(poolOf[i]);
    }
    for (int k = 1; k <= s.PoolGroups.rows(); ++k) {
        for (int i = 1; i <= PostCount; ++i) {
            if (static_cast<float>(poolOf[i]) == s.PoolGroups(k, 1))
                s.PoolGroups(k, 2) = s.PoolGroups(k, 2) + s.PoolTable(i, 1).toSingle();
        }
    }
    const double total = s.PoolTable(PoolTotalsRow, 1).toNumber();
    for (int i = 1; i <= PostCount; ++i) {
        const double money = poolOf[i] == 0 ? s.PoolTable(i, 1).toNumber()
                                            : static_cast<double>(s.PoolGroups(poolOf[i], 2));
        s.PoolTable(i, 5) = FieldValue::text(winOddsText(money, total));
    }
}

void RecoverBetsFiles(int errorNumber)
{
    ProgramState& s = state();
    if (errorNumber != err::FileNotFound || s.FileContext != context::BetsOpen) return;
    createMissingBetsFiles(s.currentRace());
}

}  // namespace qv

