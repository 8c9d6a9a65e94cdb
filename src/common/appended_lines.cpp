#include "common/appended_lines.h"

#include <algorithm>
#include <optional>

#include "common/file_pair.h"
#include "common/record_line.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

int standingLines(const AppendedLines& appended, int known)
{
    std::optional<platform::InputFile> file;
    try {
        file.emplace(appended.drivePath);
    } catch (const RuntimeError&) {
        return known;
    }
    const QByteArray& data = file->data();
    qint64 at = appended.offset;
    int standing = 0;
    for (const QByteArray& line : appended.lines) {
        if (at + line.size() > data.size() || QByteArrayView(data).sliced(at, line.size()) != QByteArrayView(line)) break;
        at += line.size();
        ++standing;
    }
    return standing;
}

namespace {

// Whether a last line (no LF in it) is a part record: it holds items, but
// not a record's worth as the item reader takes them, or one the end cuts
// off (a quote left open, a comma with nothing after it).
bool isPartRecord(QByteArrayView line, int recordItems)
{
    platform::InputCursor cursor{line.toByteArray(), 0};
    ItemReader reader(cursor);
    int items = 0;
    try {
        while (!reader.atEnd()) {
            reader.skip();
            if (++items > recordItems) return true;
        }
    } catch (const RuntimeError& e) {
        // Any other failure (a number too large to hold) is the reader's to
        // report on a line that may well be whole.
        return e.number() == err::InputPastEndOfFile;
    }
    return items != 0 && items != recordItems;
}

}  // namespace

qsizetype wholeRecordsEnd(QByteArrayView bytes, int recordItems)
{
    // A line ends, as the item reader takes it, at a CR or an LF.
    if (bytes.isEmpty() || bytes.back() == '\n' || bytes.back() == '\r' || recordItems <= 0) return bytes.size();
    const qsizetype lineStart = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1;
    return isPartRecord(bytes.sliced(lineStart), recordItems) ? lineStart : bytes.size();
}

int wholeRecordCount(const QByteArray& bytes, int recordItems)
{
    const qsizetype end = wholeRecordsEnd(bytes, recordItems);
    return recordCount(end == bytes.size() ? bytes : bytes.left(end));
}

bool leaveOutPartRecord(platform::InputFile& file, int recordItems)
{
    platform::InputCursor& cursor = file.cursor();
    const qsizetype end = wholeRecordsEnd(cursor.data, recordItems);
    if (end == cursor.data.size()) return false;
    cursor.data.truncate(end);
    cursor.pos = std::min(cursor.pos, end);
    return true;
}

RuntimeError partRecordReport(const QString& drivePath, const QString& context)
{
    return RuntimeError(err::InputPastEndOfFile, context)
        .withNote(platform::Files::nameOf(drivePath) + QStringLiteral(" ends in a part record, which is not counted"));
}

qint64 appendStart(platform::AppendFile& file, int recordItems)
{
    const QByteArray last = file.lastLine();
    const qint64 end = file.end();
    const qsizetype whole = wholeRecordsEnd(last, recordItems);
    if (whole < last.size()) {
        file.cutBack(end - (last.size() - whole));
        return end - (last.size() - whole);
    }
    // Ended by a line end (a CR alone is one to the readers), or by blanks
    // alone, which the first line added takes in front of its items as the
    // readers pass over them.
    platform::InputCursor cursor{last.sliced(last.lastIndexOf('\r') + 1), 0};
    if (last.isEmpty() || last.endsWith('\r') || ItemReader(cursor).atEnd()) return end;
    // A whole last record without its line end is given one.
    file.write(QByteArrayLiteral("\r\n"));
    return end + 2;
}

}  // namespace qv
