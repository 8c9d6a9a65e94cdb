/*
 * Checks the clear-and-refund of race 3's bets. runClearAndRefundRace asks whether to clear and
 * may ask whether to print refunds. It then prints a refund list for the bets and one for the
 * exotic multibets, deletes each file with its backup and reports each step in a message box. The
 * fixture writes the roster and both race 3 pairs, scripts every box in the order it should appear
 * and records printed jobs, so each test states the dialog sequence, the printed lines and the
 * files left. Failure tests inject file faults or a failing printer and expect the clear to report
 * the error and stop before touching the next pair.
 */
#include "maintenance/clear_race.h"
#include "maintenance/screens/maintenance_dialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/records.h"
#include "common/state.h"
#include "exotics/multibets_file.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "platform/testing/file_faults.h"
#include "platform/testing/recording_printer.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::FileFaultPlan;
using platform::FileStep;
using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;

// Race 3's bet files and their backups; SetUp visits race 3, and the first question names Race3.
const QString Bets = QStringLiteral("C:\\Quintavel\\Bets Race3");
const QString BetsBackup = QStringLiteral("C:\\Quintavel\\Betsbackup Race3");
const QString Multibets = QStringLiteral("C:\\Quintavel\\Multibets Race3");
const QString MultibetsBackup = QStringLiteral("C:\\Quintavel\\Multibetsbackup Race3");
const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");

// SMITH (2) bet 5 and 2.50, JONES (3) 3, and bettor 99, on no roster row, 1.
const QByteArray RaceBets = "2,1,1,5\r\n3,4,2,3\r\n2,7,3,2.5\r\n99,1,1,1\r\n";
// JONES 2 on an exacta, SMITH 0.25 on a quinela.
const QByteArray RaceMultibets = "4,7,0,\"EX\",2,3\r\n3,5,0,\"Q\",0.25,2\r\n";

// A refund line: the name is padded with spaces to 28 characters (not cut if longer), then the
// amount follows; "SMITH" gets 23 spaces before "$7.50".
QString listLine(const QString& name, const QString& amount)
{
    return name.leftJustified(28) + amount;
}

// Page layout: font line, title, blank, column titles, blank, bettor lines, blank, total. The
// bettor lines therefore run from index 5 to size minus 3, which the sum check below relies on.
QStringList listOf(const QStringList& lines, const QString& total)
{
    QStringList out = {"[font MS Sans Serif 8]", "REFUND BETS ", " ", "Bettor Name                  Amount", " "};
    out << lines << " " << total;
    return out;
}

// Bettor 99's stake has a line of its own after the roster's.
const QStringList BetsList =
    listOf({listLine("SMITH", "$7.50"), listLine("JONES", "$3.00"), listLine("Bettor 99", "$1.00")},
           "TOTAL BETS $11.50");
// JONES's exacta stake of 2 and SMITH's quinela stake of 0.25 make $2.25, the value RefundsBoth
// also expects in AmountTotal.
const QStringList MultibetsList =
    listOf({listLine("SMITH", "$0.25"), listLine("JONES", "$2.00")}, "TOTAL MULTIBETS $2.25");

class ClearRaceTest : public test::DriveFixture {
protected:
    // Every test starts with receipts on, the three-bettor roster and both race 3 pairs holding
    // stakes, so a full clear prints two lists.
    void SetUp() override
    {
        DriveFixture::SetUp();
        Printer::reset();
        test::visitRace(3);
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(20);
        s.sizeCapacityTables();
        s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
        writeFile(Bettors, "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n");
        writeFile(Bets, RaceBets);
        writeFile(BetsBackup, RaceBets);
        writeFile(Multibets, RaceMultibets);
        writeFile(MultibetsBackup, RaceMultibets);
    }
    // Closes any bet journals a test opened and resets the printer, so the next test starts with
    // no open job.
    void TearDown() override
    {
        closeBetJournals();
        Printer::reset();
        DriveFixture::TearDown();
    }
    // Queues the box the clear is expected to show next, with the answer it will receive.
    void expectBox(const QString& title, const QString& text, MsgButtons buttons = MsgButtons::OK,
                   MsgAnswer answer = MsgAnswer::OK)
    {
        dialogs.expectMessage(title, text, buttons, answer);
    }
    void expectQuestion(MsgAnswer answer)
    {
        expectBox("Bets", "Clear/Refund  Race3 Bets?", MsgButtons::YesNo, answer);
    }
    void expectPrintQuestion(MsgAnswer answer)
    {
        expectBox("Clear Bets", "Print refunds?", MsgButtons::YesNo, answer);
    }
    void run()
    {
        runClearAndRefundRace();
        dialogs.verifyDone();
    }

