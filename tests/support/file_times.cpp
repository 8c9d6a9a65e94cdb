/*
 * Dates files on the host by setting their modification time with utimensat, leaving their access
 * time unchanged.
 */
#include "support/file_times.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace qv::test {

void setFileTime(const QString& hostPath, qint64 msSinceEpoch)
{
    struct timespec times[2] = {};
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = msSinceEpoch / 1000;
    // The remainder of the milliseconds becomes nanoseconds, so 5123 ms gives 5 s and 123000000
    // ns.
    times[1].tv_nsec = (msSinceEpoch % 1000) * 1000000;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(hostPath).constData(), times, 0), 0) << hostPath.toStdString();
}

void writeAged(const QString& hostPath, const QByteArray& bytes, qint64 ageSeconds)
{
    QFile f(hostPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << hostPath.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
    // The file is closed before its time is set, so flushing the write cannot change the
    // modification time afterwards.
    f.close();
    setFileTime(hostPath, QDateTime::currentMSecsSinceEpoch() - ageSeconds * 1000);
}

}  // namespace qv::test
