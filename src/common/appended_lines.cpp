#include "common/appended_lines.h"

#include "common/slots.h"
#include "platform/errors.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

int standingLines(const AppendedLines& appended, int known)
{
    const platform::TakenSlot taken(slot::Reread);
    try {
        Files::open(slot::Reread, appended.drivePath, platform::OpenMode::Input);
    } catch (const RuntimeError&) {
        return known;
    }
    const QByteArray& data = Files::input(slot::Reread).data;
    qint64 at = appended.offset;
    int standing = 0;
    for (const QByteArray& line : appended.lines) {
        if (at + line.size() > data.size() || QByteArrayView(data).sliced(at, line.size()) != QByteArrayView(line)) break;
        at += line.size();
        ++standing;
    }
    return standing;
}

}  // namespace qv
