/*
 * Tests of the four drive transfers between a main and a satellite computer. The main saves its
 * roster and horse fields to a drive, the satellite loads them along with their backups, the
 * satellite saves its bets, and the main appends them to its own bet files. Each transfer asks the
 * role question, sets the flags on a Yes, checks the drive and then moves the files race by race,
 * while the fixture scripts every box. validBet, readDriveBets and badBetLine are also tested on
 * their own, and every file step is made to fail in turn to show what each failure leaves on disk.
 */
#include "transfer/drive_transfers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <cmath>
#include <functional>
#include <limits>

#include "common/appended_lines.h"
#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/race_bets.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/testing/file_faults.h"
#include "support/fault_steps.h"
#include "transfer_fixture.h"
#include "transfer/screens/transfer_handlers.h"

namespace qv {
namespace {

// A bet fit to be added: every edge of each item's range, fractions, both
// zeros, NaN and infinities, and a roster smaller than the bettor numbers.
TEST(ValidBet, EdgesOfEveryItem)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    // Each case has a bet (bettor, post, kind, amount), the bettor capacity and whether validBet
    // accepts it. The cases pass only a whole bettor from 1 up to the capacity, a whole post from
    // 1 to 21, a whole kind from 1 to 3 and an amount from 0.01 to 1000. NaN and infinities fail,
    // bettor 2000 fails against 1999.5, and nothing passes with a capacity of 0.
    const struct {
        BetRecord bet;
        double maxBettors;
        bool valid;
    } cases[] = {
        {{1, 1, 1, 0.01f}, 2000, true},       {{2000, 21, 3, 1000}, 2000, true},
        {{2001, 1, 1, 2}, 2000, false},       {{2000, 1, 1, 2}, 1999.5, false},
        {{0, 1, 1, 2}, 2000, false},          {{-0.0f, 1, 1, 2}, 2000, false},
        {{-1, 1, 1, 2}, 2000, false},         {{1.5f, 1, 1, 2}, 2000, false},
        {{1, 0, 1, 2}, 2000, false},          {{1, 22, 1, 2}, 2000, false},
        {{1, 20.5f, 1, 2}, 2000, false},      {{1, 1, 0, 2}, 2000, false},
        {{1, 1, 4, 2}, 2000, false},          {{1, 1, 2.5f, 2}, 2000, false},
        {{1, 1, 1, 0.009f}, 2000, false},     {{1, 1, 1, 1000.01f}, 2000, false},
        {{1, 1, 1, 0}, 2000, false},          {{1, 1, 1, 2.75f}, 2000, true},
        {{nan, 1, 1, 2}, 2000, false},        {{1, nan, 1, 2}, 2000, false},
        {{1, 1, nan, 2}, 2000, false},        {{1, 1, 1, nan}, 2000, false},
        {{inf, 1, 1, 2}, 2000, false},        {{1, -inf, 1, 2}, 2000, false},
        {{32767, 21, 3, 1}, 32767, true},     {{1e10f, 1, 1, 2}, 1e12, true},
        {{16777217.0f, 1, 1, 2}, 1e12, true}, {{1, 1, 1, 2}, 0, false},
    };
    // The trace prints the four items and the capacity, so a failing row is named by its own
    // values.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bet.bettor << "," << c.bet.post << "," << c.bet.kind << ","
                                        << c.bet.amount << " of " << c.maxBettors);
        EXPECT_EQ(validBet(c.bet, c.maxBettors), c.valid);
    }
}

using platform::MsgAnswer;
using test::TransferFixture;
namespace msg = transfermsg;

// Base file names. For per-race files they are combined with race(name, k), which gives paths such
// as E:\Horses Race3.
const QString Bettors = QStringLiteral("Bettors");
const QString BettorsBackup = QStringLiteral("Bettorsbackup");
const QString Horses = QStringLiteral("Horses");
const QString HorsesBackup = QStringLiteral("Horsesbackup");
const QString Bets = QStringLiteral("Bets");
const QString BetsBackup = QStringLiteral("Betsbackup");

// The two role flags written as main/satellite text, for example "yes/no" after a Yes from the
// main computer. An empty flag shows as nothing, as in "no/".
QString flags()
{
    return state().MainComputerMode.toText() + u'/' + state().SatelliteComputerMode.toText();
}

// Adds the expected box sequences of the four transfers when they run to their end, and a folder
// snapshot for checks that nothing changed.
class DriveTransferTest : public TransferFixture {
protected:
    // The boxes of a transfer that runs to its end.
    void expectSaveBettorsHorses()
    {
        // A full save puts three boxes: Yes to the main question, the multibets note, and the
        // closing box under the export title.
        expectYesNo(msg::IsMain, MsgAnswer::Yes);
        expectOk(msg::NoMultibets);
        expectOk(msg::SavedBettorsHorses, msg::ExportTitle);
    }
    void expectLoadBettorsHorses()
    {
        expectYesNo(msg::IsSatellite, MsgAnswer::Yes);
        expectOk(msg::NoMultibets);
        expectOk(msg::LoadedBettorsHorses, msg::ExportTitle);
    }
    void expectSaveBets()
    {
        expectYesNo(msg::IsSatellite, MsgAnswer::Yes);
        expectOk(msg::SavedBets);
    }
    void expectAddBets()
    {
        expectYesNo(msg::IsMain, MsgAnswer::Yes);
        expectOk(msg::AddedBets, msg::ImportBetsTitle);
    }
    // Every file of a folder with its bytes, for "nothing changed" checks.
    QMap<QString, QByteArray> folder(const QString& drivePath)
    {
        // The keys are bare file names and the bytes are read back through the drive path, so two
        // snapshots are equal only when every name and its bytes match.
        QMap<QString, QByteArray> files;
        const QDir dir(hostPath(drivePath));
        for (const QString& name : dir.entryList(QDir::Files))
            files[name] = readFile(drivePath + u'\\' + name);
        return files;
    }
};

// ------------------------------------------------- roster and fields: main