    platform::ScriptedDialogs dialogs;
    platform::RecordingPrinter printer;
};

TEST_F(ClearRaceTest, NoChangesNothing)
{
    // Answering No to the first question must stop the clear before any file is touched or
    // printed.
    expectQuestion(MsgAnswer::No);
    run();
    EXPECT_EQ(readFile(Bets), RaceBets);
    EXPECT_EQ(readFile(Multibets), RaceMultibets);
    EXPECT_EQ(printer.jobs(), 0);
}

TEST_F(ClearRaceTest, RefundsBothListsAndDeletesTheFourFiles)
{
    // Open journals and a nonzero BetTable(1,4) let the checks below show that the clear closes
    // the open files and zeroes that cell.
    openBetJournals(state(), 3);
    state().BetTable(1, 4) = 9;
    expectQuestion(MsgAnswer::Yes);
    expectPrintQuestion(MsgAnswer::Yes);
    expectBox("Clear bet file", " Race3 Bet file cleared");
    expectBox("Clear bet file", " Race3 multibet file cleared");
    run();
    for (const QString& f : {Bets, BetsBackup, Multibets, MultibetsBackup}) EXPECT_FALSE(fileExists(f)) << f.toStdString();
    ASSERT_EQ(printer.jobs(), 2);
    EXPECT_EQ(printer.lines(0), BetsList);
    EXPECT_EQ(printer.lines(1), MultibetsList);
    EXPECT_TRUE(Files::openFiles().isEmpty());
    EXPECT_EQ(state().BetTable(1, 4), 0);
    // AmountTotal is expected to hold the exotic list's 2.25, not the bets' 11.50.
    EXPECT_EQ(state().AmountTotal, 2.25);
}

TEST_F(ClearRaceTest, WithoutPrintedBetRefundsTheExoticListIsStillPrinted)
{
    expectQuestion(MsgAnswer::Yes);
    // Declining to print affects only the bets list; the exotic list is still printed, so one job
    // is expected.
    expectPrintQuestion(MsgAnswer::No);
    expectBox("Clear bet file", " Race3 Bet file cleared");
    expectBox("Clear bet file", " Race3 multibet file cleared");
    run();
    EXPECT_FALSE(fileExists(Bets));
    ASSERT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.lines(0), MultibetsList);
}

