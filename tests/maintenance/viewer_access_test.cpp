// The file viewer without a mouse and through a screen reader: every
// control has a name, the columns show their whole titles and texts, Tab
// walks the screen in order, the arrow keys move the grid's current cell
// without sorting, Space and Enter act as a click on it, and a list is
// sorted and a record removed with keys alone.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

#include <algorithm>

#include "common/records.h"
#include "common/state.h"
#include "maintenance/screens/frmfixb.h"
#include "support/access_checks.h"
#include "support/key_strokes.h"
#include "support/multi_fixture.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

const QString Bets3 = QStringLiteral("C:\\Quintavel\\Bets Race3");
const QString Backup3 = QStringLiteral("C:\\Quintavel\\Betsbackup Race3");
// SMITH 5 to win on post 3, JONES 2 to place on post 1, BROWN 8 to show on post 2.
const QByteArray ThreeBets = "2,3,1,5\r\n3,1,2,2\r\n4,2,3,8\r\n";

class ViewerAccessTest : public test::MultiFixture {
protected:
    void SetUp() override
    {
        MultiFixture::SetUp();
        writeFile(Bets3, ThreeBets);
        writeFile(Backup3, ThreeBets);
    }

    frmfixb* showViewer()
    {
        frmfixb* viewer = ui::ScreenManager::show<frmfixb>();
        test::activate(viewer);
        return viewer;
    }
    frmfixb* viewer() { return qobject_cast<frmfixb*>(ui::ScreenManager::current()); }
    QTableView* grid() { return control<QTableView>(QStringLiteral("grdfix")); }
    bool sortShown() { return !control<QGroupBox>(QStringLiteral("frasort"))->isHidden(); }
    QStringList column(int c)
    {
        QStringList texts;
        for (const QStringList& row : viewer()->gridTexts()) texts << row.value(c);
        return texts;
    }

    // The grid's current cell moved with the arrow keys to (row, column).
    void moveTo(int row, int col)
    {
        ASSERT_EQ(test::focusedName(), "grdfix");
        while (grid()->currentIndex().row() > row) test::pressKey(Qt::Key_Up);
        while (grid()->currentIndex().row() < row) test::pressKey(Qt::Key_Down);
        while (grid()->currentIndex().column() > col) test::pressKey(Qt::Key_Left);
        while (grid()->currentIndex().column() < col) test::pressKey(Qt::Key_Right);
        ASSERT_EQ(grid()->currentIndex().row(), row);
        ASSERT_EQ(grid()->currentIndex().column(), col);
    }
};

