/*
 * Tests the network start and end: the role question, the master's name note or the satellite's
 * name box, the share's counter file updated under the share's lock, and the DataPath, NetworkPath
 * and NetworkMode state. NetworkModeTest queues each expected dialog in order on a fresh
 * ScriptedDialogs, and every test ends with verifyDone, so a missing, extra or reordered box fails
 * the test. startMaster and startSatellite queue the boxes a start shows before they call
 * startNetworkMode. EarlyEndTest runs one full master start and end in its SetUp and records the
 * state and counter, so each early end can be checked to leave them as they were. The failed-write
 * tests use forEachFailedStep to fail each file step in turn and check what is left.
 */
#include "transfer/network_mode.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/share_lock.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/screen.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/fault_steps.h"
#include "support/network_fixture.h"
#include "transfer/screens/network_handlers.h"

namespace qv::test {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// Share is what sharePath gives for "MASTER" (checked in SharePathTest), Local is the local data
// folder and Settings is the settings file inside it, which an end rewrites.
const QString Share = QStringLiteral("\\\\MASTER\\Qshare\\");
const QString Local = QStringLiteral("C:\\Quintavel\\");
const QString Settings = QStringLiteral("C:\\Quintavel\\Init");

// One counter record: the path in quotes, a comma, the name in quotes, a comma, the bare count and
// CRLF. The "count missing" and "count not a number" cases below are built by hand or by passing a
// quoted count.
QByteArray counterLine(const char* path, const char* name, const char* count)
{
    return QByteArray("\"") + path + "\",\"" + name + "\"," + count + "\r\n";
}
// The counter a master start leaves when there was none before, or when the count could not be
// used: this master's share and name with a count of 1.
const QByteArray MasterCounted = counterLine("\\\\MASTER\\Qshare\\", "MASTER", "1");

// DataPath, NetworkPath and NetworkMode together, to compare before and after.
struct NetworkState {
    QString dataPath;
    QString networkPath;
    FieldValue networkMode;

    // Reads all three fields from the global state at the moment of the call, so a snapshot taken
    // in SetUp stays fixed while the test changes the state.
    static NetworkState now()
    {
        const ProgramState& s = state();
        return NetworkState{s.DataPath, s.NetworkPath, s.NetworkMode};
    }
};

// NetworkMode must match by valueEquals and also by kind, so an expected empty FieldValue() and an
// expected number are held apart whatever valueEquals allows.
void expectState(const NetworkState& expected)
{
    const NetworkState actual = NetworkState::now();
    EXPECT_EQ(actual.dataPath, expected.dataPath);
    EXPECT_EQ(actual.networkPath, expected.networkPath);
    // The streamed text prints the actual NetworkMode only when the check fails.
    EXPECT_TRUE(valueEquals(actual.networkMode, expected.networkMode))
        << "NetworkMode " << actual.networkMode.toText().toStdString();
    EXPECT_EQ(actual.networkMode.kind(), expected.networkMode.kind());
}

class NetworkModeTest : public NetworkFixture {
protected:
    // Each test gets its own ScriptedDialogs, so expectations left by one test cannot be used up
    // by the next. The share lock's times are set before any start or end takes the lock.
    void SetUp() override
    {
        NetworkFixture::SetUp();
        dialogs_ = std::make_unique<platform::ScriptedDialogs>();
        ShareLock::setTimes(30, 60000);
    }

    // The dialogs go before the fixture's own teardown, the reverse of SetUp.
    void TearDown() override
    {
        dialogs_.reset();
        NetworkFixture::TearDown();
    }

    platform::ScriptedDialogs& dialogs() { return *dialogs_; }

