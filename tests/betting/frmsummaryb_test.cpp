#include "betting/screens/frmsummaryb.h"

#include <QAbstractButton>
#include <QFile>
#include <QListWidget>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "betting/bettor_listings.h"
#include "betting/race_summary.h"
#include "betting/screens/frmlistb.h"
#include "betting/screens/frmsheetb.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/pool_colours.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "platform/testing/failing_printer.h"
#include "support/sheet_fixture.h"
#include "support/values.h"
#include "ui/screen_frame.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

const QString Race5Horses = QStringLiteral("C:\\Quintavel\\Horses Race5");
const QString Race5Bets = QStringLiteral("C:\\Quintavel\\Bets Race5");
const QString Race5Backup = QStringLiteral("C:\\Quintavel\\Betsbackup Race5");
const QString CopiesPrompt = QStringLiteral("Enter number of forms to print");

HorseRecord horse(const QString& post, const QString& pool, const QString& number, const QString& name)
{
    return HorseRecord{FieldValue::text(post), FieldValue::text(pool), FieldValue::text(number), FieldValue::text(name)};
}

// Race 5: "RACE5 HORSE k" wearing "5-k", WAR ADMIRAL on post 2 in pool 2
// and the race-card import's empty post on post 4.
std::vector<HorseRecord> race5Field()
{
    std::vector<HorseRecord> field;
    for (int post = 1; post <= PostCount; ++post) {
        const QString k = QString::number(post);
        field.push_back(horse(k, "0", QStringLiteral("5-") + k, QStringLiteral("RACE5 HORSE ") + k));
    }
    field[1] = horse("2", "2", "5-2", "WAR ADMIRAL");
    field[3] = horse("4", "0", "", "zzz");
    return field;
}

// Race 3's bets: $1,234.50 to win on NORTHERN STAR (post 3) by SMITH, win
// money on the coupled posts 2 and 4, place and show money. BROWN and
// AnyBettor bet nothing.
std::vector<BetRecord> race3Bets()
{
    return {{2, 3, BetKind::Win, 1234.5f},
            {3, 3, BetKind::Place, 5},
            {2, 2, BetKind::Win, 10},
            {3, 4, BetKind::Win, 6},
            {2, 7, BetKind::Show, 2.25f}};
}

// Race 5's bets: JONES on WAR ADMIRAL and on the empty post 4.
std::vector<BetRecord> race5Bets()
{
    return {{3, 2, BetKind::Win, 8}, {3, 4, BetKind::Show, 1}};
}

// One bet of the all-bets listing: a half line of 45 characters.
QString betHalf(const QString& number, const QString& name, const QString& amount, const QString& kind)
{
    return QStringLiteral("%1 %2  %3 TO %4").arg(number, -4).arg(name, -20).arg(amount, kind).leftJustified(45);
}

class SummaryScreenTest : public test::SheetFixture {
protected:
    // Race 3 as the summary tests see it: the fixture's field with posts 2 and
    // 4 coupled in pool 1, post 6 in pool 3 and post 5 the race-card import's
    // empty post.
    static std::vector<HorseRecord> race3Field()
    {
        std::vector<HorseRecord> field = defaultField();
        field[1].pool = FieldValue::text(QStringLiteral("1"));
        field[3].pool = FieldValue::text(QStringLiteral("1"));
        field[4] = horse("5", "0", "", "zzz");
        field[5].pool = FieldValue::text(QStringLiteral("3"));
        return field;
    }

    void SetUp() override
    {
        test::SheetFixture::SetUp();
        writeField(3, race3Field());
        writeBoth(betsBytes(race3Bets()));
    }

    // The summary as the cashier opens it: from the bet sheet, which has
    // read the roster.
    frmsummaryb* showSummary()
    {
        showSheet();
        press("Command1");
        processDeferredDeletes();
        frmsummaryb* summary = summaryShown();
        EXPECT_NE(summary, nullptr);
        return summary;
    }

    static frmsummaryb* summaryShown() { return dynamic_cast<frmsummaryb*>(ui::ScreenManager::current()); }

