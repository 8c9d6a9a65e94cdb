/*
 * Tests the ordering of a bettor roster by name and the name finder built on it. sortBettorsByName
 * works on entries alone: it drops rows numbered 0 and nameless rows, orders the rest by QString's
 * case-sensitive compare and keeps tied names in row order. SortBettorsByName reads BettorTable
 * rows up to MaxBettors, writes the result to SortedBettors from row 1 and empties the rows after
 * it; when it fails, SortedBettors is left as it was. ListBettorsFrom and listBettorsFrom list
 * from the first name equal to or after a typed text, up to the first empty row. A selection sort
 * copy and tables far larger than their written rows check the sort against slow and sparse
 * inputs.
 */
#include "betting/bettor_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

#include "common/roster_file.h"
#include "common/state.h"
#include "platform/errors.h"
#include "support/drive_fixture.h"
#include "support/values.h"

namespace qv {

// Failure messages show the entry, not its bytes.
void PrintTo(const BettorEntry& e, std::ostream* os)
{
    *os << "{" << e.number << ", \"" << e.name.toStdString() << "\"}";
}

namespace {

using test::errorOf;
using test::sameValue;

FieldValue num(double n) { return FieldValue::number(n); }
// Latin-1 turns each byte into the character of that code, so "\xC9" becomes É.
FieldValue txt(const char* t) { return FieldValue::text(QString::fromLatin1(t)); }

// The program's state with capacity tables of `capacity` bettors (and ten
// bets), as sized and not yet written.
ProgramState& sizedForBettors(int capacity)
{
    // Ten bets are enough here, since only the bettor tables are used.
    ProgramState& s = state();
    s.MaxBets = num(10);
    s.MaxBettors = num(capacity);
    s.sizeCapacityTables();
    return s;
}

// A roster row as the roster read leaves it: number and name as read.
using RosterRow = std::pair<FieldValue, FieldValue>;

std::vector<QString> namesOf(const std::vector<BettorEntry>& entries)
{
    std::vector<QString> names;
    for (const BettorEntry& e : entries) names.push_back(e.name);
    return names;
}

std::vector<QString> latin1(std::initializer_list<const char*> texts)
{
    std::vector<QString> out;
    for (const char* t : texts) out.push_back(QString::fromLatin1(t));
    return out;
}

class BettorSort : public ::testing::Test {
protected:
    // Cases within one test share this state, which is why setRoster rewrites every row up to its
    // capacity.
    void SetUp() override { resetState(); }

    // A roster of `capacity` rows (MaxBettors) holding `rows` from row 1 on,
    // every later row empty as the roster read leaves it.
    static void setRoster(const std::vector<RosterRow>& rows, int capacity)
    {
        ProgramState& s = sizedForBettors(capacity);
        // Every row is first set to number 0 and an empty name, so rows left from an earlier case
        // or a larger roster cannot be read.
        for (int i = 1; i <= capacity; ++i) {
            s.BettorTable(i, 1) = num(0);
            s.BettorTable(i, 2) = txt("");
        }
        for (size_t i = 0; i < rows.size(); ++i) {
            s.BettorTable(static_cast<int>(i) + 1, 1) = rows[i].first;
            s.BettorTable(static_cast<int>(i) + 1, 2) = rows[i].second;
        }
    }

