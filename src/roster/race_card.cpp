#include "roster/race_card.h"

#include <QStringList>
#include <array>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "common/field_value.h"
#include "common/file_names.h"
#include "common/import_text.h"
#include "common/numbers.h"
#include "common/record_line.h"
#include "common/records.h"
#include "common/tables.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

namespace {

// The file contexts of the import's steps: finding and reading the card,
// staging its races, writing a race's field.
const QString ReadContext = QStringLiteral("derbyday input");
const QString StageContext = QStringLiteral("input derbyday file");
const QString WriteContext = QStringLiteral("Write updated horses");

const QString PostBelowRangeMessage = QStringLiteral("Invalid post position - download error");
const QString PostAboveRangeMessage = QStringLiteral("Invalid post position-download error");
const QString SuccessMessage = QStringLiteral("Download successful. Check track program for last minute changes.");

QString endedInsideMessage(int race)
{
    return QStringLiteral("Race card ended inside race %1 - its missing posts were left empty. "
                          "Check track program for last minute changes.")
        .arg(race);
}

QString unpooledMessage(const QStringList& entries)
{
    return QStringLiteral("Coupled entries not pooled (pool number outside 0 to 9): %1 - set their pools by hand.")
        .arg(entries.join(QStringLiteral(", ")));
}

QString unpooledEntry(int race, const QString& number)
{
    return QStringLiteral("race %1 horse %2").arg(race).arg(number);
}

QString unstorableMessage(int race, int post, const QString& character)
{
    return QStringLiteral("Race card not loaded: race %1 post %2 holds the character %3, which the horses files "
                          "cannot store. No race was changed - correct derbyday.txt and download again.")
        .arg(race)
        .arg(post)
        .arg(character);
}

// One line of the card; the second item is not used.
struct CardLine {
    FieldValue code;
    FieldValue number;
    FieldValue name;
};

// The lines of one race's block as far as the card holds them.
struct Block {
    std::vector<CardLine> lines;
    bool brokenLine = false;  // the card ended inside a line, which is dropped
    bool empty() const { return lines.empty() && !brokenLine; }
    bool complete() const { return static_cast<int>(lines.size()) == PostCount; }
};

Block readBlock(ImportItemReader& in)
{
    Block block;
    block.lines.reserve(PostCount);
    for (int j = 1; j <= PostCount; ++j) {
        CardLine line;
        // The items in card order; the second one is passed over.
        FieldValue* const into[4] = {&line.code, nullptr, &line.number, &line.name};
        for (int i = 0; i < 4; ++i) {
            const bool ended = in.atEnd();
            std::optional<FieldValue> item = ended ? std::nullopt : in.item();
            if (!item) {
                // An item cut off by the end of the card breaks its line too.
                block.brokenLine = i > 0 || !ended;
                return block;
            }
            if (into[i]) *into[i] = std::move(*item);
        }
        block.lines.push_back(std::move(line));
    }
    return block;
}

// The blocks of the card in race order, up to the first one that is not
// complete (race 12 at most); an event of fewer races ends at a block
// boundary.
std::vector<Block> readCard(const QString& text)
{
    ImportItemReader in(text, ImportItemReader::Separators::Comma);
    std::vector<Block> blocks;
    for (int race = 1; race <= RaceCount; ++race) {
        Block block = readBlock(in);
        if (block.empty()) break;
        const bool complete = block.complete();
        blocks.push_back(std::move(block));
        if (!complete) break;
    }
    return blocks;
}

using Staging = std::array<HorseRecord, PostCount + 1>;  // rows 1..21; [0] unused

HorseRecord emptySlot()
{
    return HorseRecord{FieldValue::text(QString()), FieldValue::number(0), FieldValue::text(QString()),
                       FieldValue::text(EmptySlotName)};
}

// No one can be asked during an import, so a double quote, which a record
// cannot hold, becomes an apostrophe.
QString mended(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QLatin1Char('\''));
    return out;
}

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ') ++i;
    return text.mid(i);
}

// Line j of a block (1..21): fills the row of its post, or empties slot j.
// A post outside 1 to 21 empties slot j too and gives the message to show.
std::optional<QString> stageLine(Staging& staging, int j, const CardLine& line)
{
    const QString name = mended(line.name.toText());
    if (name.isEmpty()) {
        staging[j] = emptySlot();
        return std::nullopt;
    }
    const QString code = line.code.toText();
    QString post = code.mid(2, j <= 9 ? 1 : 2);
    if (post.isEmpty()) post = code;
    if (post == u"AE" || code == u"MTO") {  // also eligible / scratched: not in the field
        staging[j] = emptySlot();
        return std::nullopt;
    }
    const double value = leadingNumber(post);
    if (value < 1 || value > PostCount) {
        staging[j] = emptySlot();
        return value < 1 ? PostBelowRangeMessage : PostAboveRangeMessage;
    }
    staging[toIndex(value)] = HorseRecord{FieldValue::text(mended(withoutLeadingBlanks(post))),
                                          FieldValue::number(0),
                                          FieldValue::text(mended(withoutLeadingBlanks(line.number.toText()))),
                                          FieldValue::text(name)};
    return std::nullopt;
}

