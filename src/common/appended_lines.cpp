#include "common/appended_lines.h"

#include "common/slots.h"
#include "platform/files.h"

namespace qv {

using platform::Files;

int standingLines(const AppendedLines& appended)
{
    Files::release(slot::Reread);
    platform::SlotCloser closer(slot::Reread);
    Files::open(slot::Reread, appended.drivePath, platform::OpenMode::Input);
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
