#pragma once
// The file viewer: one data file of the current race, or the roster, in a
// grid with a check of every record; single records can be removed from
// the bets, exotic bets and bettor files, the grid sorted by a column and
// printed. Fields are never edited.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <array>

#include "maintenance/screens/viewer_model.h"
#include "maintenance/viewer_list.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmfixb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::FixFiles;

    frmfixb();

    void Form_Load() override;

    void optflight_Click(int Index);
    void grdfix_Click(const QModelIndex& index);
    void chkasc_Click();
    void chkdes_Click();
    void chkalp_Click();
    void chknum_Click();
    void cmdprint_Click();
    void cmdreturn_Click();

    void cmdbets_Click();
    void cmdbackup_Click();
    void cmdupdate_Click();
    void cmdmulti_Click();
    void cmdremmulti_Click();
    void cmdbettor_Click();
    void cmdbettorb_Click();
    void cmdrbettor_Click();
    void cmdhorses_Click();
    void cmdplayerb_Click();

    // The grid's texts, row 0 (the titles) first, as shown.
    QList<QStringList> gridTexts() const;
    // Makes a grid row (0 = the title row) the current row.
    void setCurrentRow(int row);
    int currentRow() const;

private:
    // Puts a display into the grid and reports its failure.
    void showList(ViewerList list);
    // The banner, the caption and the failure of the list shown.
    void showListEnd();
    void fillGrid(const ViewerList& list);
    // Each column of the display at least its given width, wider where its
    // title or one of its texts needs it.
    void fitColumns(const ViewerList& list);
    void showRemoval(ViewerRemoval removal);
    // A removal that only the live file took says so.
    void showRemovalWarning(const ViewerRemoval& removal);
    // The record the current grid row was filled from; 0 for none.
    int currentRecord() const;
    void sortGrid(bool numeric);
    void endSortChoice();

    // What the grid shows and the records it was filled from.
    ViewerList shown_;
    // " " no direction, "A" ascending, "D" descending.
    QString SortDirection = QStringLiteral(" ");
    // The key columns of the next sort: from the current column to this one.
    int lastSelectedColumn_ = 0;
    int currentColumn_ = 0;

    QTableView* grdfix = nullptr;
    ViewerModel model_;
    ui::TextCell* txtbanner = nullptr;
    QLabel* lblbets = nullptr;
    QPushButton* cmdsorta = nullptr;
    QGroupBox* frasort = nullptr;
    QCheckBox* chkasc = nullptr;
    QCheckBox* chkdes = nullptr;
    QCheckBox* chkalp = nullptr;
    QCheckBox* chknum = nullptr;
    std::array<QRadioButton*, 13> optflight{};  // [1]..[12]
};

}  // namespace qv
