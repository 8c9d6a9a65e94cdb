/*
 * Tests the roster file routines on a simulated drive. These routines read the Bettors file into
 * BettorTable and set NextBettor, copy rows out of the table, write the live roster and its
 * backup, and search every race's bets and exotic bets files for the highest bettor number. The
 * fixture sizes the roster to five rows before each test. Each test writes its input files under
 * C:\Quintavel and runs one routine against the shared program state. It then checks the table
 * rows, NextBettor, the error code, the file context left behind and that no file stays open.
 */
#include "common/roster_file.h"

#include <QDir>
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/files.h"
#include "support/drive_fixture.h"
#include "support/fault_steps.h"

namespace qv {
namespace {

using test::errorOf;

// Full paths of the live roster and its backup on the simulated drive. The tests write and read
// them directly to set up input and to check what the routines left behind.
const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");
const QString BettorsBackup = QStringLiteral("C:\\Quintavel\\Bettorsbackup");

// Builds a race file's path in the roster's folder from a base name and raceSuffix(race). For
// example, raceFile(names::Bets, 3) is the Bets file of race 3 under C:\Quintavel.
QString raceFile(const QString& base, int race)
{
    return QStringLiteral("C:\\Quintavel\\") + base + raceSuffix(race);
}

// Plain bet lines of bettors `from` to `to`, one a line.
QByteArray plainLines(int from, int to)
{
    QByteArray bytes;
    // Each line has four items with the bettor number first, so plainLines(1, 2) gives
    // "1,1,3,2\r\n2,1,3,2\r\n". When from is greater than to, the loop adds nothing and the result
    // is empty.
    for (int b = from; b <= to; ++b) bytes += QByteArray::number(b) + ",1,3,2\r\n";
    return bytes;
}

// Plain exotic bet lines of bettors `from` to `to`, one a line.
QByteArray exoticLines(int from, int to)
{
    QByteArray bytes;
    // Each line has six items with the bettor number in the sixth, so exoticLines(7, 7) gives
    // 4,5,0,"EX",2,7 followed by a line end.
    for (int b = from; b <= to; ++b) bytes += "4,5,0,\"EX\",2," + QByteArray::number(b) + "\r\n";
    return bytes;
}

// Fixture over DriveFixture that also sizes the roster tables. Every test starts with five bettor
// rows and ten bets unless it calls sizeRoster again.
class RosterFileTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        // Five rows are what the expected row lists of the tests count on, and what makes the
        // sixth record of the "more records than rows" cases overflow the table.
        sizeRoster(5);
    }

    // Sets MaxBets and MaxBettors, then calls sizeCapacityTables. The tests rely on that call to
    // give BettorTable as many rows as `bettors`.
    static void sizeRoster(int bettors)
    {
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(10);
        s.MaxBettors = FieldValue::number(bettors);
        s.sizeCapacityTables();
    }

    // Writes column 1 (the bettor number) and column 2 (the name) of one row straight into the
    // table, without any file. Passing a text FieldValue as the number models a text number.
    static void setRow(int row, const FieldValue& number, const QString& name)
    {
        state().BettorTable(row, 1) = number;
        state().BettorTable(row, 2) = FieldValue::text(name);
    }

    // "number name" of every row, "0 " for an empty one.
    static std::vector<QString> rows()
    {
        const Table2<FieldValue>& t = state().BettorTable;
        std::vector<QString> out;
        // Rows are numbered from 1, and each cell goes through toText. A row set to number 999
        // with no name therefore shows as "999 ".
        for (int row = 1; row <= t.rows(); ++row) out.push_back(t(row, 1).toText() + u' ' + t(row, 2).toText());
        return out;
    }
};

