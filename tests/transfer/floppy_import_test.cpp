/*
 * Tests the floppy import in four layers. mergeRosters matches each disk bettor to this computer's
 * roster by number and by name, asks through boxes, renames and numbers new bettors, and records
 * disk-to-local translations. sortDiskBets translates each disk bet once and sorts it into kept
 * lines, unknown bettors or bad bets. mergeField and fieldsMatch compare horse fields. The fixture
 * tests run ImportFromFloppy against a drive folder: each expected dialog is queued in order
 * before the call, verifyDone then checks that every one was shown, and whole-directory snapshots
 * show what was written.
 */
#include "transfer/floppy_import.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMap>
#include <deque>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "support/fault_steps.h"
#include "transfer_fixture.h"
#include "transfer/screens/transfer_handlers.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

// ------------------------------------------------------------ roster merge

std::vector<BettorRecord> bettors(const std::vector<std::pair<int, const char*>>& rows)
{
    // Each pair becomes a record with a numeric number and a text name, in the given order, so a
    // roster can be written inline.
    std::vector<BettorRecord> records;
    for (const auto& [number, name] : rows)
        records.push_back(BettorRecord{FieldValue::number(number), FieldValue::text(QString::fromUtf8(name))});
    return records;
}

// Reduces records to comparable pairs so EXPECT_EQ can print a difference; the number is cut to
// int, and the name is read as text.
std::vector<std::pair<int, QString>> plain(const std::vector<BettorRecord>& records)
{
    std::vector<std::pair<int, QString>> rows;
    for (const BettorRecord& r : records) rows.emplace_back(static_cast<int>(r.number.toNumber()), r.name.toText());
    return rows;
}

// Each translation becomes a (disk number, local number) pair, kept in the order the merge made
// them.
std::vector<std::pair<int, int>> plain(const std::vector<NumberTranslation>& translations)
{
    std::vector<std::pair<int, int>> rows;
    for (const NumberTranslation& t : translations) rows.emplace_back(t.disk, t.local);
    return rows;
}

// The boxes of a merge: answers given in order, every box recorded.
struct RecordedBoxes {
    // One answer per twoBettorsNamed question, taken from the front, so a case lists its answers
    // in the order the merge asks.
    std::deque<bool> answers;
    // Each question's full text, recorded even when no answer is left, so an extra question also
    // shows up as a mismatch.
    QStringList asked;
    QStringList told;

    // The returned lambdas capture this, so the RecordedBoxes must outlive the MergeBoxes it hands
    // out, as it does within each loop pass.
    MergeBoxes boxes()
    {
        MergeBoxes b;
        b.twoBettorsNamed = [this](const QString& name) {
            asked << importmsg::twoBettorsNamed(name);
            // A question beyond the scripted answers fails the test but answers No, so the merge
            // still finishes and the rest of the case is checked.
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected question about " << name.toStdString();
                return false;
            }
            const bool yes = answers.front();
            answers.pop_front();
            return yes;
        };
        // Notices are only collected; the merge's result is checked against them afterwards.
        b.tell = [this](const QString& text) { told << text; };
        return b;
    }
};

// Roster 1 to 11 (names B2 to B11 after AnyBettor), so the next free number is 12 and a disk's 11
// and 12 both collide with numbers in use.
std::vector<BettorRecord> elevenHere()
{
    std::vector<BettorRecord> local = bettors({{1, "AnyBettor"}});
    for (int n = 2; n <= 11; ++n)
        local.push_back(BettorRecord{FieldValue::number(n), FieldValue::text(QStringLiteral("B%1").arg(n))});
    return local;
}

