#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/errors.h"
#include "support/key_strokes.h"
#include "ui/guard.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"

using namespace qv::ui;

namespace {

class RaceButtonsTest : public ::testing::Test {
protected:
    RaceButtonsTest()
    {
        QObject::connect(&races, &RaceButtons::raceClicked, [this](int race) { clicked.append(race); });
    }

    RaceButtons races;
    QList<int> clicked;
};

TEST_F(RaceButtonsTest, ButtonsAreNamedAndCaptionedByRace)
{
    for (int race = 1; race <= RaceButtons::Count; ++race) {
        SCOPED_TRACE(race);
        QRadioButton* b = races.button(race);
        EXPECT_EQ(b->objectName(), QString("optrace_%1").arg(race));
        EXPECT_EQ(b->text(), QString::number(race));
        EXPECT_EQ(races.findChild<QRadioButton*>(b->objectName()), b);
        EXPECT_FALSE(b->isChecked());
    }
    EXPECT_EQ(races.selected(), 0);
}

TEST(RaceButtonsLayout, ButtonsFillRowsOfTheGivenColumns)
{
    RaceButtons races(nullptr, 5);
    auto* grid = qobject_cast<QGridLayout*>(races.layout());
    ASSERT_NE(grid, nullptr);
    struct Case {
        int race, row, column;
    };
    for (const Case c : {Case{1, 0, 0}, Case{5, 0, 4}, Case{6, 1, 0}, Case{12, 2, 1}}) {
        SCOPED_TRACE(c.race);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(races.button(c.race)), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(column, c.column);
    }
}

TEST_F(RaceButtonsTest, SelectFromCodeRunsTheActionOnlyWhenTheSelectionChanges)
{
    races.select(3);
    races.select(3);
    races.select(7);

    EXPECT_EQ(clicked, (QList<int>{3, 7}));
    EXPECT_EQ(races.selected(), 7);
    EXPECT_TRUE(races.button(7)->isChecked());
    EXPECT_FALSE(races.button(3)->isChecked());
}

TEST_F(RaceButtonsTest, UserClickRunsTheAction)
{
    races.button(4)->click();
    races.button(12)->click();
    races.button(12)->click();  // a click on the selected race still reports

    EXPECT_EQ(clicked, (QList<int>{4, 12, 12}));
    EXPECT_EQ(races.selected(), 12);
    EXPECT_FALSE(races.button(4)->isChecked());
}

// However the user changes the selection, the action runs once for the race
// now selected, so the screen never shows one race and acts on another.
TEST(RaceButtonsWays, EveryWayOfChangingTheSelectionRunsTheAction)
{
    using Access = QAccessibleActionInterface;
    auto accessibleAction = [](QAbstractButton* b, const QString& action) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
        ASSERT_NE(iface, nullptr);
        ASSERT_NE(iface->actionInterface(), nullptr);
        iface->actionInterface()->doAction(action);
    };
    struct Case {
        const char* name;
        std::function<void(RaceButtons&)> act;
        QList<int> reported;
        int selected;
    };
    const std::vector<Case> cases = {
        {"mouse click", [](RaceButtons& r) { r.button(3)->click(); }, {3}, 3},
        {"checked from code", [](RaceButtons& r) { r.button(3)->setChecked(true); }, {3}, 3},
        {"assistive toggle", [&](RaceButtons& r) { accessibleAction(r.button(3), Access::toggleAction()); }, {3}, 3},
        {"assistive press", [&](RaceButtons& r) { accessibleAction(r.button(3), Access::pressAction()); }, {3}, 3},
        {"arrow key", [&](RaceButtons& r) { qv::test::sendKey(r.button(2), Qt::Key_Right); }, {3}, 3},
        {"space bar", [&](RaceButtons& r) { r.button(3)->setFocus(); qv::test::sendKey(r.button(3), Qt::Key_Space); }, {3}, 3},
        // Space on the race selected selects nothing new: no action.
        {"space bar on the selected race", [&](RaceButtons& r) { qv::test::sendKey(r.button(2), Qt::Key_Space); }, {}, 2},
        // What does not change the selection runs nothing, except a click.
        {"selected race checked again", [](RaceButtons& r) { r.button(2)->setChecked(true); }, {}, 2},
        {"assistive toggle of the selected race",
         [&](RaceButtons& r) { accessibleAction(r.button(2), Access::toggleAction()); }, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaceButtons races;
        races.show();
        races.activateWindow();
        races.select(2);
        races.button(2)->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), races.button(2));

        QList<int> clicked;
        QObject::connect(&races, &RaceButtons::raceClicked, [&](int race) { clicked.append(race); });
        c.act(races);
        // An assistive press clicks a moment later, as a press on screen does.
        QElapsedTimer waited;
        waited.start();
        while (clicked.size() < c.reported.size() && waited.elapsed() < 2000) QCoreApplication::processEvents();
        QCoreApplication::processEvents();