TEST_F(DriveTransferTest, MainPutsRosterAndFieldsOnTheDrive)
{
    onMain();
    // Bettor 999 sits between 2 and 3 and is copied as it is, so the drive roster must match byte
    // for byte.
    const QByteArray roster = TransferFixture::roster({{1, "AnyBettor"}, {2, "JONES-ANN"}, {999, "NINES-NED"}, {3, "SMITH-JO"}});
    writeFile(mainFile(Bettors), roster);
    writeFile(mainFile(race(Horses, 1)), fullField(1));
    const QByteArray shortField = horse(1, 1, "7", "Early") + horse(2, 0, "", "Second");
    writeFile(mainFile(race(Horses, 2)), shortField);
    // A stale Horses Race5 left on the drive must be overwritten with a blank field.
    writeFile(driveFile(race(Horses, 5)), "stale\r\n");
    // The flags start as the satellite's, to show that the Yes turns them into yes/no.
    state().MainComputerMode = FieldValue::text(QStringLiteral("no"));
    state().SatelliteComputerMode = FieldValue::text(QStringLiteral("yes"));

    expectSaveBettorsHorses();
    EXPECT_EQ(SaveBettorsHorsesToDrive(QStringLiteral("E:")), TransferEnd::Finished);
    dialogs().verifyDone();

    EXPECT_EQ(flags(), "yes/no");
    EXPECT_EQ(state().TransferDrive, "E:");
    // The bettor numbered 999 is a bettor like the others.
    EXPECT_EQ(readFile(driveFile(Bettors)), roster);
    EXPECT_EQ(readFile(driveFile(race(Horses, 1))), fullField(1));
    // The two-post field goes out followed by blankHorses(3). Races 3 to 12, which have no file on
    // the main, become blankHorses(1).
    EXPECT_EQ(readFile(driveFile(race(Horses, 2))), shortField + blankHorses(3));
    for (int k = 3; k <= 12; ++k) EXPECT_EQ(readFile(driveFile(race(Horses, k))), blankHorses(1)) << k;
    // Nothing else reaches the drive, and the main computer's files stay.
    EXPECT_EQ(folder(QStringLiteral("E:")).size(), 13);
    EXPECT_EQ(readFile(mainFile(Bettors)), roster);
    EXPECT_FALSE(fileExists(mainFile(BettorsBackup)));
}

// Rows deleted in memory (999 without a name) are left out; the list ends
// at the first empty row.
TEST_F(DriveTransferTest, RosterCopyDropsOnlyDeletedRowsAndEndsAtTheFirstEmptyRow)
{
    onMain();
    // The rows are a live bettor, a 999 with no name, a named 999, an empty 0 row and one row
    // after it. Only the first and the third reach the drive.
    writeFile(mainFile(Bettors), roster({{1, "AnyBettor"}, {999, ""}, {999, "NINES-NED"}, {0, ""}, {4, "AFTER-END"}}));
    expectSaveBettorsHorses();
    EXPECT_EQ(SaveBettorsHorsesToDrive(QStringLiteral("E:")), TransferEnd::Finished);
    EXPECT_EQ(readFile(driveFile(Bettors)), roster({{1, "AnyBettor"}, {999, "NINES-NED"}}));
}

// ------------------------------------------- roster and fields: satellite

TEST_F(DriveTransferTest, SatelliteTakesRosterAndFieldsWithTheirBackups)
{
    onMain();
    const QByteArray roster = TransferFixture::roster({{1, "AnyBettor"}, {999, "NINES-NED"}, {5, "LAST-LU"}});
    writeFile(mainFile(Bettors), roster);
    // Only the odd races 1, 3 and on up to 11 get full fields. The even races have no file on the
    // main, so they reach the satellite blank.
    for (int k = 1; k <= 12; k += 2) writeFile(mainFile(race(Horses, k)), fullField(k));
    expectSaveBettorsHorses();
    ASSERT_EQ(SaveBettorsHorsesToDrive(QStringLiteral("E:")), TransferEnd::Finished);

    onSat();
    // The old satellite roster, its backup and the race 2 pair must all be replaced by what the
    // drive holds.
    writeFile(satFile(Bettors), "old\r\n");
    writeFile(satFile(BettorsBackup), "old backup\r\n");
    writeFile(satFile(race(Horses, 2)), fullField(7));
    writeFile(satFile(race(HorsesBackup, 2)), fullField(8));
    expectLoadBettorsHorses();
    EXPECT_EQ(LoadBettorsHorsesFromDrive(QStringLiteral("E:")), TransferEnd::Finished);
    dialogs().verifyDone();

    EXPECT_EQ(flags(), "no/yes");
    EXPECT_EQ(readFile(satFile(Bettors)), roster);
    EXPECT_EQ(readFile(satFile(BettorsBackup)), roster);
    // With rows 1, 999 and 5, NextBettor becomes 6, not one past the largest number, 999.
    EXPECT_EQ(state().NextBettor, 6);
    for (int k = 1; k <= 12; ++k) {
        // Odd races expect their full field and even races a blank one, in both the live and the
        // backup file.
        const QByteArray field = k % 2 ? fullField(k) : blankHorses(1);
        EXPECT_EQ(readFile(satFile(race(Horses, k))), field) << k;
        EXPECT_EQ(readFile(satFile(race(HorsesBackup, k))), field) << k;
    }
}

