/*
 * Tests the settings record, a single line of fourteen items. readInitRecord loads it into
 * ProgramState fields and an output data directory. rewriteInitFile writes it back from the state,
 * and an InitReserved rule decides how items seven to eleven are written. rereadSettingsFile reads
 * the file again for a screen. It keeps DataPath, and it keeps CurrentRace unless StoredRace::Read
 * is given. Each fixture test writes bytes at the settings path, then compares the fields or the
 * rewritten bytes and checks that no file is left open.
 */
#include "common/init_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/file_names.h"
#include "common/record_line.h"
#include "common/state.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "support/drive_fixture.h"

namespace qv {
namespace {

using platform::Files;
using test::errorOf;

FieldValue num(double d) { return FieldValue::number(d); }
FieldValue txt(const QString& t) { return FieldValue::text(t); }

// Values are the same only if they have the same kind and the same raw number or raw text. Two
// empty values are always the same.
bool same(const FieldValue& a, const FieldValue& b)
{
    if (a.kind() != b.kind()) return false;
    if (a.isNumber()) return a.rawNumber() == b.rawNumber();
    if (a.isText()) return a.rawText() == b.rawText();
    return true;
}

class InitRecordTest : public test::DriveFixture {
protected:
    // The settings of a new event.
    static void setDefaults()
    {
        // Only these fields are set. Item 2 comes from the directory passed to rewriteInitFile.
        // Items 3 and 4 keep what the fixture left, and the expected record writes them as empty.
        ProgramState& s = state();
        s.Banner = txt(QStringLiteral("Kentucky Derby"));
        s.RoundIndex = num(1);
        s.CurrentRace = num(1);
        s.MaxBets = num(20000);
        s.MaxBettors = num(2000);
        s.InitReserved14 = num(0);
    }

    static void readSettings(const QByteArray& bytes, QString* dataDirectory)
    {
        // The file is opened as an InputFile at the path derived from the state. The read must be
        // complete.
        writeFile(settingsFilePath(state()), bytes);
        platform::InputFile file(settingsFilePath(state()));
        EXPECT_TRUE(readInitRecord(state(), file, dataDirectory).isComplete());
    }
};

TEST_F(InitRecordTest, WritesTheDefaultRecord)
{
    setDefaults();
    // Under the Constants rule, items seven to eleven are written as 0.25,1,5,10,5 no matter what
    // the state holds.
    rewriteInitFile(state(), QStringLiteral("C:\\Quintavel"), InitReserved::Constants);
    EXPECT_TRUE(Files::openFiles().isEmpty());
    EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Init")),
              QByteArray("\"Kentucky Derby\",\"C:\\Quintavel\",,,1,1,0.25,1,5,10,5,20000,2000,0\r\n"));
}

TEST_F(InitRecordTest, ItemsSevenToElevenFollowTheWritersRule)
{
    QString dir;
    // Items 7 to 11 are read in as 0.5,7,8,9,11, so each rule's output can be told apart from
    // them.
    readSettings("\"Derby Day\",\"C:\\Event\",3,\"yes\",2,4,0.5,7,8,9,11,100,50,1\r\n", &dir);
    EXPECT_EQ(dir, QStringLiteral("C:\\Event"));

    struct Case { InitReserved rule; QByteArray bytes; };
    // Constants writes 0.25,1,5,10,5. AsRead writes back 0.5,7,8,9 but still writes 5 as item 11.
    // Numbered writes 1,2,3,4,5.
    const std::vector<Case> cases = {
        {InitReserved::Constants, "\"Derby Day\",\"C:\\Event\",3,\"yes\",2,4,0.25,1,5,10,5,100,50,1\r\n"},
        {InitReserved::AsRead, "\"Derby Day\",\"C:\\Event\",3,\"yes\",2,4,0.5,7,8,9,5,100,50,1\r\n"},
        {InitReserved::Numbered, "\"Derby Day\",\"C:\\Event\",3,\"yes\",2,4,1,2,3,4,5,100,50,1\r\n"},
    };
    // The same state is rewritten three times. AsRead still gives the values that were read, so
    // the Constants write before it did not change them in the state.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rule));
        rewriteInitFile(state(), dir, c.rule);
        EXPECT_EQ(readFile(settingsFilePath(state())), c.bytes);
    }
}

