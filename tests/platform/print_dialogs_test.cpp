// The print model, the scripted and real backends of printer and dialogs,
// and the screen width.
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <functional>
#include <stdexcept>
#include <type_traits>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/gui/real_printer.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/testing/recording_printer.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"

using namespace qv::platform;

namespace {

// Builds the run of n spaces that the expected lines use for the gaps left by zone and column
// moves, so each gap's width shows as a number.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The font marker that RecordingPrinter::lines puts before the first text of each job while the
// font is still the default, as set by Printer::reset.
const QString DefaultFont = QStringLiteral("[font MS Sans Serif 8]");

// Printer keeps its job, font and enabled flag in shared static state, so each test resets it
// before and after running; otherwise one test's open job or font would leak into the next.
class PrinterTest : public ::testing::Test {
protected:
    void SetUp() override { Printer::reset(); }
    void TearDown() override { Printer::reset(); }
};

// ---------------------------------------------------------------- print model

struct LayoutCase {
    // Shown by SCOPED_TRACE, so a failing expectation names its case.
    const char* name;
    std::function<void()> print;  // printed into one job, then endDoc()
    QStringList expected;         // RecordingPrinter::lines of that job
};

TEST_F(PrinterTest, LaysOutItemsZonesColumnsFontsAndPages)
{
    // Zones are 14 columns wide in these cases: a zone move from column 0 or 14 goes to the next
    // multiple of 14 (14 or 28), and from 3 or 16 goes to 14 or 28.
    const std::vector<LayoutCase> cases = {
        {"items follow each other",
         [] {
             Printer::item("AB");
             Printer::item("CD");
             Printer::endLine();
         },
         {DefaultFont, "ABCD"}},
        {"zone from column 0 skips the first zone",
         [] {
             // Nothing printed yet, so the position is 0; the move still goes forward to column
             // 14, which gives the 14 blanks.
             Printer::zone();
             Printer::item("X");
         },
         {DefaultFont, blanks(14) + "X"}},
        {"zone from mid-zone",
         [] {
             // ABC ends at column 3, the zone goes to 14 (11 blanks), D ends at 15 and the next
             // zone goes to 28 (13 blanks).
             Printer::item("ABC");
             Printer::zone();
             Printer::item("D");
             Printer::zone();
             Printer::item("E");
         },
         {DefaultFont, "ABC" + blanks(11) + "D" + blanks(13) + "E"}},
        {"zone from exactly a zone start goes to the next one",
         [] {
             Printer::item("ABCDEFGHIJKLMN");  // ends at column 14
             Printer::zone();
             Printer::item("X");
         },
         {DefaultFont, "ABCDEFGHIJKLMN" + blanks(14) + "X"}},
        {"zone after text that ran past a zone start",
         [] {
             Printer::item("ABCDEFGHIJKLMNOP");  // ends at column 16
             Printer::zone();
             Printer::item("X");
         },
         {DefaultFont, "ABCDEFGHIJKLMNOP" + blanks(12) + "X"}},
        {"column is 1-based",
         [] {
             Printer::item("AB");
             // Column 10 is index 9; AB ends at index 2, which leaves 7 blanks.
             Printer::column(10);
             Printer::item("X");
         },
         {DefaultFont, "AB" + blanks(7) + "X"}},
        {"column at the current position stays on the line",
         [] {
             Printer::item("ABC");
             // ABC ends at index 3, and column 4 is index 3: already there, so X stays on this
             // line with no gap.
             Printer::column(4);
             Printer::item("D");
         },
         {DefaultFont, "ABCD"}},
        {"a passed column starts the next line at that column",
         [] {
             Printer::item("ABCDEF");
             // ABCDEF has passed index 2, so the text moves to a new line and starts with two
             // blanks.
             Printer::column(3);
             Printer::item("X");
         },
         {DefaultFont, "ABCDEF", "  X"}},
        {"column below 1 counts as 1",
         [] {
             Printer::item("A");
             // Both 0 and -5 become column 1 (index 0), which A and then B have already passed, so
             // each item starts its own line.
             Printer::column(0);
             Printer::item("B");
             Printer::column(-5);
             Printer::item("C");
         },
         {DefaultFont, "A", "B", "C"}},
        {"column passed after a zone move gives an empty line",
         [] {
             Printer::zone();
             // The zone move reaches column 14 without printing; column 3 is then behind, so an
             // empty line is ended first, and it has no font marker because no text was printed
             // yet.
             Printer::column(3);
             Printer::item("X");
         },
         {"", DefaultFont, "  X"}},
        {"endLine on an empty line prints an empty line",
         [] {
             Printer::item("A");
             Printer::endLine();
             Printer::endLine();
             Printer::item("B");
             Printer::endLine();
         },
         {DefaultFont, "A", "", "B"}},
        {"font changes are shown where they are first used",
         [] {
             Printer::setBold(true);
             Printer::item("Head");
             Printer::setBold(false);
             // Head ends at 4 and column 8 is index 7, giving three blanks; both markers come
             // before the line because it holds text in two fonts.
             Printer::column(8);
             Printer::item("x");
             Printer::endLine();
             Printer::item("same font");
             Printer::endLine();
             Printer::setFontName("Courier New");
             Printer::setFontSize(10.5);
             Printer::item("mono");
         },
         {"[font MS Sans Serif 8 bold]", DefaultFont, "Head   x", "same font", "[font Courier New 10.5]", "mono"}},
        {"a font set and changed back before any text is no change",
         [] {
             Printer::item("A");
             // Setting size 12 and then back to 8 with no text in between leaves the font as it
             // was, so no marker appears between A and B.
             Printer::setFontSize(12);
             Printer::setFontSize(8);
             Printer::item("B");
         },
         {DefaultFont, "AB"}},
        {"setFont sets all three at once",
         [] {
             Printer::setFont(PrintFont{"Times New Roman", 12, true});
             Printer::item("T");
         },
         {"[font Times New Roman 12 bold]", "T"}},
        {"newPage ends pending text and breaks before the next line",
         [] {
             Printer::item("A");
             // Page break with text pending: A's line is ended first, and the break comes before
             // the line holding B.
             Printer::newPage();
             Printer::item("B");
             Printer::endLine();
             Printer::item("C");
         },
         {DefaultFont, "A", "[page]", "B", "C"}},
        {"newPage after an ended line",
         [] {
             Printer::item("A");
             Printer::endLine();
             // The line was already ended, so the break comes right after it and the following
             // endLine adds an empty line on the new page.
             Printer::newPage();
             Printer::endLine();
             Printer::item("B");
         },
         {DefaultFont, "A", "[page]", "", "B"}},
        {"newPage at the end of a job leaves no blank page",
         [] {
             Printer::item("A");
             // A break with nothing after it is dropped when the job ends.
             Printer::newPage();
         },
         {DefaultFont, "A"}},
    };

    // Each case starts from a fresh state and a fresh recording backend, ends its job with endDoc,
    // and must give exactly one job and leave no job open.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Printer::reset();
        RecordingPrinter rec;
        c.print();
        Printer::endDoc();
        ASSERT_EQ(rec.jobs(), 1);
        EXPECT_EQ(rec.lines(0), c.expected);
        EXPECT_FALSE(Printer::jobOpen());
    }
}

