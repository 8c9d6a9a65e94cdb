// The roster screen on a real small disk that fills up while a bettor waits
// to be saved: leaving reports the full disk and keeps the screen, the
// files keep every bettor; once there is room again the roster is saved,
// and a later visit finds it whole and numbers the next bettor past it.
#include "roster/screens/frmbettorsb.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QListWidget>
#include <QSet>
#include <map>
#include <gtest/gtest.h>

#include "common/file_error.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "setup/screens/frmmenub.h"
#include "support/key_strokes.h"
#include "support/recorded_boxes.h"
#include "support/screen_fixture.h"
#include "support/small_disk.h"
#include "support/values.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using test::SmallDisk;

const QString Bettors = QStringLiteral("C:\\Quintavel\\Bettors");
const QString BettorsBackup = QStringLiteral("C:\\Quintavel\\Bettorsbackup");

// A roster of AnyBettor and bettors 2 to count, padded with blanks in the
// last name to `size` bytes when given.
QByteArray rosterOf(int count, qint64 size = 0)
{
    QByteArray bytes = "1,\"AnyBettor\"\r\n";
    for (int n = 2; n <= count; ++n) {
        QByteArray name = "BETTOR-NUMBER-" + QByteArray::number(n).rightJustified(4, '0');
        const QByteArray number = QByteArray::number(n);
        // A record is the number, the quoted name and CR LF.
        if (n == count && size > 0) name += QByteArray(size - bytes.size() - number.size() - name.size() - 5, ' ');
        bytes += number + ",\"" + name + "\"\r\n";
    }
    return bytes;
}

// number -> name of a roster file; a number given twice fails the test.
std::map<int, QString> rosterIn(const QByteArray& bytes)
{
    std::map<int, QString> bettors;
    for (const QByteArray& line : bytes.split('\n')) {
        const QByteArray record = line.trimmed();
        if (record.isEmpty()) continue;
        const qsizetype comma = record.indexOf(',');
        const int number = record.left(comma).toInt();
        EXPECT_EQ(bettors.count(number), 0u) << "bettor number " << number << " given twice";
        bettors[number] = QString::fromLatin1(record.mid(comma + 1));
    }
    return bettors;
}

class FullDiskRosterTest : public test::OnSmallDisk<test::ScreenFixture, 64> {
protected:
    void SetUp() override
    {
        OnSmallDisk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ProgramState& s = state();
        test::visitRace(3);
        s.BetsCleared = QStringLiteral("no");
        s.MaxBets = FieldValue::number(50);
        s.MaxBettors = FieldValue::number(800);
        s.sizeCapacityTables();
        writeBetSheetFiles();
    }

    QStringList listed()
    {
        QStringList names;
        auto* list = control<QListWidget>(QStringLiteral("cbobettornames"));
        for (int row = 0; row < list->count(); ++row) names.append(list->item(row)->text());
        return names;
    }

    void addName(const QString& typed)
    {
        dialogs().expectMessage(QStringLiteral("Bettors"), typed.toUpper() + QStringLiteral(" added"), MsgButtons::OK,
                                MsgAnswer::OK);
        auto* box = control<ui::TextCell>(QStringLiteral("txtbettorname"));
        box->setText(typed);
        test::sendKey(box, Qt::Key_Return);
        dialogs().verifyDone();
    }

    void click(const QString& name) { control<QAbstractButton>(name)->click(); }
    bool onMenu() { return dynamic_cast<frmmenub*>(ui::ScreenManager::current()) != nullptr; }
};

// Leaving saves the roster pair, live file first. Where the live file does
// not fit, the report names it and neither file changes; where only the
// backup does not fit, the report names the backup, which keeps the old
// roster. Either way the screen stays with the new bettor, leaving again
// with room saves both, and the next visit numbers past every bettor.
TEST_F(FullDiskRosterTest, LeavingOnAFullDiskKeepsEveryBettorAndTheNextVisitNumbersPastThem)
{
    const qint64 page = SmallDisk::pageSize();
    struct Case {
        const char* name;
        int bettors;
        QByteArray roster;
        int level;
        bool liveFits;
    };
    // Five pages, more than any fill level leaves; and two pages that the
    // new bettor makes three, so that three free pages take the live file
    // (its old two pages then free) but not the backup.
    const std::vector<Case> cases = {
        {"live file does not fit, disk full", 700, rosterOf(700), 0, false},
        {"live file does not fit, a page free", 700, rosterOf(700), 1, false},
        {"live file does not fit, three pages free", 700, rosterOf(700), 3, false},
        {"backup does not fit", 300, rosterOf(300, 2 * page - 5), 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SmallDisk::pagesOf(c.roster.size()), c.liveFits ? 2 : 5);
        ASSERT_TRUE(!c.liveFits || c.roster.size() == 2 * page - 5);
        const QByteArray before = c.roster;
        const QString added = QString::number(c.bettors + 1) + QStringLiteral(",\"NEW-ONE\"");
        disk().makeRoom();
        writeFile(Bettors, before);
        writeFile(BettorsBackup, before);
        ui::ScreenManager::show<frmbettorsb>();
        processDeferredDeletes();
        addName(QStringLiteral("new-one"));

        disk().leaveFree(c.level);
        QSet<int> reported;
        QStringList shown;
        {
            // Which file's report comes is the pair's own affair when the
            // backup fails.
            test::RecordedBoxes boxes;
            click(QStringLiteral("cmdreturn"));
            reported = boxes.reportedErrors();
            shown = boxes.shown();
        }
        ASSERT_FALSE(onMenu());
        EXPECT_EQ(reported, QSet<int>{err::DiskFull});
        ASSERT_EQ(shown.size(), 1) << shown.join(u'\n').toStdString();
        if (!c.liveFits) {
            EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Bettors output: "))) << shown[0].toStdString();
        }
        EXPECT_TRUE(listed().contains(QStringLiteral("NEW-ONE")));
        const QByteArray live = readFile(Bettors);
        EXPECT_EQ(readFile(BettorsBackup), before);
        EXPECT_TRUE(live == before || (c.liveFits && live == before + added.toLatin1() + "\r\n"));
        EXPECT_EQ(disk().temporaryFiles(), QStringList());

        // With room again the same leave saves the roster.
        disk().makeRoom();
        click(QStringLiteral("cmdreturn"));
        ASSERT_TRUE(onMenu());
        const std::map<int, QString> saved = rosterIn(readFile(Bettors));
        EXPECT_EQ(readFile(BettorsBackup), readFile(Bettors));
        EXPECT_EQ(readFile(Bettors), before + added.toLatin1() + "\r\n");

        // The next visit lists them all and gives the next number.
        ui::ScreenManager::show<frmbettorsb>();
        processDeferredDeletes();
        EXPECT_EQ(listed().size(), c.bettors + 1);
        addName(QStringLiteral("new-two"));
        click(QStringLiteral("cmdreturn"));
        ASSERT_TRUE(onMenu());
        const std::map<int, QString> all = rosterIn(readFile(Bettors));
        EXPECT_EQ(readFile(BettorsBackup), readFile(Bettors));
        EXPECT_EQ(all.size(), size_t(c.bettors + 2));
        EXPECT_EQ(all.at(c.bettors + 1), QStringLiteral("\"NEW-ONE\""));
        EXPECT_EQ(all.at(c.bettors + 2), QStringLiteral("\"NEW-TWO\""));
        EXPECT_EQ(disk().temporaryFiles(), QStringList());
    }
}

}  // namespace
}  // namespace qv