// A drive field missing or cut short gives blank posts on the satellite.
TEST_F(DriveTransferTest, SatelliteFillsMissingAndShortDriveFieldsWithBlankPosts)
{
    onSat();
    writeFile(driveFile(Bettors), roster({{1, "AnyBettor"}}));
    // Race 1 holds one post. Race 2 holds one post and then a record cut off inside its quotes.
    // Race 3 has no drive file, although the satellite holds a full field. Each comes out as the
    // posts read plus blank posts.
    writeFile(driveFile(race(Horses, 1)), horse(1, 2, "3", "Only"));
    writeFile(driveFile(race(Horses, 2)), horse(1, 2, "3", "Only") + "2,0,\"4\",\"Cut");  // ends inside a record
    writeFile(satFile(race(Horses, 3)), fullField(3));
    expectLoadBettorsHorses();
    EXPECT_EQ(LoadBettorsHorsesFromDrive(QStringLiteral("E:")), TransferEnd::Finished);
    EXPECT_EQ(readFile(satFile(race(Horses, 1))), horse(1, 2, "3", "Only") + blankHorses(2));
    EXPECT_EQ(readFile(satFile(race(Horses, 2))), horse(1, 2, "3", "Only") + blankHorses(2));
    EXPECT_EQ(readFile(satFile(race(Horses, 3))), blankHorses(1));
}

// ------------------------------------------------------------------ bets

TEST_F(DriveTransferTest, SatelliteBetsReachTheMainComputerOnce)
{
    onSat();
    // Four race 1 bets, one of them 9999. The save copies it, and the later addition rejects it.
    const QByteArray race1 = bet("2", "3", "1", "5") + bet("3", "4", "2", "2.5") + bet("4", "1", "3", "9999") +
                             bet("5", "2", "1", "10");
    const QByteArray race3 = bet("6", "21", "3", "1000");
    writeFile(satFile(race(Bets, 1)), race1);
    writeFile(satFile(race(Bets, 3)), race3);
    // Left on the drive by an earlier save: race 2 has no bets file now.
    writeFile(driveFile(race(Bets, 2)), bet("7", "1", "1", "2"));
    // The main flag is set to show that saving bets turns the flags into no/yes.
    state().MainComputerMode = FieldValue::text(QStringLiteral("yes"));

    expectSaveBets();
    EXPECT_EQ(SaveBetsToDrive(QStringLiteral("E:")), TransferEnd::Finished);
    dialogs().verifyDone();
    EXPECT_EQ(flags(), "no/yes");
    // Every record goes, also after an amount of 9999.
    EXPECT_EQ(readFile(driveFile(race(Bets, 1))), race1);
    // Race 2 has no satellite file, so the drive file an earlier save left is emptied. Races 4 to
    // 12 get empty files as well.
    EXPECT_EQ(readFile(driveFile(race(Bets, 2))), QByteArray());
    EXPECT_EQ(readFile(driveFile(race(Bets, 3))), race3);
    for (int k = 4; k <= 12; ++k) EXPECT_EQ(readFile(driveFile(race(Bets, k))), QByteArray()) << k;
    // The save does not create a satellite file for race 2.
    EXPECT_FALSE(fileExists(satFile(race(Bets, 2))));

    onMain();
    // The main computer's own bet is in both the live and the backup file. It stays first, and the
    // drive's bets are appended after it.
    const QByteArray own = bet("1", "1", "1", "2");
    writeFile(mainFile(race(Bets, 1)), own);
    writeFile(mainFile(race(BetsBackup, 1)), own);
    expectYesNo(msg::IsMain, MsgAnswer::Yes);
    // Record 3 of Bets Race1, the 9999 bet, is named in the bad-bets box and left out of the
    // append.
    expectOk(msg::BadBets + QStringLiteral("\nBets Race1 record 3: 4, 1, 3, 9999"), msg::ImportBetsTitle);
    expectOk(msg::AddedBets, msg::ImportBetsTitle);
    EXPECT_EQ(AddBetsFromDrive(QStringLiteral("E:")), TransferEnd::Finished);
    dialogs().verifyDone();

    EXPECT_EQ(flags(), "yes/no");
    const QByteArray added1 = own + bet("2", "3", "1", "5") + bet("3", "4", "2", "2.5") + bet("5", "2", "1", "10");
    EXPECT_EQ(readFile(mainFile(race(Bets, 1))), added1);
    EXPECT_EQ(readFile(mainFile(race(BetsBackup, 1))), added1);
    EXPECT_EQ(readFile(mainFile(race(Bets, 3))), race3);
    EXPECT_EQ(readFile(mainFile(race(BetsBackup, 3))), race3);
    // An empty drive file adds nothing and creates nothing.
    for (int k : {2, 4, 12}) EXPECT_FALSE(fileExists(mainFile(race(Bets, k)))) << k;
    // The drive keeps its files.
    EXPECT_EQ(readFile(driveFile(race(Bets, 1))), race1);
}

TEST_F(DriveTransferTest, BetRecordsOutsideTheirRangesAreReportedAndLeftOut)
{
    onMain();
    struct Case {
        QByteArray line;
        const char* shown;
    };
    // Each bad line is paired with the way the report shows it. Bettor 51 fails here while 50 in
    // good2 passes, a quoted x shows as x, and an empty amount shows as nothing.
    const std::vector<Case> bad = {
        {bet("0", "1", "1", "2"), "0, 1, 1, 2"},          {bet("51", "1", "1", "2"), "51, 1, 1, 2"},
        {bet("2.5", "1", "1", "2"), "2.5, 1, 1, 2"},      {bet("2", "0", "1", "2"), "2, 0, 1, 2"},
        {bet("2", "22", "1", "2"), "2, 22, 1, 2"},        {bet("2", "1", "0", "2"), "2, 1, 0, 2"},
        {bet("2", "1", "4", "2"), "2, 1, 4, 2"},          {bet("2", "1", "1", "0"), "2, 1, 1, 0"},
        {bet("2", "1", "1", "0.001"), "2, 1, 1, 0.001"},  {bet("2", "1", "1", "1000.5"), "2, 1, 1, 1000.5"},
        {bet("2", "1", "1", "-5"), "2, 1, 1, -5"},        {bet("\"x\"", "1", "1", "2"), "x, 1, 1, 2"},
        {bet("2", "1", "1", ""), "2, 1, 1, "},
    };
    const QByteArray good1 = bet("1", "1", "1", "0.01");
    const QByteArray good2 = bet("50", "21", "3", "1000");
    QByteArray drive = good1;
    QString report = msg::BadBets;
    // Record numbering starts after good1, which is record 1. ++number gives 2 to 14 for the 13
    // bad lines, so good2 is record 15.
    int number = 1;
    for (const Case& c : bad) {
        drive += c.line;
        report += QStringLiteral("\nBets Race4 record %1: %2").arg(++number).arg(QString::fromLatin1(c.shown));
    }
    drive += good2;
    // Only race 4 has bets. The other eleven drive files exist but are empty, because a missing
    // drive file ends the addition.
    for (int k = 1; k <= 12; ++k) writeFile(driveFile(race(Bets, k)), k == 4 ? drive : QByteArray());

    expectYesNo(msg::IsMain, MsgAnswer::Yes);
    expectOk(report, msg::ImportBetsTitle);
    expectOk(msg::AddedBets, msg::ImportBetsTitle);
    EXPECT_EQ(AddBetsFromDrive(QStringLiteral("E:")), TransferEnd::Finished);
    dialogs().verifyDone();
    // Only the first and last lines reach race 4's live and backup files.
    EXPECT_EQ(readFile(mainFile(race(Bets, 4))), good1 + good2);
    EXPECT_EQ(readFile(mainFile(race(BetsBackup, 4))), good1 + good2);
}

