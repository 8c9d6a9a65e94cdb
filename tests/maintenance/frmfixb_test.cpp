// The file viewer as the operator uses it: the load, the displays put into
// the grid, the race options, sorting, printing, the removals (and when they
// are refused) and the way back to the menu.
#include "maintenance/screens/frmfixb.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QTableView>

#include "common/file_error.h"
#include "common/records.h"
#include "common/state.h"
#include "maintenance/viewer_list.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "setup/screens/frmmenub.h"
#include "support/multi_fixture.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

const QString Program = platform::programTitle();
const QString Bets3 = QStringLiteral("C:\\Quintavel\\Bets Race3");
const QString Backup3 = QStringLiteral("C:\\Quintavel\\Betsbackup Race3");

// SMITH 5 to win on post 3, JONES 2 to place on post 1, BROWN 8 to show on post 2.
const QByteArray ThreeBets = "2,3,1,5\r\n3,1,2,2\r\n4,2,3,8\r\n";

class ViewerTest : public test::MultiFixture {
protected:
    void SetUp() override
    {
        MultiFixture::SetUp();
        writeFile(Bets3, ThreeBets);
        writeFile(Backup3, ThreeBets);
    }
    frmfixb* showViewer() { return ui::ScreenManager::show<frmfixb>(); }
    frmfixb* viewer() { return qobject_cast<frmfixb*>(ui::ScreenManager::current()); }
    QList<QStringList> grid() { return viewer()->gridTexts(); }
    QStringList column(int c)
    {
        QStringList texts;
        for (const QStringList& row : grid()) texts << row.value(c);
        return texts;
    }
    // A click on a grid cell, as the operator selects a row or a sort column.
    void clickCell(int row, int col)
    {
        auto* view = control<QTableView>(QStringLiteral("grdfix"));
        const QModelIndex index = view->model()->index(row, col);
        view->setCurrentIndex(index);
        emit view->clicked(index);
    }
    void check(const char* box) { control<QCheckBox>(QString::fromLatin1(box))->click(); }
    void expectBox(const QString& text, const QString& title = Program)
    {
        dialogs().expectMessage(title, text, MsgButtons::OK, MsgAnswer::OK);
    }
};

TEST_F(ViewerTest, LoadReadsTheRosterAndShowsAnEmptyGrid)
{
    showViewer();
    EXPECT_EQ(viewer()->windowTitle(), "File Viewer");
    EXPECT_EQ(text("txtbanner"), "Kentucky Derby");
    EXPECT_EQ(text("lblbets"), "");
    ASSERT_EQ(grid().size(), 1);
    EXPECT_EQ(grid().front().size(), 7);
    EXPECT_TRUE(control<QGroupBox>("frasort")->isHidden());
    EXPECT_FALSE(control<QWidget>("cmdsorta")->isHidden());
    const ProgramState& s = state();
    EXPECT_EQ(s.BettorTable(2, 2).toText(), "SMITH");
    EXPECT_TRUE(s.BettorTable(5, 1).isText() && s.BettorTable(5, 1).rawText().isEmpty());
    EXPECT_EQ(s.BettorTable(5, 2).toText(), "zzz");
    EXPECT_EQ(s.currentRace(), 3);
}

TEST_F(ViewerTest, ALoadWithoutRosterIsReported)
{
    QFile::remove(hostPath(BettorsPath));
    expectBox(fileErrorText(RuntimeError(53)), "Bettors input");
    showViewer();
    EXPECT_EQ(grid().size(), 1);
}

TEST_F(ViewerTest, TheBetsDisplayFillsTheGridAndARaceOptionOnlyChangesTheRace)
{
    showViewer();
    press("cmdbets");
    const QList<QStringList> rows = grid();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], (QStringList{"Rec Nbr", "Btr Nbr", "Bettor", "Horse Nbr", "Horse Name", "Position", "Amount Bet"}));
    EXPECT_EQ(rows[1], (QStringList{"1", " 2", "SMITH", " 3", "NORTHERN STAR", " 1 Win  ", " 5"}));
    EXPECT_EQ(rows[5].mid(5), (QStringList{"Total Bets", "15"}));
    EXPECT_EQ(text("lblbets"), " Bets");
    EXPECT_EQ(viewer()->currentRow(), 5);

    press("optflight_5");
    EXPECT_EQ(state().currentRace(), 5);
    EXPECT_EQ(grid(), rows);
}

TEST_F(ViewerTest, ARemovalIsRefusedUnlessTheGridShowsThatFileOfTheCurrentRace)
{
    showViewer();
    // Nothing displayed yet.
    viewer()->setCurrentRow(0);
    expectBox(viewer::RemoveMultibetRefused);
    press("cmdremmulti");

    press("cmdbets");
    press("optflight_5");
    clickCell(2, 0);
    expectBox(viewer::RemoveBetRefused);
    press("cmdupdate");
    EXPECT_EQ(readFile(Bets3), ThreeBets);

    // Another list shown.
    press("optflight_3");
    press("cmdhorses");
    clickCell(2, 0);
    expectBox(viewer::RemoveBetRefused);
    press("cmdupdate");
    expectBox(viewer::RemoveBettorRefused);
    press("cmdrbettor");
    EXPECT_EQ(readFile(Bets3), ThreeBets);
}

