#include "common/appended_lines.h"

#include <optional>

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

}  // namespace qv
