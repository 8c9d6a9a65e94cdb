#include "fuzz_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>
#if defined(__linux__)
#include <sys/vfs.h>
#endif
#if defined(__unix__)
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/unique_numbers.h"

// The sanitizers' settings of every target, also when it is run by hand:
// undefined behaviour ends the run as a memory fault does, reports show
// source lines, and the known faults of fuzz/known_faults.supp pass. Freed
// memory is held back from reuse up to 32 MB (ASan's default, 256 MB, made
// up most of every target's resident size) and each allocation keeps the
// five innermost frames of its stack (recording the whole stack was a tenth
// of every input's time): a use after free is still caught within that
// window and reported with where the memory came from.
extern "C" const char* __ubsan_default_options()
{
    return "halt_on_error=1:print_stacktrace=1:suppressions=" QV_KNOWN_FAULTS
           ":external_symbolizer_path=" QV_SYMBOLIZER;
}
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=32:malloc_context_size=5:external_symbolizer_path=" QV_SYMBOLIZER;
}

namespace qv::fuzz {

using platform::Drives;
using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;

namespace {

// A program that asks this many boxes for one input is taken to be asking in
// a loop.
constexpr int MaxBoxesPerInput = 1000;

class AnswerEverything : public platform::DialogsBackend {
public:
    int asked = 0;

    MsgAnswer message(const QString&, const QString&, MsgButtons buttons) override
    {
        count();
        switch (buttons) {
        case MsgButtons::OK:
        case MsgButtons::OKCancel: return MsgAnswer::OK;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
        }
        return MsgAnswer::OK;
    }
    QString input(const QString&, const QString&, const QString& defaultAnswer, std::optional<QPoint>) override
    {
        count();
        return defaultAnswer;
    }

private:
    void count() { require(++asked <= MaxBoxesPerInput, "the program keeps asking boxes for one input"); }
};

// A printer that takes every job and prints nothing.
class DiscardingPrinter : public platform::PrinterBackend {
public:
    void printJob(const platform::PrintJob&) override {}
};

// The folder that holds the temporary drive C:. Every input rewrites its
// files, and a file written whole is flushed to disk (Files::replaceWhole):
// on a memory file system that costs nothing, on a disk it is most of an
// input's time. QV_FUZZ_TMPDIR when set (tools/fuzz.sh sets it to a folder
// it removes after the run), else /dev/shm when it is a writable memory file
// system, else the usual temporary folder.
QString driveParent()
{
    const QString given = qEnvironmentVariable("QV_FUZZ_TMPDIR");
    if (!given.isEmpty()) return given;
#if defined(__linux__)
    const QString shm = QStringLiteral("/dev/shm");
    const QFileInfo info(shm);
    struct statfs fs {};
    const auto type = [&] { return static_cast<std::uint32_t>(fs.f_type); };
    constexpr std::uint32_t Tmpfs = 0x01021994u, Ramfs = 0x858458f6u;  // linux/magic.h
    if (info.isDir() && info.isWritable() && ::statfs("/dev/shm", &fs) == 0 && (type() == Tmpfs || type() == Ramfs))
        return shm;
#endif
    return QDir::tempPath();
}

// Empties a folder of the drive, the folder itself kept. The folder holds
// the few files the last input left, so what this costs follows them; every
// input starts with the same empty folder as one made afresh would be.
void emptyFolder(const QString& folder)
{
#if defined(__unix__)
    const QByteArray path = QFile::encodeName(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        const QByteArray child = path + '/' + name;
        struct stat st {};
        const bool isFolder = entry->d_type == DT_UNKNOWN ? ::lstat(child.constData(), &st) == 0 && S_ISDIR(st.st_mode)
                                                          : entry->d_type == DT_DIR;
        if (isFolder) {
            emptyFolder(QFile::decodeName(child));
            ::rmdir(child.constData());
        } else {
            ::unlink(child.constData());
        }
    }
    ::closedir(dir);
#else
    QDir(folder).removeRecursively();
#endif
}

// The folder that holds drive C:. QV_FUZZ_DRIVE names it for a run that
// must try the same inputs every time (tools/fuzz.sh gives each target's
// process its own). The fuzzer learns mutations from the values the program
// compares, and file paths, temporary names and lock tokens reach those
// comparisons: such a run has a folder of a fixed name, and the file layer's
// random numbers and process number come from a fixed source (the folder is
// the process's own, so no other holder shares its names). Otherwise drive
// C: is a fresh folder of a random name in driveParent(), removed at exit.
struct DriveRoot {
    QString fixed = qEnvironmentVariable("QV_FUZZ_DRIVE");
    std::optional<QTemporaryDir> made;