TEST(FloppyRosterMerge, KnownBettorsByNameNewOnesUnderNewNumbers)
{
    const auto twoHere = bettors({{1, "AnyBettor"}, {2, "SMITH"}});
    const auto threeHere = bettors({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}});
    // Named answers keep the case table readable as No or Yes rather than bare bools.
    const bool No = false, Yes = true;
    struct Case {
        const char* name;
        std::vector<BettorRecord> local;
        std::vector<BettorRecord> disk;
        std::deque<bool> answers;
        QStringList asked;
        QStringList told;
        std::vector<std::pair<int, QString>> added;
        std::vector<std::pair<int, int>> translations;
        std::vector<std::pair<int, QString>> diskAfter;
    };
    // Each case gives the local and disk rosters, the answers, then the expected questions,
    // notices, added rows, translations (disk to local) and the disk roster after. For example, in
    // "unknown name with a number free here", disk 7 BROWN is unknown, so it is added as 3 (next
    // after 1 and 2), with translation 7 to 3, and the disk roster keeps 7 BROWN.
    const std::vector<Case> cases = {
        {"same bettor under the same number", twoHere, bettors({{2, "SMITH"}}), {}, {}, {}, {}, {},
         {{2, "SMITH"}}},
        {"unknown name with a number free here still gets the next number", twoHere, bettors({{7, "BROWN"}}), {}, {},
         {}, {{3, "BROWN"}}, {{7, 3}}, {{7, "BROWN"}}},
        {"unknown name with a number held here by someone else", twoHere, bettors({{2, "BROWN"}}), {}, {}, {},
         {{3, "BROWN"}}, {{2, 3}}, {{2, "BROWN"}}},
        {"known name under another number, own number free, No", twoHere, bettors({{5, "SMITH"}}), {No},
         {"Are there two bettors named SMITH"}, {}, {}, {{5, 2}}, {{5, "SMITH"}}},
        {"known name under another number, own number free, Yes", twoHere, bettors({{5, "SMITH"}}), {Yes},
         {"Are there two bettors named SMITH"}, {"Creating new bettor name SMITH1"}, {{3, "SMITH1"}}, {{5, 3}},
         {{5, "SMITH1"}}},
        // The disk's 3 is JONES here: its bets must not go to JONES.
        {"own number held by another name, name held under another number, No", threeHere, bettors({{3, "SMITH"}}),
         {No}, {"Are there two bettors named SMITH"}, {}, {}, {{3, 2}}, {{3, "SMITH"}}},
        {"own number held by another name, name held under another number, Yes", threeHere, bettors({{3, "SMITH"}}),
         {Yes}, {"Are there two bettors named SMITH"}, {"Creating new bettor name SMITH1"}, {{4, "SMITH1"}},
         {{3, 4}}, {{3, "SMITH1"}}},
        {"chained numbers", elevenHere(), bettors({{11, "NEWA"}, {12, "NEWB"}}), {}, {}, {},
         {{12, "NEWA"}, {13, "NEWB"}}, {{11, 12}, {12, 13}}, {{11, "NEWA"}, {12, "NEWB"}}},
        // SMITH1 is held here and SMITH2 is the disk's own next bettor.
        {"renamed name free on both rosters", bettors({{1, "AnyBettor"}, {2, "SMITH"}, {3, "SMITH1"}}),
         bettors({{5, "SMITH"}, {6, "SMITH2"}}), {Yes}, {"Are there two bettors named SMITH"},
         {"Creating new bettor name SMITH3"}, {{4, "SMITH3"}, {5, "SMITH2"}}, {{5, 4}, {6, 5}},
         {{5, "SMITH3"}, {6, "SMITH2"}}},
        {"renamed name free of the bettors added in this merge", twoHere, bettors({{5, "SMITH"}, {6, "SMITH"}}),
         {Yes, Yes}, {"Are there two bettors named SMITH", "Are there two bettors named SMITH"},
         {"Creating new bettor name SMITH1", "Creating new bettor name SMITH2"}, {{3, "SMITH1"}, {4, "SMITH2"}},
         {{5, 3}, {6, 4}}, {{5, "SMITH1"}, {6, "SMITH2"}}},
        {"names compare exactly", twoHere, bettors({{2, "Smith"}, {4, "SMITH "}}), {}, {}, {},
         {{3, "Smith"}, {4, "SMITH "}}, {{2, 3}, {4, 4}}, {{2, "Smith"}, {4, "SMITH "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedBoxes boxes{c.answers, {}, {}};
        // The next number is the last local number plus one, so each local roster here must end
        // with its highest number: 3 for twoHere, 4 for threeHere, 12 for elevenHere.
        const double next = plain(c.local).back().first + 1;
        // A limit of 50 bettors is far above any roster here, so no case stops.
        const RosterMerge m = mergeRosters(c.local, c.disk, next, 50, boxes.boxes());
        EXPECT_TRUE(m.stop.isEmpty()) << m.stop.toStdString();
        EXPECT_EQ(boxes.asked, c.asked);
        EXPECT_EQ(boxes.told, c.told);
        // Answers left over mean the merge asked fewer questions than the case expected.
        EXPECT_TRUE(boxes.answers.empty()) << "questions left unasked";
        EXPECT_EQ(plain(m.added), c.added);
        EXPECT_EQ(plain(m.translations), c.translations);
        EXPECT_EQ(plain(m.disk), c.diskAfter);
        // nextBettor moves on by one per added row; in "renamed name free on both rosters" two
        // rows are added from 4, leaving 6.
        EXPECT_EQ(m.nextBettor, next + static_cast<double>(c.added.size()));
    }
}

TEST(FloppyRosterMerge, WhatTheTablesCannotHoldStopsTheMerge)
{
    const auto twoHere = bettors({{1, "AnyBettor"}, {2, "SMITH"}});
    struct Case {
        const char* name;
        std::vector<BettorRecord> disk;
        int maxBettors;
        double next;
        QString stop;
    };
    // With limit 2, a three-row disk roster stops at once, and two local rows plus the unknown
    // BROWN make three. Disk number 0 is refused as a bettor number, and with next at 40000 the
    // number BROWN would get is refused.
    const std::vector<Case> cases = {
        {"disk roster longer than the table", bettors({{1, "AnyBettor"}, {2, "SMITH"}, {3, "X"}}), 2, 3,
         importmsg::tooManyDiskBettors(2)},
        {"merged roster longer than the table", bettors({{7, "BROWN"}}), 2, 3, importmsg::tooManyMergedBettors(2)},
        {"disk number that is not a whole number", bettors({{0, "ZERO"}}), 50, 3,
         importmsg::unusableBettorNumber("0", "ZERO")},
        {"new number beyond the number table", bettors({{7, "BROWN"}}), 50, 40000,
         importmsg::unusableBettorNumber("40000", "BROWN")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedBoxes boxes;
        const RosterMerge m = mergeRosters(twoHere, c.disk, c.next, c.maxBettors, boxes.boxes());
        EXPECT_EQ(m.stop, c.stop);
        // A stop leaves nothing half done: no row added and no translation, even for disk rows met
        // before the one that stopped it.
        EXPECT_TRUE(m.added.empty());
        EXPECT_TRUE(m.translations.empty());
    }
}

// Which row a disk bettor meets is the first one the roster holds with its
// number (a text that reads as that number included) and the first one with
// its name (compared as text, a number name as its plain form); bettors
// added earlier in the same merge are rows like the others. Each case gives
// the rosters item by item, the answers to the questions, and what the
// merge leaves: the questions, the notices, the rows added, the
// translations, the disk's roster afterwards, or the stop. New bettors are
// numbered from 10.
TEST(FloppyRosterMerge, FirstRowOfANumberOrNameWithRepeatsAndTexts)
{
    // Rows mix number and text items, because the merge must meet a number held as text, and a
    // name held as a number.
    const auto num = [](double n) { return FieldValue::number(n); };
    const auto txt = [](const char* t) { return FieldValue::text(QString::fromUtf8(t)); };
    using Rows = std::vector<BettorRecord>;
    // Renders rows as number=name through toText, so a text number keeps its blanks (" 6 =SMITH")
    // and a number name shows its plain form (7.5).
    const auto asText = [](const Rows& rows) {
        QStringList texts;
        for (const BettorRecord& r : rows) texts << r.number.toText() + u'=' + r.name.toText();
        return texts;
    };
    const bool No = false, Yes = true;
    struct Case {
        const char* name;
        Rows local;
        Rows disk;
        std::deque<bool> answers;
        QStringList asked;  // names asked about
        QStringList told;   // names created
        QStringList added;
        std::vector<std::pair<int, int>> translations;
        QStringList diskAfter;
        QString stop;
    };
    // For a rename trace, see "renames skip names": A, A1 and A3 are held here and A2 is on the
    // disk, so the first Yes for A gives A4 and the next gives A5. Disk A1 meets local A1 and
    // becomes A11, and the last A gives A6, each skipping every name held, on the disk or made so
    // far.
    const std::vector<Case> cases = {
        {"number held twice here: the first row decides, its name is elsewhere",
         {{num(2), txt("SMITH")}, {num(2), txt("JONES")}}, {{num(2), txt("JONES")}}, {No}, {"JONES"}, {}, {},
         {{2, 2}}, {"2=JONES"}, {}},
        {"number held twice here, Yes makes a second bettor",
         {{num(2), txt("SMITH")}, {num(2), txt("JONES")}}, {{num(2), txt("JONES")}}, {Yes}, {"JONES"}, {"JONES1"},
         {"10=JONES1"}, {{2, 10}}, {"2=JONES1"}, {}},
        {"name held twice here, the disk's number is the second row's",
         {{num(2), txt("SMITH")}, {num(5), txt("SMITH")}}, {{num(5), txt("SMITH")}}, {}, {}, {}, {}, {},
         {"5=SMITH"}, {}},
        {"name held twice here: No goes to the first row's number",
         {{num(2), txt("SMITH")}, {num(5), txt("SMITH")}}, {{num(7), txt("SMITH")}}, {No}, {"SMITH"}, {}, {},
         {{7, 2}}, {"7=SMITH"}, {}},
        {"same name under different numbers on the disk", {{num(2), txt("SMITH")}},
         {{num(2), txt("SMITH")}, {num(4), txt("SMITH")}, {num(2), txt("SMITH")}}, {No}, {"SMITH"}, {}, {},
         {{4, 2}}, {"2=SMITH", "4=SMITH", "2=SMITH"}, {}},
        {"same number under different names on the disk", {{num(2), txt("SMITH")}},
         {{num(2), txt("SMITH")}, {num(2), txt("BROWN")}, {num(2), txt("GREEN")}}, {}, {}, {},
         {"10=BROWN", "11=GREEN"}, {{2, 10}, {2, 11}}, {"2=SMITH", "2=BROWN", "2=GREEN"}, {}},
        {"numbers held here as texts", {{txt("3"), txt("JONES")}, {txt(" 4 "), txt("KING")}, {txt("5.0"), txt("LEE")}},
         {{num(3), txt("JONES")}, {num(4), txt("KING")}, {num(5), txt("LEE")}}, {}, {}, {}, {}, {},
         {"3=JONES", "4=KING", "5=LEE"}, {}},
        {"a text that reads as no number holds none", {{txt("3X"), txt("JONES")}, {num(4), txt("KING")}},
         {{num(3), txt("JONES")}}, {No}, {"JONES"}, {}, {}, {}, {},
         importmsg::unusableBettorNumber("3X", "JONES")},
        {"a fraction here never meets a whole number", {{num(3.5), txt("JONES")}, {num(3), txt("KING")}},
         {{num(3), txt("KING")}, {num(8), txt("JONES")}}, {No}, {"JONES"}, {}, {}, {}, {},
         importmsg::unusableBettorNumber("3.5", "JONES")},
        {"disk numbers as texts", {{num(2), txt("SMITH")}}, {{txt("2"), txt("SMITH")}, {txt(" 6 "), txt("SMITH")}},
         {No}, {"SMITH"}, {}, {}, {{6, 2}}, {"2=SMITH", " 6 =SMITH"}, {}},
        {"the first row of a name has an unusable number though a later one is fine",
         {{num(0), txt("SMITH")}, {num(2), txt("SMITH")}}, {{num(7), txt("SMITH")}}, {No}, {"SMITH"}, {}, {}, {},
         {}, importmsg::unusableBettorNumber("0", "SMITH")},
        {"names held as numbers compare as their plain form", {{num(2), num(12)}, {num(3), txt("7.50")}},
         {{num(2), txt("12")}, {num(4), num(7.5)}, {num(5), txt("7.50")}}, {No}, {"7.50"}, {}, {"10=7.5"},
         {{4, 10}, {5, 3}}, {"2=12", "4=7.5", "5=7.50"}, {}},
        {"a bettor added earlier is met by its new number", {{num(2), txt("SMITH")}},
         {{num(7), txt("BROWN")}, {num(10), txt("BROWN")}}, {}, {}, {}, {"10=BROWN"}, {{7, 10}},
         {"7=BROWN", "10=BROWN"}, {}},
        {"a bettor added earlier is met by its name", {{num(2), txt("SMITH")}},
         {{num(7), txt("BROWN")}, {num(8), txt("BROWN")}}, {No}, {"BROWN"}, {}, {"10=BROWN"}, {{7, 10}, {8, 10}},
         {"7=BROWN", "8=BROWN"}, {}},
        {"empty names are names", {{num(2), txt("")}}, {{num(5), txt("")}, {num(2), FieldValue()}}, {Yes}, {""},
         {"1"}, {"10=1"}, {{5, 10}}, {"5=1", "2="}, {}},
        {"renames skip names held here, on the disk and made before",
         {{num(2), txt("A")}, {num(3), txt("A1")}, {num(4), txt("A3")}},
         {{num(5), txt("A")}, {num(6), txt("A2")}, {num(7), txt("A")}, {num(8), txt("A1")}, {num(9), txt("A")}},
         {Yes, Yes, Yes, Yes}, {"A", "A", "A1", "A"}, {"A4", "A5", "A11", "A6"},
         {"10=A4", "11=A2", "12=A5", "13=A11", "14=A6"}, {{5, 10}, {6, 11}, {7, 12}, {8, 13}, {9, 14}},
         {"5=A4", "6=A2", "7=A5", "8=A11", "9=A6"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedBoxes boxes{c.answers, {}, {}};
        // New bettors start at 10 with a limit of 50, so numbers made in a case read 10, 11 and so
        // on.
        const RosterMerge m = mergeRosters(c.local, c.disk, 10, 50, boxes.boxes());
        EXPECT_EQ(m.stop, c.stop);
        QStringList asked, told;
        // Cases name only the bettor; the full texts come from the same importmsg builders, so the
        // wording is not repeated in the table.
        for (const QString& name : c.asked) asked << importmsg::twoBettorsNamed(name);
        for (const QString& name : c.told) told << importmsg::creatingBettor(name);
        EXPECT_EQ(boxes.asked, asked);
        EXPECT_EQ(boxes.told, told);
        EXPECT_TRUE(boxes.answers.empty()) << "questions left unasked";
        // After a stop only the stop, questions and notices are checked, since the rows,
        // translations and disk roster are not meaningful then.
        if (!c.stop.isEmpty()) continue;
        EXPECT_EQ(asText(m.added), c.added);
        EXPECT_EQ(plain(m.translations), c.translations);
        EXPECT_EQ(asText(m.disk), c.diskAfter);
    }
}

// -------------------------------------------------------------------- bets

DriveBet driveBet(const QStringList& items)
{
    // Items are kept as the texts read from the drive, while the record takes each item's float
    // value. An item that fails toFloat leaves 0 in the record and clears numeric. items needs at
    // least four entries.
    DriveBet b;
    float v[4] = {};
    for (int i = 0; i < 4; ++i) {
        b.items[static_cast<size_t>(i)] = FieldValue::text(items[i]);
        bool ok = false;
        v[i] = items[i].toFloat(&ok);
        if (!ok) b.numeric = false;
    }
    b.record = BetRecord{v[0], v[1], v[2], v[3]};
    return b;
}

TEST(FloppyDiskBets, EachBetTranslatedOnceAndCheckedBeforeItIsKept)
{
    // Bettor 9 is missing from the disk roster, 40 is on it, and the map chains 11 to 12 and 12 to
    // 13 so a double translation would show.
    const auto disk = bettors({{1, "AnyBettor"}, {11, "NEWA"}, {12, "NEWB"}, {40, "FAR"}});
    const std::vector<NumberTranslation> map = {{11, 12}, {12, 13}, {40, 60}};
    const std::vector<DriveBet> bets = {
        driveBet({"11", "1", "1", "5"}),   // 11 -> 12, never on to 13
        driveBet({"12", "2", "2", "10"}),  // 12 -> 13
        driveBet({"1", "3", "3", "2"}),    // no translation
        driveBet({"9", "1", "1", "5"}),    // not on the disk's roster
        driveBet({"0", "1", "1", "1"}),    // no bettor: passed over
        driveBet({"1", "22", "1", "5"}),   // post out of range
        driveBet({"1", "x", "1", "5"}),    // not a number
        driveBet({"40", "1", "1", "5"}),   // 60 lies beyond MaxBettors after translation
        driveBet({"1", "1", "4", "5"}),    // kind out of range
        driveBet({"1", "1", "1", "1001"}), // amount out of range
    };
    // The name given is the prefix of every report line. MaxBettors 50 makes the translated 60 out
    // of range, so bet 8 is bad, not kept.
    const DiskBetsSorted sorted = sortDiskBets(bets, "Bets Race4", disk, map, 50);
    // Kept bets come out in disk order with CRLF line ends, each bettor translated once: 11
    // becomes 12, not 13.
    EXPECT_EQ(sorted.lines, QByteArray("12,1,1,5\r\n13,2,2,10\r\n1,3,3,2\r\n"));
    // Record numbers are 1-based positions in the disk file, counting the passed-over bettor-0 bet
    // (record 5), which appears in no list.
    EXPECT_EQ(sorted.unknown, QStringList{"Bets Race4 record 4: 9, 1, 1, 5"});
    EXPECT_EQ(sorted.bad, (QStringList{"Bets Race4 record 6: 1, 22, 1, 5", "Bets Race4 record 7: 1, x, 1, 5",
                                       "Bets Race4 record 8: 40, 1, 1, 5", "Bets Race4 record 9: 1, 1, 4, 5",
                                       "Bets Race4 record 10: 1, 1, 1, 1001"}));
}

// A bet read from a line in the program's own form is written as the
// record writer writes it: copied when its bettor keeps its number, written
// with its new number (of any length, before and after) otherwise; the
// checks apply as to any bet. A bet read another way is written afresh.
TEST(FloppyDiskBets, OwnFormLinesCopiedOrRenumberedAsTheWriterWritesThem)
{
    // The roster holds 32767 and the map swaps 2 and 10, so renumbering to a longer or shorter
    // number, and both directions of a swap, are tested.
    const auto disk = bettors({{1, "AnyBettor"}, {2, "B"}, {3, "C"}, {5, "E"}, {7, "G"}, {10, "J"}, {32767, "Z"}});
    const std::vector<NumberTranslation> map = {{2, 10}, {10, 2}, {7, 32767}, {32767, 1}, {5, 5}, {3, 9999}};
    const struct {
        QByteArray line;
        bool ownForm;
        QByteArray written;  // "bad" for a bet refused
    } cases[] = {
        {"2,1,1,5\r\n", true, "10,1,1,5\r\n"},
        {"10,21,3,1000\r\n", true, "2,21,3,1000\r\n"},
        {"7,3,2,999\r\n", true, "32767,3,2,999\r\n"},
        {"32767,4,1,1\r\n", true, "1,4,1,1\r\n"},
        {"3,12,2,40\r\n", true, "9999,12,2,40\r\n"},
        {"5,1,1,5\r\n", true, "5,1,1,5\r\n"},
        {"1,20,3,999999\r\n", true, "bad"},
        {"2,22,1,5\r\n", true, "bad"},
        {"7,1,4,5\r\n", true, "bad"},
        {"2,1,1,5.5\r\n", false, "10,1,1,5.5\r\n"},
        {"32767,21,3,0.01\r\n", false, "1,21,3,0.01\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The record is built as any read bet would be. Only own-form cases also carry the raw
        // line, which sortDiskBets copies or renumbers; the others are written afresh from the
        // record, so 5.5 and 0.01 keep their plain forms.
        const QList<QByteArray> items = c.line.trimmed().split(',');
        DriveBet bet;
        float v[4] = {};
        for (size_t i = 0; i < 4; ++i) {
            v[i] = items[static_cast<qsizetype>(i)].toFloat();
            bet.items[i] = FieldValue::number(v[i]);
        }
        bet.record = BetRecord{v[0], v[1], v[2], v[3]};
        if (c.ownForm) bet.line = c.line;
        // A MaxBettors of 40000 leaves 32767 and 9999 in range, so only the post, kind and amount
        // checks refuse a bet here.
        const DiskBetsSorted sorted = sortDiskBets({bet}, "Bets Race1", disk, map, 40000);
        EXPECT_EQ(sorted.lines, c.written == "bad" ? QByteArray() : c.written);
        EXPECT_EQ(sorted.bad.size(), c.written == "bad" ? 1 : 0);
        EXPECT_TRUE(sorted.unknown.isEmpty());
    }
}

// Whether a bet's bettor is on the disk's roster compares numbers as the
// roster holds them (texts that read as numbers included, duplicates,
// single against double precision), and the first translation of a number
// is the one taken. One bet of bettor 0 < n, post 1, kind 1, $5 per case:
// kept (its line), unknown, bad or passed over ("").
TEST(FloppyDiskBets, RosterNumbersAndTranslationsAsWrittenAndRepeated)
{
    const auto num = [](double n) { return FieldValue::number(n); };
    const auto txt = [](const char* t) { return FieldValue::text(QString::fromUtf8(t)); };
    // Every bettor is named X, since this test turns only on numbers.
    const auto roster = [](std::vector<FieldValue> numbers) {
        std::vector<BettorRecord> records;
        for (FieldValue& n : numbers) records.push_back(BettorRecord{n, FieldValue::text(QStringLiteral("X"))});
        return records;
    };
    struct Case {
        const char* name;
        std::vector<BettorRecord> disk;
        std::vector<NumberTranslation> map;
        const char* bettor;
        const char* outcome;
    };
    // For example, in "double 7.1 is not the bet's single 7.1" the roster holds 7.1 as a double
    // while the bet's record holds it as a float, and the two differ, so the bettor is unknown.
    const std::vector<Case> cases = {
        {"number held twice", roster({num(7), num(3), num(7)}), {{7, 20}}, "7", "20,1,1,5"},
        {"first translation of a number wins", roster({num(11)}), {{11, 12}, {11, 14}}, "11", "12,1,1,5"},
        {"later translation of another number", roster({num(11), num(4)}), {{11, 12}, {4, 14}}, "4", "14,1,1,5"},
        {"roster number written as text 7.0", roster({txt("7.0")}), {{7, 9}}, "7", "9,1,1,5"},
        {"roster number as text with blanks", roster({txt(" 8 ")}), {}, "8", "8,1,1,5"},
        {"roster number as text with exponent", roster({txt("1e1")}), {{10, 3}}, "10", "3,1,1,5"},
        {"bet's bettor written 7.0", roster({num(7)}), {{7, 9}}, "7.0", "9,1,1,5"},
        {"bet's bettor written with exponent", roster({num(10)}), {{10, 3}}, "1e1", "3,1,1,5"},
        {"number missing from the roster though translated", roster({num(1), num(3)}), {{2, 5}}, "2", "unknown"},
        {"text that is no number holds none", roster({txt("7X"), num(1)}), {{7, 9}}, "7", "unknown"},
        {"empty number holds none", roster({FieldValue(), num(1)}), {}, "7", "unknown"},
        {"text held after a duplicate", roster({num(5), txt("5"), txt("6")}), {{6, 2}}, "6", "2,1,1,5"},
        {"double 7.1 is not the bet's single 7.1", roster({num(7.1)}), {}, "7.1", "unknown"},
        {"fraction held, never translated", roster({num(7.5)}), {{7, 9}}, "7.5", "bad"},
        {"number past 16 bits held, not wrapped", roster({num(65543)}), {{7, 9}}, "65543", "65543,1,1,5"},
        {"negative number held", roster({num(-3)}), {}, "-3", "bad"},
        {"bettor 0 passed over though held", roster({num(0)}), {{1, 2}}, "0", ""},
        {"translation of a number not bet", roster({num(8)}), {{7, 9}}, "8", "8,1,1,5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<DriveBet> bets = {
            driveBet({QString::fromUtf8(c.bettor), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("5")})};
        // MaxBettors 70000 keeps 65543 in range, so that case shows the number held without
        // wrapping.
        const DiskBetsSorted sorted = sortDiskBets(bets, "Bets Race1", c.disk, c.map, 70000);
        // The report repeats the bettor item as written on the disk, such as 7.0 or 1e1, not as
        // read.
        const QString line = QStringLiteral("Bets Race1 record 1: %1, 1, 1, 5").arg(QString::fromUtf8(c.bettor));
        const QByteArray outcome(c.outcome);
        EXPECT_EQ(sorted.unknown, outcome == "unknown" ? QStringList{line} : QStringList{});
        EXPECT_EQ(sorted.bad, outcome == "bad" ? QStringList{line} : QStringList{});
        // An empty outcome is a passed-over bet: no line kept and nothing reported.
        EXPECT_EQ(sorted.lines, outcome == "unknown" || outcome == "bad" || outcome.isEmpty()
                                    ? QByteArray()
                                    : outcome + "\r\n");
    }
}

// ------------------------------------------------------------------ fields

HorseRecord horseRec(int post, int pool, const char* number, const char* name)
{
    // Post and pool are numbers, while the horse number and name are texts, as a field row holds
    // them.
    return HorseRecord{FieldValue::number(post), FieldValue::number(pool), FieldValue::text(number),
                       FieldValue::text(name)};
}

TEST(FloppyFields, HorsesStepAndBetsStepComparisons)
{
    // Post 1 is empty here, post 2 is DANCER with pool 1, and post 3 is BOLT, so each case meets
    // an empty post on one side.
    const std::vector<HorseRecord> ours = {horseRec(1, 0, "", ""), horseRec(2, 1, "2", "DANCER"),
                                           horseRec(3, 0, "3", "BOLT")};
    struct Case {
        const char* name;
        std::vector<HorseRecord> disk;
        std::optional<std::vector<const char*>> mergedNames;  // none: the race stays as it is
        std::optional<const char*> post2Number;
        bool match;
    };
    const std::vector<Case> cases = {
        {"empty here takes the disk's horse; empty on the disk keeps ours",
         {horseRec(1, 2, "1", "NEW"), horseRec(2, 0, "", ""), horseRec(3, 0, "3", "BOLT")},
         std::vector<const char*>{"NEW", "DANCER", "BOLT"}, "2", false},
        {"equal name takes the disk's four items",
         {horseRec(1, 0, "", ""), horseRec(2, 5, "2A", "DANCER"), horseRec(3, 0, "3", "BOLT")},
         std::vector<const char*>{"", "DANCER", "BOLT"}, "2A", true},
        {"one differing name leaves the race", {horseRec(1, 0, "", ""), horseRec(2, 1, "2", "Dancer")}, std::nullopt,
         std::nullopt, false},
        {"a short disk field compares only its posts", {horseRec(1, 0, "", "")},
         std::vector<const char*>{"", "DANCER", "BOLT"}, "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // mergeField gives no value when any name differs, while fieldsMatch separately decides
        // whether the fields are equal enough for the bets step. In the first case the merge
        // succeeds, yet post 1 differs, so they do not match.
        const auto merged = mergeField(ours, c.disk);
        ASSERT_EQ(merged.has_value(), c.mergedNames.has_value());
        if (merged) {
            // A merged field keeps this computer's three posts, even against a disk field of one.
            ASSERT_EQ(merged->size(), 3u);
            for (size_t j = 0; j < 3; ++j) EXPECT_EQ(merged->at(j).name.toText(), (*c.mergedNames)[j]);
            EXPECT_EQ(merged->at(1).number.toText(), *c.post2Number);
        }
        EXPECT_EQ(fieldsMatch(ours, c.disk), c.match);
    }
}

// ------------------------------------------------------------- whole import

class FloppyImportTest : public test::TransferFixture {
protected:
    void SetUp() override
    {
        TransferFixture::SetUp();
        // The drive is folder A under the fixture's root; it must exist before any disk file is
        // written.
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("A")));
        onMain();
    }

    // Disk paths are in drive form, A:\name; disk(QString()) is the drive's root, as the bettors
    // step takes it.
    static QString disk(const QString& name) { return QStringLiteral("A:\\") + name; }
    static QString Bets(int k) { return race(names::Bets, k); }
    static QString BetsBackup(int k) { return race(names::BetsBackup, k); }
    static QString Horses(int k) { return race(names::Horses, k); }
    static QString HorsesBackup(int k) { return race(names::HorsesBackup, k); }

    // Every file of this computer's data directory and of the disk.
    QMap<QString, QByteArray> allFiles() const
    {
        // Keys are drive-form paths of every plain file in C:\Main and on the disk, so comparing
        // two snapshots shows any file written, added or removed. Subfolders are not listed.
        QMap<QString, QByteArray> files;
        for (const QString& folder : {QStringLiteral("C:\\Main"), QStringLiteral("A:")}) {
            const QDir dir(hostPath(folder));
            for (const QString& name : dir.entryList(QDir::Files))
                files[folder + u'\\' + name] = readFile(folder + u'\\' + name);
        }
        return files;
    }

    // Both computers with the same fields, this one's bets and backups of
    // every race in place (so that a failed run can be put back whole).
    void sameFields()
    {
        // All twelve races get equal fields on both sides, with empty bets and backups here, so
        // only what a test changes can differ.
        for (int k = 1; k <= 12; ++k) {
            writeFile(mainFile(Horses(k)), fullField(k));
            writeFile(mainFile(HorsesBackup(k)), fullField(k));
            writeFile(disk(Horses(k)), fullField(k));
            writeFile(mainFile(Bets(k)), "");
            writeFile(mainFile(BetsBackup(k)), "");
        }
    }

    // The no-multibets notice comes first, then the insert-disk box; Cancel there is meant to end
    // the import before any question.
    void expectStart(MsgAnswer insert = MsgAnswer::OK)
    {
        expectOk(transfermsg::NoMultibets);
        dialogs().expectMessage("Import Bettors, Bets",
                                "Insert export disk from another computer into drive A. Click OK when ready or Cancel.",
                                MsgButtons::OKCancel, insert);
    }
    void expectHorsesQuestion(MsgAnswer a)
    {
        dialogs().expectMessage("Import Horses", "Import Horses files?", MsgButtons::YesNo, a);
    }
    void expectBettorsQuestion(MsgAnswer a)
    {
        dialogs().expectMessage("Import Bettors", "Import Bettors and Bets files?", MsgButtons::YesNo, a);
    }
    void expectTwoBettors(const QString& name, MsgAnswer a)
    {
        dialogs().expectMessage("Import", "Are there two bettors named " + name, MsgButtons::YesNo, a);
    }
    // The closing box of the bettors and bets step.
    void expectComplete() { expectOk("Import of Bettors, Bets files complete", "Import Bettors,Bets"); }
};

TEST_F(FloppyImportTest, CancelOrNoToBothLeavesEveryFile)
{
    // The disk holds a different bettor 2, a bet and a differing race-2 field, so any write by
    // either run would change a snapshot.
    sameFields();
    writeFile(mainFile(names::Bettors), roster({{1, "AnyBettor"}, {2, "SMITH"}}));
    writeFile(disk(names::Bettors), roster({{1, "AnyBettor"}, {2, "JONES"}}));
    writeFile(disk(Bets(1)), bet("2", "1", "1", "5"));
    writeFile(disk(Horses(2)), fullField(3));
    const auto before = allFiles();

    expectStart(MsgAnswer::Cancel);
    ImportFromFloppy();
    dialogs().verifyDone();
    EXPECT_EQ(allFiles(), before);

    // A second run on the same files: answering No to both questions must also leave every file.
    expectStart();
    expectHorsesQuestion(MsgAnswer::No);
    expectBettorsQuestion(MsgAnswer::No);
    ImportFromFloppy();
    dialogs().verifyDone();
    EXPECT_EQ(allFiles(), before);
}

TEST_F(FloppyImportTest, HorsesStepMergesEachRaceOrLeavesItWhole)
{
    sameFields();
    // Race 1: post 1 empty here, post 2 the same horse with the disk's pool
    // and number, post 3 empty on the disk. Race 2: one name differs. Race 3:
    // no disk field. Race 4: no field here at all.
    writeFile(mainFile(Horses(1)), horse(1, 0, "", "") + horse(2, 1, "2", "DANCER") +
                                       horse(3, 0, "3", "BOLT") + blankHorses(4));
    writeFile(disk(Horses(1)), horse(1, 4, "1", "NEW") + horse(2, 7, "2A", "DANCER") + horse(3, 0, "", "") +
                                   blankHorses(4));
    // Race 2 differs from this computer's field in one horse name.
    QByteArray race2 = fullField(2);
    race2.replace("Horse 2-9", "Other");
    writeFile(disk(Horses(2)), race2);
    QFile::remove(hostPath(disk(Horses(3))));
    QFile::remove(hostPath(mainFile(Horses(4))));
    QFile::remove(hostPath(mainFile(HorsesBackup(4))));
    // A backup unlike the live field, to show that a rejected race leaves even its backup alone.
    writeFile(mainFile(HorsesBackup(2)), "old backup\r\n");

    expectStart();
    expectHorsesQuestion(MsgAnswer::Yes);
    expectOk(" Race2 horse files do not match - using this computer's horse file for  Race2");
    expectOk("Horses files imported", "Import Horses");
    expectBettorsQuestion(MsgAnswer::No);
    ImportFromFloppy();
    dialogs().verifyDone();

    // Post 1 takes the disk's horse, post 2 takes the disk's pool and number for the same name,
    // and post 3 keeps ours where the disk's is empty.
    const QByteArray merged =
        horse(1, 4, "1", "NEW") + horse(2, 7, "2A", "DANCER") + horse(3, 0, "3", "BOLT") + blankHorses(4);
    EXPECT_EQ(readFile(mainFile(Horses(1))), merged);
    EXPECT_EQ(readFile(mainFile(HorsesBackup(1))), merged);
    EXPECT_EQ(readFile(mainFile(Horses(2))), fullField(2));
    EXPECT_EQ(readFile(mainFile(HorsesBackup(2))), "old backup\r\n") << "a rejected race writes nothing";
    EXPECT_EQ(readFile(mainFile(Horses(3))), fullField(3));
    EXPECT_EQ(readFile(mainFile(Horses(4))), fullField(4)) << "the disk's horses fill an empty field";
    EXPECT_EQ(readFile(mainFile(HorsesBackup(4))), fullField(4));
}

TEST_F(FloppyImportTest, BettorsMergedAndBetsAppendedUnderThisComputersNumbers)
{
    sameFields();
    writeFile(mainFile(names::Bettors), roster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}}));
    writeFile(mainFile(names::BettorsBackup), "old\r\n");
    // Disk 3 is SMITH (3 is JONES here); disk 2 is BROWN (unknown here, 2 is
    // SMITH here); disk 7 is JONES, a second JONES.
    writeFile(disk(names::Bettors), roster({{1, "AnyBettor"}, {3, "SMITH"}, {2, "BROWN"}, {7, "JONES"}}));
    writeFile(mainFile(Bets(1)), bet("1", "1", "1", "2"));
    writeFile(mainFile(BetsBackup(1)), bet("1", "1", "1", "2"));
    // Disk 2 goes to 4 and 3 to 2, 7 becomes JONES1 at 5, 9 is unknown, bettor 0 is passed over,
    // post 25 is bad, and the bet of bettor 1 stays as it is.
    writeFile(disk(Bets(1)), bet("2", "1", "1", "5") + bet("3", "2", "2", "10") + bet("7", "3", "3", "2") +
                                 bet("9", "1", "1", "5") + bet("0", "1", "1", "1") + bet("1", "25", "1", "5") +
                                 bet("1", "4", "1", "3"));
    // Race 2: the disk's field differs; its bets stay out. Race 3: no disk
    // field, so no comparison.
    QByteArray race2 = fullField(2);
    race2.replace("Horse 2-21", "");
    writeFile(disk(Horses(2)), race2);
    // Race 2's field differs, so this bet is expected to stay out.
    writeFile(disk(Bets(2)), bet("1", "1", "1", "50"));
    QFile::remove(hostPath(disk(Horses(3))));
    // With no disk field for race 3 its bet still comes in, translated from 3 to 2.
    writeFile(disk(Bets(3)), bet("3", "5", "1", "7"));

    expectStart();
    expectHorsesQuestion(MsgAnswer::No);
    expectBettorsQuestion(MsgAnswer::Yes);
    // Questions come in disk roster order: SMITH (disk 3) first, then JONES (disk 7), with BROWN
    // between them unknown and asking nothing.
    expectTwoBettors("SMITH", MsgAnswer::No);
    expectTwoBettors("JONES", MsgAnswer::Yes);
    expectOk("Creating new bettor name JONES1", "Import");
    expectOk(" Race2 Horse files do not match. Skipping this race.  Race2 bet files not imported");
    // Bad bets are reported before unknown ones, each in its own box, then the closing box.
    expectOk(transfermsg::BadBets + "\nBets Race1 record 6: 1, 25, 1, 5", "Import Bettors,Bets");
    expectOk(importmsg::UnknownBettorBets + "\nBets Race1 record 4: 9, 1, 1, 5", "Import Bettors,Bets");
    expectComplete();
    ImportFromFloppy();
    dialogs().verifyDone();

    const QByteArray merged =
        roster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}, {4, "BROWN"}, {5, "JONES1"}});
    EXPECT_EQ(readFile(mainFile(names::Bettors)), merged);
    EXPECT_EQ(readFile(mainFile(names::BettorsBackup)), merged);
    // 3 -> 2 and 2 -> 4, each once: SMITH's bet never moves on to BROWN.
    const QByteArray race1 =
        bet("1", "1", "1", "2") + bet("4", "1", "1", "5") + bet("2", "2", "2", "10") + bet("5", "3", "3", "2") +
        bet("1", "4", "1", "3");
    EXPECT_EQ(readFile(mainFile(Bets(1))), race1);
    EXPECT_EQ(readFile(mainFile(BetsBackup(1))), race1);
    EXPECT_EQ(readFile(mainFile(Bets(2))), "");
    EXPECT_EQ(readFile(mainFile(Bets(3))), bet("2", "5", "1", "7"));
    EXPECT_EQ(readFile(mainFile(BetsBackup(3))), bet("2", "5", "1", "7"));

    const ProgramState& s = state();
    // Two bettors were added, 4 and 5, so the next number is 6.
    EXPECT_EQ(s.NextBettor, 6);
    EXPECT_EQ(s.ShowPost, 4);
    // Translation rows follow the disk roster order (3, 2, 7), and the row after the last
    // translation reads 0, 0.
    const std::vector<std::pair<int, int>> map = {{3, 2}, {2, 4}, {7, 5}, {0, 0}};
    for (int row = 1; row <= 4; ++row) {
        EXPECT_EQ(s.BettorNumberMap(row, 1), map[row - 1].first) << row;
        EXPECT_EQ(s.BettorNumberMap(row, 2), map[row - 1].second) << row;
    }
    // The disk roster's fourth row, 7 JONES, carries its new name after the Yes answer.
    EXPECT_EQ(s.ImportedBettors(4, 2).toText(), "JONES1");
    EXPECT_EQ(s.BettorTable(5, 2).toText(), "JONES1");
    // Row 6 of the table, after the five bettors, holds number 0.
    EXPECT_EQ(s.BettorTable(6, 1).toNumber(), 0);
}

