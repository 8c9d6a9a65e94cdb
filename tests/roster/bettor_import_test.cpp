#include "roster/bettor_import.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/state.h"
#include "platform/errors.h"
#include "platform/testing/scripted_dialogs.h"
#include "roster/roster.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using Outcome = BettorImport::Outcome;

const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");
const QString BettorsBackup = QStringLiteral("C:\\Quintavel\\Bettorsbackup");

class BettorImportTest : public test::DriveFixture {
protected:
    void SetUp() override
    {
        DriveFixture::SetUp();
        ProgramState& s = state();
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(4);
        s.sizeCapacityTables();
        ImportTarget(state()).clear();
    }

    void TearDown() override
    {
        ImportTarget(state()).clear();
        DriveFixture::TearDown();
    }
};

// A name is upper-cased letter by letter, whatever else it holds; a letter
// whose capital the files' code page lacks stays small, and a name with
// nothing to change comes back as it was.
TEST(UpperBettorName, CapitalsOfEachLetterThatHasOneInTheFilesCodePage)
{
    const struct {
        QString name;
        QString upper;
    } cases[] = {
        {QString(), QString()},
        {QStringLiteral("SMITH-JOHN"), QStringLiteral("SMITH-JOHN")},
        {QStringLiteral("smith-john"), QStringLiteral("SMITH-JOHN")},
        {QStringLiteral("McDonald, Ann 2"), QStringLiteral("MCDONALD, ANN 2")},
        {QStringLiteral(" a\tz@[`{~ "), QStringLiteral(" A\tZ@[`{~ ")},
        {QString::fromUtf8("café müller"), QString::fromUtf8("CAFÉ MÜLLER")},
        {QString::fromUtf8("straße ÿ µ"), QString::fromUtf8("STRAßE ÿ µ")},
        {QString::fromUtf8("ÀÿÞþ÷ð"), QString::fromUtf8("ÀÿÞÞ÷Ð")},
        {QString::fromUtf8("ała ωμέγα"), QString::fromUtf8("AŁA ΩΜΈΓΑ")},
        {QString::fromUtf8("x\U0001D41Ay\U00010428"), QString::fromUtf8("X\U0001D41AY\U00010428")},
        {QStringLiteral("\u00e91"), QStringLiteral("\u00c91")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(upperBettorName(c.name), c.upper);
    }
}

// The add shows no box of its own: whatever stops it, and a save that did
// not write both files, is handed back for the screen to show, each failure
// titled by the file it was met in.
// Only a number too large to hold is refused as one: blanks around it, a
// sign, a point or a capital E change nothing; a name, a number that fits,
// a word the system reads as infinity and a letter of no code page do not
// make one.
TEST(ImportItems, TooLargeNumberItems)
{
    const struct {
        QString item;
        bool tooLarge;
    } cases[] = {
        {QStringLiteral("1e999"), true},     {QStringLiteral(" 1e999 "), true},
        {QStringLiteral("\t-1e999"), true}, {QStringLiteral("+1E400"), true},
        {QStringLiteral(".5e999"), true},    {QStringLiteral("1e30"), false},
        {QStringLiteral("20000"), false},    {QStringLiteral("JOHN SMITH"), false},
        {QString(), false},                  {QStringLiteral("  "), false},
        {QStringLiteral("1e999X"), false},   {QStringLiteral("inf"), false},
        {QStringLiteral("e999"), false},     {QStringLiteral("-"), false},
        {QStringLiteral("\u00ff1e999"), false}, {QStringLiteral("1e999\u00ff"), false},
        {QStringLiteral("\u0661e999"), false},  {QStringLiteral("x1e999"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        EXPECT_EQ(isTooLargeNumberItem(c.item), c.tooLarge);
    }
}

TEST_F(BettorImportTest, EveryEndIsHandedBackWithoutABox)
{
    const QByteArray two = "1,\"AnyBettor\"\r\n2,\"B\"\r\n";
    const QByteArray full = two + "3,\"C\"\r\n4,\"D\"\r\n";
    struct Case {
        const char* what;
        bool destination;
        QByteArray bettors;
        QByteArray backup;
        Outcome outcome;
        int failure;       // the plain failure's number, 0 for none
        QString context;   // the failure's context
        bool pairFailure;
        QStringList log;
    };
    const std::vector<Case> cases = {
        {"no destination chosen", false, two, two, Outcome::NoDestination, 0, {}, false, {}},
        {"a roster cut short", true, "1,\"AnyBettor\"\r\n2\r\n", two, Outcome::Stopped, err::InputPastEndOfFile,
         QStringLiteral("Bettors input"), false, {}},
        {"no room for the new name", true, full, full, Outcome::Full, 0, {}, false, {}},
        {"a backup holding more bettors", true, two, full, Outcome::Logged, 0, {}, true,
         {"Not added     NEW", "Bettors file not saved - no name was added"}},
        {"added", true, two, two, Outcome::Logged, 0, {}, false, {"Added         NEW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImportTarget(state()).clear();
        if (c.destination) chooseImportDestination(state(), QStringLiteral("Bettors"));
        writeFile(Bettors, c.bettors);
        writeFile(BettorsBackup, c.backup);
        platform::ScriptedDialogs noBoxes;

        const BettorImport result = ImportBettorNames(state(), state(), {QStringLiteral("new")});

        noBoxes.verifyDone();
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_EQ(result.log, c.log);
        EXPECT_EQ(result.failure.has_value(), c.failure != 0);
        if (result.failure) {
            EXPECT_EQ(result.failure->number(), c.failure);
            EXPECT_EQ(result.failure->context(), c.context);
        }
        EXPECT_EQ(result.pairFailure.has_value(), c.pairFailure);
        if (c.outcome != Outcome::Logged || c.pairFailure) {
            EXPECT_EQ(readFile(Bettors), c.bettors);
        }
    }
}

// The duplicate test of an add compares each upper-cased name letter for
// letter with every roster row's name (empty rows, repeated names and names
// that read as numbers included) and with the names added before it in the
// same add. Many names at once, some alike but for one letter or a blank,
// against a model of the rule.
TEST_F(BettorImportTest, EachNameIsTestedAgainstTheRosterAndTheNamesAddedBeforeIt)
{
    ProgramState& s = state();
    s.MaxBettors = FieldValue::number(3000);
    s.sizeCapacityTables();
    chooseImportDestination(s, QStringLiteral("Bettors"));

    QByteArray roster = "1,\"AnyBettor\"\r\n2,\"SMITH\"\r\n3,\"SMITH\"\r\n4,\"7\"\r\n5,\"\"\r\n6,\"AB \"\r\n";
    std::set<QString> taken = {"AnyBettor", "SMITH", "7", "", "AB "};
    for (int n = 7; n <= 1000; ++n) {
        const QString name = QStringLiteral("NAME%1").arg(n * 7);
        roster += QByteArray::number(n) + ",\"" + name.toLatin1() + "\"\r\n";
        taken.insert(name);
    }
    writeFile(Bettors, roster);
    writeFile(BettorsBackup, roster);

    QStringList items = {"smith", "Smith ", "7", "AB", "ab ", "anybettor", "AnyBettor", " ", "x", "X"};
    for (int n = 1; n <= 1500; ++n) items << QStringLiteral("name%1").arg(n * 5);
    QStringList expected;
    for (const QString& item : items) {
        const QString name = item.toUpper();
        if (taken.count(name)) {
            expected << QStringLiteral("Duplicate Name ") + name;
        } else {
            taken.insert(name);
            expected << QStringLiteral("Added         ") + name;
        }
    }

    const BettorImport result = ImportBettorNames(s, s, items);
    EXPECT_EQ(result.outcome, Outcome::Logged);
    EXPECT_EQ(result.log, expected);
}

}  // namespace
}  // namespace qv
