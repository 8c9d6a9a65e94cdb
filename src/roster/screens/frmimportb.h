#pragma once
// The bettor-name import screen ("Import external files" on the setup
// screen): pick a text file with the drive, folder and file lists, list its
// items, select the names and add them to the roster files.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include "ui/drive_lists.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmimportb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::ImportBettors;

    frmimportb();

    void Form_Load() override;

    void Drive1_Change();
    void Dir1_Change();
    void File1_Click();
    void cmdget_Click();
    void lstoutfile_Click();
    void cmdimport_Click();
    void cmdreturn_Click();

private:
    QTextEdit* txtmessage = nullptr;
    QLabel* Text1 = nullptr;
    ui::DriveList* Drive1 = nullptr;
    QLabel* txtdir = nullptr;
    ui::DirList* Dir1 = nullptr;
    QLabel* Text7 = nullptr;
    ui::FileList* File1 = nullptr;
    ui::TextCell* txtdrivedir = nullptr;
    QLabel* Text6 = nullptr;
    QListWidget* lstrecord = nullptr;
    QPushButton* cmdget = nullptr;
    QPushButton* cmdimport = nullptr;
    QListWidget* lstlog = nullptr;
    QLabel* Text4 = nullptr;
    QListWidget* lstoutfile = nullptr;
    QPushButton* cmdreturn = nullptr;
};

}  // namespace qv
