/*
 * Tests the single-line text cell. A left press emits clicked whether the cell is locked or not,
 * and a right press emits nothing. A double click counts as one click and one double click, a
 * locked cell refuses typing, and setting text leaves the cursor at the start. It also checks that
 * a click handler hooked through onClick runs guarded, with its thrown error going to the
 * installed reporter rather than escaping, and that the control makers set name, caption, geometry
 * and tooltip. Events are sent synchronously with sendEvent, so each expectation holds right after
 * the call without an event loop.
 */
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "support/key_strokes.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/text_cell.h"

using namespace qv::ui;

namespace {

// Builds one mouse event at local point (5, 5), inside every cell used here, with the same button
// as trigger and as held button.
void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button)
{
    const QPointF local(5, 5);
    QMouseEvent event(type, local, w->mapToGlobal(local), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
}

void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton)
{
    mouse(w, QEvent::MouseButtonPress, button);
    mouse(w, QEvent::MouseButtonRelease, button);
}

class TextCellTest : public ::testing::Test {
protected:
    TextCellTest()
    {
        // Connected in the constructor so each test's counters start at zero and count from its
        // first event.
        QObject::connect(&cell, &TextCell::clicked, [this] { ++clicks; });
        QObject::connect(&cell, &TextCell::doubleClicked, [this] { ++doubleClicks; });
    }

    TextCell cell;
    int clicks = 0;
    int doubleClicks = 0;
};

TEST_F(TextCellTest, LeftPressClicksLockedOrNot)
{
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        // Reset on each pass, because one cell and one counter serve both the unlocked and the
        // locked pass.
        clicks = 0;
        cell.setLocked(locked);
        EXPECT_EQ(cell.locked(), locked);

        click(&cell);
        EXPECT_EQ(clicks, 1);
        click(&cell, Qt::RightButton);
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(TextCellTest, DoubleClickGivesOneClickAndOneDoubleClick)
{
    // Qt delivers a double click as press, release, double click, release.
    click(&cell);
    mouse(&cell, QEvent::MouseButtonDblClick, Qt::LeftButton);
    mouse(&cell, QEvent::MouseButtonRelease, Qt::LeftButton);

    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(TextCellTest, LockedCellTakesNoTyping)
{
    cell.setCellText("12");
    // The cursor at position 2, the end of "12", makes the typed "3" append and give "123".
    cell.setCursorPosition(2);
    qv::test::sendText(&cell, "3");
    EXPECT_EQ(cell.text(), "123");

    cell.setLocked(true);
    qv::test::sendText(&cell, "4");
    EXPECT_EQ(cell.text(), "123");
}

TEST_F(TextCellTest, CellTextShowsItsStart)
{
    cell.setCellText("A long name that does not fit");
    EXPECT_EQ(cell.text(), "A long name that does not fit");
    // A cursor at 0 means a text wider than the cell shows its beginning.
    EXPECT_EQ(cell.cursorPosition(), 0);
}

class SheetScreen : public QWidget {
public:
    SheetScreen()
    {
        txtnumber = makeTextCell(this, "txtnumber_1", "7", QRect(0, 0, 30, 20));
        txtnumber->setLocked(true);
        onClick(txtnumber, this, &SheetScreen::txtnumber_Click);
    }
    void txtnumber_Click()
    {
        ++handled;
        // The test expects this error reported once with this number and not rethrown out of the
        // click.
        throw qv::RuntimeError(qv::err::TypeMismatch);
    }
    TextCell* txtnumber;
    int handled = 0;
};

TEST(TextCellHandler, ClickRunsTheGuardedHandler)
{
    QList<int> reported;
    // Installed before the screen is built and cleared right after the click, so no later test
    // reports into this list.
    setErrorReporter([&](const qv::RuntimeError& e) { reported.append(e.number()); });
    SheetScreen screen;

    EXPECT_NO_THROW(click(screen.txtnumber));
    setErrorReporter({});

    EXPECT_EQ(screen.handled, 1);
    EXPECT_EQ(reported, QList<int>{qv::err::TypeMismatch});
}

TEST(Controls, MakersSetNameCaptionPlaceAndTooltip)
{
    QWidget parent;
    QPushButton* button = makeButton(&parent, "cmdok", "OK", QRect(10, 20, 80, 30), "Accept");
    QLabel* label = makeLabel(&parent, "lbltitle", "Title", QRect(5, 6, 200, 20));
    // The lookup below expects controlName to join the base and the number as "txtnumber_21".
    TextCell* cell = makeTextCell(&parent, controlName("txtnumber", 21), "9", QRect(40, 50, 30, 20), "Horse");

    EXPECT_EQ(parent.findChild<QPushButton*>("cmdok"), button);
    EXPECT_EQ(button->text(), "OK");
    EXPECT_EQ(button->geometry(), QRect(10, 20, 80, 30));
    EXPECT_EQ(button->toolTip(), "Accept");

    EXPECT_EQ(parent.findChild<QLabel*>("lbltitle"), label);
    EXPECT_EQ(label->text(), "Title");
    EXPECT_EQ(label->geometry(), QRect(5, 6, 200, 20));
    EXPECT_TRUE(label->toolTip().isEmpty());

    EXPECT_EQ(parent.findChild<TextCell*>("txtnumber_21"), cell);
    EXPECT_EQ(cell->text(), "9");
    EXPECT_EQ(cell->geometry(), QRect(40, 50, 30, 20));
    EXPECT_EQ(cell->toolTip(), "Horse");
}

}  // namespace
