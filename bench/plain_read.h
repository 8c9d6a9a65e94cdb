#pragma once
// The yardstick of the benchmarks: a file read whole and split into lines
// and comma-separated pieces, kept as views into the buffer (no copy of any
// piece). A load is measured against this plain read of the same bytes.
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <fcntl.h>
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

// Writes all of `bytes` to the open file and syncs it; false when a step
// fails.
inline bool writeAllAndSync(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0) return false;
        done += n;
    }
    return ::fsync(fd) == 0;
}

// The yardstick of a durable whole-file write, as every whole-file rewrite
// of the program must make it: the bytes written to a new file beside the
// old one and synced, the new file renamed over the old one and the rename
// made durable with a sync of the folder. False when a step fails.
inline bool plainReplace(const QString& hostPath, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(hostPath);
    const QByteArray temporary = target + ".plain-new";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAllAndSync(fd, bytes);
    if (::close(fd) != 0 || !written || ::rename(temporary.constData(), target.constData()) != 0) return false;
    const int folder =
        ::open(QFile::encodeName(QFileInfo(hostPath).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return false;
    const bool synced = ::fsync(folder) == 0;
    return ::close(folder) == 0 && synced;
}

// The other yardstick: a file read whole and replaced whole again, as
// plainReplace replaces it. False when either fails.
inline bool plainRewrite(const QString& hostPath)
{
    QFile in(hostPath);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    in.close();
    return plainReplace(hostPath, bytes);
}

// Both files of a pair rewritten so, the live file first. False when a step
// fails.
inline bool plainPairRewrite(const QString& liveHostPath, const QString& backupHostPath)
{
    return plainRewrite(liveHostPath) && plainRewrite(backupHostPath);
}

// The yardstick of a durable append: the bytes written at the end of the
// file and synced. False when a step fails.
inline bool plainAppend(const QString& hostPath, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(hostPath).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = writeAllAndSync(fd, bytes);
    return ::close(fd) == 0 && written;
}

}  // namespace bench
