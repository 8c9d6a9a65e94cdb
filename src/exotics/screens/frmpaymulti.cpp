/*
 * Shows how an exotic-bet pool pays out for a race: the cashier picks a race, then a bet type,
 * marks the winning posts on the post grid and presses FIND WINNERS, and can print the result or
 * go back to the multibets screen. The screen keeps its working values in the shared program
 * state: CurrentRace, the horse table, the exotic house percentage and PreviewTotal. The steps
 * must come in order. A race must be picked before trifecta or pick 3 can reread the field, and a
 * type must be picked before winners can be found. The printed sheet is built from whatever text
 * the boxes and the winners list show at that moment.
 */
#include "exotics/screens/frmpaymulti.h"

#include <QLabel>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/horses_file.h"
#include "common/numbers.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/exotic_payoff.h"
#include "exotics/exotic_payoff_list.h"
#include "exotics/multibets_file.h"
#include "exotics/screens/frmmulti.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/line_list.h"
#include "ui/print_copies.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

const QString Caption = QStringLiteral("Paymulti");
const QString BettorsInput = QStringLiteral("Bettors Input");
const QString SelectRace = QStringLiteral("Must select race first");
const QString PercentLimitMessage = QStringLiteral("The house percentage cannot be more than 100");
// txtpercent_Click caps the percentage here. From 99.5 a click would give 100.5, so it shows the
// limit message and sets exactly 100. From 100 the message shows again and the value stays at 100.
constexpr double MaxHousePercent = 100;
const QString TicketPays = QStringLiteral("$1 Ticket Pays");
const QString RefundTotal = QStringLiteral("Refund Total");
// NoMoney is the blank value for the boxes formatted with MoneyPicture, and NoPool is the blank
// value for the pool and house boxes formatted with PoolPicture.
const QString NoMoney = QStringLiteral("$0.00");
const QString NoPool = QStringLiteral("$00.00");
const QString MoneyPicture = QStringLiteral("$#,##0.00");
const QString PoolPicture = QStringLiteral("$#,#00.00");

const QString Instructions = QStringLiteral(
    ">Click on a race\n>Click on a bet type\n>Click on the winning \nHorse Numbers\n>Click Find Winners\n"
    ">Click on another bet type");

// Column layout: MidX is the left edge of the middle column, and RightX and RightW place the
// winners column.
constexpr int MidX = 254;
constexpr int RightX = 712;
constexpr int RightW = 304;

}  // namespace

