/*
 * Runs the multi-bet screen: the cashier picks a race, a bettor and a bet type, marks posts, sets
 * the amount, previews the expanded combinations and saves them, and can refund saved bets. The
 * screen shares its working values with the rest of the program through state(): the race, the
 * picked bettor, ComboAmount, PreviewTotal and the totals. A preview fills ComboTable and
 * PreviewTotal. MAKE THE BET saves ComboTable only while PreviewTotal is nonzero, and steps that
 * start a new composition set it back to zero. priorBets_ runs parallel to the rows of
 * lstpriorbets, and priorLoad_ keeps the status of the last read of the exotic bets file for the
 * make step.
 */
#include "exotics/screens/frmmulti.h"

#include <QFont>
#include <QLabel>
#include <functional>

#include "betting/bet_sheet.h"
#include "betting/prior_bets.h"
#include "common/banner.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/horses_file.h"
#include "common/init_record.h"
#include "common/numbers.h"
#include "common/roster_file.h"
#include "common/state.h"
#include "exotics/combination_expander.h"
#include "exotics/exotic_bet_sheet.h"
#include "exotics/exotic_refund.h"
#include "exotics/make_exotic_bet.h"
#include "exotics/screens/exotic_commands.h"
#include "exotics/screens/frmpaymulti.h"
#include "exotics/screens/frmsummmulti.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/line_list.h"
#include "ui/screen_manager.h"
#include "ui/load_notice.h"