    // The role question has an empty title. In these tests Yes starts as master, No as satellite,
    // and Cancel ends the start with no further box.
    void expectRoleQuestion(MsgAnswer answer)
    {
        dialogs().expectMessage(QString(), netmsg::IsMaster, MsgButtons::YesNoCancel, answer);
    }
    void expectOk(const QString& text, const QString& title = platform::programTitle())
    {
        dialogs().expectMessage(title, text, MsgButtons::OK, MsgAnswer::OK);
    }
    // proposed is the name the box is expected to be filled with; an empty answer ends the start
    // without a message (see CancelOrNoNameEndsTheStartWithoutAWord).
    void expectNameBox(const QString& answer, const QString& proposed = QString())
    {
        dialogs().expectInput(netmsg::InputTitle, netmsg::EnterMaster, answer, proposed);
    }

    // A master start that gets as far as the name note.
    std::optional<NetworkStart> startMaster(const std::function<QString()>& name = GetCompName)
    {
        // The note queued here uses platform::computerName(), while startNetworkMode asks the name
        // function. A test that passes a different name function therefore queues its own boxes
        // rather than calling this.
        expectRoleQuestion(MsgAnswer::Yes);
        expectOk(netmsg::masterNameMessage(platform::computerName()));
        return startNetworkMode(name);
    }
    std::optional<NetworkStart> startSatellite(const QString& typed, const QString& proposed = QString())
    {
        // The typed answer becomes the master name; the share path is built from it exactly as
        // typed.
        expectRoleQuestion(MsgAnswer::No);
        expectNameBox(typed, proposed);
        return startNetworkMode();
    }

    // Holds the share's lock as another computer would.
    void holdShareLock() { writeFile(shareFile(sharelock::FileName), "SAT2"); }

private:
    // Owned here and reset in TearDown; dialogs() dereferences it, so it is valid only between
    // SetUp and TearDown.
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;
};

// ------------------------------------------------------------------ start

TEST_F(NetworkModeTest, MasterStartCountsItselfInAndPointsTheDataFolderAtItsShare)
{
    const std::optional<NetworkStart> started = startMaster();
    dialogs().verifyDone();
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->role, NetworkRole::Master);
    EXPECT_EQ(started->masterName, QStringLiteral("MASTER"));
    EXPECT_EQ(networkCaption(started->role), QStringLiteral("Using networked files as master computer"));
    // A master start with no counter file writes a fresh one with a count of 1.
    EXPECT_EQ(readFile(shareFile(names::ShareCounter)), MasterCounted);
    // The master works on its share, so DataPath and NetworkPath both point there and NetworkMode
    // is 1.
    expectState({Share, Share, FieldValue::number(1)});
    // The lock is given back.
    EXPECT_FALSE(fileExists(shareFile(sharelock::FileName)));
}

// A satellite that went down in the middle of a replace or while it read
// the share's clock left its new file or its probe on the share. The share
// sheds those once it is this run's data folder; one younger than the
// lock's stale age may be a file another computer writes now, and stays.
TEST_F(NetworkModeTest, TheShareShedsTheLeftoversOfAComputerThatWentDown)
{
    // Four leftovers, each made old enough to pass the lock's stale age. Only the young replace
    // file written afterwards must survive.
    const QStringList left = {shareFile("Bets Race2.qvnew-a1B2c3"), shareFile("res.qvnew-QWERTY"),
                              shareFile("Qlock.1f2e3d-4242-3.probe"), shareFile("Qlock.9a-4242-4.gone")};
    for (const QString& path : left) {
        writeFile(path, "x");
        makeOld(path, 600);
    }
    const QString young = shareFile("Bettors.qvnew-x9Y8z7");
    writeFile(young, "being written");

    // The master start is what makes the share this run's data folder, and so it triggers the
    // clean-up.
    ASSERT_TRUE(startMaster().has_value());
    dialogs().verifyDone();

    for (const QString& path : left) EXPECT_FALSE(fileExists(path)) << path.toStdString();
    EXPECT_EQ(readFile(young), "being written");
    EXPECT_EQ(readFile(shareFile(names::ShareCounter)), MasterCounted);
}

