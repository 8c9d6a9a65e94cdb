// The signals that ask the program to end, caught: taken up by the event
// loop and never in the middle of what the program does; signals that come
// together are one request, a later one ends the program now, and a third
// ends it at once even when the event loop cannot run. (The real program
// closing on a real signal is tested in tests/display.)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/gui/end_signals.h"

namespace qv::platform {
namespace {

struct Requests {
    int closes = 0;
    int endsNow = 0;
};

// Runs the event loop until it has nothing more to do for a while.
void runEventLoop()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void (*handlerOf(int signal))(int)
{
    struct sigaction now = {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

TEST(EndSignalsTest, TheEventLoopTakesEachSignalUpTheFirstClosesALaterOneEndsNow)
{
    for (const int signal : EndSignals::Caught) {
        SCOPED_TRACE(std::string("signal ") + strsignal(signal));
        Requests r;
        {
            EndSignals caught([&] { ++r.closes; }, [&] { ++r.endsNow; });
            ASSERT_TRUE(caught.catching());

            std::raise(signal);
            // The handler only wrote a byte: nothing ran in the middle of this.
            EXPECT_EQ(r.closes, 0);
            runEventLoop();
            EXPECT_EQ(r.closes, 1);
            EXPECT_EQ(r.endsNow, 0);

            std::raise(signal);
            runEventLoop();
            EXPECT_EQ(r.closes, 1);
            EXPECT_EQ(r.endsNow, 1);
        }
        EXPECT_EQ(handlerOf(signal), SIG_DFL) << "the signal is caught still";
    }
}

// A logout sends SIGTERM and SIGHUP at once: one request, not a close that
// the second ends at once.
TEST(EndSignalsTest, SignalsThatComeTogetherAreOneRequest)
{
    Requests r;
    EndSignals caught([&] { ++r.closes; }, [&] { ++r.endsNow; });
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    runEventLoop();
    EXPECT_EQ(r.closes, 1);
    EXPECT_EQ(r.endsNow, 0);
}

// The third signal ends the program as an uncaught one would, also when
// the event loop never ran to take the others up (a program stuck in a
// call that does not return).
TEST(EndSignalsTest, TheThirdSignalEndsTheProgramAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EndSignals caught([] {}, [] {});
            std::raise(SIGINT);
            std::raise(SIGTERM);
            std::raise(SIGINT);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
}

// What the signals did before comes back when the object goes.
TEST(EndSignalsTest, TheSignalsAreHandledAsBeforeOnceTheObjectGoes)
{
    struct sigaction ignoring = {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGHUP, &ignoring, &before), 0);
    {
        EndSignals caught([] {}, [] {});
        EXPECT_NE(handlerOf(SIGHUP), SIG_IGN);
    }
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
    sigaction(SIGHUP, &before, nullptr);
}

}  // namespace
}  // namespace qv::platform
