/*
 * Builds the Pay Winners screen and runs its flow, most of it through the ProgramState that
 * state() returns, which the calculator and other screens share. Form_Load resets the print, split
 * and track flags and the finish posts, then reads the roster by bettor number. A race click loads
 * the race's horses into the list and its bets, and sets raceLoaded_ only when the bets were read
 * in full. ENTER WINNER, PLACE and SHOW store the selected post and its finisher text. CALCULATE
 * PAYOFF (also reached through the 532 split) turns the list into winning bettors; track payoffs
 * must be set before any finisher is entered. PAY WINNER pays the selected bettor and removes its
 * line. Leaving prints the $2 payoffs if printing was chosen, then zeroes the pool table.
 */
#include "payoffs/screens/frmpaywinnersb.h"

#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "common/banner.h"
#include "common/bet_journals.h"
#include "common/horses_file.h"
#include "common/numbers.h"
#include "common/race_bets.h"
#include "common/receipt_switch.h"
#include "common/records.h"
#include "common/state.h"
#include "payoffs/paying.h"
#include "payoffs/payoff_run.h"
#include "payoffs/payoff_screen.h"
#include "payoffs/payout_rounding.h"
#include "payoffs/screens/finish_rows.h"
#include "payoffs/screens/frmanyb.h"
#include "payoffs/screens/payoff_messages.h"
#include "payoffs/screens/frmprintb.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/file_context.h"
#include "platform/printer.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/banner_box.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/line_list.h"
#include "ui/screen_manager.h"

