// The keyboard and the accessible press reach what a click reaches; every
// control gets a name; the checks the screen tests use find what they look
// for.
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "support/access_checks.h"
#include "support/key_strokes.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/race_buttons.h"
#include "ui/text_cell.h"

using namespace qv::ui;

namespace {

TEST(TextCellKeys, TheKeysThatClickEachKindOfBox)
{
    using K = TextCell::ClickKeys;
    struct Case {
        const char* what;
        K keys;
        int key;
        Qt::KeyboardModifiers mods;
        bool autoRepeat;
        int clicks;
        QString typed;
    };
    const Case cases[] = {
        {"a typing box takes Enter as usual", K::None, Qt::Key_Return, Qt::NoModifier, false, 0, "5"},
        {"a cell clicks on Return", K::Enter, Qt::Key_Return, Qt::NoModifier, false, 1, "5"},
        {"a cell clicks on the keypad's Enter", K::Enter, Qt::Key_Enter, Qt::KeypadModifier, false, 1, "5"},
        {"a cell types Space", K::Enter, Qt::Key_Space, Qt::NoModifier, false, 0, "5 "},
        {"a button box clicks on Space", K::EnterOrSpace, Qt::Key_Space, Qt::NoModifier, false, 1, "5"},
        {"a button box clicks on Enter", K::EnterOrSpace, Qt::Key_Return, Qt::NoModifier, false, 1, "5"},
        {"Ctrl+Enter is no click", K::Enter, Qt::Key_Return, Qt::ControlModifier, false, 0, "5"},
        {"a held key clicks once", K::EnterOrSpace, Qt::Key_Space, Qt::NoModifier, true, 0, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextCell cell;
        cell.setText("5");
        cell.setClickKeys(c.keys);
        int clicks = 0;
        QObject::connect(&cell, &TextCell::clicked, [&] { ++clicks; });
        qv::test::sendKey(&cell, c.key, c.mods, c.autoRepeat);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(cell.text(), c.typed);
    }
}

TEST(TextCellAccess, ThePressActionClicksAndTheValueIsTheText)
{
    QWidget window;
    auto* label = new QLabel("Amount", &window);
    auto* cell = makeTextCell(&window, "txtamt", "$12.00", {0, 0, 80, 20});
    auto* other = makeTextCell(&window, "txtother", "", {0, 30, 80, 20});
    labelFor(label, cell);
    window.show();
    QApplication::setActiveWindow(&window);
    other->setFocus();
    int clicks = 0;
    QObject::connect(cell, &TextCell::clicked, [&] { clicks += cell->hasFocus() ? 1 : 100; });

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(cell);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), "Amount");
    EXPECT_EQ(iface->text(QAccessible::Value), "$12.00");
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(iface->textInterface()->text(0, 3), "$12");
    EXPECT_EQ(iface->textInterface()->characterCount(), 6);

    QAccessibleActionInterface* actions = iface->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The press focuses the box first, as the mouse does, and clicks once.
    EXPECT_EQ(clicks, 1);

