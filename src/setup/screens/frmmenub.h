#pragma once
// The main menu: the hub that leads to every working screen, runs the two
// race-file maintenance commands and ends the program. Its load fills the
// pool colours for the whole program and reopens the current race's bets
// backup journal.
#include <QLabel>
#include <QPushButton>

#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmmenub : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::Menu;

    frmmenub();

    void Form_Load() override;

    void cmdsetup_Click();
    void cmdenterhorses_Click();
    void cmdenterbettors_Click();
    void cmdbet_Click();
    void cmdmulti_Click();
    void cmdpay_Click();
    void cmdclearbets_Click();
    void cmdbackup_Click();
    void cmdfix_Click();
    void cmdexit_Click();
    // Hidden: nothing makes it visible.
    void cmdmc_Click();
    // "End Networked Betting", hidden as well.
    void cmdendnw_Click();

    // The start of networked betting; nothing calls it.
    void StartNetworkMode();
    // This computer's network name (error 5 when it has none).
    QString GetCompName();

private:
    // The working buttons that networked betting takes away and gives back:
    // all but "Setup" when off, all with "Setup" when on.
    void setWorkingButtonsEnabled(bool on, bool withSetup);

    ui::TextCell* txtbanner;
    QPushButton* cmdclearbets;
    QLabel* lblhorses;
    QLabel* lblbettors;
    QLabel* lblbet;
    QLabel* lblwinners;
    QLabel* lblclear;
    QLabel* lblexit;
};

}  // namespace qv
