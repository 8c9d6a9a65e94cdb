// The exotic bet summary window over the exotic bet screen: what it lists
// for the current race, a file it cannot read, its printout and its place
// among the windows.
#include "exotics/screens/frmsummmulti.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <vector>

#include "common/file_error.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "support/multi_fixture.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;

// Title and prompt of the copies input box; a printer failure is reported under the same title.
const QString PrintTitle = QStringLiteral("Print Winners/Refunds");
const QString PrintPrompt = QStringLiteral("Enter number of forms to print");

// Takes whole post numbers and a bettor number and stores each as a double, which keeps the tables
// below short.
MultibetRecord rec(int first, int second, int third, const QString& type, double amount, int bettor)
{
    return MultibetRecord{double(first), double(second), double(third), type, amount, double(bettor)};
}

// An exacta box of 3, 5 and 7 at $1, a quinela pair at $2 and a $0.50
// trifecta.
const std::vector<MultibetRecord> Race3Bets = {
    rec(3, 5, 0, "EX", 1, 2),   rec(3, 7, 0, "EX", 1, 2),   rec(5, 3, 0, "EX", 1, 2), rec(5, 7, 0, "EX", 1, 2),
    rec(7, 3, 0, "EX", 1, 2),   rec(7, 5, 0, "EX", 1, 2),   rec(4, 9, 0, "Q", 2, 3),  rec(9, 4, 0, "Q", 2, 3),
    rec(1, 2, 3, "T", 0.5, 4),
};

// The summary of Race3Bets: six $1 exactas make $06.00, two $2 quinelas $04.00 and the trifecta
// $00.50, while pick 3 and daily double have none, so the total is 6 + 4 + 0.50 = $10.50. Amounts
// show two whole digits, and each blank line is a single space.
const QStringList Race3Lines = {
    "Kentucky Derby  Race3 Bet Summary",
    " ",
    "Trifecta  $00.50",
    "Exacta    $06.00",
    "Quinela  $04.00",
    "Pick 3   $00.00",
    "Daily D  $00.00",
    " ",
    "Total Bet $10.50",
};