TEST_F(ViewerTest, ARemovalAfterASortRemovesTheRecordTheRowShows)
{
    showViewer();
    press("cmdbets");
    // Sort by the amount, numeric descending: BROWN's 8 comes before the
    // other bets.
    clickCell(0, 6);
    EXPECT_FALSE(control<QGroupBox>("frasort")->isHidden());
    check("chkdes");
    check("chknum");
    EXPECT_TRUE(control<QGroupBox>("frasort")->isHidden());
    // The totals row sorts with the records.
    ASSERT_EQ(column(2).mid(1), (QStringList{"", "BROWN", "SMITH", "JONES", ""}));
    clickCell(2, 0);
    press("cmdupdate");
    EXPECT_EQ(readFile(Bets3), QByteArray("2,3,1,5\r\n3,1,2,2\r\n"));
    EXPECT_EQ(readFile(Backup3), readFile(Bets3));
    EXPECT_EQ(column(2).mid(1, 2), (QStringList{"SMITH", "JONES"}));
    EXPECT_EQ(text("lblbets"), " Race  3 Bets");
}

TEST_F(ViewerTest, SortingNeedsADirectionChosenAfterTheLastGridClick)
{
    showViewer();
    press("cmdbets");
    const QList<QStringList> shown = grid();
    clickCell(0, 2);
    check("chkalp");  // no direction
    EXPECT_EQ(grid(), shown);
    EXPECT_TRUE(control<QGroupBox>("frasort")->isHidden());

    clickCell(0, 2);
    check("chkasc");
    clickCell(0, 2);  // forgets the direction
    check("chkalp");
    EXPECT_EQ(grid(), shown);

    clickCell(0, 2);
    check("chkasc");
    check("chkalp");
    EXPECT_EQ(column(2).mid(1), (QStringList{"", "", "BROWN", "JONES", "SMITH"}));
}

TEST_F(ViewerTest, ARemovalWithTheTitleRowCurrentOnlySetsTheCaption)
{
    showViewer();
    press("cmdbets");
    viewer()->setCurrentRow(0);
    press("cmdupdate");
    EXPECT_EQ(text("lblbets"), " Race  3 Bets");
    EXPECT_EQ(readFile(Bets3), ThreeBets);
    EXPECT_EQ(grid().size(), 6);
}

TEST_F(ViewerTest, RightAfterADisplayARemovalRewritesTheShownRecords)
{
    writeFile(Backup3, "2,3,1,5\r\n");
    showViewer();
    press("cmdbackup");
    EXPECT_EQ(text("lblbets"), " Bets");
    press("cmdupdate");
    EXPECT_EQ(readFile(Bets3), QByteArray("2,3,1,5\r\n"));
    EXPECT_EQ(readFile(Backup3), QByteArray("2,3,1,5\r\n"));
}

