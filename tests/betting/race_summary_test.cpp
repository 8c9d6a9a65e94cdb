/*
 * Tests the loading of race 3's summary and its printing. The summary shows each post's Win, Place
 * and Show money, the post total, odds and pool colour, along with the race totals.
 * SummaryRaceTest writes the horses and bets files, leaves another race's rows in HorseTable, and
 * calls LoadSummaryRace. It checks the rows, the totals, the odds copied into PoolTable, and that
 * only HorseTable's pool column is replaced. A failed load must show no row and no total.
 * SummaryPrintTest fills a SummaryPrint by hand and compares the recorded printout against texts
 * placed at fixed columns.
 */
#include "betting/race_summary.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "common/bet_journals.h"
#include "common/file_error.h"
#include "common/horses_file.h"
#include "common/pool_colours.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/testing/recording_printer.h"
#include "platform/testing/scripted_dialogs.h"
#include "support/drive_fixture.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::Printer;
using platform::RecordingPrinter;
using platform::ScriptedDialogs;

// The files of race 3, the race that SetUp visits.
const QString HorsesPath = QStringLiteral("C:\\Quintavel\\Horses Race3");
const QString BetsPath = QStringLiteral("C:\\Quintavel\\Bets Race3");

// ------------------------------------------------------------ race load

class SummaryRaceTest : public test::DriveFixture {
protected:
    // MaxBets and MaxBettors are set before the capacity tables are sized, and pool colours are
    // filled so the rows can take a colour.
    void SetUp() override
    {
        DriveFixture::SetUp();
        ProgramState& s = state();
        test::visitRace(3);
        s.MaxBets = FieldValue::number(20);
        s.MaxBettors = FieldValue::number(5);
        s.sizeCapacityTables();
        FillPoolColours(state());
    }
    // Closes the bet journals so the next test starts with none open.
    void TearDown() override
    {
        closeBetJournals();
        DriveFixture::TearDown();
    }

    // Writes one horses-file line in the screen's format, so field() and the replace() calls in
    // the failure test make identical bytes for the same post.
    static QByteArray horseLine(int post, const char* pool, const char* number, const char* name)
    {
        return horseRecordLine(HorseRecord{FieldValue::text(QString::number(post)), FieldValue::text(pool),
                                           FieldValue::text(number), FieldValue::text(name)},
                               HorseWriter::Screen);
    }

    // Posts 1 to `records`: SHAM (post 1) and ALYDAR (post 2, "1A") coupled
    // in pool 1, post 3 the race-card import's empty post "zzz", post 4 a
    // blank name, post 6 in pool 10 (the odds take it, no colour does), the
    // rest "HORSE k" in pool 0.
    static QByteArray field(int records)
    {
        QByteArray bytes;
        for (int post = 1; post <= records; ++post) {
            const QByteArray number = QByteArray::number(post);
            const QByteArray name = "HORSE " + number;
            // Posts 1 and 2 share pool 1, the coupled entry; post 6 uses pool 10.
            if (post == 1) bytes += horseLine(post, "1", "1", "SHAM");
            else if (post == 2) bytes += horseLine(post, "1", "1A", "ALYDAR");
            else if (post == 3) bytes += horseLine(post, "0", "", "zzz");
            else if (post == 4) bytes += horseLine(post, "0", " ", " ");
            else if (post == 6) bytes += horseLine(post, "10", "6", "HORSE 6");
            else bytes += horseLine(post, "0", number.constData(), name.constData());
        }
        return bytes;
    }

    // The horses of another race left in HorseTable: the summary must keep
    // its posts, numbers and names and replace only the pool numbers.
    static void leaveAnotherRace()
    {
        // Fills every post with pool "2", number "77" and an old name, so the test can tell which
        // HorseTable columns the load rewrote.
        for (int post = 1; post <= PostCount; ++post) {
            StoreHorseRow(state(), post, HorseRecord{FieldValue::number(post), FieldValue::text("2"), FieldValue::text("77"),
                                            FieldValue::text("OLD RACE HORSE")});
        }
    }

    // Columns 1, 3 and 4 (post, number, name) must keep the old race. Callers check column 2, the
    // pool number.
    static void expectOtherColumnsKept()
    {
        const ProgramState& s = state();
        for (int post = 1; post <= PostCount; ++post) {
            SCOPED_TRACE(post);
            EXPECT_TRUE(test::sameValue(s.HorseTable(post, 1), FieldValue::number(post)));
            EXPECT_TRUE(test::sameValue(s.HorseTable(post, 3), FieldValue::text("77")));
            EXPECT_TRUE(test::sameValue(s.HorseTable(post, 4), FieldValue::text("OLD RACE HORSE")));
        }
    }