// Checks the stored segments directly instead of the rendered text: column(3) is stored as the
// 0-based column 2, and the segment keeps the bold font that was in force when X was added.
TEST_F(PrinterTest, SegmentsKeepTheirColumnAndFont)
{
    RecordingPrinter rec;
    Printer::item("ABCDEF");
    Printer::setBold(true);
    Printer::column(3);
    Printer::item("X");
    Printer::endDoc();

    ASSERT_EQ(rec.jobs(), 1);
    const auto& lines = rec.job(0).lines;
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[1].segments.size(), 1u);
    EXPECT_EQ(lines[1].segments[0].column, 2);
    EXPECT_EQ(lines[1].segments[0].font, (PrintFont{"MS Sans Serif", 8, true}));
    // PrintFont{} is expected to equal the default font of the first line.
    EXPECT_EQ(lines[0].segments[0].font, PrintFont{});
}

// Segments overlap when a segment's column is before the end of the text already placed. XY asks
// for column 2, but ABCDE ends at 5, so XY goes at 5; Z at 9 then follows two blanks.
TEST_F(PrinterTest, RecordingPlacesOverlappingTextRightAfterThePrevious)
{
    RecordingPrinter rec;
    PrintJob job;
    job.lines.push_back(PrintLine{{{0, "ABCDE", {}}, {2, "XY", {}}, {9, "Z", {}}}, false});
    rec.printJob(job);
    EXPECT_EQ(rec.textLines(0), QStringList{"ABCDEXY  Z"});
}

