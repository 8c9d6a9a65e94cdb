/*
 * Builds the anonymous bettor's slip calculator and drives its buttons. The constructor lays out
 * the finish rows, the slip total, the instructions, the running totals and five buttons, names
 * them for a screen reader and links their tab and arrow order. Calculate prices the six typed
 * amounts with the race's rates through slipPayout and keeps the slip total in totals_. Add folds
 * the slip into the holder's totals, Pay folds the holder into the grand totals, and both then
 * empty the slip. Clear resets totals_ and refills the finish and banner boxes from program state.
 * Form_Load runs Clear before showing the total bet.
 */
#include "payoffs/screens/frmanyb.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/numbers.h"
#include "common/records.h"
#include "common/state.h"
#include "payoffs/screens/finish_rows.h"
#include "payoffs/screens/frmpaywinnersb.h"
#include "payoffs/payout_rounding.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

// The fixed window size passed to ui::Screen. Every position below is in pixels within it.
constexpr QSize WindowSize{900, 560};
constexpr int HorseLeft = 34;
constexpr int HorseWidth = 330;
// Money column c starts at 372 + 104c (372, 476, 580, 684). A box is 98 wide, which leaves 6
// pixels between columns.
constexpr int MoneyLeft = 372;
constexpr int MoneyStep = 104;
constexpr int MoneyWidth = 98;
// Row r starts at 70 + 40r, and boxes are 34 high, so rows sit 6 pixels apart.
constexpr int FirstRowTop = 70;
constexpr int RowStep = 40;
constexpr int RowHeight = 34;

// Example: column 3, row 2 gives x 684, y 150, 98 by 34.
QRect moneyRect(int column, int row)
{
    return QRect(MoneyLeft + column * MoneyStep, FirstRowTop + row * RowStep, MoneyWidth, RowHeight);
}

}  // namespace