    // An empty row has "" in every cell and no colour, and an empty total is "" rather than
    // "$0.00". That is how a failed load differs from a race without bets.
    static void expectEmpty(const SummaryRace& race)
    {
        for (int post = 1; post <= PostCount; ++post) {
            SCOPED_TRACE(post);
            const SummaryRow& row = race.rows[post - 1];
            EXPECT_EQ(row.number, "");
            EXPECT_EQ(row.name, "");
            EXPECT_EQ(row.colour, std::nullopt);
            EXPECT_EQ(row.win, "");
            EXPECT_EQ(row.place, "");
            EXPECT_EQ(row.show, "");
            EXPECT_EQ(row.total, "");
            EXPECT_EQ(row.odds, "");
        }
        EXPECT_EQ(race.winTotal, "");
        EXPECT_EQ(race.placeTotal, "");
        EXPECT_EQ(race.showTotal, "");
        EXPECT_EQ(race.allTotal, "");
    }
};

// The coupled entry's win money is 6 + 4 = 10 of a win pool of 40, so both of its posts show " 4/
// 1". Post 5 has 30 of 40, shown as " 1/ 1". Each row's total is that post's own money only: SHAM
// shows $6.00, not the entry's $10.00.
TEST_F(SummaryRaceTest, ShowsTheMoneyOfEachPostTheOddsAndTheTotals)
{
    writeFile(HorsesPath, field(PostCount));
    // $10 to win on the coupled entry, $30 to win and $8 to place on post
    // 5, $1,234.50 to show on post 6.
    writeFile(BetsPath, "2,1,1,6\r\n3,2,1,4\r\n4,5,1,30\r\n4,5,2,8\r\n5,6,3,1234.5\r\n");
    leaveAnotherRace();

    const SummaryRace race = LoadSummaryRace(state(), state());

    ASSERT_TRUE(race.status.isComplete());
    const SummaryRow& sham = race.rows[0];
    EXPECT_EQ(sham.number, "1");
    EXPECT_EQ(sham.name, "SHAM");
    EXPECT_EQ(sham.colour, colours::Green);
    EXPECT_EQ(sham.win, "$6.00");
    EXPECT_EQ(sham.place, "") << "no money shows an empty cell";
    EXPECT_EQ(sham.show, "");
    EXPECT_EQ(sham.total, "$6.00");
    EXPECT_EQ(sham.odds, " 4/ 1");
    EXPECT_EQ(race.rows[1].number, "1A");
    EXPECT_EQ(race.rows[1].odds, " 4/ 1") << "one betting interest, one price";
    EXPECT_EQ(race.rows[2].number, "");
    EXPECT_EQ(race.rows[2].name, "") << "the import's empty post shows no name";
    EXPECT_EQ(race.rows[3].name, " ");

    const SummaryRow& fifth = race.rows[4];
    EXPECT_EQ(fifth.colour, colours::Cyan);
    EXPECT_EQ(fifth.win, "$30.00");
    EXPECT_EQ(fifth.place, "$8.00");
    EXPECT_EQ(fifth.total, "$38.00");
    EXPECT_EQ(fifth.odds, " 1/ 1");

    const SummaryRow& sixth = race.rows[5];
    EXPECT_EQ(sixth.colour, std::nullopt) << "pool 10 has no colour";
    EXPECT_EQ(sixth.win, "");
    EXPECT_EQ(sixth.show, "$1,234.50");
    EXPECT_EQ(sixth.total, "$1,234.50");
    EXPECT_EQ(sixth.odds, "") << "no win money, no odds";

    const ProgramState& s = state();
    // The load also stores each post's odds text in column 5 of PoolTable.
    for (int post = 1; post <= PostCount; ++post) EXPECT_EQ(race.rows[post - 1].odds, s.PoolTable(post, 5).toText());
    EXPECT_EQ(race.winTotal, "$40.00");
    EXPECT_EQ(race.placeTotal, "$8.00");
    EXPECT_EQ(race.showTotal, "$1,234.50");
    EXPECT_EQ(race.allTotal, "$1,282.50");

    // Only the pool numbers of HorseTable come from this race.
    EXPECT_TRUE(test::sameValue(s.HorseTable(1, 2), FieldValue::text("1")));
    EXPECT_TRUE(test::sameValue(s.HorseTable(6, 2), FieldValue::text("10")));
    EXPECT_TRUE(test::sameValue(s.HorseTable(21, 2), FieldValue::text("0")));
    expectOtherColumnsKept();
}

