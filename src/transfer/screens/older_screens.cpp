#include "transfer/screens/older_screens.h"

#include <QColor>
#include <QPalette>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "roster/bettor_import.h"
#include "transfer/older_transfers.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/line_list.h"

namespace qv {

namespace {

constexpr QSize WindowSize{420, 250};
const QString SelectDrive = QStringLiteral("1.  Select thumb drive to receive files");

// A locked green box of instructions at the top of the window.
ui::TextCell* instructions(ui::Screen* screen, const QString& name, const QString& text)
{
    ui::TextCell* box = ui::makeTextCell(screen, name, text, QRect(10, 10, 400, 30));
    box->setLocked(true);
    ui::fillBox(box, QColor(0x00, 0xFF, 0x00));
    ui::nameFor(box, QStringLiteral("Instructions"));
    return box;
}

// The drive list under the instructions, which title it. A pick may close
// the window or store the drive at once, so the keyboard looks through the
// drives in the open list and Enter picks one there.
ui::DriveList* driveList(ui::Screen* screen, const ui::TextCell* instructions)
{
    auto* list = new ui::DriveList(screen);
    ui::Screen::name(list, "Drive1");
    list->setGeometry(10, 50, 400, 26);
    list->setBrowseInOpenList(true);
    ui::nameFor(list, instructions->text());
    return list;
}

// The list starts on the data directory's drive. That is not a pick: the
// change handler is connected afterwards, so TransferDrive keeps the drive
// last picked (none at first). A data directory on no listed drive leaves
// the list empty.
template <class Screen>
void startOnDataDrive(ui::DriveList* list, Screen* screen, void (Screen::*change)())
{
    try {
        list->setDrive(state().DataPath.left(3));
    } catch (const RuntimeError&) {
    }
    ui::onSignal(list, &ui::DriveList::driveChanged, screen, change);
}

}  // namespace

void returnToSetup(ui::Screen* closing)
{
    if (closing && ui::ScreenManager::windows().contains(closing)) ui::ScreenManager::closeWindow(closing);
    ui::ScreenManager::showLoaded(ui::ScreenId::Setup);
}

frmexp::frmexp() : ui::Screen(WindowSize)
{
    setWindowTitle(QStringLiteral("Export to thumb drive"));
    Text1 = instructions(this, QStringLiteral("Text1"), SelectDrive);
    Drive1 = driveList(this, Text1);
    cmdexp = ui::makeButton(this, QStringLiteral("cmdexp"), QStringLiteral("2. Load files to thumb drive"),
                            QRect(10, 100, 400, 50));
    cmdbetld = ui::makeButton(this, QStringLiteral("cmdbetld"), QStringLiteral("3. Save bet files to thumb drive"),
                              QRect(10, 170, 400, 50));
    ui::onClick(cmdexp, this, &frmexp::cmdexp_Click);
    ui::onClick(cmdbetld, this, &frmexp::cmdbetld_Click);
}

void frmexp::Form_Load()
{
    startOnDataDrive(Drive1, this, &frmexp::Drive1_Change);
}

void frmexp::Drive1_Change()
{
    state().TransferDrive = Drive1->drive();
}

void frmexp::cmdexp_Click()
{
    // With no drive picked or after a file error the screen stays for
    // another try.
    if (closesScreen(exportMainFilesToDrive())) returnToSetup(this);
}

void frmexp::cmdbetld_Click()
{
    (void)exportRaceBetsToDrive();
}

void frmexp::LoadListFile(QListWidget* list, const QString& fileName)
{
    list->clear();
    if (fileName.isEmpty()) {
        platform::msgBox(importmsg::MissingFileName);
        return;
    }
    QStringList items;
    try {
        items = listImportFile(fileName);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return;
    }
    QList<QVariant> records;
    records.reserve(items.size());
    for (int record = 1; record <= items.size(); ++record) records << QVariant(record);
    ui::appendLines(list, items, records);
}

void frmexp::ReturnToSetupFromExport()
{
    returnToSetup(ui::ScreenManager::loaded(ui::ScreenId::ImportBettors));
}

void frmexp::CopyDrivePath(const ui::DriveList* from, ui::DirList* to)
{
    try {
        to->setDrive(from->drive());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

void frmexp::CopyDrivePath(const ui::DirList* from, ui::FileList* to)
{
    try {
        to->setPath(from->path());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

QString frmexp::JoinPathAndFile(const ui::FileList* list)
{
    return withFinalBackslash(list->path()) + list->fileName();
}

void frmexp::PickListPath(const QListWidget* list)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected()) {
            chooseImportDestination(state(), list->item(row)->text());
            return;
        }
    }
}

frmimp::frmimp() : ui::Screen(WindowSize)
{
    setWindowTitle(QStringLiteral("Import from thumb drive"));
    txtlbl1 = instructions(this, QStringLiteral("txtlbl1"), QStringLiteral("Select thumb drive to retrieve bet files from"));
    Drive1 = driveList(this, txtlbl1);
    cmdimp = ui::makeButton(this, QStringLiteral("cmdimp"), QStringLiteral("Import bets from thumb drive"),
                            QRect(10, 100, 400, 50));
    ui::onClick(cmdimp, this, &frmimp::cmdimp_Click);
}

void frmimp::Form_Load()
{
    startOnDataDrive(Drive1, this, &frmimp::Drive1_Change);
}

void frmimp::Drive1_Change()
{
    state().TransferDrive = Drive1->drive();
}

void frmimp::cmdimp_Click()
{
    if (closesScreen(importBetsFromDrive())) returnToSetup(this);
}

void frmimp::ReturnToSetupFromImport()
{
    returnToSetup(this);
}

frmtdrv::frmtdrv() : ui::Screen(QSize(420, 90))
{
    setWindowTitle(QStringLiteral("Thumb drive"));
    Text1 = instructions(this, QStringLiteral("Text1"), SelectDrive);
    Drive1 = driveList(this, Text1);
    ui::onSignal(Drive1, &ui::DriveList::driveChanged, this, &frmtdrv::Drive1_Change);
}

void frmtdrv::Drive1_Change()
{
    state().TransferDrive = Drive1->drive();
    returnToSetup(this);
}

}  // namespace qv