// Calling endDoc with nothing collected hands over no job. A lone zone move or page break does not
// open a job either.
TEST_F(PrinterTest, EndDocOfAnEmptyJobDoesNothing)
{
    RecordingPrinter rec;
    Printer::endDoc();
    Printer::zone();
    Printer::endDoc();
    Printer::newPage();
    Printer::endDoc();
    EXPECT_EQ(rec.jobs(), 0);

    // The dropped page break and zone move do not reach the next job.
    Printer::item("A");
    Printer::endDoc();
    ASSERT_EQ(rec.jobs(), 1);
    EXPECT_EQ(rec.lines(0), (QStringList{DefaultFont, "A"}));
}

// endLine does not end the job: text keeps collecting into the same job until endDoc, and the
// extra endDoc after D adds no empty job.
TEST_F(PrinterTest, UnendedJobKeepsCollectingUntilALaterEndDoc)
{
    RecordingPrinter rec;
    Printer::item("A");
    Printer::endLine();
    Printer::item("B");
    EXPECT_TRUE(Printer::jobOpen());
    EXPECT_EQ(rec.jobs(), 0);

    Printer::item("C");
    Printer::endDoc();
    EXPECT_FALSE(Printer::jobOpen());
    Printer::item("D");
    Printer::endDoc();
    Printer::endDoc();

    ASSERT_EQ(rec.jobs(), 2);
    EXPECT_EQ(rec.textLines(0), (QStringList{"A", "BC"}));
    EXPECT_EQ(rec.textLines(1), QStringList{"D"});
    // Each job shows its own first font.
    EXPECT_EQ(rec.allLines(), (QStringList{DefaultFont, "A", "BC", DefaultFont, "D"}));
}

// flushAtExit hands over a job only if one is open. With no backend installed it must not throw,
// unlike endDoc, because it runs while the program is closing.
TEST_F(PrinterTest, FlushAtExitHandsOverAnOpenJobAndNeverThrows)
{
    {
        RecordingPrinter rec;
        Printer::flushAtExit();
        EXPECT_EQ(rec.jobs(), 0);
        Printer::item("left open");
        Printer::flushAtExit();
        ASSERT_EQ(rec.jobs(), 1);
        EXPECT_EQ(rec.textLines(0), QStringList{"left open"});
    }
    // Leaving the inner block destroyed the RecordingPrinter and removed it as backend.
    ASSERT_EQ(printerBackend(), nullptr);
    Printer::item("no printer");
    EXPECT_NO_THROW(Printer::flushAtExit());
}

