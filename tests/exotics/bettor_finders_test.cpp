// The bettor finder of the bet sheets and of the exotic bet screen: one
// finder whose options keep what each screen does with Enter, Backspace and
// a roster that cannot be sorted. Each case runs on the screen named.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QListWidget>

#include "betting/screens/frmsheetb.h"
#include "common/field_value.h"
#include "common/file_error.h"
#include "common/state.h"
#include "exotics/screens/frmmulti.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "support/key_strokes.h"
#include "support/multi_fixture.h"
#include "transfer/screens/frmsheetbnw.h"
#include "ui/screen_manager.h"
#include "ui/text_cell.h"

namespace qv {
namespace {

using platform::MsgAnswer;
using platform::MsgButtons;

enum class On { Sheet, NetworkedSheet, Exotic };

const char* screenName(On on)
{
    switch (on) {
    case On::Sheet: return "the bet sheet";
    case On::NetworkedSheet: return "the networked bet sheet";
    case On::Exotic: return "the exotic screen";
    }
    return "";
}

// The fixture's roster in name order: AnyBettor, BROWN, JONES, SMITH.
class BettorFindersTest : public test::MultiFixture {
protected:
    // Shows the screen, active as the cashier meets it.
    ui::Screen* show(On on)
    {
        ui::Screen* screen = nullptr;
        switch (on) {
        case On::Sheet: screen = showSheet(); break;
        case On::Exotic: screen = showMulti(); break;
        case On::NetworkedSheet:
            // Working on this computer's files, loaded hidden as the network
            // start loads it.
            screen = ui::ScreenManager::loadHidden<frmsheetbnw>();
            screen->show();
            lookIn(screen);
            break;
        }
        test::activate(screen);
        return screen;
    }