namespace qv {

using platform::MsgAnswer;
using platform::MsgButtons;

namespace {

// The three finish rows across the top: the horse, then $2 WIN, $2 PLACE,
// $2 SHOW and TOTAL$.
constexpr int RowNumberLeft = 10;
// The horse boxes run from x 34 to 410, and money column c starts at 418 + 104c (418, 522, 626,
// 730).
constexpr int HorseLeft = 34;
constexpr int HorseWidth = 376;
constexpr int MoneyLeft = 418;
constexpr int MoneyStep = 104;
constexpr int MoneyWidth = 98;
constexpr int TitleTop = 52;
constexpr int FirstRowTop = 76;
// Row r starts at 76 + 42r. The paying row starts at 76 + 126 + 8 = 210.
constexpr int RowStep = 42;
constexpr int RowHeight = 36;
constexpr int PayRowTop = FirstRowTop + 3 * RowStep + 8;

// Under them: the list on the left, the buttons in the middle, the totals
// and instructions on the right.
constexpr int ListTop = 290;
// Buttons start at x 400 and the right-hand block at 630, with 20 pixels between them.
constexpr int ButtonLeft = 400;
constexpr int ButtonWidth = 210;
constexpr int RightLeft = 630;
constexpr int LabelWidth = 160;
// Boxes start at 630 + 160 + 6 = 796 and reach the right edge at 1014, which gives them a width of
// 218.
constexpr int BoxLeft = RightLeft + LabelWidth + 6;
constexpr int BoxWidth = 1014 - BoxLeft;

// Shown when a calculation is asked for before a race click has read the race's horses and bets in
// full.
const QString NotLoadedMessage =
    QStringLiteral("Click the race first: a payoff is calculated only after the race's horses and bets were read in full");

// Takes the top rather than a row, so the column titles and the paying row share the money
// columns' x positions.
QRect moneyRect(int column, int top)
{
    return QRect(MoneyLeft + column * MoneyStep, top, MoneyWidth, RowHeight);
}

QRect rowRect(int row)
{
    return QRect(HorseLeft, FirstRowTop + row * RowStep, HorseWidth, RowHeight);
}

// Buttons step 50 down from the list's top. Index 5 is shared by USE TRACK PAYOFF and USING TRACK
// PAYOFFS, and only one of them is shown at a time.
QRect buttonRect(int index)
{
    return QRect(ButtonLeft, ListTop + index * 50, ButtonWidth, 42);
}

// Right-hand row i starts at 290 + 34i. The box sits right of its 160-wide label, so row 5 lies at
// 460.
QRect rightRow(int index, bool box)
{
    const int top = ListTop + index * 34;
    return box ? QRect(BoxLeft, top, BoxWidth, 28) : QRect(RightLeft, top, LabelWidth, 28);
}

// Changes only the point size and keeps the widget's other font settings.
void setFontSize(QWidget* w, int size)
{
    QFont f = w->font();
    f.setPointSize(size);
    w->setFont(f);
}

// Twelve race buttons share 394 pixels: with the layout's usual spacing the
// two-digit races show only their first digit. Each button gets the width
// its own number needs and the gaps between them shrink to what is left.
void fitRaceButtons(ui::RaceButtons* races)
{
    int needed = 0;
    for (int race = 1; race <= ui::RaceButtons::Count; ++race) {
        QRadioButton* b = races->button(race);
        QStyleOptionButton opt;
        opt.initFrom(b);
        // Measures with a 100-pixel rectangle: the frame around the contents is the contents' left
        // offset plus the room right of the contents. The width adds the text's own advance to
        // that.
        opt.rect = QRect(0, 0, 100, b->height());
        opt.text = b->text();
        const QRect contents = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
        const int width =
            contents.left() + b->fontMetrics().horizontalAdvance(b->text()) + (opt.rect.right() - contents.right());
        b->setMinimumWidth(width);
        needed += width;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(races->layout())) {
        const int gaps = ui::RaceButtons::Count - 1;
        const int usual = std::max(grid->horizontalSpacing(), 0);
        // Each of the 11 gaps gets the leftover width divided by 11, clamped between 0 and the
        // usual spacing. For example, 394 pixels with 350 needed gives gaps of 4 when the usual
        // spacing is larger.
        grid->setHorizontalSpacing(std::clamp((races->width() - needed) / gaps, 0, usual));
    }
}


}  // namespace

frmpaywinnersb::frmpaywinnersb()
{
    setWindowTitle(payoffscreen::Caption);

    txtbanner = ui::makeTextCell(this, QStringLiteral("txtbanner"), QString(), QRect(10, 8, 600, 34),
                                 QStringLiteral("Race name - can be changed on menu screen"));
    // The banner is styled at size 14, the same size the finisher boxes use for a single horse.
    ui::styleBannerBox(txtbanner, 14);
    optrace = new ui::RaceButtons(this, ui::RaceButtons::Count);
    optrace->setGeometry(620, 10, 394, 32);
    fitRaceButtons(optrace);
    ui::nameFor(optrace, QStringLiteral("Race"));

    const char* rowNames[] = {"Label2", "Label3", "Label4"};
    for (int r = 0; r < 3; ++r) {
        ui::makeLabel(this, QString::fromLatin1(rowNames[r]), QString::number(r + 1),
                      QRect(RowNumberLeft, FirstRowTop + r * RowStep, 20, RowHeight));
    }
    ui::makeLabel(this, QStringLiteral("lblhorse"), QStringLiteral("HORSE"), QRect(HorseLeft, TitleTop, 120, 22));
    ui::makeLabel(this, QStringLiteral("lblwin"), QStringLiteral("$2 WIN"), moneyRect(0, TitleTop));
    ui::makeLabel(this, QStringLiteral("lblplace"), QStringLiteral("$2 PLACE"), moneyRect(1, TitleTop));
    ui::makeLabel(this, QStringLiteral("lblshow"), QStringLiteral("$2 SHOW"), moneyRect(2, TitleTop));
    lbltotal = ui::makeLabel(this, QStringLiteral("lbltotal"), QStringLiteral("TOTAL$"), moneyRect(3, TitleTop));

    txtwinhorse = ui::makeTextCell(this, QStringLiteral("txtwinhorse"), QStringLiteral(" "), rowRect(0),
                                   QStringLiteral("WINNING or first place horse"));
    txtplacehorse = ui::makeTextCell(this, QStringLiteral("txtplacehorse"), QStringLiteral(" "), rowRect(1),
                                     QStringLiteral("PLACE or second place horse"));
    txtshowhorse = ui::makeTextCell(this, QStringLiteral("txtshowhorse"), QStringLiteral(" "), rowRect(2),
                                    QStringLiteral("SHOW or third place horse"));
    const auto moneyBox = [this](const char* name, int column, int row, const char* tooltip) {
        return ui::makeTextCell(this, QString::fromLatin1(name), QStringLiteral(" "),
                                moneyRect(column, FirstRowTop + row * RowStep), QString::fromLatin1(tooltip));
    };
    txtwinwin = moneyBox("txtwinwin", 0, 0, "Amount paid for every $2 bet on this horse to win");
    txtwinplace = moneyBox("txtwinplace", 1, 0, "Amount paid for every $2 bet on this horse to place");
    txtwinshow = moneyBox("txtwinshow", 2, 0, "Amount paid for every $2 bet on this horse to show");
    txtplaceplace = moneyBox("txtplaceplace", 1, 1, "Amount paid for every $2 bet on this horse to place");
    txtplaceshow = moneyBox("txtplaceshow", 2, 1, "Amount bet for every $2 bet on this horse to show");
    txtshowshow = moneyBox("txtshowshow", 2, 2, "Amount paid for $2 bet on this horse to show");
    txtwintotal = moneyBox("txtwintotal", 3, 0, "");
    txtplacetotal = moneyBox("txtplacetotal", 3, 1, "");
    txtshowtotal = moneyBox("txtshowtotal", 3, 2, "");
    // The row totals are locked and are filled only by PAY WINNER.
    for (ui::TextCell* t : {txtwintotal, txtplacetotal, txtshowtotal}) t->setLocked(true);

    lblpaywinner = ui::makeLabel(this, QStringLiteral("lblpaywinner"), QStringLiteral("PAY WINNER"),
                                 QRect(RowNumberLeft, PayRowTop, 100, RowHeight));
    // The name box starts 80 pixels into the horse column, after the PAY WINNER caption, and ends
    // at 722, 8 pixels before the total column at 730.
    txtwinnername = ui::makeTextCell(this, QStringLiteral("txtwinnername"), QStringLiteral(" "),
                                     QRect(HorseLeft + 80, PayRowTop, HorseWidth - 80 + 3 * MoneyStep, RowHeight));
    txttotaltotal = ui::makeTextCell(this, QStringLiteral("txttotaltotal"), QStringLiteral(" "), moneyRect(3, PayRowTop));
    for (ui::TextCell* t : {txtwinnername, txttotaltotal}) t->setLocked(true);
    // The R caption sits above the rounded payout box in a fifth money column at x 834, which
    // reaches the right edge.
    lblround = ui::makeLabel(this, QStringLiteral("lblround"), QStringLiteral("R"),
                             QRect(MoneyLeft + 4 * MoneyStep, PayRowTop - 24, 30, 22));
    txttotalr = ui::makeTextCell(this, QStringLiteral("txttotalr"), QStringLiteral(" "),
                                 QRect(MoneyLeft + 4 * MoneyStep, PayRowTop, 1014 - MoneyLeft - 4 * MoneyStep, RowHeight),
                                 QStringLiteral("Rounded payoff based on rounding factor on setup screen"));
    txttotalr->setLocked(true);

    lbllist = ui::makeLabel(this, QStringLiteral("lbllist"), payoffscreen::WinningBettors, QRect(10, ListTop - 26, 380, 24));
    lstwinners = new QListWidget(this);
    lstwinners->setObjectName(QStringLiteral("lstwinners"));
    // The list runs from 290 down to 10 pixels above a height of 768.
    lstwinners->setGeometry(10, ListTop, 380, 768 - ListTop - 10);
    lstwinners->setSelectionMode(QAbstractItemView::SingleSelection);
    // A fixed-width font keeps the right-aligned horse numbers and the winner lines in columns.
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setPointSize(10);
    lstwinners->setFont(courier);
    // Space selects the line the list stands on, as a click on it does (the
    // list's own Space would also jump to the next line starting with a
    // blank, which every horse line does).
    ui::onKeys(lstwinners, {Qt::Key_Space}, [this] {
        if (lstwinners->count() > 0)
            lstwinners->setCurrentRow(std::max(lstwinners->currentRow(), 0), QItemSelectionModel::ClearAndSelect);
    });

    // These three buttons read the list's current selection as a post number, so they only make
    // sense while the list holds horse lines.
    cmdwinner = ui::makeButton(this, QStringLiteral("cmdwinner"), QStringLiteral("ENTER WINNER"), buttonRect(0),
                               QStringLiteral("Enter selected horse as WINNER"));
    cmdplace = ui::makeButton(this, QStringLiteral("cmdplace"), QStringLiteral("ENTER PLACE"), buttonRect(1),
                              QStringLiteral("Enter selected horse as second place winner"));
    cmdshow = ui::makeButton(this, QStringLiteral("cmdshow"), QStringLiteral("ENTER SHOW"), buttonRect(2),
                             QStringLiteral("Enter selected horse as third place winner"));
    cmdpayoff = ui::makeButton(this, QStringLiteral("cmdpayoff"), QStringLiteral("CALCULATE  PAYOFF"), buttonRect(3),
                               QStringLiteral("Calculate WIN,PLACE, and SHOW payoff "));
    cmd532 = ui::makeButton(this, QStringLiteral("cmd532"), QStringLiteral("CALCULATE 532  PAYOFF"), buttonRect(4),
                            QStringLiteral("Win only betting - 50% to win pool, 30% to place pool, 20% to show pool"));
    cmdtrack = ui::makeButton(this, QStringLiteral("cmdtrack"), QStringLiteral("USE TRACK PAYOFF"), buttonRect(5),
                              QStringLiteral("Enter track payoff amounts for win, place, and show in the payoff boxes "
                                             "above and click Use Track Payoff"));
    // Takes the same place as USE TRACK PAYOFF and starts hidden. cmdtrack_Click shows it once
    // track payoffs are in use.
    cmdusing = ui::makeButton(this, QStringLiteral("cmdusing"), QStringLiteral("USING TRACK PAYOFFS"), buttonRect(5),
                              QStringLiteral("When this button is visible, the program is using track payoffs in stead "
                                             "of program calculated payoffs for this race"));
    cmdusing->hide();
    cmdpay = ui::makeButton(this, QStringLiteral("cmdpay"), QStringLiteral("PAY WINNER"), buttonRect(6),
                            QStringLiteral("Calculate payoff amount, remove name from winner list"));
    cmdreturn = ui::makeButton(this, QStringLiteral("cmdreturn"), QStringLiteral("MAIN MENU"),
                               QRect(ButtonLeft, 768 - 52, ButtonWidth, 42), QStringLiteral("Return to main menu"));

    const auto labelled = [this](const char* labelName, const QString& caption, const char* boxName, int row,
                                 const QString& labelTip, const QString& boxTip) {
        ui::makeLabel(this, QString::fromLatin1(labelName), caption, rightRow(row, false), labelTip);
        ui::TextCell* box =
            ui::makeTextCell(this, QString::fromLatin1(boxName), QStringLiteral(" "), rightRow(row, true), boxTip);
        box->setLocked(true);
        return box;
    };
    ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("HOUSE %"), rightRow(0, false));
    // The house percentage is the one editable box on the right. It starts at "0" and is read as
    // text by the calculation.
    txthousepct = ui::makeTextCell(
        this, QStringLiteral("txthousepct"), QStringLiteral("0"), rightRow(0, true),
        QStringLiteral("Percent of total bets taken out of the pool be fore paying winners for the house"));
    // Pressing Enter in this box reaches eventFilter, which shows the percentage back to the user.
    txthousepct->installEventFilter(this);
    txthousetot = labelled("Label5", QStringLiteral("HOUSE $"), "txthousetot", 1, QString(),
                           QStringLiteral("$ amount reserved for the house"));
    const QString betTip = QStringLiteral("Total amount bet on this event");
    txtbet = labelled("lblbet", QStringLiteral("BET"), "txtbet", 2, betTip, betTip);
    const QString paidTip = QStringLiteral("Total amount paid to winners so far");
    txtpaid = labelled("lblpaid", QStringLiteral("PAID"), "txtpaid", 3, paidTip, paidTip);
    txtrounded = labelled("Label6", QStringLiteral("ROUNDED PAID"), "txtrounded", 4, paidTip,
                          QStringLiteral("Total rounded amount paid to winners so far"));
    lblrfactor = ui::makeLabel(this, QStringLiteral("lblrfactor"), QStringLiteral("ROUNDING FACTOR"), rightRow(5, false));
    txtfactor = ui::makeTextCell(
        this, QStringLiteral("txtfactor"), QStringLiteral(" "), rightRow(5, true),
        QStringLiteral("Round payoffs to the nearest amount shown - change value on the setup screen"));
    txtfactor->setLocked(true);

