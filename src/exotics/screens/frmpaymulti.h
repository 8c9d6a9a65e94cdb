#pragma once
// The exotic payoff screen: one exotic bet type of a race settled at a time.
// The operator picks the race and the type, marks the winning post of each
// line on the post grid, sets the house percentage and finds the winners
// (or, when nobody won, the refunds), which can then be printed.
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "exotics/exotic_field.h"
#include "exotics/screens/exotic_grid.h"
#include "exotics/screens/exotic_panel.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmpaymulti : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::ExoticPayoffs;

    frmpaymulti();
    ~frmpaymulti() override;

    void Form_Load() override;

    void optrace_Click(int Index);
    void cmdexacta_Click();
    void cmdquinela_Click();
    void cmddouble_Click();
    void cmdtrifecta_Click();
    void cmdpick3_Click();
    void txtnum_Click(int Index);
    void txtpercent_Click();
    void txtpercent_DblClick();
    void cmdenterwin_Click();
    void cmdprint_Click();
    void Text6_Click();

    // A box is marked while it is magenta, unmarked while yellow.
    bool isMarked(int box) const;

private:
    enum class LineThree { Hide, Show, Reload };
    void chooseType(const QString& code, LineThree line3);
    void showPercent();

    ExoticPanel panel_;  // txtbanner, txtbanner1, optrace, lsthorses, Text1
    std::unique_ptr<ExoticGrid> grid_;  // txtnum_0..62 and txtgroup_0..2
    ui::TextCell* txttype = nullptr;
    ui::TextCell* txtpercent = nullptr;
    ui::TextCell* txthouse = nullptr;
    ui::TextCell* txtpool = nullptr;
    ui::TextCell* txttpay = nullptr;
    ui::TextCell* txttotal = nullptr;
    ui::TextCell* txtpay = nullptr;
    QListWidget* lstbets = nullptr;
};

}  // namespace qv