TEST_F(ViewerAccessTest, EveryControlIsNamedAndNoCaptionIsCut)
{
    showViewer();
    EXPECT_EQ(test::unnamedControls(viewer()), QStringList());
    EXPECT_EQ(test::cutCaptions(viewer()), QStringList());
    press("cmdbets");
    grid()->setFocus();
    test::pressSpace();
    ASSERT_TRUE(sortShown());
    EXPECT_EQ(test::unnamedControls(viewer()), QStringList());
    EXPECT_EQ(test::cutCaptions(viewer()), QStringList());

    // The sort boxes are announced by the captions beside them, which take
    // no focus of their own.
    const struct {
        const char* box;
        const char* caption;
        const char* name;
    } boxes[] = {{"chkasc", "txtasc", "Ascending"},
                 {"chkdes", "txtdes", "Descending"},
                 {"chkalp", "txtalp", "Alpha"},
                 {"chknum", "txtnum", "Numeric"}};
    for (const auto& b : boxes) {
        auto* box = control<QCheckBox>(QString::fromLatin1(b.box));
        EXPECT_EQ(test::accessibleName(box).toStdString(), b.name);
        EXPECT_EQ(box->text(), "") << "the box shows no caption of its own";
        EXPECT_EQ(control<QWidget>(QString::fromLatin1(b.caption))->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(ViewerAccessTest, EachColumnFitsItsTitleAndTextsAndKeepsItsGivenWidthAsTheLeast)
{
    writeMultibets({MultibetRecord{3, 5, 0, "EX", 2, 2}, MultibetRecord{77, 99, 0, "Q", 1.5, 3}});
    writeFile(Bets3, "2,3,1,5\r\n3,1,2,2\r\n4,2,3,8\r\n999,42,7,12345.5\r\n");
    // The widths each display gives, in pixels (twips / 15).
    const struct {
        const char* button;
        std::vector<int> least;
    } displays[] = {
        {"cmdbets", {53, 53, 133, 53, 200, 80, 80}},
        {"cmdmulti", {46, 46, 133, 66, 66, 66}},
        {"cmdbettor", {80, 80, 200}},
        {"cmdhorses", {80, 80, 133, 80, 0}},
        {"cmdplayerb", {80, 80, 133, 0, 0}},
    };
    writeFile(QStringLiteral("C:\\Quintavel\\Horsesbackup Race3"), readFile(HorsesPath));
    showViewer();
    QTableView* view = grid();
    // A cell is its column's width less the grid line; the view elides a
    // text the cell is narrower than the view's own size hint for it.
    const int gridLine = view->showGrid() ? 1 : 0;
    for (const auto& d : displays) {
        SCOPED_TRACE(d.button);
        press(QString::fromLatin1(d.button));
        const QList<QStringList> texts = viewer()->gridTexts();
        ASSERT_EQ(static_cast<size_t>(texts.front().size()), d.least.size());
        for (int c = 0; c < static_cast<int>(d.least.size()); ++c) {
            const int width = view->columnWidth(c);
            if (d.least[c] == 0) {
                // A column the display gives no width stays out of sight.
                EXPECT_EQ(width, 0) << c;
                continue;
            }
            EXPECT_GE(width, d.least[c]) << c;
            int widest = 0;
            for (int r = 0; r < texts.size(); ++r) {
                const int needed = view->sizeHintForIndex(view->model()->index(r, c)).width();
                widest = std::max(widest, needed);
                EXPECT_LE(needed + gridLine, width)
                    << "row " << r << " column " << c << " \"" << texts[r][c].toStdString() << "\"";
            }
            // No wider than its least or what its widest cell needs, give or
            // take the pixel that adding up character widths rounds up.
            EXPECT_LE(width, std::max(d.least[c], widest + gridLine + 1)) << c;
        }
    }
}

// What an assistive technology reads of the grid: the column headers, which
// the grid does not show, by the titles; every cell by its text, or, when it
// shows none, by its column and row.
TEST_F(ViewerAccessTest, TheColumnsAreAnnouncedByTheirTitlesAndEmptyCellsByWhereTheyAre)
{
    showViewer();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid());
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    const auto headers = [&](QAccessible::Role role) {
        QStringList names;
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* child = table->child(i);
            if (child && child->role() == role) names << child->text(QAccessible::Name);
        }
        return names;
    };
    // A grid given a new content drops the cells an assistive technology
    // knew, when one listens; none does offscreen, so the test tells it.
    const auto contentChanged = [&] {
        QAccessibleTableModelChangeEvent changed(grid(), QAccessibleTableModelChangeEvent::ModelReset);
        table->tableInterface()->modelChange(&changed);
    };
    const auto cellName = [&](int row, int column) {
        QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
        return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
    };

    // Before any display: seven columns with no titles.
    EXPECT_EQ(headers(QAccessible::ColumnHeader),
              QStringList({"column 1", "column 2", "column 3", "column 4", "column 5", "column 6", "column 7"}));
    EXPECT_EQ(cellName(0, 2), "column 3, title row");

    // The bets: titles, three bets, the blank row and the totals.
    press("cmdbets");
    contentChanged();
    const QList<QStringList> shown = viewer()->gridTexts();
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(headers(QAccessible::ColumnHeader), shown.front());
    EXPECT_EQ(headers(QAccessible::RowHeader), QStringList({"title row", "row 1", "row 2", "row 3", "row 4", "row 5"}));
    const struct {
        int row;
        int column;
        const char* name;
    } cells[] = {
        {0, 0, "Rec Nbr"},
        {1, 2, "SMITH"},
        {4, 0, "Rec Nbr, row 4"},
        {4, 6, "Amount Bet, row 4"},
        {5, 0, "Rec Nbr, row 5"},
        {5, 5, "Total Bets"},
    };
    for (const auto& c : cells) {
        EXPECT_EQ(cellName(c.row, c.column).trimmed().toStdString(), c.name) << c.row << ", " << c.column;
    }
    for (int r = 0; r < shown.size(); ++r)
        for (int c = 0; c < shown[r].size(); ++c)
            EXPECT_FALSE(cellName(r, c).trimmed().isEmpty()) << "row " << r << " column " << c << " has no name";
    // The names are no part of what the grid shows.
    EXPECT_EQ(viewer()->gridTexts(), shown);
    EXPECT_EQ(shown[4][0], "");
}

TEST_F(ViewerAccessTest, TabWalksTheGridThenTheCommandsTheRacesAndTheSortBoxes)
{
    showViewer();
    QStringList expected = {"txtbanner", "grdfix"};
    for (const char* b : {"cmdbets", "cmdbackup", "cmdupdate", "cmdmulti", "cmdremmulti", "cmdbettor", "cmdbettorb",
                          "cmdrbettor", "cmdhorses", "cmdplayerb", "cmdprint", "cmdreturn"})
        expected << QString::fromLatin1(b);
    for (int race = 1; race <= 12; ++race) expected << QStringLiteral("optflight_%1").arg(race);
    EXPECT_EQ(test::tabWalk(viewer(), control<QWidget>("txtbanner")), expected + QStringList({"cmdsorta"}));

    // With the sort boxes shown in place of the notice.
    press("cmdbets");
    grid()->setFocus();
    test::pressSpace();
    const QStringList sortBoxes = {"chkasc", "chkdes", "chkalp", "chknum"};
    EXPECT_EQ(test::tabWalk(viewer(), control<QWidget>("txtbanner")), expected + sortBoxes);
}

TEST_F(ViewerAccessTest, ArrowsMoveTheCurrentCellAndSpaceOrEnterActAsAClickOnIt)
{
    showViewer();
    press("cmdbets");
    const QList<QStringList> shown = viewer()->gridTexts();
    grid()->setFocus();
    moveTo(0, 6);
    moveTo(2, 3);
    EXPECT_FALSE(sortShown());
    EXPECT_EQ(viewer()->gridTexts(), shown);

    struct Case {
        const char* what;
        int key;
        bool autoRepeat;
        bool clicks;
    };
    const Case cases[] = {
        {"Space", Qt::Key_Space, false, true},
        {"Return", Qt::Key_Return, false, true},
        {"the keypad's Enter", Qt::Key_Enter, false, true},
        {"a held Space", Qt::Key_Space, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A direction chosen before is forgotten by the click.
        press("cmdbets");
        grid()->setFocus();
        moveTo(0, 2);
        test::pressSpace();
        control<QCheckBox>("chkasc")->click();
        grid()->setFocus();
        test::pressKey(c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, c.autoRepeat);
        control<QCheckBox>("chkalp")->click();
        EXPECT_FALSE(sortShown());
        // With the direction forgotten nothing sorts; kept, the bettors sort.
        const QStringList unsorted = {"SMITH", "JONES", "BROWN", "", ""};
        const QStringList sorted = {"", "", "BROWN", "JONES", "SMITH"};
        EXPECT_EQ(column(2).mid(1), c.clicks ? unsorted : sorted);
    }
}

TEST_F(ViewerAccessTest, AListIsSortedAndABetRemovedWithKeysAlone)
{
    showViewer();
    test::tabTo(QStringLiteral("cmdbets"));
    test::pressSpace();
    ASSERT_EQ(viewer()->gridTexts().size(), 6);

    // The amount column's title, then descending and numeric.
    test::tabTo(QStringLiteral("grdfix"), true);
    moveTo(0, 6);
    test::pressEnter();
    ASSERT_TRUE(sortShown());
    test::tabTo(QStringLiteral("chkdes"));
    test::pressSpace();
    test::tabTo(QStringLiteral("chknum"));
    test::pressSpace();
    EXPECT_FALSE(sortShown());
    ASSERT_EQ(column(2).mid(1), (QStringList{"", "BROWN", "SMITH", "JONES", ""}));

    // BROWN's row, then "Remove Selected Bet".
    test::tabTo(QStringLiteral("grdfix"));
    moveTo(2, 0);
    test::tabTo(QStringLiteral("cmdupdate"));
    test::pressSpace();
    EXPECT_EQ(readFile(Bets3), QByteArray("2,3,1,5\r\n3,1,2,2\r\n"));
    EXPECT_EQ(readFile(Backup3), readFile(Bets3));
}

// A display of more rows than the grid shows (nearly the race's capacity)
// leaves the current cell on the last row with the rows scrolled; the title
// row stays at the top of the grid, where an assistive technology finds its
// cells and their titles, and a click on a title acts as before without
// scrolling the rows.
TEST_F(ViewerAccessTest, TheTitleRowStaysAtTheTopWhileTheRowsScroll)
{
    QByteArray many;
    for (int bet = 0; bet < 45; ++bet) many += QByteArray::number(2 + bet % 3) + ",1,1," + QByteArray::number(bet + 1) + "\r\n";
    writeFile(Bets3, many);
    showViewer();
    press("cmdbets");
    QCoreApplication::processEvents();
    QTableView* view = grid();
    const int last = view->model()->rowCount() - 1;
    ASSERT_GT(last, 45);
    ASSERT_EQ(view->currentIndex().row(), last);
    // Up and Down again bring the current cell into sight (offscreen the
    // display does not scroll it there itself).
    view->setFocus();
    test::pressKey(Qt::Key_Up);
    test::pressKey(Qt::Key_Down);
    ASSERT_EQ(view->currentIndex().row(), last);
    const int scrolled = view->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0) << "the rows did not scroll";

    const QRect gridOnScreen(view->mapToGlobal(QPoint()), view->size());
    const QRect rowsOnScreen(view->viewport()->mapToGlobal(QPoint()), view->viewport()->size());
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    const QStringList titles = viewer()->gridTexts().front();
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        SCOPED_TRACE(c);
        if (view->columnWidth(c) == 0 || titles[c].trimmed().isEmpty()) continue;
        QAccessibleInterface* title = table->tableInterface()->cellAt(0, c);
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(QAccessible::Name), titles[c]);
        EXPECT_FALSE(title->state().invisible);
        const QRect r = title->rect();
        EXPECT_TRUE(gridOnScreen.contains(r.topLeft())) << "the title is off the grid";
        EXPECT_LE(r.bottom(), rowsOnScreen.top()) << "the title is not above the rows";
        EXPECT_GE(r.top(), gridOnScreen.top());
        EXPECT_EQ(r.height(), view->visualRect(view->model()->index(last, c)).height());
        // The last row, the current one, shows below it.
        EXPECT_TRUE(rowsOnScreen.intersects(table->tableInterface()->cellAt(last, c)->rect()));
    }

    // A click on a title: the title is the current cell, the sort choice
    // shows as after a click on any cell, the grid has the focus, and the
    // rows stay where they were.
    const QRect title = view->visualRect(view->model()->index(0, 2));
    QWidget* under = view->childAt(view->viewport()->mapTo(view, title.center()));
    ASSERT_NE(under, nullptr);
    ASSERT_NE(under, view->viewport()) << "the title lies in the rows' place";
    const QPoint at = under->mapFrom(view, view->viewport()->mapTo(view, title.center()));
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, under->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(under, &event);
    }
    EXPECT_EQ(view->currentIndex(), view->model()->index(0, 2));
    EXPECT_TRUE(sortShown());
    EXPECT_EQ(QApplication::focusWidget(), view);
    EXPECT_EQ(view->verticalScrollBar()->value(), scrolled);

    // The arrows reach the title row from the first row and leave it again.
    moveTo(1, 2);
    test::pressKey(Qt::Key_Up);
    EXPECT_EQ(view->currentIndex().row(), 0);
    test::pressKey(Qt::Key_Right);
    EXPECT_EQ(view->currentIndex(), view->model()->index(0, 3));
    test::pressKey(Qt::Key_Down);
    EXPECT_EQ(view->currentIndex(), view->model()->index(1, 3));
}

TEST_F(ViewerAccessTest, TheAssistivePressAndToggleActAsClicks)
{
    showViewer();
    test::accessibleAction(control<QWidget>("cmdbets"), QAccessibleActionInterface::pressAction());
    ASSERT_EQ(viewer()->gridTexts().size(), 6);
    grid()->setFocus();
    moveTo(0, 2);
    test::pressSpace();
    test::accessibleAction(control<QWidget>("chkasc"), QAccessibleActionInterface::toggleAction());
    test::accessibleAction(control<QWidget>("chkalp"), QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(column(2).mid(1), (QStringList{"", "", "BROWN", "JONES", "SMITH"}));
    test::accessibleAction(control<QWidget>("cmdprint"), QAccessibleActionInterface::pressAction());
    ASSERT_EQ(printer().jobs(), 1);
    EXPECT_TRUE(printer().textLines(0)[0].startsWith("Rec Nbr"));
}

}  // namespace
}  // namespace qv
