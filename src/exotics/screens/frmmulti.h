#pragma once
// The exotic bet screen: exacta, quinela, trifecta, daily double and pick 3
// bets for the picked bettor of the current race. The cashier marks posts on
// three lines of the post grid, boxes lines, sets the amount on each single
// combination, previews the combinations the bet expands into and makes the
// bet, which saves them and prints the bettor's receipt.
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/load_status.h"
#include "exotics/exotic_field.h"
#include "exotics/multibets_file.h"
#include "exotics/prior_exotic_bets.h"
#include "exotics/screens/exotic_grid.h"
#include "exotics/screens/exotic_panel.h"
#include "shared_screens/bettor_finder.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmmulti : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::ExoticSheet;

    // Boxes of the post grid: three lines of 21, box 21 x (line - 1) + post - 1.
    static constexpr int LineCount = exotic::GridLines;

    frmmulti();
    ~frmmulti() override;

    void Form_Load() override;

    void optrace_Click(int Index);
    void cmdonoff_Click();
    void cmdprint_Click();

    // Composing the bet.
    void cmdexacta_Click();
    void cmdquinela_Click();
    void cmddouble_Click();
    void cmdtrifecta_Click();
    void cmdpick3_Click();
    void txtnum_Click(int Index);
    void txtbetamt_Click();
    void txtamt_Click(int Index);
    void cmdclearentries_Click();
    void cmdplacebet_Click();
    void cmdmake_Click();

    // The picked bettor.
    void lstentries_Click(QListWidgetItem* item);
    void cmdclearprior_Click();

    // Leaving the screen.
    void cmdretbets_Click();
    void cmdaddbettor_Click();
    void cmdreturn_Click();
    void cmdpay_Click();
    void cmdsummary_Click();

    // A box is marked while it is magenta, unmarked while yellow.
    bool isMarked(int box) const;

private:
    enum class LineThree { Hide, Show };
    // The bet-type buttons' common part: the type, the BOX ticks (lines 1
    // and 2 ticked for a quinela), line 3 hidden and emptied or shown, and
    // the preview withdrawn.
    void chooseType(const QString& code, bool boxTwoLines, LineThree line3);
    // The trifecta and pick-three buttons' reread of which posts have a horse.
    void showPostsWithHorses();
    void setLineThreeShown(bool shown);
    // Applies a read of the field to the grid and the horse list.
    void showField(const ExoticField& field);
    void rewriteSettings(bool* written);
    void withdrawPreview();
    // The picked bettor's prior exotic bets of the current race, read again.
    void relistPriorBets();
    void showPriorBets(const PriorExoticList& list);
    // Adds the bets to the prior bets list, each line carrying its record
    // number.
    void addPriorBets(const std::vector<PriorExoticBet>& bets);
    QStringList priorLines() const;

    // The standing preview's combinations; only PreviewTotal says whether
    // they may still be saved.
    std::vector<MultibetRecord> ComboTable;
    // What each line of the prior-bets list stands for, in list order.
    std::vector<PriorExoticBet> priorBets_;
    // The prior exotic bets were read whole from the race's file.
    LoadStatus priorLoad_ = LoadStatus::complete();
    // The last backup-ahead notice a pick showed during this visit.
    std::optional<QString> shownNotice_;
    // The report of a part record at the live file's end a pick last showed.
    std::optional<QString> shownPartRecord_;

    ExoticPanel panel_;  // txtbanner, txtbanner1, optrace, lsthorses, Text1
    BettorFinder* finder_ = nullptr;  // txtname, lstentries, cmdreset
    QListWidget* lstpriorbets = nullptr;
    ui::TextCell* txttotprior = nullptr;
    QPushButton* cmdclearprior = nullptr;
    ui::TextCell* txttype = nullptr;
    std::unique_ptr<ExoticGrid> grid_;  // txtnum_0..62 and txtgroup_0..2
    std::array<QCheckBox*, LineCount> chkbox{};
    ui::TextCell* txtbetamt = nullptr;
    std::array<ui::TextCell*, 5> txtamt{};
    QListWidget* lstbets = nullptr;
    ui::TextCell* txtthisbet = nullptr;
    ui::TextCell* txttotalbet = nullptr;
    QPushButton* cmdonoff = nullptr;
    QPushButton* cmdprint = nullptr;
};

}  // namespace qv