    // The background of a name box; none while it has the default one.
    std::optional<std::uint32_t> nameColour(int post)
    {
        ui::TextCell* b = nameBox(post);
        if (!b->testAttribute(Qt::WA_SetPalette)) return std::nullopt;
        return b->palette().color(QPalette::Base).rgb() & 0xFFFFFFu;
    }

    void clickRace(int race) { control<QAbstractButton>(ui::controlName("optrace", race))->click(); }

    static void writeRace5(const std::vector<HorseRecord>& field, const QByteArray& bets)
    {
        writeField(5, field);
        writeFile(Race5Bets, bets);
        writeFile(Race5Backup, bets);
    }

    void expectReport(const QString& title, int error)
    {
        dialogs().expectMessage(title, fileErrorText(RuntimeError(error)), MsgButtons::OK, MsgAnswer::OK);
    }
    void expectCopies(const QString& title, const QString& answer)
    {
        dialogs().expectInput(title, CopiesPrompt, answer, QStringLiteral("1"));
    }
    void expectNotLoaded(const QString& title)
    {
        dialogs().expectMessage(title, summary::NotLoadedMessage, MsgButtons::OK, MsgAnswer::OK);
    }

    // The open listing windows.
    static std::vector<frmlistb*> listWindows()
    {
        std::vector<frmlistb*> found;
        for (ui::Screen* w : ui::ScreenManager::windows())
            if (auto* l = dynamic_cast<frmlistb*>(w)) found.push_back(l);
        return found;
    }
    // The one open listing window; fails the test when there is not exactly one.
    static frmlistb* listWindow()
    {
        const std::vector<frmlistb*> open = listWindows();
        EXPECT_EQ(open.size(), 1u);
        return open.size() == 1 ? open.front() : nullptr;
    }
    static QStringList listLines(frmlistb* window)
    {
        QStringList texts;
        auto* list = window->findChild<QListView*>(QStringLiteral("List1"));
        if (!list) {
            ADD_FAILURE() << "no List1 in the listing window";
            return texts;
        }
        const QAbstractItemModel* rows = list->model();
        for (int i = 0; i < rows->rowCount(); ++i) texts << rows->index(i, 0).data().toString();
        return texts;
    }
    static void pressListPrint(frmlistb* window)
    {
        window->findChild<QPushButton*>(QStringLiteral("cmdprint"))->click();
    }

    // The texts of every cell of a post: number, name, win, place, show,
    // row total and odds.
    QStringList postTexts(int post)
    {
        return {cell(post - 1)->text(), nameBox(post)->text(), cell(sheetCellIndex(BetKind::Win, post))->text(),
                cell(sheetCellIndex(BetKind::Place, post))->text(), cell(sheetCellIndex(BetKind::Show, post))->text(),
                cell(rowTotalCell(post))->text(), cell(oddsCell(post))->text()};
    }

    // Every post and total is empty and no name has a pool colour.
    void expectEmptyGrid()
    {
        for (int post = 1; post <= PostCount; ++post) {
            SCOPED_TRACE(post);
            EXPECT_EQ(postTexts(post), QStringList(7, QString()));
            EXPECT_EQ(nameColour(post), std::nullopt);
        }
        EXPECT_EQ(totals(), QStringList(4, QString()));
    }

    // The all-bets listing of race 3 with the summary's boxes.
    static QStringList race3AllBets()
    {
        return {
            "Kentucky Derby  Race3 Bets by Bettor",
            " ",
            "AnyBettor",
            "TOTAL  $0.00",
            " ",
            "BROWN",
            "TOTAL  $0.00",
            " ",
            "JONES",
            betHalf("3", "NORTHERN STAR", "$5.00", "PLACE") + betHalf("4", "HORSE 4", "$6.00", "WIN"),
            "TOTAL  $11.00",
            " ",
            "SMITH",
            betHalf("3", "NORTHERN STAR", "$1,234.50", "WIN") + betHalf("2", "HORSE 2", "$10.00", "WIN"),
            betHalf("7", "HORSE 7", "$2.25", "SHOW") + QString(45, QLatin1Char(' ')),
            "TOTAL  $1,246.75",
            " ",
            " ",
            "TOTAL BETS $1,257.75",
        };
    }
    static QStringList race3BettorSummary()
    {
        return {
            "Kentucky Derby  Race3  Bettor Summary",
            " ",
            "Bettor Name                   Amount",
            " ",
            "AnyBettor             $0.00",
            "BROWN                 $0.00",
            "JONES                 $11.00",
            "SMITH                 $1,246.75",
            " ",
            "TOTAL BETS $1,257.75",
        };
    }
};