    // The instructions fill the space below the six right-hand rows, from 498 down to 10 pixels
    // above 768. Form_Load and CALCULATE PAYOFF swap the text.
    lblinstructions = ui::makeLabel(this, QStringLiteral("lblinstructions"), QString(),
                                    QRect(RightLeft, ListTop + 6 * 34 + 4, 1014 - RightLeft, 768 - ListTop - 6 * 34 - 14));
    lblinstructions->setWordWrap(true);
    lblinstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblinstructions->setTextFormat(Qt::PlainText);
    setFontSize(lblinstructions, 8);

    nameControls();

    ui::onSignal(optrace, &ui::RaceButtons::raceClicked, this, &frmpaywinnersb::optrace_Click);
    ui::onClick(cmdwinner, this, &frmpaywinnersb::cmdwinner_Click);
    ui::onClick(cmdplace, this, &frmpaywinnersb::cmdplace_Click);
    ui::onClick(cmdshow, this, &frmpaywinnersb::cmdshow_Click);
    ui::onClick(cmdtrack, this, &frmpaywinnersb::cmdtrack_Click);
    ui::onClick(cmdpayoff, this, &frmpaywinnersb::cmdpayoff_Click);
    ui::onClick(cmd532, this, &frmpaywinnersb::cmd532_Click);
    ui::onClick(cmdpay, this, &frmpaywinnersb::cmdpay_Click);
    ui::onClick(cmdreturn, this, &frmpaywinnersb::cmdreturn_Click);
}

