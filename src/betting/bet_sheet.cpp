/*
 * Maps grid indexes to bet cells, works out a cell's text after a click, picks the receipt
 * caption, and loads the current race into the sheet. LoadSheetRace resets the pool numbers, reads
 * the horses file into the rows, loads the bets, then computes the win odds. It stops at the first
 * failure, blanking every row it has not read.
 */
#include "betting/bet_sheet.h"

#include "common/horses_file.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/receipt_switch.h"
#include "platform/file_context.h"

namespace qv {

std::optional<BetCell> betCellOf(int index)
{
    // The number cells before the win block and the total and odds cells from 84 on are not bet
    // cells.
    if (index < sheet::FirstWinCell || index >= sheet::FirstRowTotal) return std::nullopt;
    const int offset = index - sheet::FirstWinCell;
    // Example: index 50 gives offset 29, kind Win+1 (place) and post 29 % 21 + 1 = 9.
    return BetCell{BetKind::Win + offset / PostCount, offset % PostCount + 1};
}

QString addedCellText(const QString& text, double amount)
{
    return plainNumberText(leadingNumber(text) + amount, Precision::Double);
}

bool postTakesAmounts(const QString& shownName)
{
    return !shownName.trimmed().isEmpty();
}

std::optional<QString> receiptCaption(const FieldValue& printReceipts)
{
    switch (receiptsShown(printReceipts)) {
    case ReceiptsShown::Print: return sheet::ReceiptsPrint;
    case ReceiptsShown::DoNotPrint: return sheet::ReceiptsDoNotPrint;
    case ReceiptsShown::Unset: break;
    }
    // Unset leaves the caption the control was designed with.
    return std::nullopt;
}

SheetRace LoadSheetRace(const EventSettings& event, RaceState& raceState)
{
    SheetRace race;
    for (int post = 1; post <= PostCount; ++post) raceState.HorseTable(post, 2) = FieldValue::text(QStringLiteral("0"));

    // The post of the last record the callback stored; fail blanks only the posts after it.
    int read = 0;
    const auto fail = [&](const RuntimeError& e) {
        race.status = LoadStatus::failed(e);
        // Rows not read must not keep a horse of the race shown before.
        for (int post = read + 1; post <= PostCount; ++post) {
            // A blank row keeps its post number and a pool of "0", so no horse from an earlier
            // race remains.
            StoreHorseRow(raceState, post, HorseRecord{FieldValue::number(post), FieldValue::text(QStringLiteral("0")),
                                            FieldValue::text(QString()), FieldValue::text(QString())});
            race.rows[post - 1] = SheetRow{};
        }
        return race;
    };

    LoadStatus horsesRead = LoadStatus::complete();
    try {
        horsesRead = underContext(context::HorsesInput, [&] {
            return ReadHorsesFile(event, raceState, event.currentRace(), [&](int post, const HorseRecord& record) {
                SheetRow& row = race.rows[post - 1];
                row.number = record.number.toText();
                row.name = isEmptySlotName(record.name) ? QString() : record.name.toText();
                row.colour = poolColour(event, record.pool);
                read = post;
            });
        });
    } catch (const RuntimeError& e) {
        horsesRead = LoadStatus::failed(e);  // a current race that is no race
    }
    // A notice is kept even when the same load then fails.
    if (horsesRead.notice()) race.found.push_back(horsesRead);
    if (horsesRead.isFailed()) return fail(horsesRead.failure().withContext(context::HorsesInput));
    // Set only once the horses file has been read whole; a later failure in the bets or the odds
    // leaves it true.
    race.fieldComplete = true;

    const LoadStatus bets = LoadRaceBets(event, raceState);
    if (bets.notice() || bets.partRecord()) race.found.push_back(bets);
    if (bets.isFailed()) return fail(bets.failure());
    try {
        // If this throws, fail blanks only the posts after the last one read, so the rows already
        // read keep their horses and show no odds.
        ComputeWinOdds(raceState);
        for (int post = 1; post <= PostCount; ++post) race.rows[post - 1].odds = raceState.PoolTable(post, 5).toText();
    } catch (const RuntimeError& e) {
        return fail(e.withContext(context::HorsesInput));
    }
    return race;
}

}  // namespace qv
