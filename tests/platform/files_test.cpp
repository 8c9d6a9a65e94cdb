/*
 * Tests the platform file layer against a temporary folder. It covers how drive and share paths
 * map to host paths and how input, append, replace, copy, remove and folder operations behave. It
 * also covers which error numbers they throw, the registry of files held open, and strict mode.
 * Each fixture points Drives at a fresh temporary root in SetUp and clears the mapping in
 * TearDown. FilesTest's TearDown also checks that no file is still registered open. The fault
 * tests wrap calls in a FileFaultPlan, which logs each system-call step by kind and drive path and
 * can make chosen steps fail with a given errno.
 */
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/lock_file.h"
#include "platform/unique_numbers.h"
#include "platform/testing/file_faults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>

using qv::RuntimeError;
using qv::platform::Drives;
using qv::platform::Files;
using qv::platform::AppendFile;
using qv::platform::InputFile;
namespace err = qv::err;

namespace {

// Runs f and returns the error number it throws, or 0 when it does not throw.
int errorOf(const std::function<void()>& f)
{
    // Only RuntimeError is caught. Any other exception leaves the lambda and fails the test as an
    // uncaught exception.
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.number();
    }
    // Zero doubles as "no error", so an expected error of 0 in the case tables means the call must
    // succeed.
    return 0;
}

// InputIfPresent is the only mode that can report a missing file without throwing.
enum class Mode { Input, InputIfPresent, Append };

// Opens a file and closes it again at once: whether it opened.
bool openAndDrop(Mode mode, const QString& drivePath)
{
    // The Input and Append cases build unnamed temporaries that are destroyed at the end of their
    // statement. The file is therefore registered and released before the switch ends.
    switch (mode) {
    // A failed open throws, so reaching the break means the file opened.
    case Mode::Input: InputFile{drivePath}; break;
    case Mode::InputIfPresent: return InputFile::openIfPresent(drivePath).has_value();
    case Mode::Append: AppendFile{drivePath}; break;
    }
    // Only reached by the two throwing modes, which have opened by now.
    return true;
}

// Drive C: is the folder "C" of a temporary root.
class FilesTest : public ::testing::Test {
protected:
    // SetUp makes C/Q, so drive C: holds folder Q, which nearly every FilesTest path starts with.
    void SetUp() override
    {
        // An ASSERT here ends the test before any drive mapping is set.
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("C/Q")));
        Drives::setRoot(root_.path());
    }

    // Strict mode, the root and the share root are set through static calls, so they outlive the
    // test unless reset here.
    void TearDown() override
    {
        // Every test must end with nothing registered open. A leaked object, or a failed open that
        // kept its entry, shows up here.
        EXPECT_TRUE(Files::openFiles().isEmpty());
        Files::setStrict(false);
        Drives::setRoot(QString());
        Drives::setShareRoot(QString());
    }

    // Host path below the root, e.g. host("C/Q/Init").
    QString host(const QString& relative) const { return root_.path() + u'/' + relative; }

    // Truncate lets loops rewrite the same file with only the new bytes. The QFile closes and
    // flushes when it leaves scope.
    void writeHost(const QString& relative, const QByteArray& bytes) const
    {
        QFile f(host(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Reads through Qt directly, bypassing the file layer, so checks see what is on disk.
    QByteArray readHost(const QString& relative) const
    {
        // A missing file reads as "<missing>". A comparison with expected contents then fails
        // rather than matching an empty file.
        QFile f(host(relative));
        if (!f.open(QIODevice::ReadOnly))
            return "<missing>";
        return f.readAll();
    }

    // Opens, copies the data and drops the InputFile in one statement, so nothing stays registered
    // afterwards.
    QByteArray readInput(const QString& drivePath)
    {
        return InputFile(drivePath).data();
    }

    // QTemporaryDir removes the folder and everything under it when the fixture is destroyed.
    QTemporaryDir root_;
};

// Only C and E have folders under the root, so D: is a letter with no drive behind it.
TEST_F(FilesTest, MapsDrivePathsToHostPaths)
{
    ASSERT_TRUE(QDir(root_.path()).mkdir(QStringLiteral("E")));
    struct Case {
        const char* drivePath;
        const char* host;  // below the root; empty when an error is expected
        int error;
    };
    // Both slash kinds, doubled separators, "." steps and a lower-case drive letter all land on
    // the same host path. A ".." step, a path with no drive, or a drive that is not a letter gives
    // PathNotFound instead of being resolved. For example, "C:\\.\\Quintavel\\.\\Init" drops both
    // "." steps and maps to C/Quintavel/Init.
    const std::vector<Case> cases = {
        {"C:\\Quintavel\\Init", "C/Quintavel/Init", 0},
        {"C:/Quintavel/Init", "C/Quintavel/Init", 0},
        {"C:\\Quintavel/Init", "C/Quintavel/Init", 0},
        {"C:\\\\Quintavel\\\\Init", "C/Quintavel/Init", 0},
        {"C:\\.\\Quintavel\\.\\Init", "C/Quintavel/Init", 0},
        {"C:\\Quintavel\\Bets Race1", "C/Quintavel/Bets Race1", 0},
        {"c:\\Quintavel\\Init", "C/Quintavel/Init", 0},
        {"e:\\Backup", "E/Backup", 0},
        {"C:", "C", 0},
        {"C:\\", "C", 0},
        {"C:\\Quintavel\\..\\Init", "", err::PathNotFound},
        {"C:\\..", "", err::PathNotFound},
        {"\\Quintavel\\Init", "", err::PathNotFound},
        {"Quintavel\\Init", "", err::PathNotFound},
        {"1:\\Init", "", err::PathNotFound},
        {"", "", err::PathNotFound},
        {"D:\\Init", "", err::DeviceUnavailable},
    };
    for (const Case& c : cases) {
        // Labels any failure in this pass with the path being mapped.
        SCOPED_TRACE(c.drivePath);
        QString mapped;
        // mapped stays empty when hostPath throws, so it is compared only in the cases that expect
        // success.
        EXPECT_EQ(errorOf([&] { mapped = Drives::hostPath(QString::fromUtf8(c.drivePath)); }),
                  c.error);
        if (c.error == 0) {
            EXPECT_EQ(mapped, host(QString::fromUtf8(c.host)));
        }
    }
}

// Shares: the share root holds a folder per computer name; MASTER offers
// its Qshare folder, NOSHARE does not.
TEST_F(FilesTest, MapsSharePathsToTheComputersSharedFolder)
{
    // The computer's folder is spelled "Master". The cases below ask for it as "MASTER" and
    // "master" and still expect this spelling back.
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("net/Master/Qshare")));
    // NOSHARE has a folder but no Qshare in it, so it offers no share.
    ASSERT_TRUE(QDir(root_.path()).mkpath(QStringLiteral("net/NOSHARE/Other")));
    Drives::setShareRoot(host(QStringLiteral("net")));
    struct Case {
        const char* path;
        const char* host;  // below the root; empty when an error is expected
        int error;
    };
    // Computer and share names match whatever their case, and map onto the folder's own spelling.
    // An unknown computer, a computer without Qshare, another share name, a path with no share
    // part, or a computer name containing '.' or ' ' gives BadFileNameOrNumber. A ".." that climbs
    // out of the share gives PathNotFound.
    const std::vector<Case> cases = {
        {"\\\\Master\\Qshare\\Bets Race1", "net/Master/Qshare/Bets Race1", 0},
        {"\\\\MASTER\\Qshare\\res", "net/Master/Qshare/res", 0},
        {"\\\\master\\qshare\\res", "net/Master/Qshare/res", 0},
        {"//Master/Qshare/res", "net/Master/Qshare/res", 0},
        {"\\\\Master\\Qshare\\", "net/Master/Qshare", 0},
        {"\\\\Master\\Qshare\\..\\..\\x", "", err::PathNotFound},
        {"\\\\Other\\Qshare\\res", "", err::BadFileNameOrNumber},
        {"\\\\NOSHARE\\Qshare\\res", "", err::BadFileNameOrNumber},
        {"\\\\Master\\Elsewhere\\res", "", err::BadFileNameOrNumber},
        {"\\\\Master\\res", "", err::BadFileNameOrNumber},
        {"\\\\Ma.ster\\Qshare\\res", "", err::BadFileNameOrNumber},
        {"\\\\Ma ster\\Qshare\\res", "", err::BadFileNameOrNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        QString mapped;
        EXPECT_EQ(errorOf([&] { mapped = Drives::hostPath(QString::fromUtf8(c.path)); }), c.error);
        if (c.error == 0) {
            // Both sides go through QDir::cleanPath, so the comparison is of normalised paths.
            EXPECT_EQ(mapped, QDir::cleanPath(host(QString::fromUtf8(c.host))));
        }
    }
    const QString res = QStringLiteral("\\\\master\\Qshare\\res");
    // A share path opens like a drive path: a missing file is FileNotFound, not a share error.
    EXPECT_EQ(errorOf([&] { InputFile{res}; }), err::FileNotFound);
    // replaceWhole creates the file through the share, and it lands in the computer's real folder.
    Files::replaceWhole(res, "x\r\n");
    EXPECT_EQ(readHost(QStringLiteral("net/Master/Qshare/res")), QByteArray("x\r\n"));

    Drives::setShareRoot(QString());
    qputenv("QUINTAVEL_SHARES", QByteArray());
    // With no share root set and QUINTAVEL_SHARES set empty, the same path that worked above is
    // refused.
    EXPECT_EQ(errorOf([&] { Drives::hostPath(res); }), err::BadFileNameOrNumber);
}

TEST_F(FilesTest, ALockFileIsHeldByOneHolderAtATime)
{
    const QString lock = QStringLiteral("C:\\Q\\lock");
    // The second argument is how long to wait for the lock and the third is the age at which a
    // lock file counts as stale. The check at 196 shows the age is in milliseconds.
    auto first = qv::platform::LockFile::acquire(lock, 0, 60000);
    ASSERT_TRUE(first);
    // Holding the lock means its file exists on disk.
    EXPECT_TRUE(QFileInfo::exists(host(QStringLiteral("C/Q/lock"))));
    // A second holder waits its time and gives up.
    EXPECT_FALSE(qv::platform::LockFile::acquire(lock, 50, 60000));
    // Releasing the holder deletes the lock file, so the next acquire succeeds without waiting.
    first.reset();
    EXPECT_FALSE(QFileInfo::exists(host(QStringLiteral("C/Q/lock"))));
    EXPECT_TRUE(qv::platform::LockFile::acquire(lock, 0, 60000));

    // A lock file left by a holder that went down is broken once stale.
    writeHost(QStringLiteral("C/Q/lock"), "");
    QFile left(host(QStringLiteral("C/Q/lock")));
    ASSERT_TRUE(left.open(QIODevice::ReadWrite));
    // Backdates the leftover lock file by 600 seconds, which is 600000 ms.
    ASSERT_TRUE(left.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime));
    left.close();
    // At 600000 ms the file is younger than a stale age of 700000 and is kept. It is older than
    // 300000, so the next acquire breaks it and succeeds.
    EXPECT_FALSE(qv::platform::LockFile::acquire(lock, 0, 700000));
    EXPECT_TRUE(qv::platform::LockFile::acquire(lock, 0, 300000));

    // A folder that does not exist is an error, not a plain failure to acquire.
    EXPECT_EQ(errorOf([&] { qv::platform::LockFile::acquire(QStringLiteral("C:\\Missing\\lock"), 0, 1000); }),
              err::PathNotFound);
}