    DriveRoot()
    {
        if (fixed.isEmpty()) {
            made.emplace(driveParent() + QStringLiteral("/quintavel-fuzz-XXXXXX"));
        } else {
            QDir(fixed).removeRecursively();
            require(QDir().mkpath(fixed), "cannot make the folder of drive C:");
            platform::setUniqueNumbersForTests([numbers = std::mt19937_64(1)]() mutable { return numbers(); }, 1);
        }
    }
    bool isValid() const { return made ? made->isValid() : QFileInfo(fixed).isDir(); }
    QString path() const { return made ? made->path() : fixed; }
};

struct Drive {
    DriveRoot root;
    AnswerEverything dialogs;
    DiscardingPrinter printer;
    QString dataFolder;

    Drive()
    {
        require(root.isValid(), "no temporary folder for drive C:");
        Drives::setRoot(root.path());
        dataFolder = root.path() + QStringLiteral("/C/Quintavel");
        platform::setDialogsBackend(&dialogs);
        platform::setPrinterBackend(&printer);
    }
};

Drive& drive()
{
    static Drive d;
    return d;
}

}  // namespace

void require(bool condition, const char* what)
{
    if (condition) return;
    std::fprintf(stderr, "FINDING: %s\n", what);
    std::abort();
}

void startInput()
{
    Drive& d = drive();
    closeBetJournals();
    emptyFolder(d.dataFolder);
    if (!QFileInfo(d.dataFolder).isDir()) {
        QFile::remove(d.dataFolder);  // an input may leave a file in its place
        require(QDir().mkpath(d.dataFolder), "cannot make the data directory");
    }
    d.dialogs.asked = 0;
    platform::Printer::reset();

    resetState();
    ProgramState& s = state();
    s.InitDrive = QStringLiteral("C:");
    s.DataPath = QStringLiteral("C:\\Quintavel\\");
    static const std::vector<QString> suffixes = [] {
        std::vector<QString> all;
        for (int k = 1; k <= RaceCount; ++k) all.push_back(raceSuffix(k));
        return all;
    }();
    for (int k = 1; k <= RaceCount; ++k) s.RaceSuffix(k) = suffixes[static_cast<std::size_t>(k - 1)];
    s.Banner = FieldValue::text(QStringLiteral("Kentucky Derby"));
    s.CurrentRace = FieldValue::number(1);
}

QByteArray bytesOf(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString writeDataFile(const QString& name, const QByteArray& bytes)
{
#if defined(__unix__)
    // Straight to the system: this is on the way of every input.
    const QByteArray path = QFile::encodeName(drive().dataFolder + QLatin1Char('/') + name);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(fd >= 0, "cannot write the input file");
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, static_cast<std::size_t>(left));
        require(n > 0, "cannot write the input file");
        at += n;
        left -= n;
    }
    require(::close(fd) == 0, "cannot write the input file");
#else
    QFile f(drive().dataFolder + QLatin1Char('/') + name);
    require(f.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the input file");
    require(f.write(bytes) == bytes.size(), "cannot write the input file");
#endif
    return QStringLiteral("C:\\Quintavel\\") + name;
}

bool dataFileExists(const QString& name)
{
    return QFileInfo::exists(drive().dataFolder + QLatin1Char('/') + name);
}

QByteArray readDataFile(const QString& name)
{
    QFile f(drive().dataFolder + QLatin1Char('/') + name);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

void sizeTables(int maxBets, int maxBettors)
{
    ProgramState& s = state();
    s.MaxBets = FieldValue::number(maxBets);
    s.MaxBettors = FieldValue::number(maxBettors);
    s.sizeCapacityTables();
}

QString writeTransferFolder(const QString& folder, const QByteArray& bytes)
{
#if defined(__unix__)
    const QByteArray path = QFile::encodeName(drive().dataFolder + QLatin1Char('/') + folder);
    require(::mkdir(path.constData(), 0755) == 0 || errno == EEXIST, "cannot make the transfer folder");
#else
    require(QDir().mkpath(drive().dataFolder + QLatin1Char('/') + folder), "cannot make the transfer folder");
#endif
    // Host paths below the data folder: "/" is what the host takes as a
    // separator ("Drive\Bettors" would be one file named so, beside the folder).
    for (const QString& name : {names::Bettors, names::Horses + raceSuffix(1), names::Bets + raceSuffix(1)})
        writeDataFile(folder + QLatin1Char('/') + name, bytes);
    return QStringLiteral("C:\\Quintavel\\") + folder;
}

void requireRaceOneBetsInRange(int maxBettors, const char* what)
{
    for (const BetRecord& r : readBetsFile(state(), 1).records) {
        require(r.bettor >= 1 && r.bettor <= maxBettors && r.post >= 1 && r.post <= 21 && r.kind >= 1 &&
                    r.kind <= 3 && r.amount >= 0.01f && r.amount <= 1000,
                what);
    }
}

}  // namespace qv::fuzz