TEST_F(ViewerTest, ExoticAndBettorRemovalsTakeTheSelectedRecord)
{
    writeMultibets({MultibetRecord{3, 5, 0, "EX", 2, 2}, MultibetRecord{4, 9, 0, "Q", 1.5, 3},
                    MultibetRecord{1, 2, 3, "T", 1, 4}});
    showViewer();
    press("cmdmulti");
    ASSERT_EQ(grid().size(), 6);
    EXPECT_EQ(grid()[3][0], "3");
    clickCell(3, 1);
    press("cmdremmulti");
    EXPECT_EQ(readFile(MultibetsPath), QByteArray("3,5,0,\"EX\",2,2\r\n1,2,3,\"T\",1,4\r\n"));
    EXPECT_EQ(readFile(MultibetsBackupPath), readFile(MultibetsPath));

    press("cmdbettor");
    EXPECT_EQ(column(2).mid(1), (QStringList{"AnyBettor", "SMITH", "JONES", "BROWN"}));
    clickCell(1, 0);
    expectBox("Can't delete AnyBettor");
    press("cmdrbettor");
    clickCell(2, 0);
    press("cmdrbettor");
    EXPECT_EQ(readFile(BettorsPath), QByteArray("1,\"AnyBettor\"\r\n3,\"JONES\"\r\n4,\"BROWN\"\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("C:\\Quintavel\\Bettorsbackup")), readFile(BettorsPath));
    // The rows below moved up with the labels they show.
    EXPECT_EQ(column(0).mid(1), (QStringList{"1", "3", "4"}));
    // The row labelled 3 is JONES, now the second record.
    clickCell(2, 0);
    press("cmdrbettor");
    EXPECT_EQ(readFile(BettorsPath), QByteArray("1,\"AnyBettor\"\r\n4,\"BROWN\"\r\n"));
}

// After a removal the grid shows what a fresh display of the file shows: the
// same rows with the same labels and total, the same current row and column
// widths. Where the file holds what was written the grid is kept and only
// the removed row goes (no reset); after a sort, or when the file reads
// back otherwise than written, the file is listed again.
TEST_F(ViewerTest, AfterARemovalTheGridIsWhatAFreshDisplayShows)
{
    // SMITH, a bettor off the roster (the widest bettor text), BROWN on a
    // bad post with a bad kind, and JONES.
    const QByteArray bets = "2,3,1,5\r\n99,1,2,2\r\n4,22,7,8\r\n3,2,3,1.5\r\n";
    const std::vector<MultibetRecord> exotics = {MultibetRecord{3, 5, 0, "EX", 2, 2},
                                                 MultibetRecord{4, 9, 0, "Q", 1.5, 99},
                                                 MultibetRecord{1, 2, 3, "T", 1, 4}};
    const struct {
        const char* name;
        QByteArray bets;        // the bets pair
        const char* display;    // what is shown first
        int row;                // the grid row current at the removal
        bool sort;              // the grid sorted before the removal
        const char* remove;
        const char* relist;     // the display the grid is compared with
        int rowsRemoved;        // rows the grid took out in place; -1: filled again
    } cases[] = {
        {"a middle record", bets, "cmdbets", 2, false, "cmdupdate", "cmdbets", 1},
        {"the first record", bets, "cmdbets", 1, false, "cmdupdate", "cmdbets", 1},
        {"the last record", bets, "cmdbets", 4, false, "cmdupdate", "cmdbets", 1},
        {"the empty row: nothing removed", bets, "cmdbets", 5, false, "cmdupdate", "cmdbets", 0},
        {"the totals row: nothing removed", bets, "cmdbets", 6, false, "cmdupdate", "cmdbets", 0},
        {"from the backup: the live file shown", bets, "cmdbackup", 3, false, "cmdupdate", "cmdbets", 1},
        {"after a sort", bets, "cmdbets", 2, true, "cmdupdate", "cmdbets", -1},
        // 1.23456789 is held as a single that the file then spells 1.234568,
        // which reads back as another single.
        {"a record that reads back otherwise", "2,3,1,1.23456789\r\n3,1,2,2\r\n", "cmdbets", 2, false,
         "cmdupdate", "cmdbets", -1},
        {"an exotic record", bets, "cmdmulti", 3, false, "cmdremmulti", "cmdmulti", 1},
        {"the first exotic record", bets, "cmdmulti", 2, false, "cmdremmulti", "cmdmulti", 1},
        {"the empty exotic row: nothing removed", bets, "cmdmulti", 1, false, "cmdremmulti", "cmdmulti", 0},
        {"the exotic total: nothing removed", bets, "cmdmulti", 5, false, "cmdremmulti", "cmdmulti", 0},
        {"an exotic record after a sort", bets, "cmdmulti", 3, true, "cmdremmulti", "cmdmulti", -1},
    };
    showViewer();
    auto* view = control<QTableView>(QStringLiteral("grdfix"));
    const auto widths = [&] {
        std::vector<int> w;
        for (int c = 0; c < view->model()->columnCount(); ++c) w.push_back(view->columnWidth(c));
        return w;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(Bets3, c.bets);
        writeFile(Backup3, c.bets);
        writeMultibets(exotics);
        press(c.display);
        if (c.sort) {
            clickCell(0, 2);
            check("chkdes");
            check("chkalp");
        }
        viewer()->setCurrentRow(c.row);
        int resets = 0;
        int removed = 0;
        const auto onReset = QObject::connect(view->model(), &QAbstractItemModel::modelReset, [&] { ++resets; });
        const auto onRemove = QObject::connect(view->model(), &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
        press(c.remove);
        QObject::disconnect(onReset);
        QObject::disconnect(onRemove);
        if (c.rowsRemoved < 0) {
            EXPECT_EQ(resets, 1) << "filled again";
        } else {
            EXPECT_EQ(resets, 0) << "kept";
            EXPECT_EQ(removed, c.rowsRemoved);
        }
        const QList<QStringList> afterRemoval = grid();
        const int currentRow = viewer()->currentRow();
        const std::vector<int> fitted = widths();

        press(c.relist);
        EXPECT_EQ(afterRemoval, grid());
        EXPECT_EQ(currentRow, viewer()->currentRow());
        EXPECT_EQ(fitted, widths());
    }
}

TEST_F(ViewerTest, PrintPrintsTheGridAsShown)
{
    writeFile(Bets3, "2,3,1,5\r\n3,1,2,2\r\n");
    showViewer();
    press("cmdbets");
    press("cmdprint");
    ASSERT_EQ(printer().jobs(), 1);
    const QStringList lines = printer().textLines(0);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[0].startsWith("Rec Nbr"));
    EXPECT_TRUE(lines[2].startsWith("1"));
    EXPECT_EQ(lines[1], "");
}

TEST_F(ViewerTest, ReturnShowsTheMenu)
{
    showViewer();
    press("cmdreturn");
    EXPECT_NE(qobject_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
}

}  // namespace
}  // namespace qv
