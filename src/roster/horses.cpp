/*
 * Turns the horses screen's rows into records of the current race's horses file and keeps
 * HorseTable in step with what was written. The rows are checked first (horseRowsRefusal: pools,
 * then numbers and names), and only then written by SaveHorseRows, which rewrites the horses file
 * and its backup. RebuildHorsesFile and WriteClearedField write the horses file alone, for the
 * load's repair and CLEAR HORSES. Each writer updates HorseTable only after the horses file holds
 * the new records, so the table never shows a field the file lacks.
 */
#include "roster/horses.h"

#include <QStringList>
#include <cmath>

#include "common/captions.h"
#include "common/field_value.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/horses_file.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "platform/file_context.h"

namespace qv {

namespace {

// The record of a row with every item a text, as the horses screen writes it.
HorseRecord textRecord(const HorseRow& row, const QString& number)
{
    // Even the post goes in as text, unlike WriteClearedField, which writes it as a number.
    return HorseRecord{FieldValue::text(row.post), FieldValue::text(row.pool), FieldValue::text(number),
                       FieldValue::text(row.name)};
}

// HorseTable keeps the number as typed, whatever the file got.
void storeRowTexts(RaceState& raceState, int post, const HorseRow& row)
{
    // Column 1 (the post) is left as it stands; only pool, number and name change.
    Table2<FieldValue>& t = raceState.HorseTable;
    t(post, 2) = FieldValue::text(row.pool);
    t(post, 3) = FieldValue::text(row.number);
    t(post, 4) = FieldValue::text(row.name);
}

// With padNumbers the number goes through formatTextPicture with "!@@" (the save); without it, the
// number goes in as typed (the rebuild).
HorseRecords rowRecords(const HorseRows& rows, bool padNumbers)
{
    HorseRecords records;
    for (int post = 1; post <= PostCount; ++post) {
        const HorseRow& row = rows[post - 1];
        records[post - 1] =
            textRecord(row, padNumbers ? formatTextPicture(row.number, QStringLiteral("!@@")) : row.number);
    }
    return records;
}

// afterEach(post) is passed on to WriteHorsesFile, which runs it as each record is written.
void writeRows(const QString& path, const HorseRows& rows, bool padNumbers,
               const std::function<void(int post)>& afterEach)
{
    WriteHorsesFile(path, rowRecords(rows, padNumbers), HorseWriter::Screen, afterEach);
}

}  // namespace

HorseRow designRow(int post)
{
    return HorseRow{QString::number(post), QStringLiteral("0"), QStringLiteral(" "),
                    post == 1 ? QString() : QStringLiteral(" ")};
}

QString horsesInstructions()
{
    // Built once, on the first call, and reused on every later call.
    static const QStringList paragraphs = {
        QStringLiteral("Note New Procedure to get horses. Check \"Download Horses\" on our web site"),
        QStringLiteral("Start by clicking a race number and entering horse number and horse name for each post "
                       "position. Use TAB key to move to next entry."),
        QStringLiteral("Limit horse names to 20 characters to avoid display problems"),
        QStringLiteral("Enter pool number as follows:"),
        QStringLiteral("Horses from the same stable usually race as one horse and should be assigned a pool number."),
        QStringLiteral("All horses in a particular pool have the same pool number."),
        QStringLiteral("The first pool number MUST BE 1, the second pool number MUST BE 2, etc  - pool number must "
                       "be 0 to 9"),
        QStringLiteral("DON'T FORGET TO ASSIGN A POOL NUMBER TO THE FIELD HORSES"),
        QStringLiteral("Individual horses are pool 0."),
        QStringLiteral("Derby, Preakness, Belmont horse files will be available from our website the evening before "
                       "the race. Click the Download button (requires an active internet connection"),
    };
    return instructionParagraphs(paragraphs);
}

QString defaultSheetMessage()
{
    return QStringLiteral(
        "Enter your bet amount for each horse to Win, Place, or Show.\r\n"
        "Calculate and print the Total Bet for this sheet. \r\n"
        "Bring your sheet to the cashier. It will be returned to you after your bets are entered. Save the \r\n"
        "sheet as a receipt. \r\n"
        "Use a new sheet to enter more bets. \r\n");
}

bool poolTextPasses(const QString& text)
{
    // The character-order test turns away "" and " 5" before any parse, since both sort below "0".
    // "10" sorts below "9" and passes here, but its value fails below. "5.5" passes both this test
    // and the parse, and fails the whole-number test.
    if (text < QStringLiteral("0") || text > QStringLiteral("9")) return false;
    double value = 0;
    if (!parseNumberText(text, &value)) return false;
    return value >= 0 && value <= 9 && value == std::floor(value);
}

std::optional<int> firstFailingPool(const HorseRows& rows)
{
    // Rows are checked in post order, so only the lowest failing post is reported.
    for (int post = 1; post <= PostCount; ++post)
        if (!poolTextPasses(rows[post - 1].pool)) return post;
    return std::nullopt;
}

std::optional<QString> rowsTextProblem(const HorseRows& rows)
{
    for (int post = 1; post <= PostCount; ++post) {
        const HorseRow& row = rows[post - 1];
        const QString prefix = QStringLiteral("Post ") + QString::number(post) + QStringLiteral(": ");
        // The number is checked before the name, so a post with two problems reports the number's.
        for (const QString& text : {row.number, row.name}) {
            if (const std::optional<QString> problem = storableTextProblem(text, names::Horses))
                return prefix + *problem;
        }
        // Saved, the name would be read back as an empty post: the exotic
        // screen would stop there and offer none of the horses after it.
        if (isEmptySlotName(FieldValue::text(row.name))) return prefix + emptySlotNameProblem();
    }
    return std::nullopt;
}

QString emptySlotNameProblem()
{
    return QStringLiteral("The name %1 marks an empty post in the %2 file - please change it")
        .arg(EmptySlotName, names::Horses);
}

std::optional<HorseRowsRefusal> horseRowsRefusal(const HorseRows& rows)
{
    // A pool failure wins over any text problem. It brings the "Horses" title and the post whose
    // pool box the screen sets back.
    if (const std::optional<int> post = firstFailingPool(rows))
        return HorseRowsRefusal{horses::PoolRangeMessage, horses::Title, *post};
    if (const std::optional<QString> problem = rowsTextProblem(rows))
        return HorseRowsRefusal{*problem, std::nullopt, std::nullopt};
    return std::nullopt;
}

LoadStatus ReadCurrentField(const EventSettings& event, RaceState& raceState,
                            const std::function<void(int post, const HorseRecord&)>& shown)
{
    return underContext(context::HorsesInput, [&] {
        try {
            return ReadHorsesFile(event, raceState, event.currentRace(), shown);
        } catch (const RuntimeError& e) {
            return LoadStatus::failed(e);  // a current race that is not a number
        }
    });
}

bool fieldIsMissingOrShort(const LoadStatus& load)
{
    // Only a failure met under "Horses input" counts. A failed load with any other context is not
    // a missing or short field, so no rebuild follows.
    if (!load.isFailed() || load.failure().context() != context::HorsesInput) return false;
    const int error = load.error();
    return error == err::FileNotFound || error == err::InputPastEndOfFile;
}

void SaveHorseRows(const EventSettings& event, RaceState& raceState, const HorseRows& rows,
                   const std::function<void(int post)>& rowWritten)
{
    const int race = event.currentRace();
    // Runs only once the horses file holds the rows, so the table and the screen's callbacks never
    // run ahead of the file.
    const auto follow = [&] {
        for (int post = 1; post <= PostCount; ++post) {
            storeRowTexts(raceState, post, rows[post - 1]);
            if (rowWritten) rowWritten(post);
        }
    };
    try {
        // Numbers are padded here, while HorseTable takes them as typed through follow.
        rewritePair(horsesPair(event, race), horsesFileBytes(rowRecords(rows, true), HorseWriter::Screen));
    } catch (const PairError& e) {
        // The horses file holds the rows: the table follows it.
        if (e.liveChanged()) follow();
        // The failure is passed on either way. The table is updated first only when the horses
        // file already changed.
        throw;
    }
    follow();
}

void RebuildHorsesFile(const EventSettings& event, RaceState& raceState, const HorseRows& rows,
                       const std::function<void(int post)>& rowWritten)
{
    underContext(horses::OutputContext, [&] {
        // The table follows record by record. A write that fails partway leaves HorseTable updated
        // only up to the last post written.
        writeRows(raceFilePath(event, names::Horses, event.currentRace()), rows, false, [&](int post) {
            storeRowTexts(raceState, post, rows[post - 1]);
            if (rowWritten) rowWritten(post);
        });
    });
}

bool raceHasBets(const RaceState& raceState)
{
    // Only the first row's amount is looked at. A race whose bets all lie in later rows reads as
    // having none.
    return raceState.BetTable(1, 4) != 0.0f;
}

void WriteClearedField(const EventSettings& event, RaceState& raceState)
{
    HorseRecords records;
    // Post k is written as a number here. The screen's save writes it as text.
    for (int post = 1; post <= PostCount; ++post)
        records[post - 1] = HorseRecord{FieldValue::number(post), FieldValue::text(QStringLiteral("0")),
                                        FieldValue::text(QString()), FieldValue::text(QString())};
    // HorseTable follows the file record by record, so that a bet sheet
    // printed afterwards no longer offers the cleared field.
    underContext(horses::OutputContext, [&] {
        // Each post's cleared record goes into HorseTable as soon as it is written, through
        // StoreHorseRow.
        WriteHorsesFile(raceFilePath(event, names::Horses, event.currentRace()), records, HorseWriter::ScreenClear,
                        [&](int post) { StoreHorseRow(raceState, post, records[post - 1]); });
    });
}

QString clearedMessage(const EventSettings& event)
{
    // The race's suffix comes from the current race, so the message names the race just cleared.
    return event.RaceSuffix(event.currentRace()) + QStringLiteral(" Horse file cleared");
}

}  // namespace qv