    cell->setEnabled(false);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

// A press, a toggle or a click by an assistive technology on a control of
// a window that a modal box keeps the input from does nothing, as a click
// there does nothing; the box's own controls and a window the box does not
// stand over still take them, and so does the window once the box is gone.
TEST(ModalBoxes, APressBehindAnOpenBoxDoesNothing)
{
    // As the program does at its start: a control keeps the accessible form
    // it was first presented by.
    installAccessibility();
    QWidget window;
    auto* button = new QPushButton("&Import", &window);
    auto* check = new QCheckBox("Alpha", &window);
    check->move(0, 30);
    auto* cell = makeTextCell(&window, "txtcell", "", {0, 60, 80, 20});
    auto* races = new RaceButtons(&window, 6);
    races->move(0, 90);
    auto* lines = new QListWidget(&window);
    lines->addItems({"ADAMS", "BAKER"});
    lines->setGeometry(0, 150, 120, 60);
    QWidget elsewhere;
    auto* free = new QPushButton("Free", &elsewhere);
    for (QWidget* w : {&window, &elsewhere}) w->show();
    QStringList done;
    QObject::connect(button, &QPushButton::clicked, [&] { done << "button"; });
    QObject::connect(check, &QCheckBox::toggled, [&] { done << "check"; });
    QObject::connect(cell, &TextCell::clicked, [&] { done << "cell"; });
    QObject::connect(races, &RaceButtons::raceClicked, [&](int race) { done << QString("race %1").arg(race); });
    QObject::connect(free, &QPushButton::clicked, [&] { done << "free"; });
    QObject::connect(lines, &QListWidget::itemSelectionChanged, [&] { done << "line"; });

    using Access = QAccessibleActionInterface;
    const auto act = [](QWidget* w, const QString& action) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        ASSERT_TRUE(iface->actionInterface()->actionNames().contains(action)) << action.toStdString();
        iface->actionInterface()->doAction(action);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // A line of a list is toggled through the list's item, as a client
    // selects it.
    const auto toggleLine = [&](int row) {
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(lines);
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->tableInterface(), nullptr);
        QAccessibleInterface* line = list->tableInterface()->cellAt(row, 0);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line->actionInterface(), nullptr);
        line->actionInterface()->doAction(Access::toggleAction());
        QCoreApplication::processEvents();
    };
    const auto actOnAll = [&] {
        act(button, Access::pressAction());
        act(check, Access::toggleAction());
        act(cell, Access::pressAction());
        act(races->button(3), Access::toggleAction());
        lines->clearSelection();
        done.removeAll("line");
        toggleLine(1);
    };

    struct Case {
        const char* what;
        Qt::WindowModality modality;
        QWidget* over;  // the box's parent
        QStringList behind;
    };
    const std::vector<Case> cases = {
        {"a box over the program", Qt::ApplicationModal, nullptr, {}},
        {"a box over the window", Qt::WindowModal, &window, {"free"}},
        {"a box over another window", Qt::WindowModal, &elsewhere,
         {"button", "check", "cell", "race 3", "line"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        races->clearSelection();
        check->setChecked(false);
        QDialog box(c.over);
        box.setWindowModality(c.modality);
        auto* ok = new QPushButton("OK", &box);
        QObject::connect(ok, &QPushButton::clicked, [&] { done << "box"; });
        box.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeModalWidget(), &box);
        done.clear();

        actOnAll();
        if (c.over != &elsewhere) act(free, Access::pressAction());
        EXPECT_EQ(done, c.behind);
        EXPECT_EQ(races->selected(), c.over == &elsewhere ? 3 : 0);
        // The box's own button takes the press.
        done.clear();
        act(ok, Access::pressAction());
        EXPECT_EQ(done, QStringList{"box"});
        box.hide();
    }

    // No box: every press acts again.
    races->clearSelection();
    check->setChecked(false);
    done.clear();
    actOnAll();
    EXPECT_EQ(done, (QStringList{"button", "check", "cell", "race 3", "line"}));
    EXPECT_TRUE(lines->item(1)->isSelected());
}

// What an assistive technology's edits (AT-SPI EditableText: set the
// contents, insert, delete) do to a text cell: each is typed into the box,
// key by key, so the box and its screen take it as typing.
class TextCellEditing : public ::testing::Test {
protected:
    // Keeps the key presses the box gets and the texts it reports as edited.
    class Keys : public QObject {
    public:
        QStringList pressed;

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress) {
                const auto* key = static_cast<QKeyEvent*>(event);
                pressed << (key->key() == Qt::Key_Delete ? QStringLiteral("Delete") : key->text());
            }
            return false;
        }
    };

    void SetUp() override
    {
        cell = makeTextCell(&window, "txthorse_1", "ABCDEF", {0, 0, 120, 20});
        other = makeTextCell(&window, "txtother", "", {0, 30, 120, 20});
        cell->installEventFilter(&keys);
        QObject::connect(cell, &TextCell::textEdited, [this](const QString& t) { edited << t; });
        window.show();
        QApplication::setActiveWindow(&window);
        other->setFocus();
        iface = QAccessible::queryAccessibleInterface(cell);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->editableTextInterface(), nullptr);
    }

    QWidget window;
    TextCell* cell = nullptr;
    TextCell* other = nullptr;
    QAccessibleInterface* iface = nullptr;
    Keys keys;
    QStringList edited;
};

