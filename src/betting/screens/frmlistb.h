#pragma once
// The listing window: the lines of a bettor listing in a fixed-pitch list,
// and their printout. It opens over the race summary, beside its race
// buttons and its command buttons (shrunk into the room they leave when the
// display has no room for the whole window), stays open above the bet sheet
// when the summary returns to it (and above the summary again when the
// sheet goes back to it), and the next listing refills it. Left and Right
// scroll its lines sideways.
#include <QListView>
#include <QPushButton>
#include <memory>

#include "betting/bettor_listings.h"
#include "ui/screen.h"

namespace qv {

class frmlistb : public ui::Screen {
    Q_OBJECT

public:
    static constexpr ui::ScreenId Id = ui::ScreenId::BettorListing;

    frmlistb();

    void Form_Load() override;
    bool staysOpenOver(std::optional<ui::ScreenId> next) const override;

    // Shows the lines in the open listing window, opening one when none is
    // open. A window left over a button of the current screen is placed
    // again.
    static frmlistb* showListing(ListingLines lines);

    void cmdprint_Click();

private:
    void setLines(ListingLines lines);
    // Places the window clear of the buttons of the screen under it.
    void placeClearOf(const QWidget* under);
    void layOut(QSize size);

    // The lines shown, which the list's rows read and PRINT prints.
    std::shared_ptr<const ListingLines> lines_ = std::make_shared<const ListingLines>();
    QListView* List1 = nullptr;
    QPushButton* cmdprint = nullptr;
};

}  // namespace qv