TEST_F(NetworkModeTest, MasterStartAddsOneToWhateverCountTheCounterHolds)
{
    struct Case {
        const char* name;
        QByteArray before;  // "" = no counter file
        QByteArray after;
    };
    // Every count that cannot be used (missing, quoted text, 2.5, -1 or an empty file) restarts at
    // 1. "two joined" shows 2 becoming 3 and the old path and name being replaced by this
    // master's.
    const std::vector<Case> cases = {
        {"no counter file", "", MasterCounted},
        {"two joined", counterLine("\\\\OLD\\Qshare\\", "OLD", "2"), counterLine("\\\\MASTER\\Qshare\\", "MASTER", "3")},
        {"count missing", "\"\\\\MASTER\\Qshare\\\",\"MASTER\"\r\n", MasterCounted},
        {"count not a number", counterLine("\\\\MASTER\\Qshare\\", "MASTER", "\"x\""), MasterCounted},
        {"count not whole", counterLine("\\\\MASTER\\Qshare\\", "MASTER", "2.5"), MasterCounted},
        {"count below zero", counterLine("\\\\MASTER\\Qshare\\", "MASTER", "-1"), MasterCounted},
        {"empty file", "\r\n", MasterCounted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The state is reset on each pass, so the previous case's start does not leave DataPath on
        // the share; InitDrive and DataPath are put back to local.
        resetState();
        state().InitDrive = QStringLiteral("C:");
        state().DataPath = Local;
        // An empty before means the counter file is removed, so each case starts from exactly the
        // file it lists.
        if (c.before.isEmpty())
            QFile::remove(hostPath(shareFile(names::ShareCounter)));
        else
            writeFile(shareFile(names::ShareCounter), c.before);
        ASSERT_TRUE(startMaster().has_value());
        dialogs().verifyDone();
        EXPECT_EQ(readFile(shareFile(names::ShareCounter)), c.after);
    }
}

TEST_F(NetworkModeTest, EachStartOnEitherComputerCountsOneMoreAndAnEndOneLess)
{
    // Count trace: master start 1, satellite start 2, satellite end 1, master end 0.
    ASSERT_TRUE(startMaster().has_value());
    EXPECT_EQ(readFile(shareFile(names::ShareCounter)), MasterCounted);

    // Later calls act as the satellite computer, with its own state.
    useComputer(Satellite);
    // The share path is built from the name as typed and both are recorded.
    const std::optional<NetworkStart> started = startSatellite(QStringLiteral("master"));
    dialogs().verifyDone();
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->role, NetworkRole::Satellite);
    EXPECT_EQ(started->masterName, QStringLiteral("master"));
    EXPECT_EQ(networkCaption(started->role), QStringLiteral("Using networked files as satellite computer"));
    const QString typedShare = QStringLiteral("\\\\master\\Qshare\\");
    // The satellite rewrites the record with the lowercase name it typed, so the path and name
    // differ in case from the master's.
    EXPECT_EQ(readFile(shareFile(names::ShareCounter)), counterLine("\\\\master\\Qshare\\", "master", "2"));
    // A satellite works on the share but keeps NetworkMode at 0, unlike the master's 1.
    expectState({typedShare, typedShare, FieldValue::number(0)});
    // The name box stands at the left edge of the screen.
    ASSERT_TRUE(dialogs().lastInputPosition().has_value());
    EXPECT_EQ(dialogs().lastInputPosition()->x(), 0);

    // The satellite's end drops DataPath back to Local but keeps NetworkPath as the typed share,
    // which is where the next start looks.
    ASSERT_TRUE(endNetworkMode());
    // Path and name are kept as read.
    EXPECT_EQ(readFile(shareFile(names::ShareCounter)), counterLine("\\\\master\\Qshare\\", "master", "1"));
    expectState({Local, typedShare, FieldValue::number(0)});

    useComputer(Master);
    ASSERT_TRUE(endNetworkMode());
    // The master's end counts down to 0 and leaves the satellite's lowercase path and name in the
    // record.
    EXPECT_EQ(readFile(shareFile(names::ShareCounter)), counterLine("\\\\master\\Qshare\\", "master", "0"));
    // The master's own state still has the share it started with, so NetworkPath is Share, not the
    // typed path.
    expectState({Local, Share, FieldValue::number(0)});
    dialogs().verifyDone();
}