TEST_F(TextCellEditing, EachEditIsTypedIntoTheBox)
{
    using Edit = std::function<void(QAccessibleInterface*)>;
    struct Case {
        const char* what;
        Edit edit;
        QString text;
        QStringList keys;
    };
    const Case cases[] = {
        {"the contents set, as the AT-SPI bridge sets them",
         [](QAccessibleInterface* i) { i->editableTextInterface()->replaceText(0, 6, "Bo"); },
         "Bo",
         {"Delete", "B", "o"}},
        {"the value set", [](QAccessibleInterface* i) { i->setText(QAccessible::Value, "xy"); }, "xy",
         {"Delete", "x", "y"}},
        {"text inserted in the middle", [](QAccessibleInterface* i) { i->editableTextInterface()->insertText(2, "12"); },
         "AB12CDEF",
         {"1", "2"}},
        {"text deleted", [](QAccessibleInterface* i) { i->editableTextInterface()->deleteText(1, 3); }, "ADEF",
         {"Delete"}},
        {"a range replaced", [](QAccessibleInterface* i) { i->editableTextInterface()->replaceText(4, 6, "Z"); },
         "ABCDZ",
         {"Delete", "Z"}},
        {"offsets past the text held to it",
         [](QAccessibleInterface* i) { i->editableTextInterface()->replaceText(3, 99, "!"); },
         "ABC!",
         {"Delete", "!"}},
        {"a line end and a tab are no typing",
         [](QAccessibleInterface* i) { i->editableTextInterface()->insertText(6, "g\r\n\th"); },
         "ABCDEFgh",
         {"g", "h"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cell->setCellText("ABCDEF");
        other->setFocus();
        keys.pressed.clear();
        edited.clear();

        c.edit(iface);

        EXPECT_EQ(cell->text(), c.text);
        EXPECT_EQ(iface->text(QAccessible::Value), c.text);
        EXPECT_EQ(keys.pressed, c.keys);
        // Typing reports each change as an edit; the box has the focus it
        // takes to be typed in.
        ASSERT_FALSE(edited.isEmpty());
        EXPECT_EQ(edited.back(), c.text);
        EXPECT_TRUE(cell->hasFocus());
    }
}

// A locked or disabled box offers no editable text, so a client's edit
// fails instead of being answered done; an edit that comes all the same (the
// value set, as the bridge does for a text it cannot edit, or a client that
// asked before the box was locked) is refused. Unlocked, it takes edits
// again.
TEST_F(TextCellEditing, ALockedOrDisabledBoxOffersNoEditAndTakesNone)
{
    QAccessibleEditableTextInterface* asked = iface->editableTextInterface();
    ASSERT_NE(asked, nullptr);
    const struct {
        const char* what;
        bool locked;
        bool enabled;
    } boxes[] = {{"locked", true, true}, {"disabled", false, false}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.what);
        cell->setCellText("ABCDEF");
        cell->setLocked(b.locked);
        cell->setEnabled(b.enabled);
        other->setFocus();
        keys.pressed.clear();
        edited.clear();

        EXPECT_EQ(iface->editableTextInterface(), nullptr);
        EXPECT_TRUE(iface->state().readOnly);
        EXPECT_FALSE(iface->state().editable);
        asked->replaceText(0, 6, "Bo");
        asked->insertText(0, "x");
        asked->deleteText(0, 2);
        iface->setText(QAccessible::Value, "y");

        EXPECT_EQ(cell->text(), "ABCDEF");
        EXPECT_EQ(keys.pressed, QStringList());
        EXPECT_EQ(edited, QStringList());
        EXPECT_TRUE(other->hasFocus());

        cell->setLocked(false);
        cell->setEnabled(true);
        EXPECT_NE(iface->editableTextInterface(), nullptr);
        EXPECT_TRUE(iface->state().editable);
        iface->editableTextInterface()->replaceText(0, 6, "Bo");
        EXPECT_EQ(cell->text(), "Bo");
    }
}

TEST(ControlNames, CellsAndBoxesAreNamedAsTheyAreSet)
{
    QWidget window;
    auto* cell = makeTextCell(&window, "txtwin_4", "", {0, 0, 40, 20});
    nameCell(cell, "$WIN", "post 4");
    EXPECT_EQ(qv::test::accessibleName(cell), "$WIN, post 4");
    auto* check = new QCheckBox(&window);
    check->setObjectName("Check1");
    EXPECT_EQ(qv::test::unnamedControls(&window), QStringList{"Check1"});
    nameFor(check, "Check1");
    EXPECT_EQ(qv::test::accessibleName(check), "Check1");
    EXPECT_TRUE(qv::test::unnamedControls(&window).isEmpty());
}

// A list or grid titled by a label is named by the caption as it reads,
// trimmed, also after the caption changes; a name of its own comes first.
// A box reads its buddy label itself and keeps no name of its own.
TEST(ControlNames, ListsAndGridsAreNamedByTheirLabelsCaptionAsItReads)
{
    installAccessibility();
    QWidget window;
    QStandardItemModel lines(3, 1);
    struct Case {
        const char* what;
        QAbstractItemView* view;
    } cases[] = {
        {"list widget", new QListWidget(&window)},
        {"list view", new QListView(&window)},
        {"table view", new QTableView(&window)},
    };
    static_cast<QListView*>(cases[1].view)->setModel(&lines);
    static_cast<QTableView*>(cases[2].view)->setModel(&lines);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* label = new QLabel("  Select a Horse", &window);
        labelFor(label, c.view);
        EXPECT_EQ(label->buddy(), c.view);
        EXPECT_EQ(qv::test::accessibleName(c.view), "Select a Horse");
        label->setText("WINNING BETTORS");
        EXPECT_EQ(qv::test::accessibleName(c.view), "WINNING BETTORS");
        nameFor(c.view, "Winners");
        EXPECT_EQ(qv::test::accessibleName(c.view), "Winners");
    }
    auto* label = new QLabel("  PRIOR BETS", &window);
    auto* box = makeTextCell(&window, "txtbox", "", {0, 0, 40, 20});
    labelFor(label, box);
    EXPECT_EQ(label->buddy(), box);
    EXPECT_TRUE(box->accessibleName().isEmpty());
}