// Reserved items keep their kind through a read and an AsRead write: an
// empty item stays empty, a text stays quoted.
TEST_F(InitRecordTest, AsReadKeepsEachItemsKind)
{
    // Items 3, 7 and 14 are empty and item 8 is quoted text. A rewrite that turned these kinds
    // into numbers would not match the bytes.
    const QByteArray bytes = "\"B\",\"C:\\Quintavel\",,\"no\",1,12,,\"x\",0.25,10,5,20000,2000,\r\n";
    QString dir;
    readSettings(bytes, &dir);
    rewriteInitFile(state(), dir, InitReserved::AsRead);
    EXPECT_EQ(readFile(settingsFilePath(state())), bytes);
}

TEST_F(InitRecordTest, ReadsEveryItemIntoTheSettings)
{
    QString dir;
    // The empty items 3 and 4 are read as empty values, not as zero.
    readSettings("\"Kentucky Derby\",\"C:\\Quintavel\",,,1,1,0.25,1,5,10,5,20000,2000,0\r\n", &dir);
    const ProgramState& s = state();
    EXPECT_EQ(dir, QStringLiteral("C:\\Quintavel"));
    EXPECT_TRUE(same(s.Banner, txt(QStringLiteral("Kentucky Derby"))));
    EXPECT_TRUE(s.ReceiptFontIndex.isEmpty());
    EXPECT_TRUE(s.PrintReceipts.isEmpty());
    EXPECT_TRUE(same(s.RoundIndex, num(1)));
    EXPECT_TRUE(same(s.CurrentRace, num(1)));
    EXPECT_TRUE(same(s.InitReserved7, num(0.25)));
    EXPECT_TRUE(same(s.InitReserved8, num(1)));
    EXPECT_TRUE(same(s.InitReserved9, num(5)));
    EXPECT_TRUE(same(s.InitReserved10, num(10)));
    EXPECT_TRUE(same(s.MaxBets, num(20000)));
    EXPECT_TRUE(same(s.MaxBettors, num(2000)));
    EXPECT_TRUE(same(s.InitReserved14, num(0)));
}

