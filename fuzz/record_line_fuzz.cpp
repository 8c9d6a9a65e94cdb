// The record-line reader over arbitrary bytes. The first byte chooses, two
// bits per item, how each item is read (item or number, through an
// ItemReader or through the slot); the rest is the file. Every item that
// reads must consume input, and the items read, written again as one record
// line, must read back as as many items from a line that holds no other line
// break.
#include <cstdint>
#include <vector>

#include "common/field_value.h"
#include "common/record_line.h"
#include "common/slots.h"
#include "fuzz_support.h"
#include "platform/files.h"

using namespace qv;
using platform::Files;
using platform::OpenMode;

namespace {

constexpr int Slot = slot::Data;

std::vector<FieldValue> readAll(std::uint8_t plan, qsizetype size)
{
    std::vector<FieldValue> items;
    ItemReader reader(Slot);
    const platform::InputCursor& in = Files::input(Slot);
    for (int i = 0; i <= size + 1; ++i) {
        if (i % 2 ? endOfFile(Slot) : reader.atEnd()) break;
        const qsizetype before = in.pos;
        try {
            switch ((plan >> (2 * (i % 4))) & 3) {
            case 0: items.push_back(reader.item()); break;
            case 1: items.push_back(FieldValue::number(reader.number())); break;
            case 2: items.push_back(readItem(Slot)); break;
            case 3: items.push_back(FieldValue::number(readNumberItem(Slot))); break;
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
        Files::open(Slot, fuzz::writeDataFile(QStringLiteral("Record"), file), OpenMode::Input);
        const std::vector<FieldValue> items = readAll(data[0], file.size());
        Files::close(Slot);

        std::vector<RecordItem> record;
        for (const FieldValue& v : items) record.push_back(RecordItem::value(v));
        const QByteArray line = formatRecordLine(record);
        fuzz::require(line.endsWith("\r\n") && line.count('\r') == 1 && line.count('\n') == 1,
                      "a written record line holds a line break of its own");
        // A line of one empty item is a blank line, which holds no items.
        if (items.empty() || (items.size() == 1 && items[0].isEmpty())) return;

        Files::open(Slot, fuzz::writeDataFile(QStringLiteral("Written"), line), OpenMode::Input);
        ItemReader again(Slot);
        std::size_t count = 0;
        while (!again.atEnd() && count <= items.size()) {
            again.item();
            ++count;
        }
        fuzz::require(count == items.size(), "a written record line reads back as another number of items");
        Files::close(Slot);
    });
    return 0;
}
