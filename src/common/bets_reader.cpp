/*
 * Reads bets file records item by item. Members are initialised in declaration order, so the part
 * record is cut away before the item reader is built over the file.
 */
#include "common/bets_reader.h"

#include "common/appended_lines.h"

namespace qv {

BetsFileReader::BetsFileReader(const QString& path, const QString& openContext)
    : file_(path, openContext), partRecord_(leaveOutPartRecord(file_, BetRecordItems)), items_(file_)
{
}

std::array<FieldValue, 4> BetsFileReader::nextItems()
{
    std::array<FieldValue, 4> items;
    for (FieldValue& item : items) item = items_.item();
    return items;
}

}  // namespace qv
