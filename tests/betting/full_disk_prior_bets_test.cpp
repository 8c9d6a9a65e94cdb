// Deleting prior bets on the bet sheet with the data drive on a real small
// disk that is full: the rewrite of the bets pair fails and says so, both
// files keep the bet and no refund is printed; once there is room the same
// deletion goes through.
#include "betting/screens/frmsheetb.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/file_error.h"
#include "common/records.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/printer.h"
#include "support/sheet_fixture.h"
#include "support/small_disk.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using test::SmallDisk;

// SMITH (bettor 2) has records 2, 4 and 5; record 2 is listed first.
const std::vector<BetRecord> Bets = {{3, 1, 1, 10}, {2, 3, 1, 5}, {4, 2, 2, 3}, {2, 1, 3, 2}, {2, 2, 2, 4}};

class FullDiskPriorBetsTest : public test::OnSmallDisk<test::SheetFixture, 64> {
protected:
    void SetUp() override
    {
        OnSmallDisk::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Room for a bets file of two pages, in the settings file too,
        // which the sheet reads.
        state().MaxBets = FieldValue::number(600);
        state().sizeCapacityTables();
        writeBetSheetFiles();
    }
};

TEST_F(FullDiskPriorBetsTest, DeletionOnAFullDiskFailsAndReportsAndBothFilesKeepTheBet)
{
    std::vector<BetRecord> many = Bets;
    for (int i = 0; i < 445; ++i) many.push_back({3, float(1 + i % 19), float(1 + i % 3), 2});
    struct Case {
        const char* name;
        std::vector<BetRecord> records;
        int level;
    };
    // The rewrite needs as many pages as the file has: one, or two.
    const std::vector<Case> cases = {
        {"disk full", Bets, 0},
        {"one page free for a file of two", many, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray before = betsBytes(c.records);
        std::vector<BetRecord> kept = c.records;
        kept.erase(kept.begin() + 1);
        const QByteArray after = betsBytes(kept);
        ASSERT_EQ(SmallDisk::pagesOf(before.size()), c.level + 1);

        disk().makeRoom();
        writeBoth(before);
        showSheet();
        pick(QStringLiteral("SMITH"));
        const QStringList listedBefore = priorLines();
        selectPrior({0});
        const int jobs = printer().jobs();

        disk().leaveFree(c.level);
        dialogs().expectMessage(QStringLiteral("Bets Output"), fileErrorText(RuntimeError(err::DiskFull)),
                                MsgButtons::OK, MsgAnswer::OK);
        press(QStringLiteral("cmdclearprior"));
        dialogs().verifyDone();
        expectBoth(before);
        EXPECT_EQ(printer().jobs(), jobs);
        EXPECT_FALSE(platform::Printer::jobOpen());
        EXPECT_EQ(priorLines(), listedBefore);
        EXPECT_EQ(disk().temporaryFiles(), QStringList());
        EXPECT_EQ(disk().freePages(), c.level);

        disk().makeRoom();
        selectPrior({0});
        press(QStringLiteral("cmdclearprior"));
        dialogs().verifyDone();
        expectBoth(after);
        EXPECT_EQ(printer().jobs(), jobs + 1);
        EXPECT_EQ(priorLines().size(), listedBefore.size() - 1);
        EXPECT_EQ(disk().temporaryFiles(), QStringList());
    }
}

}  // namespace
}  // namespace qv
