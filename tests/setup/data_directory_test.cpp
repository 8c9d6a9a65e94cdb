/*
 * Checks four path helpers used when choosing the data directory. isSingleDirectoryName decides
 * which names a new directory may take, and childDirectory joins a child onto its parent.
 * unstorableDirectoryProblem gives the message for a path the settings file cannot hold, and
 * nearestExistingDirectory finds the closest folder that exists. The first three are pure table
 * checks. The last runs on a DriveFixture whose simulated drive holds only the C:\Quintavel\Event
 * chain, made before any case is looked up.
 */
#include "setup/data_directory.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/record_line.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

TEST(DataDirectoryNames, ANewDirectoryIsOneNameInsideTheCurrentOne)
{
    // Each case pairs a candidate name with whether it is accepted. By the table, "." and "..",
    // separators, a drive prefix, double quotes and control characters are refused, while "...",
    // inner dots and non-ASCII letters such as "Café" pass.
    struct Case {
        QString name;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Event"), true},
        {QStringLiteral("Derby Day 2026"), true},
        {QStringLiteral("a.b"), true},
        {QStringLiteral("..."), true},
        {QStringLiteral("Café"), true},
        {QString(), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("\\Event"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("D:Event"), false},
        {QStringLiteral("Say \"Hi\""), false},
        {QStringLiteral("Tab\there"), false},
        {QStringLiteral("Line\r\n"), false},
        {QString(QChar(0x7F)), false},
    };
    for (const Case& c : cases) {
        // One test body walks every case, so the trace tags any failure with the name under test.
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(isSingleDirectoryName(c.name), c.accepted);
    }
}

TEST(DataDirectoryNames, AChildIsJoinedWithOneBackslash)
{
    // A drive root already ends in a backslash, so the child is appended directly. "C:\" plus
    // "Event" gives "C:\Event", while a folder without a trailing backslash gets one inserted.
    EXPECT_EQ(childDirectory(QStringLiteral("C:\\"), QStringLiteral("Event")), "C:\\Event");
    EXPECT_EQ(childDirectory(QStringLiteral("C:\\Quintavel"), QStringLiteral("Event")), "C:\\Quintavel\\Event");
}

TEST(DataDirectoryNames, APathTheSettingsFileCannotHoldIsRefusedWithTheMessageOfGoToMenu)
{
    struct Case {
        QString path;
        // An empty optional means the path can be stored. Otherwise the case holds the exact
        // message expected: the shared quotes message for double quotes and control characters, or
        // a per-character message naming the first letter the file cannot hold, as "Ł" in
        // "C:\Łódź".
        std::optional<QString> problem;
    };
    const QString quotes = recordTextProblemMessage();
    const std::vector<Case> cases = {
        {QStringLiteral("C:\\Quintavel\\Event"), std::nullopt},
        {QStringLiteral("C:\\"), std::nullopt},
        {QStringLiteral("C:\\Café"), std::nullopt},
        {QStringLiteral("C:\\Say \"Hi\""), quotes},
        {QStringLiteral("C:\\Line\nbreak"), quotes},
        {QStringLiteral("C:\\Tab\there"), quotes},
        {QStringLiteral("C:\\Bell\x07"), quotes},
        {QStringLiteral("C:\\Łódź"),
         QStringLiteral("The character Ł cannot be stored in the Init file - please remove it")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Comparing the optionals checks both whether a problem is reported and its exact wording,
        // so a wrong message fails as surely as a wrong verdict.
        EXPECT_EQ(unstorableDirectoryProblem(c.path), c.problem);
    }
}

class NearestDirectoryTest : public test::DriveFixture {};

TEST_F(NearestDirectoryTest, AMissingDirectoryGivesItsNearestExistingParent)
{
    // Only this folder chain exists on the simulated drive, so every case below must resolve to
    // it, to the drive root, or to an empty string.
    makeFolder(QStringLiteral("C:\\Quintavel\\Event"));
    struct Case {
        const char* directory;
        const char* nearest;
    };
    // A trailing backslash is dropped from the result, and missing levels are climbed until an
    // existing folder: "C:\Quintavel\Event\Gone\Deeper\" gives "C:\Quintavel\Event". An unknown
    // drive, an empty string or a relative name gives an empty string.
    const std::vector<Case> cases = {
        {"C:\\Quintavel\\Event", "C:\\Quintavel\\Event"},
        {"C:\\Quintavel\\Event\\", "C:\\Quintavel\\Event"},
        {"C:\\Quintavel\\Event\\Gone\\Deeper\\", "C:\\Quintavel\\Event"},
        {"C:\\Gone", "C:\\"},
        {"C:\\", "C:\\"},
        {"Q:\\Quintavel", ""},  // no such drive
        {"", ""},
        {"Quintavel", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        EXPECT_EQ(nearestExistingDirectory(QString::fromUtf8(c.directory)), QString::fromUtf8(c.nearest));
    }
}

}  // namespace
}  // namespace qv