// The disk's bets are written as the program writes bets whatever their
// form on the disk, translated or not: lines already in that form next to
// others that are not, and the ways a file may end.
TEST_F(FloppyImportTest, ImportedBetsAreWrittenInTheProgramsOwnForm)
{
    sameFields();
    writeFile(mainFile(names::Bettors), roster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}}));
    // Disk 3 is SMITH (2 here), disk 2 is BROWN (new here: 4).
    writeFile(disk(names::Bettors), roster({{1, "AnyBettor"}, {3, "SMITH"}, {2, "BROWN"}}));
    // Lines in many forms: a leading zero, an LF-only end, 5.50, a blank line, a leading blank,
    // +5, 2.0 and a last line with no end. Bettor 3 also becomes 2 and bettor 2 becomes 4.
    writeFile(disk(Bets(1)), "1,1,1,5\r\n3,2,2,10\r\n01,1,1,5\n1,1,1,5.50\r\n2,1,1,7\r\n1,3,3,1000\r\n\r\n"
                             " 1,4,1,2\r\n1,+5,1,2\r\n3,6,1,2.0\r\n1,7,1,0.01\r\n1,8,1,8");
    // A trailing \x1a byte after the last line adds no bet.
    writeFile(disk(Bets(2)), "1,1,1,5\r\n\x1a");
    expectStart();
    expectHorsesQuestion(MsgAnswer::No);
    expectBettorsQuestion(MsgAnswer::Yes);
    expectTwoBettors("SMITH", MsgAnswer::No);
    expectComplete();
    ImportFromFloppy();
    dialogs().verifyDone();
    // Every line is rewritten in plain form with CRLF: 01 becomes 1, 5.50 becomes 5.5 and +5
    // becomes 5, the blank line is dropped, and the last line gains its end.
    const QByteArray race1 = "1,1,1,5\r\n2,2,2,10\r\n1,1,1,5\r\n1,1,1,5.5\r\n4,1,1,7\r\n1,3,3,1000\r\n"
                             "1,4,1,2\r\n1,5,1,2\r\n2,6,1,2\r\n1,7,1,0.01\r\n1,8,1,8\r\n";
    EXPECT_EQ(readFile(mainFile(Bets(1))), race1);
    EXPECT_EQ(readFile(mainFile(BetsBackup(1))), race1);
    EXPECT_EQ(readFile(mainFile(Bets(2))), "1,1,1,5\r\n");
    EXPECT_EQ(readFile(mainFile(BetsBackup(2))), "1,1,1,5\r\n");
}

