// The record-line reader over arbitrary bytes. The first byte chooses, two
// bits per item, how each item is read (item or number, through an
// ItemReader or through the functions that take the file); the rest is the
// file. Every item that
// reads must consume input, and the items read, written again as one record
// line, must read back as as many items from a line that holds no other line
// break. The same bytes as a race's bets file and exotic bets file give the
// bet files' search for the highest bettor the number, or the failure,
// that reading every record through an ItemReader gives (a part record at
// the end of the file being no record).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/appended_lines.h"
#include "common/field_value.h"
#include "common/file_names.h"
#include "common/record_line.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "fuzz_support.h"
#include "platform/files.h"

using namespace qv;
using platform::InputFile;

namespace {

std::vector<FieldValue> readAll(InputFile& file, std::uint8_t plan, qsizetype size)
{
    std::vector<FieldValue> items;
    ItemReader reader(file);
    const platform::InputCursor& in = file.cursor();
    for (int i = 0; i <= size + 1; ++i) {
        if (i % 2 ? endOfFile(file) : reader.atEnd()) break;
        const qsizetype before = in.pos;
        try {
            switch ((plan >> (2 * (i % 4))) & 3) {
            case 0: items.push_back(reader.item()); break;
            case 1: items.push_back(FieldValue::number(reader.number())); break;
            case 2: items.push_back(readItem(file)); break;
            case 3: items.push_back(FieldValue::number(readNumberItem(file))); break;
            }
        } catch (const RuntimeError& e) {
            if (e.number() == err::InputPastEndOfFile) break;
            continue;  // a text where a number was wanted: the next item
        }
        fuzz::require(in.pos > before, "an item was read without consuming input");
    }
    return items;
}

// The highest number at item `bettorItem` of the records of a file, every
// record read through the ItemReader: the other items passed over, a record
// cut short by the end of the file ending the read, and a part record at
// the end (common/appended_lines.h) no record.
double highestThroughTheReader(const QByteArray& bytes, int itemsPerRecord, int bettorItem)
{
    platform::InputCursor in{bytes.left(wholeRecordsEnd(bytes, itemsPerRecord))};
    ItemReader reader(in);
    double highest = 0;
    try {
        while (!reader.atEnd()) {
            for (int item = 1; item <= itemsPerRecord; ++item) {
                if (item != bettorItem) {
                    reader.skip();
                } else if (const std::optional<double> n = reader.numberOrNone()) {
                    highest = std::max(highest, *n);
                }
            }
        }
    } catch (const RuntimeError& e) {
        if (e.number() != err::InputPastEndOfFile) throw;
    }
    return highest;
}

struct Search {
    int error = 0;
    double highest = 0;
};

template <class F>
Search searched(F&& f)
{
    Search s;
    try {
        s.highest = f();
    } catch (const RuntimeError& e) {
        s.error = e.number();
    }
    return s;
}

void checkBetFileSearch(const QByteArray& bytes)
{
    const Search reference = searched([&] {
        return std::max(highestThroughTheReader(bytes, 4, 1), highestThroughTheReader(bytes, 6, 6));
    });
    // The search opens the files itself; the next input's start removes them.
    fuzz::writeDataFile(names::Bets + raceSuffix(1), bytes);
    fuzz::writeDataFile(names::Multibets + raceSuffix(1), bytes);
    const Search search = searched([] { return highestBettorInBetFiles(state()); });
    fuzz::require(search.error == reference.error, "the bet files' search fails otherwise than the record reader");
    fuzz::require(search.error != 0 || search.highest == reference.highest,
                  "the bet files' search finds another highest bettor than the record reader");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    fuzz::startInput();
    const QByteArray file = fuzz::bytesOf(data + 1, size - 1);
    checkBetFileSearch(file);
    fuzz::allowingRuntimeErrors([&] {
        std::vector<FieldValue> items;
        {
            InputFile read(fuzz::writeDataFile(QStringLiteral("Record"), file));
            items = readAll(read, data[0], file.size());
        }

        std::vector<RecordItem> record;
        for (const FieldValue& v : items) record.push_back(RecordItem::value(v));
        const QByteArray line = formatRecordLine(record);
        fuzz::require(line.endsWith("\r\n") && line.count('\r') == 1 && line.count('\n') == 1,
                      "a written record line holds a line break of its own");
        // A line of one empty item is a blank line, which holds no items.
        if (items.empty() || (items.size() == 1 && items[0].isEmpty())) return;

        platform::InputCursor written{line};
        ItemReader again(written);
        std::size_t count = 0;
        while (!again.atEnd() && count <= items.size()) {
            again.item();
            ++count;
        }
        fuzz::require(count == items.size(), "a written record line reads back as another number of items");
    });
    return 0;
}