void frmpaywinnersb::nameControls()
{
    ui::nameFor(txtbanner, QStringLiteral("Race name"));
    // The finish rows: a box by its column's title and its finishing place.
    nameFinishRows({txtwinhorse, txtplacehorse, txtshowhorse, txtwinwin, txtwinplace, txtwinshow, txtplaceplace,
                    txtplaceshow, txtshowshow, txtwintotal, txtplacetotal, txtshowtotal},
                   QStringLiteral("$2 WIN"), QStringLiteral("$2 PLACE"), QStringLiteral("$2 SHOW"));
    ui::labelFor(lblpaywinner, txtwinnername);
    ui::nameCell(txttotaltotal, finishTotalTitle(), lblpaywinner->text());
    ui::labelFor(lblround, txttotalr);
    ui::labelFor(lbllist, lstwinners);
    // Sets the title again through showListTitle, so the list's announced name follows every later
    // title change.
    showListTitle(lbllist->text());
    // These labels are found by the object names the constructor gave them, since no member holds
    // them.
    ui::labelFor(findChild<QLabel*>(QStringLiteral("Label1")), txthousepct);
    ui::labelFor(findChild<QLabel*>(QStringLiteral("Label5")), txthousetot);
    ui::labelFor(findChild<QLabel*>(QStringLiteral("lblbet")), txtbet);
    ui::labelFor(findChild<QLabel*>(QStringLiteral("lblpaid")), txtpaid);
    ui::labelFor(findChild<QLabel*>(QStringLiteral("Label6")), txtrounded);
    ui::labelFor(lblrfactor, txtfactor);

    // The banner and the races, the finish rows row by row with the paying
    // row under them, then the list on the left, the buttons in the middle
    // and the totals on the right, each from top to bottom.
    QList<QWidget*> order{txtbanner};
    for (int race = 1; race <= ui::RaceButtons::Count; ++race) order << optrace->button(race);
    order << txtwinhorse << txtwinwin << txtwinplace << txtwinshow << txtwintotal;
    order << txtplacehorse << txtplaceplace << txtplaceshow << txtplacetotal;
    order << txtshowhorse << txtshowshow << txtshowtotal;
    order << txtwinnername << txttotaltotal << txttotalr;
    // cmdusing stays in the chain beside cmdtrack. Only the visible one of the two takes focus.
    order << lstwinners << cmdwinner << cmdplace << cmdshow << cmdpayoff << cmd532 << cmdtrack << cmdusing << cmdpay
          << cmdreturn;
    order << txthousepct << txthousetot << txtbet << txtpaid << txtrounded << txtfactor;
    ui::tabChain(order);
    // Up and Down within a column of the finish rows and the paying row.
    ui::linkGridRows({{txtwinhorse, txtwinwin, txtwinplace, txtwinshow, txtwintotal},
                      {txtplacehorse, nullptr, txtplaceplace, txtplaceshow, txtplacetotal},
                      {txtshowhorse, nullptr, nullptr, txtshowshow, txtshowtotal},
                      {txtwinnername, nullptr, nullptr, nullptr, txttotaltotal}});
}

