/*
 * Tests that a click handler wired through the guard never lets an exception out of the click.
 * onClick connects a button to a member, and a RuntimeError thrown there goes to the reporter set
 * by setErrorReporter. Any other exception, or a reporter that throws, is logged as a Qt warning
 * instead. Each test installs a message handler that collects warnings and restores the previous
 * one afterwards. insideHandler holds only while a guarded call runs, nested calls included.
 */
#include <QPushButton>
#include <QtGlobal>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "platform/errors.h"
#include "ui/guard.h"

using namespace qv::ui;

namespace {

// A receiver whose click handler runs whatever the test puts in `body`.
class Handlers : public QObject {
public:
    // The flag is read before body runs, so each case can check that the guard set it for the
    // handler even when body throws.
    void cmdok_Click()
    {
        sawHandler = insideHandler();
        body();
    }
    std::function<void()> body;
    bool sawHandler = false;
};

QStringList warnings;
// Only warning-level messages count, since a logged failure arrives as a warning.
void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& msg)
{
    if (type == QtWarningMsg)
        warnings.append(msg);
}

class GuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // warnings is global, so it is emptied before each test.
        warnings.clear();
        previousHandler = qInstallMessageHandler(collectWarnings);
        // Each reported error number is captured instead of being shown.
        setErrorReporter([this](const qv::RuntimeError& e) { reported.append(e.number()); });
        onClick(&cmdok, &handlers, &Handlers::cmdok_Click);
    }
    void TearDown() override
    {
        // The reporter captures this fixture, so it is reset to the default, logging one before
        // the fixture is destroyed.
        setErrorReporter({});
        qInstallMessageHandler(previousHandler);
    }

    QtMessageHandler previousHandler = nullptr;
    QList<int> reported;
    QPushButton cmdok;
    Handlers handlers;
};

TEST_F(GuardTest, NothingThrownInAHandlerEscapesAClick)
{
    struct Case {
        const char* name;
        std::function<void()> body;
        QList<int> reported;
        bool warned;
    };
    // Only a RuntimeError reaches the reporter; a std::logic_error or a thrown int is logged as a
    // warning and nothing is reported.
    const std::vector<Case> cases = {
        {"no error", [] {}, {}, false},
        {"run-time error", [] { throw qv::RuntimeError(qv::err::DiskFull); }, {qv::err::DiskFull}, false},
        {"other exception", [] { throw std::logic_error("script broken"); }, {}, true},
        {"not an exception", [] { throw 42; }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        warnings.clear();
        handlers.body = c.body;

        EXPECT_NO_THROW(cmdok.click());

        EXPECT_TRUE(handlers.sawHandler);
        // The handler state is cleared after the click, even when the body threw.
        EXPECT_FALSE(insideHandler());
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(!warnings.isEmpty(), c.warned);
    }
}

TEST_F(GuardTest, OtherExceptionIsLoggedWithItsMessage)
{
    handlers.body = [] { throw std::runtime_error("script broken"); };
    cmdok.click();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("script broken"));
}

TEST_F(GuardTest, DefaultReporterLogsTheError)
{
    setErrorReporter({});
    handlers.body = [] { throw qv::RuntimeError(qv::err::FileNotFound); };
    EXPECT_NO_THROW(cmdok.click());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("53"));
    EXPECT_TRUE(warnings[0].contains("File not found"));
}

TEST_F(GuardTest, ReporterThatThrowsDoesNotEscape)
{
    // In tests the reporter asks through scripted dialogs, which throw when
    // the script does not expect the question.
    setErrorReporter([](const qv::RuntimeError&) { throw std::logic_error("unexpected message box"); });
    handlers.body = [] { throw qv::RuntimeError(qv::err::PathNotFound); };
    EXPECT_NO_THROW(cmdok.click());
    EXPECT_FALSE(insideHandler());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("unexpected message box"));
}

TEST_F(GuardTest, NestedHandlersKeepTheHandlerStateUntilTheOuterEnds)
{
    bool innerSaw = false, outerSawAfterInner = false;
    // The inner guard catches and reports its error, so the outer body carries on and still sees
    // insideHandler true; only the end of the outer call clears it.
    guarded([&] {
        guarded([&] {
            innerSaw = insideHandler();
            throw qv::RuntimeError(qv::err::Overflow);
        });
        outerSawAfterInner = insideHandler();
    });
    EXPECT_TRUE(innerSaw);
    EXPECT_TRUE(outerSawAfterInner);
    EXPECT_FALSE(insideHandler());
    EXPECT_EQ(reported, QList<int>{qv::err::Overflow});
}

}  // namespace