TEST_F(ClearRaceTest, FilesWithoutStakesCountAsCleared)
{
    struct Case {
        const char* name;
        QByteArray bets;       // "<missing>": no file
        QByteArray backup;
        QByteArray multibets;  // "<missing>": no file
        QStringList messages;
        QByteArray betsAfter, backupAfter, multibetsAfter, multibetsBackupAfter;
    };
    // SMITH's stakes of 5 and -5 sum to 0, so the file counts as already cleared and is left in
    // place.
    const QByteArray zero = "2,1,1,5\r\n2,1,1,-5\r\n";
    const std::vector<Case> cases = {
        {"empty bets file", "", RaceBets, RaceMultibets, {"Bets already cleared", " Race3 multibet file cleared"},
         "", RaceBets, "<missing>", "<missing>"},
        {"amounts adding up to 0", zero, zero, "", {"Bets already cleared", "Multibets already cleared"},
         zero, zero, "", RaceMultibets},
        {"a missing bets file comes back empty, its backup untouched", "<missing>", RaceBets, "<missing>",
         {"Bets already cleared", "Multibets already cleared"}, "", RaceBets, "<missing>", RaceMultibets},
        {"both bets files missing", "<missing>", "<missing>", RaceMultibets,
         {"Bets already cleared", " Race3 multibet file cleared"}, "", "", "<missing>", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deletes the file, then writes it back unless the case marks it missing.
        const auto put = [this](const QString& path, const QByteArray& bytes) {
            QFile::remove(hostPath(path));
            if (bytes != "<missing>") writeFile(path, bytes);
        };
        put(Bets, c.bets);
        put(BetsBackup, c.backup);
        put(Multibets, c.multibets);
        // The multibets backup is rewritten for each case, since a case that clears the multibets
        // deletes it.
        writeFile(MultibetsBackup, RaceMultibets);
        // No print question is scripted: with no bet stakes to refund, the clear is expected to go
        // straight on, and a cleared multibets file is listed without asking.
        expectQuestion(MsgAnswer::Yes);
        for (const QString& m : c.messages)
            expectBox(m.contains("cleared") && !m.contains("already") ? "Clear bet file" : "Clear bets", m);
        const int jobs = printer.jobs();
        run();
        EXPECT_EQ(readFile(Bets), c.betsAfter);
        EXPECT_EQ(readFile(BetsBackup), c.backupAfter);
        EXPECT_EQ(readFile(Multibets), c.multibetsAfter);
        EXPECT_EQ(readFile(MultibetsBackup), c.multibetsBackupAfter);
        const bool exoticListed = c.messages.back() == " Race3 multibet file cleared";
        // A new print job appears only when the multibets were actually cleared.
        EXPECT_EQ(printer.jobs() - jobs, exoticListed ? 1 : 0);
    }
}

TEST_F(ClearRaceTest, TheListsNameTheRosterAsReadNowAndEachBettorOnce)
{
    // A row the roster file no longer has, and a number held twice.
    state().BettorTable(10, 1) = FieldValue::number(99);
    state().BettorTable(10, 2) = FieldValue::text(QStringLiteral("GONE"));
    // Bettor 2 appears twice; the expected list still shows one SMITH line of $7.50, under the
    // first name the file gives.
    writeFile(Bettors, "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"JONES\"\r\n2,\"SMITH AGAIN\"\r\n");
    expectQuestion(MsgAnswer::Yes);
    expectPrintQuestion(MsgAnswer::Yes);
    expectBox("Clear bet file", " Race3 Bet file cleared");
    expectBox("Clear bet file", " Race3 multibet file cleared");
    run();
    ASSERT_EQ(printer.jobs(), 2);
    EXPECT_EQ(printer.lines(0), BetsList) << "bettor 99 is listed by number, not by a row the file no longer has";
}

// The amount of a printed refund line or total line ("$1,234.50" at its end).
double printedAmount(const QString& line)
{
    // The last $ marks the amount; a - just before it negates, so "TOTAL -$1,234.50" gives
    // -1234.5.
    const qsizetype dollar = line.lastIndexOf(QLatin1Char('$'));
    EXPECT_GE(dollar, 0) << line.toStdString();
    QString digits = line.mid(dollar + 1);
    digits.remove(QLatin1Char(','));
    bool ok = false;
    const double amount = digits.toDouble(&ok);
    EXPECT_TRUE(ok) << line.toStdString();
    return line.mid(0, dollar).endsWith(QLatin1Char('-')) ? -amount : amount;
}

// Stakes of bettor numbers on no roster row are listed by number after the
// roster's lines, each number once in the order the file first shows it, so
// the cashier knows whom to pay and every list adds up to its total line.
TEST_F(ClearRaceTest, EveryStakeHasALineAndTheLinesAddUpToTheTotal)
{
    // Bettor 77 gets 4 + 2.25 = 6.25; bettor 55 gets 2 - 2 = 0 and so has no line. Unrostered
    // bettors follow SMITH and JONES in first-seen order, 77 then 99, for a total of 5 + 3 + 6.25
    // + 3 = 17.25.
    writeFile(Bets, "77,1,1,4\r\n2,1,1,5\r\n99,4,2,3\r\n77,7,3,2.25\r\n3,4,2,3\r\n55,1,1,2\r\n55,1,1,-2\r\n");
    // SMITH gets 1 from the exacta whose last field is 2, JONES gets 2 and bettor 40 gets 0.5, for
    // a total of 3.50.
    writeFile(Multibets, "4,7,0,\"EX\",2,3\r\n3,5,0,\"Q\",0.5,40\r\n1,2,0,\"EX\",1,2\r\n");
    expectQuestion(MsgAnswer::Yes);
    expectPrintQuestion(MsgAnswer::Yes);
    expectBox("Clear bet file", " Race3 Bet file cleared");
    expectBox("Clear bet file", " Race3 multibet file cleared");
    run();

    ASSERT_EQ(printer.jobs(), 2);
    const QStringList bets = printer.lines(0);
    EXPECT_EQ(bets, listOf({listLine("SMITH", "$5.00"), listLine("JONES", "$3.00"), listLine("Bettor 77", "$6.25"),
                            listLine("Bettor 99", "$3.00")},
                           "TOTAL BETS $17.25"))
        << "bettor 55's stakes add up to 0";
    const QStringList multibets = printer.lines(1);
    EXPECT_EQ(multibets, listOf({listLine("SMITH", "$1.00"), listLine("JONES", "$2.00"), listLine("Bettor 40", "$0.50")},
                                "TOTAL MULTIBETS $3.50"));
    for (const QStringList& list : {bets, multibets}) {
        // The bettor lines stand between the column titles' blank line and
        // the blank line before the total.
        double sum = 0;
        // Index 5 up to size minus 3 covers exactly the bettor lines of the listOf layout.
        for (qsizetype i = 5; i < list.size() - 2; ++i) sum += printedAmount(list[i]);
        EXPECT_DOUBLE_EQ(sum, printedAmount(list.back())) << list.back().toStdString();
    }
}

TEST_F(ClearRaceTest, AMissingRosterStopsBeforeAnythingIsPrintedOrDeleted)
{
    // Without the roster, the clear reports error 53 under "Bettors input" and stops: the files
    // stay and nothing prints.
    QFile::remove(hostPath(Bettors));
    expectQuestion(MsgAnswer::Yes);
    expectBox("Bettors input", fileErrorText(RuntimeError(53)));
    run();
    EXPECT_EQ(readFile(Bets), RaceBets);
    EXPECT_EQ(readFile(Multibets), RaceMultibets);
    EXPECT_EQ(printer.jobs(), 0);
}

TEST_F(ClearRaceTest, WithReceiptsOffBothListsStayInTheOpenJob)
{
    // With receipts off, both lists go into one job that the clear leaves open. Ending it here
    // shows both lists in order, the second without repeating its font line.
    state().PrintReceipts = FieldValue::text(QStringLiteral("no"));
    expectQuestion(MsgAnswer::Yes);
    expectPrintQuestion(MsgAnswer::Yes);
    expectBox("Clear bet file", " Race3 Bet file cleared");
    expectBox("Clear bet file", " Race3 multibet file cleared");
    run();
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_TRUE(Printer::jobOpen());
    Printer::endDoc();
    QStringList both = BetsList;
    both << MultibetsList.mid(1);
    EXPECT_EQ(printer.lines(0), both);
}

TEST_F(ClearRaceTest, AFailureIsReportedTheJobEndedAndNothingMoreDeleted)
{
    {
        // The bets file's deletion fails after its list was printed.
        FileFaultPlan plan;
        // The first Delete is the bets file's; failing it while the plan lives leaves all four
        // files in place and only the bets list printed.
        plan.failStep(FileStep::Delete, 1);
        expectQuestion(MsgAnswer::Yes);
        expectPrintQuestion(MsgAnswer::Yes);
        expectBox("Bets Input", fileErrorText(RuntimeError(70)));
        run();
    }
    EXPECT_EQ(readFile(Bets), RaceBets);
    EXPECT_EQ(readFile(BetsBackup), RaceBets);
    EXPECT_EQ(readFile(Multibets), RaceMultibets);
    ASSERT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.lines(0), BetsList);

    // A printer that fails: reported, nothing deleted.
    platform::FailingPrinter failing;
    expectQuestion(MsgAnswer::Yes);
    expectPrintQuestion(MsgAnswer::Yes);
    expectBox("Bets Input", fileErrorText(RuntimeError(57)));
    run();
    EXPECT_EQ(readFile(Bets), RaceBets);
    EXPECT_EQ(readFile(Multibets), RaceMultibets);
}