// Every bet the addition keeps is written as the program writes bets,
// whatever form it has on the drive: the lines already in that form and
// those that are not, next to each other, in every race file's ways of
// ending. Each case is a drive file of race 5 and the lines it adds.
TEST_F(DriveTransferTest, AddedBetsAreWrittenInTheProgramsOwnForm)
{
    onMain();
    struct Case {
        const char* name;
        QByteArray drive;
        QByteArray added;
    };
    // The forms the addition rewrites: leading zeros, signs and blanks are dropped, 5.00 becomes 5
    // and 1e2 becomes 100. LF alone and a missing last line end become CR LF, blank lines and the
    // end-of-file mark are dropped, and four items on four lines are joined into one record.
    const std::vector<Case> cases = {
        {"own form", "2,3,1,5\r\n50,21,3,1000\r\n", "2,3,1,5\r\n50,21,3,1000\r\n"},
        {"leading zeros", "02,3,1,5\r\n2,03,1,5\r\n2,3,01,5\r\n2,3,1,005\r\n",
         "2,3,1,5\r\n2,3,1,5\r\n2,3,1,5\r\n2,3,1,5\r\n"},
        {"sign and blanks", "+2,3,1,5\r\n 2,3,1,5\r\n2 ,3,1,5\r\n2,3,1, 5\r\n",
         "2,3,1,5\r\n2,3,1,5\r\n2,3,1,5\r\n2,3,1,5\r\n"},
        {"points and fractions", "2.0,3,1,5.00\r\n2,3,1,5.5\r\n2,3,1,0.01\r\n2,3,1,999.99\r\n2,3,1,1e2\r\n",
         "2,3,1,5\r\n2,3,1,5.5\r\n2,3,1,0.01\r\n2,3,1,999.99\r\n2,3,1,100\r\n"},
        {"LF alone", "2,3,1,5\n2,3,1,6\n", "2,3,1,5\r\n2,3,1,6\r\n"},
        {"no line end at the end", "2,3,1,5\r\n2,3,1,6", "2,3,1,5\r\n2,3,1,6\r\n"},
        {"blank lines", "\r\n2,3,1,5\r\n\r\n\r\n2,3,1,6\r\n\r\n", "2,3,1,5\r\n2,3,1,6\r\n"},
        {"end-of-file mark", "2,3,1,5\r\n\x1a", "2,3,1,5\r\n"},
        {"next line begins with a blank", "2,3,1,5\r\n 2,3,1,6\r\n", "2,3,1,5\r\n2,3,1,6\r\n"},
        {"items on lines of their own", "2\r\n3\r\n1\r\n5\r\n2,3,1,6\r\n", "2,3,1,5\r\n2,3,1,6\r\n"},
        {"quoted numbers among plain ones", "2,3,1,5\r\n2,3,1,\"7\"\r\n2,3,1,6\r\n", "2,3,1,5\r\n2,3,1,6\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites all twelve drive files and puts back race 5's single main bet in live
        // and backup, so every case appends to the same start.
        for (int k = 1; k <= 12; ++k) writeFile(driveFile(race(Bets, k)), k == 5 ? c.drive : QByteArray());
        writeFile(mainFile(race(Bets, 5)), "1,1,1,1\r\n");
        writeFile(mainFile(race(BetsBackup, 5)), "1,1,1,1\r\n");
        expectYesNo(msg::IsMain, MsgAnswer::Yes);
        // Only this case has a record to report: the quoted 7 is not read as a number, so record 2
        // is named and dropped.
        if (QByteArray(c.name) == "quoted numbers among plain ones")
            expectOk(msg::BadBets + QStringLiteral("\nBets Race5 record 2: 2, 3, 1, 7"), msg::ImportBetsTitle);
        expectOk(msg::AddedBets, msg::ImportBetsTitle);
        EXPECT_EQ(AddBetsFromDrive(QStringLiteral("E:")), TransferEnd::Finished);
        dialogs().verifyDone();
        EXPECT_EQ(readFile(mainFile(race(Bets, 5))), "1,1,1,1\r\n" + c.added);
        EXPECT_EQ(readFile(mainFile(race(BetsBackup, 5))), "1,1,1,1\r\n" + c.added);
    }
}

TEST_F(DriveTransferTest, AddingTheSameDriveTwiceAppendsTwice)
{
    onMain();
    // Only race 2 has a bet, and running the addition twice appends it twice.
    for (int k = 1; k <= 12; ++k) writeFile(driveFile(race(Bets, k)), k == 2 ? bet("2", "3", "1", "5") : QByteArray());
    for (int pass = 0; pass < 2; ++pass) {
        expectAddBets();
        EXPECT_EQ(AddBetsFromDrive(QStringLiteral("E:")), TransferEnd::Finished);
    }
    EXPECT_EQ(readFile(mainFile(race(Bets, 2))), bet("2", "3", "1", "5") + bet("2", "3", "1", "5"));
}

// The bet journals the main computer keeps open on the current race are
// closed before its files are appended to, and stay closed.
TEST_F(DriveTransferTest, AdditionClosesTheOpenBetJournalsFirst)
{
    onMain();
    // Race 1's bet journals are opened first. The addition must close them before appending and
    // leave no file open afterwards.
    openBetJournals(state(), 1);
    for (int k = 1; k <= 12; ++k) writeFile(driveFile(race(Bets, k)), k == 1 ? bet("2", "3", "1", "5") : QByteArray());
    expectAddBets();
    EXPECT_EQ(AddBetsFromDrive(QStringLiteral("E:")), TransferEnd::Finished);
    EXPECT_EQ(readFile(mainFile(race(Bets, 1))), bet("2", "3", "1", "5"));
    EXPECT_EQ(readFile(mainFile(race(BetsBackup, 1))), bet("2", "3", "1", "5"));
    EXPECT_TRUE(platform::Files::openFiles().isEmpty());
}

// --------------------------------------------- refusals and missing drives

struct Transfer {
    const char* name;
    std::function<TransferEnd(const QString&)> run;
    QString question;
    QString refusal;
    QStringList boxesBeforeDriveCheck;  // OK boxes after Yes
    QString driveContext;               // FileContext when the drive's first file fails
};

// Saving the roster and adding bets ask the main question, while loading and saving bets ask the
// satellite one. Only the two roster transfers show the multibets note before the drive is
// checked.
std::vector<Transfer> transfers()
{
    return {
        {"save bettors and horses", SaveBettorsHorsesToDrive, msg::IsMain, msg::OnlyMain, {msg::NoMultibets},
         QStringLiteral("Bettors output")},
        {"load bettors and horses", LoadBettorsHorsesFromDrive, msg::IsSatellite, msg::OnlySatellite,
         {msg::NoMultibets}, QStringLiteral("Bettors input")},
        {"save bets", SaveBetsToDrive, msg::IsSatellite, msg::OnlySatellite, {}, QStringLiteral("Bets Output")},
        {"add bets", AddBetsFromDrive, msg::IsMain, msg::OnlyMain, {}, QStringLiteral("Bets Input")},
    };
}

TEST_F(DriveTransferTest, NoToTheRoleQuestionChangesNothing)
{
    onMain();
    writeFile(mainFile(Bettors), roster({{1, "AnyBettor"}}));
    writeFile(mainFile(race(Bets, 1)), bet("1", "1", "1", "2"));
    writeFile(driveFile(Bettors), roster({{1, "AnyBettor"}, {2, "DRIVE"}}));
    writeFile(driveFile(race(Bets, 1)), bet("1", "2", "1", "2"));
    // The snapshots are taken once. After each No both folders must equal them, so no transfer
    // writes anything before it is answered.
    const auto main = folder(QStringLiteral("C:\\Main"));
    const auto drive = folder(QStringLiteral("E:"));
    for (const Transfer& t : transfers()) {
        SCOPED_TRACE(t.name);
        // The flags are reset on each pass to "no" and empty, and a No must leave them that way.
        state().MainComputerMode = FieldValue::text(QStringLiteral("no"));
        state().SatelliteComputerMode = FieldValue();
        expectYesNo(t.question, MsgAnswer::No);
        expectOk(t.refusal);
        // A No ends as Refused, and TransferDrive is still set to E:.
        EXPECT_EQ(t.run(QStringLiteral("E:")), TransferEnd::Refused);
        dialogs().verifyDone();
        EXPECT_EQ(flags(), "no/");
        EXPECT_EQ(state().TransferDrive, "E:");
        EXPECT_EQ(folder(QStringLiteral("C:\\Main")), main);
        EXPECT_EQ(folder(QStringLiteral("E:")), drive);
    }
}

TEST_F(DriveTransferTest, NoDriveChosenStopsBeforeWritingAndKeepsTheScreen)
{
    onMain();
    writeFile(mainFile(Bettors), roster({{1, "AnyBettor"}}));
    writeFile(mainFile(race(Bets, 1)), bet("1", "1", "1", "2"));
    const auto main = folder(QStringLiteral("C:\\Main"));
    for (const Transfer& t : transfers()) {
        SCOPED_TRACE(t.name);
        expectYesNo(t.question, MsgAnswer::Yes);
        for (const QString& box : t.boxesBeforeDriveCheck) expectOk(box);
        expectOk(msg::NoDrive);
        // An empty drive name brings the NoDrive box and StaysUp. The Yes has already set the
        // flags: yes/no for the main question, no/yes for the satellite one.
        EXPECT_EQ(t.run(QString()), TransferEnd::StaysUp);
        dialogs().verifyDone();
        EXPECT_EQ(flags(), t.question == msg::IsMain ? "yes/no" : "no/yes") << "the flags of the Yes stay";
        EXPECT_EQ(folder(QStringLiteral("C:\\Main")), main);
    }
}

// A letter without a disk (no folder behind it) is error 68 at the drive's
// first file, reported under the transfer's file context.
TEST_F(DriveTransferTest, DriveWithoutDiskIsReportedAndKeepsTheScreen)
{
    onMain();
    writeFile(mainFile(Bettors), roster({{1, "AnyBettor"}}));
    writeFile(mainFile(race(Bets, 1)), bet("1", "1", "1", "2"));
    const auto main = folder(QStringLiteral("C:\\Main"));
    for (const Transfer& t : transfers()) {
        SCOPED_TRACE(t.name);
        expectYesNo(t.question, MsgAnswer::Yes);
        for (const QString& box : t.boxesBeforeDriveCheck) expectOk(box);
        expectFileError(t.driveContext, err::DeviceUnavailable);
        // F: has no folder behind it, so the drive's first file fails under the transfer's own
        // file context.
        EXPECT_EQ(t.run(QStringLiteral("F:")), TransferEnd::StaysUp);
        dialogs().verifyDone();
        EXPECT_EQ(folder(QStringLiteral("C:\\Main")), main);
    }
}

// ---------------------------------------------------------- missing files

TEST_F(DriveTransferTest, MissingRosterEndsTheRosterTransfers)
{
    onMain();
    expectYesNo(msg::IsMain, MsgAnswer::Yes);
    expectOk(msg::NoMultibets);
    // Without a Bettors file the save stops with a file error under Bettors input, and the drive
    // stays empty.
    expectFileError(QStringLiteral("Bettors input"), err::FileNotFound);
    EXPECT_EQ(SaveBettorsHorsesToDrive(QStringLiteral("E:")), TransferEnd::StaysUp);
    EXPECT_TRUE(folder(QStringLiteral("E:")).isEmpty());

    onSat();
    // The satellite has its own roster but the drive has none. The load reports Bettors input and
    // leaves the satellite roster as it was.
    writeFile(satFile(Bettors), roster({{1, "AnyBettor"}}));
    expectYesNo(msg::IsSatellite, MsgAnswer::Yes);
    expectOk(msg::NoMultibets);
    expectFileError(QStringLiteral("Bettors input"), err::FileNotFound);
    EXPECT_EQ(LoadBettorsHorsesFromDrive(QStringLiteral("E:")), TransferEnd::StaysUp);
    dialogs().verifyDone();
    EXPECT_EQ(readFile(satFile(Bettors)), roster({{1, "AnyBettor"}}));
}

// The races before a missing drive file are added; the rest wait.
// A drive's bet is read item by item as written: the record when all four
// items are numbers, and the line naming it with each item as the program
// shows it (a number in its plain form, a text as it is, nothing for an
// empty item).
TEST_F(DriveTransferTest, DriveBetsReadItemByItemAndNamedAsRead)
{
    // numeric tells whether all four items were read as numbers, and named is the way badBetLine
    // shows the line.
    struct Case {
        const char* written;
        bool numeric;
        BetRecord record;  // when numeric
        const char* named;
    };
    // Numbers are shown in their plain form, so 7.0 becomes 7 and 1e1 becomes 10. A quoted "7" is
    // read as text, so its record is not numeric even though it shows as 7. An empty item shows as
    // nothing, and -2 is still read as a number.
    const std::vector<Case> cases = {
        {"2,3,1,5", true, {2, 3, 1, 5}, "2, 3, 1, 5"},
        {"7.0,1,1,5.50", true, {7, 1, 1, 5.5f}, "7, 1, 1, 5.5"},
        {" 1e1 ,2,3,0.1", true, {10, 2, 3, 0.1f}, "10, 2, 3, 0.1"},
        {"-2,1,1,2.25", true, {-2, 1, 1, 2.25f}, "-2, 1, 1, 2.25"},
        {"3,4,2,7.123456789", true, {3, 4, 2, 7.123456789f}, "3, 4, 2, 7.123456789"},
        {"\"7\",1,1,5", false, {}, "7, 1, 1, 5"},
        {"7X,1,1,5", false, {}, "7X, 1, 1, 5"},
        {",1,1,5", false, {}, ", 1, 1, 5"},
        {"4,\"\",1,5", false, {}, "4, , 1, 5"},
    };
    QByteArray file;
    for (const Case& c : cases) file += QByteArray(c.written) + "\r\n";
    writeFile(driveFile(race(Bets, 1)), file);
    const std::vector<DriveBet> bets = readDriveBets(driveFile(race(Bets, 1)));
    ASSERT_EQ(bets.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.written);
        EXPECT_EQ(bets[i].numeric, c.numeric);
        if (c.numeric) {
            EXPECT_EQ(bets[i].record.bettor, c.record.bettor);
            EXPECT_EQ(bets[i].record.post, c.record.post);
            EXPECT_EQ(bets[i].record.kind, c.record.kind);
            // Both amounts are floats, so 7.123456789f on each side is the same rounded value.
            EXPECT_EQ(bets[i].record.amount, c.record.amount);
        }
        // The record number is i + 1, counting from 1 in file order.
        EXPECT_EQ(badBetLine("Bets Race1", static_cast<int>(i) + 1, bets[i]),
                  QStringLiteral("Bets Race1 record %1: %2").arg(i + 1).arg(QString::fromUtf8(c.named)));
    }
}

