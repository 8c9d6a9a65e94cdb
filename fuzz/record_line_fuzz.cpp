// The record-line reader over arbitrary bytes. The first byte chooses, two
// bits per item, how each item is read (item or number, through an
// ItemReader or through the functions that take the file); the rest is the
// file. Every item that
// reads must consume input, and the items read, written again as one record
// line, must read back as as many items from a line that holds no other line
// break.
#include <cstdint>
#include <vector>

#include "common/field_value.h"
#include "common/record_line.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    fuzz::startInput();
    const QByteArray file = fuzz::bytesOf(data + 1, size - 1);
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

        InputFile written(fuzz::writeDataFile(QStringLiteral("Written"), line));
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