// With printing disabled nothing reaches the backend: not at endDoc, not at
// exit, and not later from what was collected meanwhile.
TEST_F(PrinterTest, NothingCollectedWhilePrintingIsDisabledIsEverPrinted)
{
    // Each case lists the text lines of every job it expects the backend to receive; an empty list
    // means no job at all.
    struct Case {
        const char* name;
        std::function<void()> print;
        std::vector<QStringList> jobs;  // text lines of each job handed over
    };
    const std::vector<Case> cases = {
        {"ended while disabled", [] { Printer::setEnabled(false); Printer::item("A"); Printer::endDoc(); }, {}},
        {"left open until exit",
         [] {
             Printer::setEnabled(false);
             Printer::item("A");
             Printer::endLine();
             Printer::item("B");
             Printer::flushAtExit();
         },
         {}},
        {"begun disabled, ended after enabling",
         [] {
             // Text collected while printing is disabled is dropped. Enabling again starts a new
             // job, so only B is printed.
             Printer::setEnabled(false);
             Printer::item("A");
             Printer::setEnabled(true);
             Printer::item("B");
             Printer::endDoc();
         },
         {{"B"}}},
        {"begun enabled, ended disabled",
         [] { Printer::item("A"); Printer::setEnabled(false); Printer::endDoc(); Printer::flushAtExit(); }, {}},
        {"the same answer again keeps the open job",
         [] {
             // setEnabled(true) while already enabled changes nothing, so A stays in the job.
             Printer::item("A");
             Printer::setEnabled(true);
             Printer::item("B");
             Printer::endDoc();
         },
         {{"AB"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Printer::reset();
        RecordingPrinter rec;
        c.print();
        ASSERT_EQ(rec.jobs(), static_cast<int>(c.jobs.size()));
        for (int i = 0; i < rec.jobs(); ++i) EXPECT_EQ(rec.textLines(i), c.jobs[static_cast<size_t>(i)]);
        EXPECT_FALSE(Printer::jobOpen());
    }

    // Disabled printing needs no backend.
    Printer::setEnabled(false);
    ASSERT_EQ(printerBackend(), nullptr);
    Printer::item("A");
    EXPECT_NO_THROW(Printer::endDoc());
}

// The failed endDoc keeps the collected text, so a backend installed later still prints A.
TEST_F(PrinterTest, EndDocWithoutBackendThrowsAndKeepsTheJob)
{
    ASSERT_EQ(printerBackend(), nullptr);
    Printer::item("A");
    EXPECT_THROW(Printer::endDoc(), std::logic_error);
    EXPECT_TRUE(Printer::jobOpen());

    RecordingPrinter rec;
    Printer::endDoc();
    ASSERT_EQ(rec.jobs(), 1);
    EXPECT_EQ(rec.textLines(0), QStringList{"A"});
}

// reset drops the open job, turns printing back on and restores the default font, all three at
// once.
TEST_F(PrinterTest, ResetDropsTheJobAndRestoresTheFont)
{
    RecordingPrinter rec;
    Printer::setFont(PrintFont{"Courier New", 12, true});
    Printer::item("dropped");
    Printer::setEnabled(false);
    Printer::reset();
    EXPECT_FALSE(Printer::jobOpen());
    EXPECT_TRUE(Printer::enabled());
    EXPECT_EQ(Printer::font(), (PrintFont{"MS Sans Serif", 8, false}));
    Printer::endDoc();
    EXPECT_EQ(rec.jobs(), 0);
}

// Backends nest: destroying the inner recorder puts the outer one back instead of leaving none.
TEST_F(PrinterTest, RecordingPrinterRestoresThePreviousBackend)
{
    RecordingPrinter outer;
    {
        RecordingPrinter inner;
        EXPECT_EQ(printerBackend(), &inner);
    }
    EXPECT_EQ(printerBackend(), &outer);
}

// ------------------------------------------------------------ real printer

class RealPrinterTest : public qv::test::DriveFixture {
protected:
    // The skip is decided before the drive fixture is set up, so a skipped test builds nothing;
    // with a default printer the job would go to it and not to a PDF.
    void SetUp() override
    {
        if (!QPrinterInfo::defaultPrinter().isNull())
            GTEST_SKIP() << "a default printer exists; a job would really be printed";
        DriveFixture::SetUp();
    }
};

TEST_F(RealPrinterTest, WritesAPdfWhenThereIsNoDefaultPrinter)
{
    // hostPath gives the fixture's host folder for the program-style path, where the PDF is
    // expected to appear.
    const QString folder = hostPath(QStringLiteral("C:\\Quintavel\\Printouts"));
    RealPrinter printer([] { return QStringLiteral("C:\\Quintavel\\Printouts"); });

    PrintJob job;
    job.lines.push_back(PrintLine{{{0, "Quintavel", PrintFont{"MS Sans Serif", 12, true}},
                                   {20, "Courier", PrintFont{"Courier New", 10, false}}},
                                  false});
    job.lines.push_back(PrintLine{});
    // The true flag on this line, together with the 120 lines after it, is expected to give at
    // least three pages.
    job.lines.push_back(PrintLine{{{14, "Times", PrintFont{"Times New Roman", 9, false}}}, true});
    // Enough lines to run onto a further page by themselves.
    for (int i = 0; i < 120; ++i)
        job.lines.push_back(PrintLine{{{0, QString::number(i), PrintFont{}}}, false});
    printer.printJob(job);

    // Exactly one file must match, and it must be the path the printer reports.
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("Quintavel-*.pdf")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QDir(folder).filePath(files[0]), printer.lastPdfPath());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Quintavel-\d{8}-\d{6}-\d{3}\.pdf$)"))
                    .match(files[0])
                    .hasMatch())
        << files[0].toStdString();
    QFile pdf(printer.lastPdfPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counts "/Type /Page" only when a newline, carriage return or space follows it, so "/Type
    // /Pages" entries are not counted as pages.
    EXPECT_GE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3)
        << "the page break and the long job should give at least three pages";
}

