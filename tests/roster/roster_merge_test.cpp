/*
 * Tests how one computer's roster edits are merged into the shared bettor file and saved back.
 * mergeSharedRoster receives three rosters: the one this computer loaded, the one it now holds,
 * and the one just reread from the share. The pure merge cases run first. SharedRosterSaveTest
 * then puts two computers on one share; each loads the roster, which becomes its merge base. Each
 * test then drives saveRosterToShare through concurrent adds, a held lock, missing or oversized
 * files and failures at each write step.
 */
#include "roster/roster_merge.h"

#include <QFile>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/file_names.h"
#include "common/roster_file.h"
#include "common/share_lock.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "roster/roster.h"
#include "support/fault_steps.h"
#include "support/network_fixture.h"

namespace qv::test {
namespace {

using Roster = std::vector<std::pair<double, const char*>>;

// Converts (number, name) pairs into BettorRecord values in the same order, so rosters can be
// written as literals.
std::vector<BettorRecord> records(const Roster& roster)
{
    std::vector<BettorRecord> out;
    for (const auto& [number, name] : roster)
        out.push_back(BettorRecord{FieldValue::number(number), FieldValue::text(QString::fromLatin1(name))});
    return out;
}

// Joins each record's number and name, so a failing comparison prints whole rosters and checks
// order as well as content.
QString describe(const std::vector<BettorRecord>& roster)
{
    QStringList parts;
    for (const BettorRecord& r : roster) parts << r.number.toText() + u' ' + r.name.toText();
    return parts.join(QStringLiteral(", "));
}

// Builds share-file bytes: each entry becomes number, comma, quoted name and CRLF, e.g. {2, "A"}
// gives 2,"A" then CRLF.
QByteArray lines(const Roster& roster)
{
    QByteArray bytes;
    for (const auto& [number, name] : roster) bytes += QByteArray::number(number) + ",\"" + name + "\"\r\n";
    return bytes;
}

// The merge starts from reread, drops what this computer deleted and appends what it added. A
// clash moves the addition above every number seen. In "same numbers twice", 2 A and 3 C meet 2 B
// and 3 D, so they become 4 and 5. In the renumbered case, 7 A clashes and becomes 9, above this
// computer's own 8. In "empty file read back", 1 ANY was loaded but is missing from reread, so it
// counts as deleted elsewhere.
TEST(MergeSharedRosterTest, KeepsEveryOtherComputersBettorAndAddsOnlyThisComputersChanges)
{
    struct Case {
        const char* name;
        Roster loaded;
        Roster current;
        Roster reread;
        Roster merged;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {{1, "ANY"}, {2, "A"}}, {{1, "ANY"}, {2, "A"}}, {{1, "ANY"}, {2, "A"}},
         {{1, "ANY"}, {2, "A"}}},
        {"added here only", {{1, "ANY"}}, {{1, "ANY"}, {2, "A"}}, {{1, "ANY"}}, {{1, "ANY"}, {2, "A"}}},
        {"added elsewhere only", {{1, "ANY"}}, {{1, "ANY"}}, {{1, "ANY"}, {2, "B"}}, {{1, "ANY"}, {2, "B"}}},
        {"both took the same number", {{1, "ANY"}}, {{1, "ANY"}, {2, "A"}}, {{1, "ANY"}, {2, "B"}},
         {{1, "ANY"}, {2, "B"}, {3, "A"}}},
        {"both took the same numbers twice", {{1, "ANY"}}, {{1, "ANY"}, {2, "A"}, {3, "C"}},
         {{1, "ANY"}, {2, "B"}, {3, "D"}}, {{1, "ANY"}, {2, "B"}, {3, "D"}, {4, "A"}, {5, "C"}}},
        {"a number still free is kept", {{1, "ANY"}}, {{1, "ANY"}, {3, "A"}}, {{1, "ANY"}, {5, "B"}},
         {{1, "ANY"}, {5, "B"}, {3, "A"}}},
        // This computer's numbers were raised past the bet files: a new
        // number stays above them.
        {"renumbered above this computer's numbers", {{1, "ANY"}}, {{1, "ANY"}, {7, "A"}, {8, "C"}},
         {{1, "ANY"}, {7, "B"}}, {{1, "ANY"}, {7, "B"}, {9, "A"}, {8, "C"}}},
        {"deleted here", {{1, "ANY"}, {2, "A"}, {3, "B"}}, {{1, "ANY"}, {3, "B"}}, {{1, "ANY"}, {2, "A"}, {3, "B"}},
         {{1, "ANY"}, {3, "B"}}},
        {"deleted elsewhere", {{1, "ANY"}, {2, "A"}}, {{1, "ANY"}, {2, "A"}}, {{1, "ANY"}}, {{1, "ANY"}}},
        {"same name added on both", {{1, "ANY"}}, {{1, "ANY"}, {2, "A"}}, {{1, "ANY"}, {2, "A"}},
         {{1, "ANY"}, {2, "A"}}},
        {"same name added on both under other numbers", {{1, "ANY"}}, {{1, "ANY"}, {3, "A"}},
         {{1, "ANY"}, {2, "A"}}, {{1, "ANY"}, {2, "A"}}},
        // A save that failed after the live file was written: the bettors
        // already there are not added twice.
        {"saved before", {{1, "ANY"}}, {{1, "ANY"}, {2, "A"}}, {{1, "ANY"}, {2, "B"}, {3, "A"}},
         {{1, "ANY"}, {2, "B"}, {3, "A"}}},
        {"empty file read back", {{1, "ANY"}}, {{1, "ANY"}, {2, "A"}}, {}, {{2, "A"}}},
    };
    for (const Case& c : cases) {
        // Tags any failure with the case name.
        SCOPED_TRACE(c.name);
        const std::vector<BettorRecord> merged =
            mergeSharedRoster(records(c.loaded), records(c.current), records(c.reread));
        EXPECT_EQ(describe(merged), describe(records(c.merged)));
    }
}

// Reread holds 1e15, so the renumbered 2 A would need a number just past it; the merge must report
// Overflow instead.
TEST(MergeSharedRosterTest, NewNumberTooLargeToBeWrittenExactlyIsRefused)
{
    const std::vector<BettorRecord> loaded = records({{1, "ANY"}});
    const std::vector<BettorRecord> current = records({{1, "ANY"}, {2, "A"}});
    EXPECT_EQ(errorOf([&] { mergeSharedRoster(loaded, current, records({{2, "B"}, {1e15, "C"}})); }),
              err::Overflow);
    // A number of its own is kept however large.
    EXPECT_EQ(describe(mergeSharedRoster(loaded, records({{1, "ANY"}, {1e15, "A"}}), records({{1, "ANY"}}))),
              describe(records({{1, "ANY"}, {1e15, "A"}})));
}

// Two computers with their roster screens open on the master's share.
class SharedRosterSaveTest : public NetworkFixture {
protected:
    // Both share files start with bettors 1 and 2, and each computer loads them, so both merge
    // bases are equal.
    void SetUp() override
    {
        NetworkFixture::SetUp();
        ShareLock::setTimes(30, 60000);
        writeFile(shareFile(names::Bettors), lines({{1, "AnyBettor"}, {2, "SMITH-JOHN"}}));
        writeFile(shareFile(names::BettorsBackup), lines({{1, "AnyBettor"}, {2, "SMITH-JOHN"}}));
        for (Computer c : {Satellite, Master}) {
            useComputer(c);
            loadRosterFromShare();
        }
    }

