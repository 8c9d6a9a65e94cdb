/*
 * Shows listing lines in a fixed-pitch list view with a PRINT button that prints them in the
 * number of copies asked for. showListing reuses or opens the window, sets its lines and moves it
 * clear of the current screen when it overlaps. Placement can shrink the window down to
 * SmallestSize, and layOut derives the list and button geometry from the size chosen. The lines
 * are held through a shared pointer, so the view's line callback and a running print keep the
 * lines they started with even after setLines replaces them.
 */
#include "betting/screens/frmlistb.h"

#include <QFont>
#include <QPushButton>
#include <utility>

#include "betting/bettor_listings.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/line_list.h"
#include "ui/print_copies.h"
#include "ui/screen_manager.h"
#include "ui/window_placement.h"

namespace qv {

namespace {
constexpr QSize WindowSize{760, 600};
// Room for the PRINT button and a list of some lines and columns.
constexpr QSize SmallestSize{360, 240};
}  // namespace

frmlistb::frmlistb() : ui::Screen(WindowSize)
{
    setWindowTitle(listing::Caption);
    List1 = new QListView(this);
    List1->setObjectName(QStringLiteral("List1"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(9);
    List1->setFont(courier);
    // The list has no title of its own: it is announced as the listing.
    ui::nameFor(List1, QStringLiteral("Listing"));
    cmdprint = ui::makeButton(this, QStringLiteral("cmdprint"), QStringLiteral("PRINT"), QRect());
    // Lays the controls out for WindowSize until placeClearOf picks the real size.
    layOut(WindowSize);
    ui::onClick(cmdprint, this, &frmlistb::cmdprint_Click);
}

void frmlistb::Form_Load()
{
    placeClearOf(ui::ScreenManager::current());
}

bool frmlistb::staysOpenOver(std::optional<ui::ScreenId> next) const
{
    // Only the bet sheet and race summary keep this window open; any other next screen, or none,
    // closes it.
    return next == ui::ScreenId::BetSheet || next == ui::ScreenId::RaceSummary;
}

frmlistb* frmlistb::showListing(ListingLines lines)
{
    frmlistb* window = ui::ScreenManager::showWindow<frmlistb>();
    window->setLines(std::move(lines));
    // The window kept from an earlier listing, or framed larger than it was
    // placed for, may lie over the screen's buttons.
    if (const QWidget* under = ui::ScreenManager::current(); under && !ui::liesClearOf(window, under))
        window->placeClearOf(under);
    return window;
}

void frmlistb::placeClearOf(const QWidget* under)
{
    if (!under) return;
    const QRect placed = ui::clientGeometryClearOf(this, under, WindowSize, SmallestSize);
    // The window is fixed at the placed size, and the controls are laid out for that size before
    // the geometry is applied.
    setFixedSize(placed.size());
    layOut(placed.size());
    setGeometry(placed);
}

void frmlistb::layOut(QSize size)
{
    // The list keeps 10-pixel side and top margins and leaves 70 pixels below for the button. At
    // 760×600 the list is 740×530 and the 120-pixel button starts at x 320, centred.
    List1->setGeometry(10, 10, size.width() - 20, size.height() - 70);
    cmdprint->setGeometry(size.width() / 2 - 60, size.height() - 50, 120, 40);
}

void frmlistb::setLines(ListingLines lines)
{
    lines_ = std::make_shared<const ListingLines>(std::move(lines));
    // The lambda captures this copy, so the view keeps reading these lines even if lines_ is later
    // replaced.
    const std::shared_ptr<const ListingLines> shown = lines_;
    ui::fillLineView(List1, ui::LineSource{shown->size(), [shown](qsizetype i) { return shown->line(i); },
                                           shown->longest()});
}

void frmlistb::cmdprint_Click()
{
    const int copies = askCopies(listing::PrintTitle);
    // A count of 0 from askCopies prints nothing.
    if (copies == 0) return;
    // Taking a copy keeps the printed lines alive even if setLines replaces lines_ during the
    // print.
    const std::shared_ptr<const ListingLines> printed = lines_;
    printCopies(listing::PrintTitle, copies, [&] { printListing(*printed); });
}

}  // namespace qv