// A folder that is no folder of a drive, or cannot be made, is error 76
// and nothing is written.
TEST_F(RealPrinterTest, AFolderThatCannotBeHadIsPathNotFound)
{
    PrintJob job;
    job.lines.push_back(PrintLine{{{0, "Quintavel", PrintFont{}}}, false});
    // Puts a file where the folder should be, so the folder cannot be made on drive C; Q: is not a
    // drive of the fixture.
    writeFile(QStringLiteral("C:\\Quintavel\\Printouts"), "a file, not a folder");
    for (const QString& folder : {QStringLiteral("Q:\\Quintavel\\Printouts"), QStringLiteral("C:\\Quintavel\\Printouts")}) {
        SCOPED_TRACE(folder.toStdString());
        RealPrinter printer([folder] { return folder; });
        EXPECT_EQ(qv::test::errorOf([&] { printer.printJob(job); }), qv::err::PathNotFound);
        EXPECT_TRUE(printer.lastPdfPath().isEmpty());
    }
    // The failed print must leave the file in the folder's place as it was.
    EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Printouts")), "a file, not a folder");
}

// ------------------------------------------------------------------ dialogs

TEST(DialogsTest, WithoutBackendAskingThrows)
{
    ASSERT_EQ(dialogsBackend(), nullptr);
    EXPECT_THROW(msgBox("text"), std::logic_error);
    EXPECT_THROW(inputBox("prompt"), std::logic_error);
}

// Expectations are used up in order. Without a fourth argument, expectInput does not check the
// default, and the log shows the default that was actually passed.
TEST(DialogsTest, MatchingScriptAnswersInOrder)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Quintavel", "Saved.", MsgButtons::OK, MsgAnswer::OK);
    dialogs.expectMessage("Quit", "Leave now?", MsgButtons::YesNoCancel, MsgAnswer::No);
    dialogs.expectInput("Quintavel", "Race number?", "7", QString("1"));
    dialogs.expectInput("Horse", "Name?", "");  // default not checked
    EXPECT_EQ(dialogs.remaining(), 4);

    // With no title given, msgBox uses the program title, which matches the expected Quintavel
    // title.
    EXPECT_EQ(msgBox("Saved."), MsgAnswer::OK);
    EXPECT_EQ(msgBox("Leave now?", MsgButtons::YesNoCancel, QString("Quit")), MsgAnswer::No);
    EXPECT_EQ(inputBox("Race number?", std::nullopt, "1"), "7");
    EXPECT_EQ(inputBox("Name?", QString("Horse"), "anything", QPoint(10, 20)), "");

    EXPECT_EQ(dialogs.remaining(), 0);
    EXPECT_EQ(dialogs.log(), "message \"Quintavel\" \"Saved.\" [OK] -> OK\n"
                             "message \"Quit\" \"Leave now?\" [YesNoCancel] -> No\n"
                             "input \"Quintavel\" \"Race number?\" default \"1\" -> \"7\"\n"
                             "input \"Horse\" \"Name?\" default \"anything\" -> \"\"");
}