namespace qv {

namespace {

const QString Caption = QStringLiteral("Multi-bet");
const QString BettorsInput = QStringLiteral("Bettors Input");
const QString RefundBets = QStringLiteral("Refund Bets");
const QString ClearAmountText = QStringLiteral(" Clear Bet Amount");
const QString NoMoney = QStringLiteral("$0.00");
// AmountPicture shows the amount box after a load and after a $1 click; MoneyPicture, which groups
// thousands, is used after an amount-box click and for the preview and prior totals.
const QString AmountPicture = QStringLiteral("$##.00");
const QString MoneyPicture = QStringLiteral("$#,##0.00");

namespace message {
const QString SelectRace = QStringLiteral("Must select race first");
const QString SelectRaceNumber = QStringLiteral("Must select race number first");
const QString SelectBettor = QStringLiteral("Must select bettor first");
}  // namespace message

const QString Instructions = QStringLiteral(
    ">Click a race number \n\n"
    ">Select a bettor name - doubleclick to reset list\n\n"
    ">Click a bet type e.g. Exacta, Trifecta\n\n"
    ">Click a post number to select/deselect a horse\n\n"
    ">Click on bet amount to increase it by $1 or click \non an amount below it to add that amount\n\n"
    ">Wheel by clicking multiple post numbers \non a line \n\n"
    ">Box by clicking any 2 or 3 \"Box\" indicators\n\n"
    ">Click \"Clear Entries\" to start this bet over\n\n"
    ">Click \"Preview the Bet\" to see if bet is OK\n\n"
    ">Click \"Make the Bet\" to save this bet");

// Left column (the exotic panel): race buttons, horses, instructions.
// Middle: bet types, post grid, amounts, preview and totals, commands.
// Right: bettor and prior bets.
constexpr int MidX = 254;
// RightX = MidX + MidW + 10 = 254 + 448 + 10, which leaves 10 pixels between the middle and right
// columns.
constexpr int MidW = 448;
constexpr int RightX = 712;
constexpr int RightW = 304;

// Creates a named list box at a fixed place; each caller sets the selection mode.
QListWidget* list(QWidget* parent, const char* name, QRect geometry, const QString& tooltip = {})
{
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    l->setToolTip(tooltip);
    return l;
}

// Runs a step whose failure is passed over.
void passOver(const std::function<void()>& step)
{
    // Only RuntimeError is caught; any other exception still leaves the step.
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

}  // namespace

frmmulti::frmmulti()
{
    setWindowTitle(Caption);

    // The banner, the race buttons and the horses of the race.
    ExoticPanelTexts left;
    left.banner = QStringLiteral("Fairbrook Oval");
    left.raceTooltip = QStringLiteral("Click to select a race number");
    left.horsesCaption = QStringLiteral(" HORSES");
    left.instructions = Instructions;
    left.instructionsHeight = 302;
    // With postInHorseLines set, the horse lines read post, number, name.
    left.postInHorseLines = true;
    panel_ = buildExoticPanel(this, left);

    // The bet types.
    const BetTypeButtons types = makeBetTypeButtons(this, QPoint(MidX, 40));
    QPushButton* cmdexacta = types.exacta;
    QPushButton* cmdquinela = types.quinela;
    QPushButton* cmdtrifecta = types.trifecta;
    QPushButton* cmddouble = types.dailyDouble;
    QPushButton* cmdpick3 = types.pick3;
    // The type box sits at MidX + 5 x 76 = 634, just past the fifth type button, which ends at 254
    // + 4 x 76 + 72 = 630.
    txttype = lockedBox(this, QStringLiteral("txttype"), QString(), QRect(MidX + 5 * BetTypeButtonStep, 48, 60, 28));
    txttype->setAlignment(Qt::AlignCenter);
    ui::nameFor(txttype, QStringLiteral("Bet type"));

    // The post grid with its BOX ticks.
    QLabel* postsCaption = exoticCaption(this, QStringLiteral("lblnumhorse"), QStringLiteral("    HORSE POST NUMBER"),
                                         QRect(MidX, 92, 442, 20));
    // Each box click reaches txtnum_Click with the box index, 0 to 62.
    grid_ = std::make_unique<ExoticGrid>(this, QPoint(MidX, 116), [this](int k) { txtnum_Click(k); });
    // The BOX ticks stand one column past post PostCount, 4 pixels in; the BOX word starts 4
    // pixels to the left of them.
    const int boxX = grid_->columnX(PostCount + 1) + 4;
    ui::makeLabel(this, QStringLiteral("lblbox"), QStringLiteral("BOX"), QRect(boxX - 4, 94, 32, 20));
    // The grid's caption ends where "BOX" begins: its frame would cross the word.
    postsCaption->resize(boxX - 4 - MidX, postsCaption->height());
    // One tick per line, each level with its grid line; chkbox[i] boxes line i + 1.
    for (int i = 0; i < LineCount; ++i) {
        chkbox[i] = new QCheckBox(QStringLiteral("Check1"), this);
        chkbox[i]->setObjectName(ui::controlName("chkbox", i));
        chkbox[i]->setGeometry(boxX, grid_->lineY(i + 1), 20, 24);
        // The caption stays out of sight beyond the tick and names the box;
        // the description tells the line it boxes.
        ui::nameFor(chkbox[i], chkbox[i]->text());
        chkbox[i]->setAccessibleDescription(QStringLiteral("BOX, line %1").arg(i + 1));
        // Only the first tick carries the tooltip.
        if (i == 0)
            chkbox[i]->setToolTip(
                QStringLiteral("Bet all possible combinations of this post number and any other boxed post numbers"));
    }

    // The amount on each combination.
    QLabel* betAmtCaption =
        exoticCaption(this, QStringLiteral("Text4"), QStringLiteral("   Bet Amt"), QRect(MidX, 200, 100, 22));
    txtbetamt = buttonBox(this, QStringLiteral("txtbetamt"), QString(), QRect(MidX, 224, 100, 30),
                          QStringLiteral("Click to increase this amount by $1"));
    ui::labelFor(betAmtCaption, txtbetamt);
    const QString amountTexts[] = {ClearAmountText, QStringLiteral("10"), QStringLiteral("5"), QStringLiteral(".25"),
                                   QStringLiteral("1")};
    for (int i = 0; i < 5; ++i) {
        // Box 0 (clear) is 130 wide at MidX + 106; the four add boxes follow in 50-pixel steps
        // from MidX + 240, that is at 494, 544, 594 and 644, each 46 wide.
        const QRect where = i == 0 ? QRect(MidX + 106, 224, 130, 30) : QRect(MidX + 240 + (i - 1) * 50, 224, 46, 30);
        QString tip;
        if (i == 0) tip = QStringLiteral("Click to set the current bet to $0");
        if (i == 3) tip = QStringLiteral("Click to add this amount to the current bet");
        txtamt[i] = buttonBox(this, ui::controlName("txtamt", i), amountTexts[i], where, tip);
        txtamt[i]->setAlignment(Qt::AlignCenter);
        // The add boxes are announced as "Add 10", "Add 5" and so on; the clear box only by its
        // own text.
        nameByText(txtamt[i], i == 0 ? QString() : QStringLiteral("Add "));
    }

    // Composing, previewing and making the bet.
    QPushButton* cmdclearentries =
        ui::makeButton(this, QStringLiteral("cmdclearentries"), QStringLiteral("CLEAR ENTRIES"),
                       QRect(MidX, 262, 144, 36), QStringLiteral("Clear any current bet entries - does not affect saved bets"));
    QPushButton* cmdplacebet =
        ui::makeButton(this, QStringLiteral("cmdplacebet"), QStringLiteral("PREVIEW THE BET"),
                       QRect(MidX + 150, 262, 144, 36), QStringLiteral("Display the bet for review before saving it"));
    QPushButton* cmdmake = ui::makeButton(this, QStringLiteral("cmdmake"), QStringLiteral("MAKE THE BET"),
                                          QRect(MidX + 300, 262, 144, 36), QStringLiteral("Save the displayed bet"));
    QLabel* betsCaption = exoticCaption(this, QStringLiteral("Text3"), QStringLiteral("BETS"), QRect(MidX, 306, 290, 22));
    lstbets = list(this, "lstbets", QRect(MidX, 330, 290, 300),
                   QStringLiteral("Preview list of all potential bets based on current selections"));
    lstbets->setSelectionMode(QAbstractItemView::NoSelection);
    ui::labelFor(betsCaption, lstbets);
    QLabel* thisBetCaption =
        exoticCaption(this, QStringLiteral("Text9"), QStringLiteral("    This Bet"), QRect(MidX + 300, 306, 144, 22));
    txtthisbet = lockedBox(this, QStringLiteral("txtthisbet"), QString(), QRect(MidX + 300, 330, 144, 28),
                           QStringLiteral("Total amount for the current bet"));
    ui::labelFor(thisBetCaption, txtthisbet);
    QLabel* totalBetCaption =
        exoticCaption(this, QStringLiteral("Text8"), QStringLiteral("    Total Bet"), QRect(MidX + 300, 366, 144, 22));
    txttotalbet = lockedBox(this, QStringLiteral("txttotalbet"), QString(), QRect(MidX + 300, 390, 144, 28),
                            QStringLiteral("Total amount of all bets for this entry"));
    ui::labelFor(totalBetCaption, txttotalbet);

    // Receipts, prints and the ways out.
    const auto command = [this](const char* name, const QString& text, int row, const QString& tip) {
        // The four commands stack under the totals: row r sits at y = 430 + 42 r, so PAY WINNERS
        // (row 3) is at 556.
        return ui::makeButton(this, QString::fromLatin1(name), text, QRect(MidX + 300, 430 + row * 42, 144, 36), tip);
    };
    cmdonoff = command("cmdonoff", QStringLiteral("Print On"), 0,
                       QStringLiteral("Click to turn bet receipt printing on or off"));
    cmdprint = command("cmdprint", QStringLiteral("PRINT BET SHEET"), 1, QStringLiteral("Print a bet sheet(s) for multi bets"));
    QPushButton* cmdsummary =
        command("cmdsummary", QStringLiteral("BET SUMMARY"), 2, QStringLiteral("Display a summary of all multibets"));
    QPushButton* cmdpay =
        command("cmdpay", QStringLiteral("PAY WINNERS"), 3, QStringLiteral("Go to multibet payoff screen"));
    QPushButton* cmdretbets = ui::makeButton(this, QStringLiteral("cmdretbets"), QStringLiteral("RETURN TO BETS"),
                                             QRect(MidX, 640, 144, 36), QStringLiteral("Return to the standard bets screen"));
    QPushButton* cmdreturn = ui::makeButton(this, QStringLiteral("cmdreturn"), QStringLiteral("RETURN TO MENU"),
                                            QRect(MidX + 150, 640, 140, 36), QStringLiteral("Return to the standard bets screen"));

    // The bettor finder and the picked bettor's prior bets.
    BettorFinderOptions finder;
    finder.left = RightX;
    finder.top = 40;
    finder.width = RightW;
    finder.listHeight = 200;
    finder.resetWidth = 150;
    finder.resetCaption = QStringLiteral("Reset Bettor list");
    finder.resetTooltip = QStringLiteral("Reset bettor list to beginning");
    finder.backspace = BettorFinderOptions::Backspace::Counted;
    finder.controlKeys = BettorFinderOptions::ControlKeys::LeftToTheBox;
    finder.searchFailure = BettorFinderOptions::SearchFailure::PassedOver;
    finder.reset = BettorFinderOptions::Reset::StartsAtA;
    finder_ = new BettorFinder(this, finder);
    QPushButton* cmdaddbettor = ui::makeButton(this, QStringLiteral("cmdaddbettor"), QStringLiteral("ADD A BETTOR"),
                                               QRect(RightX + 154, 296, RightW - 154, 30),
                                               QStringLiteral("Go to add a bettor screen"));
    QLabel* priorCaption =
        exoticCaption(this, QStringLiteral("Label1"), QStringLiteral("PRIOR BETS"), QRect(RightX, 334, RightW, 22));
    lstpriorbets = list(this, "lstpriorbets", QRect(RightX, 358, RightW, 250),
                        QStringLiteral("List of current saved bets for this bettor"));
    // Extended selection lets Shift and Ctrl pick several saved bets for a single refund.
    lstpriorbets->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstpriorbets->setFont(QFont(QStringLiteral("Arial")));
    ui::labelFor(priorCaption, lstpriorbets);
    QLabel* totalPriorCaption =
        exoticCaption(this, QStringLiteral("Label2"), QStringLiteral("TOTAL BETS"), QRect(RightX, 614, 100, 26));
    txttotprior = lockedBox(this, QStringLiteral("txttotprior"), QString(), QRect(RightX + 104, 614, RightW - 104, 26),
                            QStringLiteral("Total of all multibets for this bettor"));
    ui::labelFor(totalPriorCaption, txttotprior);
    cmdclearprior = ui::makeButton(this, QStringLiteral("cmdclearprior"), QStringLiteral("Clear Selected Prior Bets"),
                                   QRect(RightX, 646, RightW, 32),
                                   QStringLiteral("Clear one or more saved prior bets - hold down  shift, ctrl keys to "
                                                  "select multiple bets to delete"));

    ui::onSignal(panel_.optrace, &ui::RaceButtons::raceClicked, this, &frmmulti::optrace_Click);
    ui::onClick(cmdonoff, this, &frmmulti::cmdonoff_Click);
    ui::onClick(cmdprint, this, &frmmulti::cmdprint_Click);
    ui::onClick(cmdexacta, this, &frmmulti::cmdexacta_Click);
    ui::onClick(cmdquinela, this, &frmmulti::cmdquinela_Click);
    ui::onClick(cmdtrifecta, this, &frmmulti::cmdtrifecta_Click);
    ui::onClick(cmddouble, this, &frmmulti::cmddouble_Click);
    ui::onClick(cmdpick3, this, &frmmulti::cmdpick3_Click);
    ui::onClick(txtbetamt, this, &frmmulti::txtbetamt_Click);
    // i is copied into each lambda, so every amount box reports its own index.
    for (int i = 0; i < 5; ++i)
        connect(txtamt[i], &ui::TextCell::clicked, this, [this, i] { ui::guarded([&] { txtamt_Click(i); }); });
    ui::onClick(cmdclearentries, this, &frmmulti::cmdclearentries_Click);
    ui::onClick(cmdplacebet, this, &frmmulti::cmdplacebet_Click);
    ui::onClick(cmdmake, this, &frmmulti::cmdmake_Click);
    ui::onSignal(finder_->bettorList(), &QListWidget::itemClicked, this, &frmmulti::lstentries_Click);
    ui::onClick(cmdclearprior, this, &frmmulti::cmdclearprior_Click);
    ui::onClick(cmdretbets, this, &frmmulti::cmdretbets_Click);
    ui::onClick(cmdaddbettor, this, &frmmulti::cmdaddbettor_Click);
    ui::onClick(cmdreturn, this, &frmmulti::cmdreturn_Click);
    ui::onClick(cmdpay, this, &frmmulti::cmdpay_Click);
    ui::onClick(cmdsummary, this, &frmmulti::cmdsummary_Click);

    // Tab: the left column, then the middle one with the post grid (one
    // stop) and the BOX ticks of its lines, then the bettor column. Up and
    // Down move between the lines of the grid, and between the ticks.
    QList<QList<QWidget*>> boxTicks;
    for (QCheckBox* c : chkbox) boxTicks << QList<QWidget*>{c};
    ui::linkGridRows(boxTicks);
    QList<QWidget*> order = panel_.tabStops();
    order << cmdexacta << cmdquinela << cmdtrifecta << cmddouble << cmdpick3
          << txttype;
    for (const QList<QWidget*>& line : grid_->lines()) order << line;
    for (QCheckBox* c : chkbox) order << c;
    order << txtbetamt;
    for (ui::TextCell* amount : txtamt) order << amount;
    // The finder's reset button is found among the screen's children by its object name.
    order << cmdclearentries << cmdplacebet << cmdmake << lstbets << txtthisbet << txttotalbet << cmdonoff << cmdprint
          << cmdsummary << cmdpay << cmdretbets << cmdreturn << finder_->nameBox() << finder_->bettorList()
          << findChild<QPushButton*>(QStringLiteral("cmdreset")) << cmdaddbettor << lstpriorbets << txttotprior
          << cmdclearprior;
    ui::tabChain(order);
}

frmmulti::~frmmulti() = default;

// Resets the screen on each load: first the receipt caption, amounts, preview and ticks, then the
// roster and bettor list, then the race and its field; the steps wrapped in passOver fail
// silently.
void frmmulti::Form_Load()
{
    ProgramState& s = state();
    // Each race's suffix is stored in the state, where a race click reads it back for the banner.
    for (int race = 1; race <= RaceCount; ++race) s.RaceSuffix(race) = raceSuffix(race);
    if (const std::optional<QString> c = receiptCaption(s.PrintReceipts)) cmdonoff->setText(*c);
    passOver([&] { s.sizeRefundTables(); });
    for (QCheckBox* c : chkbox) c->setChecked(false);
    // The combination amount starts at $1 on every load.
    s.ComboAmount = 1;
    txtbetamt->setCellText(formatPicture(s.ComboAmount, AmountPicture));
    // From here on the quarter box shows "0.25" instead of the ".25" it was built with.
    txtamt[3]->setCellText(QStringLiteral("0.25"));
    txtamt[4]->setCellText(QStringLiteral("1"));
    txtamt[2]->setCellText(QStringLiteral("5"));
    txtamt[1]->setCellText(QStringLiteral("10"));
    // The total shows through AmountPicture here and through MoneyPicture after a bet is made.
    txttotalbet->setCellText(formatPicture(0, AmountPicture));
    lstbets->clear();
    s.PreviewTotal = 0;

    // The roster in name order; the cashier is told when it could not be
    // read whole, and the bettors read before the failure are listed.
    const LoadStatus roster = readRoster(state(), state(), MissingRoster::Fail);
    if (roster.isFailed()) FileErrorReportAs(BettorsInput, roster.failure());
    ui::reportLoadNotice(roster);
    passOver([&] { finder_->listFrom(QString()); });
    // The selection is emptied, so no bettor counts as picked until one is clicked in the list.
    s.SelectedBettorNumber = FieldValue::text(QString());

    // The race: its button runs the race action, then the field is read
    // once more with the load's own rule (the list ends at the first post
    // named "zzz").
    for (int post = 1; post <= PostCount; ++post) s.HorseTable(post, 2) = FieldValue::text(QStringLiteral("0"));
    // Failures of the race select, the banner and the field read are each passed over, so the load
    // still reaches the steps after them.
    passOver([&] { panel_.optrace->select(s.currentRace()); });
    passOver([&] { panel_.showBanner(currentRaceSuffix(state())); });
    setLineThreeShown(true);
    panel_.lsthorses->clear();
    passOver([&] { showField(readExoticField(s, s, s.currentRace(), ExoticFieldRead::StopAtEmptySlot)); });
}

// The race.

void frmmulti::optrace_Click(int Index)
{
    ProgramState& s = state();
    // As in Form_Load, column 2 of the horse table is reset to "0" for every post before the race
    // changes.
    for (int post = 1; post <= PostCount; ++post) s.HorseTable(post, 2) = FieldValue::text(QStringLiteral("0"));
    // CurrentRace is set before the settings are rewritten, so the file holds the new race.
    s.CurrentRace = FieldValue::number(Index);
    panel_.showBanner(s.RaceSuffix(Index));
    // The settings file keeps the race; the screen shows the race chosen
    // whether or not it could be written.
    rewriteSettings(nullptr);
    setLineThreeShown(true);
    panel_.lsthorses->clear();
    // Unlike the load, a race click reads all posts.
    const ExoticField field = readExoticField(s, s, Index, ExoticFieldRead::AllPosts);
    showField(field);
    // The field is shown first, so the posts read before a failure are already in place when the
    // failure is reported.
    if (field.status.isFailed()) FileErrorReportAs(context::HorsesInput, field.status.failure());

    // Nothing composed for the race before may be saved in this one, and the
    // prior bets listed are the new race's.
    withdrawPreview();
    // With no bettor picked, the prior list is left as it is.
    if (bettorPicked(s.SelectedBettorNumber)) relistPriorBets();
}

void frmmulti::showField(const ExoticField& field)
{
    grid_->showField(field);
    panel_.listHorses(field);
}

void frmmulti::setLineThreeShown(bool shown)
{
    grid_->label(3)->setVisible(shown);
    chkbox[2]->setVisible(shown);
}

// When given, written receives whether the settings file was rewritten; a failure is reported here
// in either case.
void frmmulti::rewriteSettings(bool* written)
{
    try {
        rewriteInitFile(state(), state().DataPath, InitReserved::Constants);
        if (written) *written = true;
    } catch (const RuntimeError& e) {
        if (written) *written = false;
        FileErrorReport(e);
    }
}

void frmmulti::cmdonoff_Click()
{
    ProgramState& s = state();
    // The new receipt setting goes to the settings file; if the write fails it is reported, and
    // the toggle stands anyway.
    s.PrintReceipts = toggledReceipts(s.PrintReceipts);
    if (const std::optional<QString> c = receiptCaption(s.PrintReceipts)) cmdonoff->setText(*c);
    rewriteSettings(nullptr);
}

void frmmulti::cmdprint_Click()
{
    runPrintExoticBetSheets();
}

// Composing the bet.

bool frmmulti::isMarked(int box) const
{
    return grid_->isMarked(box);
}

void frmmulti::chooseType(const QString& code, bool boxTwoLines, LineThree line3)
{
    for (QCheckBox* c : chkbox) c->setChecked(false);
    if (boxTwoLines) {
        chkbox[0]->setChecked(true);
        chkbox[1]->setChecked(true);
    }
    if (line3 == LineThree::Hide) {
        for (int post = 1; post <= PostCount; ++post) {
            const int k = exotic::gridBox(3, post);
            grid_->box(k)->setVisible(false);
            grid_->setMarked(k, false);
        }
        setLineThreeShown(false);
    }
    txttype->setCellText(code);
    txtthisbet->setCellText(NoMoney);
    // Any preview made under the old type is withdrawn so it cannot be made.
    withdrawPreview();
}

void frmmulti::cmdexacta_Click()
{
    chooseType(ExoticBetType::Exacta, false, LineThree::Hide);
}

void frmmulti::cmdquinela_Click()
{
    chooseType(ExoticBetType::Quinela, true, LineThree::Hide);
}

void frmmulti::cmddouble_Click()
{
    chooseType(ExoticBetType::DailyDouble, false, LineThree::Hide);
}

void frmmulti::cmdtrifecta_Click()
{
    for (QCheckBox* c : chkbox) c->setChecked(false);
    for (int post = 1; post <= PostCount; ++post) grid_->box(exotic::gridBox(3, post))->setVisible(true);
    setLineThreeShown(true);
    txttype->setCellText(ExoticBetType::Trifecta);
    showPostsWithHorses();
}

void frmmulti::cmdpick3_Click()
{
    for (QCheckBox* c : chkbox) c->setChecked(false);
    setLineThreeShown(true);
    txttype->setCellText(ExoticBetType::Pick3);
    showPostsWithHorses();
}

void frmmulti::showPostsWithHorses()
{
    ProgramState& s = state();
    // With no race, nothing is read or withdrawn, and the type box keeps the type just set.
    if (s.CurrentRace.isEmpty()) {
        platform::msgBox(message::SelectRace);
        return;
    }
    const ExoticField field = readExoticField(s, s, s.currentRace(), ExoticFieldRead::AllPosts);
    grid_->showField(field);
    // On a failed read the grid already shows what the read reached, and the preview is not
    // withdrawn.
    if (field.status.isFailed()) {
        FileErrorReportAs(context::HorsesInput, field.status.failure());
        return;
    }
    txtthisbet->setCellText(NoMoney);
    withdrawPreview();
}

void frmmulti::txtnum_Click(int Index)
{
    // The type text decides whether a post may repeat on another line; an empty type allows no
    // repeat.
    grid_->toggle(Index, txttype->text());
}

void frmmulti::txtbetamt_Click()
{
    ProgramState& s = state();
    // Example: each click raises $1 to $2, then $3, and so on.
    s.ComboAmount += 1;
    txtbetamt->setCellText(formatPicture(s.ComboAmount, AmountPicture));
}

void frmmulti::txtamt_Click(int Index)
{
    ProgramState& s = state();
    const QString text = txtamt[Index]->text();
    // Only the clear box's text equals ClearAmountText; the other boxes add the number they show,
    // so 6 plus "0.25" gives 6.25.
    if (text == ClearAmountText)
        s.ComboAmount = 0;
    else
        s.ComboAmount += leadingNumber(text);
    txtbetamt->setCellText(formatPicture(s.ComboAmount, MoneyPicture));
}

// Unlike withdrawPreview, this also clears the ticks, the marks and the type, but it leaves
// ComboTable and ComboAmount as they are.
void frmmulti::cmdclearentries_Click()
{
    lstbets->clear();
    for (QCheckBox* c : chkbox) c->setChecked(false);
    grid_->unmarkAll();
    txttype->setCellText(QString());
    txtthisbet->setCellText(NoMoney);
    state().PreviewTotal = 0;
}

// Zeroing PreviewTotal is what keeps MAKE THE BET from saving; the list and the This Bet box are
// cleared to match. ComboTable is left as it is until the next preview replaces it.
void frmmulti::withdrawPreview()
{
    state().PreviewTotal = 0;
    lstbets->clear();
    txtthisbet->setCellText(NoMoney);
}

void frmmulti::cmdplacebet_Click()
{
    ProgramState& s = state();
    BetComposition c;
    c.type = txttype->text();
    // The checks run in the order type, race, bettor; only the first one that fails shows a
    // message, and the earlier preview is left as it was.
    if (c.type.isEmpty()) {
        platform::msgBox(expansionMessage(ExpansionOutcome::NoBetType));
    } else if (s.CurrentRace.isEmpty()) {
        platform::msgBox(message::SelectRaceNumber);
    } else if (!bettorPicked(s.SelectedBettorNumber)) {
        platform::msgBox(message::SelectBettor);
    } else {
        // Clearing first means the list and the table hold only this expansion.
        ComboTable.clear();
        withdrawPreview();
        // The composition is read from the screen: the marked posts of each line, the ticks, the
        // amount and the picked bettor.
        c.lines = grid_->markedPosts();
        for (int i = 0; i < LineCount; ++i) c.boxed[static_cast<size_t>(i)] = chkbox[i]->isChecked();
        c.amount = s.ComboAmount;
        c.bettor = s.SelectedBettorNumber.toNumber();
        const BetExpansion bet = expandBet(c);
        ComboTable = bet.combinations;
        ui::appendLines(lstbets, bet.lines);
        s.PreviewTotal = bet.total;
        // An outcome other than Done still keeps whatever combinations, lines and total the
        // expansion returned, and the message explains the outcome.
        if (bet.outcome != ExpansionOutcome::Done) platform::msgBox(expansionMessage(bet.outcome));
    }
    // Runs on every path, so a refused preview shows PreviewTotal as it stood.
    txtthisbet->setCellText(formatPicture(s.PreviewTotal, MoneyPicture));
}

void frmmulti::cmdmake_Click()
{
    ProgramState& s = state();
    // Nothing is made without a nonzero preview total, and on this screen only a preview sets one.
    if (s.PreviewTotal == 0) return;
    // Record numbers of the new lines follow the records the pick read.
    if (refusedAfterFailedLoad(priorLoad_, loaded::RaceExoticBets)) return;
    // priorLines passes the listed texts as they stand.
    const MadeExoticBet made = MakeExoticBet(s, s, s, ComboTable, priorLines());
    using Outcome = MadeExoticBet::Outcome;
    if (made.outcome == Outcome::Nothing) return;
    if (made.outcome == Outcome::Failed) {
        // The preview is withdrawn and the list shows what the file holds,
        // so a second click cannot save the combinations twice.
        withdrawPreview();
        if (made.failure) FileErrorReport(*made.failure);
        relistPriorBets();
        return;
    }
    // On success the new lines are appended to the list and to priorBets_ without rereading the
    // file.
    addPriorBets(made.added);
    // Both totals are read from the state after the make.
    txttotprior->setCellText(formatPicture(s.PriorBetTotal, MoneyPicture));
    txttotalbet->setCellText(formatPicture(s.AmountTotal, MoneyPicture));
    withdrawPreview();
    // A warning is reported only after the screen shows the saved bet.
    if (made.warning) FileErrorReport(*made.warning);
}

// The picked bettor.

void frmmulti::lstentries_Click(QListWidgetItem* item)
{
    if (!item) return;
    try {
        // If the pick fails, the previous bettor's list and totals stay on screen.
        finder_->pick(*item);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return;
    }
    lstpriorbets->clear();
    priorBets_.clear();
    relistPriorBets();
    // A new bettor starts with no running total and no preview total; lstbets and ComboTable are
    // left, but MAKE THE BET stays off while PreviewTotal is 0.
    state().AmountTotal = 0;
    state().PreviewTotal = 0;
    txtthisbet->setCellText(NoMoney);
    txttotalbet->setCellText(NoMoney);
}

void frmmulti::relistPriorBets()
{
    const PriorExoticList list = ListPriorExoticBetsOfSelectedBettor(state(), state(), state());
    showPriorBets(list);
    // Kept for cmdmake_Click, whose new record numbers must follow the records this read found.
    priorLoad_ = list.status;
    if (list.status.isFailed()) FileErrorReportAs(exotic::MultibetsInput, list.status.failure());
    // A part record at the end of the live file, and a backup holding more
    // exotic bets than the live file, are told once, not at every pick,
    // until what they say changes.
    if (const auto& part = list.status.partRecord()) {
        if (fileErrorText(*part) != shownPartRecord_) {
            shownPartRecord_ = fileErrorText(*part);
            FileErrorReportAs(exotic::MultibetsInput, *part);
        }
    }
    if (list.status.notice() && list.status.notice() != shownNotice_) {
        shownNotice_ = list.status.notice();
        ui::reportLoadNotice(LoadStatus::complete().withNotice(*list.status.notice()));
    }
}

void frmmulti::showPriorBets(const PriorExoticList& list)
{
    // priorBets_ is rebuilt in step with the rows, so row i of lstpriorbets is priorBets_[i].
    lstpriorbets->clear();
    priorBets_.clear();
    addPriorBets(list.lines);
    txttotprior->setCellText(formatPicture(list.total, MoneyPicture));
}

void frmmulti::addPriorBets(const std::vector<PriorExoticBet>& bets)
{
    QStringList texts;
    QList<QVariant> records;
    for (const PriorExoticBet& bet : bets) {
        texts << bet.text;
        // Each row carries its record number as item data.
        records << QVariant(bet.recordNumber);
        priorBets_.push_back(bet);
    }
    ui::appendLines(lstpriorbets, texts, records);
}

void frmmulti::cmdclearprior_Click()
{
    std::vector<PriorExoticBet> selected;
    // Bounded by both sizes so that only rows with a matching entry in priorBets_ are taken; the
    // selected bets keep their list order.
    for (int i = 0; i < lstpriorbets->count() && i < static_cast<int>(priorBets_.size()); ++i) {
        if (lstpriorbets->item(i)->isSelected()) selected.push_back(priorBets_[static_cast<size_t>(i)]);
    }
    PriorExoticList remaining;
    // On success, remaining holds the bettor's bets as relisted after the refund.
    const ExoticRefundResult result = RefundSelectedExoticBets(state(), state(), state(), selected, &remaining);
    switch (result.outcome) {
    // A refusal or a failure leaves the listed bets and priorLoad_ unchanged.
    case ExoticRefundResult::Outcome::Refused:
        platform::msgBox(result.message);
        return;
    case ExoticRefundResult::Outcome::Failed:
        FileErrorReport(*result.failure);
        return;
    case ExoticRefundResult::Outcome::Done:
        // The record numbers of the remaining bets are their new positions.
        showPriorBets(remaining);
        // The relisted status replaces priorLoad_, so a later make is checked against the
        // refreshed read.
        priorLoad_ = remaining.status;
        if (remaining.status.isFailed()) FileErrorReportAs(exotic::MultibetsInput, remaining.status.failure());
        // The print and backup warnings come after the list is redrawn, the print warning under
        // the Refund Bets title.
        if (result.printWarning) FileErrorReportAs(RefundBets, *result.printWarning);
        if (result.backupWarning) FileErrorReport(*result.backupWarning);
        return;
    }
}

QStringList frmmulti::priorLines() const
{
    QStringList lines;
    // Collects the texts of all rows, not only the selected ones.
    for (int i = 0; i < lstpriorbets->count(); ++i) lines << lstpriorbets->item(i)->text();
    return lines;
}

// Leaving the screen.

void frmmulti::cmdretbets_Click()
{
    ui::ScreenManager::show(ui::ScreenId::BetSheet);
}

void frmmulti::cmdaddbettor_Click()
{
    ui::ScreenManager::show(ui::ScreenId::Bettors);
}

void frmmulti::cmdreturn_Click()
{
    ui::ScreenManager::show(ui::ScreenId::Menu);
}

void frmmulti::cmdpay_Click()
{
    ui::ScreenManager::show<frmpaymulti>();
}

void frmmulti::cmdsummary_Click()
{
    ui::ScreenManager::showWindow<frmsummmulti>();
}

}  // namespace qv
