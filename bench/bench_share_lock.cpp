// A shared folder's lock: taken and let go when no other computer holds it,
// and the wait for one that another computer lets go of, beside the plain
// making and removing of a file of the same bytes in the same folder.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "common/share_lock.h"
#include "platform/files.h"

namespace {

using Clock = std::chrono::steady_clock;

// A share "\\MASTER\Qshare\" in a folder of its own, for the benchmark's
// life.
class Share {
public:
    Share()
    {
        QDir(root_.path()).mkpath(QStringLiteral("net/MASTER/Qshare"));
        qv::platform::Drives::setShareRoot(root_.path() + QStringLiteral("/net"));
    }
    ~Share() { qv::platform::Drives::setShareRoot(QString()); }
    Share(const Share&) = delete;
    Share& operator=(const Share&) = delete;

    const QString folder = QStringLiteral("\\\\MASTER\\Qshare\\");
    QByteArray lockHostPath() const
    {
        return QFile::encodeName(root_.path() + QStringLiteral("/net/MASTER/Qshare/") + qv::sharelock::FileName);
    }

private:
    QTemporaryDir root_;
};

// A lock file's bytes, as long as a holder's token.
const QByteArray Token = QByteArray(60, 'x') + "\r\n";

// The lock file made only where none is, written and closed: false when
// one was there.
bool plainMake(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = ::write(fd, Token.constData(), static_cast<size_t>(Token.size())) == Token.size();
    return ::close(fd) == 0 && written;
}

// The yardstick: the lock file made, read back and removed.
void BM_ShareLockPlain(benchmark::State& st)
{
    const Share share;
    const QByteArray path = share.lockHostPath();
    char buffer[256];
    for (auto _ : st) {
        if (!plainMake(path)) st.SkipWithError("made");
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        benchmark::DoNotOptimize(::read(fd, buffer, sizeof buffer));
        ::close(fd);
        ::unlink(path.constData());
    }
}
BENCHMARK(BM_ShareLockPlain)->Unit(benchmark::kMillisecond)->UseRealTime();

// The lock of a folder no other computer holds, taken and let go.
void BM_ShareLockTake(benchmark::State& st)
{
    const Share share;
    for (auto _ : st) {
        const qv::ShareLock lock(share.folder);
        if (!lock.held()) st.SkipWithError("not held");
    }
}
BENCHMARK(BM_ShareLockTake)->Unit(benchmark::kMillisecond)->UseRealTime();

// Another computer holds the lock and lets it go a moment after the wait
// began: the argument's number of milliseconds and, so that the letting go
// falls anywhere between two looks of the waiter, 0 to 19 ms more, a
// different amount each iteration. The time from its letting go until the
// lock is this computer's.
void BM_ShareLockWaitAfterRelease(benchmark::State& st)
{
    const Share share;
    const QByteArray path = share.lockHostPath();
    int iteration = 0;
    for (auto _ : st) {
        if (!plainMake(path)) st.SkipWithError("made");
        const auto holding = std::chrono::milliseconds(st.range(0) + (iteration++ * 7) % 20);
        Clock::time_point released;
        std::thread other([&] {
            std::this_thread::sleep_for(holding);
            released = Clock::now();
            ::unlink(path.constData());
        });
        bool held = false;
        {
            const qv::ShareLock lock(share.folder);
            held = lock.held();
            const Clock::time_point taken = Clock::now();
            other.join();
            st.SetIterationTime(std::chrono::duration<double>(taken - released).count());
        }
        if (!held) st.SkipWithError("not held");
    }
}
BENCHMARK(BM_ShareLockWaitAfterRelease)->Arg(2)->Arg(30)->Arg(200)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(40);

}  // namespace
