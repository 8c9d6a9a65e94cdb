/*
 * Tests the main menu screen. They check each control's caption, tooltip and place, and that the
 * banner and the clear caption follow the current race. They also check that loading fills the
 * pool colours and reopens only the current race's backup journal, and that it copes with a
 * missing data folder. Further tests cover how each button either replaces the menu with its
 * screen or runs over it, and how mode flags refuse the update screens. Every box a test expects
 * is scripted before the click that raises it, and dialogs().remaining() confirms that each
 * scripted box was used.
 */
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

#include <functional>

#include "betting/screens/frmsheetb.h"
#include "common/bet_journals.h"
#include "common/file_names.h"
#include "common/state.h"
#include "exotics/screens/frmmulti.h"
#include "maintenance/screens/frmfixb.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "roster/screens/frmbettorsb.h"
#include "roster/screens/frmhorsesb.h"
#include "setup/screens/frminitb.h"
#include "setup/screens/frmmenub.h"
#include "support/screen_fixture.h"
#include "support/values.h"
#include "ui/text_cell.h"
#include "ui/placeholder.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using platform::Files;
using platform::MsgAnswer;
using platform::MsgButtons;

// Race 3 is current by default, which is why expectations without their own race name Race3.
class MenuTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        test::visitRace(3);
    }

    frmmenub* showMenu() { return ui::ScreenManager::show<frmmenub>(); }

    // The file the backup journal holds open, "" when it is closed.
    static QString backupJournal()
    {
        // The backup journal is optional; it is empty while the journal is closed.
        const std::optional<platform::AppendFile>& backup = betJournals().backup;
        return backup ? backup->drivePath() : QString();
    }


    // The menu shows the banner and clear caption of `race`, and holds that
    // race's backup journal open.
    void expectMenuOfRace(int race, const QString& banner)
    {
        // The banner reads as the stored banner, a space, "Race" and the number, so race 7 with
        // "Oaks Day" gives "Oaks Day Race7". The clear caption has two spaces after
        // "Clear/Refund".
        ASSERT_NE(dynamic_cast<frmmenub*>(ui::ScreenManager::current()), nullptr);
        EXPECT_TRUE(ui::ScreenManager::current()->isVisible());
        EXPECT_EQ(text("txtbanner"), banner + " Race" + QString::number(race));
        EXPECT_EQ(text("cmdclearbets"), "Clear/Refund  Race" + QString::number(race) + " Bets");
        EXPECT_EQ(backupJournal(), "C:\\Quintavel\\Betsbackup Race" + QString::number(race));
    }
};

