#pragma once
// The setup screen: the first screen of every run. Its load is the program's
// start-up (settings drive, settings file, printer question); its commands
// clear the event's files, switch receipts and rounding, pick the race, change
// the banner and lead to the data directory, the bettor-name import and the
// main menu.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "common/load_status.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frminitb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::Setup;

    frminitb();

    void Form_Load() override;

    void cmdhorses_Click();
    void cmdbettors_Click();
    void cmdbets_Click();
    void cmdprint_Click();
    void cmdround_Click();
    void cmdimpext_Click();
    void Command1_Click();
    void cmdrecptfont_Click();
    void optrace_Click(int Index);
    void txtbanner1_KeyPress(int KeyAscii);
    void cmdok_Click();
    void cmdexit_Click();

    // Procedures nothing in the program calls: the export disk for another
    // computer and its import, the two capacity steps and the help window.
    void ExportToFloppy();
    // The export disk of another computer merged into this one's files.
    void ImportFromFloppy();
    void CycleMaxBets();
    void CycleMaxBettors();
    void ShowHelpText();
    // The older transfer procedures, on the drive last picked.
    void ImportSatelliteBets();
    void LoadSatelliteFiles();
    void ExportSatelliteBets();
    void ExportMainFiles();

private:
    // After a failed read of the settings file the commands that write a
    // file are refused with a message (true).
    bool refusedWithoutSettings();

    LoadStatus settingsLoad_ = LoadStatus::complete();

    QLabel* lbltitle = nullptr;
    ui::TextCell* txtbanner = nullptr;
    QGroupBox* fraround = nullptr;
    ui::RaceButtons* optrace = nullptr;
    QLabel* lblfiles = nullptr;
    ui::TextCell* txtfiles = nullptr;
    QLabel* Label1 = nullptr;
    ui::TextCell* txtbanner1 = nullptr;
    QPushButton* cmdhorses = nullptr;
    QPushButton* cmdbettors = nullptr;
    QPushButton* cmdbets = nullptr;
    QPushButton* cmdprint = nullptr;
    QPushButton* cmdround = nullptr;
    QPushButton* cmdimpext = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdrecptfont = nullptr;
    QPushButton* cmdok = nullptr;
    QLabel* lblinst = nullptr;
    QPushButton* cmdexit = nullptr;
    QTextEdit* txtsetup = nullptr;
};

}  // namespace qv