    // Closes a screen shown by show(): the networked sheet stays loaded
    // until it closes.
    void close(ui::Screen* screen)
    {
        lookIn(nullptr);
        ui::ScreenManager::closeWindow(screen);
        processDeferredDeletes();
    }
};

TEST_F(BettorFindersTest, EnterAndBackspaceWorkAsEachScreenTakesThem)
{
    struct Case {
        const char* what;
        On on;
        QString keys;
        QString box;
        QString typedPrefix;
        QStringList listed;
    };
    const Case cases[] = {
        {"Enter is a character of the text: the list starts after JONES", On::Sheet, "jones\r", "JONES\r", "JONES\r",
         {"SMITH"}},
        {"Enter is left to the box: text and list stay", On::Exotic, "jones\r", "JONES", "JONEs", {"JONES", "SMITH"}},
        {"Backspace edits the box, the text as typed stays", On::Sheet, "smi\b\b", "S", "SMi", {"SMITH"}},
        {"the first Backspace after a character takes it off the text as typed", On::Exotic, "smi\b\b", "S", "SM",
         {"SMITH"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(screenName(c.on)) + ": " + c.what);
        show(c.on);

        typeName(c.keys);

        EXPECT_EQ(text("txtname"), c.box);
        EXPECT_EQ(typedPrefix(), c.typedPrefix);
        EXPECT_EQ(listed(), c.listed);
    }
}

// Tab and Shift+Tab leave the name box as they leave every other control,
// the text typed as it was; Enter on the list the Tab reached picks.
TEST_F(BettorFindersTest, TabAndShiftTabLeaveTheNameBoxAndEnterOnTheListPicks)
{
    for (On on : {On::Sheet, On::NetworkedSheet, On::Exotic}) {
        SCOPED_TRACE(screenName(on));
        ui::Screen* screen = show(on);
        test::tabTo("txtname");

        test::typeText("jo");
        test::pressTab();
        EXPECT_EQ(test::focusedName(), "lstentries");
        EXPECT_EQ(text("txtname"), "JO");
        EXPECT_EQ(listed(), (QStringList{"JONES", "SMITH"}));

        test::pressBacktab();
        EXPECT_EQ(test::focusedName(), "txtname");
        test::typeText("n");
        EXPECT_EQ(text("txtname"), "JON");
        // Shift+Tab leaves it backwards too, for the control before it.
        test::pressBacktab();
        EXPECT_NE(test::focusedName(), "txtname");
        EXPECT_EQ(text("txtname"), "JON");

        test::tabTo("lstentries");
        const QListWidgetItem* current = control<QListWidget>("lstentries")->currentItem();
        ASSERT_NE(current, nullptr);
        ASSERT_EQ(current->text(), "JONES");
        test::pressEnter();
        EXPECT_EQ(state().SelectedBettorName, "JONES");
        EXPECT_EQ(text("txtname"), "JONES");
        if (on == On::NetworkedSheet) close(screen);
    }
}

// A bettor number that is not a number stops the sort of the roster. At a
// key the sheet reports it and the exotic screen passes it over; at a pick
// both report it, keep the bettor picked and list no prior bets. The bettor
// list stays as it was.
TEST_F(BettorFindersTest, ARosterThatCannotBeSortedIsReportedAtAKeyOnTheSheetOnly)
{
    const QString title = QStringLiteral("Bettors Input");
    for (On on : {On::Sheet, On::Exotic}) {
        SCOPED_TRACE(screenName(on));
        show(on);
        typeName("j");
        ASSERT_EQ(listed(), (QStringList{"JONES", "SMITH"}));
        state().BettorTable(2, 1) = FieldValue::text(QStringLiteral("x"));
        setFileContext(title);
        const QString failure = fileErrorText(RuntimeError(err::TypeMismatch));
        if (on == On::Sheet) dialogs().expectMessage(title, failure, MsgButtons::OK, MsgAnswer::OK);

        typeName("o");

        EXPECT_EQ(dialogs().remaining(), 0);
        EXPECT_EQ(text("txtname"), "JO");
        EXPECT_EQ(listed(), (QStringList{"JONES", "SMITH"}));

        setFileContext(title);
        dialogs().expectMessage(title, failure, MsgButtons::OK, MsgAnswer::OK);

        pick("JONES");

        EXPECT_EQ(dialogs().remaining(), 0);
        EXPECT_EQ(state().SelectedBettorName, "JONES");
        EXPECT_EQ(text("txtname"), "JONES");
        EXPECT_EQ(listed(), (QStringList{"JONES", "SMITH"}));
        EXPECT_TRUE(priorLines().isEmpty());
    }
}

// An assistive technology that sets the name box's contents (as a screen
// reader's typing or a test robot does) is taken as the keys: the box shows
// the name, the finder keeps what it keeps for typing and lists the roster
// from it, exactly as when a person selects the box's text, deletes it and
// types the name.
TEST_F(BettorFindersTest, ContentsSetByAnAssistiveTechnologyAreTakenAsTyped)
{
    struct Case {
        const char* what;
        QString before;  // typed first
        QString contents;
        QString box;
        QStringList listed;
    };
    const Case cases[] = {
        {"into the empty box", "", "jo", "JO", {"JONES", "SMITH"}},
        {"over a name typed before", "sm", "br", "BR", {"BROWN", "JONES", "SMITH"}},
    };
    for (On on : {On::Sheet, On::Exotic}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(screenName(on)) + ": " + c.what);
            // With the keys.
            show(on);
            typeName(c.before);
            control<ui::TextCell>("txtname")->selectAll();
            typeName(QString(QChar(0x7f)) + c.contents);
            const QString typedBox = text("txtname");
            const QString typedPrefixKeys = typedPrefix();
            const QStringList typedList = listed();

            // Through the box's accessible editable text.
            show(on);
            typeName(c.before);
            QAccessibleInterface* box = QAccessible::queryAccessibleInterface(control<ui::TextCell>("txtname"));
            ASSERT_NE(box, nullptr);
            ASSERT_NE(box->editableTextInterface(), nullptr);
            box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(), c.contents);

            EXPECT_EQ(text("txtname"), c.box);
            EXPECT_EQ(listed(), c.listed);
            EXPECT_EQ(text("txtname"), typedBox);
            EXPECT_EQ(typedPrefix(), typedPrefixKeys);
            EXPECT_EQ(listed(), typedList);
        }
    }
}

}  // namespace
}  // namespace qv