void frmpaywinnersb::showListTitle(const QString& title)
{
    // The list is announced by its title, which says what it holds: the
    // horses, then the winners (labelFor).
    lbllist->setText(title);
}

void frmpaywinnersb::Form_Load()
{
    ProgramState& s = state();
    // guarded covers the banner text built from program state. The rest of the load runs even if
    // this line fails.
    ui::guarded([&] { txtbanner->setCellText(bannerText(state())); });
    lblinstructions->setText(payoffscreen::loadInstructions());
    lstwinners->clear();
    // 0 means the print question has not been asked yet on this visit. PAY WINNER asks it once and
    // stores 1 for no or 2 for yes.
    s.PrintPayoffsState = 0;
    s.Split532 = 0;
    s.TrackPayoffs = QStringLiteral("no");
    showListTitle(payoffscreen::SelectHorse);
    cmdpay->hide();
    cmdusing->hide();
    cmdtrack->show();
    // A finish left from an earlier visit is not shown, so it is not
    // calculated with either: every visit starts from a race click.
    s.WinPost = 0;
    s.PlacePost = 0;
    s.ShowPost = 0;
    // Until a race click reads its bets in full, CALCULATE PAYOFF and the 532 split are refused.
    raceLoaded_ = false;

    QStringList leftOut;
    // The program state serves both as the event settings and as the roster that receives
    // BettorTable.
    const LoadStatus roster = readRosterByNumber(state(), state(), &leftOut);
    if (roster.isFailed()) {
        // A failed roster read first tries to recover the bets files, then reports the failure.
        // The load stops with the pay boxes still in whatever state they were.
        ui::guarded([&] { RecoverBetsFiles(state(), roster.failure()); });
        FileErrorReportAs(payoffscreen::RosterContext, roster.failure());
        return;
    }
    // Left-out numbers are reported only after a successful read, and paying goes on without those
    // bettors.
    if (!leftOut.isEmpty())
        platform::msgBox(leftOutBettorsMessage(leftOut), MsgButtons::OK, payoffscreen::RosterContext);
    // Everything tied to a single payment stays hidden until PAY WINNER has something to show.
    showPayBoxes(false);
}

void frmpaywinnersb::showPayBoxes(bool shown)
{
    // The row totals, the slip total, the name box and their two captions are shown and hidden
    // together.
    for (QWidget* w : std::initializer_list<QWidget*>{txtwintotal, txtplacetotal, txtshowtotal, txttotaltotal,
                                                      txtwinnername, lblpaywinner, lbltotal})
        w->setVisible(shown);
}

// Same order as readTrackPayoffs, paymentBoxTexts and printTwoDollarPayoffs: win-win, win-place,
// win-show, place-place, place-show, show-show.
std::array<ui::TextCell*, 6> frmpaywinnersb::payoffBoxes() const
{
    return {txtwinwin, txtwinplace, txtwinshow, txtplaceplace, txtplaceshow, txtshowshow};
}

std::array<QString, 3> frmpaywinnersb::finisherTexts() const
{
    return {txtwinhorse->text(), txtplacehorse->text(), txtshowhorse->text()};
}

void frmpaywinnersb::addListLine(const QString& text, int bettor)
{
    // The bettor number rides on each line's user data. Lines that cannot be paid carry 0, which
    // PAY WINNER refuses.
    ui::insertLine(lstwinners, lstwinners->count(), text)->setData(Qt::UserRole, bettor);
}