        EXPECT_EQ(clicked, c.reported);
        EXPECT_EQ(races.selected(), c.selected);
    }
}

// The group between two buttons, as on a screen: Tab and Shift+Tab stop at
// the group once, on its checked button.
class RaceButtonsTab : public ::testing::Test {
protected:
    RaceButtonsTab()
    {
        before->setObjectName("before");
        after->setObjectName("after");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(races);
        layout->addWidget(after);
        QObject::connect(races, &RaceButtons::raceClicked, [this](int race) { clicked.append(race); });
        qv::test::activate(&window);
    }

    QWidget window;
    QPushButton* before = new QPushButton("before", &window);
    RaceButtons* races = new RaceButtons(&window, 6);
    QPushButton* after = new QPushButton("after", &window);
    QList<int> clicked;
};

TEST_F(RaceButtonsTab, TabEntersTheGroupAtTheCheckedButtonAndTheNextTabLeavesIt)
{
    struct Case {
        const char* what;
        std::function<void(RaceButtons&)> before;  // what happened in the group earlier
        bool back;                                 // Shift+Tab from "after", else Tab from "before"
        const char* entered;
    };
    const std::vector<Case> cases = {
        {"forward", [](RaceButtons& r) { r.select(7); }, false, "optrace_7"},
        {"backward", [](RaceButtons& r) { r.select(7); }, true, "optrace_7"},
        // The button the mouse last focused is not where the group is entered.
        {"after another button had the focus",
         [](RaceButtons& r) {
             r.button(4)->click();
             r.button(4)->setFocus(Qt::MouseFocusReason);
             r.select(9);
         },
         true, "optrace_9"},
        {"none checked, forward", [](RaceButtons&) {}, false, "optrace_1"},
        {"none checked, backward", [](RaceButtons&) {}, true, "optrace_1"},
        {"selection cleared",
         [](RaceButtons& r) {
             r.select(5);
             r.clearSelection();
         },
         true, "optrace_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        races->clearSelection();
        c.before(*races);
        QWidget* from = c.back ? after : before;
        QWidget* beyond = c.back ? before : after;
        from->setFocus(Qt::OtherFocusReason);
        clicked.clear();

        c.back ? qv::test::pressBacktab() : qv::test::pressTab();
        EXPECT_EQ(qv::test::focusedName(), c.entered);
        c.back ? qv::test::pressBacktab() : qv::test::pressTab();
        EXPECT_EQ(qv::test::focused(), beyond);
        EXPECT_TRUE(clicked.isEmpty()) << "Tab selected a race";
    }
}

// Arrows move within the group as they always have; from wherever the focus
// stands in the group, one Tab or Shift+Tab leaves it.
TEST_F(RaceButtonsTab, ArrowsMoveWithinTheGroupAndTabLeavesFromAnyButton)
{
    races->select(2);
    before->setFocus(Qt::OtherFocusReason);
    qv::test::pressTab();
    ASSERT_EQ(qv::test::focusedName(), "optrace_2");
    clicked.clear();
    qv::test::pressKey(Qt::Key_Right);
    qv::test::pressKey(Qt::Key_Down);
    EXPECT_EQ(qv::test::focusedName(), "optrace_9");
    EXPECT_EQ(clicked, (QList<int>{3, 9}));
    qv::test::pressTab();
    EXPECT_EQ(qv::test::focused(), after);
    qv::test::pressBacktab();
    EXPECT_EQ(qv::test::focusedName(), "optrace_9");

    // A button that has the focus without being checked (the race changed
    // from code): Tab and Shift+Tab still leave, never stopping at the
    // checked one on the way.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
        races->select(back ? 12 : 1);
        races->button(6)->setFocus(Qt::OtherFocusReason);
        back ? qv::test::pressBacktab() : qv::test::pressTab();
        EXPECT_EQ(qv::test::focused(), back ? before : after);
    }

    // With none checked, as a screen opens, each arrow selects the race it
    // moves to, as a click on it does, and Tab leaves from there.
    races->clearSelection();
    races->button(1)->setFocus(Qt::OtherFocusReason);
    clicked.clear();
    qv::test::pressKey(Qt::Key_Right);
    EXPECT_EQ(qv::test::focusedName(), "optrace_2");
    EXPECT_EQ(races->selected(), 2);
    qv::test::pressKey(Qt::Key_Left);
    qv::test::pressKey(Qt::Key_Down);
    EXPECT_EQ(qv::test::focusedName(), "optrace_7");
    EXPECT_EQ(races->selected(), 7);
    EXPECT_EQ(clicked, (QList<int>{2, 1, 7}));
    qv::test::pressBacktab();
    EXPECT_EQ(qv::test::focused(), before);

    // An arrow that leads nowhere (Up from the first row) selects nothing.
    races->clearSelection();
    races->button(1)->setFocus(Qt::OtherFocusReason);
    clicked.clear();
    qv::test::pressKey(Qt::Key_Up);
    EXPECT_EQ(qv::test::focusedName(), "optrace_1");
    EXPECT_EQ(races->selected(), 0);
    EXPECT_TRUE(clicked.isEmpty());
}

