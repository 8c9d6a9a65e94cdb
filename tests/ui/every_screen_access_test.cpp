// Every screen and window of the program, as it is built: each control that
// takes the focus has a name an assistive technology announces, each group
// of race buttons is named by its caption ("Race" or "RACE"), and no caption
// or column title is cut at the screen's size.
#include <QAccessible>
#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

#include "support/access_checks.h"
#include "support/screen_fixture.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"

namespace qv {
namespace {

using ui::ScreenId;

struct ScreenCase {
    ScreenId id;
    const char* form;
    QStringList unseen;         // captions kept unseen on purpose
    QStringList captionedLater = {};  // buttons whose caption the screen's load sets
};

const ScreenCase everyScreen[] = {
    {ScreenId::Setup, "frminitb", {}},
    {ScreenId::DataDirectory, "frmdirb", {}},
    {ScreenId::Menu, "frmmenub", {}, {"cmdclearbets"}},
    {ScreenId::Horses, "frmhorsesb", {}},
    {ScreenId::Bettors, "frmbettorsb", {}},
    {ScreenId::ImportBettors, "frmimportb", {}},
    {ScreenId::BetSheet, "frmsheetb", {}},
    {ScreenId::BettorListing, "frmlistb", {}},
    {ScreenId::RaceSummary, "frmsummaryb", {}},
    {ScreenId::PayWinners, "frmpaywinnersb", {}},
    {ScreenId::SlipCalculator, "frmanyb", {}},
    {ScreenId::PayoffList, "frmprintb", {}},
    {ScreenId::ExoticSheet, "frmmulti", {"chkbox_0", "chkbox_1", "chkbox_2"}},
    {ScreenId::ExoticPayoffs, "frmpaymulti", {}},
    {ScreenId::ExoticSummary, "frmsummmulti", {}},
    {ScreenId::FixFiles, "frmfixb", {}},
    {ScreenId::MultipleComputers, "frmmc", {}},
    {ScreenId::DriveSaveMain, "frmdrive", {}},
    {ScreenId::DriveLoadSatellite, "frmsatdrv", {}},
    {ScreenId::DriveSaveSatellite, "frmsatun", {}},
    {ScreenId::DriveAddToMain, "frmmainld", {}},
    {ScreenId::ExportToDrive, "frmexp", {}},
    {ScreenId::ImportFromDrive, "frmimp", {}},
    {ScreenId::TransferDrive, "frmtdrv", {}},
    {ScreenId::Help, "frmhelpb", {}},
    {ScreenId::NetworkedBetSheet, "frmsheetbnw", {}},
};

class EveryScreenAccess : public test::ScreenFixture {};

TEST_F(EveryScreenAccess, ControlsAreNamedAndCaptionsFitAsBuilt)
{
    for (const ScreenCase& c : everyScreen) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<ui::Screen> screen(ui::ScreenManager::build(c.id));
        ASSERT_NE(screen, nullptr);
        screen->show();
        QApplication::processEvents();
        QStringList unnamed = test::unnamedControls(screen.get());
        for (const QString& later : c.captionedLater) unnamed.removeAll(later);
        EXPECT_EQ(unnamed.join("; ").toStdString(), "");
        EXPECT_EQ(test::cutCaptions(screen.get(), c.unseen).join("; ").toStdString(), "");
        // A group of race buttons is announced by the caption that titles it.
        for (ui::RaceButtons* races : screen->findChildren<ui::RaceButtons*>()) {
            QAccessibleInterface* group = QAccessible::queryAccessibleInterface(races);
            EXPECT_EQ(group->role(), QAccessible::Grouping);
            EXPECT_EQ(group->text(QAccessible::Name).compare(QStringLiteral("race"), Qt::CaseInsensitive), 0)
                << group->text(QAccessible::Name).toStdString();
        }
    }
}

}  // namespace
}  // namespace qv
