#include <QGridLayout>
#include <gtest/gtest.h>

#include "platform/errors.h"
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
