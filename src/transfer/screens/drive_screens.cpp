#include "transfer/screens/drive_screens.h"

#include <QPalette>

#include "common/state.h"
#include "platform/errors.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "transfer/screens/frmmc.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

constexpr QSize WindowSize{420, 330};

void paint(QLabel* label, QColor colour)
{
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setWordWrap(true);
}

const QString MainText = QStringLiteral(
    "Main Computer - Bettor Adds\npermitted - Bettor changes not\npermitted - Horse changes not\npermitted");
const QString SatText = QStringLiteral(
    "Satellite Computer - All changes to\nHorses or Bettors is disabled - send\nall new bettors to the main computer");

}  // namespace

DriveTransferWindow::DriveTransferWindow(const QString& title, Transfer transfer)
    : ui::Screen(WindowSize), transfer_(std::move(transfer))
{
    setWindowTitle(title);
    txtdrv = ui::makeLabel(this, QStringLiteral("txtdrv"), QStringLiteral("Select thumb drive location"),
                           QRect(10, 10, 400, 30));
    paint(txtdrv, QColor(0x00, 0xFF, 0x00));
    Drive1 = new ui::DriveList(this);
    name(Drive1, "Drive1");
    Drive1->setGeometry(10, 50, 400, 26);
    Drive1->setToolTip(QStringLiteral("Always do this first"));
    // A pick runs the transfer at once: the keyboard looks through the
    // drives in the open list and Enter picks one there.
    Drive1->setBrowseInOpenList(true);
    ui::labelFor(txtdrv, Drive1);
    txtmain = ui::makeLabel(this, QStringLiteral("txtmain"), MainText, QRect(10, 90, 400, 110));
    paint(txtmain, QColor(0xFF, 0x00, 0x00));
    txtsat = ui::makeLabel(this, QStringLiteral("txtsat"), SatText, QRect(10, 210, 400, 110));
    paint(txtsat, QColor(0x00, 0xFF, 0xFF));

    // The list starts on the drive of the data directory before its handler
    // is connected, so that no transfer runs; a data directory on no listed
    // drive leaves it empty.
    try {
        Drive1->setDrive(state().DataPath.left(2));
    } catch (const RuntimeError&) {
    }
    ui::onSignal(Drive1, &ui::DriveList::driveChanged, this, &DriveTransferWindow::Drive1_Change);
}

void DriveTransferWindow::Drive1_Change()
{
    if (!closesScreen(transfer_(Drive1->drive()))) return;
    ui::ScreenManager::closeWindow(this);
    // The steps are in front again, with the role the transfer set: they
    // are not loaded afresh, which would set both flags back to "no".
    if (qobject_cast<frmmc*>(ui::ScreenManager::current())) ui::ScreenManager::showLoaded<frmmc>();
}

frmdrive::frmdrive() : DriveTransferWindow(QStringLiteral("Save Bettors and Horses to thumb drive"), SaveBettorsHorsesToDrive) {}
frmsatdrv::frmsatdrv()
    : DriveTransferWindow(QStringLiteral("Load Bettors and Horses from thumb drive"), LoadBettorsHorsesFromDrive)
{
}
frmsatun::frmsatun() : DriveTransferWindow(QStringLiteral("Save Bets to thumb drive"), SaveBetsToDrive) {}
frmmainld::frmmainld() : DriveTransferWindow(QStringLiteral("Add Bets from thumb drive"), AddBetsFromDrive) {}

}  // namespace qv