    // What the roster screen's load does, and what it keeps.
    void loadRosterFromShare()
    {
        ProgramState& s = state();
        setDataPath(state(), shareFile());
        // The limit of 10 set here is what the oversized file in the third test runs past.
        s.MaxBettors = FieldValue::number(10);
        s.sizeBettorTables();
        ASSERT_TRUE(readRoster(state(), state()).isComplete());
        // Keeps what was read as this computer's merge base for every later save.
        loaded_[computer()] = recordsOfBettorRows(state());
    }

    // Saves this computer's rows, using its own loaded roster as the base.
    SharedRosterSave save() { return saveRosterToShare(state(), state(), loaded_[computer()]); }

    // One merge base per computer, indexed by computer().
    std::vector<BettorRecord> loaded_[2];
};

// The master saves first, writing 3 BROWN-ANN. The satellite had GREEN-BOB at 3 and WHITE-CY at 4.
// Its 3 is now taken, so GREEN-BOB moves to 5, above its own 4, and WHITE-CY keeps 4.
TEST_F(SharedRosterSaveTest, TwoComputersAddingAtOnceLoseNoneOfEachOthersBettors)
{
    useComputer(Master);
    placeBettor(state(), QStringLiteral("BROWN-ANN"));
    useComputer(Satellite);
    placeBettor(state(), QStringLiteral("GREEN-BOB"));
    placeBettor(state(), QStringLiteral("WHITE-CY"));

    useComputer(Master);
    EXPECT_EQ(save(), SharedRosterSave::Saved);
    useComputer(Satellite);
    EXPECT_EQ(save(), SharedRosterSave::Saved);

    // The satellite's 3 went to the master's bettor; its 4 is still free.
    const QByteArray expected =
        lines({{1, "AnyBettor"}, {2, "SMITH-JOHN"}, {3, "BROWN-ANN"}, {5, "GREEN-BOB"}, {4, "WHITE-CY"}});
    EXPECT_EQ(readFile(shareFile(names::Bettors)), expected);
    EXPECT_EQ(readFile(shareFile(names::BettorsBackup)), expected);
    // A finished save leaves no lock file behind.
    EXPECT_FALSE(fileExists(shareFile(sharelock::FileName)));
}

TEST_F(SharedRosterSaveTest, BusyLockWritesNothing)
{
    useComputer(Master);
    placeBettor(state(), QStringLiteral("BROWN-ANN"));
    // A lock file that another computer holds makes the save return Busy.
    writeFile(shareFile(sharelock::FileName), "SAT1");
    EXPECT_EQ(save(), SharedRosterSave::Busy);
    EXPECT_EQ(readFile(shareFile(names::Bettors)), lines({{1, "AnyBettor"}, {2, "SMITH-JOHN"}}));
    EXPECT_EQ(readFile(shareFile(names::BettorsBackup)), lines({{1, "AnyBettor"}, {2, "SMITH-JOHN"}}));
}

TEST_F(SharedRosterSaveTest, SharedRosterThatCannotBeReadOrHeldWritesNothing)
{
    useComputer(Master);
    placeBettor(state(), QStringLiteral("BROWN-ANN"));

    // With Bettors removed, the save fails at reading and names the input file. It must not create
    // the file.
    QFile::remove(hostPath(shareFile(names::Bettors)));
    EXPECT_EQ(errorOf([&] { save(); }), err::FileNotFound);
    EXPECT_EQ(fileContext(), QStringLiteral("Bettors input"));
    EXPECT_FALSE(fileExists(shareFile(names::Bettors)));

    // More bettors than the roster table holds.
    writeFile(shareFile(names::Bettors),
              lines({{1, "AnyBettor"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}, {6, "F"}, {7, "G"}, {8, "H"},
                     {9, "I"}, {10, "J"}}));
    EXPECT_EQ(errorOf([&] { save(); }), err::SubscriptOutOfRange);
    // The backup keeps its original two bettors after the failure.
    EXPECT_EQ(readFile(shareFile(names::BettorsBackup)), lines({{1, "AnyBettor"}, {2, "SMITH-JOHN"}}));
}

TEST_F(SharedRosterSaveTest, FailedStepOfTheSaveLeavesEachFileWholeAndNamesTheFile)
{
    const QByteArray before = lines({{1, "AnyBettor"}, {2, "SMITH-JOHN"}, {3, "BROWN-ANN"}});
    const QByteArray after = lines({{1, "AnyBettor"}, {2, "SMITH-JOHN"}, {3, "BROWN-ANN"}, {4, "GREEN-BOB"}});
    useComputer(Satellite);
    // The fixture loaded only bettors 1 and 2, but the share now holds 3 BROWN-ANN, so GREEN-BOB
    // is renumbered to 4.
    placeBettor(state(), QStringLiteral("GREEN-BOB"));  // number 3, taken by the master meanwhile
    // Resets both files before each attempt, runs the save, then checks the thrown error, the
    // named file and the unchanged contents.
    forEachFailedStep(
        [&] {
            writeFile(shareFile(names::Bettors), before);
            writeFile(shareFile(names::BettorsBackup), before);
        },
        [&] { EXPECT_EQ(save(), SharedRosterSave::Saved); },
        [&](const FailedStep& failed, int thrown) {
            // The error raised must be the one injected at that step.
            EXPECT_EQ(thrown, failed.error);
            EXPECT_FALSE(fileExists(shareFile(sharelock::FileName)));
            // A failed backup puts Bettors back: neither file has changed.
            EXPECT_EQ(fileContext(), failed.path == shareFile(names::Bettors)
                                               ? QStringLiteral("Bettors output")
                                               : QStringLiteral("Bettorsbackup output"));
            EXPECT_EQ(readFile(shareFile(names::Bettors)), before);
            EXPECT_EQ(readFile(shareFile(names::BettorsBackup)), before);
        });
    // Saved again after a failure, nobody is listed twice.
    writeFile(shareFile(names::Bettors), after);
    EXPECT_EQ(save(), SharedRosterSave::Saved);
    EXPECT_EQ(readFile(shareFile(names::Bettors)), after);
}

}  // namespace
}  // namespace qv::test