TEST_F(DriveTransferTest, MissingDriveBetsFileEndsTheAdditionAfterTheRacesBeforeIt)
{
    onMain();
    // Races 1 and 3 have drive files and race 2 has none. Race 1 is appended, then the missing
    // race 2 ends the addition with FileNotFound under Bets Input, and race 3 is never written.
    writeFile(driveFile(race(Bets, 1)), bet("2", "3", "1", "5"));
    writeFile(driveFile(race(Bets, 3)), bet("2", "3", "1", "5"));
    expectYesNo(msg::IsMain, MsgAnswer::Yes);
    expectFileError(QStringLiteral("Bets Input"), err::FileNotFound);
    EXPECT_EQ(AddBetsFromDrive(QStringLiteral("E:")), TransferEnd::StaysUp);
    dialogs().verifyDone();
    EXPECT_EQ(readFile(mainFile(race(Bets, 1))), bet("2", "3", "1", "5"));
    EXPECT_FALSE(fileExists(mainFile(race(Bets, 3))));
}

TEST_F(DriveTransferTest, UnreadableSatelliteBetsFileEndsTheSave)
{
    onSat();
    writeFile(satFile(race(Bets, 1)), bet("2", "3", "1", "5"));
    // Race 2 holds a text where a number belongs. Race 1 is already copied when the read fails
    // with TypeMismatch, and race 2 is not created on the drive.
    writeFile(satFile(race(Bets, 2)), "2,\"three\",1,5\r\n");
    expectYesNo(msg::IsSatellite, MsgAnswer::Yes);
    expectFileError(QStringLiteral("Bets Input"), err::TypeMismatch);
    EXPECT_EQ(SaveBetsToDrive(QStringLiteral("E:")), TransferEnd::StaysUp);
    dialogs().verifyDone();
    EXPECT_EQ(readFile(driveFile(race(Bets, 1))), bet("2", "3", "1", "5"));
    EXPECT_FALSE(fileExists(driveFile(race(Bets, 2))));
}

