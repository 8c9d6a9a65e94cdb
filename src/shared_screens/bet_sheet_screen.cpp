/*
 * Builds and runs the shared bet sheet screen: a race grid of win, place and show cells, the bet
 * amount controls, a column of race buttons, a bettor finder, the picked bettor's prior bets and a
 * fixed list of instructions, with the differences between sheets taken from the BetSheetVariant.
 * The constructor places every control at fixed pixel positions, wires each click to its handler
 * and sets one Tab chain, which chainTabs rebuilds whenever addLeavingButton adds a command.
 * Form_Load clears the picked bettor, rereads the settings file, refund tables and roster, then
 * selects the current race. The current bet amount lives in the program-wide CurrentBetAmount
 * together with the sign box's text and red_: every amount handler reads it through currentAmount
 * and writes it back through showAmount. Placing reads the grid cells and the prior bet lines,
 * passes them to PlaceSheetBets, then prints the receipt and shows the outcome.
 */
#include "shared_screens/bet_sheet_screen.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <functional>
#include <utility>

#include "betting/bet_sheet.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/init_record.h"
#include "common/numbers.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "ui/accessibility.h"
#include "ui/banner_box.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/line_list.h"
#include "ui/load_notice.h"

namespace qv {

using platform::MsgAnswer;
using platform::MsgButtons;

namespace {

// The y position shared by the captions over the amount controls and over the race column.
constexpr int TitleTop = 40;

// The amount controls and commands in the middle, the race buttons beside
// them, the bettor and prior bets on the right.
constexpr int MiddleLeft = 522;
// Three 50-pixel quick-amount boxes set 55 pixels apart end at 2*55+50 = 160, which fills this
// width.
constexpr int MiddleWidth = 160;
// 8 pixels right of the middle column's edge: 522+160+8 = 690.
constexpr int RaceLeft = 690;
constexpr int RaceWidth = 44;
// 6 pixels right of the race column: 690+44+6 = 740. The right column then ends at 740+276 = 1016.
constexpr int RightLeft = 740;
constexpr int RightWidth = 276;

// Asked only when the sheet's grand total is not zero; a zero total goes to the placing without
// it.
const QString PlaceQuestion = QStringLiteral("Place these bets?");

// What the boxes without a title of their own are announced by.
const QString BannerName = QStringLiteral("Event banner");
const QString RaceShownName = QStringLiteral("Race shown");
const QString InstructionsName = QStringLiteral("Instructions");
// The sign box of a sheet without the "Sign" label over it.
const QString SignName = QStringLiteral("Sign");

// Font sizes that fit a caption in its box at the screen's size.
constexpr int TitleFitSize = 8;
constexpr int InstructionsFitSize = 8;

// Eight list lines. The second and third are one sentence split across two lines, and word wrap at
// 348 keeps each of them within the list's width.
const QStringList Instructions = {
    QStringLiteral(">Click on a Race number"),
    QStringLiteral(">Click on a bettor or enter the first few characters of the bettor's-"),
    QStringLiteral(" last name and press enter to find the bettor"),
    QStringLiteral(">Set the current bet amount"),
    QStringLiteral(">Click on \"+\" or \"-\" to change the sign of the bet amount"),
    QStringLiteral(">Click in win, place, show columns to place bets"),
    QStringLiteral(">Collect total bet"),
    QStringLiteral(">Click \"Place these Bets\" to enter these bets!"),
};

// Sets both the Text and the WindowText roles, so the colour shows whichever of the two the widget
// draws its text with.
void setTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A text box used as a label: a fixed caption on green.
QLabel* greenLabel(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    // The frame and the green fill mark it as a caption rather than a box that takes input.
    QLabel* l = ui::makeLabel(parent, QString::fromLatin1(name), caption, geometry);
    l->setFrameShape(QFrame::Box);
    ui::fillBackground(l, QColor(0x00, 0xC0, 0x00));
    return l;
}

// A text box used as a button: locked, it only takes clicks.
ui::TextCell* buttonBox(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                        const QString& tooltip = {})
{
    // Centred so that the short amount texts sit in the middle of their small boxes.
    ui::TextCell* box = ui::makeTextCell(parent, name, text, geometry, tooltip);
    box->setLocked(true);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

// A smaller size of a control's font, for a caption the box is too narrow
// for at the screen's size.
void shrinkFont(QWidget* w, int pointSize)
{
    // Only the point size changes; the family, weight and other attributes of the control's font
    // are kept.
    QFont f = w->font();
    f.setPointSize(pointSize);
    w->setFont(f);
}

}  // namespace

// Lays out every control, wires its handler and sets the Tab chain. Nothing is read from the
// settings file or the roster until Form_Load runs.
BetSheetScreen::BetSheetScreen(BetSheetVariant variant) : variant_(std::move(variant))
{
    setWindowTitle(variant_.caption);

    // The banner boxes sit above the bettor finder in the right column: the event banner at y 6
    // and the race shown at y 34.
    txtbanner = ui::makeTextCell(this, QStringLiteral("txtbanner"), QString(), QRect(RightLeft, 6, RightWidth, 26));
    txtbanner1 = ui::makeTextCell(this, QStringLiteral("txtbanner1"), QString(), QRect(RightLeft, 34, 140, 26));
    ui::styleBannerCells(txtbanner, txtbanner1);
    ui::nameFor(txtbanner, BannerName);
    ui::nameFor(txtbanner1, RaceShownName);

    // Amounts typing lets the grid's money cells take typed amounts as well as clicks.
    grid_ = buildRaceGrid(this, "Label9", GridTyping::Amounts);
    // A win, place or show cell takes typing, and Enter or Space adds the
    // amount as a click does.
    for (int index = sheet::FirstWinCell; index < sheet::FirstRowTotal; ++index)
        grid_.txtnumber[index]->setClickKeys(ui::TextCell::ClickKeys::EnterOrSpace);

    // The amount controls.
    QLabel* Text3 = variant_.signLabel
                        ? greenLabel(this, "Text3", QStringLiteral("Sign"), QRect(MiddleLeft, TitleTop, 50, 20))
                        : nullptr;
    // Sits beside the 50-pixel sign box with a 4-pixel gap, leaving 160-54 = 106 pixels of width.
    QLabel* Text2 =
        greenLabel(this, "Text2", QStringLiteral("Bet Amt"), QRect(MiddleLeft + 54, TitleTop, MiddleWidth - 54, 20));
    // Its text, "+" or "-", is the sign part of the current amount that currentAmount reads back.
    txtplus = ui::makeTextCell(this, QStringLiteral("txtplus"), QStringLiteral("+"), QRect(MiddleLeft, 62, 50, 30),
                               variant_.signTooltip);
    txtplus->setAlignment(Qt::AlignCenter);
    // Clicking it adds $1 to the amount through txtbetamt_Click; its text is only ever written by
    // showAmount.
    txtbetamt = buttonBox(this, QStringLiteral("txtbetamt"), QString(), QRect(MiddleLeft + 54, 62, MiddleWidth - 54, 30),
                          QStringLiteral("Click to increase this amount by $1"));
    // Both boxes show the amount in bold at 12 points, and showAmount colours both of them red or
    // black together.
    for (ui::TextCell* b : {txtplus, txtbetamt}) {
        QFont f = b->font();
        f.setBold(true);
        f.setPointSize(12);
        b->setFont(f);
    }
    // A sheet without the "Sign" caption still gives the sign box a name that can be announced.
    if (Text3)
        ui::labelFor(Text3, txtplus);
    else
        ui::nameFor(txtplus, SignName);
    ui::labelFor(Text2, txtbetamt);
    // The caption may hold a CRLF line break, which the accessible name on the next lines replaces
    // with a space.
    txtclearamt = ui::makeButton(this, QStringLiteral("txtclearamt"), variant_.clearAmountText,
                                 QRect(MiddleLeft, 96, MiddleWidth, 40),
                                 QStringLiteral("Click to set the bet amount to $0"));
    ui::fillBackground(txtclearamt, QColor(0xFF, 0x40, 0x40));
    // Announced on one line, as its caption reads.
    ui::nameFor(txtclearamt, QString(variant_.clearAmountText).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    // Enter clicks it too, as it does a text box used as a button (Space and
    // the press action click a push button already).
    ui::onKeys(txtclearamt, {Qt::Key_Return, Qt::Key_Enter}, [b = txtclearamt] { b->click(); });
    // The caption is used twice: for the label, and as the first part of each quick box's
    // accessible name through nameCell.
    const QString changeCaption = QStringLiteral("Change to This Bet Amount");
    QLabel* Text1 = greenLabel(this, "Text1", changeCaption, QRect(MiddleLeft, 140, MiddleWidth, 20));
    shrinkFont(Text1, TitleFitSize);
    // Only the captions come from this table; txtone_Click takes the value from amount::Quick at
    // the same index, so the two tables must stay in step.
    const QString quickTexts[] = {QStringLiteral("$1"), QStringLiteral("$2"),  QStringLiteral("$3"),
                                  QStringLiteral("$5"), QStringLiteral("$10"), QStringLiteral("$20")};
    for (int i = 0; i < 6; ++i) {
        // i%3 gives the column and i/3 the row. For example, i = 4 sits at x 522+55 = 577 and y
        // 162+32 = 194.
        txtone[i] = buttonBox(this, ui::controlName("txtone", i), quickTexts[i],
                              QRect(MiddleLeft + (i % 3) * 55, 162 + (i / 3) * 32, 50, 28),
                              QStringLiteral("Make bet amount ") + quickTexts[i]);
        ui::fillBackground(txtone[i], Qt::yellow);
        ui::nameCell(txtone[i], changeCaption, quickTexts[i]);
    }
    // The leading spaces only indent the caption; the accessible names at 267 use the trimmed
    // text.
    const QString addCaption = QStringLiteral("  Add To Bet Amount");
    greenLabel(this, "Text4", addCaption, QRect(MiddleLeft, 230, MiddleWidth, 20));
    // The boxes' texts stay empty here and are filled from amount::AddTexts on each Form_Load.
    for (int k = 0; k < 4; ++k) {
        const int index = amount::FirstAddBox + k;
        // The tooltip goes to the box whose index is 66, or to every box when the variant asks for
        // that.
        txtamt[k] = buttonBox(this, ui::controlName("txtamt", index), QString(), QRect(MiddleLeft + k * 41, 252, 38, 28),
                              index == 66 || variant_.tooltipOnEveryAddBox
                                  ? QStringLiteral("Click to add this amount to the current bet")
                                  : QString());
        ui::fillBackground(txtamt[k], Qt::yellow);
        ui::nameCell(txtamt[k], addCaption.trimmed(), amount::AddTexts[k]);
    }
    // Each locked box can then be clicked from the keyboard with Enter or Space.
    for (ui::TextCell* box : {txtplus, txtbetamt}) box->setClickKeys(ui::TextCell::ClickKeys::EnterOrSpace);
    for (ui::TextCell* box : txtone) box->setClickKeys(ui::TextCell::ClickKeys::EnterOrSpace);
    for (ui::TextCell* box : txtamt) box->setClickKeys(ui::TextCell::ClickKeys::EnterOrSpace);
    // The quick amounts, two rows of three, and the add-amounts, a row of
    // four, are each one Tab stop as the grid is.
    const QList<QWidget*> quick(txtone.begin(), txtone.end());
    const QList<QWidget*> add(txtamt.begin(), txtamt.end());
    ui::linkGridAsOneStop({quick.mid(0, 3), quick.mid(3)}, quick);
    ui::linkGridAsOneStop({add}, add);

    cmdplacebets = ui::makeButton(this, QStringLiteral("cmdplacebets"), QStringLiteral("Place these Bets"),
                                  QRect(MiddleLeft, 292, MiddleWidth, 44),
                                  QStringLiteral("Click to place bets entered on this screen"));
    QFont placeFont = cmdplacebets->font();
    placeFont.setBold(true);
    cmdplacebets->setFont(placeFont);
    // Starts with the PrintOff caption; Form_Load and cmdprint_Click replace it whenever
    // receiptCaption returns one.
    cmdprint = ui::makeButton(this, QStringLiteral("cmdprint"), sheet::PrintOff, QRect(MiddleLeft, 342, MiddleWidth, 36),
                              QStringLiteral("Click to turn bet receipt printing on or off"));
    // The object name comes from the variant, so different sheets name this button differently.
    QPushButton* cmdclrentries =
        ui::makeButton(this, variant_.clearEntriesName, QStringLiteral("Clear Sheet Entries"),
                       QRect(MiddleLeft, 384, MiddleWidth, 36), QStringLiteral("Clear all bet entries"));
    QPushButton* cmdbettors =
        ui::makeButton(this, QStringLiteral("cmdbettors"), QStringLiteral("Add a Bettor"),
                       QRect(MiddleLeft, 440, MiddleWidth, 36), QStringLiteral("Leave this screen to update bettor information"));

    // The race buttons in a column of their own.
    QLabel* raceCaption =
        ui::makeLabel(this, QStringLiteral("Label7"), QStringLiteral("RACE"), QRect(RaceLeft, TitleTop, RaceWidth, 20));
    optrace = new ui::RaceButtons(this, 1);
    ui::labelFor(raceCaption, optrace);
    // One 26-pixel row for each race button, stacked from y 62.
    optrace->setGeometry(RaceLeft, 62, RaceWidth, ui::RaceButtons::Count * 26);
    // Only the first race button gets a tooltip.
    optrace->button(1)->setToolTip(QStringLiteral("Click to select a race"));

    // The bettor finder and the prior bets.
    BettorFinderOptions finder;
    finder.left = RightLeft;
    finder.top = 66;
    finder.width = RightWidth;
    finder.listHeight = 180;
    finder.resetWidth = RightWidth;
    finder.resetCaption = QStringLiteral("Reset Bettor List");
    // Every other way the finder works is the options' default.
    if (variant_.rosterAsLoaded) finder.roster = BettorFinderOptions::Roster::AsRead;
    finder_ = new BettorFinder(this, finder);

    QLabel* Label6 = ui::makeLabel(this, QStringLiteral("Label6"), QStringLiteral("PRIOR BETS"),
                                   QRect(RightLeft, 338, RightWidth, 20));
    // Extended selection lets Ctrl or Shift pick several bets for cmdclearprior to delete at once.
    lstpriorbets = new QListWidget(this);
    lstpriorbets->setObjectName(QStringLiteral("lstpriorbets"));
    lstpriorbets->setGeometry(RightLeft, 360, RightWidth, 160);
    lstpriorbets->setToolTip(QStringLiteral("List of all saved bets for this bettor"));
    lstpriorbets->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A fixed-pitch font at 8 points for the lines of the prior bets.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(8);
    lstpriorbets->setFont(courier);
    ui::labelFor(Label6, lstpriorbets);
    QLabel* Label1 =
        ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("TOTAL BETS"), QRect(RightLeft, 526, 100, 24));
    // Locked, and written only by showPriorTotal from PriorBetTotal.
    txttotprior = ui::makeTextCell(this, QStringLiteral("txttotprior"), QString(),
                                   QRect(RightLeft + 104, 524, RightWidth - 104, 26),
                                   QStringLiteral("Total of all saved bets for this bettor"));
    txttotprior->setLocked(true);
    ui::labelFor(Label1, txttotprior);
    cmdclearprior = ui::makeButton(
        this, QStringLiteral("cmdclearprior"), variant_.clearPriorCaption,
        QRect(RightLeft, 556, RightWidth, 32),
        QStringLiteral("Delete all selected bets from the saved bet file - hold down ctrl or shift key to select "
                       "multiple bets"));

    // An instructions list that cannot be selected; its only part in the Tab chain is as the last
    // stop.
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(RightLeft, 596, RightWidth, 164);
    List1->addItems(Instructions);
    List1->setSelectionMode(QAbstractItemView::NoSelection);
    ui::nameFor(List1, InstructionsName);
    // The instructions are read without scrolling sideways: a long one
    // goes on over a second line.
    shrinkFont(List1, InstructionsFitSize);
    List1->setWordWrap(true);
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ui::onSignal(optrace, &ui::RaceButtons::raceClicked, this, &BetSheetScreen::optrace_Click);
    // Every number cell is wired, totals and odds cells included; txtnumber_Click ignores any
    // index that betCellOf does not map to a bet cell.
    for (int index = sheet::FirstNumberCell; index < sheet::CellCount; ++index) {
        // The index is captured by value, so each cell reports its own index.
        connect(grid_.txtnumber[index], &ui::TextCell::clicked, this,
                [this, index] { ui::guarded([&] { txtnumber_Click(index); }); });
    }
    for (int i = 0; i < 6; ++i)
        connect(txtone[i], &ui::TextCell::clicked, this, [this, i] { ui::guarded([&] { txtone_Click(i); }); });
    for (int k = 0; k < 4; ++k) {
        const int index = amount::FirstAddBox + k;
        // The handler gets the control index FirstAddBox + k rather than k; txtamt_Click subtracts
        // FirstAddBox again to reach the array.
        connect(txtamt[k], &ui::TextCell::clicked, this, [this, index] { ui::guarded([&] { txtamt_Click(index); }); });
    }
    ui::onClick(txtbetamt, this, &BetSheetScreen::txtbetamt_Click);
    ui::onClick(txtplus, this, &BetSheetScreen::txtplus_Click);
    ui::onClick(txtclearamt, this, &BetSheetScreen::txtclearamt_Click);
    ui::onClick(cmdclrentries, this, &BetSheetScreen::cmdclrentries_Click);
    ui::onClick(cmdprint, this, &BetSheetScreen::cmdprint_Click);
    ui::onClick(cmdplacebets, this, &BetSheetScreen::cmdplacebets_Click);
    ui::onClick(cmdbettors, this, &BetSheetScreen::cmdbettors_Click);
    ui::onSignal(finder_->bettorList(), &QListWidget::itemClicked, this, &BetSheetScreen::lstentries_Click);
    ui::onClick(cmdclearprior, this, &BetSheetScreen::cmdclearprior_Click);

    // The order of the commands in the Tab chain. addLeavingButton appends after these.
    commands_ = {cmdplacebets, cmdprint, cmdclrentries, cmdbettors};
    chainTabs();
}

// Adds a command below the fixed ones: row 0 at y 482 and each later row 42 lower, so row 2 sits
// at 566. Appending to commands_ and rebuilding the chain puts it in the Tab order after the other
// commands.
QPushButton* BetSheetScreen::addLeavingButton(const QString& name, const QString& caption, int row,
                                              const QString& tooltip)
{
    QPushButton* b = ui::makeButton(this, name, caption, QRect(MiddleLeft, 482 + row * 42, MiddleWidth, 36), tooltip);
    commands_ << b;
    chainTabs();
    return b;
}

// Tab runs through the grid, the amount controls, the commands, the race buttons 1 to Count, then
// the right column from the banners down to the instructions.
void BetSheetScreen::chainTabs()
{
    QList<QWidget*> order = grid_.tabOrder();
    order << txtplus << txtbetamt << txtclearamt;
    for (ui::TextCell* box : txtone) order << box;
    for (ui::TextCell* box : txtamt) order << box;
    for (QPushButton* b : commands_) order << b;
    for (int race = 1; race <= ui::RaceButtons::Count; ++race) order << optrace->button(race);
    order << txtbanner << txtbanner1 << finder_->nameBox() << finder_->bettorList() << finder_->resetButton()
          << lstpriorbets << txttotprior << cmdclearprior << List1;
    ui::tabChain(order);
}

// Resets the bettor, reloads what the sheet shows from the files, and selects the current race.
// The steps before the race is selected pass over a RuntimeError, while a settings failure ends
// the load.
void BetSheetScreen::Form_Load()
{
    ProgramState& s = state();
    // A fresh visit has no bettor picked and no prior bets of one, so a
    // receipt reprinted now cannot be another bettor's, also when the
    // settings file stops the load.
    s.SelectedBettorNumber = FieldValue::text(QString());
    s.SelectedBettorName.clear();
    s.PriorBetCount = 0;
    s.PriorBetTotal = 0;

    // Everything of the settings file but the data directory; the sheet
    // shows the race the program is on.
    const LoadStatus settings = rereadSettingsFile(state());
    if (settings.isFailed()) {
        FileErrorReport(settings.failure());
        return;
    }
    for (int k = 0; k < 4; ++k) txtamt[k]->setCellText(amount::AddTexts[k]);

    // A default BetAmount also writes CurrentBetAmount, the sign and red_ through showAmount.
    showAmount(BetAmount{});
    txtbanner->setCellText(s.Banner.toText());
    // A single space holds the race caption until a race is chosen.
    txtbanner1->setCellText(QStringLiteral(" "));
    emptyAmounts();
    // When receiptCaption returns nothing, the button keeps the caption it already had.
    if (const std::optional<QString> caption = receiptCaption(s.PrintReceipts)) cmdprint->setText(*caption);

    // Until the race is shown, a step that fails is passed over.
    const auto passOverFailure = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const RuntimeError&) {
        }
    };
    passOverFailure([&] { s.sizeRefundTables(); });
    // A roster that cannot be read whole lists the bettors read before the
    // failure; a missing one lists none and is not created here.
    ui::reportLoadNotice(readRoster(state(), state(), MissingRoster::Fail));
    passOverFailure([&] {
        finder_->keepRosterAsRead();
        finder_->listFrom(QString());
    });
    // Column 2 of HorseTable is reset to "0" for every post on each load.
    for (int post = 1; post <= PostCount; ++post) s.HorseTable(post, 2) = FieldValue::text(QStringLiteral("0"));
    // An empty CurrentRace becomes race 1, so currentRace() below has a race to select.
    if (s.CurrentRace.isEmpty()) s.CurrentRace = FieldValue::number(1);