TEST(DialogsTest, EmptyTitleAlsoShowsTheProgramTitle)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage("Quintavel", "x", MsgButtons::OKCancel, MsgAnswer::Cancel);
    // An empty QString counts as no title and is replaced by the program title.
    EXPECT_EQ(msgBox("x", MsgButtons::OKCancel, QString()), MsgAnswer::Cancel);
}

// Only the EmptyTitle marker brings an empty title to the backend; an empty QString still becomes
// Quintavel.
TEST(DialogsTest, OnlyEmptyTitleReachesTheBackendWithoutATitle)
{
    ScriptedDialogs dialogs;
    dialogs.expectMessage("", "Which?", MsgButtons::YesNoCancel, MsgAnswer::Yes);
    dialogs.expectMessage("Quintavel", "Which?", MsgButtons::YesNoCancel, MsgAnswer::No);
    EXPECT_EQ(msgBox("Which?", MsgButtons::YesNoCancel, EmptyTitle{}), MsgAnswer::Yes);
    EXPECT_EQ(msgBox("Which?", MsgButtons::YesNoCancel, QString()), MsgAnswer::No);
    EXPECT_EQ(dialogs.remaining(), 0);
    EXPECT_EQ(dialogs.log(), "message \"\" \"Which?\" [YesNoCancel] -> Yes\n"
                             "message \"Quintavel\" \"Which?\" [YesNoCancel] -> No");
}

struct ViolationCase {
    const char* name;
    std::function<void(ScriptedDialogs&)> script;
    std::function<void()> ask;
    const char* reported;  // part of the failure message
};