// Each case checks the control's text, its tooltip (empty for the explanation labels and Setup)
// and that it is shown.
TEST_F(MenuTest, ControlsCarryTheirCaptionsTooltipsAndExplanations)
{
    showMenu();

    struct Case {
        const char* name;
        QString text;
        QString tooltip;
    };
    const std::vector<Case> cases = {
        {"lblmenu", "Make a selection", "Click on one of the buttons directly below"},
        {"cmdsetup", "Setup", ""},
        {"Label2", "Return to setup screen", ""},
        {"cmdenterhorses", "Update Horses", "Add, change, scratch horses for this race"},
        {"lblhorses",
         "For a new race, enter horses in UPDATE HORSES. You can also CHANGE horse information and SCRATCH horses "
         "here.",
         ""},
        {"cmdenterbettors", "Update Bettors", "Add, change, delete bettors for this race"},
        {"lblbettors", "Then enter all bettor names at UPDATE BETTORS - you can also DELETE bettor names here", ""},
        {"cmdbet", "Place a Bet", "Place bets on this race"},
        {"lblbet", "When all horses and bettors are entered you are ready to PLACE A BET on this race", ""},
        {"cmdmulti", "MultiBets", "Place multi bets on this race"},
        {"Label4",
         "Place special bets e.g. Daily Double, Exacta, Trifecta, etc. Each special bet type has its own paramutual "
         "pool not shared with other pools",
         ""},
        {"cmdpay", "Pay Winners", "Select winning horses, calculate payoffs, and pay winning bettors"},
        {"lblwinners",
         "After the race enter winning horses, calculate payoffs, and pay winning bettors at PAY WINNERS", ""},
        {"cmdclearbets", "Clear/Refund  Race3 Bets", "BE CAREFUL - clears all bets for this race"},
        {"lblclear",
         "BE CAREFUL - Clears all bets on this race - Prints a list of all bets in the bet files. Should also be "
         "used to refund bets on this race",
         ""},
        {"cmdbackup", "Use Backup Files",
         "Replace current file with the backup file -use backup if you lose power during a file update"},
        {"Label1",
         "Selectively replace \"Bets\", \"Horses\", \"Multibets\", and/or \"Bettors\" files with their backup file "
         "- Use Fix Bet Files to compare file contents",
         ""},
        {"cmdfix", "Fix Files", "Check files for bad records - repair bad files"},
        {"Label3", "Examine contents of Bet, Bettors, and Horses files for potential changes", ""},
        {"cmdexit", "Exit Program", "Sayonara, asta la vista, see ya"},
        {"lblexit", "Click EXIT PROGRAM to leave this program , saving all horses, bettors, and bets", ""},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the control's name to any failure inside the loop.
        SCOPED_TRACE(c.name);
        QWidget* w = control<QWidget>(c.name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(text(c.name), c.text);
        EXPECT_EQ(w->toolTip(), c.tooltip);
        EXPECT_TRUE(w->isVisible());
    }
}

// Each button must match the previous one's size and left edge and sit below it. Its label must
// lie to the right and span the button's vertical centre, with everything kept within 1024 by 768
// pixels.
TEST_F(MenuTest, ButtonsFormOneColumnTopToBottomWithTheirExplanationsBeside)
{
    showMenu();

    struct Row {
        const char* button;
        const char* label;
    };
    const std::vector<Row> rows = {
        {"cmdsetup", "Label2"},     {"cmdenterhorses", "lblhorses"}, {"cmdenterbettors", "lblbettors"},
        {"cmdbet", "lblbet"},       {"cmdmulti", "Label4"},          {"cmdpay", "lblwinners"},
        {"cmdclearbets", "lblclear"}, {"cmdbackup", "Label1"},       {"cmdfix", "Label3"},
        {"cmdexit", "lblexit"},
    };
    // A default QRect is invalid, so the first row skips the comparisons with a previous button.
    QRect previous;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        const QRect b = control<QWidget>(r.button)->geometry();
        const QRect l = control<QWidget>(r.label)->geometry();
        if (previous.isValid()) {
            EXPECT_EQ(b.size(), previous.size());
            EXPECT_EQ(b.left(), previous.left());
            EXPECT_GT(b.top(), previous.bottom());
        }
        EXPECT_GT(l.left(), b.right());
        EXPECT_TRUE(l.top() <= b.center().y() && b.center().y() <= l.bottom());
        EXPECT_LE(l.right(), 1023);
        EXPECT_LE(l.bottom(), 767);
        previous = b;
    }
    // The banner sits at the top right, above the title and the buttons.
    const QRect banner = control<QWidget>("txtbanner")->geometry();
    // A centre past x = 512 puts the banner in the right half of the 1024-pixel width.
    EXPECT_GT(banner.center().x(), 512);
    EXPECT_LT(banner.bottom(), control<QWidget>("lblmenu")->geometry().top());
}

// With an empty banner the text starts with the separating space, giving " Race1".
TEST_F(MenuTest, BannerAndClearCaptionFollowTheCurrentRace)
{
    struct Case {
        int race;
        QString banner;
        QString expectedBanner;
        QString caption;
    };
    const std::vector<Case> cases = {
        {3, "Kentucky Derby", "Kentucky Derby Race3", "Clear/Refund  Race3 Bets"},
        {12, "Spring Meet", "Spring Meet Race12", "Clear/Refund  Race12 Bets"},
        {1, "", " Race1", "Clear/Refund  Race1 Bets"},
    };
    // The menu is shown again on every pass, so each case reads the captions of a freshly loaded
    // menu.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        state().CurrentRace = FieldValue::number(c.race);
        state().Banner = FieldValue::text(c.banner);
        showMenu();
        EXPECT_EQ(text("txtbanner"), c.expectedBanner);
        EXPECT_EQ(text("cmdclearbets"), c.caption);
    }
}