TEST_F(FloppyImportTest, EveryRaceRejectedLeavesTheRosterFile)
{
    sameFields();
    const QByteArray ours = roster({{1, "AnyBettor"}, {2, "SMITH"}});
    writeFile(mainFile(names::Bettors), ours);
    writeFile(mainFile(names::BettorsBackup), ours);
    writeFile(disk(names::Bettors), roster({{1, "AnyBettor"}, {5, "BROWN"}}));
    for (int k = 1; k <= 12; ++k) {
        // Each disk field is the next race's field (race 12 takes race 1's), so all twelve differ
        // and no bet can come in.
        writeFile(disk(Horses(k)), fullField(k % 12 + 1));
        writeFile(disk(Bets(k)), bet("5", "1", "1", "5"));
    }
    const auto before = allFiles();

    expectStart();
    expectHorsesQuestion(MsgAnswer::No);
    expectBettorsQuestion(MsgAnswer::Yes);
    for (int k = 1; k <= 12; ++k) {
        const QString suffix = " Race" + QString::number(k);
        expectOk(suffix + " Horse files do not match. Skipping this race. " + suffix + " bet files not imported");
    }
    expectComplete();
    ImportFromFloppy();
    dialogs().verifyDone();
    EXPECT_EQ(allFiles(), before);
    // The roster file is untouched, yet the merge still put BROWN at table row 3 in memory.
    EXPECT_EQ(state().BettorTable(3, 2).toText(), "BROWN") << "the new bettor exists in memory only";
}