    // Unlike the steps above, a failure here is reported rather than passed over.
    try {
        optrace->select(s.currentRace());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

// CurrentRace is set before rewriteSettings so the file keeps the new race. The amounts are
// emptied before showRace so amounts from the old race never sit beside the new race's horses.
void BetSheetScreen::optrace_Click(int Index)
{
    ProgramState& s = state();
    s.CurrentRace = FieldValue::number(Index);
    txtbanner1->setCellText(s.RaceSuffix(Index));
    txtbanner->setCellText(s.Banner.toText());
    // The settings file keeps the race; the sheet shows the race chosen
    // whether or not it could be written.
    rewriteSettings();
    emptyAmounts();
    showRace();
}

void BetSheetScreen::showRace()
{
    // The rows are indexed from 0, so post p is rows[p-1].
    const SheetRace race = LoadSheetRace(state(), state());
    for (int post = 1; post <= PostCount; ++post) showRow(post, race.rows[post - 1]);
    // A field read only in part keeps its status in fieldLoad_, which cmdplacebets_Click checks
    // before placing.
    fieldLoad_ = race.fieldComplete ? LoadStatus::complete() : race.status;
    if (race.status.isFailed()) {
        FileErrorReport(race.status.failure());
    }
    // Each notice the race load produced is reported after any failure.
    for (const LoadStatus& found : race.found) ui::reportLoadNotice(found);
}

void BetSheetScreen::showRow(int post, const SheetRow& row)
{
    grid_.showHorse(post, row.number, row.name, row.colour);
    grid_.txtnumber[oddsCell(post)]->setCellText(row.odds);
}

void BetSheetScreen::emptyAmounts()
{
    grid_.emptyMoney();
}

// The value comes from the program-wide state, the sign from the sign box's text and the colour
// from red_, so all three must be kept in step by showAmount.
BetAmount BetSheetScreen::currentAmount() const
{
    return BetAmount{state().CurrentBetAmount, txtplus->text(), red_, false};
}

// The only writer of the current amount: state, sign box, red_ and both box colours are changed
// together.
void BetSheetScreen::showAmount(const BetAmount& a)
{
    state().CurrentBetAmount = a.value;
    txtplus->setCellText(a.sign);
    red_ = a.red;
    const QColor colour = a.red ? QColor(Qt::red) : QColor(Qt::black);
    setTextColour(txtplus, colour);
    setTextColour(txtbetamt, colour);
    txtbetamt->setCellText(betAmountText(a));
}

// A write failure is reported here and not thrown, so the caller's next steps still run.
void BetSheetScreen::rewriteSettings()
{
    try {
        rewriteInitFile(state(), state().DataPath, InitReserved::Constants);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

// Adds the current amount to the clicked cell and to the cell's column total, row total and grand
// total. With an amount of 2 on a win cell showing 3, the cell becomes 5 and each of the three
// totals gains 2. A zero amount or a cell that betCellOf does not map does nothing. A post whose
// horse text does not take amounts has its clicked cell emptied.
void BetSheetScreen::txtnumber_Click(int Index)
{
    const double amount = state().CurrentBetAmount;
    if (amount == 0) return;
    const std::optional<BetCell> cell = betCellOf(Index);
    if (!cell) return;
    ui::TextCell* clicked = grid_.txtnumber[Index];
    if (!postTakesAmounts(grid_.txthorse[cell->post - 1]->text())) {
        clicked->setCellText(QString());
        return;
    }
    for (ui::TextCell* t : {clicked, grid_.columnTotal(cell->kind), grid_.txtnumber[rowTotalCell(cell->post)], grid_.txttotaltot})
        t->setCellText(addedCellText(t->text(), amount));
}

void BetSheetScreen::txtone_Click(int Index)
{
    showAmount(pickQuickAmount(currentAmount(), amount::Quick[Index]));
}

// The step is the leading number of the box's text, converted to float before it is added.
void BetSheetScreen::txtamt_Click(int Index)
{
    const float step = static_cast<float>(leadingNumber(txtamt[Index - amount::FirstAddBox]->text()));
    showAmount(addToAmount(currentAmount(), step));
}

// Adds 1 to the current amount, with addToAmount's third argument set to true.
void BetSheetScreen::txtbetamt_Click()
{
    showAmount(addToAmount(currentAmount(), 1, true));
}

void BetSheetScreen::txtplus_Click()
{
    showAmount(toggleSign(currentAmount()));
}

void BetSheetScreen::txtclearamt_Click()
{
    showAmount(clearAmount(currentAmount()));
}

// Empties only the sheet's cells; the current amount stays as it is.
void BetSheetScreen::cmdclrentries_Click()
{
    emptyAmounts();
}

// The new choice is shown at once and then stored in the settings file, even when the store fails.
void BetSheetScreen::cmdprint_Click()
{
    ProgramState& s = state();
    s.PrintReceipts = toggledReceipts(s.PrintReceipts);
    if (const std::optional<QString> caption = receiptCaption(s.PrintReceipts)) cmdprint->setText(*caption);
    rewriteSettings();
}

// A non-zero total needs a picked bettor, a race field that loaded in full and a Yes answer. A
// zero total skips all three checks and goes straight to PlaceSheetBets.
void BetSheetScreen::cmdplacebets_Click()
{
    const ProgramState& s = state();
    const double total = leadingNumber(grid_.txttotaltot->text());
    if (total != 0) {
        if (!bettorPicked(s.SelectedBettorNumber)) {
            platform::msgBox(place::NoBettorMessage, MsgButtons::OK, place::Title);
            return;
        }
        // The posts of a field read in part may not be the race's.
        if (refusedAfterFailedLoad(fieldLoad_, loaded::RaceHorses)) return;
        if (platform::msgBox(PlaceQuestion, MsgButtons::YesNo, place::Title) != MsgAnswer::Yes) return;
    }

    // Indexed by post from 1 to PostCount, read from each post's win, place and show cells.
    SheetAmounts cells;
    for (int post = 1; post <= PostCount; ++post) {
        cells.win[post] = leadingNumber(grid_.txtnumber[sheetCellIndex(BetKind::Win, post)]->text());
        cells.place[post] = leadingNumber(grid_.txtnumber[sheetCellIndex(BetKind::Place, post)]->text());
        cells.show[post] = leadingNumber(grid_.txtnumber[sheetCellIndex(BetKind::Show, post)]->text());
    }
    QStringList lines;
    for (int i = 0; i < lstpriorbets->count(); ++i) lines << lstpriorbets->item(i)->text();
    PlaceBetsResult result = PlaceSheetBets(state(), state(), state(), total, cells, lines, variant_.placing);
    // A failed read of the roster or the bets, or of the bets once they were
    // saved, is shown as soon as the placing ends: before the roster read is
    // kept and the receipt printed.
    std::size_t shown = 0;
    // Only the first failure can be shown at once; shown tells showPlacingOutcome where its own
    // reporting starts, so no failure is reported twice.
    if (!result.failures.empty() && result.failures.front().shownAtOnce()) {
        FileErrorReport(result.failures.front().error);
        shown = 1;
    }
    if (result.rosterReread) ui::guarded([&] { finder_->keepRosterAsRead(); });
    // The receipt is printed before any outcome message appears.
    printPlacingReceipt(result);
    showPlacingOutcome(result, shown);
}

// Shows what the placing left. A Refused outcome gives a single message. Placed bets join the
// prior bets. A Failed outcome takes each placed bet off the sheet and gives one message. A
// success refreshes the odds, reports the remaining failures and clears the sheet for the next
// bettor.
void BetSheetScreen::showPlacingOutcome(const PlaceBetsResult& result, std::size_t shown)
{
    using Outcome = PlaceBetsResult::Outcome;
    if (result.outcome == Outcome::Refused) {
        if (result.title.isEmpty())
            platform::msgBox(result.message);
        else
            platform::msgBox(result.message, MsgButtons::OK, result.title);
        return;
    }

    // Every bet that reached the bets file leaves the sheet and joins the
    // prior bets, also when the placing stopped part way.
    std::vector<PriorBet> placed;
    // On a Failed outcome only the bets that were placed are removed from the sheet, so the
    // unplaced ones stay to be tried again. On success the whole sheet is emptied at 632.
    for (const PlacedBet& bet : result.placed) {
        placed.push_back(PriorBet{bet.line, bet.race, bet.recordNumber, bet.record});
        if (result.outcome == Outcome::Failed) takeOffSheet(bet.cell, bet.amount);
    }
    addPriorBets(placed);
    if (!result.placed.empty()) showPriorTotal();

    // A failure at the Load step gets no message here.
    if (result.outcome == Outcome::Failed) {
        const PlaceFailure& failure = result.failures.front();
        if (failure.step != PlaceFailure::Step::Load)
            platform::msgBox(placeFailureText(result), MsgButtons::OK, reportTitle(failure.error));
        return;
    }

    // The odds cells are refreshed from column 5 of PoolTable.
    if (result.oddsRefreshed) {
        const ProgramState& s = state();
        for (int post = 1; post <= PostCount; ++post) grid_.txtnumber[oddsCell(post)]->setCellText(s.PoolTable(post, 5).toText());
    }
    // Reports every failure from shown onwards, skipping the one already shown at once.
    for (std::size_t i = shown; i < result.failures.size(); ++i) FileErrorReport(result.failures[i].error);
    emptyAmounts();
    // The name box is cleared and takes focus, ready for the next bettor.
    finder_->nameBox()->setCellText(QString());
    finder_->nameBox()->setFocus();
}

// Reverses txtnumber_Click: empties the cell and subtracts its amount from the three totals.
// Taking 5 off a sheet whose grand total is 12 leaves 7.
void BetSheetScreen::takeOffSheet(int cell, double amount)
{
    const std::optional<BetCell> c = betCellOf(cell);
    if (!c) return;
    grid_.txtnumber[cell]->setCellText(QString());
    for (ui::TextCell* t : {grid_.columnTotal(c->kind), grid_.txtnumber[rowTotalCell(c->post)], grid_.txttotaltot})
        t->setCellText(addedCellText(t->text(), -amount));
}

// The picked bettor and the prior bets.

void BetSheetScreen::lstentries_Click(QListWidgetItem* item)
{
    if (!item) return;
    // A roster that cannot be read goes up to the handler's guard.
    if (!finder_->pick(*item)) return;
    // Reached only when the finder picked the bettor from the clicked item.
    showPriorBets(ListPriorBetsOfSelectedBettor(state(), state(), state()));
}

// The list widget and priorBets_ are cleared and refilled together, so row i of the list is always
// priorBets_[i], which cmdclearprior_Click relies on.
void BetSheetScreen::showPriorBets(const PriorBetList& list)
{
    lstpriorbets->clear();
    priorBets_.clear();
    addPriorBets(list.lines);
    showPriorTotal();
    if (list.status.isFailed()) FileErrorReport(list.status.failure());
}

// Each line carries its record number as item data, and priorBets_ grows in step with the list.
void BetSheetScreen::addPriorBets(const std::vector<PriorBet>& bets)
{
    QStringList texts;
    QList<QVariant> records;
    for (const PriorBet& bet : bets) {
        texts << bet.text;
        records << QVariant(bet.recordNumber);
        priorBets_.push_back(bet);
    }
    ui::appendLines(lstpriorbets, texts, records);
}

void BetSheetScreen::showPriorTotal()
{
    txttotprior->setCellText(formatCurrency(state().PriorBetTotal));
}

// Collects the selected rows by index. The loop stops at the shorter of the list and priorBets_,
// so an index past either one is never read.
void BetSheetScreen::cmdclearprior_Click()
{
    std::vector<PriorBet> selected;
    for (int i = 0; i < lstpriorbets->count() && i < static_cast<int>(priorBets_.size()); ++i) {
        if (lstpriorbets->item(i)->isSelected()) selected.push_back(priorBets_[static_cast<size_t>(i)]);
    }
    // Whether a total is refunded while receipts are off depends on the variant.
    const PriorBetDeletionResult result =
        DeleteSelectedPriorBets(state(), state(), state(), selected, variant_.refundTotalWithReceiptsOff);
    switch (result.outcome) {
    case PriorBetDeletionResult::Outcome::Refused:
        platform::msgBox(result.message);
        return;
    case PriorBetDeletionResult::Outcome::Failed:
        FileErrorReport(*result.failure);
        return;
    case PriorBetDeletionResult::Outcome::Done:
        // On success the remaining bets replace the list, and a warning, if there is one, is
        // reported after they are shown.
        showPriorBets(result.remaining);
        if (result.warning) FileErrorReport(*result.warning);
        return;
    }
}

}  // namespace qv