// Race options a screen lays out itself take the arrows as RaceButtons do:
// from none checked, the option an arrow moves to is clicked; a disabled
// option is passed over.
TEST(RaceOptionsArrows, ArrowsClickTheOptionTheyMoveTo)
{
    QWidget window;
    QList<QRadioButton*> options;
    QList<int> clicked;
    for (int race = 1; race <= 4; ++race) {
        auto* b = new QRadioButton(QString("Race %1").arg(race), &window);
        b->setObjectName(QString("optflight_%1").arg(race));
        b->setGeometry(8, 8 + (race - 1) * 24, 100, 20);
        QObject::connect(b, &QRadioButton::clicked, [&clicked, race] { clicked.append(race); });
        options.append(b);
    }
    selectRacesWithArrows(options);
    qv::test::activate(&window);
    options[2]->setEnabled(false);

    options[0]->setFocus(Qt::OtherFocusReason);
    qv::test::pressKey(Qt::Key_Down);
    EXPECT_EQ(qv::test::focusedName(), "optflight_2");
    EXPECT_TRUE(options[1]->isChecked());
    qv::test::pressKey(Qt::Key_Down);
    EXPECT_EQ(qv::test::focusedName(), "optflight_4");
    EXPECT_TRUE(options[3]->isChecked());
    EXPECT_FALSE(options[1]->isChecked());
    qv::test::pressKey(Qt::Key_Up);
    EXPECT_EQ(qv::test::focusedName(), "optflight_2");
    // The option checked already moves on as Qt moves it: one click each.
    EXPECT_EQ(clicked, (QList<int>{2, 4, 2}));
}

// The mouse clicks any button, the one checked included, and Tab then enters
// at the button the click checked.
TEST_F(RaceButtonsTab, AClickChecksAndRunsTheActionAndTabThenEntersThere)
{
    races->select(2);
    clicked.clear();
    races->button(10)->click();
    races->button(10)->click();
    EXPECT_EQ(clicked, (QList<int>{10, 10}));
    after->setFocus(Qt::OtherFocusReason);
    qv::test::pressBacktab();
    EXPECT_EQ(qv::test::focusedName(), "optrace_10");
}

TEST_F(RaceButtonsTest, ClearSelectionRunsNoAction)
{
    races.select(2);
    clicked.clear();

    races.clearSelection();
    EXPECT_EQ(races.selected(), 0);
    for (int race = 1; race <= RaceButtons::Count; ++race)
        EXPECT_FALSE(races.button(race)->isChecked()) << race;
    races.clearSelection();
    EXPECT_TRUE(clicked.isEmpty());

    // The same race again is a change now, and the group is still exclusive.
    races.select(2);
    races.button(9)->click();
    EXPECT_EQ(clicked, (QList<int>{2, 9}));
    EXPECT_FALSE(races.button(2)->isChecked());
}

TEST_F(RaceButtonsTest, RaceOutOfRangeIsASubscriptError)
{
    races.select(5);
    clicked.clear();
    for (int race : {0, -1, 13}) {
        SCOPED_TRACE(race);
        try {
            races.select(race);
            ADD_FAILURE() << "select: no error";
        } catch (const qv::RuntimeError& e) {
            EXPECT_EQ(e.number(), qv::err::SubscriptOutOfRange);
        }
        EXPECT_THROW(races.button(race), qv::RuntimeError);
    }
    EXPECT_TRUE(clicked.isEmpty());
    EXPECT_EQ(races.selected(), 5);
}

// A screen handling its race buttons as the program's screens do.
class RaceScreen : public Screen {
public:
    RaceScreen()
    {
        optrace = new RaceButtons(this, 6);
        onSignal(optrace, &RaceButtons::raceClicked, this, &RaceScreen::optrace_Click);
    }
    void optrace_Click(int Index)
    {
        handled.append(Index);
        if (Index == 12)
            throw qv::RuntimeError(qv::err::SubscriptOutOfRange);
    }
    RaceButtons* optrace;
    QList<int> handled;
};

TEST(RaceButtonsHandler, HandlerGetsTheRaceAndItsErrorsAreReported)
{
    QList<int> reported;
    setErrorReporter([&](const qv::RuntimeError& e) { reported.append(e.number()); });
    RaceScreen screen;

    screen.optrace->select(1);
    EXPECT_NO_THROW(screen.optrace->select(12));
    EXPECT_NO_THROW(screen.optrace->button(12)->click());
    setErrorReporter({});

    EXPECT_EQ(screen.handled, (QList<int>{1, 12, 12}));
    EXPECT_EQ(reported, (QList<int>{qv::err::SubscriptOutOfRange, qv::err::SubscriptOutOfRange}));
}

}  // namespace