// Pools 0 to 4 get distinct values and pools 5 to 9 all get 0xFF0000. The array is prefilled with
// 0x123456 so that any entry left unset shows up.
TEST_F(MenuTest, LoadFillsThePoolColoursEveryTime)
{
    const std::uint32_t expected[10] = {0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF00FF, 0xFF0000,
                                        0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    state().PoolColours.fill(0x123456);
    showMenu();
    for (int pool = 0; pool <= 9; ++pool) {
        SCOPED_TRACE(pool);
        EXPECT_EQ(state().PoolColours(pool), expected[pool]);
    }
}

// Race 1's journal is open before the menu loads. Afterwards only race 3's backup is open, its
// earlier contents are kept because it is opened for appending, and race 1's file can be removed
// with error 0.
TEST_F(MenuTest, LoadReopensTheCurrentRacesBackupJournalForAppending)
{
    // An earlier race's journal is let go; the current race's backup keeps
    // what it holds.
    writeFile("C:\\Quintavel\\Betsbackup Race1", "");
    betJournals().backup.emplace("C:\\Quintavel\\Betsbackup Race1");
    const QByteArray saved = "1,2,1,5\r\n";
    writeFile("C:\\Quintavel\\Betsbackup Race3", saved);

    showMenu();

    EXPECT_EQ(backupJournal(), "C:\\Quintavel\\Betsbackup Race3");
    EXPECT_EQ(readFile("C:\\Quintavel\\Betsbackup Race3"), saved);
    // Only the backup journal is open; the live bets file for the race is not opened by loading.
    EXPECT_EQ(Files::openFiles(), QStringList{"C:\\Quintavel\\Betsbackup Race3"}) << "the live journal stays closed";
    // Race 1's backup is free again: it can be rewritten.
    EXPECT_EQ(test::errorOf([] { Files::remove("C:\\Quintavel\\Betsbackup Race1"); }), 0);
}

// For race 12 with no files, loading creates an empty backup and holds it open, but does not
// create the bets file.
TEST_F(MenuTest, MissingBackupIsCreatedEmptyButTheBetsFileIsNot)
{
    state().CurrentRace = FieldValue::number(12);

    showMenu();

    EXPECT_EQ(readFile("C:\\Quintavel\\Betsbackup Race12"), QByteArray());
    EXPECT_FALSE(fileExists("C:\\Quintavel\\Bets Race12"));
    EXPECT_EQ(backupJournal(), "C:\\Quintavel\\Betsbackup Race12");
}

// With DataPath pointing at a folder that does not exist, the old journal is released, no new one
// opens, the folder is not created, no box appears, and the menu still shows.
TEST_F(MenuTest, MissingDataDirectoryLeavesTheJournalClosedAndSaysNothing)
{
    writeFile("C:\\Quintavel\\Betsbackup Race1", "");
    betJournals().backup.emplace("C:\\Quintavel\\Betsbackup Race1");
    state().DataPath = "C:\\Gone\\";

    frmmenub* menu = showMenu();  // no box is scripted: any box fails the test

    EXPECT_TRUE(Files::openFiles().isEmpty());
    EXPECT_FALSE(QDir(hostPath("C:\\Gone")).exists());
    EXPECT_EQ(ui::ScreenManager::current(), menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(text("cmdclearbets"), "Clear/Refund  Race3 Bets");
}

// isHidden is true only for a widget hidden explicitly, so these two buttons are hidden in their
// own right and not just through a parent.
TEST_F(MenuTest, HiddenMultipleComputerButtonsStayHidden)
{
    showMenu();
    struct Case {
        const char* name;
        QString caption;
    };
    for (const Case& c : {Case{"cmdmc", "Use Multiple Computers"}, Case{"cmdendnw", "End Networked Betting"}}) {
        SCOPED_TRACE(c.name);
        auto* b = control<QAbstractButton>(c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), c.caption);
        EXPECT_FALSE(b->isVisible());
        EXPECT_TRUE(b->isHidden());
    }
}

// Type test used as a predicate in the navigation table: it is true when the screen is, or derives
// from, T.
template <class T>
bool is(ui::Screen* s)
{
    return dynamic_cast<T*>(s) != nullptr;
}

// Each button hides the menu at once and deletes it on the next deferred-delete pass, while the
// backup journal stays open. A placeholder screen's return button then rebuilds the menu for
// whatever race is current by then.
TEST_F(MenuTest, EachButtonUnloadsTheMenuForItsScreenWhoseReturnLoadsTheMenuAgain)
{
    struct Case {
        const char* button;
        std::function<bool(ui::Screen*)> isTarget;
        QString title;
    };
    const std::vector<Case> cases = {
        {"cmdenterhorses", is<frmhorsesb>, "Update Horses"},
        {"cmdenterbettors", is<frmbettorsb>, "Update Bettors"},
        {"cmdbet", is<frmsheetb>, "Bet Sheet using local files"},
        {"cmdmulti", is<frmmulti>, "Multi-bet"},
        {"cmdpay", is<frmpaywinnersb>, "Pay Winners"},
        {"cmdfix", is<frmfixb>, "File Viewer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Race and banner are reset each pass because a previous pass leaves race 7 and "Oaks
        // Day".
        state().CurrentRace = FieldValue::number(3);
        state().Banner = FieldValue::text("Kentucky Derby");
        // The bet-sheet files are rewritten so every case starts from the same files.
        writeBetSheetFiles();
        // The QPointer becomes null when the menu is deleted, so deletion can be checked without
        // touching a dangling pointer.
        QPointer<frmmenub> menu(showMenu());

        control<QAbstractButton>(c.button)->click();

        ui::Screen* target = ui::ScreenManager::current();
        ASSERT_TRUE(c.isTarget(target));
        EXPECT_TRUE(target->isVisible());
        EXPECT_EQ(target->windowTitle(), c.title);
        ASSERT_FALSE(menu.isNull());
        EXPECT_FALSE(menu->isVisible());
        // Deletion is deferred, so the menu is hidden but still alive until deferred deletes run.
        processDeferredDeletes();
        EXPECT_TRUE(menu.isNull());
        // Leaving the menu leaves the journal open.
        EXPECT_EQ(backupJournal(), "C:\\Quintavel\\Betsbackup Race3");

        // Screens not built yet return through their placeholder; the built
        // ones have their own ways back, tested with them. The race changes
        // elsewhere; back on the menu, everything follows it.
        QAbstractButton* back = target->findChild<QAbstractButton*>(QStringLiteral("cmdreturn"));
        // Built screens, and any screen without a return button, are unloaded and the loop moves
        // on, so the next case starts with no screens loaded.
        if (!back || !qobject_cast<ui::PlaceholderScreen*>(target)) {
            ui::ScreenManager::unloadAll();
            processDeferredDeletes();
            continue;
        }
        state().CurrentRace = FieldValue::number(7);
        state().Banner = FieldValue::text("Oaks Day");
        back->click();

        expectMenuOfRace(7, "Oaks Day");
        EXPECT_FALSE(target->isVisible());
    }
}

// Setup replaces the menu with the init screen, which asks about a printer on load; the menu is
// then deleted like the others.
TEST_F(MenuTest, SetupButtonShowsTheSetupScreenWhichLoadsAgain)
{
    QPointer<frmmenub> menu(showMenu());
    dialogs().expectMessage("Printer Attached?", "Is a printer attached to this computer? 'No' disables all printing.",
                            MsgButtons::YesNo, MsgAnswer::No);

    control<QAbstractButton>("cmdsetup")->click();

    EXPECT_TRUE(is<frminitb>(ui::ScreenManager::current()));
    EXPECT_EQ(dialogs().remaining(), 0);
    ASSERT_FALSE(menu.isNull());
    EXPECT_FALSE(menu->isVisible());
    processDeferredDeletes();
    EXPECT_TRUE(menu.isNull());
}

// Clear asks one question and Backup asks four in turn. Answering No to all of them leaves the
// menu current with its caption unchanged.
TEST_F(MenuTest, ClearAndBackupRunOverTheMenuWhichStaysWithItsCaption)
{
    state().CurrentRace = FieldValue::number(3);
    writeBetSheetFiles();
    frmmenub* menu = showMenu();
    ASSERT_FALSE(backupJournal().isEmpty());

    dialogs().expectMessage("Bets", "Clear/Refund  Race3 Bets?", MsgButtons::YesNo, MsgAnswer::No);
    control<QAbstractButton>("cmdclearbets")->click();
    for (const char* q : {"Replace Bets with Betsbackup?", "Replace Horses with Horsesbackup?",
                          "Replace Bettors with Bettorsbackup?", "Replace Multibets with Multibetsbackup?"})
        dialogs().expectMessage("Backup", q, MsgButtons::YesNo, MsgAnswer::No);
    control<QAbstractButton>("cmdbackup")->click();

    EXPECT_EQ(dialogs().remaining(), 0);
    EXPECT_EQ(ui::ScreenManager::current(), menu);
    EXPECT_EQ(text("cmdclearbets"), "Clear/Refund  Race3 Bets");
}

// Only the exact lowercase "yes" counts, so "YES", "no", "" and an empty value all let the screen
// open. Bettors are refused only in satellite mode. Horses are refused in satellite or main mode,
// and the satellite message wins when both are set.
TEST_F(MenuTest, UpdateButtonsAreRefusedInMultipleComputerModes)
{
    const QString satellite = "Bettor update not permitted in satellite computer mode";
    const QString horsesSatellite = "Horses update not permitted in satellite computer mode";
    const QString horsesMultiple = "Horses update not permitted in multiple computer mode";
    struct Case {
        const char* button;
        FieldValue satelliteMode;
        FieldValue mainMode;
        QString message;  // "" = the screen opens
    };
    const auto t = [](const char* s) { return FieldValue::text(s); };
    const std::vector<Case> cases = {
        {"cmdenterbettors", t("yes"), {}, satellite},
        {"cmdenterbettors", t("yes"), t("yes"), satellite},
        {"cmdenterbettors", t("YES"), {}, ""},
        {"cmdenterbettors", t("no"), {}, ""},
        {"cmdenterbettors", t(""), t("yes"), ""},
        {"cmdenterbettors", {}, {}, ""},
        {"cmdenterhorses", t("yes"), {}, horsesSatellite},
        {"cmdenterhorses", t("yes"), t("yes"), horsesSatellite},
        {"cmdenterhorses", t("no"), t("yes"), horsesMultiple},
        {"cmdenterhorses", {}, t("yes"), horsesMultiple},
        {"cmdenterhorses", t("YES"), t("no"), ""},
        {"cmdenterhorses", t("no"), t("YES"), ""},
        {"cmdenterhorses", t(""), t(""), ""},
        {"cmdenterhorses", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " satellite=" + c.satelliteMode.toText().toStdString() +
                     " main=" + c.mainMode.toText().toStdString());
        state().SatelliteComputerMode = c.satelliteMode;
        state().MainComputerMode = c.mainMode;
        frmmenub* menu = showMenu();
        // A box is scripted only for refusals, so an opened screen that raised a box would fail
        // the test.
        if (!c.message.isEmpty())
            dialogs().expectMessage(platform::programTitle(), c.message, MsgButtons::OK, MsgAnswer::OK);

        control<QAbstractButton>(c.button)->click();

        EXPECT_EQ(dialogs().remaining(), 0);
        if (c.message.isEmpty()) {
            EXPECT_NE(ui::ScreenManager::current(), menu);
            // When nothing is refused, the horses button must open the horses screen and the
            // bettors button the bettors screen.
            EXPECT_TRUE(std::string(c.button) == "cmdenterhorses" ? is<frmhorsesb>(ui::ScreenManager::current())
                                                                   : is<frmbettorsb>(ui::ScreenManager::current()));
        } else {
            EXPECT_EQ(ui::ScreenManager::current(), menu);
            EXPECT_TRUE(menu->isVisible());
        }
    }
}

// A single click on Exit ends the program at once, which the fixture counts as exactly one exit.
TEST_F(MenuTest, ExitEndsTheProgramAtOnce)
{
    showMenu();

    control<QAbstractButton>("cmdexit")->click();

    EXPECT_EQ(exits(), 1);
}

}  // namespace
}  // namespace qv