// ------------------------------------------------------- unwritten fields

// A field that cannot be written is named instead of the closing message;
// the other races go on and the screen stays for another try.
TEST_F(DriveTransferTest, FieldThatCannotBeWrittenIsNamedInsteadOfTheClosingMessage)
{
    onMain();
    writeFile(mainFile(Bettors), roster({{1, "AnyBettor"}}));
    makeFolder(driveFile(race(Horses, 3)));  // a folder where the file goes: error 75
    expectYesNo(msg::IsMain, MsgAnswer::Yes);
    expectOk(msg::NoMultibets);
    // The box names the path and the trimmed error text. Races after 3 are still written, as races
    // 4 and 12 show.
    expectOk(msg::NotAllWritten + QStringLiteral("\nE:\\Horses Race3 ") +
                 fileErrorText(RuntimeError(err::PathFileAccessError)).trimmed(),
             msg::ExportTitle);
    EXPECT_EQ(SaveBettorsHorsesToDrive(QStringLiteral("E:")), TransferEnd::StaysUp);
    dialogs().verifyDone();
    EXPECT_EQ(readFile(driveFile(race(Horses, 4))), blankHorses(1));
    EXPECT_EQ(readFile(driveFile(race(Horses, 12))), blankHorses(1));
}

// ---------------------------------------------------------- failed steps

