/*
 * Prepares and checks the pair of files that hold race 3's bets, the bets file and its backup,
 * which are written together and compared byte for byte. SetUp builds on DriveFixture's drives and
 * state, resets the printer, visits race 3 with receipts on and fills the horse table. TearDown
 * resets the printer and closes the bet journals before DriveFixture's own teardown runs.
 */
#include "support/bet_pair_fixture.h"

#include "common/bet_journals.h"
#include "common/state.h"
#include "platform/printer.h"
#include "support/values.h"

namespace qv::test {

const QString BetPairFixture::BetsPath = QStringLiteral("C:\\Quintavel\\Bets Race3");
const QString BetPairFixture::BackupPath = QStringLiteral("C:\\Quintavel\\Betsbackup Race3");

void BetPairFixture::SetUp()
{
    // DriveFixture::SetUp has to run first, because it lays out the drives and the empty state
    // that the following steps fill in.
    DriveFixture::SetUp();
    platform::Printer::reset();
    ProgramState& s = state();
    visitRace(3);
    s.PrintReceipts = FieldValue::text(QStringLiteral("yes"));
    // Post k gets "k" in columns 1 and 3, "0" in column 2 and "HORSE k" in column 4. Post 3's name
    // is overwritten afterwards.
    for (int post = 1; post <= PostCount; ++post) {
        s.HorseTable(post, 1) = FieldValue::text(QString::number(post));
        s.HorseTable(post, 2) = FieldValue::text(QStringLiteral("0"));
        s.HorseTable(post, 3) = FieldValue::text(QString::number(post));
        s.HorseTable(post, 4) = FieldValue::text("HORSE " + QString::number(post));
    }
    s.HorseTable(3, 4) = FieldValue::text(QStringLiteral("NORTHERN STAR"));
}

void BetPairFixture::TearDown()
{
    platform::Printer::reset();
    closeBetJournals();
    DriveFixture::TearDown();
}

QByteArray BetPairFixture::betsBytes(const std::vector<BetRecord>& records)
{
    QByteArray bytes;
    // The records' lines are joined in the given order, so an empty vector gives an empty bets
    // file.
    for (const BetRecord& r : records) bytes += betRecordLine(r);
    return bytes;
}

void BetPairFixture::writeBoth(const QByteArray& bytes)
{
    writeFile(BetsPath, bytes);
    writeFile(BackupPath, bytes);
}

void BetPairFixture::expectBoth(const QByteArray& bytes)
{
    EXPECT_EQ(readFile(BetsPath), bytes);
    EXPECT_EQ(readFile(BackupPath), bytes);
}

}  // namespace qv::test