// A blank cell of a grid is announced by its column's title and its row; a
// cell that shows a text, by the text.
TEST(ControlNames, ABlankGridCellIsNamedByItsColumnAndRow)
{
    installAccessibility();
    QTableWidget grid(2, 2);
    grid.setHorizontalHeaderLabels({"Btr #", "Amount"});
    grid.setItem(1, 0, new QTableWidgetItem("7"));
    grid.setItem(1, 1, new QTableWidgetItem(" "));
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
    ASSERT_NE(table, nullptr);
    const auto name = [&](int row, int column) { return table->cellAt(row, column)->text(QAccessible::Name); };
    EXPECT_EQ(name(0, 0), "Btr #, row 1");
    EXPECT_EQ(name(1, 0), "7");
    EXPECT_EQ(name(1, 1), "Amount, row 2");
}

// A window whose button holds the keys while a list and a grid make a line
// current, as a display filling a grid or a paid line taken out does.
class FocusAnnounced : public testing::Test {
protected:
    void SetUp() override
    {
        installAccessibility();
        button = makeButton(&window, "cmddisplay", "Display", {0, 0, 80, 20});
        list = new QListWidget(&window);
        list->setGeometry(0, 30, 100, 80);
        list->addItems({"A", "B", "C"});
        grid = new QTableWidget(3, 2, &window);
        grid->setGeometry(0, 120, 200, 120);
        window.show();
        QApplication::setActiveWindow(&window);
        button->setFocus();
        list->setCurrentRow(1);
        grid->setCurrentCell(2, 1);
        ASSERT_TRUE(button->hasFocus());
    }