TEST_F(FloppyImportTest, AnUnreadableDiskBetsFileIsReportedAndItsRaceLeftOut)
{
    sameFields();
    writeFile(mainFile(names::Bettors), roster({{1, "AnyBettor"}}));
    writeFile(disk(names::Bettors), roster({{1, "AnyBettor"}}));
    // Race 1's first bet reads fine, but the file as a whole cannot be read.
    writeFile(disk(Bets(1)), bet("1", "1", "1", "5") + "1,2,1,\"5");  // cut off inside a quoted item
    writeFile(disk(Bets(4)), bet("1", "2", "1", "5"));

    expectStart();
    expectHorsesQuestion(MsgAnswer::No);
    expectBettorsQuestion(MsgAnswer::Yes);
    // Race 1's read fails with error 62 under "Bets Input"; the import goes on to the other races.
    expectFileError("Bets Input", 62);
    expectComplete();
    ImportFromFloppy();
    dialogs().verifyDone();
    // No part of race 1 comes in, not even the line read before the failure.
    EXPECT_EQ(readFile(mainFile(Bets(1))), "");
    EXPECT_EQ(readFile(mainFile(Bets(4))), bet("1", "2", "1", "5"));
}

// The bettors and bets steps show no box of their own: the merge's
// question, a race whose fields differ and a disk bets file read in part
// reach the boxes the screen passes in, in the order the steps meet them.
TEST_F(FloppyImportTest, TheBettorsAndBetsStepsAskThroughTheBoxesGivenThem)
{
    sameFields();
    writeFile(mainFile(names::Bettors), roster({{1, "AnyBettor"}, {2, "SMITH"}}));
    writeFile(disk(names::Bettors), roster({{1, "AnyBettor"}, {3, "SMITH"}}));
    // Race 1's file cannot be read, race 2's disk field differs, and race 4 has a readable bet
    // from disk bettor 3.
    writeFile(disk(Bets(1)), bet("3", "1", "1", "5") + "3,2,1,\"5");  // cut off inside a quoted item
    writeFile(disk(Horses(2)), fullField(3));
    writeFile(disk(Bets(4)), bet("3", "2", "1", "5"));

    QStringList met;
    ImportBoxes boxes;
    boxes.merge.twoBettorsNamed = [&met](const QString& name) {
        met << QStringLiteral("asked: ") + name;
        return false;
    };
    boxes.merge.tell = [&met](const QString& text) { met << QStringLiteral("merge: ") + text; };
    boxes.tell = [&met](const QString& text) { met << QStringLiteral("told: ") + text; };
    boxes.racePassedOver = [&met](const RuntimeError& e) {
        met << QStringLiteral("passed over: %1 %2").arg(e.context()).arg(e.number());
    };
    BettorsImport done;
    // The state is passed for each role the step takes, with the drive's root as the disk folder.
    importBettorsAndBets(state(), state(), state(), state(), disk(QString()), boxes, done);
    // No dialog was queued, so this fails if the steps show any box themselves.
    dialogs().verifyDone();

    // Order follows the steps: the merge's question first, then race 1's unreadable file, then
    // race 2's skip notice.
    EXPECT_EQ(met, QStringList({QStringLiteral("asked: SMITH"), QStringLiteral("passed over: Bets Input 62"),
                                QStringLiteral("told: ") + importmsg::betsRaceSkipped(raceSuffix(2))}));
    EXPECT_TRUE(done.stop.isEmpty());
    EXPECT_TRUE(done.bad.isEmpty());
    EXPECT_TRUE(done.unknown.isEmpty());
    EXPECT_EQ(readFile(mainFile(Bets(1))), "");
    // After No, disk 3 SMITH is translated to this computer's 2.
    EXPECT_EQ(readFile(mainFile(Bets(4))), bet("2", "2", "1", "5")) << "the disk's bettor 3 is this SMITH";
}