// With no counter on the share the typed name is refused as invalid; nothing is written and
// NetworkPath and NetworkMode stay empty.
TEST_F(NetworkModeTest, SatelliteBeforeAnyMasterStartIsAnInvalidNameAndChangesNothing)
{
    useComputer(Satellite);
    expectRoleQuestion(MsgAnswer::No);
    expectNameBox(QStringLiteral("MASTER"));
    expectOk(netmsg::InvalidMaster);
    EXPECT_FALSE(startNetworkMode().has_value());
    dialogs().verifyDone();
    EXPECT_FALSE(fileExists(shareFile(names::ShareCounter)));
    expectState({Local, QString(), FieldValue()});
}

// The box's proposed name comes from the name field of the counter on the satellite's last share.
// The counter is rewritten here with "Master" to show that this field is what is proposed.
TEST_F(NetworkModeTest, SatellitesNextStartProposesTheMasterNameOfItsLastShare)
{
    ASSERT_TRUE(startMaster().has_value());
    useComputer(Satellite);
    ASSERT_TRUE(startSatellite(QStringLiteral("MASTER"), QString()).has_value());
    ASSERT_TRUE(endNetworkMode());

    // The counter now names the master as the satellite typed it.
    writeFile(shareFile(names::ShareCounter), counterLine("\\\\MASTER\\Qshare\\", "Master", "1"));
    ASSERT_TRUE(startSatellite(QStringLiteral("MASTER"), QStringLiteral("Master")).has_value());
    dialogs().verifyDone();
    // The typed "MASTER" replaces the recorded name, and the count goes from 1 to 2.
    EXPECT_EQ(readFile(shareFile(names::ShareCounter)), counterLine("\\\\MASTER\\Qshare\\", "MASTER", "2"));
}

// ------------------------------------------------------------ early ends

// After a first start and its end: DataPath local, NetworkPath the share of
// that start. An early end must leave exactly this.
class EarlyEndTest : public NetworkModeTest {
protected:
    // One complete start and end, so NetworkPath holds the share and the counter its end count.
    // Every test of this class starts from here.
    void SetUp() override
    {
        NetworkModeTest::SetUp();
        ASSERT_TRUE(startMaster().has_value());
        ASSERT_TRUE(endNetworkMode());
        dialogs().verifyDone();
        // Recorded after the end, so each early end must leave the counter byte for byte as this.
        counterBefore_ = readFile(shareFile(names::ShareCounter));
        before_ = NetworkState::now();
        ASSERT_EQ(before_.networkPath, Share);
    }

    void expectNothingChanged()
    {
        dialogs().verifyDone();
        expectState(before_);
        EXPECT_EQ(readFile(shareFile(names::ShareCounter)), counterBefore_);
        // When another computer holds the lock, its lock file must stay, so the check that the
        // lock was given back is skipped.
        if (!lockHeldByOther_) {
            EXPECT_FALSE(fileExists(shareFile(sharelock::FileName))) << "the lock is given back";
        }
    }

    NetworkState before_;
    QByteArray counterBefore_;
    // Set by a test that writes the lock as another computer before it starts.
    bool lockHeldByOther_ = false;
};

TEST_F(EarlyEndTest, CancelOrNoNameEndsTheStartWithoutAWord)
{
    // Cancel on the role question ends the start with no other box.
    expectRoleQuestion(MsgAnswer::Cancel);
    EXPECT_FALSE(startNetworkMode().has_value());
    expectNothingChanged();

    expectRoleQuestion(MsgAnswer::No);
    // An empty answer in the name box also ends silently. The box proposes MASTER, taken from the
    // recorded share's counter.
    expectNameBox(QString(), QStringLiteral("MASTER"));
    EXPECT_FALSE(startNetworkMode().has_value());
    expectNothingChanged();
}