// Each mismatch must both report a nonfatal gtest failure that contains the expected text and
// throw ScriptViolation, so the asking code stops.
TEST(DialogsTest, MismatchOrUnexpectedBoxFailsAndThrows)
{
    const auto expectSaveBox = [](ScriptedDialogs& d) {
        d.expectMessage("Quintavel", "Save?", MsgButtons::YesNo, MsgAnswer::Yes);
    };
    const auto expectRaceInput = [](ScriptedDialogs& d) {
        d.expectInput("Quintavel", "Race?", "3", QString("1"));
    };
    const std::vector<ViolationCase> cases = {
        {"script empty", [](ScriptedDialogs&) {}, [] { msgBox("Hello"); },
         "unexpected message box (script is empty)"},
        {"script empty, input", [](ScriptedDialogs&) {}, [] { inputBox("Race?"); },
         "unexpected input box (script is empty)"},
        {"other title", expectSaveBox, [] { msgBox("Save?", MsgButtons::YesNo, QString("Other")); },
         "actual:   message \"Other\" \"Save?\" [YesNo]"},
        {"other text", expectSaveBox, [] { msgBox("Save now?", MsgButtons::YesNo); },
         "expected: message \"Quintavel\" \"Save?\" [YesNo]"},
        {"other buttons", expectSaveBox, [] { msgBox("Save?", MsgButtons::YesNoCancel); },
         "actual:   message \"Quintavel\" \"Save?\" [YesNoCancel]"},
        {"input where a message is expected", expectSaveBox, [] { inputBox("Save?"); },
         "input box differs from the script"},
        {"message where an input is expected", expectRaceInput, [] { msgBox("Race?"); },
         "message box differs from the script"},
        {"other prompt", expectRaceInput, [] { inputBox("Horse?", std::nullopt, "1"); },
         "actual:   input \"Quintavel\" \"Horse?\" default \"1\""},
        {"other default", expectRaceInput, [] { inputBox("Race?", std::nullopt, "2"); },
         "expected: input \"Quintavel\" \"Race?\" default \"1\""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDialogs dialogs;
        c.script(dialogs);
        bool threw = false;
        // ScriptViolation is caught inside the lambda, so EXPECT_NONFATAL_FAILURE sees only the
        // reported failure and no exception.
        const auto run = [&] {
            try {
                c.ask();
            } catch (const ScriptViolation&) {
                threw = true;
            }
        };
        EXPECT_NONFATAL_FAILURE(run(), c.reported);
        EXPECT_TRUE(threw);
        // The failed box used up its expectation: nothing more is reported.
        EXPECT_EQ(dialogs.remaining(), 0);
    }
}

// Both checks run at compile time; the test body needs nothing else.
TEST(DialogsTest, ScriptViolationIsNoRuntimeError)
{
    // Program handlers catch qv::RuntimeError; a broken script must get past them.
    static_assert(!std::is_base_of_v<qv::RuntimeError, ScriptViolation>);
    static_assert(std::is_base_of_v<std::exception, ScriptViolation>);
}

TEST(DialogsTest, UnusedExpectationsAreReported)
{
    // The ScriptedDialogs destructor reports any expectations left over and takes the object off
    // as the dialogs backend, which the check after it confirms.
    const auto leaveUnused = [] {
        ScriptedDialogs dialogs;
        dialogs.expectMessage("Quintavel", "Never asked", MsgButtons::OK, MsgAnswer::OK);
    };
    EXPECT_NONFATAL_FAILURE(leaveUnused(), "1 scripted box(es) unused:\n  message \"Quintavel\" \"Never asked\" [OK]");
    EXPECT_EQ(dialogsBackend(), nullptr);

    ScriptedDialogs dialogs;
    dialogs.expectInput("Quintavel", "Never asked", "x");
    // An expectation added without a default is shown with the default as (any).
    EXPECT_NONFATAL_FAILURE(dialogs.verifyDone(), "input \"Quintavel\" \"Never asked\" default \"(any)\"");
    // verifyDone forgot them: the destructor reports nothing more.
    EXPECT_EQ(dialogs.remaining(), 0);
}

// ------------------------------------------------------------------- screen

TEST(ScreenTest, TestValueThenProviderThenDefault)
{
    // A width of 0 means no test value is set, and an empty provider means none is used, so the
    // fixed default of 1024 applies.
    setScreenWidthForTests(0);
    setScreenWidthProvider({});
    EXPECT_EQ(screenWidthPixels(), 1024);

    setScreenWidthProvider([] { return 1280; });
    EXPECT_EQ(screenWidthPixels(), 1280);
    // A test value wins over the provider, and setting it back to 0 falls back to the provider.
    setScreenWidthForTests(800);
    EXPECT_EQ(screenWidthPixels(), 800);
    setScreenWidthForTests(0);
    EXPECT_EQ(screenWidthPixels(), 1280);
    // Screen width settings are shared global state, so the provider is cleared before the next
    // test runs.
    setScreenWidthProvider({});
}

TEST(ScreenTest, ComputerNameTestValueTheEnvironmentOrTheShortHostName)
{
    // A test value wins over everything. An empty QString clears it, which lets the environment
    // variable apply.
    setComputerNameForTests("BOOTH-3");
    EXPECT_EQ(computerName(), "BOOTH-3");
    setComputerNameForTests(QString());
    qputenv("QUINTAVEL_COMPUTER_NAME", "BOOTH-4");
    EXPECT_EQ(computerName(), "BOOTH-4");
    qunsetenv("QUINTAVEL_COMPUTER_NAME");
    const QString name = computerName();
    // With neither set, the name is the host name up to its first dot.
    EXPECT_EQ(name, QSysInfo::machineHostName().section(u'.', 0, 0));
    EXPECT_FALSE(name.contains(u'.'));
}

}  // namespace