TEST_F(SummaryScreenTest, LoadShowsTheCurrentRaceMoneyOddsAndPoolColoursInLockedCells)
{
    frmsummaryb* summary = showSummary();
    dialogs().verifyDone();

    EXPECT_EQ(summary->windowTitle(), "Form1");
    EXPECT_EQ(text("txtbanner"), "Kentucky Derby");
    EXPECT_EQ(text("txtbanner1"), " Race3");
    EXPECT_TRUE(test::sameValue(state().CurrentRace, FieldValue::number(3)));
    for (int race = 1; race <= ui::RaceButtons::Count; ++race)
        EXPECT_EQ(control<QAbstractButton>(ui::controlName("optrace", race))->isChecked(), race == 3) << race;

    struct Row { int post; QStringList texts; std::optional<std::uint32_t> colour; };
    const std::vector<Row> rows = {
        {1, {"1", "HORSE 1", "", "", "", "", ""}, colours::Cyan},
        {2, {"2", "HORSE 2", "$10.00", "", "", "$10.00", " 78/ 1"}, colours::Green},
        {3, {"3", "NORTHERN STAR", "$1,234.50", "$5.00", "", "$1,239.50", " 1/ 1"}, colours::Cyan},
        // Coupled with post 2: the odds of the pair's win money.
        {4, {"4", "HORSE 4", "$6.00", "", "", "$6.00", " 78/ 1"}, colours::Green},
        {5, {"", "", "", "", "", "", ""}, colours::Cyan},  // "zzz" is shown empty
        {6, {"6", "HORSE 6", "", "", "", "", ""}, colours::Magenta},
        {7, {"7", "HORSE 7", "", "", "$2.25", "$2.25", ""}, colours::Cyan},
        {20, {"", "", "", "", "", "", ""}, colours::Cyan},
        {21, {"", "", "", "", "", "", ""}, colours::Cyan},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.post);
        EXPECT_EQ(postTexts(r.post), r.texts);
        EXPECT_EQ(nameColour(r.post), r.colour);
    }
    EXPECT_EQ(totals(), (QStringList{"$1,250.50", "$5.00", "$2.25", "$1,257.75"}));

    // Display only.
    for (int index = 0; index < sheet::CellCount; ++index) EXPECT_TRUE(cell(index)->locked()) << index;
    for (int post = 1; post <= PostCount; ++post) EXPECT_TRUE(nameBox(post)->locked()) << post;
    for (const char* name : {"txtwintot", "txtplacetot", "txtshowtot", "txttotaltot", "txtbanner", "txtbanner1"})
        EXPECT_TRUE(control<ui::TextCell>(QString::fromLatin1(name))->locked()) << name;

    // Nothing is written: the bets stay as they were.
    expectBoth(betsBytes(race3Bets()));
}

TEST_F(SummaryScreenTest, RaceWithoutBetsShowsEmptyCellsAndZeroTotals)
{
    writeBoth(QByteArray());

    showSummary();

    for (int post = 1; post <= PostCount; ++post) {
        SCOPED_TRACE(post);
        const QStringList texts = postTexts(post);
        EXPECT_EQ(texts.mid(2), QStringList(5, QString()));
    }
    EXPECT_EQ(postTexts(3).mid(0, 2), (QStringList{"3", "NORTHERN STAR"}));
    EXPECT_EQ(totals(), (QStringList{"$0.00", "$0.00", "$0.00", "$0.00"}));
}