// Each pair's deletions are made durable (its folder synced) before the
// clear is reported and before the next list is printed: a power cut would
// otherwise bring the refunded bets back into the pools. A failed folder
// sync is reported in place of the clear; a file system that cannot sync a
// folder (EINVAL) is no failure.
TEST_F(ClearRaceTest, TheDeletionsAreSyncedBeforeTheClearIsReported)
{
    struct Case {
        const char* name;
        // 1 picks the bets pair's folder sync, 2 the multibets pair's.
        int failingSync;  // 0: none fails
        int error;
        bool betsCleared;
        QString failureTitle;  // "": no failure
        QString failedFile;
    };
    const Case cases[] = {
        {"undisturbed", 0, 0, true, "", ""},
        {"bets pair's sync fails", 1, EIO, false, "Bets Input", "Bets Race3"},
        {"multibets pair's sync fails", 2, EIO, true, "Multibets Input", "Multibets Race3"},
        {"a folder that cannot be synced", 1, EINVAL, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case resets the printer and rewrites all four files, since earlier cases deleted
        // them.
        Printer::reset();
        for (const auto& [path, bytes] : {std::pair{Bets, RaceBets}, {BetsBackup, RaceBets},
                                          {Multibets, RaceMultibets}, {MultibetsBackup, RaceMultibets}})
            writeFile(path, bytes);
        const int jobsBefore = printer.jobs();
        FileFaultPlan plan;
        plan.countFolderSyncs();
        if (c.failingSync > 0) plan.failStep(FileStep::FolderSync, c.failingSync, c.error);
        expectQuestion(MsgAnswer::Yes);
        expectPrintQuestion(MsgAnswer::Yes);
        const auto failureBox = [&] {
            expectBox(c.failureTitle,
                      " 57 Device I/O error - " + c.failedFile + " was deleted, but the change may not be on the disk");
        };
        if (c.betsCleared) {
            expectBox("Clear bet file", " Race3 Bet file cleared");
        } else {
            failureBox();
        }
        // The multibets clear box shows only when neither sync failed; a failed multibets sync
        // shows its failure box instead.
        if (c.betsCleared && c.failureTitle.isEmpty()) expectBox("Clear bet file", " Race3 multibet file cleared");
        if (c.betsCleared && !c.failureTitle.isEmpty()) failureBox();
        run();
        // plan.failed() is true in the EINVAL case too: the step does fail, yet the clear goes on
        // as if it had synced.
        EXPECT_EQ(plan.failed(), c.failingSync > 0);
        // Both twins of a pair go before its one folder sync.
        const QStringList log = plan.log();
        // The first folder sync in the log is the bets pair's.
        const qsizetype betsSync = log.indexOf("FolderSync C:\\Quintavel");
        ASSERT_GE(betsSync, 2);
        EXPECT_EQ(log.mid(betsSync - 2, 3), QStringList({"Delete " + Bets, "Delete " + BetsBackup,
                                                         "FolderSync C:\\Quintavel"}));
        // The bets files stay deleted even when their sync fails; the failure box reports the
        // deletion rather than undoing it.
        EXPECT_FALSE(QFile::exists(hostPath(Bets)));
        EXPECT_FALSE(QFile::exists(hostPath(BetsBackup)));
        if (c.betsCleared) {
            EXPECT_EQ(log.mid(log.size() - 3), QStringList({"Delete " + Multibets, "Delete " + MultibetsBackup,
                                                             "FolderSync C:\\Quintavel"}));
            EXPECT_FALSE(QFile::exists(hostPath(Multibets)));
            EXPECT_EQ(printer.jobs(), jobsBefore + 2);
        } else {
            // The exotic bets are neither listed nor deleted after a failure.
            EXPECT_EQ(log.size(), betsSync + 1);
            EXPECT_EQ(readFile(Multibets), RaceMultibets);
            EXPECT_EQ(printer.jobs(), jobsBefore + 1);
        }
    }
}

}  // namespace
}  // namespace qv