frmpaymulti::frmpaymulti()
{
    setWindowTitle(Caption);

    ExoticPanelTexts left;
    left.raceTooltip = QStringLiteral("Click to select a race");
    left.horsesCaption = QStringLiteral("       HORSES");
    left.horsesTooltip = QStringLiteral("List of horses for the selected race");
    left.instructions = Instructions;
    left.instructionsHeight = 150;
    panel_ = buildExoticPanel(this, left);

    // The bet types.
    const BetTypeButtons types = makeBetTypeButtons(this, QPoint(MidX, 40));
    QPushButton* cmdexacta = types.exacta;
    QPushButton* cmdquinela = types.quinela;
    QPushButton* cmdtrifecta = types.trifecta;
    QPushButton* cmddouble = types.dailyDouble;
    QPushButton* cmdpick3 = types.pick3;
    // The type box sits just after the five bet-type buttons. Its text is the bet type that
    // txtnum_Click and cmdenterwin_Click read, and it stays empty until a type button is pressed.
    txttype = lockedBox(this, QStringLiteral("txttype"), QString(), QRect(MidX + 5 * BetTypeButtonStep, 48, 60, 28),
                        QStringLiteral("Current bet type selection"));
    txttype->setAlignment(Qt::AlignCenter);
    ui::nameFor(txttype, QStringLiteral("Bet type"));

    // The finish.
    exoticCaption(this, QStringLiteral("lblnumhorse"), QStringLiteral("    HORSE POST NUMBER"), QRect(MidX, 92, 442, 20));
    grid_ = std::make_unique<ExoticGrid>(this, QPoint(MidX, 116), [this](int k) { txtnum_Click(k); });
    grid_->box(exotic::gridBox(1, 1))->setToolTip(QStringLiteral("Click on the winning post number"));
    grid_->box(exotic::gridBox(2, 1))->setToolTip(QStringLiteral("Click on the place post number"));
    grid_->box(exotic::gridBox(3, 1))->setToolTip(QStringLiteral("Click on the show post number"));
    for (int line = 1; line <= exotic::GridLines; ++line) grid_->label(line)->setToolTip(QString());

    // The house percentage and the money boxes.
    QLabel* percentCaption =
        exoticCaption(this, QStringLiteral("Text8"), QStringLiteral("House Percent"), QRect(MidX, 204, 144, 22));
    // Acts as a button rather than an input: a click adds 1 to the house percentage and a
    // double-click sets it to 0.
    txtpercent = buttonBox(this, QStringLiteral("txtpercent"), QString(), QRect(MidX, 228, 144, 28),
                           QStringLiteral("Click to increase the house pct by 1% - double click to set to 0"));
    ui::labelFor(percentCaption, txtpercent);
    QLabel* houseCaption =
        exoticCaption(this, QStringLiteral("Text4"), QStringLiteral("    House Cut"), QRect(MidX + 150, 204, 144, 22));
    txthouse = lockedBox(this, QStringLiteral("txthouse"), QString(), QRect(MidX + 150, 228, 144, 28),
                         QStringLiteral("Total $ for the house cut (house percent times total pool"));
    ui::labelFor(houseCaption, txthouse);
    QLabel* poolCaption =
        exoticCaption(this, QStringLiteral("Text10"), QStringLiteral("    Total Pool"), QRect(MidX + 300, 204, 144, 22));
    txtpool = lockedBox(this, QStringLiteral("txtpool"), QString(), QRect(MidX + 300, 228, 144, 28));
    ui::labelFor(poolCaption, txtpool);
    QLabel* paidCaption =
        exoticCaption(this, QStringLiteral("Text7"), QStringLiteral("    Total Paid"), QRect(MidX + 150, 264, 144, 22));
    txttpay = lockedBox(this, QStringLiteral("txttpay"), QString(), QRect(MidX + 150, 288, 144, 28),
                        QStringLiteral("Total paid minus the house cut"));
    ui::labelFor(paidCaption, txttpay);
    // txttotal is the caption of txtpay, "$1 Ticket Pays" or "Refund Total":
    // it takes no focus, and txtpay is announced by what it says.
    txttotal = lockedBox(this, QStringLiteral("txttotal"), TicketPays, QRect(MidX + 300, 264, 144, 22));
    txttotal->setFocusPolicy(Qt::NoFocus);
    txtpay = lockedBox(this, QStringLiteral("txtpay"), QString(), QRect(MidX + 300, 288, 144, 28), QStringLiteral("Payoff on a $1 bet"));
    ui::nameFor(txtpay, TicketPays);
    // cmdenterwin_Click switches the caption to Refund Total on a refund, and this connection
    // renames txtpay to match each time.
    connect(txttotal, &QLineEdit::textChanged, txtpay, [this](const QString& caption) { ui::nameFor(txtpay, caption); });

    // The winners.
    QPushButton* cmdenterwin = ui::makeButton(this, QStringLiteral("cmdenterwin"), QStringLiteral("FIND WINNERS"),
                                              QRect(MidX, 264, 144, 52),
                                              QStringLiteral("Click to display a list of winning bettors"));
    QLabel* winnersCaption =
        exoticCaption(this, QStringLiteral("Text3"), QStringLiteral("          WINNERS"), QRect(RightX, 40, RightW, 22));
    lstbets = new QListWidget(this);
    lstbets->setObjectName(QStringLiteral("lstbets"));
    lstbets->setGeometry(RightX, 64, RightW, 560);
    // The winners list is output only. cmdprint_Click copies every line in it onto the sheet.
    lstbets->setSelectionMode(QAbstractItemView::NoSelection);
    ui::labelFor(winnersCaption, lstbets);
    QPushButton* cmdprint = ui::makeButton(this, QStringLiteral("cmdprint"), QStringLiteral("PRINT "),
                                           QRect(RightX, 632, 150, 40), QStringLiteral("Print the list of winning bettors"));
    ui::TextCell* Text6 = buttonBox(this, QStringLiteral("Text6"), QStringLiteral("RETURN"), QRect(RightX + 154, 632, 150, 40),
                                    QStringLiteral("Return to the multibets screen"));
    Text6->setAlignment(Qt::AlignCenter);
    nameByText(Text6);

    ui::onSignal(panel_.optrace, &ui::RaceButtons::raceClicked, this, &frmpaymulti::optrace_Click);
    ui::onClick(cmdexacta, this, &frmpaymulti::cmdexacta_Click);
    ui::onClick(cmdquinela, this, &frmpaymulti::cmdquinela_Click);
    ui::onClick(cmdtrifecta, this, &frmpaymulti::cmdtrifecta_Click);
    ui::onClick(cmddouble, this, &frmpaymulti::cmddouble_Click);
    ui::onClick(cmdpick3, this, &frmpaymulti::cmdpick3_Click);
    ui::onClick(txtpercent, this, &frmpaymulti::txtpercent_Click);
    ui::onSignal(txtpercent, &ui::TextCell::doubleClicked, this, &frmpaymulti::txtpercent_DblClick);
    ui::onClick(cmdenterwin, this, &frmpaymulti::cmdenterwin_Click);
    ui::onClick(cmdprint, this, &frmpaymulti::cmdprint_Click);
    ui::onClick(Text6, this, &frmpaymulti::Text6_Click);
    // Delete or Backspace in the house percentage box does what its
    // double-click does: the percentage goes back to 0.
    ui::onKeys(txtpercent, {Qt::Key_Delete, Qt::Key_Backspace}, [this] { txtpercent_DblClick(); });

    // Tab: the left column, the bet types, the post grid (one stop), the
    // figures top to bottom, then the winners column.
    QList<QWidget*> order = panel_.tabStops();
    order << cmdexacta << cmdquinela << cmdtrifecta << cmddouble << cmdpick3
          << txttype;
    for (const QList<QWidget*>& line : grid_->lines()) order << line;
    order << txtpercent << txthouse << txtpool << cmdenterwin << txttpay << txtpay << lstbets << cmdprint << Text6;
    ui::tabChain(order);
}