TEST_F(EarlyEndTest, NameThatIsNotAPlainComputerNameIsRefusedOnEitherRole)
{
    // A dot, a space, a forward slash and backslash climbs: none is a plain computer name.
    const std::vector<QString> names = {QStringLiteral("..\\x"), QStringLiteral("A.B"), QStringLiteral("a b"),
                                        QStringLiteral("MASTER/.."), QStringLiteral("MASTER\\Qshare\\..\\..")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        expectRoleQuestion(MsgAnswer::No);
        expectNameBox(name, QStringLiteral("MASTER"));
        expectOk(netmsg::InvalidMaster);
        EXPECT_FALSE(startNetworkMode().has_value());
        expectNothingChanged();

        // This computer's own name is held to the same rule, before its note.
        expectRoleQuestion(MsgAnswer::Yes);
        expectOk(netmsg::InvalidMaster);
        // As master, the name function's result is checked before the name note, so only the
        // InvalidMaster box appears.
        EXPECT_FALSE(startNetworkMode([&] { return name; }).has_value());
        expectNothingChanged();
    }
    // No name at all, or none from the system.
    expectRoleQuestion(MsgAnswer::Yes);
    expectOk(netmsg::InvalidMaster);
    EXPECT_FALSE(startNetworkMode([] { return QString(); }).has_value());
    expectNothingChanged();
    expectRoleQuestion(MsgAnswer::Yes);
    expectOk(netmsg::InvalidMaster);
    // A name function that throws is treated like an empty name: InvalidMaster and nothing
    // changed.
    EXPECT_FALSE(startNetworkMode([]() -> QString { throw RuntimeError(err::InvalidProcedureCall); }).has_value());
    expectNothingChanged();
}

TEST_F(EarlyEndTest, ShareThatIsNotThereEndsWithNetworkNotAvailable)
{
    // A master whose own share is not offered.
    expectRoleQuestion(MsgAnswer::Yes);
    // LONER gets its name note, but its share is not offered, so NotAvailable follows.
    expectOk(netmsg::masterNameMessage(QStringLiteral("LONER")));
    expectOk(netmsg::NotAvailable);
    EXPECT_FALSE(startNetworkMode([] { return QStringLiteral("LONER"); }).has_value());
    expectNothingChanged();

    // A satellite whose last share has gone.
    QDir(root() + QStringLiteral("/net/MASTER")).rename(QStringLiteral("Qshare"), QStringLiteral("gone"));
    expectRoleQuestion(MsgAnswer::No);
    // NotAvailable comes straight after the role question, with no name box, because the satellite
    // first checks its last share. The counter is not checked because it went with the folder.
    expectOk(netmsg::NotAvailable);
    EXPECT_FALSE(startNetworkMode().has_value());
    dialogs().verifyDone();
    expectState(before_);
}

TEST_F(EarlyEndTest, BusyShareLockEndsTheStartWithNothingWritten)
{
    // The lock file holds another computer's name, so neither role can take the lock.
    holdShareLock();
    lockHeldByOther_ = true;
    expectRoleQuestion(MsgAnswer::Yes);
    expectOk(netmsg::masterNameMessage(QStringLiteral("MASTER")));
    expectOk(sharelock::BusyMessage);
    EXPECT_FALSE(startNetworkMode().has_value());
    expectNothingChanged();

    useComputer(Satellite);
    // Taken again because the satellite computer's state differs from the master's.
    before_ = NetworkState::now();
    expectRoleQuestion(MsgAnswer::No);
    expectNameBox(QStringLiteral("MASTER"));
    expectOk(sharelock::BusyMessage);
    EXPECT_FALSE(startNetworkMode().has_value());
    expectNothingChanged();
    // The busy start must not remove or overwrite a lock it does not own.
    EXPECT_EQ(readFile(shareFile(sharelock::FileName)), "SAT2") << "another computer's lock is left alone";
}

