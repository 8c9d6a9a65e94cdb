#include "betting/bettor_listings.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

#include "common/state.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "platform/testing/recording_printer.h"
#include "support/drive_fixture.h"
#include "support/values.h"

namespace qv {
namespace {

using platform::Printer;
using platform::RecordingPrinter;

// A line of bets: each text at its 0-based column, the line filled to its
// two halves of 45 characters.
QString betLine(std::initializer_list<std::pair<int, QString>> texts)
{
    QString line;
    for (const auto& [column, text] : texts) {
        EXPECT_GE(column, line.size()) << "overlapping texts in the expected line";
        line = line.leftJustified(column, QLatin1Char(' ')) + text;
    }
    EXPECT_LE(line.size(), 90);
    return line.leftJustified(90, QLatin1Char(' '));
}

// The summary's boxes of race 3: post k is number "k", "HORSE k", but post 3
// is NORTHERN STAR and post 7 has a name longer than the listing's room.
ListingSource sourceOf(std::vector<BettorEntry> roster, std::vector<BetRecord> bets)
{
    ListingSource source;
    source.banner = QStringLiteral("Kentucky Derby");
    source.raceSuffix = QStringLiteral(" Race3");
    for (int i = 0; i < PostCount; ++i) {
        source.numbers[i] = QString::number(i + 1);
        source.names[i] = QStringLiteral("HORSE ") + QString::number(i + 1);
    }
    source.names[2] = QStringLiteral("NORTHERN STAR");
    source.names[6] = QStringLiteral("A VERY LONG HORSE NAME");
    source.roster = std::move(roster);
    source.bets = std::move(bets);
    return source;
}

const QString LongBettor = QStringLiteral("A BETTOR WITH A VERY LONG NAME INDEED");

// Roster rows in row order, with an empty slot and a nameless row that are
// not listed; bets in file order, with bets of a number not on the roster
// and of the nameless row.
ListingSource mixedRace()
{
    return sourceOf({{1, AnyBettorName}, {12, "SMITH"}, {7, "BAKER"}, {0, "zzz"}, {9, ""}, {4, LongBettor}},
                    {
                        {12, 3, BetKind::Win, 5},
                        {7, 7, BetKind::Show, 2.5f},
                        {12, 1, BetKind::Place, 10000},
                        {55, 1, BetKind::Win, 100},  // not on the roster
                        {9, 2, BetKind::Win, 50},    // no name on the roster
                        {12, 22, 9, 1},              // no such post, no such kind
                        {4, 10, BetKind::Win, 3},
                        {4, 11, BetKind::Place, 4},
                    });
}

// Each bet takes a 45-character half: number at 0, name at 5, amount at 27;
// a lone last bet leaves the right half blank.
TEST(AllBetsByBettor, ListsEachBettorsBetsTwoToALineInNameOrder)
{
    const QStringList lines = allBetsByBettor(mixedRace()).toStringList();

    const QStringList expected = {
        "Kentucky Derby  Race3 Bets by Bettor",
        " ",
        LongBettor,
        betLine({{0, "10"}, {5, "HORSE 10"}, {27, "$3.00 TO WIN"},  //
                   {45, "11"}, {50, "HORSE 11"}, {72, "$4.00 TO PLACE"}}),
        "TOTAL  $7.00",
        " ",
        "AnyBettor",
        "TOTAL  $0.00",
        " ",
        "BAKER",
        betLine({{0, "7"}, {5, "A VERY LONG HORSE NA"}, {27, "$2.50 TO SHOW"}}),
        "TOTAL  $2.50",
        " ",
        "SMITH",
        // The place bet of $10,000.00 overruns its half: the kind is cut.
        betLine({{0, "3"}, {5, "NORTHERN STAR"}, {27, "$5.00 TO WIN"},  //
                   {45, "1"}, {50, "HORSE 1"}, {72, "$10,000.00 TO PLAC"}}),
        // No post 22: no number and no name; kind 9 keeps the word before it.
        betLine({{27, "$1.00 TO PLACE"}}),
        "TOTAL  $10,006.00",
        " ",
        " ",
        "TOTAL BETS $10,015.50",
    };
    EXPECT_EQ(lines, expected);
}

TEST(AllBetsByBettor, BettorsWithoutBetsAreListedWithAZeroTotal)
{
    const ListingSource source = sourceOf({{1, AnyBettorName}, {2, "ALPHA"}, {3, "BRAVO"}},
                                          {{3, 5, BetKind::Win, 2}, {3, 5, BetKind::Show, 2}});

    const QStringList expected = {
        "Kentucky Derby  Race3 Bets by Bettor",
        " ",
        "ALPHA",
        "TOTAL  $0.00",
        " ",
        "AnyBettor",
        "TOTAL  $0.00",
        " ",
        "BRAVO",
        betLine({{0, "5"}, {5, "HORSE 5"}, {27, "$2.00 TO WIN"}, {45, "5"}, {50, "HORSE 5"}, {72, "$2.00 TO SHOW"}}),
        "TOTAL  $4.00",
        " ",
        " ",
        "TOTAL BETS $4.00",
    };
    EXPECT_EQ(allBetsByBettor(source).toStringList(), expected);
}

// A post that is not one of the 21 lists the bet without a horse, whatever
// the stored value; one that rounds to a post lists that post's horse.
TEST(AllBetsByBettor, PostOutsideTheFieldListsNoHorse)
{
    struct Case {
        float post;
        const char* number;
        const char* name;
    };
    const std::vector<Case> cases = {
        {0, "", ""},     {-4, "", ""},    {22, "", ""},         {1e30f, "", ""},          {0.5f, "", ""},
        {21.5f, "", ""}, {0.6f, "1", "HORSE 1"}, {21.4f, "21", "HORSE 21"}, {2.5f, "2", "HORSE 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.post);
        const QStringList lines = allBetsByBettor(sourceOf({{12, "SMITH"}}, {{12, c.post, BetKind::Win, 5}})).toStringList();
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[3], betLine({{0, c.number}, {5, c.name}, {27, "$5.00 TO WIN"}}));
        EXPECT_EQ(lines.last(), "TOTAL BETS $5.00");
    }
}

// Names order by character code; every bettor with a number and a name is
// listed once, the built-in markers and names after "zzz" included.
TEST(BettorListings, NameOrderIsByCharacterCode)
{
    const ListingSource source = sourceOf({{5, "zzz"},
                                           {999, "zzzz"},
                                           {6, "~X"},
                                           {7, QStringLiteral("\u00C9MILE")},
                                           {8, "alpha"},
                                           {9, "Zed"},
                                           {1, AnyBettorName},
                                           {10, "AZURE"}},
                                          {});
    const QStringList order = {"AZURE", "AnyBettor", "Zed", "alpha", "zzz", "zzzz", "~X", QStringLiteral("\u00C9MILE")};

    const QStringList all = allBetsByBettor(source).toStringList();
    ASSERT_EQ(all.size(), 2 + 3 * order.size() + 2);
    QStringList listed;
    for (qsizetype i = 0; i < order.size(); ++i) {
        listed << all[2 + 3 * i];
        EXPECT_EQ(all[3 + 3 * i], "TOTAL  $0.00");
    }
    EXPECT_EQ(listed, order);

    const QStringList summary = bettorSummary(source).toStringList();
    ASSERT_EQ(summary.size(), 4 + order.size() + 2);
    QStringList summed;
    for (qsizetype i = 0; i < order.size(); ++i) summed << summary[4 + i].left(20).trimmed();
    EXPECT_EQ(summed, order);
}

// A bet belongs to the roster rows of exactly its number, whatever numbers
// the roster holds (small whole ones, or a fraction, a large or a negative
// one among them); a number next to a bettor's takes none of its bets.
TEST(BettorListings, BetsGoToTheRowsOfTheirExactNumber)
{
    struct Case {
        const char* what;
        float alpha, bravo, charlie;
    };
    const Case cases[] = {
        {"small whole numbers", 1, 2, 3},
        {"a fraction", 1, 2.5f, 3},
        {"a large number", 1, 2, 5000000},
        {"a negative number", -4, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ListingSource source = sourceOf({{c.charlie, "CHARLIE"}, {c.alpha, "ALPHA"}, {c.bravo, "BRAVO"}},
                                              {
                                                  {c.bravo, 1, BetKind::Win, 1},
                                                  {c.alpha, 2, BetKind::Win, 2},
                                                  {c.bravo + 0.25f, 3, BetKind::Win, 400},
                                                  {c.charlie, 4, BetKind::Show, 4},
                                                  {10000000, 5, BetKind::Win, 800},
                                                  {c.bravo, 6, BetKind::Place, 8},
                                                  {c.alpha + 0.5f, 7, BetKind::Win, 1600},
                                              });
        const QStringList expected = {
            "Kentucky Derby  Race3  Bettor Summary",
            " ",
            "Bettor Name                   Amount",
            " ",
            "ALPHA                 $2.00",
            "BRAVO                 $9.00",
            "CHARLIE               $4.00",
            " ",
            "TOTAL BETS $15.00",
        };
        EXPECT_EQ(bettorSummary(source).toStringList(), expected);
    }
}

// Equal names keep their row order, each with the bets of its own number;
// two rows of one number each list all of that number's bets, in file
// order, two to a line, the odd last one alone on the left.
TEST(AllBetsByBettor, EqualNamesAndSharedNumbers)
{
    const ListingSource source = sourceOf({{8, "SMITH"}, {3, "JONES"}, {2, "SMITH"}, {3, "ADAMS"}},
                                          {
                                              {2, 1, BetKind::Win, 1},
                                              {3, 2, BetKind::Win, 2},
                                              {2, 3, BetKind::Place, 3},
                                              {2, 4, BetKind::Show, 4},
                                              {8, 5, BetKind::Win, 5},
                                              {2, 6, BetKind::Win, 6},
                                              {2, 8, BetKind::Win, 7},
                                          });
    const QString jonesBet = betLine({{0, "2"}, {5, "HORSE 2"}, {27, "$2.00 TO WIN"}});
    const QStringList expected = {
        "Kentucky Derby  Race3 Bets by Bettor",
        " ",
        "ADAMS",
        jonesBet,
        "TOTAL  $2.00",
        " ",
        "JONES",
        jonesBet,
        "TOTAL  $2.00",
        " ",
        "SMITH",
        betLine({{0, "5"}, {5, "HORSE 5"}, {27, "$5.00 TO WIN"}}),
        "TOTAL  $5.00",
        " ",
        "SMITH",
        betLine({{0, "1"}, {5, "HORSE 1"}, {27, "$1.00 TO WIN"},  //
                 {45, "3"}, {50, "NORTHERN STAR"}, {72, "$3.00 TO PLACE"}}),
        betLine({{0, "4"}, {5, "HORSE 4"}, {27, "$4.00 TO SHOW"},  //
                 {45, "6"}, {50, "HORSE 6"}, {72, "$6.00 TO WIN"}}),
        betLine({{0, "8"}, {5, "HORSE 8"}, {27, "$7.00 TO WIN"}}),
        "TOTAL  $21.00",
        " ",
        " ",
        "TOTAL BETS $30.00",
    };
    EXPECT_EQ(allBetsByBettor(source).toStringList(), expected);
}

TEST(BettorSummary, OneLinePerBettorWithItsTotal)
{
    const QStringList expected = {
        "Kentucky Derby  Race3  Bettor Summary",
        " ",
        "Bettor Name                   Amount",
        " ",
        "A BETTOR WITH A VERY  $7.00",
        "AnyBettor             $0.00",
        "BAKER                 $2.50",
        "SMITH                 $10,006.00",
        " ",
        "TOTAL BETS $10,015.50",
    };
    EXPECT_EQ(bettorSummary(mixedRace()).toStringList(), expected);
}

TEST(BettorSummary, RaceWithoutBets)
{
    const QStringList expected = {
        "Kentucky Derby  Race3  Bettor Summary",
        " ",
        "Bettor Name                   Amount",
        " ",
        "AnyBettor             $0.00",
        "SMITH                 $0.00",
        " ",
        "TOTAL BETS $0.00",
    };
    EXPECT_EQ(bettorSummary(sourceOf({{12, "SMITH"}, {1, AnyBettorName}}, {})).toStringList(), expected);
}

// The longest line a listing names is the first of those of most
// characters, whichever kind of line it is.
TEST(BettorListings, LongestIsTheFirstLineOfMostCharacters)
{
    const QString longName = QStringLiteral("N").repeated(100);
    const ListingSource withLongName = sourceOf({{12, "SMITH"}, {3, longName}}, {{12, 1, BetKind::Win, 5}});
    const ListingLines listings[] = {
        allBetsByBettor(mixedRace()),         allBetsByBettor(withLongName),
        allBetsByBettor(sourceOf({}, {})),    bettorSummary(mixedRace()),
        bettorSummary(sourceOf({}, {})),
    };
    for (const ListingLines& listing : listings) {
        const QStringList lines = listing.toStringList();
        SCOPED_TRACE(lines.join(QLatin1Char('|')).toStdString());
        ASSERT_EQ(lines.size(), listing.size());
        qsizetype first = 0;
        for (qsizetype i = 1; i < lines.size(); ++i)
            if (lines[i].size() > lines[first].size()) first = i;
        EXPECT_EQ(listing.longest(), first);
        for (qsizetype i = 0; i < lines.size(); ++i) EXPECT_EQ(listing.line(i), lines[i]) << i;
    }
    EXPECT_EQ(allBetsByBettor(withLongName).line(allBetsByBettor(withLongName).longest()), longName);
}

// ------------------------------------------------------------ from the state

class ListingSourceTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        ProgramState& s = state();
        test::visitRace(3);
        s.MaxBets = FieldValue::number(5);
        s.MaxBettors = FieldValue::number(4);
        s.sizeCapacityTables();
        s.BettorTable(1, 1) = FieldValue::number(1);
        s.BettorTable(1, 2) = FieldValue::text(AnyBettorName);
        s.BettorTable(2, 1) = FieldValue::text("12");  // as a text box leaves it
        s.BettorTable(2, 2) = FieldValue::text("SMITH");
        s.BettorTable(4, 1) = FieldValue::number(7);
        s.BettorTable(4, 2) = FieldValue::text("BAKER");
        const float rows[5][4] = {{12, 3, 1, 5}, {0, 3, 1, 9}, {7, 1, 2, 2.5f}, {0, 0, 0, 0}, {12, 4, 3, 1}};
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 4; ++c) s.BetTable(r, c) = rows[r - 1][c - 1];
        // HorseTable holds another field: the listing takes the summary's boxes.
        for (int post = 1; post <= PostCount; ++post) {
            s.HorseTable(post, 3) = FieldValue::text("77");
            s.HorseTable(post, 4) = FieldValue::text("OLD RACE HORSE");
        }
    }

