#pragma once
// The yardstick of the benchmarks: a file read whole and split into lines
// and comma-separated pieces, kept as views into the buffer (no copy of any
// piece). A load is measured against this plain read of the same bytes.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <string_view>
#include <unistd.h>
#include <vector>

namespace bench {

// The number of pieces of the file, 0 when it cannot be opened.
inline size_t plainRead(const QString& hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray data = file.readAll();
    std::vector<std::string_view> pieces;
    pieces.reserve(static_cast<size_t>(data.size() / 4));
    const std::string_view all(data.constData(), static_cast<size_t>(data.size()));
    size_t lineStart = 0;
    while (lineStart < all.size()) {
        size_t lineEnd = all.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = all.size();
        std::string_view line = all.substr(lineStart, lineEnd - lineStart);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        size_t p = 0;
        while (true) {
            const size_t comma = line.find(',', p);
            pieces.push_back(line.substr(p, comma == std::string_view::npos ? std::string_view::npos : comma - p));
            if (comma == std::string_view::npos) break;
            p = comma + 1;
        }
        lineStart = lineEnd + 1;
    }
    return pieces.size();
}

// The other yardstick: a file read whole and written whole again, synced.
// False when either fails.
inline bool plainRewrite(const QString& hostPath)
{
    QFile in(hostPath);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    in.close();
    QFile out(hostPath);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size() && out.flush() &&
           ::fsync(out.handle()) == 0;
}

}  // namespace bench
