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
    // A file call given no context is titled with the text the step before
    // it left.
    setFileContext(QStringLiteral("Bettors input"));
    const RuntimeError e = failureOf([] { platform::InputFile(QStringLiteral("C:\\Quintavel\\Nothing")); });
    setFileContext(QStringLiteral("Bettors output"));
    EXPECT_EQ(e.number(), err::FileNotFound);
    EXPECT_EQ(e.context(), QStringLiteral("Bettors input"));
    EXPECT_EQ(RuntimeError(err::Overflow, QStringLiteral("Scratch")).context(), QStringLiteral("Scratch"));
    // A failure raised with none carries no title, whatever the file
    // context holds: its report gives it one.
    EXPECT_EQ(RuntimeError(err::Overflow).context(), QString());
}

// A file is read under the context it was opened under: the one given, or
// for an open given none, the text the step before it left. A failure
// raised with none while it is read takes that title, one with a title of
// its own keeps it, and the file context is left as it is.
TEST_F(FileContextTest, TheReadingOfAFileIsTitledWithTheContextItWasOpenedUnder)
{
    const QString path = QStringLiteral("C:\\Quintavel\\Horses Race1");
    writeFile(path, "1,0,\"7\",\"Old Timer\"\r\n");
    setFileContext(QStringLiteral("Horses input"));
    const platform::InputFile given(path, QStringLiteral("Bets input"));
    setFileContext(QStringLiteral("Horses Input"));
    const platform::InputFile none(path);
    EXPECT_EQ(given.context(), QStringLiteral("Bets input"));
    EXPECT_EQ(none.context(), QStringLiteral("Horses Input"));

    struct Case {
        const char* name;
        RuntimeError raised;
        QString title;
    };
    const Case cases[] = {
        {"raised with none", RuntimeError(err::InputPastEndOfFile), QStringLiteral("Horses Input")},
        {"titled by its step", RuntimeError(err::Overflow, QStringLiteral("Scratch")), QStringLiteral("Scratch")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setFileContext(QStringLiteral("Bettors output"));
        const RuntimeError e = failureOf([&] { titledWith(none.context(), [&] { throw c.raised; }); });
        EXPECT_EQ(e.number(), c.raised.number());
        EXPECT_EQ(e.context(), c.title);
        EXPECT_EQ(fileContext(), QStringLiteral("Bettors output"));
    }
    EXPECT_EQ(titledWith(none.context(), [] { return 7; }), 7);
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