// ------------------------------------------------------------------- end

TEST_F(NetworkModeTest, EndReturnsToTheLocalFolderAndRewritesTheSettings)
{
    // Fields set so that the settings line written by the end can be compared field by field.
    ProgramState& s = state();
    s.Banner = FieldValue::text(QStringLiteral("Derby Day"));
    s.ReceiptFontIndex = FieldValue::number(2);
    s.PrintReceipts = FieldValue::text(QStringLiteral("no"));
    s.RoundIndex = FieldValue::number(3);
    s.CurrentRace = FieldValue::number(4);
    s.InitReserved7 = FieldValue::number(7);
    s.MaxBets = FieldValue::number(200);
    s.MaxBettors = FieldValue::number(50);
    s.InitReserved14 = FieldValue::number(0);
    ASSERT_TRUE(startMaster().has_value());
    ASSERT_TRUE(endNetworkMode());
    // DataPath is written as the local folder, not the share, because the end has already switched
    // back.
    EXPECT_EQ(readFile(Settings), "\"Derby Day\",\"C:\\Quintavel\\\",2,\"no\",3,4,0.25,1,5,10,5,200,50,0\r\n");
    expectState({Local, Share, FieldValue::number(0)});
}

TEST_F(NetworkModeTest, EndWithoutACounterToReadStillReturnsToTheLocalFolder)
{
    struct Case {
        const char* name;
        QString dataPath;
        QByteArray counter;  // on the share; "" = none
    };
    // Each case sets NetworkMode to 1, removes Settings and leaves the counter missing, cut short
    // or not a number.
    const std::vector<Case> cases = {
        {"without a start", Local, ""},
        {"counter gone", Share, ""},
        {"counter cut short", Share, "\"\\\\MASTER\\Qshare\\\",\"MASTER\"\r\n"},
        {"count not a number", Share, counterLine("\\\\MASTER\\Qshare\\", "MASTER", "\"x\"")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // setDataPath is used rather than a direct assignment.
        setDataPath(state(), c.dataPath);
        state().NetworkMode = FieldValue::number(1);
        QFile::remove(hostPath(Settings));
        if (c.counter.isEmpty())
            QFile::remove(hostPath(shareFile(names::ShareCounter)));
        else
            writeFile(shareFile(names::ShareCounter), c.counter);
        EXPECT_TRUE(endNetworkMode());
        dialogs().verifyDone();
        // Whatever the counter holds, the end clears NetworkPath, sets NetworkMode to 0 and
        // returns to Local.
        expectState({Local, QString(), FieldValue::number(0)});
        // The settings are written again, starting with an empty banner and the local folder.
        EXPECT_TRUE(readFile(Settings).startsWith("\"\",\"C:\\Quintavel\\\","));
        // A counter it cannot read is left as found (readFile gives "<missing>" for an absent
        // file), and none is created in the local folder.
        EXPECT_EQ(readFile(shareFile(names::ShareCounter)), c.counter.isEmpty() ? "<missing>" : c.counter);
        EXPECT_FALSE(fileExists(Local + names::ShareCounter));
    }
}

TEST_F(NetworkModeTest, EndWaitsForABusyShareLockWithNothingChanged)
{
    // Here the lock is taken by another computer after a normal master start.
    ASSERT_TRUE(startMaster().has_value());
    holdShareLock();
    expectOk(sharelock::BusyMessage);
    // The end shows BusyMessage and returns false. The state stays on the share, the count stays 1
    // and Settings is never created.
    EXPECT_FALSE(endNetworkMode());
    dialogs().verifyDone();
    expectState({Share, Share, FieldValue::number(1)});
    EXPECT_EQ(readFile(shareFile(names::ShareCounter)), MasterCounted);
    EXPECT_FALSE(fileExists(Settings));
}

// ------------------------------------------------------- failed writes

TEST_F(NetworkModeTest, FailedCounterWriteOnAStartIsPassedOverAndLeavesTheOldCount)
{
    const QByteArray two = counterLine("\\\\MASTER\\Qshare\\", "MASTER", "2");
    std::optional<NetworkStart> started;
    // Reset, action, check: the first lambda rebuilds the same start before each failing step.
    forEachFailedStep(
        [&] {
            resetState();
            state().InitDrive = QStringLiteral("C:");
            state().DataPath = Local;
            writeFile(shareFile(names::ShareCounter), two);
            expectRoleQuestion(MsgAnswer::Yes);
            expectOk(netmsg::masterNameMessage(QStringLiteral("MASTER")));
        },
        [&] { started = startNetworkMode(); },
        [&](const FailedStep& failed, int thrown) {
            dialogs().verifyDone();
            // No exception may escape the start.
            EXPECT_EQ(thrown, 0);
            // The counter write is the only step made to fail. The start still succeeds with the
            // count left at 2 and the state switched to the share.
            EXPECT_EQ(failed.path, shareFile(names::ShareCounter));
            ASSERT_TRUE(started.has_value());
            EXPECT_EQ(readFile(shareFile(names::ShareCounter)), two);
            expectState({Share, Share, FieldValue::number(1)});
        });
}

TEST_F(NetworkModeTest, FailedStepOfAnEndLeavesEachFileWholeAndOnlyTheSettingsStopTheEnd)
{
    const QByteArray two = counterLine("\\\\MASTER\\Qshare\\", "MASTER", "2");
    const QByteArray oldSettings = "old\r\n";
    bool ended = false;
    forEachFailedStep(
        [&](const FailedStep* failing) {
            setDataPath(state(), Share);
            state().NetworkMode = FieldValue::number(1);
            // The file error box takes its title from this context, as queued above.
            setFileContext(QStringLiteral("last context"));
            writeFile(shareFile(names::ShareCounter), two);
            writeFile(Settings, oldSettings);
            if (failing && failing->path == Settings)
                expectOk(fileErrorText(RuntimeError(failing->error)), QStringLiteral("last context"));
        },
        [&] { ended = endNetworkMode(); },
        [&](const FailedStep& failed, int thrown) {
            dialogs().verifyDone();
            EXPECT_EQ(thrown, 0);
            // Either way the computer works on its own folder again.
            expectState({Local, QString(), FieldValue::number(0)});
            // A failed settings write makes the end return false, but the counter has already gone
            // down to 1 and the state is already local. A failed counter write leaves the count at
            // 2, while the end goes on and rewrites Settings.
            if (failed.path == Settings) {
                EXPECT_FALSE(ended);
                EXPECT_EQ(readFile(Settings), oldSettings);
                EXPECT_EQ(readFile(shareFile(names::ShareCounter)), counterLine("\\\\MASTER\\Qshare\\", "MASTER", "1"));
            } else {
                EXPECT_TRUE(ended);
                EXPECT_EQ(failed.path, shareFile(names::ShareCounter));
                EXPECT_EQ(readFile(shareFile(names::ShareCounter)), two);
                EXPECT_NE(readFile(Settings), oldSettings);
            }
        });
}

// --------------------------------------------------------------- pieces

TEST(SharePathTest, NameBetweenTwoBackslashesAndTheSharedFolder)
{
    // The master name is put between two leading backslashes and followed by the shared folder.
    EXPECT_EQ(sharePath(QStringLiteral("MASTER")), QStringLiteral("\\\\MASTER\\Qshare\\"));
    EXPECT_EQ(netmsg::masterNameMessage(QStringLiteral("PC1")),
              QStringLiteral("Master computer name is PC1 Make a note - you will need to enter this name on "
                             "satellite computers"));
}

}  // namespace
}  // namespace qv::test