void frmpaywinnersb::optrace_Click(int Index)
{
    ProgramState& s = state();
    // The current race is set before the banner is built, because the banner text is made from
    // program state.
    s.CurrentRace = FieldValue::number(Index);
    txtbanner->setCellText(bannerText(state()));
    lstwinners->clear();
    s.TrackPayoffs = QStringLiteral("no");
    showListTitle(payoffscreen::SelectHorse);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdpayoff, cmdwinner, cmdplace, cmdshow, cmdtrack}) w->show();
    cmdpay->hide();
    cmdusing->hide();
    raceLoaded_ = false;

    // Every total, finish post, rate and selection from the previous race is cleared, so nothing
    // carries over into the new race's payments.
    s.WinningTickets.fill(0.0f);
    s.RoundedPaidTotal = 0;
    s.PaidTotal = 0;
    s.WinPost = 0;
    s.PlacePost = 0;
    s.ShowPost = 0;
    s.Rates = PayoffRates{};
    s.SelectedBettorNumber = FieldValue::text(QString());
    s.SelectedBettorName.clear();

    const LoadStatus horses = underContext(payoffscreen::HorsesContext, [&] {
        // The callback runs once per horse record read, adding a list line in the order read.
        // enterFinisher later takes list row r as post r + 1.
        return ReadHorsesFile(state(), state(), Index, [&](int post, const HorseRecord& record) {
            // An empty post of the race-card import has no horse.
            if (isEmptySlotName(record.name)) s.HorseTable(post, 4) = FieldValue::text(QString());
            // Horse lines carry bettor 0, so PAY WINNER refuses them while the list still shows
            // horses.
            addListLine(horseListLine(record.number.toText(), s.HorseTable(post, 4).toText()), 0);
        });
    });
    if (horses.isFailed()) {
        RecoverBetsFiles(state(), horses.failure());
        // Any failure other than a missing file is reported, and the race stays not loaded.
        if (horses.error() != err::FileNotFound) {
            FileErrorReport(horses.failure());
            return;
        }
        // A race without a horses file shows an empty list, without a message.
        openBetJournals(state(), Index);
        showPayBoxes(false);
        return;
    }
    const LoadStatus bets = LoadRaceBets(state(), state());
    // A failed bet read is reported. A partial read also leaves raceLoaded_ false, because only a
    // complete status counts.
    if (bets.isFailed()) FileErrorReport(bets.failure());
    raceLoaded_ = bets.isComplete();
    showPayBoxes(false);
}

void frmpaywinnersb::enterFinisher(Finisher f)
{
    ProgramState& s = state();
    // All three buttons share this code, and the finisher picks the box, the program's post and
    // the kept text together.
    ui::TextCell* box = f == Finisher::First ? txtwinhorse : f == Finisher::Second ? txtplacehorse : txtshowhorse;
    int& post = f == Finisher::First ? s.WinPost : f == Finisher::Second ? s.PlacePost : s.ShowPost;
    QString& kept = f == Finisher::First ? s.WinPostText : f == Finisher::Second ? s.PlacePostText : s.ShowPostText;

    // Entering any finisher hides USE TRACK PAYOFF, so track payoffs must be entered before the
    // finish.
    cmdtrack->hide();
    setFontSize(box, 14);
    // The box is cleared and reset to size 14 before the check. A missing selection therefore
    // leaves an empty box and a post of 0.
    box->setCellText(QString());
    const int row = lstwinners->currentRow();
    // A current row only counts while its item is still selected. PAY WINNER and the Space handler
    // clear or move the selection, so focus alone does not count.
    post = row >= 0 && lstwinners->currentItem() && lstwinners->currentItem()->isSelected() ? row + 1 : 0;
    if (post == 0) {
        platform::msgBox(payoffscreen::MustSelectHorse, MsgButtons::OK, payoff::Title);
        return;
    }
    // The post is capped at PostCount, so a list row beyond the horse table never indexes past it.
    const FinisherBox shown = finisherBox(std::min(post, PostCount), lstwinners->item(row)->text(), s.HorseTable);
    setFontSize(box, shown.fontSize);
    box->setCellText(shown.text);
    // The kept text is what the slip calculator's Clear copies into its horse boxes.
    kept = box->text();
}

void frmpaywinnersb::cmdwinner_Click()
{
    enterFinisher(Finisher::First);
}

void frmpaywinnersb::cmdplace_Click()
{
    enterFinisher(Finisher::Second);
}

void frmpaywinnersb::cmdshow_Click()
{
    enterFinisher(Finisher::Third);
}

void frmpaywinnersb::cmdtrack_Click()
{
    // Anything but OK cancels the change, and the typed boxes stay as they are.
    if (platform::msgBox(payoffscreen::TrackQuestion, MsgButtons::OKCancel, payoffscreen::TrackTitle) != MsgAnswer::OK)
        return;
    std::array<QString, 6> texts;
    const auto boxes = payoffBoxes();
    for (int i = 0; i < 6; ++i) texts[i] = boxes[i]->text();
    // Empty boxes, negative amounts and commas all fail the check, and the message names what is
    // allowed.
    const std::optional<std::array<double, 6>> payoffs = readTrackPayoffs(texts);
    if (!payoffs) {
        platform::msgBox(payoffscreen::TrackMissingMessage, MsgButtons::OK, payoffscreen::TrackTitle);
        return;
    }
    // Once track payoffs are in use, USING TRACK PAYOFFS takes the place of the button for the
    // rest of the race.
    UseTrackPayoffs(state(), *payoffs);
    cmdusing->show();
    cmdtrack->hide();
}