// Each item is assigned as soon as it is read: a short file fails with 62
// and leaves the items before its end in the settings, the rest as they were.
TEST_F(InitRecordTest, ShortFileKeepsTheItemsReadBeforeItsEnd)
{
    // The fourteen items are listed in file order. The fields list leaves out items 2 and 11: item
    // 2 goes to the directory, and item 11 is checked here against no field.
    const std::vector<QByteArray> items = {"\"Banner\"", "\"C:\\Data\"", "2", "\"yes\"", "3", "7", "0.5",
                                           "6", "7", "8", "9", "300", "40", "1"};
    struct Field { int item; FieldValue ProgramState::*member; FieldValue value; };
    const std::vector<Field> fields = {
        {1, &ProgramState::Banner, txt(QStringLiteral("Banner"))},
        {3, &ProgramState::ReceiptFontIndex, num(2)},
        {4, &ProgramState::PrintReceipts, txt(QStringLiteral("yes"))},
        {5, &ProgramState::RoundIndex, num(3)},
        {6, &ProgramState::CurrentRace, num(7)},
        {7, &ProgramState::InitReserved7, num(0.5)},
        {8, &ProgramState::InitReserved8, num(6)},
        {9, &ProgramState::InitReserved9, num(7)},
        {10, &ProgramState::InitReserved10, num(8)},
        {12, &ProgramState::MaxBets, num(300)},
        {13, &ProgramState::MaxBettors, num(40)},
        {14, &ProgramState::InitReserved14, num(1)},
    };
    // Each count cuts the record after that many items. Even 13 items fail, because the fourteenth
    // is missing.
    for (int count : {13, 5, 1, 0}) {
        SCOPED_TRACE(testing::Message() << count << " items");
        const FieldValue old = txt(QStringLiteral("old"));
        // This pointer-to-member assignment resets every listed field to "old", so any field the
        // read does not touch stays visible.
        for (const Field& f : fields) state().*(f.member) = old;
        QByteArray bytes;
        // The first count items are joined with commas. A count of 0 leaves only the line end.
        for (int i = 0; i < count; ++i) bytes += (i ? "," : "") + items[static_cast<size_t>(i)];
        bytes += "\r\n";
        writeFile(settingsFilePath(state()), bytes);

        QString dir = QStringLiteral("old");
        platform::InputFile file(settingsFilePath(state()));
        EXPECT_EQ(readInitRecord(state(), file, &dir).error(), err::InputPastEndOfFile);

        // The directory changes only once item 2 has been read, so counts of 0 and 1 leave "old".
        EXPECT_EQ(dir, count >= 2 ? QStringLiteral("C:\\Data") : QStringLiteral("old"));
        for (const Field& f : fields) {
            SCOPED_TRACE(testing::Message() << "item " << f.item);
            // A field whose item number is up to count takes the read value. Fields past count
            // stay "old".
            EXPECT_TRUE(same(state().*(f.member), f.item <= count ? f.value : old));
        }
    }
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A working screen's read keeps the data directory and the race the
// program is on, and reads everything else from the file.
TEST_F(InitRecordTest, ScreenReadKeepsTheDataDirectoryAndTheCurrentRace)
{
    ProgramState& s = state();
    // The saved DataPath must survive the reread, even though the file's item 2 names another
    // directory.
    const QString dataPath = s.DataPath;
    s.CurrentRace = num(4);
    writeFile(settingsFilePath(state()), "\"Oaks Day\",\"D:\\Elsewhere\",2,\"no\",3,9,0.25,1,5,10,5,300,40,0\r\n");

    // With the default, CurrentRace stays 4 even though item 6 of the file is 9.
    EXPECT_TRUE(rereadSettingsFile(state()).isComplete());

    EXPECT_TRUE(same(s.CurrentRace, num(4)));
    EXPECT_EQ(s.DataPath, dataPath);
    EXPECT_TRUE(same(s.Banner, txt(QStringLiteral("Oaks Day"))));
    EXPECT_TRUE(same(s.PrintReceipts, txt(QStringLiteral("no"))));
    EXPECT_TRUE(same(s.MaxBets, num(300)));
    EXPECT_TRUE(same(s.MaxBettors, num(40)));
    EXPECT_TRUE(Files::openFiles().isEmpty());

    // The data directory screen reads the stored race back too.
    EXPECT_TRUE(rereadSettingsFile(state(), StoredRace::Read).isComplete());
    EXPECT_TRUE(same(s.CurrentRace, num(9)));
    EXPECT_EQ(s.DataPath, dataPath);
}

TEST_F(InitRecordTest, ScreenReadOfAMissingOrShortFileFails)
{
    ProgramState& s = state();
    s.CurrentRace = num(4);
    // This test has written no settings file yet, so the reread fails with FileNotFound.
    EXPECT_EQ(rereadSettingsFile(state()).error(), err::FileNotFound);

    // The file has only six items, so the read gets past item 6 and then reaches the end of the
    // file.
    writeFile(settingsFilePath(state()), "\"Oaks Day\",\"D:\\Elsewhere\",2,\"no\",3,9\r\n");
    EXPECT_EQ(rereadSettingsFile(state()).error(), err::InputPastEndOfFile);
    EXPECT_TRUE(same(s.CurrentRace, num(4))) << "the race stays even when the read fails after item 6";
    // Banner shows that items read before the end are still assigned when the read fails.
    EXPECT_TRUE(same(s.Banner, txt(QStringLiteral("Oaks Day"))));
    EXPECT_TRUE(Files::openFiles().isEmpty());
}

}  // namespace
}  // namespace qv