frmanyb::frmanyb() : ui::Screen(WindowSize)
{
    setWindowTitle(slip::Caption);
    txtbanner = ui::makeTextCell(this, QStringLiteral("txtbanner"), QString(), QRect(10, 8, 600, 30),
                                 QStringLiteral("Event name and betting round - can be changed on setup"));
    // The banner is read-only here. Clear refills it from the program's Banner.
    txtbanner->setLocked(true);

    ui::makeLabel(this, QStringLiteral("lblhorse"), QStringLiteral("HORSE"), QRect(HorseLeft, 46, 120, 22));
    const char* titleNames[] = {"lblwin", "lblplace", "lblshow", "lbltotal"};
    const char* titles[] = {"WIN", "PLACE", "SHOW", "TOTAL$"};
    for (int c = 0; c < 4; ++c) {
        ui::makeLabel(this, QString::fromLatin1(titleNames[c]), QString::fromLatin1(titles[c]),
                      QRect(MoneyLeft + c * MoneyStep, 46, MoneyWidth, 22));
    }
    const char* rowNames[] = {"Label2", "Label3", "Label4"};
    for (int r = 0; r < 3; ++r) {
        ui::makeLabel(this, QString::fromLatin1(rowNames[r]), QString::number(r + 1),
                      QRect(10, FirstRowTop + r * RowStep, 20, RowHeight));
    }
    // The horse boxes are locked and filled by Clear from the finish texts the payoff screen kept.
    const auto horseBox = [this](const char* name, int row, const char* tooltip) {
        ui::TextCell* box = ui::makeTextCell(this, QString::fromLatin1(name), QString(),
                                             QRect(HorseLeft, FirstRowTop + row * RowStep, HorseWidth, RowHeight),
                                             QString::fromLatin1(tooltip));
        box->setLocked(true);
        return box;
    };
    txtwinhorse = horseBox("txtwinhorse", 0, "WINNING or first place player/team");
    txtplacehorse = horseBox("txtplacehorse", 1, "PLACE or second place player/team");
    txtshowhorse = horseBox("txtshowhorse", 2, "SHOW or third place player/team");
    // Amount boxes start holding a single blank and are not locked: only they take typing.
    const auto box = [this](const char* name, int column, int row) {
        return ui::makeTextCell(this, QString::fromLatin1(name), QStringLiteral(" "), moneyRect(column, row));
    };
    txtwinwin = box("txtwinwin", 0, 0);
    txtwinplace = box("txtwinplace", 1, 0);
    txtwinshow = box("txtwinshow", 2, 0);
    // As on the payoff screen, the place row has no win box and the show row has only a show box.
    txtplaceplace = box("txtplaceplace", 1, 1);
    txtplaceshow = box("txtplaceshow", 2, 1);
    txtshowshow = box("txtshowshow", 2, 2);
    txtwintotal = box("txtwintotal", 3, 0);
    txtplacetotal = box("txtplacetotal", 3, 1);
    txtshowtotal = box("txtshowtotal", 3, 2);

    // The paying row's top is 70 + 3 × 40 + 6 = 196, just under the third finish row.
    const int payTop = FirstRowTop + 3 * RowStep + 6;
    QLabel* lblpaywinner = ui::makeLabel(this, QStringLiteral("lblpaywinner"), QStringLiteral("TOTAL - THIS SLIP"),
                                         QRect(10, payTop, 150, RowHeight));
    // The box shows AnyBettorName and spans from x 170 to 678, ending 6 pixels before the total
    // column at 684.
    txtwinnername = ui::makeTextCell(this, QStringLiteral("txtwinnername"), AnyBettorName,
                                     QRect(170, payTop, MoneyLeft + 3 * MoneyStep - 176, RowHeight));
    // Built in column 3 of a fourth row (y 190), then moved down to 196 so it lines up with the
    // label and name box.
    txttotaltotal = box("txttotaltotal", 3, 3);
    txttotaltotal->move(MoneyLeft + 3 * MoneyStep, payTop);
    // Every total and the name box are locked, so only Calculate, Add, Pay and Clear change them.
    for (ui::TextCell* t : {txtwintotal, txtplacetotal, txtshowtotal, txtwinnername, txttotaltotal}) t->setLocked(true);

    auto* Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(10, payTop + 46, 420, 200);
    // Each CR LF in the instructions becomes a single LF, the line break the plain text editor
    // uses.
    Text1->setPlainText(slip::instructions().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Text1->setReadOnly(true);

    // The total rows start at 196 + 46 = 242 and step 34, so row 5 (TOTAL BET) sits at 412. Each
    // box is labelled by its caption for a screen reader.
    const auto total = [this](const char* labelName, const char* caption, const char* boxName, int row) {
        QLabel* label = ui::makeLabel(this, QString::fromLatin1(labelName), QString::fromLatin1(caption),
                                      QRect(440, payTop + 46 + row * 34, 180, 28));
        ui::TextCell* t = ui::makeTextCell(this, QString::fromLatin1(boxName), QString(),
                                           QRect(626, payTop + 46 + row * 34, 160, 28));
        t->setLocked(true);
        ui::labelFor(label, t);
        return t;
    };
    txttotaldue = total("Label1", "ALLSLIPS", "txttotaldue", 0);
    txtduer = total("Label6", "ALLSLIPS ROUNDED", "txtduer", 1);
    txtfactor = total("Label8", "Round Factor", "txtfactor", 2);
    txttotalpaid = total("Label5", "GRAND TOTAL PAID", "txttotalpaid", 3);
    txtpaidr = total("Label7", "PAID ROUNDED", "txtpaidr", 4);
    txttotalbet = total("Label9", "TOTAL BET", "txttotalbet", 5);

    // Buttons sit 52 above the window's bottom at y 508. The five of them start at x 10, 186, 362,
    // 538 and 714, each 168 wide.
    const int buttonsTop = WindowSize.height() - 52;
    const auto button = [this, buttonsTop](const char* name, const char* caption, int index, const char* tooltip) {
        return ui::makeButton(this, QString::fromLatin1(name), QString::fromLatin1(caption),
                              QRect(10 + index * 176, buttonsTop, 168, 42), QString::fromLatin1(tooltip));
    };
    QPushButton* cmdcalc =
        button("cmdcalc", "Calculate Payoff", 0, "Calculate payoffs using the anybettor payoff for the amounts entered");
    QPushButton* cmdadd =
        button("cmdadd", "Add to Bettor's Total", 1, "Keep a running total of the payoff for this bettor");
    QPushButton* cmdpay =
        button("cmdpay", "Pay This Bettor", 2, "Add this bettors total to the grand total and clear intermediate totals");
    QPushButton* cmdclear = button("cmdclear", "Clear", 3, "Clear all amounts on this screen and start over");
    QPushButton* cmdreturn = button("cmdreturn", "Return to Payoff", 4, "Return to the payoff screen");

    // Names for a screen reader: the banner, the boxes of the slip by their
    // column and finishing place, the slip's total and the instructions.
    ui::nameFor(txtbanner, QStringLiteral("Event name"));
    // Uses the column titles this window shows, WIN, PLACE and SHOW, so each box is announced as,
    // for example, "PLACE, 1st".
    nameFinishRows({txtwinhorse, txtplacehorse, txtshowhorse, txtwinwin, txtwinplace, txtwinshow, txtplaceplace,
                    txtplaceshow, txtshowshow, txtwintotal, txtplacetotal, txtshowtotal},
                   QStringLiteral("WIN"), QStringLiteral("PLACE"), QStringLiteral("SHOW"));
    ui::labelFor(lblpaywinner, txtwinnername);
    // The slip total is announced by the total column's title and the paying row's caption.
    ui::nameCell(txttotaltotal, finishTotalTitle(), lblpaywinner->text());
    ui::nameFor(Text1, QStringLiteral("Instructions"));

    // The slip row by row, the instructions on the left, the totals on the
    // right, then the buttons along the bottom.
    ui::tabChain({txtbanner, txtwinhorse, txtwinwin, txtwinplace, txtwinshow, txtwintotal, txtplacehorse,
                  txtplaceplace, txtplaceshow, txtplacetotal, txtshowhorse, txtshowshow, txtshowtotal, txtwinnername,
                  txttotaltotal, Text1, txttotaldue, txtduer, txtfactor, txttotalpaid, txtpaidr, txttotalbet, cmdcalc,
                  cmdadd, cmdpay, cmdclear, cmdreturn});
    // nullptr marks a column with no box in that row, so each box stays tied to its own column.
    ui::linkGridRows({{txtwinhorse, txtwinwin, txtwinplace, txtwinshow, txtwintotal},
                      {txtplacehorse, nullptr, txtplaceplace, txtplaceshow, txtplacetotal},
                      {txtshowhorse, nullptr, nullptr, txtshowshow, txtshowtotal},
                      {txtwinnername, nullptr, nullptr, nullptr, txttotaltotal}});

    ui::onClick(cmdcalc, this, &frmanyb::cmdcalc_Click);
    ui::onClick(cmdadd, this, &frmanyb::cmdadd_Click);
    ui::onClick(cmdpay, this, &frmanyb::cmdpay_Click);
    ui::onClick(cmdclear, this, &frmanyb::cmdclear_Click);
    ui::onClick(cmdreturn, this, &frmanyb::cmdreturn_Click);
}

frmanyb* frmanyb::showCalculator()
{
    // PAY WINNER on the payoff screen calls this when the selected bettor's roster name equals
    // AnyBettorName.
    return ui::ScreenManager::showWindow<frmanyb>();
}

void frmanyb::Form_Load()
{
    // Clear runs first, so each load starts from zero totals, the current rounding factor and the
    // finish texts the payoff screen kept.
    cmdclear_Click();
    ui::guarded([&] {
        // The total bet comes from column 4 of the pool table's totals row.
        txttotalbet->setCellText(formatCurrency(state().PoolTable(PoolTotalsRow, 4).toNumber()));
    });
}

// This order must match the order slipPayout reads its stakes: win-win, win-place, win-show,
// place-place, place-show, show-show.
std::array<ui::TextCell*, 6> frmanyb::amountBoxes() const
{
    return {txtwinwin, txtwinplace, txtwinshow, txtplaceplace, txtplaceshow, txtshowshow};
}

void frmanyb::cmdcalc_Click()
{
    std::array<double, 6> stakes{};
    const auto boxes = amountBoxes();
    // Each stake is the box's leading number, read the same way the payoff screen reads typed
    // amounts.
    for (int i = 0; i < 6; ++i) stakes[i] = leadingNumber(boxes[i]->text());
    const SlipPayout p = slipPayout(stakes, state().Rates);
    txtwintotal->setCellText(formatCurrency(p.first));
    txtplacetotal->setCellText(formatCurrency(p.second));
    txtshowtotal->setCellText(formatCurrency(p.third));
    txttotaltotal->setCellText(formatCurrency(p.total));
    // The slip total is kept in totals_, from which the holder's running total is built.
    totals_.slip = p.total;
}

void frmanyb::emptySlip()
{
    // Clears the six amounts and the row totals but leaves the horse boxes and the running totals
    // alone.
    for (ui::TextCell* b : amountBoxes()) b->setCellText(QString());
    for (ui::TextCell* t : {txtwintotal, txtplacetotal, txtshowtotal, txttotaltotal}) t->setCellText(QString());
}

void frmanyb::cmdadd_Click()
{
    // A setting outside 1 to 5 gives index 1, which leaves payouts as they are.
    totals_.addSlip(payoutRoundIndex(state().RoundIndex));
    txttotaldue->setCellText(formatCurrency(totals_.holder));
    txtduer->setCellText(formatCurrency(totals_.holderRounded));
    emptySlip();
}

void frmanyb::cmdpay_Click()
{
    // The holder's totals move into the grand totals, and the holder's boxes are emptied below for
    // the next holder.
    totals_.payHolder();
    txttotalpaid->setCellText(formatCurrency(totals_.grand));
    txtpaidr->setCellText(formatCurrency(totals_.grandRounded));
    emptySlip();
    txttotaldue->setCellText(QString());
    txtduer->setCellText(QString());
}

void frmanyb::cmdclear_Click()
{
    const ProgramState& s = state();
    // Shows the step for the setting's rounding index, using the same index mapping as Add.
    ui::guarded([&] { txtfactor->setCellText(s.RoundSteps(payoutRoundIndex(s.RoundIndex))); });
    txttotaldue->setCellText(signedNumberText(0, Precision::Double));
    txtwinhorse->setCellText(s.WinPostText);
    txtplacehorse->setCellText(s.PlacePostText);
    txtshowhorse->setCellText(s.ShowPostText);
    txtbanner->setCellText(s.Banner.toText());
    txttotalpaid->setCellText(QStringLiteral("0"));
    // Every running total starts from zero after Clear, matching the zeros shown around it.
    totals_ = SlipTotals{};
    txtduer->setCellText(formatCurrency(0));
    txtpaidr->setCellText(formatCurrency(0));
}

void frmanyb::cmdreturn_Click()
{
    // This window closes first. The loaded payoff screen is then brought forward with its state as
    // it was left.
    ui::ScreenManager::closeWindow(this);
    // The payoff screen beneath comes forward, with the keys (the
    // calculator closes with it when it is left).
    ui::ScreenManager::showLoaded<frmpaywinnersb>();
}

}  // namespace qv
