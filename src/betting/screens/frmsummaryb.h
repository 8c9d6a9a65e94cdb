#pragma once
// The race summary: the money bet on each post of a race to win, place and
// show, the totals and the win odds, laid out like the bet sheet. Its race
// buttons switch the race for the whole program; it prints the table and
// opens the bettor listings.
#include <QPushButton>

#include "betting/bettor_listings.h"
#include "betting/race_summary.h"
#include "common/load_status.h"
#include "shared_screens/race_grid.h"
#include "ui/race_buttons.h"
#include "ui/screen.h"
#include "ui/text_cell.h"

namespace qv {

class frmsummaryb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::RaceSummary;

    frmsummaryb();

    void Form_Load() override;

    // Index 0 stands for the current race.
    void optrace_Click(int Index);
    void cmdprint_Click();
    void cmdmainmenu_Click();
    void cmdbettorall_Click();
    void cmdbettorsumm_Click();

private:
    void showRace(const SummaryRace& race);
    // False, after saying so, when the race shown could not be loaded.
    bool raceLoaded(const QString& title);
    ListingSource listingSource() const;

    // What the last race action came to; nothing is printed or listed
    // after a failed one.
    LoadStatus load_ = LoadStatus::complete();

    ui::TextCell* txtbanner = nullptr;
    ui::TextCell* txtbanner1 = nullptr;
    ui::RaceButtons* optrace = nullptr;
    RaceGrid grid_;
};

}  // namespace qv
