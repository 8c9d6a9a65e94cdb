#pragma once
// The horses screen: the field of the current race, 21 post positions each
// with pool number, horse number and name. It saves the field to the race's
// horses file and backup, clears it, keeps the bet-sheet message, changes
// the race, and leads to the scratch, the blank bet sheets and the
// race-card import.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "common/field_value.h"
#include "common/load_status.h"
#include "common/records.h"
#include "roster/horses.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmhorsesb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::Horses;

    frmhorsesb();

    void Form_Load() override;
    // The program closes: the screen is left as MAIN MENU leaves it, the
    // field saved after a Yes to "Update Horses?".
    void Form_QueryUnload() override;

    void optrace_Click(int Index);
    void cmdupdatehorses_Click();
    void cmdclearhorses_Click();
    void cmdscratch_Click();
    void cmdprint_Click();
    void cmdmsg_Click();
    void cmdGo_Click();
    void cmdmainmenu_Click();

private:
    void showBanner();
    void setRow(int post, const HorseRow& row);
    HorseRows rows() const;
    // Reads the current race's horses file into HorseTable and the rows; a
    // missing or short file is rebuilt from the rows. Any other failure is
    // reported and leaves the field not saved until a race is read whole.
    void readField();
    void showRecord(int post, const HorseRecord& record);
    void paintName(int post, const FieldValue& pool);
    void paintName(int post, std::uint32_t rgb);
    // Shows why the rows may not be written (horseRowsRefusal), setting a
    // failing pool box back to "0"; false when they may.
    bool refusedRows(const HorseRows& current);
    // The checks and the save shared by UPDATE HORSES and MAIN MENU; false
    // when a check failed or a file could not be written.
    bool saveRows();
    // Leaving: asks "Update Horses?" and saves the field after Yes; false
    // when the save failed (reported) and the screen stays.
    bool leave();

    // The race's bets as CLEAR HORSES checks them, and its field as the
    // rows show it: what the last loads of the race shown came to.
    LoadStatus betsLoad_ = LoadStatus::complete();
    LoadStatus fieldLoad_ = LoadStatus::complete();
    // The message box's text with CR LF line breaks, as a kept message holds it.
    QString messageText() const;

    ui::TextCell* txtbanner = nullptr;
    QLabel* lblpost = nullptr;
    QLabel* lblpool = nullptr;
    QLabel* lblnum = nullptr;
    QLabel* lblhorse = nullptr;
    std::array<ui::TextCell*, PostCount> txtpost{};
    std::array<ui::TextCell*, PostCount> txtpool{};
    std::array<ui::TextCell*, PostCount> txtnumber{};
    std::array<ui::TextCell*, PostCount> txthorse{};
    QGroupBox* fraround = nullptr;
    ui::RaceButtons* optrace = nullptr;
    QPushButton* cmdupdatehorses = nullptr;
    QPushButton* cmdclearhorses = nullptr;
    QPushButton* cmdscratch = nullptr;
    QPushButton* cmdprint = nullptr;
    QPushButton* cmdGo = nullptr;
    QPushButton* cmdmainmenu = nullptr;
    QLabel* lblpoolinfo = nullptr;
    QLabel* Text1 = nullptr;
    QPlainTextEdit* txtmsg = nullptr;
    QPushButton* cmdmsg = nullptr;
};

}  // namespace qv
