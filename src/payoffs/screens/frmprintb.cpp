#include "payoffs/screens/frmprintb.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>

#include "common/file_error.h"
#include "common/state.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "platform/errors.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

constexpr QSize WindowSize{420, 420};
// Column widths of 400, 2150 and 1200 twips, each the least its column
// gets: a column widens to fit its title and the texts it holds.
constexpr int NumberWidth = 27;
constexpr int NameWidth = 143;
constexpr int AmountWidth = 80;
constexpr int LeastWidths[] = {0, NumberWidth, NameWidth, AmountWidth};

}  // namespace

frmprintb::frmprintb() : ui::Screen(WindowSize)
{
    setWindowTitle(payoffgrid::Caption);
    wingrd = new QTableWidget(this);
    wingrd->setObjectName(QStringLiteral("wingrd"));
    wingrd->setGeometry(8, 8, 290, WindowSize.height() - 16);
    wingrd->setColumnCount(4);
    wingrd->setHorizontalHeaderLabels({QString(), QStringLiteral("Btr #"), QStringLiteral("Bettor Name"),
                                       QStringLiteral("Amount")});
    wingrd->setColumnHidden(0, true);
    wingrd->verticalHeader()->hide();
    wingrd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrow keys move within the grid; Tab goes on to the buttons.
    wingrd->setTabKeyNavigation(false);
    ui::nameFor(wingrd, QStringLiteral("Winning bettors"));
    fitColumns();

    QPushButton* cmdsorta = ui::makeButton(this, QStringLiteral("cmdsorta"), QStringLiteral("Alpha Sort"),
                                           QRect(306, 8, 106, 36));
    QPushButton* cmdsortd =
        ui::makeButton(this, QStringLiteral("cmdsortd"), QStringLiteral("$ Sort"), QRect(306, 52, 106, 36));
    QPushButton* cmdprint =
        ui::makeButton(this, QStringLiteral("cmdprint"), QStringLiteral("Print List"), QRect(306, 96, 106, 36));
    ui::onClick(cmdsorta, this, &frmprintb::cmdsorta_Click);
    ui::onClick(cmdsortd, this, &frmprintb::cmdsortd_Click);
    ui::onClick(cmdprint, this, &frmprintb::cmdprint_Click);
}

frmprintb* frmprintb::showGrid()
{
    return ui::ScreenManager::showWindow<frmprintb>();
}

bool frmprintb::staysOpenOver(std::optional<ui::ScreenId>) const
{
    return true;
}

void frmprintb::Form_Load()
{
    try {
        const ProgramState& s = state();
        const int bettors = std::min(toIndex(s.MaxBettors.toNumber()), s.PayoffList.rows());
        rows_ = payoffGridRows(s.PayoffList, bettors);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
    showRows();
}

void frmprintb::showRows()
{
    wingrd->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const PayoffGridRow& row = rows_[static_cast<size_t>(r)];
        wingrd->setItem(r, 1, new QTableWidgetItem(row.number));
        wingrd->setItem(r, 2, new QTableWidgetItem(row.name));
        auto* amount = new QTableWidgetItem(row.amount);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        wingrd->setItem(r, 3, amount);
    }
    // The grid's first column holds nothing and is hidden: the cell the
    // grid starts on, which takes the focus with it, is the first shown.
    if (wingrd->rowCount() > 0 && wingrd->currentColumn() < 1)
        wingrd->selectionModel()->setCurrentIndex(wingrd->model()->index(std::max(wingrd->currentRow(), 0), 1),
                                                  QItemSelectionModel::NoUpdate);
    fitColumns();
}

void frmprintb::fitColumns()
{
    for (int c = 1; c < wingrd->columnCount(); ++c) {
        // The width the title and the texts need, as the grid measures them.
        wingrd->resizeColumnToContents(c);
        wingrd->setColumnWidth(c, std::max(LeastWidths[c], wingrd->columnWidth(c)));
    }
}

void frmprintb::cmdsorta_Click()
{
    sortGridByName(rows_);
    showRows();
}

void frmprintb::cmdsortd_Click()
{
    sortGridByAmount(rows_);
    showRows();
}

void frmprintb::cmdprint_Click()
{
    try {
        printPayoffGrid(state().PrintReceipts, rows_);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

void frmprintb::Form_Unload()
{
    // The payoff screen comes back: forward when it is still open, loaded
    // afresh when it was left in the meantime.
    if (dynamic_cast<frmpaywinnersb*>(ui::ScreenManager::current())) return;
    ui::ScreenManager::show<frmpaywinnersb>();
}

void frmprintb::closeEvent(QCloseEvent* event)
{
    ui::guarded([&] { Form_Unload(); });
    ui::Screen::closeEvent(event);
}

}  // namespace qv
