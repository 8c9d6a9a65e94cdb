#pragma once
// The older thumb-drive screens, opened over the setup screen: frmexp puts
// the main computer's roster and fields, or the bets of the twelve races, on
// the drive picked in its list; frmimp adds a satellite's bets from it;
// frmtdrv only picks the drive. Their lists store the drive in
// TransferDrive, which the setup screen's older procedures use as well.
#include <QListWidget>
#include <QPushButton>

// The transfers these screens run (the setup screen reaches the older
// procedures and the export disk's as registered commands).
#include "transfer/screens/transfer_handlers.h"
#include "ui/drive_lists.h"
#include "ui/screen.h"
#include "ui/screen_manager.h"
#include "ui/text_cell.h"

namespace qv {

class frmexp : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::ExportToDrive;

    frmexp();

    void Form_Load() override;

    void Drive1_Change();
    void cmdexp_Click();
    void cmdbetld_Click();

    // Helpers for picking a file with drive, folder and file lists, which
    // this screen does not show.
    //
    // Empties the list, then fills it with the items of a text file after
    // its first one, each line carrying its record number (1 for the first
    // line) as its Qt::UserRole data.
    void LoadListFile(QListWidget* list, const QString& fileName);
    void ReturnToSetupFromExport();
    static void CopyDrivePath(const ui::DriveList* from, ui::DirList* to);
    static void CopyDrivePath(const ui::DirList* from, ui::FileList* to);
    // The chosen file of a file list as a path.
    static QString JoinPathAndFile(const ui::FileList* list);
    // The first selected line of a list becomes the bettor-name import's
    // destination file.
    static void PickListPath(const QListWidget* list);

private:
    ui::TextCell* Text1 = nullptr;
    ui::DriveList* Drive1 = nullptr;
    QPushButton* cmdexp = nullptr;
    QPushButton* cmdbetld = nullptr;
};

class frmimp : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::ImportFromDrive;

    frmimp();

    void Form_Load() override;

    void Drive1_Change();
    void cmdimp_Click();

    void ReturnToSetupFromImport();

private:
    ui::TextCell* txtlbl1 = nullptr;
    ui::DriveList* Drive1 = nullptr;
    QPushButton* cmdimp = nullptr;
};

class frmtdrv : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::TransferDrive;

    frmtdrv();

    void Drive1_Change();

private:
    ui::TextCell* Text1 = nullptr;
    ui::DriveList* Drive1 = nullptr;
};

// The loaded screen or open window of type T, or nullptr.
template <class T>
T* loadedScreen()
{
    if (auto* current = dynamic_cast<T*>(ui::ScreenManager::current())) return current;
    for (ui::Screen* w : ui::ScreenManager::windows()) {
        if (auto* open = dynamic_cast<T*>(w)) return open;
    }
    return nullptr;
}

// Closes a screen of the older transfers (a window over the setup screen or
// the current screen) and brings the setup screen forward, its load not run
// again when it is still loaded. A null screen closes nothing.
void returnToSetup(ui::Screen* closing);

}  // namespace qv