// Every step of every writer fails in turn: the failed file keeps its old
// bytes, a backup is never ahead of its live file, and the failure is said.
TEST_F(DriveTransferTest, FailedStepOfTheMainSaveIsReported)
{
    onMain();
    const QByteArray roster = TransferFixture::roster({{1, "AnyBettor"}, {2, "JONES-ANN"}});
    writeFile(mainFile(Bettors), roster);
    writeFile(mainFile(race(Horses, 2)), fullField(2));
    TransferEnd end = TransferEnd::Finished;
    // The first function prepares each run and receives null for a run where nothing fails. The
    // second runs the transfer, and the third checks each run that had a failed step.
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            // The drive is emptied and race 2 set to old bytes before every run, so each run
            // starts from the same drive.
            for (const QString& name : folder(QStringLiteral("E:")).keys()) QFile::remove(hostPath(driveFile(name)));
            writeFile(driveFile(race(Horses, 2)), "old\r\n");
            expectYesNo(msg::IsMain, MsgAnswer::Yes);
            expectOk(msg::NoMultibets);
            if (!failing) {
                expectOk(msg::SavedBettorsHorses, msg::ExportTitle);
            } else if (failing->path == driveFile(Bettors)) {
                expectFileError(QStringLiteral("Bettors output"), failing->error);
            } else {
                expectOk(msg::NotAllWritten + u'\n' + failing->path + u' ' +
                             fileErrorText(RuntimeError(failing->error)).trimmed(),
                         msg::ExportTitle);
            }
        },
        [&] { end = SaveBettorsHorsesToDrive(QStringLiteral("E:")); },
        [&](const test::FailedStep& failed, int thrown) {
            dialogs().verifyDone();
            // thrown must be 0, because the transfer reports the failure in a box and returns
            // StaysUp.
            EXPECT_EQ(thrown, 0);
            EXPECT_EQ(end, TransferEnd::StaysUp);
            // A failed roster stops the save before the fields, so Bettors is absent and race 2 is
            // still old.
            if (failed.path == driveFile(Bettors)) {
                EXPECT_FALSE(fileExists(driveFile(Bettors)));
                EXPECT_EQ(readFile(driveFile(race(Horses, 2))), "old\r\n");
            } else {
                EXPECT_EQ(readFile(driveFile(Bettors)), roster);
                if (failed.path == driveFile(race(Horses, 2))) {
                    EXPECT_EQ(readFile(failed.path), "old\r\n");
                }
                // Unless race 12 itself failed, race 12 must be blank, which shows the later races
                // went on.
                if (!failed.path.endsWith(QStringLiteral("Race12"))) {
                    EXPECT_EQ(readFile(driveFile(race(Horses, 12))), blankHorses(1)) << "the later races go on";
                }
            }
        });
}