// The race's horses file is missing: reported once, under the horses
// context, and nothing of the race is shown.
TEST_F(SummaryScreenTest, LoadOfARaceWithoutAHorsesFileReportsItOnceAndShowsNothing)
{
    QFile::remove(hostPath(HorsesPath));
    expectReport("Horses input", err::FileNotFound);
    EXPECT_EQ(fileErrorText(RuntimeError(err::FileNotFound)), " 53 File not found");

    ui::ScreenManager::show<frmsummaryb>();
    dialogs().verifyDone();

    ASSERT_NE(summaryShown(), nullptr);
    EXPECT_EQ(text("txtbanner1"), " Race3");
    EXPECT_TRUE(control<QAbstractButton>(QStringLiteral("optrace_3"))->isChecked());
    expectEmptyGrid();
}

// A race button moves the whole program to its race, as the bet sheet
// shows afterwards, but leaves the settings file alone. Of HorseTable only
// the pool numbers are the new race's.
TEST_F(SummaryScreenTest, RaceButtonSwitchesTheProgramsRaceWithoutWritingTheSettings)
{
    writeRace5(race5Field(), betsBytes(race5Bets()));
    ASSERT_NE(showSummary(), nullptr);
    ASSERT_EQ(cell(sheetCellIndex(BetKind::Win, 3))->text(), "$1,234.50");
    const QByteArray settingsBefore = readFile(settingsFilePath(state()));

    clickRace(5);
    dialogs().verifyDone();

    const ProgramState& s = state();
    EXPECT_TRUE(test::sameValue(s.CurrentRace, FieldValue::number(5)));
    EXPECT_EQ(readFile(settingsFilePath(state())), settingsBefore);
    EXPECT_TRUE(control<QAbstractButton>(QStringLiteral("optrace_5"))->isChecked());
    EXPECT_FALSE(control<QAbstractButton>(QStringLiteral("optrace_3"))->isChecked());
    EXPECT_EQ(text("txtbanner"), "Kentucky Derby");
    EXPECT_EQ(text("txtbanner1"), " Race5");

    EXPECT_EQ(postTexts(2), (QStringList{"5-2", "WAR ADMIRAL", "$8.00", "", "", "$8.00", " 1/ 1"}));
    EXPECT_EQ(nameColour(2), colours::Yellow);
    EXPECT_EQ(postTexts(3), (QStringList{"5-3", "RACE5 HORSE 3", "", "", "", "", ""}));
    EXPECT_EQ(postTexts(4), (QStringList{"", "", "", "", "$1.00", "$1.00", ""}));
    EXPECT_EQ(totals(), (QStringList{"$8.00", "$0.00", "$1.00", "$9.00"}));

    // Pool numbers of race 5; the post, number and name columns are still
    // what the bet sheet read for race 3.
    EXPECT_EQ(s.HorseTable(2, 2).toText(), "2");
    EXPECT_EQ(s.HorseTable(4, 2).toText(), "0");
    EXPECT_EQ(s.HorseTable(3, 3).toText(), "3");
    EXPECT_EQ(s.HorseTable(3, 4).toText(), "NORTHERN STAR");
    EXPECT_EQ(s.HorseTable(2, 4).toText(), "HORSE 2");

    // Race 3's bets were read and left as they were.
    expectBoth(betsBytes(race3Bets()));
    EXPECT_EQ(readFile(Race5Bets), betsBytes(race5Bets()));

    press("cmdmainmenu");  // "RETURN TO BETS"
    processDeferredDeletes();
    ASSERT_NE(dynamic_cast<frmsheetb*>(ui::ScreenManager::current()), nullptr);
    EXPECT_EQ(text("txtbanner1"), " Race5");
    EXPECT_EQ(nameBox(2)->text(), "WAR ADMIRAL");
    EXPECT_TRUE(control<QAbstractButton>(QStringLiteral("optrace_5"))->isChecked());
}