TEST_F(FilesTest, KnowsWhichLettersAreDrives)
{
    // Letters match in either case. Only C has a folder under the root here, so D is not a drive.
    EXPECT_TRUE(Drives::isDrive(u'C'));
    EXPECT_TRUE(Drives::isDrive(u'c'));
    EXPECT_FALSE(Drives::isDrive(u'D'));
    EXPECT_FALSE(Drives::isDrive(u'1'));
}

TEST_F(FilesTest, DefaultMapIsHomeAsCAndEnvironmentRootOtherwise)
{
    // Both the value and whether it was set are kept, because an unset variable and an empty one
    // are restored differently.
    const QByteArray saved = qgetenv("QUINTAVEL_DRIVES");
    const bool wasSet = qEnvironmentVariableIsSet("QUINTAVEL_DRIVES");
    // An empty root makes Drives fall back to its defaults, which this test checks.
    Drives::setRoot(QString());

    // With no root and no QUINTAVEL_DRIVES, C: is the home folder and D is not a drive.
    qunsetenv("QUINTAVEL_DRIVES");
    EXPECT_EQ(Drives::hostPath(QStringLiteral("C:\\Quintavel")), QDir::homePath() + "/Quintavel");
    EXPECT_FALSE(Drives::isDrive(u'D'));

    // encodeName gives the path in the local 8-bit encoding used for environment values. With it
    // set, C: maps to the C folder under it, as setRoot does.
    qputenv("QUINTAVEL_DRIVES", QFile::encodeName(root_.path()));
    EXPECT_EQ(Drives::hostPath(QStringLiteral("C:\\Quintavel")), host("C/Quintavel"));

    // Restores the variable exactly, so later tests see the environment they started with.
    if (wasSet)
        qputenv("QUINTAVEL_DRIVES", saved);
    else
        qunsetenv("QUINTAVEL_DRIVES");
}

// Here file names match in full and by exact case. A prefix, a longer name, or a different case of
// an existing file is not found.
TEST_F(FilesTest, MatchesFileNamesExactlyAndWhole)
{
    writeHost("C/Q/Bets Race1", "race 1");
    writeHost("C/Q/Bets Race10", "race 10");

    EXPECT_EQ(readInput("C:\\Q\\Bets Race1"), "race 1");
    EXPECT_EQ(readInput("C:\\Q\\Bets Race10"), "race 10");
    EXPECT_FALSE(Files::fileExists("C:\\Q\\Bets Race"));
    EXPECT_FALSE(Files::fileExists("C:\\Q\\Bets Race100"));
    // The host file is "Bets Race1", so this lower-case spelling is absent on a case-sensitive
    // file system.
    EXPECT_FALSE(Files::fileExists("C:\\Q\\bets race1"));
}