// A roster that cannot be opened, or this computer's field of a race whose
// bets are to come in that cannot be opened (a folder in its place; a
// missing field is only a field that differs), ends the import before
// anything is written, reported under the step that met it.
TEST_F(FloppyImportTest, ARosterOrFieldThatCannotBeOpenedEndsTheImportWithTheReport)
{
    struct Case {
        const char* name;
        QString path;
        bool folder;  // a folder in the file's place, or else no file
        QString context;
        int error;
    };
    // The context strings are those the import reports for each file; the disk roster's differs
    // from this computer's only by its prefix.
    const std::vector<Case> cases = {
        {"no roster on the disk", disk(names::Bettors), false, "aBettors input", err::FileNotFound},
        {"no roster here", mainFile(names::Bettors), false, "Bettors input", err::FileNotFound},
        {"a folder for race 1's field here", mainFile(Horses(1)), true, "Import - Horses input",
         err::PathFileAccessError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sameFields();
        writeFile(mainFile(names::Bettors), roster({{1, "AnyBettor"}}));
        writeFile(disk(names::Bettors), roster({{1, "AnyBettor"}, {2, "BROWN"}}));
        writeFile(disk(Bets(1)), bet("2", "1", "1", "5"));
        // The file is removed first, and in the folder case replaced by a folder of the same name.
        QFile::remove(hostPath(c.path));
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(hostPath(c.path)));
        }
        const auto before = allFiles();
        expectStart();
        expectHorsesQuestion(MsgAnswer::No);
        expectBettorsQuestion(MsgAnswer::Yes);
        expectFileError(c.context, c.error);
        ImportFromFloppy();
        dialogs().verifyDone();
        // The snapshot lists only files, so the folder put in race 1's place does not appear in
        // either snapshot.
        EXPECT_EQ(allFiles(), before);
        // The folder is removed so that the next case's sameFields can write race 1's field again.
        if (c.folder) {
            ASSERT_TRUE(QDir(hostPath(c.path)).removeRecursively());
        }
    }
}

