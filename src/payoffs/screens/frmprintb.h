#pragma once
// The payoff list grid: a window over the payoff screen listing every
// winning bettor of the last calculation with the rounded payout and a
// total row; it sorts by name or amount and prints the list. It stays open
// above the next screen when the payoff screen is left; closing it brings
// the payoff screen back.
#include <QTableWidget>
#include <vector>

#include "payoffs/payoff_grid.h"
#include "ui/screen.h"

namespace qv {

class frmprintb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::PayoffList;

    frmprintb();

    // Brings the open grid forward (it keeps its rows), or opens one.
    static frmprintb* showGrid();

    void Form_Load() override;
    bool staysOpenOver(std::optional<ui::ScreenId> next) const override;
    void cmdsorta_Click();
    void cmdsortd_Click();
    void cmdprint_Click();
    void Form_Unload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showRows();
    // Each column at least its given width, wider where its title or a
    // text needs it.
    void fitColumns();

    std::vector<PayoffGridRow> rows_;
    QTableWidget* wingrd = nullptr;
};

}  // namespace qv