void frmpaywinnersb::cmdpayoff_Click()
{
    if (!raceLoaded_) {
        platform::msgBox(NotLoadedMessage, MsgButtons::OK, payoff::Title);
        return;
    }
    const QString house = txthousepct->text();
    // The house percentage text goes to the check as typed. A refusal is shown, and the screen
    // stays in its selecting phase.
    const PayoffStart start = CheckPayoffStart(state(), state(), house);
    if (!start.accepted()) {
        showPayoffMessages({*start.refusal});
        return;
    }

    // The paying phase.
    cmdpay->show();
    // The screen moves to the paying phase before the calculation runs, so its messages appear
    // over the paying layout.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdpayoff, cmdwinner, cmdplace, cmdshow}) w->hide();
    showListTitle(payoffscreen::WinningBettors);
    lblinstructions->setText(payoffscreen::payingInstructions());

    const PayoffRun run = RunPayoffCalculation(state(), state(), state(), state(), house);
    const RateResult& r = run.rates;
    // The house total is shown both when nobody won and when the rates were worked out.
    if (run.outcome == PayoffRun::Outcome::NoWinners || r.outcome == RateResult::Outcome::Done)
        txthousetot->setCellText(r.houseText);
    if (r.outcome == RateResult::Outcome::Done) {
        const auto boxes = payoffBoxes();
        for (int i = 0; i < 6; ++i) boxes[i]->setCellText(r.payoffBoxes[i]);
        showPayBoxes(false);
        // The rounding boxes stay hidden until the first PAY WINNER shows them with that payment's
        // values.
        for (QWidget* w : std::initializer_list<QWidget*>{txttotalr, lblround, lblrfactor, txtfactor}) w->hide();
        txtbet->setCellText(r.betText);
        txtpaid->setCellText(r.paidText);
        txtrounded->setCellText(r.roundedText);
    }
    if (run.listed) {
        QStringList lines;
        QList<QVariant> bettors;
        for (const WinnerLine& w : run.winners.winners) {
            lines << w.text;
            bettors << QVariant(w.bettor);
        }
        // The blank line and the total line carry bettor 0, so they cannot be paid.
        lines << winners::BlankLine << run.winners.totalLine;
        bettors << QVariant(0) << QVariant(0);
        ui::fillLineList(lstwinners, lines, bettors);
    }
    showPayoffMessages(run.messages);
    // Only a finished run with winners opens the print grid. Other outcomes stop here after their
    // messages.
    if (run.outcome != PayoffRun::Outcome::Done) return;
    frmprintb::showGrid();
    // The finish buttons were already hidden on entering the paying phase. This also hides the
    // paying row's captions after the print grid opens.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdwinner, cmdplace, cmdshow, cmdpayoff, lblpaywinner, lbltotal})
        w->hide();
}

void frmpaywinnersb::cmd532_Click()
{
    // A race that cannot be split is refused before the question.
    if (!raceLoaded_) {
        platform::msgBox(NotLoadedMessage, MsgButtons::OK, payoff::Title);
        return;
    }
    // A pool that cannot be split this way is refused before the question is asked.
    if (const std::optional<PayoffMessage> refusal = split532Refusal(state().PoolTable)) {
        showPayoffMessages({*refusal});
        return;
    }
    if (platform::msgBox(payoffscreen::Split532Question, MsgButtons::YesNo, payoff::Split532Title) != MsgAnswer::Yes)
        return;
    ProgramState& s = state();
    s.Split532 = 1;
    // The split holds for this one calculation, however it ends.
    struct Reset {
        // The destructor runs on every way out of cmdpayoff_Click, including a thrown error, so
        // Split532 is back at 0 afterwards.
        ~Reset() { state().Split532 = 0; }
    } reset;
    // The regular calculation runs with Split532 set to 1 and repeats the loaded-race check
    // itself.
    cmdpayoff_Click();
}

void frmpaywinnersb::txthousepct_KeyPress(QChar KeyAscii)
{
    // Only a carriage return counts. eventFilter sends one for both Return and the keypad's Enter.
    if (KeyAscii != QChar(13)) return;
    platform::msgBox(payoffscreen::housePercentMessage(txthousepct->text()), MsgButtons::OK, payoff::Title);
}

bool frmpaywinnersb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txthousepct && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ui::guarded([&] { txthousepct_KeyPress(QChar(13)); });
            // Returning true consumes the key, so the box itself never receives it.
            return true;
        }
    }
    // All other events, and every event from other widgets, go to the base screen's filter.
    return ui::Screen::eventFilter(watched, event);
}