TEST_F(FilesTest, OpenReportsErrorNumbers)
{
    // Init must exist as a file so that "C:\\Q\\Init\\X" passes through a file where a folder is
    // expected.
    writeHost("C/Q/Init", "x");
    struct Case {
        const char* name;
        const char* path;
        Mode mode;
        int error;
    };
    // An open that passes over a missing file fails as the plain open does
    // on everything else; only the missing file itself opens nothing.
    const std::vector<Case> cases = {
        {"input missing file", "C:\\Q\\Nothing", Mode::Input, err::FileNotFound},
        {"input missing folder", "C:\\None\\Init", Mode::Input, err::PathNotFound},
        {"append missing folder", "C:\\None\\Init", Mode::Append, err::PathNotFound},
        {"file used as folder", "C:\\Q\\Init\\X", Mode::Input, err::PathNotFound},
        {"input directory", "C:\\Q", Mode::Input, err::PathFileAccessError},
        {"append directory", "C:\\Q", Mode::Append, err::PathFileAccessError},
        {"no drive", "D:\\Q\\Init", Mode::Input, err::DeviceUnavailable},
        {"parent step", "C:\\Q\\..\\Init", Mode::Input, err::PathNotFound},
        {"if present: missing folder", "C:\\None\\Init", Mode::InputIfPresent, err::PathNotFound},
        {"if present: file used as folder", "C:\\Q\\Init\\X", Mode::InputIfPresent, err::PathNotFound},
        {"if present: directory", "C:\\Q", Mode::InputIfPresent, err::PathFileAccessError},
        {"if present: no drive", "D:\\Q\\Init", Mode::InputIfPresent, err::DeviceUnavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bool from openAndDrop is not used. Only the thrown number is checked.
        EXPECT_EQ(errorOf([&] { openAndDrop(c.mode, c.path); }), c.error);
        // Checked after each case, not only at TearDown, so a leak is traced to the case that
        // caused it.
        EXPECT_TRUE(Files::openFiles().isEmpty()) << "a failed open holds nothing";
    }
    EXPECT_FALSE(openAndDrop(Mode::InputIfPresent, "C:\\Q\\Nothing")) << "a missing file opens nothing";
    EXPECT_TRUE(Files::openFiles().isEmpty());
    {
        // The second argument is kept as the file's context and read back below.
        const std::optional<InputFile> init = InputFile::openIfPresent("C:/Q/Init", "Reading Init");
        ASSERT_TRUE(init.has_value());
        EXPECT_EQ(init->data(), "x");
        EXPECT_EQ(init->context(), "Reading Init");
        // The registry lists the path as spelled at open, forward slashes included.
        EXPECT_EQ(Files::openFiles(), QStringList{"C:/Q/Init"});
    }
    // No failed open, append included, created the missing folder on its way.
    EXPECT_FALSE(QFileInfo::exists(host("C/None")));
}

// A file is registered open while an object holds it, under any spelling of
// its path, and released when the object goes; a moved object takes its
// file along, and an object moved onto releases what it held.
TEST_F(FilesTest, AFileIsHeldOpenWhileItsObjectLives)
{
    writeHost("C/Q/A", "a");
    {
        InputFile a("C:\\Q\\A");
        // The entry keeps the spelling used at open, here with backslashes.
        EXPECT_EQ(Files::openFiles(), QStringList{"C:\\Q\\A"});
        // isOpen finds the file under a lower-case letter, forward slashes and a "." step, so it
        // compares mapped paths, not spellings.
        EXPECT_TRUE(Files::isOpen("c:/Q/./A"));
        EXPECT_FALSE(Files::isOpen("C:\\Q\\B"));
        {
            AppendFile b("C:\\Q\\B");
            InputFile again("C:/Q/A");  // reading a file twice holds it twice
            // Entries are in opening order, one per object. The file opened twice appears twice,
            // once under each spelling.
            EXPECT_EQ(Files::openFiles(), (QStringList{"C:\\Q\\A", "C:\\Q\\B", "C:/Q/A"}));
            EXPECT_TRUE(Files::isOpen("C:\\Q\\B"));
        }
        // Leaving the inner scope releases both inner objects and keeps a's entry.
        EXPECT_EQ(Files::openFiles(), QStringList{"C:\\Q\\A"});

        InputFile moved(std::move(a));
        // Moving transfers the registration: the entry count stays at one, and the moved-from a
        // must not release it when it is destroyed.
        EXPECT_EQ(Files::openFiles(), QStringList{"C:\\Q\\A"}) << "moved, not opened again";
        EXPECT_EQ(moved.data(), "a");
        EXPECT_EQ(moved.drivePath(), "C:\\Q\\A");
    }
    EXPECT_TRUE(Files::openFiles().isEmpty());
    EXPECT_FALSE(Files::isOpen("C:\\Q\\A"));

    // The optional lets the test destroy the file mid-test with reset() and check the registry
    // afterwards.
    std::optional<AppendFile> journal;
    journal.emplace("C:\\Q\\One");
    // This line is written before the move-assignment below closes One, and the final read shows
    // it was kept.
    journal->write("1\r\n");
    AppendFile other("C:\\Q\\Two");
    *journal = std::move(other);
    EXPECT_EQ(Files::openFiles(), QStringList{"C:\\Q\\Two"}) << "the file moved onto is released";
    // After the move-assignment the object holds Two, and One is no longer registered.
    EXPECT_EQ(journal->drivePath(), "C:\\Q\\Two");
    journal.reset();
    EXPECT_TRUE(Files::openFiles().isEmpty());
    // One was closed by the move-assignment and its line is on disk.
    EXPECT_EQ(readHost("C/Q/One"), "1\r\n");
}

// A closed append file keeps nothing open and refuses what needs the file;
// closing it again does nothing.
TEST_F(FilesTest, AClosedAppendFileRefusesItsOperations)
{
    AppendFile out("C:\\Q\\Out");
    EXPECT_TRUE(out.isOpen());
    // end() is 0 for the new file and 1 after writing the single byte "x", so it tracks the file's
    // length as appended.
    EXPECT_EQ(out.end(), 0);
    out.write("x");
    EXPECT_EQ(out.end(), 1);
    out.close();
    EXPECT_FALSE(out.isOpen());
    // A closed file gives an empty drivePath and no longer appears as open.
    EXPECT_EQ(out.drivePath(), QString());
    EXPECT_FALSE(Files::isOpen("C:\\Q\\Out"));
    struct Case {
        const char* name;
        std::function<void()> op;
    };
    // Each operation that needs the file throws BadFileNameOrNumber once the file is closed.
    const std::vector<Case> cases = {
        {"write", [&] { out.write("y"); }},
        {"end", [&] { static_cast<void>(out.end()); }},
        {"sync", [&] { out.sync(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.op), err::BadFileNameOrNumber);
    }
    // A second close throws nothing.
    EXPECT_EQ(errorOf([&] { out.close(); }), 0);
    EXPECT_EQ(readHost("C/Q/Out"), "x");
}

TEST_F(FilesTest, InputReadsTheWholeFileAtOpen)
{
    writeHost("C/Q/Init", "line 1\r\nline 2\r\n");
    writeHost("C/Q/Empty", "");

    // The doubled slash is kept in drivePath as given, yet the file opens.
    InputFile init("C:/Q//Init");
    EXPECT_EQ(init.drivePath(), "C:/Q//Init");
    EXPECT_EQ(init.data(), "line 1\r\nline 2\r\n");
    EXPECT_FALSE(init.atEnd());
    // cursor() gives a writable position. Moving pos to data().size() makes atEnd true.
    init.cursor().pos = init.data().size();
    EXPECT_TRUE(init.atEnd());
    // Changing the host file afterwards does not change data(), which was read in full at open.
    writeHost("C/Q/Init", "changed");
    EXPECT_EQ(init.data(), "line 1\r\nline 2\r\n") << "read at open";

    // An empty file is at its end as soon as it opens.
    EXPECT_TRUE(InputFile("C:\\Q\\Empty").atEnd());
}

TEST_F(FilesTest, ReplaceWholeReplacesOrCreatesAndAppendCreatesThenAppends)
{
    writeHost("C/Q/Out", "old and longer content");
    // The shorter new content replaces the whole file, so no tail of the longer old content
    // remains.
    Files::replaceWhole("C:\\Q\\Out", "new");
    EXPECT_EQ(readHost("C/Q/Out"), "new");
    Files::replaceWhole("C:\\Q\\Made", "");
    EXPECT_TRUE(QFileInfo(host("C/Q/Made")).isFile());
    // Only Out and Made are in C/Q, hidden files included, so the replace's temporary file is
    // gone.
    EXPECT_EQ(QDir(host("C/Q")).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";

    // Opening for append creates a missing file at once, before any write.
    AppendFile first("C:\\Q\\Log");
    EXPECT_TRUE(Files::fileExists("C:\\Q\\Log"));
    first.write("a\r\n");
    first.close();
    // Opening an existing file for append keeps its contents and writes after them.
    AppendFile second("C:\\Q\\Log");
    second.write("b\r\n");
    second.close();
    EXPECT_EQ(readHost("C/Q/Log"), "a\r\nb\r\n");
}

// The temporary file of a replace takes a name no file has: a name that a
// file left over from an earlier run holds is passed over, and that file is
// left alone.
TEST_F(FilesTest, ReplaceWholePassesOverATemporaryNameThatIsTaken)
{
    std::vector<quint64> numbers = {0, 0, 1};  // "aaaaaa" twice, then "baaaaa"
    // Each call of the hook takes the next queued number, so the replace draws its temporary names
    // in the order given.
    qv::platform::setUniqueNumbersForTests(
        [&] {
            const quint64 n = numbers.front();
            numbers.erase(numbers.begin());
            return n;
        },
        1);
    writeHost("C/Q/Out", "old");
    // The name built from Files::TemporaryMark and the first drawn name is already held by a
    // leftover file.
    writeHost("C/Q/Out" + Files::TemporaryMark + "aaaaaa", "left over");
    Files::replaceWhole("C:\\Q\\Out", "new");
    // Restores the hook before the checks that follow.
    qv::platform::setUniqueNumbersForTests({}, 0);
    EXPECT_TRUE(numbers.empty()) << "one name tried after the taken one";
    EXPECT_EQ(readHost("C/Q/Out"), "new");
    // The leftover file's contents are untouched, so the replace neither overwrote nor removed it.
    EXPECT_EQ(readHost("C/Q/Out" + Files::TemporaryMark + "aaaaaa"), "left over");
    EXPECT_EQ(QDir(host("C/Q")).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file of its own left";
}

TEST_F(FilesTest, WrittenBytesReachTheDiskBeforeClose)
{
    writeHost("C/Q/Log", "a\r\n");
    AppendFile out("C:\\Q\\Out");
    AppendFile log("C:\\Q\\Log");
    out.write("record 1\r\n");
    log.write("b\r\n");
    // Read through a separate QFile while out and log are both still open, so written bytes reach
    // disk without a close.
    EXPECT_EQ(readHost("C/Q/Out"), "record 1\r\n");
    EXPECT_EQ(readHost("C/Q/Log"), "a\r\nb\r\n");
    out.write("record 2\r\n");
    // A later write also shows up at once, appended after the first.
    EXPECT_EQ(readHost("C/Q/Out"), "record 1\r\nrecord 2\r\n");
}

TEST_F(FilesTest, ReplaceWholeFailuresLeaveTheOldFile)
{
    writeHost("C/Q/Init", "old");
    struct Case {
        const char* name;
        const char* path;
        int error;
    };
    const std::vector<Case> cases = {
        {"missing folder", "C:\\None\\Init", err::PathNotFound},
        {"directory", "C:\\Q", err::PathFileAccessError},
        {"no drive", "D:\\Q\\Init", err::DeviceUnavailable},
        {"parent step", "C:\\Q\\..\\Init", err::PathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each failing replace throws before the old file is touched.
        EXPECT_EQ(errorOf([&] { Files::replaceWhole(c.path, "new"); }), c.error);
    }
    EXPECT_EQ(readHost("C/Q/Init"), "old");
    // The failed replace into the missing folder did not create the folder.
    EXPECT_FALSE(QFileInfo::exists(host("C/None")));
}

// Every system call of a whole-file replace can fail, with whatever the
// system answers; the old file then stays whole, no temporary file is left
// beside it, and the error is the one the program uses for that cause.
TEST_F(FilesTest, FailedSystemCallsOfAReplaceLeaveTheOldFile)
{
    using qv::platform::FileFaultPlan;
    using qv::platform::FileStep;
    {
        writeHost("C/Q/Init", "old");
        // A plan that fails nothing only records steps. A replace logs open, write, sync, close
        // and rename, each under the target's drive path.
        FileFaultPlan plan;
        Files::replaceWhole("C:\\Q\\Init", "new");
        EXPECT_EQ(plan.log(), (QStringList{"Open C:\\Q\\Init", "Write C:\\Q\\Init", "Sync C:\\Q\\Init",
                                           "Close C:\\Q\\Init", "Rename C:\\Q\\Init"}));
    }
    struct Case {
        FileStep step;
        int errnoValue;
        int error;
    };
    // The errno decides the error number: ENOSPC and EDQUOT give DiskFull, EROFS and EACCES
    // PermissionDenied, EIO DeviceIOError, and ENAMETOOLONG PathFileAccessError.
    const std::vector<Case> cases = {
        {FileStep::Open, ENOSPC, err::DiskFull},          {FileStep::Open, EROFS, err::PermissionDenied},
        {FileStep::Open, EACCES, err::PermissionDenied},  {FileStep::Write, ENOSPC, err::DiskFull},
        {FileStep::Write, EDQUOT, err::DiskFull},         {FileStep::Write, EIO, err::DeviceIOError},
        {FileStep::Sync, ENOSPC, err::DiskFull},          {FileStep::Sync, EIO, err::DeviceIOError},
        {FileStep::Close, ENOSPC, err::DiskFull},         {FileStep::Close, EIO, err::DeviceIOError},
        {FileStep::Rename, EROFS, err::PermissionDenied}, {FileStep::Rename, EACCES, err::PermissionDenied},
        {FileStep::Rename, EIO, err::DeviceIOError},      {FileStep::Open, ENAMETOOLONG, err::PathFileAccessError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FileFaultPlan::stepName(c.step).toStdString() + " " + std::to_string(c.errnoValue));
        writeHost("C/Q/Init", "old");
        FileFaultPlan plan;
        // Each case fails the first call of its one step with its errno.
        plan.failStep(c.step, 1, c.errnoValue);
        EXPECT_EQ(errorOf([] { Files::replaceWhole("C:\\Q\\Init", "new contents"); }), c.error);
        // failed() confirms the fault was actually hit, so the case really tested the step it
        // names.
        EXPECT_TRUE(plan.failed());
        EXPECT_EQ(readHost("C/Q/Init"), "old");
        // Only Init remains in the folder, hidden files included, so no temporary file outlived
        // the failure.
        EXPECT_EQ(QDir(host("C/Q")).entryList(QDir::Files | QDir::Hidden), QStringList{"Init"});
    }
    // A file that did not exist stays missing.
    FileFaultPlan plan;
    // With no errno given, the failing sync gives DeviceIOError.
    plan.failStep(FileStep::Sync, 1);
    EXPECT_EQ(errorOf([] { Files::replaceWhole("C:\\Q\\New", "x"); }), err::DeviceIOError);
    // A replace that failed before its rename leaves a missing target still missing.
    EXPECT_FALSE(QFileInfo::exists(host("C/Q/New")));
    EXPECT_EQ(QDir(host("C/Q")).entryList(QDir::Files | QDir::Hidden), QStringList{"Init"});

    // The same plan then fails a delete step. remove reports DeviceIOError and Init stays with its
    // contents.
    plan.failStep(FileStep::Delete, 1, EIO);
    EXPECT_EQ(errorOf([] { Files::remove("C:\\Q\\Init"); }), err::DeviceIOError);
    EXPECT_EQ(readHost("C/Q/Init"), "old");
}

// An append hands its bytes over at once; a write that fails part-way is cut
// back, and the sync or close that makes the bytes durable is checked: its
// failure is reported, the file closed all the same.
TEST_F(FilesTest, FailedSystemCallsOfAnAppendAreReported)
{
    using qv::platform::FileFaultPlan;
    using qv::platform::FileStep;
    {
        FileFaultPlan plan;
        plan.failStep(1, EROFS);  // the first step from now, whatever its kind
        // The failed open leaves no file behind. The next open, no longer failed, creates it.
        EXPECT_EQ(errorOf([] { AppendFile("C:\\Q\\Log"); }), err::PermissionDenied);
        EXPECT_FALSE(QFileInfo::exists(host("C/Q/Log")));
        AppendFile log("C:\\Q\\Log");
        log.write("a\r\n");
        log.sync();
        log.write("record\r\n");
        log.close();
        EXPECT_EQ(readHost("C/Q/Log"), "a\r\nrecord\r\n");
        // The failed open is logged too, so the log holds two Opens for one file.
        EXPECT_EQ(plan.log(), (QStringList{"Open C:\\Q\\Log", "Open C:\\Q\\Log", "Write C:\\Q\\Log", "Sync C:\\Q\\Log",
                                           "Write C:\\Q\\Log", "Sync C:\\Q\\Log", "Close C:\\Q\\Log"}));
    }
    {
        FileFaultPlan plan;
        AppendFile log("C:\\Q\\Log");  // there already: no step
        plan.failStep(FileStep::Write, 1);
        // A Write failure with no errno given reports DiskFull.
        EXPECT_EQ(errorOf([&] { log.write("half of it\r\n"); }), err::DiskFull);
        EXPECT_EQ(readHost("C/Q/Log"), "a\r\nrecord\r\n") << "the half written is cut back";
        log.close();
        // The cut is made durable like a write.
        EXPECT_EQ(plan.log(), (QStringList{"Write C:\\Q\\Log", "CutBack C:\\Q\\Log", "Sync C:\\Q\\Log",
                                           "Close C:\\Q\\Log"}));
    }
    struct Case {
        FileStep step;
        int errnoValue;
        int error;
    };
    // Each failure here hits the sync or close inside close().
    for (const Case& c : std::vector<Case>{{FileStep::Sync, EIO, err::DeviceIOError},
                                           {FileStep::Sync, ENOSPC, err::DiskFull},
                                           {FileStep::Close, EIO, err::DeviceIOError}}) {
        SCOPED_TRACE(FileFaultPlan::stepName(c.step).toStdString());
        FileFaultPlan plan;
        AppendFile log("C:\\Q\\Log");
        log.write("b\r\n");
        // The fault is set only after the write, so the write itself goes through.
        plan.failStep(c.step, 1, c.errnoValue);
        EXPECT_EQ(errorOf([&] { log.close(); }), c.error);
        EXPECT_TRUE(plan.failed());
        // The failing close still leaves the object closed and the file unregistered.
        EXPECT_FALSE(log.isOpen());
        EXPECT_FALSE(Files::isOpen("C:\\Q\\Log"));
    }
}

// What an append added can be taken out again; a cut that fails says so,
// and that the file may keep part of what was added.
TEST_F(FilesTest, CutBackTakesOutWhatAnAppendAdded)
{
    using qv::platform::FileFaultPlan;
    using qv::platform::FileStep;
    writeHost("C/Q/Log", "kept\r\nadded\r\n");
    // The number is the length kept, not the bytes removed. "kept\r\n" is 6 bytes, so the 7 bytes
    // of "added\r\n" are cut off.
    Files::cutBack("C:\\Q\\Log", 6);
    EXPECT_EQ(readHost("C/Q/Log"), "kept\r\n");
    // Cutting back a missing file is FileNotFound.
    EXPECT_EQ(errorOf([] { Files::cutBack("C:\\Q\\None", 0); }), err::FileNotFound);
    for (const FileStep step : {FileStep::Sync, FileStep::CutBack}) {
        SCOPED_TRACE(FileFaultPlan::stepName(step).toStdString());
        FileFaultPlan plan;
        plan.failStep(step, 1, EIO);
        try {
            // Whether the cut itself or its sync fails, the error is DeviceIOError with a note
            // naming the file by its last part, "Log".
            Files::cutBack("C:\\Q\\Log", 0);
            ADD_FAILURE() << "the cut did not fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), err::DeviceIOError);
            EXPECT_EQ(e.note(), "Log may still end in what was added to it");
        }
        EXPECT_TRUE(plan.failed());
    }
}

// A failed write whose cut-back fails too leaves what the write took at the
// end of the file: the failure is the cut-back's, and says so, naming the
// file. A write that added nothing has nothing to cut.
TEST_F(FilesTest, AFailedCutBackAfterAFailedWriteIsReportedAsSuch)
{
    using qv::platform::FileFaultPlan;
    using qv::platform::FileStep;
    struct Case {
        int cutErrno;
        int error;
    };
    // A cut-back errno of 0 reports DeviceIOError. EIO gives DeviceIOError, and both EROFS and
    // EPERM give PermissionDenied.
    for (const Case& c : std::vector<Case>{{0, err::DeviceIOError}, {EIO, err::DeviceIOError},
                                           {EROFS, err::PermissionDenied}, {EPERM, err::PermissionDenied}}) {
        SCOPED_TRACE(c.cutErrno);
        writeHost("C/Q/Bets Race1", "5,3,1,2\r\n");
        AppendFile bets("C:\\Q\\Bets Race1");
        FileFaultPlan plan;
        // The write fails with ENOSPC after taking part of its bytes, and then the cut-back fails
        // as well.
        plan.failStep(FileStep::Write, 1, ENOSPC);
        plan.alsoFailCutBack(c.cutErrno);
        try {
            bets.write("2,1,1,2\r\n");
            ADD_FAILURE() << "the write did not fail";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.number(), c.error) << "the cut-back's error, not the write's 61";
            EXPECT_EQ(e.note(), "Bets Race1 may now end in a part record");
        }
        EXPECT_EQ(plan.log(), (QStringList{"Write C:\\Q\\Bets Race1", "CutBack C:\\Q\\Bets Race1"}));
        // Four bytes, "2,1,", of the nine-byte record stayed at the end of the file.
        EXPECT_EQ(readHost("C/Q/Bets Race1"), "5,3,1,2\r\n2,1,") << "the half the write took stays";
        // lastLine reads the part record back from the end of the file.
        EXPECT_EQ(bets.lastLine(), "2,1,");
        // What the cut-back could not take out can be taken out later.
        bets.cutBack(9);
        bets.close();
        EXPECT_EQ(readHost("C/Q/Bets Race1"), "5,3,1,2\r\n");
    }
    // A write of one byte takes nothing before it fails: no cut is made.
    AppendFile bets("C:\\Q\\Bets Race1");
    FileFaultPlan plan;
    plan.failStep(FileStep::Write, 1, ENOSPC);
    plan.alsoFailCutBack();
    EXPECT_EQ(errorOf([&] { bets.write("x"); }), err::DiskFull);
    // Only the Write is logged, so no cut-back was attempted for a write that added nothing.
    EXPECT_EQ(plan.log(), QStringList{"Write C:\\Q\\Bets Race1"});
    bets.close();
}

// The last line of a file held for appending, read back from its end.
TEST_F(FilesTest, LastLineIsWhatFollowsTheLastLineEnd)
{
    // The line is 700 × "7," plus "7", which is 1401 bytes with no line feed in it.
    const QByteArray longLine = QByteArray("7,").repeated(700) + "7";
    struct Case {
        const char* name;
        QByteArray bytes;
        QByteArray lastLine;
    };
    // Only a '\n' ends a line. An empty file or one ending in '\n' has an empty last line, and a
    // trailing '\r' stays part of the line.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"ended by a line end", "5,3,1,2\r\n", ""},
        {"a part record", "5,3,1,2\r\n2,1,", "2,1,"},
        {"no line end at all", "5,3", "5,3"},
        {"a carriage return is no line feed", "5,3,1,2\r", "5,3,1,2\r"},
        {"a line longer than a block read back", "5,3,1,2\n" + longLine, longLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeHost("C/Q/Log", c.bytes);
        // Opening for append does not change the file, so lastLine sees exactly the bytes written.
        AppendFile log("C:\\Q\\Log");
        EXPECT_EQ(log.lastLine(), c.lastLine);
        log.close();
    }
}

// After the rename, or after a deletion made durable, the folder is synced,
// so that the change is on the disk too. Its failure is reported as a failed
// sync is (the change stays made, and the note says so); a file system that
// cannot sync a folder says so with EINVAL or ENOTSUP, and that is no
// failure.
TEST_F(FilesTest, AFailedFolderSyncAfterAReplaceOrADeletionIsReported)
{
    using qv::platform::FileFaultPlan;
    using qv::platform::FileStep;
    struct Change {
        const char* name;
        std::function<void()> make;
        QStringList steps;
        QString note;
        QStringList filesAfter;
        QByteArray contentsAfter;  // of Init, when it is left
    };
    // Each change lists the steps it logs, the note on a failed folder sync, and what C/Q holds
    // afterwards, Other aside.
    const std::vector<Change> changes = {
        {"replace", [] { Files::replaceWhole("C:\\Q\\Init", "new contents"); },
         {"Open C:\\Q\\Init", "Write C:\\Q\\Init", "Sync C:\\Q\\Init", "Close C:\\Q\\Init",
          "Rename C:\\Q\\Init", "FolderSync C:\\Q"},
         "Init was replaced, but the change may not be on the disk", {"Init"}, "new contents"},
        {"durable deletion", [] { Files::removeDurably("C:\\Q\\Init"); },
         {"Delete C:\\Q\\Init", "FolderSync C:\\Q"},
         "Init was deleted, but the change may not be on the disk", {}, {}},
        {"deletions, then one folder sync",
         [] {
             Files::remove("C:\\Q\\Init");
             Files::remove("C:\\Q\\Other");
             Files::syncFolderOf("C:\\Q\\Init");
         },
         {"Delete C:\\Q\\Init", "Delete C:\\Q\\Other", "FolderSync C:\\Q"},
         "Init was deleted, but the change may not be on the disk", {}, {}},
    };
    struct Case {
        int errnoValue;
        int error;  // 0: no failure
    };
    const std::vector<Case> cases = {
        {EIO, err::DeviceIOError}, {ENOSPC, err::DiskFull},   {EROFS, err::PermissionDenied},
        {EINVAL, 0},               {ENOTSUP, 0},              {EOPNOTSUPP, 0},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        {
            writeHost("C/Q/Init", "old");
            writeHost("C/Q/Other", "other");
            FileFaultPlan plan;
            // FolderSync steps are logged only after this call. The logs of the earlier fault
            // tests have none.
            plan.countFolderSyncs();
            change.make();
            EXPECT_EQ(plan.log(), change.steps);
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(c.errnoValue);
            // Other is rebuilt before each case because the third change deletes it.
            QFile::remove(host("C/Q/Other"));
            writeHost("C/Q/Init", "old");
            writeHost("C/Q/Other", "other");
            FileFaultPlan plan;
            plan.failStep(FileStep::FolderSync, 1, c.errnoValue);
            std::optional<RuntimeError> failure;
            try {
                change.make();
            } catch (const RuntimeError& e) {
                // The error is kept rather than checked inside the catch, so both outcomes are
                // checked by the same code below.
                failure = e;
            }
            EXPECT_TRUE(plan.failed());
            // No failure counts as 0, so EINVAL, ENOTSUP and EOPNOTSUPP cases must not throw.
            EXPECT_EQ(failure ? failure->number() : 0, c.error);
            if (failure) {
                EXPECT_EQ(failure->note(), change.note);
            }
            QStringList left = QDir(host("C/Q")).entryList(QDir::Files | QDir::Hidden);
            // Other is dropped from the listing because only some changes delete it.
            left.removeAll("Other");
            EXPECT_EQ(left, change.filesAfter);
            // Only the replace leaves Init, and its new contents are on disk despite the failed
            // folder sync.
            if (!change.filesAfter.isEmpty()) {
                EXPECT_EQ(readHost("C/Q/Init"), change.contentsAfter);
            }
        }
    }
}

TEST_F(FilesTest, FullDiskGivesError61)
{
    // Writes to /dev/full fail with ENOSPC on Linux, so the test runs only where that device
    // exists.
    if (!QFileInfo::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // A link inside drive C: makes the device reachable through a drive path.
    ASSERT_TRUE(QFile::link("/dev/full", host("C/Q/Full")));
    AppendFile full("C:\\Q\\Full");
    EXPECT_EQ(errorOf([&] { full.write("record"); }), err::DiskFull);
}

TEST_F(FilesTest, UnreadableFileGivesError70)
{
    writeHost("C/Q/Locked", "x");
    // Empty permissions remove every read bit from the file.
    QFile::setPermissions(host("C/Q/Locked"), QFileDevice::Permissions());
    QFile probe(host("C/Q/Locked"));
    // A user that can still open the file, such as root, cannot show the failure, so the test is
    // skipped.
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "permissions do not apply to this user";
    EXPECT_EQ(errorOf([] { InputFile("C:\\Q\\Locked"); }), err::PermissionDenied);
}

TEST_F(FilesTest, CopyReplacesTheTargetAndReportsErrors)
{
    writeHost("C/Q/Twin", "short");
    writeHost("C/Q/Live", "much longer old content");
    // Copying over a longer target replaces it whole, with no old tail left.
    Files::copy("C:\\Q\\Twin", "C:\\Q\\Live");
    EXPECT_EQ(readHost("C/Q/Live"), "short");
    Files::copy("C:\\Q\\Twin", "C:\\Q\\New");
    EXPECT_EQ(readHost("C/Q/New"), "short");
    // Copying a file onto itself leaves its contents as they were.
    Files::copy("C:\\Q\\Twin", "C:\\Q\\Twin");
    EXPECT_EQ(readHost("C/Q/Twin"), "short");

    struct Case {
        const char* name;
        const char* from;
        const char* to;
        int error;
    };
    const std::vector<Case> cases = {
        {"source missing", "C:\\Q\\Nothing", "C:\\Q\\Live", err::FileNotFound},
        {"source folder missing", "C:\\None\\Twin", "C:\\Q\\Live", err::PathNotFound},
        {"target folder missing", "C:\\Q\\Twin", "C:\\None\\Live", err::PathNotFound},
        {"source is a folder", "C:\\Q", "C:\\Q\\Live", err::PathFileAccessError},
        {"target is a folder", "C:\\Q\\Twin", "C:\\Q", err::PathFileAccessError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { Files::copy(c.from, c.to); }), c.error);
    }
    // None of the failed copies changed the target.
    EXPECT_EQ(readHost("C/Q/Live"), "short");
}

TEST_F(FilesTest, RemoveDeletesAndReportsErrors)
{
    writeHost("C/Q/Bets Race1", "x");
    writeHost("C/Q/Bets Race10", "y");
    // Removing "Bets Race1" leaves "Bets Race10", so the name matched whole.
    Files::remove("C:\\Q\\Bets Race1");
    EXPECT_FALSE(Files::fileExists("C:\\Q\\Bets Race1"));
    EXPECT_TRUE(Files::fileExists("C:\\Q\\Bets Race10"));

    // A second remove of the same file is FileNotFound.
    EXPECT_EQ(errorOf([] { Files::remove("C:\\Q\\Bets Race1"); }), err::FileNotFound);
    EXPECT_EQ(errorOf([] { Files::remove("C:\\None\\Init"); }), err::PathNotFound);
    // Removing a folder is refused, and the folder stays.
    EXPECT_EQ(errorOf([] { Files::remove("C:\\Q"); }), err::PathFileAccessError);
    EXPECT_TRUE(QFileInfo(host("C/Q")).isDir());
}

TEST_F(FilesTest, MakeDirCreatesOnceAndReportsErrors)
{
    writeHost("C/Q/Init", "x");
    Files::makeDir("C:\\Q\\Race Day");
    EXPECT_TRUE(Files::dirExists("C:\\Q\\Race Day"));
    EXPECT_TRUE(QFileInfo(host("C/Q/Race Day")).isDir());

    struct Case {
        const char* path;
        int error;
    };
    // An existing folder, an existing file and the drive root all give PathFileAccessError. A
    // missing parent gives PathNotFound.
    const std::vector<Case> cases = {
        {"C:\\Q\\Race Day", err::PathFileAccessError},
        {"C:\\Q\\Init", err::PathFileAccessError},
        {"C:\\", err::PathFileAccessError},
        {"C:\\None\\Sub", err::PathNotFound},
        {"D:\\Sub", err::DeviceUnavailable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(errorOf([&] { Files::makeDir(c.path); }), c.error);
    }
}

// A name longer than the system takes, whether it names the file or a
// folder on its way, is 75 for every operation of the file layer, as a name
// that cannot be used; nothing is made.
TEST_F(FilesTest, ANameTooLongForTheSystemIsError75Everywhere)
{
    writeHost("C/Q/Init", "x");
    // 300 characters is longer than the 255-byte name limit of common Linux file systems.
    const QString longName = QString(300, QLatin1Char('E'));
    const QString longFile = QStringLiteral("C:\\Q\\") + longName;
    // The long name is used once as the file itself and once as a folder on the way to Init.
    const QString inLongFolder = longFile + QStringLiteral("\\Init");
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Case> cases = {
        {"open for input", [&] { openAndDrop(Mode::Input, longFile); }},
        {"open for input in the folder", [&] { openAndDrop(Mode::Input, inLongFolder); }},
        {"open for append", [&] { openAndDrop(Mode::Append, longFile); }},
        {"open for append in the folder", [&] { openAndDrop(Mode::Append, inLongFolder); }},
        {"whole-file replace", [&] { Files::replaceWhole(longFile, "x"); }},
        {"whole-file replace in the folder", [&] { Files::replaceWhole(inLongFolder, "x"); }},
        {"copy from", [&] { Files::copy(longFile, "C:\\Q\\Init"); }},
        {"copy onto", [&] { Files::copy("C:\\Q\\Init", longFile); }},
        {"remove", [&] { Files::remove(longFile); }},
        {"make directory", [&] { Files::makeDir(longFile); }},
        {"make directory in the folder", [&] { Files::makeDir(inLongFolder); }},
        {"make directory unless it exists", [&] { Files::makeDirIfMissing(longFile); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.act), err::PathFileAccessError);
        EXPECT_TRUE(Files::openFiles().isEmpty());
    }
    // Nothing was created by any case, neither a file nor a folder.
    EXPECT_EQ(QDir(host("C/Q")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Init"});
    EXPECT_EQ(readHost("C/Q/Init"), "x");
    // hostErrorNumber gives the same mapping for ENAMETOOLONG directly.
    EXPECT_EQ(qv::platform::hostErrorNumber(ENAMETOOLONG, host("C/Q/Init")), err::PathFileAccessError);
}

TEST_F(FilesTest, MakeDirIfMissingTellsWhetherItMadeTheFolder)
{
    // true means the folder was made by this call.
    EXPECT_TRUE(Files::makeDirIfMissing("C:\\Q\\Event"));
    EXPECT_TRUE(QFileInfo(host("C/Q/Event")).isDir());
    // The second call finds the folder and reports false rather than an error.
    EXPECT_FALSE(Files::makeDirIfMissing("C:\\Q\\Event"));
    EXPECT_EQ(errorOf([] { Files::makeDirIfMissing("C:\\None\\Sub"); }), err::PathNotFound);
    EXPECT_EQ(errorOf([] { Files::makeDirIfMissing("D:\\Sub"); }), err::DeviceUnavailable);
}

TEST_F(FilesTest, ExistenceTestsNeverThrow)
{
    writeHost("C/Q/Init", "x");
    EXPECT_TRUE(Files::fileExists("C:\\Q\\Init"));
    EXPECT_FALSE(Files::dirExists("C:\\Q\\Init"));
    EXPECT_TRUE(Files::dirExists("C:\\Q"));
    EXPECT_FALSE(Files::fileExists("C:\\Q"));
    // A bare drive counts as an existing folder.
    EXPECT_TRUE(Files::dirExists("C:"));
    // Paths that the other calls reject with an error just give false here.
    for (const char* bad : {"C:\\Q\\..\\Init", "Q\\Init", "D:\\Q\\Init", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Files::fileExists(bad));
        EXPECT_FALSE(Files::dirExists(bad));
    }
}

// A file held open by an object, reached through another spelling of its path.
TEST_F(FilesTest, StrictModeRefusesToTouchAFileHeldOpen)
{
    struct Case {
        const char* name;
        std::function<void()> op;
    };
    const std::vector<Case> cases = {
        {"remove", [] { Files::remove("C:/Q/Bets Race1"); }},
        {"copy over", [] { Files::copy("C:\\Q\\Twin", "C:/Q/Bets Race1"); }},
        {"copy from", [] { Files::copy("C:/Q/./Bets Race1", "C:\\Q\\Copy"); }},
        {"rewrite", [] { Files::replaceWhole("c:\\Q\\Bets Race1", "new"); }},
    };
    for (Mode held : {Mode::Input, Mode::Append}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (held == Mode::Input ? " / input" : " / append"));
            writeHost("C/Q/Bets Race1", "race 1");
            writeHost("C/Q/Twin", "twin");
            // The held file is opened under a doubled backslash, while each op spells it another
            // way.
            const QString path = QStringLiteral("C:\\Q\\\\Bets Race1");

            Files::setStrict(true);
            std::optional<InputFile> input;
            std::optional<AppendFile> append;
            // Strict mode is on before the file is opened, and the file is held by exactly one
            // object.
            if (held == Mode::Input) input.emplace(path); else append.emplace(path);
            EXPECT_EQ(errorOf(c.op), err::PermissionDenied);
            // The refused op registered nothing, and the held file's contents are unchanged.
            EXPECT_EQ(Files::openFiles(), QStringList{path}) << "the failed step holds nothing";
            EXPECT_EQ(readHost("C/Q/Bets Race1"), "race 1");
            input.reset();
            // An append file is closed explicitly before the retry, to show that close alone ends
            // the hold.
            if (append) append->close();
            // Once nothing holds the file, the same op goes through.
            EXPECT_EQ(errorOf(c.op), 0) << "after close";
            append.reset();

            // The file is rewritten because the op just run may have removed or replaced it.
            writeHost("C/Q/Bets Race1", "race 1");
            Files::setStrict(false);
            if (held == Mode::Input) input.emplace(path); else append.emplace(path);
            // Without strict mode, the op goes through even while the file is held.
            EXPECT_EQ(errorOf(c.op), 0) << "not strict";
            input.reset();
            append.reset();
        }
    }
}

TEST_F(FilesTest, StrictModeLeavesOtherFilesAlone)
{
    writeHost("C/Q/Bets Race1", "race 1");
    writeHost("C/Q/Bets Race10", "race 10");
    Files::setStrict(true);
    const InputFile held("C:\\Q\\Bets Race1");
    // Strict mode blocks only the held file: a name that shares its prefix is replaced freely.
    Files::replaceWhole("C:\\Q\\Bets Race10", "race 10");  // not the held file
    // Opening the held file again for input is not refused.
    const InputFile again("C:\\Q\\Bets Race1");  // reading it again is fine
    Files::copy("C:\\Q\\Bets Race10", "C:\\Q\\Bets Race100");
    Files::remove("C:\\Q\\Bets Race10");
    EXPECT_FALSE(Files::fileExists("C:\\Q\\Bets Race10"));
}

}  // namespace

namespace qv::platform {
namespace {

class FolderListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root_.isValid());
        // C/Q is created through its subfolders, which differ in case so that name order can be
        // checked.
        for (const char* folder : {"C/Q/beta", "C/Q/Alpha", "C/Q/gamma", "E"})
            ASSERT_TRUE(QDir(root_.path()).mkpath(QString::fromLatin1(folder)));
        // Each file is created empty by opening it for writing.
        for (const char* file : {"C/Q/DerbyDay.TXT", "C/Q/bets Race1", "C/Q/Init"}) {
            QFile f(root_.path() + u'/' + QString::fromLatin1(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        Drives::setRoot(root_.path());
    }
    // This fixture sets no share root or strict mode, so only the root is reset.
    void TearDown() override { Drives::setRoot(QString()); }

    QTemporaryDir root_;
};

TEST_F(FolderListTest, ListsDrivesFoldersAndFilesInNameOrder)
{
    // Only letters with a folder under the root are drives, listed in order.
    EXPECT_EQ(Drives::letters(), (QStringList{QStringLiteral("C"), QStringLiteral("E")}));
    // Names are ordered ignoring case: Alpha, beta, gamma, and for files b, D, I.
    EXPECT_EQ(Files::directories(QStringLiteral("C:\\Q")),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}));
    EXPECT_EQ(Files::files(QStringLiteral("C:\\Q\\")),
              (QStringList{QStringLiteral("bets Race1"), QStringLiteral("DerbyDay.TXT"), QStringLiteral("Init")}));
    // Listing a missing folder throws, unlike namesIn below.
    EXPECT_EQ(errorOf([] { Files::files(QStringLiteral("C:\\Missing")); }), err::PathNotFound);
}

// Every entry a folder holds is named, with its exact letters; a folder
// that cannot be looked at gives nothing, not a failure.
TEST_F(FolderListTest, NamesInGivesEveryEntryOrNothing)
{
    // The link points at nothing, yet it is still listed as an entry.
    ASSERT_TRUE(QFile::link(root_.path() + QStringLiteral("/C/Q/none"), root_.path() + QStringLiteral("/C/Q/dangling")));
    EXPECT_EQ(Files::namesIn(QStringLiteral("C:\\Q\\")),
              (QSet<QString>{"beta", "Alpha", "gamma", "DerbyDay.TXT", "bets Race1", "Init", "dangling"}));
    // A missing folder, an unknown drive and a ".." path all give nullopt instead of throwing.
    EXPECT_EQ(Files::namesIn(QStringLiteral("C:\\Missing")), std::nullopt);
    EXPECT_EQ(Files::namesIn(QStringLiteral("D:\\Q")), std::nullopt) << "no such drive";
    EXPECT_EQ(Files::namesIn(QStringLiteral("C:\\Q\\..\\X")), std::nullopt);
}

TEST_F(FolderListTest, FindsAFileNameWhateverItsLetterCase)
{
    struct Case {
        const char* asked;
        const char* found;
    };
    const std::vector<Case> cases = {
        {"derbyday.txt", "DerbyDay.TXT"},
        {"DerbyDay.TXT", "DerbyDay.TXT"},
        {"INIT", "Init"},
        {"Bets Race1", "bets Race1"},
        {"Bets Race", ""},  // whole names only
        {"beta", ""},       // folders are not files
        {"Alpha", ""},      // not even of the exact name
        {"Init", "Init"},
        {"..\\Q\\Init", ""},  // a name, not a path
        {"Init.qvnew-abc123", ""},  // the program's leftovers are never picked
    };
    {
        // A file whose name carries the program's temporary marker, as left by an interrupted
        // replace.
        QFile leftover(root_.path() + QStringLiteral("/C/Q/Init.qvnew-abc123"));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        // The name is matched whole and ignoring case, and the file's own spelling is returned. No
        // match gives an empty string.
        EXPECT_EQ(Files::findFileName(QStringLiteral("C:\\Q"), QString::fromLatin1(c.asked)),
                  QString::fromLatin1(c.found));
    }
    // A missing folder also gives an empty string, not an error.
    EXPECT_EQ(Files::findFileName(QStringLiteral("C:\\Missing"), QStringLiteral("Init")), QString());
}

}  // namespace
}  // namespace qv::platform