TEST_F(FloppyImportTest, WhatTheTablesCannotHoldStopsBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        int maxBettors;
        int maxBets;
        QByteArray diskRoster;
        QString stop;
        QString title;
    };
    const QByteArray three = roster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "JONES"}});
    // With limit 2, the three-row disk roster is too long; with limit 3, the three local rows plus
    // BROWN make four; with MaxBets 2, the three disk bets of race 1 are too many.
    const std::vector<Case> cases = {
        {"disk roster", 2, 200, three, importmsg::tooManyDiskBettors(2), "Import"},
        {"merged roster", 3, 200, roster({{1, "AnyBettor"}, {9, "BROWN"}}), importmsg::tooManyMergedBettors(3),
         "Import"},
        {"disk bets", 50, 2, three, importmsg::tooManyDiskBets("Bets Race1", 2), "Import Bettors,Bets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramState& s = state();
        s.MaxBettors = FieldValue::number(c.maxBettors);
        s.MaxBets = FieldValue::number(c.maxBets);
        // Each case sets its own limits, so the tables are sized again before the files are
        // written.
        s.sizeCapacityTables();
        sameFields();
        writeFile(mainFile(names::Bettors), three);
        writeFile(disk(names::Bettors), c.diskRoster);
        writeFile(disk(Bets(1)), bet("2", "1", "1", "5") + bet("2", "2", "1", "5") + bet("3", "3", "1", "5"));
        const auto before = allFiles();

        expectStart();
        expectHorsesQuestion(MsgAnswer::No);
        expectBettorsQuestion(MsgAnswer::Yes);
        expectOk(c.stop, c.title);
        ImportFromFloppy();
        dialogs().verifyDone();
        EXPECT_EQ(allFiles(), before);
    }
}