// Coupled entries: "1A" and "1B" are pool 1, and so is the horse numbered
// "1". Only pools 0 to 9 exist elsewhere in the program; an entry whose base
// number gives another pool is left at pool 0 and listed for the operator.
void poolCoupledEntries(Staging& staging, int race, QStringList& unpooled)
{
    for (int i = 1; i <= PostCount; ++i) {
        const QString number = staging[i].number.toText();
        if ((number.size() != 2 && number.size() != 3) || !(number.endsWith(u'A') || number.endsWith(u'B')))
            continue;
        const double pool = leadingNumber(number.left(number.size() - 1));
        if (pool != roundHalfEven(pool) || pool < 0 || pool > 9) {
            unpooled << unpooledEntry(race, number);
            continue;
        }
        const int p = static_cast<int>(pool);
        staging[i].pool = FieldValue::number(p);
        const QString partner = QString::number(p);
        for (int k = 1; k <= PostCount; ++k) {
            if (staging[k].number.toText() == partner) {
                staging[k].pool = FieldValue::number(p);
                break;
            }
        }
    }
}

// One race's new field, and the messages of its invalid posts in line order.
struct StagedRace {
    Staging staging;
    QStringList invalidPosts;
};

StagedRace stageRace(int race, const Block& block, QStringList& unpooled)
{
    StagedRace staged;
    staged.staging.fill(emptySlot());
    for (int j = 1; j <= static_cast<int>(block.lines.size()); ++j) {
        if (std::optional<QString> message = stageLine(staged.staging, j, block.lines[j - 1]))
            staged.invalidPosts << *message;
    }
    poolCoupledEntries(staged.staging, race, unpooled);
    return staged;
}

// The message for the first staged item that the horses files cannot hold,
// by race and post.
std::optional<QString> firstUnstorable(const std::vector<StagedRace>& races)
{
    for (int race = 1; race <= static_cast<int>(races.size()); ++race) {
        const Staging& staging = races[race - 1].staging;
        for (int post = 1; post <= PostCount; ++post) {
            const HorseRecord& r = staging[post];
            for (const FieldValue* item : {&r.post, &r.number, &r.name}) {
                if (const std::optional<QString> ch = unstorableCharacter(item->toText()))
                    return unstorableMessage(race, post, *ch);
            }
        }
    }
    return std::nullopt;
}

// Replaces race's horses file by the staged field.
void writeField(const EventSettings& event, int race, const Staging& staging)
{
    // The new field replaces the old one in one step: a failure leaves the
    // race's old field whole, never a deleted or half-written file.
    underContext(WriteContext, [&] {
        QByteArray bytes;
        bytes.reserve(PostCount * 48);
        for (int post = 1; post <= PostCount; ++post)
            bytes += horseRecordLine(staging[post], HorseWriter::CardImport);
        Files::replaceWhole(raceFilePath(event, names::Horses, race), bytes);
    });
}

}  // namespace

RaceCardImport importRaceCard(const EventSettings& event)
{
    RaceCardImport result;
    QString text;
    try {
        text = underContext(ReadContext, [&] {
            const QString found = Files::findFileName(event.DataPath, names::RaceCard);
            return readImportFile(event.DataPath + (found.isEmpty() ? names::RaceCard : found));
        });
    } catch (const RuntimeError& e) {
        if (e.number() == err::FileNotFound) result.messages << racecard::MissingCardMessage;
        result.failure = e;
        return result;
    }

    // The whole card is read and every race staged before any file is
    // touched: a card that stops early never costs a race its field, and a
    // card with a text the files cannot hold changes nothing.
    std::vector<Block> blocks;
    std::vector<StagedRace> races;
    QStringList unpooled;
    try {
        underContext(StageContext, [&] {
            blocks = readCard(text);
            races.reserve(blocks.size());
            for (int race = 1; race <= static_cast<int>(blocks.size()); ++race)
                races.push_back(stageRace(race, blocks[race - 1], unpooled));
        });
    } catch (const RuntimeError& e) {
        result.failure = e;
        return result;
    }
    if (const std::optional<QString> problem = firstUnstorable(races)) {
        result.messages << *problem;
        return result;
    }

    try {
        for (int race = 1; race <= static_cast<int>(races.size()); ++race) {
            result.messages << races[race - 1].invalidPosts;
            writeField(event, race, races[race - 1].staging);
        }
    } catch (const RuntimeError& e) {
        result.failure = e;
        return result;
    }

    // A card that ends at a block boundary (even before race 1) ends as a
    // complete one: the races it holds are replaced, the others untouched.
    const bool endedInside = !blocks.empty() && !blocks.back().complete();
    QString message = endedInside ? endedInsideMessage(static_cast<int>(blocks.size())) : SuccessMessage;
    if (!unpooled.isEmpty()) message += QStringLiteral("\r\n") + unpooledMessage(unpooled);
    result.done = message;
    return result;
}

}  // namespace qv