    static QAccessibleInterface* form(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    QAccessibleInterface* line(int row) const { return form(list)->tableInterface()->cellAt(row, 0); }
    QAccessibleInterface* cell(int row, int column) const { return form(grid)->tableInterface()->cellAt(row, column); }
    // The items of a view that report the focus.
    static int focusedItems(QAccessibleInterface* view)
    {
        int focused = 0;
        for (int i = 0; i < view->childCount(); ++i) focused += view->child(i)->state().focused ? 1 : 0;
        return focused;
    }

    QWidget window;
    QPushButton* button = nullptr;
    QListWidget* list = nullptr;
    QTableWidget* grid = nullptr;
};

// A focus event goes out for the control that holds the keys, or a line of
// the list or grid that holds them; not for a line of another, nor for a
// control that gave the focus up. Other events go out as they come.
TEST_F(FocusAnnounced, OnlyWhatHoldsTheKeysIsAnnouncedFocused)
{
    const auto told = [](QObject* object, int child, QAccessible::Event type = QAccessible::Focus) {
        QAccessibleEvent event(object, type);
        if (child >= 0) event.setChild(child);
        return toldToClients(&event);
    };
    const int lineIndex = form(list)->indexOfChild(line(1));
    const int cellIndex = form(grid)->indexOfChild(cell(2, 1));
    const struct {
        const char* what;
        QWidget* holder;
        bool button, lineOfList, list, cellOfGrid, nameOfList;
    } cases[] = {
        {"the button holds the keys", button, true, false, false, false, true},
        {"the list holds the keys", list, false, true, true, false, true},
        {"the grid holds the keys", grid, false, false, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.holder->setFocus();
        ASSERT_TRUE(c.holder->hasFocus());
        EXPECT_EQ(told(button, -1), c.button);
        EXPECT_EQ(told(list, lineIndex), c.lineOfList);
        EXPECT_EQ(told(list, -1), c.list);
        EXPECT_EQ(told(grid, cellIndex), c.cellOfGrid);
        EXPECT_EQ(told(list, -1, QAccessible::NameChanged), c.nameOfList);
    }
}

// The current line of a list or cell of a grid reports the focus while its
// view holds the keys, and only then; the items are the same objects each
// time they are asked for, children of their view.
TEST_F(FocusAnnounced, AnItemIsFocusedOnlyWhileItsViewHoldsTheKeys)
{
    QAccessibleInterface* lists = form(list);
    QAccessibleInterface* grids = form(grid);
    EXPECT_EQ(focusedItems(lists), 0);
    EXPECT_EQ(focusedItems(grids), 0);
    EXPECT_EQ(lists->focusChild(), nullptr);
    EXPECT_TRUE(line(1)->state().focusable);

    list->setFocus();
    EXPECT_TRUE(line(1)->state().focused);
    EXPECT_EQ(focusedItems(lists), 1);
    EXPECT_EQ(lists->focusChild(), line(1));
    EXPECT_EQ(focusedItems(grids), 0);

    grid->setFocus();
    EXPECT_TRUE(cell(2, 1)->state().focused);
    EXPECT_EQ(focusedItems(grids), 1);
    EXPECT_EQ(focusedItems(lists), 0);

    for (QAccessibleInterface* item : {line(1), cell(2, 1)}) {
        QAccessibleInterface* view = item->parent();
        ASSERT_NE(view, nullptr);
        const int index = view->indexOfChild(item);
        EXPECT_EQ(view->child(index), item);
        ASSERT_NE(item->tableCellInterface(), nullptr);
        EXPECT_EQ(item->tableCellInterface()->table(), view);
    }
    EXPECT_EQ(line(2)->text(QAccessible::Name), "C");
}

TEST(KeyActions, TheKeysGivenActOnceAndOtherKeysGoOnToTheControl)
{
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        bool autoRepeat;
        int actions;
        QString typed;
    };
    const Case cases[] = {
        {"a key given acts instead of typing", Qt::Key_Space, Qt::NoModifier, false, 1, "5"},
        {"the keypad's Enter is Enter", Qt::Key_Enter, Qt::KeypadModifier, false, 1, "5"},
        {"a key held down acts once", Qt::Key_Space, Qt::NoModifier, true, 0, "5"},
        {"with Ctrl the key is the control's", Qt::Key_Enter, Qt::ControlModifier, false, 0, "5"},
        {"another key is the control's", Qt::Key_A, Qt::NoModifier, false, 0, "5a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box("5");
        int actions = 0;
        onKeys(&box, {Qt::Key_Space, Qt::Key_Enter}, [&] { ++actions; });
        qv::test::sendKey(&box, c.key, c.mods, c.autoRepeat);
        EXPECT_EQ(actions, c.actions);
        EXPECT_EQ(box.text(), c.typed);
    }
}

class GridRowsTest : public ::testing::Test {
protected:
    GridRowsTest()
    {
        for (int r = 0; r < 3; ++r) {
            QList<QWidget*> row;
            for (int c = 0; c < (r == 1 ? 2 : 3); ++c)
                row << (cells[r][c] = makeTextCell(&window, controlName("txt", r * 3 + c), "12",
                                                   {c * 50, r * 25, 45, 20}));
            rows << row;
        }
        linkGridRows(rows);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QWidget* focusAfter(QWidget* from, int k)
    {
        from->setFocus();
        qv::test::sendKey(from, k);
        return QApplication::focusWidget();
    }

    QWidget window;
    TextCell* cells[3][3] = {};
    QList<QList<QWidget*>> rows;
};

TEST_F(GridRowsTest, UpAndDownMoveWithinTheColumn)
{
    struct Case {
        int row, column, key;
        int toRow, toColumn;
    };
    const Case cases[] = {
        {0, 0, Qt::Key_Down, 1, 0}, {1, 0, Qt::Key_Down, 2, 0}, {2, 1, Qt::Key_Up, 1, 1},
        {0, 0, Qt::Key_Up, 0, 0},   {2, 2, Qt::Key_Down, 2, 2},
        // The middle row has no third box: the move passes over it.
        {0, 2, Qt::Key_Down, 2, 2}, {2, 2, Qt::Key_Up, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column << " key " << c.key);
        EXPECT_EQ(focusAfter(cells[c.row][c.column], c.key), cells[c.toRow][c.toColumn]);
    }
}

TEST_F(GridRowsTest, HiddenOrDisabledBoxesArePassedOverAndLeftRightMoveTheCaret)
{
    cells[1][0]->setEnabled(false);
    EXPECT_EQ(focusAfter(cells[0][0], Qt::Key_Down), cells[2][0]);
    cells[1][1]->hide();
    EXPECT_EQ(focusAfter(cells[2][1], Qt::Key_Up), cells[0][1]);

    cells[0][0]->setFocus();
    cells[0][0]->setCursorPosition(0);
    qv::test::sendKey(cells[0][0], Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), cells[0][0]);
    EXPECT_EQ(cells[0][0]->cursorPosition(), 1);
}

// A grid of three rows between two buttons: its first column locked (as the
// bet sheet's numbers and names are), the other two taking typing and being
// the cells Tab may stop at, row by row.
class OneStopGridTest : public ::testing::Test {
protected:
    OneStopGridTest()
    {
        before = makeButton(&window, "before", "Before", {200, 0, 60, 20});
        QList<QWidget*> order{before};
        QList<QWidget*> stops;
        for (int r = 0; r < 3; ++r) {
            QList<QWidget*> row;
            for (int c = 0; c < 3; ++c) {
                TextCell* cell = makeTextCell(&window, controlName("txt", r * 3 + c), "12", {c * 50, r * 25, 45, 20});
                cell->setLocked(c == 0);
                cells[r][c] = cell;
                row << cell;
                if (c > 0) stops << cell;
            }
            rows << row;
            order << row;
        }
        after = makeButton(&window, "after", "After", {200, 30, 60, 20});
        tabChain(order << after);
        linkGridAsOneStop(rows, stops);
        window.show();
        QApplication::setActiveWindow(&window);
    }

    QString walk() { return QString::fromStdString(qv::test::joined(qv::test::tabWalk(&window, before))); }
    static QString focusName() { return qv::test::focusedName(); }

    QWidget window;
    QWidget* before = nullptr;
    QWidget* after = nullptr;
    TextCell* cells[3][3] = {};
    QList<QList<QWidget*>> rows;
};

TEST_F(OneStopGridTest, TabStopsAtTheCurrentCellOnlyAndLeavesFromAnyCell)
{
    // At first the first cell that may be a stop.
    EXPECT_EQ(qv::test::tabWalk(&window, before), (QStringList{"before", "txt_1", "after"}));
    before->setFocus();
    qv::test::pressTab();
    EXPECT_EQ(focusName(), "txt_1");
    qv::test::pressTab();
    EXPECT_EQ(focusName(), "after");
    qv::test::pressBacktab();
    EXPECT_EQ(focusName(), "txt_1");

    // The arrows make the cell they reach current; Tab leaves from it and
    // comes back to it from either side.
    qv::test::pressKey(Qt::Key_Down);
    qv::test::pressKey(Qt::Key_Right);
    EXPECT_EQ(focusName(), "txt_5");
    EXPECT_EQ(qv::test::tabWalk(&window, before), (QStringList{"before", "txt_5", "after"}));
    qv::test::pressBacktab();
    EXPECT_EQ(focusName(), "before");
    qv::test::pressTab();
    EXPECT_EQ(focusName(), "txt_5");

    // A locked cell is read by the arrows and never current: Tab and
    // Shift+Tab leave the grid from it, and come back to the last stop.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        cells[1][2]->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 2; ++i) qv::test::pressKey(Qt::Key_Left);
        EXPECT_EQ(focusName(), "txt_3");
        back ? qv::test::pressBacktab() : qv::test::pressTab();
        EXPECT_EQ(focusName(), back ? "before" : "after");
        back ? qv::test::pressTab() : qv::test::pressBacktab();
        EXPECT_EQ(focusName(), "txt_4");
    }

    // A click (the focus a mouse press gives) makes its cell current.
    cells[2][2]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(qv::test::tabWalk(&window, before), (QStringList{"before", "txt_8", "after"}));

    // A current cell hidden or disabled gives the stop to the first that
    // can take it, and takes it back when it shows again.
    cells[0][1]->hide();
    cells[2][2]->setEnabled(false);
    EXPECT_EQ(qv::test::tabWalk(&window, before), (QStringList{"before", "txt_2", "after"}));
    cells[2][2]->setEnabled(true);
    EXPECT_EQ(qv::test::tabWalk(&window, before), (QStringList{"before", "txt_8", "after"}));
}

TEST_F(OneStopGridTest, TheArrowsMoveWithinTheGridAndLeftRightFromTheEdgeOfTheText)
{
    struct Case {
        const char* what;
        int row, column;
        int caret;  // -1: the whole text selected, as Tab and the arrows leave it
        int key;
        const char* to;
    };
    const Case cases[] = {
        {"Down", 0, 1, 1, Qt::Key_Down, "txt_4"},
        {"Up", 2, 2, 1, Qt::Key_Up, "txt_5"},
        {"Down to a locked cell", 0, 0, 1, Qt::Key_Down, "txt_3"},
        {"Up from the first row", 0, 2, 1, Qt::Key_Up, "txt_2"},
        {"Right from a locked cell, its caret anywhere", 1, 0, 0, Qt::Key_Right, "txt_4"},
        {"Right with the caret at the end", 1, 1, 2, Qt::Key_Right, "txt_5"},
        {"Right with the whole text selected", 1, 1, -1, Qt::Key_Right, "txt_5"},
        {"Right with the caret inside", 1, 1, 1, Qt::Key_Right, "txt_4"},
        {"Left with the caret at the start", 1, 2, 0, Qt::Key_Left, "txt_4"},
        {"Left with the whole text selected", 1, 2, -1, Qt::Key_Left, "txt_4"},
        {"Left with the caret at the end", 1, 2, 2, Qt::Key_Left, "txt_5"},
        {"Right at the end of the row", 1, 2, 2, Qt::Key_Right, "txt_5"},
        {"Left at the start of the row", 1, 0, 0, Qt::Key_Left, "txt_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextCell* from = cells[c.row][c.column];
        from->setFocus(Qt::TabFocusReason);
        if (c.caret >= 0) from->setCursorPosition(c.caret);
        qv::test::sendKey(from, c.key);
        EXPECT_EQ(focusName(), c.to);
        if (focusName() == from->objectName() && c.key == Qt::Key_Right && c.caret >= 0 && c.column > 0) {
            EXPECT_EQ(from->cursorPosition(), std::min(c.caret + 1, 2));  // the caret moved
        }
    }

    // Hidden and disabled cells are passed over.
    cells[1][1]->hide();
    cells[1][2]->setEnabled(false);
    cells[0][1]->setFocus(Qt::TabFocusReason);
    qv::test::pressKey(Qt::Key_Down);
    EXPECT_EQ(focusName(), "txt_7");
    cells[1][0]->setFocus(Qt::TabFocusReason);
    qv::test::pressKey(Qt::Key_Right);
    EXPECT_EQ(focusName(), "txt_3");
    // With Shift the arrows select in the box, as they always do.
    cells[0][1]->setFocus(Qt::TabFocusReason);
    cells[0][1]->setCursorPosition(2);
    qv::test::pressKey(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(focusName(), "txt_1");
    EXPECT_EQ(cells[0][1]->selectedText(), "2");
}

TEST(TabChain, TabWalksTheChainGiven)
{
    QWidget window;
    auto* a = makeButton(&window, "a", "A", {0, 0, 40, 20});
    auto* b = makeButton(&window, "b", "B", {0, 30, 40, 20});
    auto* c = makeTextCell(&window, "c", "", {0, 60, 40, 20});
    tabChain({c, a, b});
    EXPECT_EQ(qv::test::tabWalk(&window, c), (QStringList{"c", "a", "b"}));
}

TEST(RaceButtonsAccess, AnnouncedAsOneGroupOfOptionButtons)
{
    RaceButtons races;
    for (int race = 1; race <= RaceButtons::Count; ++race) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(races.button(race));
        EXPECT_EQ(iface->role(), QAccessible::RadioButton) << race;
        EXPECT_TRUE(races.button(race)->autoExclusive());
    }
    races.select(4);
    races.clearSelection();
    EXPECT_EQ(races.selected(), 0);
    EXPECT_TRUE(races.button(4)->autoExclusive());
}

// The race buttons stand in a group announced by the caption that titles
// it: a label over it, the box it stands in, or a caption kept unseen.
TEST(RaceButtonsAccess, TheGroupIsNamedByItsCaption)
{
    installAccessibility();
    QWidget window;
    auto* box = new QGroupBox("Race", &window);
    auto* inBox = new RaceButtons(box, 1);
    auto* labelled = new RaceButtons(&window, 1);
    labelFor(new QLabel(" RACE ", &window), labelled);
    auto* unseen = new RaceButtons(&window, 12);
    nameFor(unseen, "Race");
    auto* untitled = new RaceButtons(&window, 12);
    const struct {
        const char* what;
        RaceButtons* races;
        const char* name;
    } cases[] = {{"in a box", inBox, "Race"},
                 {"under a label", labelled, "RACE"},
                 {"named", unseen, "Race"},
                 {"untitled", untitled, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QAccessibleInterface* group = QAccessible::queryAccessibleInterface(c.races);
        EXPECT_EQ(group->role(), QAccessible::Grouping);
        EXPECT_EQ(group->text(QAccessible::Name), c.name);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(c.races->button(1))->parent(), group);
    }
}

TEST(CutCaptions, CaptionsWiderThanTheirRoomAreFound)
{
    QWidget window;
    window.resize(600, 300);
    makeButton(&window, "cmdnarrow", "Change to This Bet Amount", {0, 0, 60, 25});
    makeButton(&window, "cmdwide", "Change to This Bet Amount", {0, 30, 300, 25});
    makeLabel(&window, "lblnarrow", "DOWNLOAD HORSES", {0, 60, 30, 20});
    makeTextCell(&window, "txtnarrow", "$12345678.00", {0, 90, 30, 20});
    auto* unseen = new QCheckBox("Check1", &window);
    unseen->setObjectName("Check1");
    unseen->setGeometry(0, 120, 10, 20);
    auto* view = new QTableView(&window);
    view->setObjectName("grid");
    view->setGeometry(0, 150, 500, 120);
    QStandardItemModel model(2, 2);
    model.setHorizontalHeaderLabels({"Rec #", "Amount Bet"});
    view->setModel(&model);
    view->horizontalHeader()->resizeSection(0, 10);
    view->horizontalHeader()->resizeSection(1, 300);
    // A grid of titles in its first row, in bold: one column a whole pixel
    // narrower than its title's exact width (which a width in whole pixels
    // per text can round down), one wider.
    auto* titles = new QTableView(&window);
    titles->setObjectName("titles");
    titles->setGeometry(0, 280, 500, 60);
    titles->horizontalHeader()->hide();
    titles->setWordWrap(false);
    QStandardItemModel titleModel(1, 2);
    QFont bold = titles->font();
    bold.setBold(true);
    const QStringList titleTexts = {"Rec Nbr", "Horse Name"};
    for (int c = 0; c < titleTexts.size(); ++c) {
        auto* item = new QStandardItem(titleTexts[c]);
        item->setFont(bold);
        titleModel.setItem(0, c, item);
    }
    titles->setModel(&titleModel);
    const int textMargins = 2 * (titles->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, titles) + 1);
    const qreal exact = QFontMetricsF(bold).horizontalAdvance("Rec Nbr");
    titles->setColumnWidth(0, int(std::ceil(exact)) - 1 + textMargins + 1);
    titles->setColumnWidth(1, 300);
    window.show();

    const QStringList cut = qv::test::cutCaptions(&window, {"Check1"});
    EXPECT_TRUE(cut.contains("cmdnarrow: Change to This Bet Amount"));
    EXPECT_TRUE(cut.contains("lblnarrow: DOWNLOAD HORSES"));
    EXPECT_TRUE(cut.contains("txtnarrow: $12345678.00"));
    EXPECT_TRUE(cut.contains(QString("%1: Rec #").arg(view->horizontalHeader()->objectName().isEmpty()
                                                         ? "QHeaderView"
                                                         : view->horizontalHeader()->objectName())));
    EXPECT_TRUE(cut.contains("titles: Rec Nbr"));
    for (const QString& entry : cut) {
        EXPECT_FALSE(entry.startsWith("cmdwide")) << entry.toStdString();
        EXPECT_FALSE(entry.contains("Horse Name")) << entry.toStdString();
        EXPECT_FALSE(entry.startsWith("Check1")) << entry.toStdString();
        EXPECT_FALSE(entry.contains("Amount Bet")) << entry.toStdString();
    }
}

}  // namespace