void frmpaywinnersb::cmdpay_Click()
{
    ProgramState& s = state();
    QListWidgetItem* item = lstwinners->currentItem();
    const bool selected = item && item->isSelected();
    // Horse lines, the blank line and the total line carry 0, as does a missing selection.
    const int bettor = selected ? item->data(Qt::UserRole).toInt() : 0;
    // The anonymous bettor's calculator opens, and this bettor is then paid as usual below.
    if (bettor > 0 && bettor <= s.BettorTable.rows() && textEquals(s.BettorTable(bettor, 2), AnyBettorName))
        frmanyb::showCalculator();
    // Bettor numbers outside the winning tickets' rows are refused. Nothing is paid and the line
    // stays in the list.
    if (bettor <= 0 || bettor > s.WinningTickets.rows()) {
        platform::msgBox(pay::NotFoundMessage, MsgButtons::OK, pay::Title);
        return;
    }

    const QString line = item->text();
    // The selected name is the whole list line, and the printed block and the name box show that
    // same line.
    s.SelectedBettorName = line;
    s.SelectedBettorNumber = FieldValue::number(bettor);
    const int roundIndex = payoutRoundIndex(s.RoundIndex);
    // The payment uses the race's rates and the event's rounding index, which becomes 1 for any
    // setting outside 1 to 5.
    const BettorPayment p = bettorPayment(s.WinningTickets, bettor, s.Rates, roundIndex);
    const std::array<QString, 6> texts = paymentBoxTexts(p);
    const auto boxes = payoffBoxes();
    for (int i = 0; i < 6; ++i) boxes[i]->setCellText(texts[i]);
    txtwintotal->setCellText(formatCurrency(p.first));
    txtplacetotal->setCellText(formatCurrency(p.second));
    txtshowtotal->setCellText(formatCurrency(p.third));
    txttotaltotal->setCellText(formatCurrency(p.total));

    // The print question is asked at the first payment of a visit only. Yes stores 2, No stores 1,
    // and later payments reuse the answer.
    if (s.PrintPayoffsState == 0)
        s.PrintPayoffsState = platform::msgBox(pay::PrintQuestion, MsgButtons::YesNo) == MsgAnswer::Yes ? 2 : 1;
    if (s.PrintPayoffsState == 2) {
        // The payment counts whether or not its block could be printed.
        try {
            printPaymentBlock(line, finisherTexts(), p, texts);
        } catch (const RuntimeError& e) {
            showFailure(pay::Title, e);
        }
    }

    // The factor box shows the step of the same index the payment was rounded with.
    txtfactor->setCellText(s.RoundSteps(roundIndex));
    txttotalr->setCellText(formatCurrency(p.rounded));
    // The rounded total is guarded as a finite number, while the paid total below is held in
    // single precision.
    s.RoundedPaidTotal = finiteNumber(s.RoundedPaidTotal + p.rounded);
    txtrounded->setCellText(formatCurrency(s.RoundedPaidTotal));
    s.PaidTotal = singleNumber(double(s.PaidTotal) + p.total);
    txtpaid->setCellText(formatCurrency(s.PaidTotal));
    txtwinnername->setCellText(line);
    showPayBoxes(true);
    for (QWidget* w : std::initializer_list<QWidget*>{lblround, lblrfactor, txttotalr, txtfactor}) w->show();
    // Once any bettor is paid, CALCULATE PAYOFF stays hidden until the next race click.
    cmdpayoff->hide();

    // The paid line is taken out and deleted, and the selection is cleared, so PAY WINNER needs a
    // new selection before it pays again.
    delete lstwinners->takeItem(lstwinners->row(item));
    lstwinners->setCurrentRow(-1);
    lstwinners->clearSelection();
}

void frmpaywinnersb::cmdreturn_Click()
{
    // The printing and the pool reset in leave happen before the menu is shown.
    leave();
    ui::ScreenManager::show(ui::ScreenId::Menu);
}

void frmpaywinnersb::Form_QueryUnload()
{
    // Closing the window runs the same end-of-visit work as MAIN MENU.
    leave();
}

void frmpaywinnersb::leave()
{
    ProgramState& s = state();
    // Only runs when printing was chosen at the first payment. The $2 lines are added to the job
    // that the payment blocks started.
    if (s.PrintPayoffsState == 2) {
        const PayoffRates& rates = s.Rates;
        const auto boxes = payoffBoxes();
        std::array<QString, 6> texts;
        for (int i = 0; i < 6; ++i) {
            // Each box shows its rate from columns 2 to 7 times 2, as a $2 payoff held in single
            // precision. For example, a rate of 2.10 shows 4.20.
            texts[i] = formatCurrency(singleNumber(double(rates.ofColumn(i + 2)) * 2));
            boxes[i]->setCellText(texts[i]);
        }
        try {
            printTwoDollarPayoffs(finisherTexts(), texts);
            // The job is ended here only when receipts are on.
            if (receiptsOn(s.PrintReceipts)) platform::Printer::endDoc();
        } catch (const RuntimeError& e) {
            showFailure(payoff::Title, e);
        }
        // The print question will be asked again on the next visit.
        s.PrintPayoffsState = 0;
    }
    // The pool table is zeroed on every leave, printing or not, up to and including the totals
    // row.
    for (int row = 1; row <= PoolTotalsRow; ++row) {
        for (int column = 1; column <= 4; ++column) s.PoolTable(row, column) = FieldValue::number(0);
    }
}

}  // namespace qv