// A race that cannot be shown whole shows nothing: the rows of the race
// before are gone, and nothing is printed or listed until a race loads
// whole again.
TEST_F(SummaryScreenTest, FailedRaceEmptiesTheGridAndRefusesPrintingAndListing)
{
    std::vector<HorseRecord> tenRecords = race5Field();
    tenRecords.resize(10);
    std::vector<HorseRecord> poolEleven = race5Field();
    poolEleven[2].pool = FieldValue::text(QStringLiteral("11"));
    const QByteArray goodBets = betsBytes(race5Bets());
    // A win bet on post 30 stops the read of the bets file.
    const QByteArray badBets = betsBytes({{3, 2, BetKind::Win, 8}, {2, 30, BetKind::Win, 5}});

    struct Case {
        const char* name;
        std::optional<std::vector<HorseRecord>> field;  // none: no horses file
        QByteArray bets;
        QString title;
        int error;
    };
    const std::vector<Case> cases = {
        {"missing horses file", std::nullopt, goodBets, "Horses input", err::FileNotFound},
        {"short horses file", tenRecords, goodBets, "Horses input", err::InputPastEndOfFile},
        {"unreadable bets file", race5Field(), badBets, "Bets Input", err::SubscriptOutOfRange},
        {"pool number the odds cannot take", poolEleven, goodBets, "Horses input", err::SubscriptOutOfRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(hostPath(Race5Horses));
        if (c.field) writeField(5, *c.field);
        writeFile(Race5Bets, c.bets);
        writeFile(Race5Backup, c.bets);
        state().CurrentRace = FieldValue::number(3);
        showSummary();
        ASSERT_EQ(postTexts(3)[2], "$1,234.50");
        const int jobsBefore = printer().jobs();

        expectReport(c.title, c.error);
        clickRace(5);
        dialogs().verifyDone();

        EXPECT_TRUE(test::sameValue(state().CurrentRace, FieldValue::number(5)));
        EXPECT_EQ(text("txtbanner1"), " Race5");
        expectEmptyGrid();

        expectNotLoaded(summary::PrintTitle);
        press("cmdprint");
        expectNotLoaded(listing::PrintTitle);
        press("cmdbettorall");
        expectNotLoaded(listing::PrintTitle);
        press("cmdbettorsumm");
        dialogs().verifyDone();
        EXPECT_TRUE(listWindows().empty());
        EXPECT_EQ(printer().jobs(), jobsBefore);
        EXPECT_FALSE(platform::Printer::jobOpen());

        // Race 3 loads whole: printing and listing work again.
        clickRace(3);
        ASSERT_EQ(postTexts(3)[2], "$1,234.50");
        expectCopies(summary::PrintTitle, "1");
        press("cmdprint");
        press("cmdbettorsumm");
        dialogs().verifyDone();
        EXPECT_EQ(printer().jobs(), jobsBefore + 1);
        frmlistb* window = listWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(listLines(window), race3BettorSummary());
        ui::ScreenManager::closeWindow(window);
        processDeferredDeletes();
    }
}

TEST_F(SummaryScreenTest, PrintAsksForCopiesAndPrintsOneJobEachWithReceiptsOn)
{
    struct Case { const char* answer; int jobs; };
    const std::vector<Case> cases = {{"0", 0}, {"", 0}, {"3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        platform::RecordingPrinter recorder;
        showSummary();

        expectCopies(summary::PrintTitle, QString::fromLatin1(c.answer));
        press("cmdprint");
        dialogs().verifyDone();

        EXPECT_EQ(recorder.jobs(), c.jobs);
        EXPECT_FALSE(platform::Printer::jobOpen());
        for (int job = 1; job < recorder.jobs(); ++job) EXPECT_EQ(recorder.lines(job), recorder.lines(0));
    }
}

// What is printed is what the boxes show: the banner, the race, the
// numbers and names as shown ("zzz" empty) and the money of the boxes.
TEST_F(SummaryScreenTest, PrintedCopyIsTheTableShown)
{
    showSummary();
    expectCopies(summary::PrintTitle, "1");
    press("cmdprint");
    ASSERT_EQ(printer().jobs(), 1);

    const QStringList lines = printer().lines(0);
    ASSERT_EQ(lines.size(), 1 + 4 + 2 * PostCount + 1);
    EXPECT_EQ(lines[0], "[font MS Sans Serif 8]");
    EXPECT_EQ(lines[1], QString(26, QLatin1Char(' ')) + "Kentucky Derby  Race3 Summary");

    // Printed lines: title, blank line, column titles and rule, then each
    // post with a rule of its own, then the totals.
    const std::vector<platform::PrintLine>& printed = printer().job(0).lines;
    const auto postLine = [](int post) { return 4 + 2 * (post - 1); };
    const auto items = [&](int line) {
        QStringList texts;
        for (const platform::PrintSegment& seg : printed.at(line).segments) texts << seg.text;
        return texts;
    };
    EXPECT_EQ(platform::RecordingPrinter::lineText(printed.at(postLine(2))),
              "2   HORSE 2        $10.00" + QString(31, QLatin1Char(' ')) + "$10.00         78/ 1");
    // The money as the boxes show it, and the "zzz" post without a name.
    EXPECT_EQ(items(postLine(3)), (QStringList{"3   NORTHERN STAR  $1,234.50", "$5.00", "", "$1,239.50", " 1/ 1"}));
    EXPECT_EQ(items(postLine(5)), (QStringList{QString(19, QLatin1Char(' ')), "", "", "", "     "}));
    EXPECT_EQ(items(postLine(PostCount) + 2),
              (QStringList{"        TOTAL      $1,250.50", "$5.00", "$2.25", "$1,257.75"}));
}

// With receipts off the copies follow one another in the open job, to be
// printed with what comes next; the summary goes by the program's flag,
// not the settings file.
TEST_F(SummaryScreenTest, PrintWithReceiptsOffKeepsTheCopiesInOneOpenJob)
{
    showSummary();
    state().PrintReceipts = FieldValue::text(QStringLiteral("no"));

    expectCopies(summary::PrintTitle, "3");
    press("cmdprint");

    EXPECT_EQ(printer().jobs(), 0);
    ASSERT_TRUE(platform::Printer::jobOpen());
    platform::Printer::endDoc();
    ASSERT_EQ(printer().jobs(), 1);
    const QStringList lines = printer().textLines(0);
    EXPECT_EQ(lines.size(), 3 * (4 + 2 * PostCount + 1));
    EXPECT_EQ(lines.count(QString(26, QLatin1Char(' ')) + "Kentucky Derby  Race3 Summary"), 3);
}

// A printer that fails is reported under the printout's title and the
// copies left are not tried.
TEST_F(SummaryScreenTest, PrinterFailureIsReportedAndStopsTheCopies)
{
    struct Case { const char* name; QString title; std::function<void()> print; };
    const std::vector<Case> cases = {
        {"race summary", summary::PrintTitle, [this] { press("cmdprint"); }},
        {"listing", listing::PrintTitle,
         [this] {
             press("cmdbettorall");
             if (frmlistb* window = listWindow()) pressListPrint(window);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showSummary();
        platform::FailingPrinter failing;
        expectCopies(c.title, "3");
        dialogs().expectMessage(c.title, fileErrorText(RuntimeError(err::DeviceIOError)), MsgButtons::OK,
                                MsgAnswer::OK);

        c.print();
        dialogs().verifyDone();

        EXPECT_EQ(failing.calls(), 1);
        ASSERT_NE(summaryShown(), nullptr);
        EXPECT_EQ(postTexts(3)[2], "$1,234.50");
    }
    EXPECT_EQ(printer().jobs(), 0);
}

TEST_F(SummaryScreenTest, AllBetsByBettorOpensTheListingWindowOverTheSummary)
{
    frmsummaryb* summary = showSummary();

    press("cmdbettorall");

    EXPECT_EQ(ui::ScreenManager::current(), summary);
    frmlistb* window = listWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Bettor/Bets List");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(captionOf(window->findChild<QPushButton*>(QStringLiteral("cmdprint"))).value_or("<none>"), "PRINT");
    // Every bettor of the roster, with or without bets, in name order.
    EXPECT_EQ(listLines(window), race3AllBets());
    EXPECT_EQ(printer().jobs(), 0);
}

// The listing window hides none of the summary's buttons (its race buttons
// and its four command buttons), whatever display it opens on: beside them
// shrunk into the room left of them, with its list and PRINT button inside
// it. It stays on the display and over the summary, also on a display
// larger than the summary, which stands in its middle.
TEST_F(SummaryScreenTest, ListingWindowCoversNoneOfTheSummarysButtons)
{
    struct Case {
        const char* name;
        QRect area;
    };
    const std::vector<Case> cases = {
        {"1024 x 768, the summary fills it", QRect(0, 0, 1024, 768)},
        {"1024 x 768 with a task bar", QRect(0, 0, 1024, 728)},
        {"800 x 600", QRect(0, 0, 800, 600)},
        {"1280 x 1024", QRect(0, 0, 1280, 1024)},
        {"1920 x 1080", QRect(0, 0, 1920, 1080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::setScreenAreaForTests(c.area);
        frmsummaryb* summary = showSummary();
        ASSERT_NE(summary, nullptr);
        for (const char* button : {"cmdbettorall", "cmdbettorsumm"}) {
            SCOPED_TRACE(button);
            press(button);
            frmlistb* window = listWindow();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(window->isVisible());

            const QRect frame = window->frameGeometry();
            int buttons = 0;
            for (const QAbstractButton* b : summary->findChildren<QAbstractButton*>()) {
                if (!b->isVisible()) continue;
                ++buttons;
                const QRect global(b->mapToGlobal(QPoint(0, 0)), b->size());
                EXPECT_FALSE(frame.intersects(global)) << b->objectName().toStdString();
            }
            EXPECT_EQ(buttons, 16) << "twelve race buttons and four command buttons";
            EXPECT_TRUE(c.area.contains(frame));
            EXPECT_TRUE(ui::shownRect(summary).contains(frame))
                << "the listing at " << frame.x() << "," << frame.y() << " is not over the summary";
            EXPECT_GE(window->width(), 360);
            EXPECT_GE(window->height(), 240);
            for (const char* child : {"List1", "cmdprint"}) {
                const auto* w = window->findChild<QWidget*>(QString::fromLatin1(child));
                ASSERT_NE(w, nullptr);
                EXPECT_TRUE(window->rect().contains(w->geometry())) << child;
            }
        }
        ui::ScreenManager::unloadAll();
        processDeferredDeletes();
    }
}

// A listing window the cashier moved over the buttons is placed clear of
// them again by the next listing; one moved elsewhere stays where it is.
TEST_F(SummaryScreenTest, NextListingMovesTheWindowOffTheButtonsOnly)
{
    frmsummaryb* summary = showSummary();
    press("cmdbettorall");
    frmlistb* window = listWindow();
    ASSERT_NE(window, nullptr);
    const auto coversAButton = [&] {
        for (const QAbstractButton* b : summary->findChildren<QAbstractButton*>()) {
            if (window->frameGeometry().intersects(QRect(b->mapToGlobal(QPoint(0, 0)), b->size()))) return true;
        }
        return false;
    };
    ASSERT_FALSE(coversAButton());

    const QPoint elsewhere = window->pos() + QPoint(0, 20);
    window->move(elsewhere);
    press("cmdbettorsumm");
    EXPECT_EQ(window->pos(), elsewhere);

    window->move(summary->findChild<QPushButton*>(QStringLiteral("cmdprint"))->mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(coversAButton());
    press("cmdbettorall");
    EXPECT_EQ(listWindow(), window);
    EXPECT_FALSE(coversAButton());
}

// The listings go by the summary's boxes, not by HorseTable, which after a
// race button still holds the names the bet sheet read.
TEST_F(SummaryScreenTest, ListingsShowTheNumbersAndNamesOfTheRaceShown)
{
    writeRace5(race5Field(), betsBytes(race5Bets()));
    showSummary();
    clickRace(5);
    ASSERT_EQ(state().HorseTable(2, 4).toText(), "HORSE 2");

    press("cmdbettorall");

    frmlistb* window = listWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(listLines(window),
              (QStringList{
                  "Kentucky Derby  Race5 Bets by Bettor",
                  " ",
                  "AnyBettor",
                  "TOTAL  $0.00",
                  " ",
                  "BROWN",
                  "TOTAL  $0.00",
                  " ",
                  "JONES",
                  betHalf("5-2", "WAR ADMIRAL", "$8.00", "WIN") + betHalf("", "", "$1.00", "SHOW"),
                  "TOTAL  $9.00",
                  " ",
                  "SMITH",
                  "TOTAL  $0.00",
                  " ",
                  " ",
                  "TOTAL BETS $9.00",
              }));
}

// Each listing refills the one listing window.
TEST_F(SummaryScreenTest, ListingButtonsRefillTheSameWindow)
{
    showSummary();
    press("cmdbettorall");
    QPointer<frmlistb> window = listWindow();
    ASSERT_NE(window, nullptr);

    press("cmdbettorsumm");
    ASSERT_EQ(listWindows().size(), 1u);
    EXPECT_EQ(listWindow(), window.data());
    EXPECT_EQ(listLines(window), race3BettorSummary());

    press("cmdbettorall");
    ASSERT_EQ(listWindows().size(), 1u);
    EXPECT_EQ(listWindow(), window.data());
    EXPECT_EQ(listLines(window), race3AllBets());
}

// The window stays open with its lines when the summary returns to the bet
// sheet, and the next visit to the summary lists into it; it closes when
// the bet sheet is left for the menu.
TEST_F(SummaryScreenTest, ListingWindowOutlivesTheSummaryAndIsReusedOnTheNextVisit)
{
    showSummary();
    press("cmdbettorsumm");
    QPointer<frmlistb> window = listWindow();
    ASSERT_NE(window, nullptr);

    press("cmdmainmenu");
    processDeferredDeletes();

    ASSERT_NE(dynamic_cast<frmsheetb*>(ui::ScreenManager::current()), nullptr);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(listWindow(), window.data());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(listLines(window), race3BettorSummary());

    press("Command1");
    processDeferredDeletes();
    ASSERT_NE(summaryShown(), nullptr);
    press("cmdbettorall");

    EXPECT_EQ(listWindow(), window.data());
    EXPECT_EQ(listLines(window), race3AllBets());

    press("cmdmainmenu");
    processDeferredDeletes();
    ASSERT_NE(dynamic_cast<frmsheetb*>(ui::ScreenManager::current()), nullptr);
    EXPECT_EQ(listWindow(), window.data());
    press("cmdmainmenu");
    processDeferredDeletes();
    EXPECT_EQ(dynamic_cast<frmsheetb*>(ui::ScreenManager::current()), nullptr);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(listWindows().empty());
}

// Closed from its title bar the window is gone, and the next listing opens
// a new one.
TEST_F(SummaryScreenTest, ClosedListingWindowIsGoneAndTheNextListingOpensAnother)
{
    showSummary();
    press("cmdbettorall");
    QPointer<frmlistb> window = listWindow();
    ASSERT_NE(window, nullptr);

    window->close();
    processDeferredDeletes();  // as the event loop does after the close

    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(listWindows().empty());

    press("cmdbettorsumm");
    frmlistb* again = listWindow();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(listLines(again), race3BettorSummary());
}

// The window prints the lines it shows, each in Courier New 8, one job per
// copy with receipts on.
TEST_F(SummaryScreenTest, ListingPrintAsksForCopiesAndPrintsTheLinesShown)
{
    struct Case { const char* answer; int jobs; };
    const std::vector<Case> cases = {{"0", 0}, {"", 0}, {"3", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        platform::RecordingPrinter recorder;
        showSummary();
        press("cmdbettorsumm");
        frmlistb* window = listWindow();
        ASSERT_NE(window, nullptr);

        expectCopies(listing::PrintTitle, QString::fromLatin1(c.answer));
        pressListPrint(window);
        dialogs().verifyDone();

        EXPECT_EQ(recorder.jobs(), c.jobs);
        EXPECT_FALSE(platform::Printer::jobOpen());
        for (int job = 0; job < recorder.jobs(); ++job) {
            SCOPED_TRACE(job);
            EXPECT_EQ(recorder.lines(job), QStringList{"[font Courier New 8]"} + race3BettorSummary());
            for (const platform::PrintLine& line : recorder.job(job).lines) {
                ASSERT_EQ(line.segments.size(), 1u);
                EXPECT_EQ(line.segments[0].font, (platform::PrintFont{"Courier New", 8, false}));
            }
        }
    }
}

}  // namespace
}  // namespace qv