class SummaryWindowTest : public test::MultiFixture {
protected:
    // The exotic bet screen, then its summary window.
    frmsummmulti* openSummary()
    {
        // The summary opens from the exotic screen's cmdsummary button, so that screen is shown
        // first.
        showMulti();
        press("cmdsummary");
        return summaryWindow();
    }
    // The one open summary window; fails the test when there is not exactly one.
    static frmsummmulti* summaryWindow()
    {
        // Uses EXPECT rather than ASSERT because gtest allows ASSERT only in functions returning
        // void; a count other than one still fails the test, and the null return lets the caller's
        // ASSERT_NE stop it.
        std::vector<frmsummmulti*> open;
        for (ui::Screen* w : ui::ScreenManager::windows())
            if (auto* s = dynamic_cast<frmsummmulti*>(w)) open.push_back(s);
        EXPECT_EQ(open.size(), 1u);
        return open.size() == 1 ? open.front() : nullptr;
    }
    static QListWidget* summaryList(frmsummmulti* window)
    {
        // Finds the list by its object name, so a list under another name gives null here.
        return window->findChild<QListWidget*>(QStringLiteral("lstsumm"));
    }
    static QStringList summaryLines(frmsummmulti* window)
    {
        QStringList texts;
        QListWidget* list = summaryList(window);
        // Reads the items in display order, so comparing with Race3Lines checks their order as
        // well as their text.
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    void expectCopies(const QString& answer)
    {
        // The copies prompt must come with this title and prompt and is answered with `answer`;
        // verifyDone later fails the test if the prompt never came.
        dialogs().expectInput(PrintTitle, PrintPrompt, answer, QStringLiteral("1"));
    }
    static void pressPrint(frmsummmulti* window)
    {
        window->findChild<QPushButton*>(QStringLiteral("cmdprint"))->click();
    }
};

TEST_F(SummaryWindowTest, OpensOverTheExoticScreenWithTheRaceTotals)
{
    writeMultibets(Race3Bets);
    showMulti();
    frmmulti* screen = multi();

    press("cmdsummary");

    // The summary opens as a separate window while the exotic screen stays current and visible
    // beneath it, and opening it prints nothing.
    EXPECT_EQ(ui::ScreenManager::current(), screen);
    EXPECT_TRUE(screen->isVisible());
    frmsummmulti* window = summaryWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Multi Bet Summary");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(summaryList(window)->font().family(), "Times New Roman");
    EXPECT_EQ(captionOf(window->findChild<QPushButton*>(QStringLiteral("cmdprint"))).value_or("<none>"), "PRINT");
    EXPECT_EQ(summaryLines(window), Race3Lines);
    EXPECT_EQ(printer().jobs(), 0);
}

// The heading comes from the program state, not from the exotic screen's boxes.
TEST_F(SummaryWindowTest, HeadingFollowsTheBannerAndCurrentRace)
{
    writeMultibets({});
    showMulti();
    // The banner is set after the exotic screen is shown and before the button is pressed, so the
    // heading is taken from the state at the moment the summary opens.
    state().Banner = FieldValue::text(QStringLiteral("Spring Meet"));
    press("cmdsummary");
    frmsummmulti* window = summaryWindow();
    ASSERT_NE(window, nullptr);
    // With no bets, index 8 is still the total line: the heading, a blank, five type lines and
    // another blank come first.
    EXPECT_EQ(summaryLines(window).value(0), "Spring Meet  Race3 Bet Summary");
    EXPECT_EQ(summaryLines(window).value(8), "Total Bet $00.00");
}

TEST_F(SummaryWindowTest, AnUnreadableFileIsReportedAndLeavesTheListEmpty)
{
    struct Case {
        const char* name;
        bool missing;
        QByteArray bytes;
        int error;
    };
    // The second case writes one whole quinela record followed by a line with only two items.
    const std::vector<Case> cases = {
        {"missing file", true, {}, 53},
        {"record cut off", false, multibetsBytes({rec(4, 9, 0, "Q", 2, 3)}) + "3,5\r\n", 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.missing) {
            // Removing the file through its host path leaves the read with no file to open.
            QFile::remove(hostPath(MultibetsPath));
        } else {
            writeFile(MultibetsPath, c.bytes);
        }
        showMulti();
        // The window reports under the title the program state holds.
        setFileContext(QStringLiteral("Exotic Bets Input"));
        // The message must carry the file error text for the case's number under that title, with
        // one OK button, answered OK.
        dialogs().expectMessage(QStringLiteral("Exotic Bets Input"), fileErrorText(RuntimeError(c.error)),
                                MsgButtons::OK, MsgAnswer::OK);

        press("cmdsummary");

        dialogs().verifyDone();
        frmsummmulti* window = summaryWindow();
        ASSERT_NE(window, nullptr);
        // The window still opens after the failed read, with an empty list.
        EXPECT_TRUE(summaryLines(window).isEmpty());
        EXPECT_NE(multi(), nullptr) << "the exotic screen stays current";
        // Closes every window so that the next case again finds exactly one summary window.
        ui::ScreenManager::unloadAll();
    }
}

TEST_F(SummaryWindowTest, SecondClickBringsTheOpenWindowForwardWithoutReadingAgain)
{
    writeMultibets(Race3Bets);
    QPointer<frmsummmulti> window = openSummary();
    ASSERT_NE(window, nullptr);

    // A daily double is added to the file after the window is open; pressing the button again must
    // not read it.
    std::vector<MultibetRecord> more = Race3Bets;
    more.push_back(rec(1, 2, 0, "DD", 20, 2));
    writeMultibets(more);
    press("cmdsummary");

    // The same window comes back and still shows Race3Lines with Daily D at $00.00, so the file
    // was not read a second time.
    EXPECT_EQ(summaryWindow(), window.data());
    EXPECT_EQ(summaryLines(window), Race3Lines);
}

TEST_F(SummaryWindowTest, ClosingTheWindowLeavesTheExoticScreen)
{
    writeMultibets(Race3Bets);
    QPointer<frmsummmulti> window = openSummary();
    ASSERT_NE(window, nullptr);
    frmmulti* screen = multi();

    ui::ScreenManager::closeWindow(window);
    // Deferred deletes are processed so that the QPointer can show the window is gone.
    processDeferredDeletes();

    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(ui::ScreenManager::windows().isEmpty());
    EXPECT_EQ(ui::ScreenManager::current(), screen);

    // Opened again, it reads the file afresh.
    writeMultibets({rec(1, 2, 0, "DD", 20, 2)});
    press("cmdsummary");
    frmsummmulti* again = summaryWindow();
    ASSERT_NE(again, nullptr);
    // Index 6 is the daily double line: heading, blank, trifecta, exacta, quinela, pick 3, then
    // daily double.
    EXPECT_EQ(summaryLines(again).value(6), "Daily D  $20.00");
}

TEST_F(SummaryWindowTest, PrintGivesEachCopyItsJobUnlessReceiptsAreOff)
{
    // Each printed copy is the font marker line followed by the listed lines.
    QStringList copy = {"[font MS Sans Serif 8]"};
    copy << Race3Lines;
    struct Case {
        const char* answer;
        const char* printReceipts;
        int jobs;
        int openCopies;  // copies left in the unended job
    };
    // "1" and "3" with receipts on end one job per copy; "3" with receipts "no" leaves a single
    // job open holding all three copies; "0" and an empty answer print nothing.
    const std::vector<Case> cases = {
        {"1", "yes", 1, 0}, {"3", "yes", 3, 0}, {"3", "no", 0, 3}, {"0", "yes", 0, 0}, {"", "yes", 0, 0},
    };
    writeMultibets(Race3Bets);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " receipts " + c.printReceipts);
        frmsummmulti* window = openSummary();
        ASSERT_NE(window, nullptr);
        state().PrintReceipts = FieldValue::text(c.printReceipts);
        // Jobs pile up across cases, so only those added by this case are counted.
        const int before = printer().jobs();