// For each case, reads a roster file with the given MissingRoster choice. It checks the status,
// how many rows are filled, each row's text, NextBettor, the file context, and whether the file
// exists afterwards.
TEST_F(RosterFileTest, ReadFillsRowsInFileOrderAndSetsNextBettorFromTheLastRecord)
{
    // `error` is 0 for a complete read. `records` is how many rows must be non-empty afterwards.
    // `fileAfter` set to "<missing>" means the file must not exist after the read.
    struct Case {
        const char* name;
        QByteArray file;  // "<missing>" for no file
        MissingRoster missing;
        int error;
        int records;
        std::vector<QString> rows;
        double nextBettor;
        QByteArray fileAfter;
    };
    // Five empty rows, matching the fixture's roster size.
    const std::vector<QString> none = {"0 ", "0 ", "0 ", "0 ", "0 "};
    // NextBettor comes from the last record read, not the highest. In "numbers with a gap" the
    // last record is 4, giving 5. In "numbers out of order" the last record is 3, giving 4
    // although 5 came first. Every failing case expects 1 and keeps only the rows read before the
    // failing record. For example, "abc" stops the read, so record 3 after it is never stored.
    const std::vector<Case> cases = {
        {"missing file is created empty", "<missing>", MissingRoster::Create, 0, 0, none, 1, ""},
        {"missing file may be an error", "<missing>", MissingRoster::Fail, err::FileNotFound, 0, none, 1, "<missing>"},
        {"empty file", "", MissingRoster::Create, 0, 0, none, 1, ""},
        {"numbers with a gap", "1,\"AnyBettor\"\r\n2,\"SMITH, JOHN\"\r\n4,\"JONES\"\r\n", MissingRoster::Create, 0, 3,
         {"1 AnyBettor", "2 SMITH, JOHN", "4 JONES", "0 ", "0 "}, 5, ""},
        {"numbers out of order: the last one counts", "5,\"A\"\r\n3,\"B\"\r\n", MissingRoster::Create, 0, 2,
         {"5 A", "3 B", "0 ", "0 ", "0 "}, 4, ""},
        {"file ending inside a record", "1,\"A\"\r\n2\r\n", MissingRoster::Create, err::InputPastEndOfFile, 1,
         {"1 A", "0 ", "0 ", "0 ", "0 "}, 1, ""},
        {"last name cut off by the end of the file", "1,\"A\"\r\n2,\"B", MissingRoster::Create,
         err::InputPastEndOfFile, 1, {"1 A", "0 ", "0 ", "0 ", "0 "}, 1, ""},
        {"bettor number too large to hold", "1,\"A\"\r\n1e999,\"B\"\r\n", MissingRoster::Create, err::Overflow, 1,
         {"1 A", "0 ", "0 ", "0 ", "0 "}, 1, ""},
        {"bettor number that is not a number", "1,\"A\"\r\nabc,\"B\"\r\n3,\"C\"\r\n", MissingRoster::Create,
         err::TypeMismatch, 1, {"1 A", "0 ", "0 ", "0 ", "0 "}, 1, ""},
        {"more records than rows",
         "1,\"A\"\r\n2,\"B\"\r\n3,\"C\"\r\n4,\"D\"\r\n5,\"E\"\r\n6,\"F\"\r\n", MissingRoster::Create,
         err::SubscriptOutOfRange, 5, {"1 A", "2 B", "3 C", "4 D", "5 E"}, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A missing file is modelled by writing nothing. The previous case's file was removed at
        // the end of its loop pass.
        if (c.file != "<missing>") writeFile(Bettors, c.file);
        // Left-overs of an earlier reader are emptied.
        setRow(5, FieldValue::number(77), QStringLiteral("OLD"));
        // Row 5 and NextBettor get values that no case expects. A read that left either of them
        // untouched would fail the checks below.
        state().NextBettor = 99;

        // Starts as complete so that a read that never assigns would show as success with error 0.
        LoadStatus read = LoadStatus::complete();
        // errorOf must give 0: the reader reports its failures only through the returned
        // LoadStatus, not by raising an error.
        EXPECT_EQ(errorOf([&] { read = readRoster(state(), state(), c.missing); }), 0);
        EXPECT_EQ(read.error(), c.error);
        // The status counts as complete exactly when its error code is 0.
        EXPECT_EQ(read.isComplete(), c.error == 0);
        int filled = 0;
        // Counts the rows that isEmptyRosterRow does not call empty. This must equal the number of
        // records the read stored.
        for (int row = 1; row <= state().BettorTable.rows(); ++row) filled += isEmptyRosterRow(state(), row) ? 0 : 1;
        EXPECT_EQ(filled, c.records);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(state().NextBettor, c.nextBettor);
        // The file context names the roster file and the input direction. It stays set after the
        // read, whether the file was present, missing or damaged.
        EXPECT_EQ(fileContext(), "Bettors input");
        // No handle may stay open, including after a read that failed midway.
        EXPECT_TRUE(platform::Files::openFiles().isEmpty());
        // With MissingRoster::Fail no file may be created. With Create, a missing file must end up
        // present and empty.
        if (c.fileAfter == "<missing>") {
            EXPECT_FALSE(fileExists(Bettors));
        } else if (c.file == "<missing>") {
            EXPECT_EQ(readFile(Bettors), "");
        }
        // Removes the roster so the next case starts without one, which the missing-file cases
        // need.
        if (fileExists(Bettors)) platform::Files::remove(Bettors);
    }
}

// A roster read over the one read before holds what a read into emptied
// rows would hold: each cell as the file gives it (a quoted text, a bare
// text, a number, an empty item), whatever the row held before, and every
// row after the last record read empty, whether the read ended at the end
// of the file or at a failure within a record.
TEST_F(RosterFileTest, ReadOverAnEarlierRosterKeepsNothingOfIt)
{
    // The earlier roster mixes kinds. It has quoted text names, a bare text name C, a quoted
    // number "4" that stays text, a quoted name "123" that stays text, and an empty quoted name.
    const QByteArray earlier = "1,\"AnyBettor\"\r\n2,\"B\"\r\n3,C\r\n\"4\",\"123\"\r\n5,\"\"\r\n";
    const struct {
        const char* name;
        QByteArray file;
    } cases[] = {
        {"the same roster", earlier},
        {"names changed, added and removed", "1,\"AnyBettor\"\r\n2,\"BB\"\r\n3,\"C\"\r\n"},
        {"kinds changed", "1,AnyBettor\r\n2,\r\n\"3\",\"C\"\r\n4,123\r\n5,\"B\"\r\n"},
        {"a shorter roster", "1,\"AnyBettor\"\r\n"},
        {"an empty file", ""},
        {"cut off after a bettor number", "1,\"AnyBettor\"\r\n2,\"B\"\r\n3"},
        {"cut off within a name", "1,\"AnyBettor\"\r\n2,\"B"},
        {"a bettor number that is no number", "1,\"AnyBettor\"\r\nX,\"B\"\r\n3,C\r\n"},
        {"a bettor number too large to hold", "1,\"AnyBettor\"\r\n1e999,\"B\"\r\n"},
        {"more records than rows", earlier + "6,\"F\"\r\n"},
        {"more records than rows, the last cut off", earlier + "6,\"F"},
    };
    // "number name" of every row with each cell's kind.
    const auto cells = [] {
        std::vector<QString> out;
        const Table2<FieldValue>& t = state().BettorTable;
        for (int row = 1; row <= t.rows(); ++row) {
            for (int col = 1; col <= 2; ++col) {
                const FieldValue& v = t(row, col);
                // The T, N or E prefix tells text, number and empty apart. Without it, "T4" and
                // "N4" would compare equal, since toText gives "4" for both.
                out.push_back((v.isText() ? u'T' : v.isNumber() ? u'N' : u'E') + v.toText());
            }
        }
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(Bettors, c.file);
        // The reference read goes into freshly sized rows. Its error, cells and NextBettor are
        // what the read over the earlier roster must reproduce.
        sizeRoster(5);
        const int freshError = readRoster(state(), state()).error();
        const std::vector<QString> fresh = cells();
        const double freshNext = state().NextBettor;

        writeFile(Bettors, earlier);
        // The earlier roster must load completely, so that the second read really starts from its
        // five filled rows.
        ASSERT_TRUE(readRoster(state(), state()).isComplete());
        writeFile(Bettors, c.file);
        // The same file read a second time, over the earlier rows, must fail with the same code as
        // the fresh read, or succeed as it did.
        EXPECT_EQ(readRoster(state(), state()).error(), freshError);
        EXPECT_EQ(cells(), fresh);
        EXPECT_EQ(state().NextBettor, freshNext);
    }
}

// A missing roster is started empty for a new event, but not while its
// backup still holds bettors: the save of the empty roster would overwrite
// the backup too.
TEST_F(RosterFileTest, MissingRosterIsStartedEmptyOnlyWhileItsBackupHoldsNoBettor)
{
    struct Case {
        const char* name;
        QByteArray backup;  // "<missing>" for no file
        int error;
    };
    // Blank lines and blanks hold no bettor, so a backup made only of them still lets the empty
    // roster be started.
    const std::vector<Case> cases = {
        {"no backup", "<missing>", 0},
        {"empty backup", "", 0},
        {"backup of blank lines", "\r\n  \r\n", 0},
        {"backup holding bettors", "1,\"AnyBettor\"\r\n2,\"SMITH, JOHN\"\r\n", err::FileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with neither file present, then writes the backup unless the case has
        // none.
        if (fileExists(Bettors)) platform::Files::remove(Bettors);
        if (fileExists(BettorsBackup)) platform::Files::remove(BettorsBackup);
        if (c.backup != "<missing>") writeFile(BettorsBackup, c.backup);

        // Only this result is checked through the status. A refusal gives FileNotFound, the same
        // code as a missing roster read with Fail.
        EXPECT_EQ(readRoster(state(), state(), MissingRoster::Create).error(), c.error);
        // When refused, no empty roster is created. The check compares against "<missing>" for a
        // file that must not exist.
        EXPECT_EQ(readFile(Bettors), c.error == 0 ? QByteArray("") : QByteArray("<missing>"));
        // The backup is left byte for byte as it was, in every case.
        EXPECT_EQ(readFile(BettorsBackup), c.backup);
        EXPECT_TRUE(platform::Files::openFiles().isEmpty());
    }
}

TEST_F(RosterFileTest, ItemsAreKeptAsReadAndTextNumbersCount)
{
    // The first record's number is quoted and stays text. The second record's name is a bare
    // number and stays a number. Only two records are read, so row 3 stays empty.
    writeFile(Bettors, "\"7\",\"A\"\r\n8,123\r\n");
    EXPECT_TRUE(readRoster(state(), state()).isComplete());
    EXPECT_TRUE(isEmptyRosterRow(state(), 3));
    EXPECT_TRUE(state().BettorTable(1, 1).isText());
    EXPECT_TRUE(state().BettorTable(2, 2).isNumber());
    // NextBettor is the last record's number plus one: 8 + 1 = 9.
    EXPECT_EQ(state().NextBettor, 9);
}

// Every list and sort takes its copy of the roster the same way: the rows as
// they stand, empty and deleted rows and text numbers included, never past
// the table.
TEST_F(RosterFileTest, TableRowsAreCopiedAsTheyStandUpToTheLastAsked)
{
    // The rows include a 999 with no name, a text number, a 0 with no name, and a plain bettor. A
    // copy must keep all five forms unchanged.
    setRow(1, FieldValue::number(1), QStringLiteral("AnyBettor"));
    setRow(2, FieldValue::number(999), QString());
    setRow(3, FieldValue::text(QStringLiteral("X")), QStringLiteral("TEXT NUMBER"));
    setRow(4, FieldValue::number(0), QString());
    setRow(5, FieldValue::number(5), QStringLiteral("SMITH"));

    const auto texts = [](const std::vector<BettorRecord>& rows) {
        std::vector<QString> out;
        for (const BettorRecord& r : rows) out.push_back(r.number.toText() + u' ' + r.name.toText());
        return out;
    };
    struct Case { int last; std::vector<QString> expected; };
    // last = 5 copies the whole table and 2 copies the first two rows. A last of 0 or below gives
    // an empty copy rather than an error.
    const std::vector<Case> cases = {
        {5, {"1 AnyBettor", "999 ", "X TEXT NUMBER", "0 ", "5 SMITH"}},
        {2, {"1 AnyBettor", "999 "}},
        {0, {}},
        {-3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        EXPECT_EQ(texts(bettorTableRows(state(), c.last)), c.expected);
    }
    // Index 2 is row 3, whose number was set as text. The copy keeps it as text rather than
    // turning it into a number.
    EXPECT_TRUE(bettorTableRows(state(), 3)[2].number.isText());
    // Asking for row 6 of a five-row table raises SubscriptOutOfRange instead of returning a
    // shorter copy.
    EXPECT_EQ(errorOf([] { bettorTableRows(state(), 6); }), err::SubscriptOutOfRange);
}

// Two copies of the roster that pick different rows: the bettor rows of the
// whole table (what the Bettors file gets), and every row in use, empty and
// deleted ones included, up to MaxBettors but never past the table (what the
// refund lists and the bettor listing scan).
TEST_F(RosterFileTest, BettorRowsAndRowsInUsePickTheirOwnRows)
{
    setRow(1, FieldValue::number(1), QStringLiteral("AnyBettor"));
    setRow(2, FieldValue::number(999), QString());  // deleted during the visit
    setRow(3, FieldValue::number(999), QStringLiteral("NINES"));  // a bettor numbered 999
    // row 4 empty
    setRow(5, FieldValue::text(QStringLiteral("5")), QStringLiteral("SMITH"));

    std::vector<QString> bettorRows;
    for (const BettorRecord& r : recordsOfBettorRows(state()))
        bettorRows.push_back(r.number.toText() + u' ' + r.name.toText());
    const std::vector<QString> allBettors = {"1 AnyBettor", "999 NINES", "5 SMITH"};
    // The bettor rows drop row 2 (999 with no name) and the empty row 4. They keep row 3's 999
    // because it has a name, and they keep row 5's text number as text.
    EXPECT_EQ(bettorRows, allBettors);

    struct Case { int maxBettors; std::vector<BettorEntry> expected; };
    // Entries are number and name pairs. MaxBettors 3 cuts the scan to rows 1 to 3. MaxBettors 9
    // runs past the five-row table and stops at its end. Row 5's text "5" comes out as the number
    // 5.
    const std::vector<Case> cases = {
        {3, {{1, "AnyBettor"}, {999, ""}, {999, "NINES"}}},
        {5, {{1, "AnyBettor"}, {999, ""}, {999, "NINES"}, {0, ""}, {5, "SMITH"}}},
        {9, {{1, "AnyBettor"}, {999, ""}, {999, "NINES"}, {0, ""}, {5, "SMITH"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxBettors);
        state().MaxBettors = FieldValue::number(c.maxBettors);
        // Rows in use keep the deleted row 2 and the empty row 4, which the bettor rows leave out.
        EXPECT_EQ(entriesOfRowsInUse(state(), state()), c.expected);
        // MaxBettors leaves the bettor rows as they are.
        EXPECT_EQ(recordsOfBettorRows(state()).size(), allBettors.size());
    }

    // A row in use whose number is not a number fails the entries.
    setRow(4, FieldValue::text(QStringLiteral("X")), QStringLiteral("TEXT NUMBER"));
    state().MaxBettors = FieldValue::number(5);
    // A text number that holds no number, in a scanned row, raises TypeMismatch from the entries.
    EXPECT_EQ(errorOf([] { (void)entriesOfRowsInUse(state(), state()); }), err::TypeMismatch);
}

TEST_F(RosterFileTest, PairHoldsTheBettorRowsInRowOrderLiveFileFirst)
{
    setRow(1, FieldValue::number(1), QStringLiteral("AnyBettor"));
    setRow(2, FieldValue::number(999), QString());  // deleted during the visit
    setRow(3, FieldValue::number(999), QStringLiteral("NINES"));  // a bettor numbered 999
    // row 4 empty
    setRow(5, FieldValue::text(QStringLiteral("5")), QStringLiteral("SMITH, JOHN"));

    // Writes the same bettor rows to the live file and to the backup.
    writeRosterPair(state(), state());

    // Row 2 (999 with no name) and empty row 4 are left out. Names are quoted, so the comma in
    // SMITH, JOHN stays inside the name. Row 5's text "5" is written bare, as 5.
    const QByteArray expected = "1,\"AnyBettor\"\r\n999,\"NINES\"\r\n5,\"SMITH, JOHN\"\r\n";
    EXPECT_EQ(readFile(Bettors), expected);
    EXPECT_EQ(readFile(BettorsBackup), expected);
    // The context is left at the backup's output, the last file written.
    EXPECT_EQ(fileContext(), "Bettorsbackup output");
}

TEST_F(RosterFileTest, FailedWriteStopsWithTheContextOfItsFile)
{
    // One filled row, so each write has a record to put out.
    setRow(1, FieldValue::number(1), QStringLiteral("AnyBettor"));
    struct Case {
        const char* folder;
        QString context;
        QByteArray live;
    };
    const std::vector<Case> cases = {
        // A backup that cannot even be counted stops the pair before its
        // live file is written.
        {"Bettors", "Bettors output", "<missing>"},
        {"Bettorsbackup", "Bettorsbackup output", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        // A folder in place of the file cannot be written.
        makeFolder(QStringLiteral("C:\\Quintavel\\") + c.folder);
        EXPECT_EQ(errorOf([] { writeRosterPair(state(), state()); }), err::PathFileAccessError);
        // The context names the file whose write failed, so the error points at that file.
        EXPECT_EQ(fileContext(), c.context);
        // In both cases no live roster file is left behind.
        EXPECT_EQ(readFile(Bettors), c.live);
        EXPECT_TRUE(platform::Files::openFiles().isEmpty());
        // The blocking folder is removed through its host path, and any live roster with it, so
        // the next case starts clear.
        QDir(hostPath(QStringLiteral("C:\\Quintavel\\") + c.folder)).removeRecursively();
        if (fileExists(Bettors)) platform::Files::remove(Bettors);
    }
}

// A save that fails at any step (a full disk, a rename refused) leaves each
// file of the pair either as it was or with the new roster, never short.
TEST_F(RosterFileTest, FailedStepOfASaveCostsNeitherFileARecord)
{
    // A finished save adds DOE, JANE as the third record of each file. A file that is neither the
    // old roster nor the saved one would be a short write.
    const QByteArray old = "1,\"AnyBettor\"\r\n2,\"SMITH, JOHN\"\r\n";
    const QByteArray saved = old + "3,\"DOE, JANE\"\r\n";
    // forEachFailedStep takes a setup, the action and a check. The check receives the step that
    // failed and the error raised. The setup restores both files and the table, so every failed
    // step starts from the same state.
    test::forEachFailedStep(
        [&] {
            writeFile(Bettors, old);
            writeFile(BettorsBackup, old);
            setRow(1, FieldValue::number(1), QStringLiteral("AnyBettor"));
            setRow(2, FieldValue::number(2), QStringLiteral("SMITH, JOHN"));
            setRow(3, FieldValue::number(3), QStringLiteral("DOE, JANE"));
        },
        [] { writeRosterPair(state(), state()); },
        [&](const test::FailedStep&, int error) {
            // Each failed step must surface as an error rather than a silent partial save.
            EXPECT_NE(error, 0);
            for (const QString& path : {Bettors, BettorsBackup}) {
                const QByteArray now = readFile(path);
                EXPECT_TRUE(now == old || now == saved) << path.toStdString() << ": " << now.toStdString();
            }
            // Exactly the two roster files remain in the folder after every failed step.
            EXPECT_EQ(QDir(hostPath(QStringLiteral("C:\\Quintavel"))).entryList(QDir::Files).size(), 2)
                << "no temporary file is left";
        });
}

// A race's bets or exotic bets file (or a backup) and what it holds.
struct BetFile {
    QString base;
    int race;
    // Written to the file exactly as given, line ends included.
    QByteArray bytes;
};

TEST_F(RosterFileTest, HighestBettorOfTheBetFilesOfEveryRace)
{
    struct Case {
        const char* name;
        std::vector<BetFile> files;
        double highest;
    };
    // A plain bet's bettor is its first item and an exotic bet's is its sixth. In "records are
    // counted across line ends", the exotic record 1,2,0 / "EX",2,30 spans two lines and its sixth
    // item, 30, is the bettor. With no files the result is 0, so 0 is the lowest value the search
    // returns.
    const std::vector<Case> cases = {
        {"no files", {}, 0},
        {"empty files", {{names::Bets, 1, ""}, {names::Multibets, 1, ""}}, 0},
        {"bets: item 1", {{names::Bets, 12, "7,1,1,2\r\n3,21,3,40\r\n"}}, 7},
        {"exotic bets: item 6, not the posts", {{names::Multibets, 2, "20,21,19,\"T\",2,17\r\n3,5,0,\"EX\",2,4\r\n"}}, 17},
        {"highest across races and kinds",
         {{names::Bets, 1, "9,1,1,2\r\n"}, {names::Bets, 10, "12,1,1,2\r\n"}, {names::Multibets, 5, "1,2,0,\"EX\",1,11\r\n"}},
         12},
        {"backups are not searched", {{names::BetsBackup, 3, "50,1,1,2\r\n"}, {names::MultibetsBackup, 3, "1,2,0,\"Q\",2,60\r\n"}}, 0},
        {"a text that holds a number counts, other texts do not",
         {{names::Bets, 4, "\"8\",1,1,2\r\nabc,1,1,2\r\n"}}, 8},
        {"a short last record still gives its bettor", {{names::Bets, 6, "2,1,1,2\r\n15,1\r\n"}}, 15},
        {"records are counted across line ends", {{names::Multibets, 7, "1,2,0\r\n\"EX\",2,30\r\n"}}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const BetFile& f : c.files) writeFile(raceFile(f.base, f.race), f.bytes);
        // Starts at -1 so a search that never assigns would fail every case, including those
        // expecting 0.
        double highest = -1;
        EXPECT_EQ(errorOf([&] { highest = highestBettorInBetFiles(state()); }), 0);
        EXPECT_EQ(highest, c.highest);
        // The search leaves its own context, "Bettor numbers input", whatever files it read.
        EXPECT_EQ(fileContext(), "Bettor numbers input");
        EXPECT_TRUE(platform::Files::openFiles().isEmpty());
        // Files are removed so the next case sees only its own.
        for (const BetFile& f : c.files) platform::Files::remove(raceFile(f.base, f.race));
    }
}

// The search reads the items exactly as the record reader takes them, so a
// file written oddly, or damaged, gives the same number however it is read.
TEST_F(RosterFileTest, HighestBettorTakesEachItemAsTheRecordReaderDoes)
{
    struct Case {
        const char* name;
        std::vector<BetFile> files;
        int error;
        double highest;  // when no error
    };
    // The search returns infinity for a quoted number beyond a double's range.
    const double inf = std::numeric_limits<double>::infinity();
    // "decimals, a plus sign and an exponent" reads 2.5, 3 and 1e1 = 10, giving 10. A trailing
    // comma in "5,1,1,2," shifts the records: the items form [5,1,1,2], [empty,7,1,1], [2,9,1,1],
    // [2]. Their bettors are 5, empty, 2 and 2, so the result is 5. Negative numbers do not go
    // below the 0 floor.
    const std::vector<Case> cases = {
        {"blank lines, blanks and tabs around items, an end-of-file mark",
         {{names::Bets, 1, "\r\n  \r\n 4 , 1,1,2 \r\n\r\n\t6\t,1,1,2\r\n\x1a"}}, 0, 6},
        {"lines ended by a line feed or a carriage return alone",
         {{names::Bets, 1, "3,1,1,2\n11,1,1,2\n"}, {names::Bets, 2, "4,1,1,2\r19,1,1,2\r"}}, 0, 19},
        {"decimals, a plus sign and an exponent", {{names::Bets, 1, "2.5,1,1,2\r\n+3,1,1,2\r\n1e1,1,1,2\r\n"}}, 0, 10},
        {"a fraction above every whole number", {{names::Bets, 1, "7,1,1,2\r\n7.25,1,1,2\r\n"}}, 0, 7.25},
        {"negative numbers only", {{names::Bets, 1, "-5,1,1,2\r\n-0,1,1,2\r\n"}}, 0, 0},
        {"more digits than a double holds", {{names::Bets, 1, "1234567890123456789,1,1,2\r\n"}}, 0,
         1234567890123456789.0},
        {"empty items, empty quotes and texts are passed over",
         {{names::Bets, 1, ",1,1,2\r\n\"\",1,1,2\r\nN/A,1,1,2\r\n0x1F,1,1,2\r\n5e,1,1,2\r\n3,1,1,2\r\n"}}, 0, 3},
        {"a quoted number with blanks inside its quotes", {{names::Bets, 1, "\" 21 \",1,1,2\r\n"}}, 0, 21},
        {"text after a closing quote is dropped", {{names::Bets, 1, "\"14\"x,1,1,2\r\n"}}, 0, 14},
        {"a text in an exotic bet's bettor item", {{names::Multibets, 3, "1,2,3,\"TRI\",2,ABC\r\n"}}, 0, 0},
        {"a comma at a line's end shifts the items after it",
         {{names::Bets, 1, "5,1,1,2,\r\n7,1,1,2\r\n9,1,1,2\r\n"}}, 0, 5},
        {"a quote the end of the file cuts off ends that file only",
         {{names::Bets, 1, "12,1,1,2\r\n\"30,1,1,2\r\n"}, {names::Bets, 2, "8,1,1,2\r\n"}}, 0, 12},
        {"a quoted number beyond range counts as infinity",
         {{names::Multibets, 4, "1,2,0,\"EX\",2,\"1e999\"\r\n"}}, 0, inf},
        {"a quoted number beyond range in another item is passed over",
         {{names::Bets, 5, "6,\"1e999\",1,2\r\n"}}, 0, 6},
        {"a bare number beyond range in any item is error 6",
         {{names::Bets, 1, "2,1,1,2\r\n"}, {names::Bets, 5, "6,1e999,1,2\r\n"}}, err::Overflow, 0},
        {"a bare bettor number beyond range is error 6",
         {{names::Multibets, 8, "1,2,0,\"EX\",2,9e999\r\n"}}, err::Overflow, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const BetFile& f : c.files) writeFile(raceFile(f.base, f.race), f.bytes);
        double highest = -1;
        // Unlike readRoster, the search raises its failures, and errorOf catches them as codes.
        const int error = errorOf([&] { highest = highestBettorInBetFiles(state()); });
        EXPECT_EQ(error, c.error);
        // After an error the result is never assigned, so only the code is checked.
        if (c.error == 0) {
            EXPECT_EQ(highest, c.highest);
        }
        EXPECT_EQ(fileContext(), "Bettor numbers input");
        EXPECT_TRUE(platform::Files::openFiles().isEmpty());
        for (const BetFile& f : c.files) platform::Files::remove(raceFile(f.base, f.race));
    }
}

// Odd records among many plain ones: the search takes every record from
// where the one before it ended, a plain line or not, so a record cut short
// or run long shifts the items of every record after it, in the middle of a
// line too.
TEST_F(RosterFileTest, HighestBettorFollowsOddRecordsAmongPlainOnes)
{
    struct Case {
        const char* name;
        QString base;
        QByteArray bytes;
        int error;
        double highest;  // when no error
    };
    // In "a record across a line end and a line with two records", 60,1 and 3,2 form one record
    // over a line end. 61,1,3,2,62,1,3,2 are two records on one line, so the result is 62. An
    // end-of-file mark in the middle does not end the search: the records after it give 81. A
    // cut-off quote yields no bettor, leaving 50.
    const std::vector<Case> cases = {
        {"plain lines", names::Bets, plainLines(1, 300), 0, 300},
        // After the short line each record begins with a line's last two
        // items: its bettor is 3.
        {"a short line shifts the rest", names::Bets, plainLines(1, 100) + "150,1\r\n" + plainLines(200, 300), 0, 150},
        // A long line's extra items begin the records after it.
        // Its extra items begin the records after it: their bettors are 3.
        {"a long line shifts the rest", names::Bets, plainLines(1, 50) + "5,1,3,2,77,9\r\n" + plainLines(400, 500), 0,
         77},
        {"a long line whose extra items end a record", names::Bets, plainLines(1, 10) + "5,1,3,2,77,9,3,4\r\n" + plainLines(20, 30),
         0, 77},
        {"a record across a line end and a line with two records", names::Bets,
         plainLines(1, 10) + "60,1\r\n3,2\r\n61,1,3,2,62,1,3,2\r\n" + plainLines(11, 20), 0, 62},
        {"blanks around one item in the middle", names::Bets, plainLines(1, 50) + " 90 ,1,3,2\r\n" + plainLines(51, 60), 0,
         90},
        {"a quoted bettor in the middle", names::Bets, plainLines(1, 50) + "\"95\",1,3,2\r\n" + plainLines(51, 60), 0, 95},
        {"an empty item in the middle", names::Bets, plainLines(1, 50) + "70,,3,2\r\n" + plainLines(51, 60), 0, 70},
        {"a blank line and an end-of-file mark in the middle", names::Bets,
         plainLines(1, 50) + "\r\n \r\n" + plainLines(51, 60) + "\x1a" + plainLines(80, 81), 0, 81},
        {"a bare number beyond range after plain lines", names::Bets, plainLines(1, 50) + "7,1e999,3,2\r\n" + plainLines(51, 60),
         err::Overflow, 0},
        {"sixteen digits in an item another reads", names::Bets,
         plainLines(1, 50) + "7,1234567890123456,3,2\r\n" + plainLines(51, 60), 0, 60},
        {"a quote the end cuts off after plain lines", names::Bets, plainLines(1, 50) + "\"99,1,3,2\r\n", 0, 50},
        {"a short last line after plain lines", names::Bets, plainLines(1, 50) + "98,1\r\n", 0, 98},
        {"a last line without its line end", names::Bets, plainLines(1, 50) + "97,1,3,2", 0, 97},
        {"exotic bets: plain lines", names::Multibets, exoticLines(1, 300), 0, 300},
        {"exotic bets: a comma inside a type", names::Multibets,
         exoticLines(1, 50) + "4,5,0,\"E,X\",2,88\r\n" + exoticLines(51, 60), 0, 88},
        {"exotic bets: a type across a line end", names::Multibets,
         exoticLines(1, 50) + "4,5,0,\"E\r\nX\",2,88\r\n" + exoticLines(51, 60), 0, 88},
        {"exotic bets: a text after a type's closing quote", names::Multibets,
         exoticLines(1, 50) + "4,5,0,\"EX\" x,2,89\r\n" + exoticLines(51, 60), 0, 89},
        // Records a whole look at their bytes takes, or leaves to the item
        // by item look, next to records it takes.
        {"a sixteen-digit bettor after plain lines", names::Bets,
         plainLines(1, 50) + "1234567890123456,1,3,2\r\n" + plainLines(51, 60), 0, 1234567890123456.0},
        {"fifteen digits with a minus and a point in an item", names::Bets,
         plainLines(1, 50) + "7,-1234567.12345678,3,2\r\n" + plainLines(51, 60), 0, 60},
        {"a fifteen-digit bettor with a point", names::Bets,
         plainLines(1, 50) + "1234567.12345678,1,3,2\r\n" + plainLines(51, 60), 0, 1234567.12345678},
        {"a blank inside a record", names::Bets, plainLines(1, 50) + "94 ,1,3,2\r\n" + plainLines(51, 60), 0, 94},
        {"a carriage return alone ends a line", names::Bets,
         plainLines(1, 50) + "91,1,3,2\r92,1,3,2\r\n" + plainLines(51, 60), 0, 92},
        {"a line feed alone ends a line", names::Bets,
         plainLines(1, 50) + "91,1,3,2\n93,1,3,2\n" + plainLines(51, 60), 0, 93},
        {"two points in a bettor: not a number", names::Bets, plainLines(1, 50) + "93.1.2,1,3,2\r\n" + plainLines(51, 60), 0, 60},
        {"a minus inside a bettor: not a number", names::Bets, plainLines(1, 50) + "96-4,1,3,2\r\n" + plainLines(51, 60), 0, 60},
        {"a minus, a point or both alone in an item", names::Bets,
         plainLines(1, 50) + "71,-,3,2\r\n72,.,3,2\r\n73,1,-.,2\r\n74,1,3,-.5\r\n" + plainLines(51, 60), 0, 74},
        {"a quote in a plain bet's item", names::Bets, plainLines(1, 50) + "75,\"1\",3,2\r\n" + plainLines(51, 60), 0,
         75},
        {"a line far longer than the usual", names::Bets,
         plainLines(1, 50) + "76,1,3,2000000000000.000000000000000000000000000\r\n" + plainLines(51, 60), 0, 76},
        {"a line of many short items", names::Bets, plainLines(1, 50) + "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r\n" +
         plainLines(51, 60), 0, 60},
        {"a letter and a control byte in an item", names::Bets,
         plainLines(1, 50) + "77,1,3,2x\r\n78,1,\x01,2\r\n" + plainLines(51, 60), 0, 78},
        {"a byte above the ASCII digits' range", names::Bets,
         plainLines(1, 50) + "79,1,\xb3,2\r\n" + plainLines(51, 60), 0, 79},
        {"a file of fewer than sixteen bytes", names::Bets, "5,1,3,2\r\n6,1,3\r\n", 0, 6},
        {"a part record at the end names no bettor", names::Bets, "5,1,3,2\r\n6,1,3", 0, 5},
        {"a last line without its line end after many", names::Bets, plainLines(1, 300) + "297,1,3,2", 0, 300},
        {"exotic bets: an empty type and a lone quote", names::Multibets,
         exoticLines(1, 50) + "4,5,0,\"\",2,83\r\n4,5,0,\",2,84\r\n" + exoticLines(51, 60), 0, 83},
        {"exotic bets: a quoted bettor", names::Multibets,
         exoticLines(1, 50) + "4,5,0,\"EX\",2,\"87\"\r\n" + exoticLines(51, 60), 0, 87},
        {"exotic bets: a type with a quote inside", names::Multibets,
         exoticLines(1, 50) + "4,5,0,\"E\"X\",2,86\r\n" + exoticLines(51, 60), 0, 86},
        {"exotic bets: a sixteen-digit bettor", names::Multibets,
         exoticLines(1, 50) + "4,5,0,\"EX\",2,1234567890123456\r\n" + exoticLines(51, 60), 0, 1234567890123456.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses race 3. The file is removed after each case so only one file is read at
        // a time.
        writeFile(raceFile(c.base, 3), c.bytes);
        double highest = -1;
        const int error = errorOf([&] { highest = highestBettorInBetFiles(state()); });
        EXPECT_EQ(error, c.error);
        if (c.error == 0) {
            EXPECT_EQ(highest, c.highest);
        }
        EXPECT_TRUE(platform::Files::openFiles().isEmpty());
        platform::Files::remove(raceFile(c.base, 3));
    }
}

// The items the search passes over among plain lines, of every length and
// shape a number comes in: each ends where the record reader ends it, so the
// bettor after it is found.
TEST_F(RosterFileTest, HighestBettorPassesOverItemsOfEveryShape)
{
    struct Case {
        const char* name;
        QByteArray line;  // between plain lines of bettors 1 to 50 and 51 to 60
        double highest;
    };
    // Each odd item sits outside the bettor position. Its line's bettor, 70 to 85, is above the
    // plain lines' 60, so the result shows that the search stepped past the item.
    const std::vector<Case> betCases = {
        {"one digit", "70,1,3,2\r\n", 70},
        {"seven digits", "71,1234567,3,2\r\n", 71},
        {"eight digits", "72,12345678,3,2\r\n", 72},
        {"seven digits and a fraction", "73,1234567.5,3,2\r\n", 73},
        {"fifteen digits", "74,123456789012345,3,2\r\n", 74},
        {"fifteen digits with a point among them", "75,12345678.9012345,3,2\r\n", 75},
        {"a minus sign", "76,-12,3,-2\r\n", 76},
        {"a minus sign alone", "77,-,3,2\r\n", 77},
        {"a point after the digits", "78,5.,3,2\r\n", 78},
        {"a point before the digits", "79,.5,3,2\r\n", 79},
        {"a point alone", "80,.,3,2\r\n", 80},
        {"two points", "81,1.2.3,3,2\r\n", 81},
        {"a letter after the digits", "82,12a,3,2\r\n", 82},
        {"a blank after the digits", "83,12 ,3,2\r\n", 83},
        {"a last item of seven digits", "84,1,3,1234567\r\n", 84},
        {"a last item of seven digits and a point", "85,1,3,1234567.\r\n", 85},
    };
    for (const Case& c : betCases) {
        SCOPED_TRACE(c.name);
        writeFile(raceFile(names::Bets, 3), plainLines(1, 50) + c.line + plainLines(51, 60));
        double highest = -1;
        EXPECT_EQ(errorOf([&] { highest = highestBettorInBetFiles(state()); }), 0);
        EXPECT_EQ(highest, c.highest);
        platform::Files::remove(raceFile(names::Bets, 3));
    }
    // Here the odd items sit in the posts and the amount, and each line's bettor is 90 to 93.
    const std::vector<Case> exoticCases = {
        {"posts of seven digits", "1234567,7654321,1,\"EX\",2,90\r\n", 90},
        {"posts of eight digits", "12345678,1,0,\"EX\",2,91\r\n", 91},
        {"an amount of seven digits and a fraction", "4,5,0,\"EX\",1234567.25,92\r\n", 92},
        {"a minus sign alone as a post", "-,5,0,\"EX\",2,93\r\n", 93},
    };
    for (const Case& c : exoticCases) {
        SCOPED_TRACE(c.name);
        writeFile(raceFile(names::Multibets, 3), exoticLines(1, 50) + c.line + exoticLines(51, 60));
        double highest = -1;
        EXPECT_EQ(errorOf([&] { highest = highestBettorInBetFiles(state()); }), 0);
        EXPECT_EQ(highest, c.highest);
        platform::Files::remove(raceFile(names::Multibets, 3));
    }
}

TEST_F(RosterFileTest, UnreadableBetFileIsAnError)
{
    // A folder in place of race 9's exotic bets file is not passed over. The search fails on it
    // and closes any file it opened.
    makeFolder(raceFile(names::Multibets, 9));
    EXPECT_EQ(errorOf([] { highestBettorInBetFiles(state()); }), err::PathFileAccessError);
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());
}

// The search looks at the data folder once to pass over missing files: every
// file there is still read, whatever its race, and a folder that cannot be
// looked at fails as the open of its first file would.
TEST_F(RosterFileTest, SearchReadsEveryBetsFileThereAndFailsWithoutItsFolder)
{
    struct Case {
        const char* name;
        QString base;
        int race;
        QByteArray bytes;
        double highest;
    };
    // The first race, the last race and the last race's exotic bets check that the folder listing
    // drops no file at the ends of the race range.
    const std::vector<Case> cases = {
        {"bets of the first race", names::Bets, 1, "7,1,1,2\r\n", 7},
        {"bets of the last race", names::Bets, RaceCount, "8,1,1,2\r\n", 8},
        {"exotic bets of the last race", names::Multibets, RaceCount, "1,2,0,\"EX\",2,9\r\n", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(raceFile(c.base, c.race), c.bytes);
        double highest = -1;
        EXPECT_EQ(errorOf([&] { highest = highestBettorInBetFiles(state()); }), 0);
        EXPECT_EQ(highest, c.highest);
        platform::Files::remove(raceFile(c.base, c.race));
    }
    // A data folder that does not exist raises PathNotFound.
    state().DataPath = QStringLiteral("C:\\NoSuchFolder\\");
    EXPECT_EQ(errorOf([] { highestBettorInBetFiles(state()); }), err::PathNotFound);
}

TEST_F(RosterFileTest, NextBettorGoesAboveEveryNumberInUseAndPastTheFilledRows)
{
    // Twenty rows, so every roster in the cases fits the table.
    sizeRoster(20);
    struct Case {
        const char* name;
        QByteArray roster;
        QByteArray bets;  // Bets Race2
        double next;
    };
    // "bets of a bettor deleted from the end": the roster's last number 2 gives 3, but bets of
    // bettor 9 raise it to 10. "numbers that would not clear the filled rows": three rows numbered
    // 1 give 2, but with three rows filled the next bettor must be 4.
    const std::vector<Case> cases = {
        {"last record plus one", "1,\"A\"\r\n2,\"B\"\r\n4,\"C\"\r\n", "", 5},
        {"empty roster", "", "", 1},
        {"bets of a bettor deleted from the end", "1,\"A\"\r\n2,\"B\"\r\n", "2,1,1,2\r\n9,3,1,2\r\n", 10},
        {"bets below the roster's numbers", "1,\"A\"\r\n7,\"B\"\r\n", "3,1,1,2\r\n", 8},
        {"a higher number earlier in the file", "1,\"A\"\r\n9,\"B\"\r\n3,\"C\"\r\n", "", 10},
        {"numbers that would not clear the filled rows", "1,\"A\"\r\n1,\"B\"\r\n1,\"C\"\r\n", "", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(Bettors, c.roster);
        // Race 2's bets file is written in every case, empty where a case has no bets, so no
        // earlier case's bets remain.
        writeFile(raceFile(names::Bets, 2), c.bets);
        // The read must be complete so that NextBettor starts from the last record read.
        ASSERT_TRUE(readRoster(state(), state()).isComplete());
        raiseNextBettorPastNumbersInUse(state(), state());
        EXPECT_EQ(state().NextBettor, c.next);
    }
}

TEST_F(RosterFileTest, FailedSearchLeavesNextBettorAsRead)
{
    writeFile(Bettors, "1,\"A\"\r\n");
    makeFolder(raceFile(names::Bets, 1));
    ASSERT_TRUE(readRoster(state(), state()).isComplete());
    // A folder in place of race 1's bets file makes the search fail.
    EXPECT_EQ(errorOf([] { raiseNextBettorPastNumbersInUse(state(), state()); }), err::PathFileAccessError);
    // NextBettor stays at the read's value, 1 + 1 = 2, rather than being raised or reset.
    EXPECT_EQ(state().NextBettor, 2);
}

}  // namespace
}  // namespace qv