TEST_F(DriveTransferTest, FailedStepOfTheSatelliteLoadIsReported)
{
    onSat();
    const QByteArray roster = TransferFixture::roster({{1, "AnyBettor"}, {2, "JONES-ANN"}});
    writeFile(driveFile(Bettors), roster);
    writeFile(driveFile(race(Horses, 2)), fullField(2));
    const QByteArray old = "old\r\n";
    TransferEnd end = TransferEnd::Finished;
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            // Every satellite file, plus the roster, its backup and the race 2 pair, is reset to
            // old bytes before each run.
            for (const QString& name : folder(QStringLiteral("C:\\Sat")).keys()) writeFile(satFile(name), old);
            writeFile(satFile(Bettors), old);
            writeFile(satFile(BettorsBackup), old);
            writeFile(satFile(race(Horses, 2)), old);
            writeFile(satFile(race(HorsesBackup, 2)), old);
            expectYesNo(msg::IsSatellite, MsgAnswer::Yes);
            expectOk(msg::NoMultibets);
            if (!failing) {
                expectOk(msg::LoadedBettorsHorses, msg::ExportTitle);
            } else if (failing->path == satFile(Bettors)) {
                expectFileError(QStringLiteral("Bettors output"), failing->error);
            } else if (failing->path == satFile(BettorsBackup)) {
                // The roster and its backup each report under their own output context.
                expectFileError(QStringLiteral("Bettorsbackup output"), failing->error);
            } else {
                expectOk(msg::NotAllWritten + u'\n' + failing->path + u' ' +
                             fileErrorText(RuntimeError(failing->error)).trimmed(),
                         msg::ExportTitle);
            }
        },
        [&] { end = LoadBettorsHorsesFromDrive(QStringLiteral("E:")); },
        [&](const test::FailedStep& failed, int thrown) {
            dialogs().verifyDone();
            EXPECT_EQ(thrown, 0);
            EXPECT_EQ(end, TransferEnd::StaysUp);
            // The failed file always keeps its old bytes.
            EXPECT_EQ(readFile(failed.path), old);
            if (failed.path == satFile(Bettors)) {
                EXPECT_EQ(readFile(satFile(BettorsBackup)), old);
                EXPECT_EQ(readFile(satFile(race(Horses, 2))), old);
            } else if (failed.path == satFile(BettorsBackup)) {
                // A failed backup puts Bettors back.
                EXPECT_EQ(readFile(satFile(Bettors)), old);
                EXPECT_EQ(readFile(satFile(race(Horses, 2))), old);
            } else {
                // A failure past the roster pair leaves the backup holding the drive roster.
                EXPECT_EQ(readFile(satFile(BettorsBackup)), roster);
                // The live file failed: its backup was not written either;
                // the backup failed: the live file was put back.
                if (failed.path.contains(QStringLiteral("\\Horses Race"))) {
                    // replace() turns a failed live path into its backup path, and the next check
                    // goes the other way. In both cases the partner must still be old.
                    EXPECT_EQ(readFile(QString(failed.path).replace(QStringLiteral("Horses Race"),
                                                                    QStringLiteral("Horsesbackup Race"))),
                              old);
                }
                if (failed.path.contains(QStringLiteral("\\Horsesbackup Race"))) {
                    EXPECT_EQ(readFile(QString(failed.path).replace(QStringLiteral("Horsesbackup Race"),
                                                                    QStringLiteral("Horses Race"))),
                              old);
                }
                if (!failed.path.endsWith(QStringLiteral("Race12"))) {
                    EXPECT_EQ(readFile(satFile(race(Horses, 12))), blankHorses(1)) << "the later races go on";
                }
            }
        });
}

TEST_F(DriveTransferTest, FailedStepOfTheSatelliteBetsSaveIsReported)
{
    onSat();
    writeFile(satFile(race(Bets, 1)), bet("2", "3", "1", "5"));
    writeFile(satFile(race(Bets, 2)), bet("3", "4", "1", "5"));
    TransferEnd end = TransferEnd::Finished;
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            // All twelve drive bet files are reset to old. Since the failed file and race 12 both
            // stay old, the save stops at its first failure.
            for (int k = 1; k <= 12; ++k) writeFile(driveFile(race(Bets, k)), "old\r\n");
            expectYesNo(msg::IsSatellite, MsgAnswer::Yes);
            if (failing)
                expectFileError(QStringLiteral("Bets Output"), failing->error);
            else
                expectOk(msg::SavedBets);
        },
        [&] { end = SaveBetsToDrive(QStringLiteral("E:")); },
        [&](const test::FailedStep& failed, int thrown) {
            dialogs().verifyDone();
            EXPECT_EQ(thrown, 0);
            EXPECT_EQ(end, TransferEnd::StaysUp);
            EXPECT_EQ(readFile(failed.path), "old\r\n");
            EXPECT_EQ(readFile(driveFile(race(Bets, 12))), "old\r\n");
        });
}

TEST_F(DriveTransferTest, FailedStepOfTheAdditionIsReported)
{
    onMain();
    const QByteArray own = bet("1", "1", "1", "2");
    const QByteArray theirs = bet("2", "3", "1", "5") + bet("3", "3", "2", "5");
    // Races 1 and 2 carry two drive bets each, and the other races are empty.
    for (int k = 1; k <= 12; ++k) writeFile(driveFile(race(Bets, k)), k <= 2 ? theirs : QByteArray());
    TransferEnd end = TransferEnd::Finished;
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            // The main live and backup files of races 1 and 2 are reset to the single own bet
            // before each run.
            for (int k = 1; k <= 2; ++k) {
                writeFile(mainFile(race(Bets, k)), own);
                writeFile(mainFile(race(BetsBackup, k)), own);
            }
            expectYesNo(msg::IsMain, MsgAnswer::Yes);
            if (!failing)
                expectOk(msg::AddedBets, msg::ImportBetsTitle);
            else
                expectFileError(failing->path.contains(BetsBackup) ? QStringLiteral("Betsbackup Append")
                                                                     : QStringLiteral("Bets Append"),
                                failing->failure());
        },
        [&] { end = AddBetsFromDrive(QStringLiteral("E:")); },
        [&](const test::FailedStep& failed, int thrown) {
            dialogs().verifyDone();
            EXPECT_EQ(thrown, 0);
            EXPECT_EQ(end, TransferEnd::StaysUp);
            // A failed append leaves the file as it was (but for part of
            // the lines when the cut-back failed too); the backup never gets
            // bets its live file lacks.
            test::expectWholeOrPart(failed, failed.path, readFile(failed.path), own, theirs);
            for (int k = 1; k <= 2; ++k) {
                const QByteArray live = readFile(mainFile(race(Bets, k)));
                const QByteArray backup = readFile(mainFile(race(BetsBackup, k)));
                if (!failed.cutBackFails) {
                    // Without a failed cut-back, live and backup are either equal or the live file
                    // is one append ahead (own + theirs against own). The backup is never ahead.
                    EXPECT_TRUE(live == backup || (live == own + theirs && backup == own)) << k;
                } else {
                    // What a failed cut-back left: no whole record of the
                    // backup's is missing from the live file.
                    EXPECT_TRUE(live.startsWith(backup.left(wholeRecordsEnd(backup, BetRecordItems)))) << k;
                }
            }
        });
}

}  // namespace
}  // namespace qv
