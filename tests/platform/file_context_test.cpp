#include <gtest/gtest.h>

#include <functional>

#include "platform/file_context.h"
#include "platform/files.h"
#include "support/drive_fixture.h"

namespace qv::test {
namespace {

using platform::Files;

// A failure keeps the title of the step it was met in, whatever context a
// later step sets before it is reported.
class FileContextTest : public DriveFixture {};

RuntimeError failureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const RuntimeError& e) {
        return e;
    }
    ADD_FAILURE() << "the step did not fail";
    return RuntimeError(0, QString());
}

TEST_F(FileContextTest, FileCallsNamedWithAContextTitleTheirOwnFailures)
{
    const QString missing = QStringLiteral("C:\\Quintavel\\Nothing");
    const QString noFolder = QStringLiteral("C:\\NoFolder\\File");
    struct Case {
        const char* call;
        std::function<void()> step;
        int number;
    };
    const Case cases[] = {
        {"open", [&] { platform::InputFile(missing, QStringLiteral("Bets input")); }, err::FileNotFound},
        {"open for append", [&] { platform::AppendFile(noFolder, QStringLiteral("Bets input")); }, err::PathNotFound},
        {"replace", [&] { Files::replaceWhole(noFolder, "x", QStringLiteral("Bets input")); }, err::PathNotFound},
        {"remove", [&] { Files::remove(missing, QStringLiteral("Bets input")); }, err::FileNotFound},
        {"copy", [&] { Files::copy(missing, noFolder, QStringLiteral("Bets input")); }, err::FileNotFound},
        {"make folder", [&] { Files::makeDirIfMissing(QStringLiteral("C:\\A\\B"), QStringLiteral("Bets input")); },
         err::PathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        setFileContext(QStringLiteral("Horses output"));
        const RuntimeError e = failureOf(c.step);
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.context(), QStringLiteral("Bets input"));
        EXPECT_EQ(fileContext(), QStringLiteral("Bets input"));
    }
}

TEST_F(FileContextTest, AFailureKeepsItsTitleWhenTheContextMovesOn)
{
    setFileContext(QStringLiteral("Bettors input"));
    const RuntimeError e(err::Overflow);
    setFileContext(QStringLiteral("Bettors output"));
    EXPECT_EQ(e.context(), QStringLiteral("Bettors input"));
    EXPECT_EQ(RuntimeError(err::Overflow, QStringLiteral("Scratch")).context(), QStringLiteral("Scratch"));
}

TEST_F(FileContextTest, AStepUnderItsOwnTitleGivesItToEveryFailureBeneathIt)
{
    const RuntimeError e = failureOf([] {
        underContext(QStringLiteral("Clear Bettors"), [] {
            Files::remove(QStringLiteral("C:\\Quintavel\\Nothing"), QStringLiteral("Bettors output"));
        });
    });
    EXPECT_EQ(e.number(), err::FileNotFound);
    EXPECT_EQ(e.context(), QStringLiteral("Clear Bettors"));
    EXPECT_EQ(fileContext(), QStringLiteral("Clear Bettors"));

    // A step that succeeds hands back its result and leaves the context of
    // the last file it worked on.
    const int made = underContext(QStringLiteral("Setup"), [] {
        setFileContext(QStringLiteral("Bets drivedir-Setup"));
        return 7;
    });
    EXPECT_EQ(made, 7);
    EXPECT_EQ(fileContext(), QStringLiteral("Bets drivedir-Setup"));
}

}  // namespace
}  // namespace qv::test