frmpaymulti::~frmpaymulti() = default;

void frmpaymulti::Form_Load()
{
    // Clears winners left over from an earlier visit before anything else, so an early return
    // below leaves the list empty.
    ProgramState& s = state();
    lstbets->clear();
    // The percentage in force for the run, which this visit goes on with.
    showPercent();
    const LoadStatus roster =
        underContext(BettorsInput, [] { return readRoster(state(), state(), MissingRoster::Fail); });
    // A failed roster read is reported, and no race is selected.
    if (roster.isFailed()) {
        FileErrorReportAs(BettorsInput, roster.failure());
        return;
    }
    // select can throw a RuntimeError, which is reported here rather than passed on out of the
    // load.
    try {
        panel_.optrace->select(s.currentRace());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

void frmpaymulti::optrace_Click(int Index)
{
    ProgramState& s = state();
    // Resets column 2 of every post's row to the text 0 before the field is read, so no post keeps
    // a value from the race shown before.
    for (int post = 1; post <= PostCount; ++post) s.HorseTable(post, 2) = FieldValue::text(QStringLiteral("0"));
    s.CurrentRace = FieldValue::number(Index);
    panel_.showBanner(s.RaceSuffix(Index));
    grid_->label(3)->setVisible(true);
    panel_.lsthorses->clear();
    // The read stops at the first empty slot. The grid and the horse list show whatever was read
    // before a failure is reported, so a partial field is still visible.
    const ExoticField field = underContext(
        context::HorsesInput, [&] { return readExoticField(s, s, Index, ExoticFieldRead::StopAtEmptySlot); });
    grid_->showField(field);
    panel_.listHorses(field);
    if (field.status.isFailed()) FileErrorReportAs(context::HorsesInput, field.status.failure());
}

// The bet types.

void frmpaymulti::chooseType(const QString& code, LineThree line3)
{
    grid_->unmarkAll();
    txttype->setCellText(QStringLiteral(" "));
    if (line3 == LineThree::Hide) {
        for (int post = 1; post <= PostCount; ++post) grid_->box(exotic::gridBox(3, post))->setVisible(false);
        grid_->label(3)->setVisible(false);
        txttype->setCellText(code);
        lstbets->clear();
        return;
    }
    if (line3 == LineThree::Show) {
        for (int post = 1; post <= PostCount; ++post) grid_->box(exotic::gridBox(3, post))->setVisible(true);
    }
    grid_->label(3)->setVisible(true);
    txttype->setCellText(code);

    ProgramState& s = state();
    // Only trifecta and pick 3 reach this check. The other types are accepted even when no race is
    // chosen.
    if (s.CurrentRace.isEmpty()) {
        platform::msgBox(SelectRace);
        return;
    }
    const ExoticField field = underContext(
        context::HorsesInput, [&] { return readExoticField(s, s, s.currentRace(), ExoticFieldRead::AllPosts); });
    grid_->showField(field);
    // On a failed read the winners list is left as it was. Only a good read clears it.
    if (field.status.isFailed()) {
        FileErrorReportAs(context::HorsesInput, field.status.failure());
        return;
    }
    lstbets->clear();
}

void frmpaymulti::cmdexacta_Click()
{
    chooseType(ExoticBetType::Exacta, LineThree::Hide);
}

void frmpaymulti::cmdquinela_Click()
{
    chooseType(ExoticBetType::Quinela, LineThree::Hide);
    // Of the five type buttons, only quinela also zeroes the shared PreviewTotal, which frmmulti's
    // preview depends on.
    state().PreviewTotal = 0;
}

void frmpaymulti::cmddouble_Click()
{
    chooseType(ExoticBetType::DailyDouble, LineThree::Hide);
}

void frmpaymulti::cmdtrifecta_Click()
{
    chooseType(ExoticBetType::Trifecta, LineThree::Show);
}

void frmpaymulti::cmdpick3_Click()
{
    // With Reload, the line-3 boxes keep the visibility the last type gave them, while their label
    // is shown.
    chooseType(ExoticBetType::Pick3, LineThree::Reload);
}

// The finish and the house percentage.

bool frmpaymulti::isMarked(int box) const
{
    return grid_->isMarked(box);
}

void frmpaymulti::txtnum_Click(int Index)
{
    // Passes the current type text along with the box, so how a mark toggles is left to the grid
    // for that type.
    grid_->toggle(Index, txttype->text());
}

void frmpaymulti::showPercent()
{
    const FieldValue& p = state().ExoticHousePercent;
    // An unset percentage is shown as 0.
    txtpercent->setCellText(signedNumberText(p.isEmpty() ? 0 : p.toNumber(), Precision::Double));
}

void frmpaymulti::txtpercent_Click()
{
    ProgramState& s = state();
    // One click moves, for example, 5 to 6. An unset value counts as 0, so the first click gives
    // 1.
    const double now = s.ExoticHousePercent.isEmpty() ? 0 : s.ExoticHousePercent.toNumber();
    if (now + 1 > MaxHousePercent) {
        platform::msgBox(PercentLimitMessage);
        s.ExoticHousePercent = FieldValue::number(MaxHousePercent);
    } else {
        s.ExoticHousePercent = FieldValue::number(now + 1);
    }
    showPercent();
}

void frmpaymulti::txtpercent_DblClick()
{
    state().ExoticHousePercent = FieldValue::number(0);
    showPercent();
}

// The winners.

void frmpaymulti::cmdenterwin_Click()
{
    const QString type = txttype->text();
    if (type.isEmpty()) {
        platform::msgBox(exotic_payoff::MustSelectType);
        return;
    }
    // Every result box is reset before the search. This means a failed search or a NoBets outcome
    // leaves no figures or Refund Total caption from the previous run.
    txttotal->setCellText(TicketPays);
    lstbets->clear();
    txtpay->setCellText(NoMoney);
    txttpay->setCellText(NoMoney);
    // Nothing of an earlier result stays to be printed with this one.
    txtpool->setCellText(NoPool);
    txthouse->setCellText(NoPool);

    // The search uses the type text and the posts marked on the grid, and returns a status plus
    // one of three outcomes.
    const ExoticPayoffRun run = FindExoticWinners(state(), state(), state(), type, grid_->markedPosts());
    if (run.status.isFailed()) {
        FileErrorReport(run.status.failure());
        return;
    }
    const ExoticPayoff& p = run.payoff;
    switch (p.outcome) {
    // With no bets, only the message is shown. The winners list stays empty and the boxes keep
    // their reset values.
    case ExoticPayoff::Outcome::NoBets:
        platform::msgBox(exotic_payoff::NoBets);
        return;
    case ExoticPayoff::Outcome::Refund:
        // On a refund, txtpay holds the pool under the Refund Total caption, while the house and
        // pool boxes keep $00.00.
        txttotal->setCellText(RefundTotal);
        txtpay->setCellText(formatPicture(p.pool, MoneyPicture));
        break;
    case ExoticPayoff::Outcome::Winners:
        txthouse->setCellText(formatPicture(p.houseCut, PoolPicture));
        txtpool->setCellText(formatPicture(p.pool, PoolPicture));
        txtpay->setCellText(formatPicture(p.perDollar, MoneyPicture));
        txttpay->setCellText(formatPicture(p.netPool, MoneyPicture));
        break;
    }
    // Lines are appended for both the refund and the winners outcomes.
    ui::appendLines(lstbets, p.lines);
}

void frmpaymulti::cmdprint_Click()
{
    const int copies = askCopiesUnlimited(exotic_payoff::CopiesPrompt, exotic_payoff::PrintTitle);
    // Zero copies means the cashier cancelled, so nothing is printed.
    if (copies == 0) return;
    // The sheet copies what the boxes show now. Printing after a failed search prints the reset
    // placeholders.
    ExoticPayoffSheet sheet;
    sheet.banner = panel_.txtbanner->text();
    sheet.raceBox = panel_.txtbanner1->text();
    sheet.type = txttype->text();
    for (int i = 0; i < lstbets->count(); ++i) sheet.lines << lstbets->item(i)->text();
    sheet.houseCut = txthouse->text();
    sheet.totalPaid = txttpay->text();
    sheet.totalPool = txtpool->text();
    sheet.pays = txtpay->text();
    printCopies(exotic_payoff::PrintTitle, copies, [&] { printExoticPayoffs(sheet); });
}

void frmpaymulti::Text6_Click()
{
    // RETURN leaves for the multibets screen and keeps no state of its own. The house percentage
    // stays in the shared state.
    ui::ScreenManager::show<frmmulti>();
}

}  // namespace qv
