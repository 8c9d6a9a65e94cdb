/*
 * Lays out the race summary: a race grid on the left and, on the right, the banner cells, the race
 * buttons and four command buttons. Every race action runs through optrace_Click, which makes the
 * chosen race the program's current race, loads its summary into the grid and keeps the load's
 * status in load_. Printing and both bettor listings first check that status through raceLoaded.
 * They then read the texts the grid and banners show, so what is printed or listed always matches
 * the screen.
 */
#include "betting/screens/frmsummaryb.h"

#include <QFont>

#include "betting/screens/frmlistb.h"
#include "betting/screens/frmsheetb.h"
#include "common/file_error.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "ui/accessibility.h"
#include "ui/banner_box.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/print_copies.h"
#include "ui/screen_manager.h"

namespace qv {

using platform::MsgButtons;

namespace {

// The right column's left edge and width. Its items are placed down from it: the banner at 40, the
// race buttons at 120, then buttons at 220, 276, 332 and 388, each 44 high with 12 between them.
constexpr int RightLeft = 560;
constexpr int RightWidth = 440;

}  // namespace

frmsummaryb::frmsummaryb()
{
    setWindowTitle(summary::Caption);

    txtbanner = ui::makeTextCell(this, QStringLiteral("txtbanner"), QString(), QRect(RightLeft, 40, RightWidth, 30));
    txtbanner1 = ui::makeTextCell(this, QStringLiteral("txtbanner1"), QString(), QRect(RightLeft, 74, 160, 30));
    ui::styleBannerCells(txtbanner, txtbanner1);

    // The summary's grid takes no typing (GridTyping::None); its cells are filled only by
    // showRace.
    grid_ = buildRaceGrid(this, "Label6", GridTyping::None);

    optrace = new ui::RaceButtons(this, 6);
    optrace->setGeometry(RightLeft, 120, RightWidth, 70);
    ui::nameFor(optrace, QStringLiteral("Race"));

    QPushButton* cmdbettorall = ui::makeButton(
        this, QStringLiteral("cmdbettorall"), QStringLiteral("DISPLAY/PRINT ALL BETS BY BETTOR"),
        QRect(RightLeft, 220, RightWidth, 44),
        QStringLiteral("Display and optionally Print a list of all bets for each bettor in alpha sequence by bettor"));
    QPushButton* cmdbettorsumm = ui::makeButton(
        this, QStringLiteral("cmdbettorsumm"), QStringLiteral("DISPLAY/PRINT BETTOR SUMMARY"),
        QRect(RightLeft, 276, RightWidth, 44),
        QStringLiteral("Display and optionally Print a list of total bet by each bettor in alpha sequence by bettor"));
    QPushButton* cmdprint = ui::makeButton(
        this, QStringLiteral("cmdprint"), QStringLiteral("PRINT RACE SUMMARY"), QRect(RightLeft, 332, RightWidth, 44),
        QStringLiteral("Print a list of win, place, and show bets by horse for this race"));
    QPushButton* cmdmainmenu =
        ui::makeButton(this, QStringLiteral("cmdmainmenu"), QStringLiteral("RETURN TO BETS"),
                       QRect(RightLeft, 388, RightWidth, 44), QStringLiteral("Return to the main bet menu."));

    // What the banner boxes are announced by; the grid's boxes have their
    // column and post.
    ui::nameFor(txtbanner, QStringLiteral("Event banner"));
    ui::nameFor(txtbanner1, QStringLiteral("Race shown"));
    // Tab walks the grid row by row, then the right column top to bottom.
    QList<QWidget*> order = grid_.tabOrder();
    order << txtbanner << txtbanner1;
    for (int race = 1; race <= ui::RaceButtons::Count; ++race) order << optrace->button(race);
    order << cmdbettorall << cmdbettorsumm << cmdprint << cmdmainmenu;
    ui::tabChain(order);

    ui::onSignal(optrace, &ui::RaceButtons::raceClicked, this, &frmsummaryb::optrace_Click);
    ui::onClick(cmdbettorall, this, &frmsummaryb::cmdbettorall_Click);
    ui::onClick(cmdbettorsumm, this, &frmsummaryb::cmdbettorsumm_Click);
    ui::onClick(cmdprint, this, &frmsummaryb::cmdprint_Click);
    ui::onClick(cmdmainmenu, this, &frmsummaryb::cmdmainmenu_Click);
}

void frmsummaryb::Form_Load()
{
    // Passing 0 opens the summary on the program's current race.
    ui::guarded([&] { optrace_Click(0); });
}

void frmsummaryb::optrace_Click(int Index)
{
    ProgramState& s = state();
    // For example, Index 0 while the current race is 3 becomes 3; any index below 1 or above
    // RaceButtons::Count falls back to race 1.
    if (Index == 0) Index = s.currentRace();
    if (Index < 1 || Index > ui::RaceButtons::Count) Index = 1;
    // Selecting a button that is not selected runs this action for it.
    if (optrace->selected() != Index) {
        optrace->select(Index);
        return;
    }

    // The chosen race becomes the program's current race before the banners are set and the
    // summary is loaded from the program state.
    s.CurrentRace = FieldValue::number(Index);
    txtbanner1->setCellText(s.RaceSuffix(Index));
    txtbanner->setCellText(s.Banner.toText());
    grid_.emptyMoney();
    const SummaryRace race = LoadSummaryRace(state(), state());
    // The grid is filled even when the load failed. load_ then keeps the failure, so raceLoaded
    // refuses printing and listings until a race loads completely.
    showRace(race);
    load_ = race.status;
    if (race.status.isFailed()) {
        FileErrorReport(race.status.failure());
    }
}

void frmsummaryb::showRace(const SummaryRace& race)
{
    // Posts count from 1 and rows from 0, so post 1 reads rows[0]; each post's win, place, show,
    // total and odds cells are found through the index helpers.
    for (int post = 1; post <= PostCount; ++post) {
        const SummaryRow& row = race.rows[post - 1];
        grid_.showHorse(post, row.number, row.name, row.colour);
        grid_.txtnumber[sheetCellIndex(BetKind::Win, post)]->setCellText(row.win);
        grid_.txtnumber[sheetCellIndex(BetKind::Place, post)]->setCellText(row.place);
        grid_.txtnumber[sheetCellIndex(BetKind::Show, post)]->setCellText(row.show);
        grid_.txtnumber[rowTotalCell(post)]->setCellText(row.total);
        grid_.txtnumber[oddsCell(post)]->setCellText(row.odds);
    }
    grid_.txtwintot->setCellText(race.winTotal);
    grid_.txtplacetot->setCellText(race.placeTotal);
    grid_.txtshowtot->setCellText(race.showTotal);
    grid_.txttotaltot->setCellText(race.allTotal);
}

bool frmsummaryb::raceLoaded(const QString& title)
{
    // A load that did not complete is reported with the caller's title, so the message names the
    // print or listing that was refused.
    if (load_.isComplete()) return true;
    platform::msgBox(summary::NotLoadedMessage, MsgButtons::OK, title);
    return false;
}

void frmsummaryb::cmdprint_Click()
{
    if (!raceLoaded(summary::PrintTitle)) return;
    const int copies = askCopies(summary::PrintTitle);
    // No copies asked for prints nothing.
    if (copies == 0) return;
    SummaryPrint p;
    p.banner = txtbanner->text();
    p.raceSuffix = txtbanner1->text();
    // The first PostCount number cells, indexed by i, are read as the posts' numbers. The money
    // cells are found by post (i + 1) through the same helpers showRace uses.
    for (int i = 0; i < PostCount; ++i) {
        const int post = i + 1;
        p.numbers[i] = grid_.txtnumber[i]->text();
        p.names[i] = grid_.txthorse[i]->text();
        p.win[i] = grid_.txtnumber[sheetCellIndex(BetKind::Win, post)]->text();
        p.place[i] = grid_.txtnumber[sheetCellIndex(BetKind::Place, post)]->text();
        p.show[i] = grid_.txtnumber[sheetCellIndex(BetKind::Show, post)]->text();
        p.total[i] = grid_.txtnumber[rowTotalCell(post)]->text();
        p.odds[i] = grid_.txtnumber[oddsCell(post)]->text();
    }
    p.winTotal = grid_.txtwintot->text();
    p.placeTotal = grid_.txtplacetot->text();
    p.showTotal = grid_.txtshowtot->text();
    p.allTotal = grid_.txttotaltot->text();
    // printCopies is handed the filled SummaryPrint through the lambda; the table is built once
    // and printed for each copy.
    printCopies(summary::PrintTitle, copies, [&] { printRaceSummary(p); });
}

void frmsummaryb::cmdmainmenu_Click()
{
    ui::ScreenManager::show<frmsheetb>();
}

// Gathers each post's number and name from the grid and both banner texts, then passes them with
// the program state to ListingSourceOfState.
ListingSource frmsummaryb::listingSource() const
{
    std::array<QString, PostCount> numbers;
    std::array<QString, PostCount> names;
    for (int i = 0; i < PostCount; ++i) {
        numbers[i] = grid_.txtnumber[i]->text();
        names[i] = grid_.txthorse[i]->text();
    }
    return ListingSourceOfState(state(), state(), state(), txtbanner->text(), txtbanner1->text(), numbers,
                                names);
}

void frmsummaryb::cmdbettorall_Click()
{
    if (!raceLoaded(listing::PrintTitle)) return;
    // Both listings check the load under listing::PrintTitle, then hand their lines to
    // frmlistb::showListing, which refills a listing window that is already open instead of
    // opening another.
    frmlistb::showListing(allBetsByBettor(listingSource()));
}

void frmsummaryb::cmdbettorsumm_Click()
{
    if (!raceLoaded(listing::PrintTitle)) return;
    frmlistb::showListing(bettorSummary(listingSource()));
}

}  // namespace qv