    static std::array<QString, PostCount> boxes(const QString& prefix)
    {
        std::array<QString, PostCount> texts;
        for (int i = 0; i < PostCount; ++i) texts[i] = prefix + QString::number(i + 1);
        return texts;
    }
};

TEST_F(ListingSourceTest, TakesTheRosterTheBetsWithABettorAndTheBoxes)
{
    const ListingSource source = ListingSourceOfState(state(), state(), state(), QStringLiteral("Derby"),
                                                      QStringLiteral(" Race3"), boxes(""), boxes("HORSE "));

    EXPECT_EQ(source.banner, "Derby");
    EXPECT_EQ(source.raceSuffix, " Race3");
    EXPECT_EQ(source.numbers[20], "21");
    EXPECT_EQ(source.names[2], "HORSE 3");
    const std::vector<BettorEntry> roster = {{1, AnyBettorName}, {12, "SMITH"}, {0, ""}, {7, "BAKER"}};
    EXPECT_EQ(source.roster, roster);
    ASSERT_EQ(source.bets.size(), 3u);
    const float expected[3][4] = {{12, 3, 1, 5}, {7, 1, 2, 2.5f}, {12, 4, 3, 1}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const BetRecord& b = source.bets[static_cast<size_t>(i)];
        EXPECT_EQ(b.bettor, expected[i][0]);
        EXPECT_EQ(b.post, expected[i][1]);
        EXPECT_EQ(b.kind, expected[i][2]);
        EXPECT_EQ(b.amount, expected[i][3]);
    }

    const QStringList lines = allBetsByBettor(source).toStringList();
    EXPECT_TRUE(lines.filter("OLD RACE HORSE").isEmpty());
    EXPECT_EQ(lines.filter("HORSE 3").size(), 1);
}