// A missing bets file is created, and the race loads as having no bets: the cells stay empty and
// the totals read $0.00.
TEST_F(SummaryRaceTest, RaceWithoutBetsShowsZeroTotalsAndEmptyCells)
{
    writeFile(HorsesPath, field(PostCount));
    ASSERT_FALSE(fileExists(BetsPath));

    const SummaryRace race = LoadSummaryRace(state(), state());

    ASSERT_TRUE(race.status.isComplete());
    EXPECT_TRUE(fileExists(BetsPath)) << "the missing bets file is created";
    for (const SummaryRow& row : race.rows) {
        SCOPED_TRACE(row.number.toStdString());
        EXPECT_EQ(row.win, "");
        EXPECT_EQ(row.place, "");
        EXPECT_EQ(row.show, "");
        EXPECT_EQ(row.total, "");
        EXPECT_EQ(row.odds, "");
    }
    EXPECT_EQ(race.rows[20].name, "HORSE 21");
    EXPECT_EQ(race.winTotal, "$0.00");
    EXPECT_EQ(race.placeTotal, "$0.00");
    EXPECT_EQ(race.showTotal, "$0.00");
    EXPECT_EQ(race.allTotal, "$0.00");
}

// Whatever stops the load, the summary shows nothing of the race: no row
// and no total, not even those read before the failure.
TEST_F(SummaryRaceTest, AnyFailureEmptiesEveryRowAndTotal)
{
    // Post 5's line is swapped for one with pool 11 or pool "X", so the horses file fails after
    // all its lines are read.
    QByteArray elevenPools = field(PostCount);
    elevenPools.replace(horseLine(5, "0", "5", "HORSE 5"), horseLine(5, "11", "5", "HORSE 5"));
    QByteArray textPool = field(PostCount);
    textPool.replace(horseLine(5, "0", "5", "HORSE 5"), horseLine(5, "X", "5", "HORSE 5"));

    struct Case {
        const char* name;
        std::optional<QByteArray> horses;  // none: no horses file
        QByteArray bets;
        int error;
        const char* context;
        // Posts past poolsRead must have pool "0". With PostCount, the loop at the end checks no
        // post.
        int poolsRead;  // posts whose pool number comes from the file
    };
    const std::vector<Case> cases = {
        {"missing horses file", std::nullopt, "2,1,1,6\r\n", err::FileNotFound, "Horses input", 0},
        {"ten horses", field(10), "2,1,1,6\r\n", err::InputPastEndOfFile, "Horses input", 10},
        {"unreadable bets file", field(PostCount), "2,1,1,6\r\nx,1,1,5\r\n", err::TypeMismatch, "Bets Input",
         PostCount},
        {"pool 11", elevenPools, "2,5,1,6\r\n", err::SubscriptOutOfRange, "Horses input", PostCount},
        {"pool not a number", textPool, "2,5,1,6\r\n", err::TypeMismatch, "Horses input", PostCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeBetJournals();
        if (c.horses) writeFile(HorsesPath, *c.horses);
        else if (fileExists(HorsesPath)) platform::Files::remove(HorsesPath);
        writeFile(BetsPath, c.bets);
        leaveAnotherRace();

        // An empty script: verifyDone fails if the load showed any dialog.
        ScriptedDialogs dialogs;  // the screen shows the failure, not the load
        const SummaryRace race = LoadSummaryRace(state(), state());
        dialogs.verifyDone();

        ASSERT_TRUE(race.status.isFailed());
        EXPECT_EQ(race.status.error(), c.error);
        EXPECT_EQ(race.status.failure().context(), c.context);
        expectEmpty(race);
        expectOtherColumnsKept();
        // The pool numbers of the old race are gone, also where none was read.
        const ProgramState& s = state();
        // Posts the load never reached must not keep the old race's pool "2".
        for (int post = c.poolsRead + 1; post <= PostCount; ++post)
            EXPECT_TRUE(test::sameValue(s.HorseTable(post, 2), FieldValue::text("0"))) << post;
    }
}

// ------------------------------------------------------------ printout

// A printed line with each text at its 0-based column.
QString atColumns(std::initializer_list<std::pair<int, QString>> texts)
{
    // Pads the line with spaces up to each column and appends the text there. For example,
    // {0,"ab"},{5,"c"} gives "ab   c". The check flags an expected text that runs into the next
    // column.
    QString line;
    for (const auto& [column, text] : texts) {
        EXPECT_GE(column, line.size()) << "overlapping texts in the expected line";
        line = line.leftJustified(column, QLatin1Char(' ')) + text;
    }
    return line;
}

class SummaryPrintTest : public ::testing::Test {
protected:
    // Resets around each test so a job left open by one printout does not carry over.
    void SetUp() override { Printer::reset(); }
    void TearDown() override { Printer::reset(); }

    RecordingPrinter printer;
};

TEST_F(SummaryPrintTest, PrintsTheTableInZonesWithTheMoneyReadBack)
{
    // Only posts 0 to 2 are filled. The other posts print as blank rows.
    SummaryPrint p;
    p.banner = QStringLiteral("Kentucky Derby");
    p.raceSuffix = QStringLiteral(" Race3");
    auto post = [&](int i, const char* number, const char* name, const char* win, const char* place,
                    const char* show, const char* total, const char* odds) {
        p.numbers[i] = number;
        p.names[i] = name;
        p.win[i] = win;
        p.place[i] = place;
        p.show[i] = show;
        p.total[i] = total;
        p.odds[i] = odds;
    };
    post(0, "1", "SHAM", "$6.00", "$2.00", "$1.00", "$9.00", " 4/ 1");
    post(1, "1A", "ALYDAR", "$4.00", "", "$3.00", "$7.00", " 4/ 1");
    post(2, "3", "NORTHERN DANCERS", "", "$1,234.50", "", "$1,234.50", "");
    p.winTotal = QStringLiteral("$10.00");
    p.placeTotal = QStringLiteral("$1,236.50");
    p.showTotal = QStringLiteral("$4.00");
    p.allTotal = QStringLiteral("$1,250.50");
    // A font left bold by an earlier printout.
    Printer::setFont(platform::PrintFont{QStringLiteral("Arial"), 12, true});

    // printRaceSummary leaves the job open, and the test ends it so the recorder counts it.
    printRaceSummary(p);

    EXPECT_TRUE(Printer::jobOpen());
    EXPECT_EQ(printer.jobs(), 0) << "the copy loop ends the job";
    Printer::endDoc();
    ASSERT_EQ(printer.jobs(), 1);

    // A rule of 76 underscores follows the heading and each row.
    const QString rule(76, QLatin1Char('_'));
    QStringList expected = {
        QStringLiteral("[font MS Sans Serif 8]"),
        QString(26, QLatin1Char(' ')) + QStringLiteral("Kentucky Derby  Race3 Summary"),
        QStringLiteral(" "),
        atColumns({{0, "#   Horse          $Win"}, {28, "$Place"}, {42, "$Show"}, {56, "$Total"}, {70, " Odds"}}),
        rule,
        atColumns({{0, "1   SHAM           $6.00"}, {28, "$2.00"}, {42, "$1.00"}, {56, "$9.00"}, {70, " 4/ 1"}}),
        rule,
        // An empty box prints nothing; the next item keeps its zone.
        atColumns({{0, "1A  ALYDAR         $4.00"}, {42, "$3.00"}, {56, "$7.00"}, {70, " 4/ 1"}}),
        rule,
        // The name cut to 14 characters; the money "$1,234.50" read back as 1234.5.
        atColumns({{0, "3   NORTHERN DANCE "}, {28, "$1,234.50"}, {56, "$1,234.50"}, {70, "     "}}),
        rule,
    };
    // The blank rows keep the 19-column number and name area, and five spaces where the odds go.
    for (int i = 3; i < PostCount; ++i) {
        expected << atColumns({{0, QString(19, QLatin1Char(' '))}, {70, "     "}});
        expected << rule;
    }
    // The total line has no odds column.
    expected << atColumns({{0, "        TOTAL      $10.00"}, {28, "$1,236.50"}, {42, "$4.00"}, {56, "$1,250.50"}});
    EXPECT_EQ(printer.lines(0), expected);
}

}  // namespace
}  // namespace qv
