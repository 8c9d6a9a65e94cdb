// The system ending the real program with a real signal while the operator
// is on the roster screen: SIGTERM (a logout or a shutdown), SIGHUP (its
// terminal or session gone) and SIGINT (Ctrl+C), and the window manager's
// close (Alt+F4), close it as its own exit does, so the bettor just added reaches both roster files; a save that
// fails does not keep the program open, and a second signal ends it while
// the failure's box waits.
#include <csignal>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <thread>

#include "display/quintavel_test.h"

namespace qv::display {
namespace {

class ProgramEnd : public QuintavelTest {
protected:
    void SetUp() override { startSession({1024, 768, true}); }

    // From the first start to the roster screen, a bettor's name typed
    // there and Enter pressed: its box "... added" waits.
    void typeBettorOnTheRoster(const std::string& name)
    {
        startAtSetup();
        pressButton("GO TO MENU", true);
        activeWindow(title::Menu);
        pressButton("Update Bettors");
        activeWindow(title::Bettors);
        waitFocus("NEW BETTOR NAME");
        type(name);
        key(XK_Return);
        activeBox("Bettors", name + " added");
    }

    // The same, the box answered: the roster holds the bettor, no file does
    // yet.
    void addBettorOnTheRoster(const std::string& name)
    {
        typeBettorOnTheRoster(name);
        answerBox("Bettors", XK_Return, name + " added");
        waitFocus("NEW BETTOR NAME");
        step("bettor added");
    }

    // Both roster files hold the small event's two bettors and BAKER-TOM,
    // the bettor just added.
    void expectBakerSaved()
    {
        const std::string saved = rosterLines({"SMITH-JOHN", "JONES-ANN", "BAKER-TOM"});
        EXPECT_EQ(readFile("Bettors"), saved);
        EXPECT_EQ(readFile("Bettorsbackup"), saved);
    }

    void expectClosedByItself(const Ending& ending)
    {
        EXPECT_FALSE(ending.signalled) << "the program " << ending.describe() << ": the signal was not caught";
        EXPECT_EQ(ending.code, 0) << "the program " << ending.describe();
    }
};

class ProgramEndBySignal : public ProgramEnd, public testing::WithParamInterface<int> {};

TEST_P(ProgramEndBySignal, TheBettorJustAddedIsSavedToBothRosterFiles)
{
    writeSmallEvent();
    addBettorOnTheRoster("BAKER-TOM");
    ASSERT_EQ(readFile("Bettors"), rosterLines({"SMITH-JOHN", "JONES-ANN"}));

    signalProgram(GetParam());
    const Ending ending = waitForProgramEnd("the program to close after the signal");
    step("closed");

    expectClosedByItself(ending);
    expectBakerSaved();
}

// Alt+F4, the window manager's close of the full-screen roster screen,
// closes the program the same way: the bettor just added is saved.
TEST_F(ProgramEnd, TheWindowManagersCloseSavesTheBettorJustAdded)
{
    writeSmallEvent();
    addBettorOnTheRoster("BAKER-TOM");

    key(XK_F4, Alt);
    const Ending ending = waitForProgramEnd("the program to close after Alt+F4");
    step("closed");

    expectClosedByItself(ending);
    expectBakerSaved();
}

INSTANTIATE_TEST_SUITE_P(Signals, ProgramEndBySignal, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                             case SIGTERM: return std::string("SIGTERM");
                             case SIGHUP: return std::string("SIGHUP");
                             case SIGINT: return std::string("SIGINT");
                             default: return std::to_string(info.param);
                             }
                         });

// A signal while a handler waits on its box ("... added") does not cut the
// handler in two: the program closes, the roster saved, once the box is
// answered, or at a second signal, which answers it itself.
TEST_F(ProgramEnd, ASignalWhileABoxWaitsClosesOnceTheBoxIsAnsweredOrASecondSignal)
{
    for (const bool secondSignal : {false, true}) {
        SCOPED_TRACE(secondSignal ? "a second signal" : "the box answered");
        writeSmallEvent();
        typeBettorOnTheRoster("BAKER-TOM");

        signalProgram(SIGTERM);
        // Time for the signal to come in: the box still waits, nothing saved.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(programRunning());
        activeBox("Bettors", "BAKER-TOM added");
        EXPECT_EQ(readFile("Bettors"), rosterLines({"SMITH-JOHN", "JONES-ANN"}));
        if (secondSignal)
            signalProgram(SIGTERM);
        else
            key(XK_Return);
        const Ending ending = waitForProgramEnd("the program to close after the box");
        step(secondSignal ? "ended by a second signal" : "closed after the box");

        expectClosedByItself(ending);
        expectBakerSaved();
    }
}

// The roster cannot be saved (a folder stands where its backup goes): the
// failure is reported as on leaving, and the program still ends, once the
// box is answered or, while it waits, at a second signal.
TEST_F(ProgramEnd, ARosterThatCannotBeSavedKeepsTheProgramOnlyUntilItsBoxIsAnsweredOrASecondSignal)
{
    for (const bool secondSignal : {false, true}) {
        SCOPED_TRACE(secondSignal ? "a second signal" : "the box answered");
        writeSmallEvent();
        std::filesystem::remove(dataFolder() + "/Bettorsbackup");
        std::filesystem::create_directory(dataFolder() + "/Bettorsbackup");
        addBettorOnTheRoster("BAKER-TOM");

        signalProgram(SIGTERM);
        activeBox("Bettorsbackup output");
        ASSERT_TRUE(programRunning()) << "the program ended before its failure was seen";
        if (secondSignal)
            signalProgram(SIGTERM);
        else
            key(XK_Return);
        const Ending ending = waitForProgramEnd(secondSignal ? "the program to end at the second signal"
                                                             : "the program to close once the box was answered");
        step(secondSignal ? "ended by a second signal" : "closed after the box");

        expectClosedByItself(ending);
        // The pair is written as one: neither file took the roster.
        EXPECT_EQ(readFile("Bettors"), rosterLines({"SMITH-JOHN", "JONES-ANN"}));
        std::filesystem::remove(dataFolder() + "/Bettorsbackup");
    }
}

}  // namespace
}  // namespace qv::display