TEST_F(ListingSourceTest, BettorNumberThatIsNotANumberIsATypeMismatch)
{
    state().BettorTable(4, 1) = FieldValue::text("abc");
    EXPECT_EQ(test::errorOf([] {
                  ListingSourceOfState(state(), state(), state(), "Derby", " Race3", boxes(""), boxes("HORSE "));
              }),
              err::TypeMismatch);
}

// ------------------------------------------------------------ printout

TEST(PrintListing, EveryLineInCourierNewAndTheJobLeftOpen)
{
    Printer::reset();
    RecordingPrinter printer;
    Printer::setFont(platform::PrintFont{QStringLiteral("Arial"), 12, true});
    const ListingLines listing = bettorSummary(sourceOf({{12, "SMITH"}}, {{12, 1, BetKind::Win, 5}}));
    const QStringList lines = {"Kentucky Derby  Race3  Bettor Summary",
                               " ",
                               "Bettor Name                   Amount",
                               " ",
                               "SMITH                 $5.00",
                               " ",
                               "TOTAL BETS $5.00"};
    ASSERT_EQ(listing.toStringList(), lines);

    printListing(listing);

    EXPECT_TRUE(Printer::jobOpen());
    EXPECT_EQ(printer.jobs(), 0) << "the copy loop ends the job";
    Printer::endDoc();
    ASSERT_EQ(printer.jobs(), 1);
    EXPECT_EQ(printer.lines(0), QStringList{"[font Courier New 8]"} + lines);
    Printer::reset();
}

}  // namespace
}  // namespace qv