        expectCopies(QString::fromLatin1(c.answer));
        pressPrint(window);

        dialogs().verifyDone();
        ASSERT_EQ(printer().jobs() - before, c.jobs);
        for (int i = before; i < printer().jobs(); ++i) EXPECT_EQ(printer().lines(i), copy) << i;
        EXPECT_EQ(Printer::jobOpen(), c.openCopies > 0);
        if (c.openCopies > 0) {
            // Ends the open job so its text can be read; textLines leaves out the font marker, so
            // three copies read as Race3Lines three times.
            Printer::endDoc();
            QStringList all;
            for (int i = 0; i < c.openCopies; ++i) all << Race3Lines;
            EXPECT_EQ(printer().textLines(printer().jobs() - 1), all);
        }
        ui::ScreenManager::unloadAll();
    }
}

TEST_F(SummaryWindowTest, AFailingPrinterIsReportedUnderThePrintTitle)
{
    writeMultibets(Race3Bets);
    frmsummmulti* window = openSummary();
    ASSERT_NE(window, nullptr);
    // While `failing` lives, print calls fail; two copies are asked for but only one call is made,
    // so the first failure stops the rest.
    platform::FailingPrinter failing;
    expectCopies(QStringLiteral("2"));
    dialogs().expectMessage(PrintTitle, fileErrorText(RuntimeError(err::DeviceIOError)), MsgButtons::OK,
                            MsgAnswer::OK);

    pressPrint(window);

    dialogs().verifyDone();
    EXPECT_EQ(failing.calls(), 1);
    EXPECT_EQ(summaryWindow(), window) << "the window stays open";
}

}  // namespace
}  // namespace qv
