#pragma once
// The data directory screen ("Change Drive/Path" on the setup screen): pick
// the directory of the event's data files with the drive and directory
// lists, or create one, and store it in the settings file at each change.
#include <QLabel>
#include <QPushButton>

#include "ui/drive_lists.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmdirb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::DataDirectory;

    frmdirb();

    void Form_Load() override;

    void Dir1_Change();
    void Drive1_Change();
    void cmdnew_Click();
    void cmdreturn_Click();

private:
    // Shows DataPath in the path box as the settings file stores it,
    // without its final backslash.
    void showDataPath();
    // Shows DataPath in the path box and stores it.
    void showAndStore();
    // Sets the drive list to a path's drive without it counting as a drive
    // choice.
    void showDriveOf(const QString& path);

    // While set, a change of a list is the screen's own and runs no handler.
    bool quiet_ = false;

    QLabel* Text1 = nullptr;
    ui::DriveList* Drive1 = nullptr;
    QLabel* txtdir = nullptr;
    ui::DirList* Dir1 = nullptr;
    QLabel* Text2 = nullptr;
    ui::TextCell* txtdrivedir = nullptr;
    QPushButton* cmdnew = nullptr;
    QLabel* Text3 = nullptr;
    QPushButton* cmdreturn = nullptr;
};

}  // namespace qv