    // Names from row 1 up to the first empty row.
    static std::vector<QString> sortedNames()
    {
        const ProgramState& s = state();
        std::vector<QString> names;
        // Stops at the first empty name or at the table's last row, whichever comes first.
        for (int i = 1; i <= s.SortedBettors.rows() && !s.SortedBettors(i, 2).isEmpty(); ++i)
            names.push_back(s.SortedBettors(i, 2).toText());
        return names;
    }
};

// ------------------------------------------------------------ sort

TEST_F(BettorSort, OrdersByCharacterCodeWithTiesInRowOrder)
{
    struct Case {
        const char* name;
        std::vector<BettorEntry> roster;
        std::vector<BettorEntry> expected;
    };
    auto e = [](double n, const char* name) { return BettorEntry{n, QString::fromLatin1(name)}; };
    // Character codes decide the order: 'Z' (0x5A) precedes 'n' (0x6E), so AZURE comes before
    // AnyBettor; blank (0x20) and hyphen (0x2D) precede 'S', giving SMITH JR, SMITH-JONES,
    // SMITHSONIAN; '~' and É come after 'z'. Rows numbered 0, -0.0 included since it equals 0, and
    // empty names are dropped, while 0.5 is kept.
    const std::vector<Case> cases = {
        {"upper case before lower case",
         {e(4, "BRAVO"), e(1, "AnyBettor"), e(2, "AZURE"), e(5, "CHARLIE"), e(3, "ALPHA")},
         {e(3, "ALPHA"), e(2, "AZURE"), e(1, "AnyBettor"), e(4, "BRAVO"), e(5, "CHARLIE")}},
        {"equal names keep their row order",
         {e(5, "SMITH"), e(2, "ADAMS"), e(9, "SMITH"), e(3, "SMITH"), e(7, "ADAMS")},
         {e(2, "ADAMS"), e(7, "ADAMS"), e(5, "SMITH"), e(9, "SMITH"), e(3, "SMITH")}},
        {"a prefix before the longer name, a blank before letters",
         {e(1, "SMITHSONIAN"), e(2, "SMITH"), e(3, "SMITH JR"), e(4, "SMITH-JONES")},
         {e(2, "SMITH"), e(3, "SMITH JR"), e(4, "SMITH-JONES"), e(1, "SMITHSONIAN")}},
        {"names at and after zzz are listed like any other",
         {e(1, "zzz"), e(2, "\xC9MILE"), e(3, "ZZZTOP"), e(4, "zzzz"), e(5, "BOB"), e(6, "zzz"), e(7, "~TILDE")},
         {e(5, "BOB"), e(3, "ZZZTOP"), e(1, "zzz"), e(6, "zzz"), e(4, "zzzz"), e(7, "~TILDE"), e(2, "\xC9MILE")}},
        {"empty slots and nameless rows are not listed",
         {e(0, "GHOST"), e(8, ""), e(999, ""), e(999, "NINER"), e(0, ""), e(-0.0, "NEGZERO"), e(0.5, "HALF")},
         {e(0.5, "HALF"), e(999, "NINER")}},
        {"names alike in their first characters",
         {e(1, "ABCDEFGH"), e(2, "ABCDEFG"), e(3, "ABCDXYZ"), e(4, "ABCD"), e(5, "ABCDEFGA"), e(6, "ABC"),
          e(7, "ABCDEFG"), e(8, "ABCE")},
         {e(6, "ABC"), e(4, "ABCD"), e(2, "ABCDEFG"), e(7, "ABCDEFG"), e(5, "ABCDEFGA"), e(1, "ABCDEFGH"),
          e(3, "ABCDXYZ"), e(8, "ABCE")}},
        {"empty roster", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sortBettorsByName(c.roster), c.expected);
    }
}

// Names of NUL characters, accents, private-use characters and halves of
// characters beyond the basic plane, many alike in their first characters,
// order as QString compares them, equal names in row order.
TEST_F(BettorSort, UnusualCharacterCodesOrderAsQStringComparesThem)
{
    // NUL, an accent, a private-use character, both halves of a surrogate pair and the replacement
    // character, so names can hold a lone half or a pair split across positions.
    const QString letters = QStringLiteral("AB") + QChar(0) + QChar(0xE9) + QChar(0xE000) + QChar(0xD83D) +
                            QChar(0xDE00) + QChar(0xFFFD);
    // A fixed seed gives the same 3000 names on every run.
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<int> letter(0, static_cast<int>(letters.size()) - 1), length(0, 9), percent(0, 99);
    std::vector<BettorEntry> roster;
    for (int row = 1; row <= 3000; ++row) {
        QString name;
        for (int i = length(rng); i > 0; --i) name += letters[letter(rng)];
        // About 3 rows in 100 get number 0 and must be dropped; the rest keep their row number so
        // ties can be told apart.
        roster.push_back({percent(rng) < 3 ? 0.0 : double(row), name});
    }
    std::vector<BettorEntry> expected;
    // The expected order is built independently: drop the number-0 and nameless rows, then
    // stable_sort, which keeps equal names in row order.
    for (const BettorEntry& b : roster)
        if (b.number != 0 && !b.name.isEmpty()) expected.push_back(b);
    std::stable_sort(expected.begin(), expected.end(), [](const BettorEntry& a, const BettorEntry& b) {
        return QString::compare(a.name, b.name, Qt::CaseSensitive) < 0;
    });
    EXPECT_EQ(sortBettorsByName(roster), expected);
}

TEST_F(BettorSort, FillsSortedBettorsAndEmptiesTheRowsAfterThem)
{
    // "7" read as text counts as bettor 7, and the name 42 lists as "42", sorting before
    // "AnyBettor" because '4' precedes 'A'. Rows numbered 0, the empty number and the nameless row
    // 6 are dropped.
    setRoster({{num(1), txt("AnyBettor")},
               {num(0), txt("")},
               {txt("7"), txt("ZED")},          // a number read as text
               {num(3), num(42)},               // a name read as a number
               {num(0), txt("SLOT")},
               {num(5), txt("")},
               {FieldValue(), txt("NOBODY")}},  // an empty number counts as 0
              10);
    ProgramState& s = state();
    // All six columns of all ten rows start as "old", so any row the sort does not empty would
    // show it.
    for (int i = 1; i <= 10; ++i)
        for (int c = 1; c <= 6; ++c) s.SortedBettors(i, c) = txt("old");

    SortBettorsByName(state(), state());

    const std::vector<std::pair<double, const char*>> expected = {{3, "42"}, {1, "AnyBettor"}, {7, "ZED"}};
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        if (i <= static_cast<int>(expected.size())) {
            EXPECT_TRUE(sameValue(s.SortedBettors(i, 1), num(expected[i - 1].first)));
            EXPECT_TRUE(sameValue(s.SortedBettors(i, 2), txt(expected[i - 1].second)));
        } else {
            for (int c = 1; c <= 6; ++c) EXPECT_TRUE(sameValue(s.SortedBettors(i, c), FieldValue()));
        }
    }
}

TEST_F(BettorSort, ReadsOnlyTheRowsUpToMaxBettors)
{
    // Sized for 5 rows, but MaxBettors drops to 2, so only DELTA and ALPHA are read and BRAVO in
    // row 3 is not.
    setRoster({{num(1), txt("DELTA")}, {num(2), txt("ALPHA")}, {num(3), txt("BRAVO")}}, 5);
    ProgramState& s = state();
    s.SortedBettors(3, 2) = txt("beyond");
    s.MaxBettors = num(2);

    SortBettorsByName(state(), state());

    // Rows after the two written are emptied only up to MaxBettors, so row 3's "beyond" stays and
    // the listing reads it.
    EXPECT_EQ(sortedNames(), latin1({"ALPHA", "DELTA", "beyond"}));
}

TEST_F(BettorSort, FailuresLeaveSortedBettorsAsItWas)
{
    struct Case {
        const char* name;
        std::function<void()> spoil;
        int expected;
    };
    // MaxBettors of 6 reaches past the five rows the tables were sized for; a text MaxBettors or a
    // text bettor number fails before anything is written.
    const std::vector<Case> cases = {
        {"a bettor number that is not a number",
         [] { state().BettorTable(4, 1) = txt("abc"); }, err::TypeMismatch},
        {"MaxBettors beyond the tables",
         [] { state().MaxBettors = num(6); }, err::SubscriptOutOfRange},
        {"MaxBettors not a number",
         [] { state().MaxBettors = txt("many"); }, err::TypeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setRoster({{num(1), txt("BRAVO")}, {num(2), txt("ALPHA")}}, 5);
        // A first sort that succeeds fills SortedBettors with ALPHA, BRAVO.
        SortBettorsByName(state(), state());
        // Renaming BRAVO to ZULU means any write by the failing sort would change the names read
        // back.
        state().BettorTable(1, 2) = txt("ZULU");
        c.spoil();
        EXPECT_EQ(errorOf([] { SortBettorsByName(state(), state()); }), c.expected);
        EXPECT_EQ(sortedNames(), latin1({"ALPHA", "BRAVO"}));
    }
}

// The selection sort the bettor list has always been built with: taken rows
// and empty slots are renamed "zzz", and a pick named "" or "zzz" is not
// kept. For names that sort before "zzz" the faster sort must give exactly
// this order.
std::vector<BettorEntry> selectionSortReference(const std::vector<RosterRow>& roster)
{
    // Rows numbered 0 are renamed "zzz" so that they sort with the taken rows and are never kept.
    std::vector<BettorEntry> work;
    for (const RosterRow& row : roster) {
        BettorEntry w{row.first.toNumber(), row.second.toText()};
        if (w.number == 0) w.name = QStringLiteral("zzz");
        work.push_back(w);
    }
    std::vector<BettorEntry> kept;
    // Each of the n passes picks the first smallest name (the strict compare keeps the earliest of
    // equal names), marks it taken as "zzz", and keeps it unless it was empty or "zzz". Example:
    // B(1), A(2), empty(3) picks the empty name first and drops it, then A, then B.
    for (size_t k = 0; k < work.size(); ++k) {
        size_t m = 0;
        QString pickedName = work[0].name;
        double pickedNumber = work[0].number;
        for (size_t j = 1; j < work.size(); ++j) {
            if (QString::compare(work[j].name, pickedName, Qt::CaseSensitive) < 0) {
                m = j;
                pickedName = work[j].name;
                pickedNumber = work[j].number;
            }
        }
        work[m].name = QStringLiteral("zzz");
        if (!pickedName.isEmpty() && pickedName != QStringLiteral("zzz")) kept.push_back({pickedNumber, pickedName});
    }
    return kept;
}

TEST_F(BettorSort, FullRosterMatchesTheSelectionSort)
{
    // A full roster of 2000 rows, MaxBettors equal to the table size.
    constexpr int Capacity = 2000;
    // Few letters and short names, so that many names repeat; lower case
    // and blanks too, but nothing at or after "zzz".
    const QString letters = QStringLiteral("ABCZab 9");
    std::mt19937 rng(20261214);
    std::uniform_int_distribution<int> letter(0, static_cast<int>(letters.size()) - 1), length(1, 3),
        percent(0, 99);

    std::vector<RosterRow> roster = {{num(1), txt("AnyBettor")}};
    while (static_cast<int>(roster.size()) < Capacity) {
        QString name;
        // About 5 names in 100 stay empty and about 5 rows in 100 get number 0, so roughly 0.95 ×
        // 0.95 × 1999 ≈ 1804 rows are kept, plus AnyBettor.
        if (percent(rng) >= 5)
            for (int i = length(rng); i > 0; --i) name += letters[letter(rng)];
        const int row = static_cast<int>(roster.size()) + 1;
        const FieldValue number = percent(rng) < 5 ? num(0) : num(row);
        roster.push_back({number, FieldValue::text(name)});
    }
    setRoster(roster, Capacity);

    const std::vector<BettorEntry> expected = selectionSortReference(roster);
    // Well over 1700 kept shows that the random roster really produced a large sort.
    ASSERT_GT(expected.size(), 1700u);

    SortBettorsByName(state(), state());

    const ProgramState& s = state();
    // Every row is checked: the kept entries in order, then empty number and name up to the
    // capacity.
    for (int i = 1; i <= Capacity; ++i) {
        if (i <= static_cast<int>(expected.size())) {
            const BettorEntry& e = expected[static_cast<size_t>(i) - 1];
            ASSERT_TRUE(sameValue(s.SortedBettors(i, 1), num(e.number))) << "row " << i;
            ASSERT_TRUE(sameValue(s.SortedBettors(i, 2), FieldValue::text(e.name))) << "row " << i;
        } else {
            ASSERT_TRUE(s.SortedBettors(i, 1).isEmpty()) << "row " << i;
            ASSERT_TRUE(s.SortedBettors(i, 2).isEmpty()) << "row " << i;
        }
    }
}

// A roster far below its capacity: the table holds memory only for the
// rows written, and every later row reads as the table's fill. Whatever the
// fill, the sort, the listing and the roster as read treat those rows as
// the rows they read as: passed over when not listed, listed in row order
// when they are, a bettor number that is not a number failing the sort.
TEST_F(BettorSort, RowsBeyondThoseWrittenReadAsTheTableFill)
{
    // 5000 rows, of which only the first three are written.
    constexpr int Capacity = 5000;
    struct Case {
        const char* name;
        std::optional<RosterRow> fill;  // none: the table as sized, every cell empty
        int error;                      // 0: the sort succeeds
        int fillsListed;                // rows after the three written listed from "C"
    };
    const std::vector<Case> cases = {
        {"as sized", std::nullopt, 0, 0},
        {"as the roster read fills it", RosterRow{num(0), txt("")}, 0, 0},
        {"a name in an empty slot", RosterRow{num(0), txt("SLOT")}, 0, 0},
        {"a number without a name", RosterRow{num(999), txt("")}, 0, 0},
        {"a bettor in every row", RosterRow{num(9), txt("FILL")}, 0, Capacity - 3},
        {"a bettor before the written names", RosterRow{num(9), txt("AARON")}, 0, 0},
        {"a number that is not a number", RosterRow{txt("abc"), txt("FILL")}, err::TypeMismatch, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState& s = sizedForBettors(Capacity);
        // fillRows gives every row the same number and name without writing the 5000 rows one by
        // one; written cells then replace the fill in rows 1 to 3.
        if (c.fill) s.BettorTable.fillRows({c.fill->first, c.fill->second});
        s.BettorTable(1, 1) = num(2);
        s.BettorTable(1, 2) = txt("DELTA");
        s.BettorTable(2, 1) = num(1);
        s.BettorTable(2, 2) = txt("CHARLIE");
        s.BettorTable(3, 1) = num(3);
        // The name 77 lists as "77", which sorts before "C", so the listing from C starts at
        // CHARLIE.
        s.BettorTable(3, 2) = num(77);
        // "old" in SortedBettors row 1 shows whether a failing sort wrote anything.
        s.SortedBettors(1, 2) = txt("old");

        if (c.error) {
            EXPECT_EQ(errorOf([] { SortBettorsByName(state(), state()); }), c.error);
            // The roster read and the sorted listing read fail with the same error as the sort.
            EXPECT_EQ(errorOf([] { (void)entriesOfRowsInUse(state(), state()); }), c.error);
            EXPECT_EQ(errorOf([] { (void)listedBettorsByName(state(), state()); }), c.error);
            EXPECT_EQ(sortedNames(), latin1({"old"}));
            continue;
        }
        SortBettorsByName(state(), state());
        // The roster as read, sorted, is what SortedBettors holds.
        const std::vector<BettorEntry> asRead = sortBettorsByName(entriesOfRowsInUse(state(), state()));
        std::vector<BettorEntry> sorted;
        for (int i = 1; i <= Capacity && !s.SortedBettors(i, 2).isEmpty(); ++i)
            sorted.push_back({s.SortedBettors(i, 1).toNumber(), s.SortedBettors(i, 2).toText()});
        EXPECT_EQ(sorted, asRead);
        EXPECT_EQ(listedBettorsByName(state(), state()), asRead);
        // Every 499th row after the listed ones is sampled to confirm it reads empty.
        for (int i = static_cast<int>(sorted.size()) + 1; i <= Capacity; i += 499) {
            EXPECT_TRUE(s.SortedBettors(i, 1).isEmpty()) << "row " << i;
            EXPECT_TRUE(s.SortedBettors(i, 2).isEmpty()) << "row " << i;
        }

        // With a FILL bettor in rows 4 to 5000, 4997 fills follow DELTA, since "FILL" sorts after
        // "DELTA"; an AARON fill sorts before "C" and adds none.
        const BettorListing fromC = ListBettorsFrom(state(), state(), QStringLiteral("C"));
        ASSERT_TRUE(fromC.found);
        ASSERT_EQ(fromC.items.size(), 2u + static_cast<size_t>(c.fillsListed));
        EXPECT_EQ(fromC.items[0], (BettorEntry{1, QStringLiteral("CHARLIE")}));
        EXPECT_EQ(fromC.items[1], (BettorEntry{2, QStringLiteral("DELTA")}));
        for (size_t i = 2; i < fromC.items.size(); ++i) ASSERT_EQ(fromC.items[i], (BettorEntry{9, QStringLiteral("FILL")}));
        // Every name here, "FILL" and "AARON" included, sorts before "Z", so nothing is found.
        const BettorListing fromZ = ListBettorsFrom(state(), state(), QStringLiteral("Z"));
        EXPECT_FALSE(fromZ.found);
        EXPECT_TRUE(fromZ.items.empty());
    }
}

// The listing reads SortedBettors as it stands: rows beyond those written
// read as its fill, which may start or continue the listing, and a fill
// whose bettor number is not a number fails it.
TEST_F(BettorSort, ListingReadsSortedRowsBeyondThoseWrittenAsTheFill)
{
    constexpr int Capacity = 3000;
    struct Case {
        const char* name;
        RosterRow fill;
        const char* text;
        int error;
        bool found;
        size_t listed;
    };
    // With ALPHA and BRAVO written and a ZULU fill, "B" lists BRAVO and the 2998 fill rows, 2999
    // in all, while "C" starts at row 3 and lists 2998. A name read as 5 still runs all 3000 rows
    // from the empty text, because the listing reads the rows as they stand. "ZZ" finds nothing,
    // since 'U' precedes 'Z'.
    const std::vector<Case> cases = {
        {"an empty fill ends the listing", {num(0), txt("")}, "B", 0, true, 1},
        {"an empty fill starts no text", {num(0), txt("")}, "C", 0, false, 0},
        {"an empty fill starts the empty text", {num(0), txt("")}, "", 0, true, 2},
        {"a named fill continues it", {num(4), txt("ZULU")}, "B", 0, true, Capacity - 1},
        {"a named fill starts a text after the rows", {num(4), txt("ZULU")}, "C", 0, true, Capacity - 2},
        {"a name read as a number", {num(4), num(5)}, "", 0, true, Capacity},
        {"a fill no text reaches", {num(4), txt("ZULU")}, "ZZ", 0, false, 0},
        {"a number that is not a number", {txt("x"), txt("ZULU")}, "A", err::TypeMismatch, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState& s = sizedForBettors(Capacity);
        s.SortedBettors.fillRows({c.fill.first, c.fill.second, FieldValue(), FieldValue(), FieldValue(), FieldValue()});
        s.SortedBettors(1, 1) = num(1);
        s.SortedBettors(1, 2) = txt("ALPHA");
        s.SortedBettors(2, 1) = num(2);
        s.SortedBettors(2, 2) = txt("BRAVO");
        if (c.error) {
            EXPECT_EQ(errorOf([&] { (void)ListBettorsFrom(state(), state(), QString::fromLatin1(c.text)); }), c.error);
            continue;
        }
        const BettorListing listing = ListBettorsFrom(state(), state(), QString::fromLatin1(c.text));
        EXPECT_EQ(listing.found, c.found);
        ASSERT_EQ(listing.items.size(), c.listed);
        if (c.listed > 0) {
            // When only the written rows are listed, the last item is BRAVO; beyond them it is the
            // fill's bettor 4.
            EXPECT_EQ(listing.items.back(), (c.listed > 2 ? BettorEntry{4, c.fill.second.toText()}
                                                          : BettorEntry{2, QStringLiteral("BRAVO")}));
        }
    }
}

// ------------------------------------------------------------ finder

TEST_F(BettorSort, ListsFromTheFirstNameThatEqualsOrFollowsTheText)
{
    const std::vector<RosterRow> fiveNames = {{num(4), txt("BRAVO")},   {num(1), txt("AnyBettor")},
                                              {num(2), txt("AZURE")},   {num(5), txt("CHARLIE")},
                                              {num(3), txt("ALPHA")}};
    const std::vector<RosterRow> smiths = {{num(2), txt("SMITHSONIAN")}, {num(3), txt("TAYLOR")},
                                           {num(4), txt("SMITH")}, {num(5), txt("ADAMS")}};
    const std::vector<RosterRow> young = {{num(2), txt("YOUNG")}, {num(3), txt("ADAMS")}};
    const std::vector<RosterRow> anyOnly = {{num(1), txt("AnyBettor")}};
    const std::vector<RosterRow> zzzNames = {{num(2), txt("zeta")}, {num(3), txt("ZZZTOP")}, {num(4), txt("ZULU")}};

    struct Case {
        const char* name;
        const std::vector<RosterRow>* roster;
        const char* text;
        bool found;
        std::vector<QString> listed;
    };
    const std::vector<RosterRow> none;
    // The text is compared with the names by character code: "AN" and "ANY" fall after ALPHA and
    // before AZURE; "ALPHA\r" is longer than ALPHA and so follows it; "SMITHSON" falls between
    // SMITH and SMITHSONIAN. Sorted, the ZZZ case reads ZULU, ZZZTOP, zeta, and "ZZZ" passes ZULU.
    const std::vector<Case> cases = {
        {"empty text lists everyone", &fiveNames, "", true, latin1({"ALPHA", "AZURE", "AnyBettor", "BRAVO", "CHARLIE"})},
        {"B", &fiveNames, "B", true, latin1({"BRAVO", "CHARLIE"})},
        {"AN: no name begins with it, AZURE follows", &fiveNames, "AN", true,
         latin1({"AZURE", "AnyBettor", "BRAVO", "CHARLIE"})},
        {"ANY never equals AnyBettor", &fiveNames, "ANY", true, latin1({"AZURE", "AnyBettor", "BRAVO", "CHARLIE"})},
        {"exact AnyBettor", &fiveNames, "AnyBettor", true, latin1({"AnyBettor", "BRAVO", "CHARLIE"})},
        {"Enter after a whole name passes that name over", &fiveNames, "ALPHA\r", true,
         latin1({"AZURE", "AnyBettor", "BRAVO", "CHARLIE"})},
        {"after every name", &fiveNames, "D", false, {}},
        {"ZZZ with upper-case names", &fiveNames, "ZZZ", false, {}},
        {"Z after YOUNG", &young, "Z", false, {}},
        {"ZZ after YOUNG", &young, "ZZ", false, {}},
        {"Y finds YOUNG", &young, "Y", true, latin1({"YOUNG"})},
        {"SMITHSON passes the shorter SMITH", &smiths, "SMITHSON", true, latin1({"SMITHSONIAN", "TAYLOR"})},
        {"SMITH starts at SMITH", &smiths, "SMITH", true, latin1({"SMITH", "SMITHSONIAN", "TAYLOR"})},
        {"empty roster, empty text", &none, "", true, {}},
        {"empty roster, a letter", &none, "A", false, {}},
        {"only AnyBettor, empty text", &anyOnly, "", true, latin1({"AnyBettor"})},
        {"only AnyBettor, ZZZ", &anyOnly, "ZZZ", false, {}},
        {"ZZZ finds names at or after it", &zzzNames, "ZZZ", true, latin1({"ZZZTOP", "zeta"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Room for empty rows after the roster: they must never start a
        // non-empty text nor be listed.
        setRoster(*c.roster, 8);
        SortBettorsByName(state(), state());
        const BettorListing listing = ListBettorsFrom(state(), state(), QString::fromLatin1(c.text));
        EXPECT_EQ(listing.found, c.found);
        EXPECT_EQ(namesOf(listing.items), c.listed);
    }
}

TEST_F(BettorSort, ListedItemsCarryTheirBettorNumbers)
{
    // Sorted as ALPHA(12), AnyBettor(1), BRAVO(7); "AZ" falls after ALPHA and before AnyBettor
    // because 'Z' precedes 'n'.
    setRoster({{num(7), txt("BRAVO")}, {num(1), txt("AnyBettor")}, {num(12), txt("ALPHA")}}, 4);
    SortBettorsByName(state(), state());
    const BettorListing listing = ListBettorsFrom(state(), state(), QStringLiteral("AZ"));
    ASSERT_TRUE(listing.found);
    const std::vector<BettorEntry> expected = {{1, QStringLiteral("AnyBettor")}, {7, QStringLiteral("BRAVO")}};
    EXPECT_EQ(listing.items, expected);
}

TEST_F(BettorSort, ListingStopsAtTheFirstEmptyRow)
{
    // Rows as the sort never leaves them: a name after an empty row. The
    // start row may lie past it, but a listing never runs across it.
    const std::vector<BettorEntry> rows = {{1, QStringLiteral("ALPHA")}, {0, QString()}, {3, QStringLiteral("CHARLIE")}};
    struct Case {
        const char* text;
        bool found;
        std::vector<QString> listed;
    };
    // The empty text lists ALPHA and stops at the empty row; "B" starts at CHARLIE beyond it; "D"
    // follows every name.
    const std::vector<Case> cases = {
        {"", true, latin1({"ALPHA"})},
        {"B", true, latin1({"CHARLIE"})},
        {"D", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BettorListing listing = listBettorsFrom(rows, QString::fromLatin1(c.text));
        EXPECT_EQ(listing.found, c.found);
        EXPECT_EQ(namesOf(listing.items), c.listed);
    }
}

}  // namespace
}  // namespace qv
