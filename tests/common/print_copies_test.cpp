
/*
 * Tests the copy-count prompts and the loop that prints copies. askCopies and askCopiesUnlimited
 * each run against a ScriptedDialogs that expects exactly one input box with the given title and
 * prompt and hands back a scripted answer; verifyDone then confirms that box was shown.
 * printCopies is driven with a callback that prints one numbered line, against either a
 * RecordingPrinter or a FailingPrinter. The PrintReceipts setting in state() decides whether each
 * copy becomes a job of its own. The fixture resets Printer before and after every test, so no
 * open job carries from one test into the next.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "common/file_error.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/testing/failing_printer.h"
#include "platform/testing/recording_printer.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "ui/print_copies.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;
using platform::RecordingPrinter;
using platform::ScriptedDialogs;

// Every scripted box must carry exactly this title and prompt, so a change to either text in the
// code under test fails these cases.
const QString Title = QStringLiteral("Print Race Summary");
const QString Prompt = QStringLiteral("Enter number of forms to print");

TEST(AskCopies, AnswersGiveTheNumberOfCopies)
{
    struct Case {
        const char* answer;  // "" is Cancel
        int copies;
    };
    // The answer is read from its leading number: "2.5" gives 2 and "3 copies" gives 3. Cancel,
    // "0" and "abc" give 0. "0.5", "-2" and "150" all give 1, so answers outside the accepted
    // range fall back to a single copy rather than to none.
    const std::vector<Case> cases = {
        {"0", 0},  {"", 0},   {"abc", 0},  {"1", 1},     {"3", 3},       {"2.5", 2},
        {"0.5", 1}, {"-2", 1}, {"100", 100}, {"150", 1}, {"3 copies", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedDialogs dialogs;
        // The answer comes back as the box's text; an empty answer stands for Cancel, as the Case
        // comment says.
        dialogs.expectInput(Title, Prompt, QString::fromLatin1(c.answer), QStringLiteral("1"));
        EXPECT_EQ(askCopies(Title), c.copies);
        dialogs.verifyDone();
    }
}

TEST(AskCopiesUnlimited, AnswersGiveTheWholeCopiesWithoutAnUpperLimit)
{
    const QString prompt = QStringLiteral("Enter number of copies to print");
    constexpr int most = std::numeric_limits<int>::max();
    struct Case {
        QString answer;  // "" is Cancel
        int copies;
    };
    // Unlike askCopies, negative and fractional answers below one give 0 here, and there is no
    // upper limit. Any answer at or past the largest int is held at that value instead of
    // overflowing: 2147483647, eleven nines and a 401-digit number all give the maximum.
    const std::vector<Case> cases = {
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"-2", 0},
        {"0.5", 0},
        {"1", 1},
        {"2.5", 2},
        {" 3 copies", 3},
        {"150", 150},
        {"2147483646", 2147483646},
        {"2147483647", most},
        {"99999999999", most},
        {QStringLiteral("1") + QString(400, QLatin1Char('0')), most},
    };
    for (const Case& c : cases) {
        // The trace is cut to 20 characters so the 401-digit answer stays readable in a failure
        // message.
        SCOPED_TRACE(c.answer.left(20).toStdString());
        ScriptedDialogs dialogs;
        dialogs.expectInput(Title, prompt, c.answer, QStringLiteral("1"));
        EXPECT_EQ(askCopiesUnlimited(prompt, Title), c.copies);
        dialogs.verifyDone();
    }
}

TEST(AskCopiesUnlimited, NoTitleAsksUnderTheProgramsOwn)
{
    ScriptedDialogs dialogs;
    // An empty title passed to askCopiesUnlimited makes the box use platform::programTitle()
    // instead.
    dialogs.expectInput(platform::programTitle(), Prompt, QStringLiteral("4"), QStringLiteral("1"));
    EXPECT_EQ(askCopiesUnlimited(Prompt, QString()), 4);
    dialogs.verifyDone();
}

// Each copy prints one numbered line, so the jobs show which copy they hold.
class PrintCopiesTest : public test::DriveFixture {
protected:
    // Resetting the printer on both sides of each test keeps a job left open by one test out of
    // the next one's recording.
    void SetUp() override
    {
        DriveFixture::SetUp();
        Printer::reset();
    }
    void TearDown() override
    {
        Printer::reset();
        DriveFixture::TearDown();
    }

    // printed is raised before it is printed, so copies are numbered from 1 and printed also
    // counts how often the callback ran.
    void printOne()
    {
        ++printed;
        Printer::item(QStringLiteral("COPY ") + QString::number(printed));
        Printer::endLine();
    }

    int printed = 0;
};

TEST_F(PrintCopiesTest, EachCopyIsAJobOfItsOwnUnlessReceiptsAreOff)
{
    struct Case {
        const char* name;
        FieldValue printReceipts;
        int copies;
        std::vector<QStringList> jobs;  // the jobs handed to the printer
        QStringList open;                // what is left in the open job
    };
    // "yes" and an unset PrintReceipts both end a job after every copy. "no" leaves all the lines
    // in one job that is still open when printCopies returns. Zero copies calls the callback zero
    // times and opens no job at all.
    const std::vector<Case> cases = {
        {"receipts on", FieldValue::text("yes"), 3, {{"COPY 1"}, {"COPY 2"}, {"COPY 3"}}, {}},
        {"receipts never set", FieldValue::empty(), 2, {{"COPY 1"}, {"COPY 2"}}, {}},
        {"receipts off", FieldValue::text("no"), 3, {}, {"COPY 1", "COPY 2", "COPY 3"}},
        {"no copies", FieldValue::text("yes"), 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset printer and a fresh recorder, so the jobs counted are only
        // the ones this case produced.
        Printer::reset();
        RecordingPrinter printer;
        printed = 0;
        state().PrintReceipts = c.printReceipts;

        EXPECT_TRUE(printCopies(Title, c.copies, [&] { printOne(); }));

        EXPECT_EQ(printed, c.copies);
        ASSERT_EQ(printer.jobs(), static_cast<int>(c.jobs.size()));
        for (int i = 0; i < printer.jobs(); ++i) EXPECT_EQ(printer.textLines(i), c.jobs[static_cast<size_t>(i)]) << i;
        // A job is left open only in the receipts-off case.
        EXPECT_EQ(Printer::jobOpen(), !c.open.isEmpty());
        // Closing the document hands the open job to the printer, so it shows up as one more
        // recorded job that holds every copy's line.
        Printer::endDoc();
        if (!c.open.isEmpty()) {
            ASSERT_EQ(printer.jobs(), static_cast<int>(c.jobs.size()) + 1);
            EXPECT_EQ(printer.textLines(printer.jobs() - 1), c.open);
        }
    }
}

// The first copy's job fails on the printer, and a single OK box reports the device I/O error
// under the caller's title. printCopies then returns false without printing copies 2 and 3 and
// leaves no job open behind it.
TEST_F(PrintCopiesTest, FailingPrinterIsReportedAndStopsTheCopies)
{
    state().PrintReceipts = FieldValue::text("yes");
    platform::FailingPrinter printer;
    ScriptedDialogs dialogs;
    dialogs.expectMessage(Title, fileErrorText(RuntimeError(err::DeviceIOError)), MsgButtons::OK, MsgAnswer::OK);

    EXPECT_FALSE(printCopies(Title, 3, [&] { printOne(); }));

    dialogs.verifyDone();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(printer.calls(), 1);
    EXPECT_FALSE(Printer::jobOpen()) << "the failed copy is not printed again later";
}

}  // namespace
}  // namespace qv