// Every step of every file the import writes fails in turn: the failure is
// reported under its context and ends the import, the failed file keeps its
// old bytes, and no backup gets ahead of its live file.
TEST_F(FloppyImportTest, AFailedWriteIsReportedAndEndsTheImport)
{
    const QByteArray ours = roster({{1, "AnyBettor"}, {2, "SMITH"}});
    const QByteArray merged = roster({{1, "AnyBettor"}, {2, "SMITH"}, {3, "BROWN"}});
    // Maps the path of the failed file to the context its error is reported under; bets files
    // report under Append contexts, and horse files under input.
    const auto contextOf = [](const QString& path) {
        if (path.contains("Horses")) return QStringLiteral("Horses input");
        if (path.endsWith("Bettorsbackup")) return QStringLiteral("Bettorsbackup output");
        if (path.endsWith("Bettors")) return QStringLiteral("Bettors output");
        if (path.contains("Betsbackup")) return QStringLiteral("Betsbackup Append");
        return QStringLiteral("Bets Append");
    };
    QMap<QString, QByteArray> before;
    // The first lambda sets the files and queues the dialogs for a run whose failing step may be
    // null (a clean run), the second runs the import, and the third checks the files after a
    // failure.
    test::forEachFailedStep(
        [&](const test::FailedStep* failing) {
            sameFields();
            // Race 1's post 1 is empty here, so the horses step writes race 1's field and its
            // backup, adding those files to the writes that can fail.
            writeFile(mainFile(Horses(1)), horse(1, 0, "", "") + fullField(1).mid(fullField(1).indexOf("\r\n") + 2));
            writeFile(mainFile(names::Bettors), ours);
            writeFile(mainFile(names::BettorsBackup), ours);
            writeFile(disk(names::Bettors), roster({{1, "AnyBettor"}, {5, "BROWN"}}));
            writeFile(disk(Bets(1)), bet("5", "1", "1", "5"));
            // Race 12's bet is for bettor 1 and keeps its number, so it adds to race 12's bets
            // with no translation.
            writeFile(disk(Bets(12)), bet("1", "1", "1", "5"));
            before = allFiles();
            expectStart();
            expectHorsesQuestion(MsgAnswer::Yes);
            // A failure in the horses step ends the import before the bettors question is shown.
            const bool inHorses = failing && failing->path.contains("Horses");
            if (!inHorses) {
                expectOk("Horses files imported", "Import Horses");
                expectBettorsQuestion(MsgAnswer::Yes);
            }
            if (failing)
                expectFileError(contextOf(failing->path), failing->failure());
            else
                expectComplete();
        },
        [&] { ImportFromFloppy(); },
        [&](const test::FailedStep& failed, int thrown) {
            dialogs().verifyDone();
            EXPECT_EQ(thrown, 0);
            // The failed file keeps its bytes (and part of the lines added
            // when the cut-back failed too).
            test::expectWholeOrPart(failed, failed.path, readFile(failed.path), before[failed.path],
                                    bet(failed.path.endsWith("Race1") ? "3" : "1", "1", "1", "5"));
            // Each backup is paired with its live file: a backup that changed requires its live
            // file to have changed too.
            const auto pairs = {std::pair{QString(names::Bettors), QString(names::BettorsBackup)},
                                std::pair{Bets(1), BetsBackup(1)}, std::pair{Bets(12), BetsBackup(12)},
                                std::pair{Horses(1), HorsesBackup(1)}};
            for (const auto& [live, backup] : pairs) {
                if (readFile(mainFile(backup)) != before[mainFile(backup)]) {
                    EXPECT_NE(readFile(mainFile(live)), before[mainFile(live)]) << backup.toStdString() << " ahead";
                }
            }
            // No bets reach this computer before the roster that names their bettors.
            if (readFile(mainFile(Bets(1))) != before[mainFile(Bets(1))]) {
                EXPECT_EQ(readFile(mainFile(names::Bettors)), merged);
            }
        });
}

}  // namespace
}  // namespace qv
