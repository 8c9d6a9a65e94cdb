/*
 * Builds and runs the main menu. The menu is a column of ten buttons, each with an explanation
 * label on the same row. The ButtonLabels table pairs each button's object name with its label's.
 * That table drives the tab order, the accessible descriptions and, together with its own list,
 * setWorkingButtonsEnabled. All of these look controls up by object name with findChild and use
 * the result without a check. So every name in those lists must match a child that the constructor
 * creates. Form_Load fills the label texts before copying them into descriptions, then fills the
 * pool colours, sets the clear caption and reopens the bets backup journal. Two network buttons
 * are built hidden but wired.
 */
#include "setup/screens/frmmenub.h"

#include <QFont>
#include <utility>

#include "common/banner.h"
#include "common/bet_journals.h"
#include "common/field_value.h"
#include "common/pool_colours.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "setup/menu.h"
#include "transfer/network_mode.h"
#include "ui/commands.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

// One column of equal buttons, each with its explanation on the same row.
constexpr int ButtonLeft = 40;
constexpr int ButtonWidth = 180;
constexpr int ButtonHeight = 44;
// LabelLeft is 40 + 180 + 24 = 244. LabelWidth is 1024 − 244 − 30 = 750, so the labels end 30
// short of a 1024-wide screen.
constexpr int LabelLeft = ButtonLeft + ButtonWidth + 24;
constexpr int LabelWidth = 1024 - LabelLeft - 30;
constexpr int FirstRowTop = 120;
// Rows are 60 apart starting at 120, so row 9 (Exit Program) has its top at 660.
constexpr int RowStep = 60;

QRect buttonRect(int row)
{
    // Row r gives the rectangle (40, 120 + 60r, 180, 44).
    return QRect(ButtonLeft, FirstRowTop + row * RowStep, ButtonWidth, ButtonHeight);
}

QRect labelRect(int row)
{
    // The label is 8 taller than the button and starts 4 above it. This centres it on the button's
    // row: for row 0 the label covers 116 to 168 and the button 120 to 164.
    return QRect(LabelLeft, FirstRowTop + row * RowStep - 4, LabelWidth, ButtonHeight + 8);
}

// Each button of the column and the label that explains it beside it.
constexpr std::pair<const char*, const char*> ButtonLabels[] = {
    {"cmdsetup", "Label2"},      {"cmdenterhorses", "lblhorses"}, {"cmdenterbettors", "lblbettors"},
    {"cmdbet", "lblbet"},        {"cmdmulti", "Label4"},          {"cmdpay", "lblwinners"},
    {"cmdclearbets", "lblclear"}, {"cmdbackup", "Label1"},        {"cmdfix", "Label3"},
    {"cmdexit", "lblexit"},
};

// Word-wrapped and vertically centred, so the longer explanations take two lines beside one
// button.
QLabel* explanation(QWidget* parent, const QString& name, const QString& text, int row)
{
    QLabel* l = ui::makeLabel(parent, name, text, labelRect(row));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

}  // namespace

frmmenub::frmmenub()
{
    setWindowTitle(QStringLiteral("Main Menu"));

    // The load fills the banner with bannerText, which includes the current race.
    txtbanner = ui::makeTextCell(this, QStringLiteral("txtbanner"), QString(), QRect(560, 20, 434, 32));
    QFont bannerFont = txtbanner->font();
    bannerFont.setPointSize(14);
    bannerFont.setBold(true);
    txtbanner->setFont(bannerFont);

    QLabel* lblmenu = ui::makeLabel(this, QStringLiteral("lblmenu"), QStringLiteral("Make a selection"),
                                    QRect(ButtonLeft, 70, 300, 36),
                                    QStringLiteral("Click on one of the buttons directly below"));
    QFont menuFont = lblmenu->font();
    menuFont.setPointSize(16);
    menuFont.setBold(true);
    lblmenu->setFont(menuFont);

    // Each column button is placed on its row by buttonRect and named, so findChild can find it
    // later.
    auto button = [this](const char* name, const QString& caption, int row, const QString& tooltip) {
        return ui::makeButton(this, QString::fromLatin1(name), caption, buttonRect(row), tooltip);
    };

    QPushButton* cmdsetup = button("cmdsetup", QStringLiteral("Setup"), 0, QString());
    // Four labels keep fixed text from construction and are not stored in members. The other
    // labels get their text in Form_Load.
    explanation(this, QStringLiteral("Label2"), QStringLiteral("Return to setup screen"), 0);

    QPushButton* cmdenterhorses = button("cmdenterhorses", QStringLiteral("Update Horses"), 1,
                                         QStringLiteral("Add, change, scratch horses for this race"));
    lblhorses = explanation(this, QStringLiteral("lblhorses"), QString(), 1);

    QPushButton* cmdenterbettors = button("cmdenterbettors", QStringLiteral("Update Bettors"), 2,
                                          QStringLiteral("Add, change, delete bettors for this race"));
    lblbettors = explanation(this, QStringLiteral("lblbettors"), QString(), 2);

    QPushButton* cmdbet = button("cmdbet", QStringLiteral("Place a Bet"), 3, QStringLiteral("Place bets on this race"));
    lblbet = explanation(this, QStringLiteral("lblbet"), QString(), 3);

    QPushButton* cmdmulti =
        button("cmdmulti", QStringLiteral("MultiBets"), 4, QStringLiteral("Place multi bets on this race"));
    explanation(this, QStringLiteral("Label4"),
                QStringLiteral("Place special bets e.g. Daily Double, Exacta, Trifecta, etc. Each special bet type "
                               "has its own paramutual pool not shared with other pools"),
                4);

    QPushButton* cmdpay =
        button("cmdpay", QStringLiteral("Pay Winners"), 5,
               QStringLiteral("Select winning horses, calculate payoffs, and pay winning bettors"));
    lblwinners = explanation(this, QStringLiteral("lblwinners"), QString(), 5);

    // The load puts the current race into the caption.
    cmdclearbets = button("cmdclearbets", QString(), 6, QStringLiteral("BE CAREFUL - clears all bets for this race"));
    lblclear = explanation(this, QStringLiteral("lblclear"), QString(), 6);

    QPushButton* cmdbackup =
        button("cmdbackup", QStringLiteral("Use Backup Files"), 7,
               QStringLiteral("Replace current file with the backup file -use backup if you lose power during a "
                              "file update"));
    explanation(this, QStringLiteral("Label1"),
                QStringLiteral("Selectively replace \"Bets\", \"Horses\", \"Multibets\", and/or \"Bettors\" files "
                               "with their backup file - Use Fix Bet Files to compare file contents"),
                7);

    QPushButton* cmdfix =
        button("cmdfix", QStringLiteral("Fix Files"), 8, QStringLiteral("Check files for bad records - repair bad files"));
    explanation(this, QStringLiteral("Label3"),
                QStringLiteral("Examine contents of Bet, Bettors, and Horses files for potential changes"), 8);

    QPushButton* cmdexit =
        button("cmdexit", QStringLiteral("Exit Program"), 9, QStringLiteral("Sayonara, asta la vista, see ya"));
    lblexit = explanation(this, QStringLiteral("lblexit"), QString(), 9);

    // The multiple-computer commands are not offered on a single computer:
    // the buttons stay hidden, though each keeps its action for when it is
    // shown.
    QPushButton* cmdmc =
        ui::makeButton(this, QStringLiteral("cmdmc"), QStringLiteral("Use Multiple Computers"), QRect(780, 120, 200, 44));
    cmdmc->hide();
    ui::onClick(cmdmc, this, &frmmenub::cmdmc_Click);
    QPushButton* cmdendnw = ui::makeButton(this, QStringLiteral("cmdendnw"), QStringLiteral("End Networked Betting"),
                                           QRect(780, 180, 200, 44));
    cmdendnw->hide();
    ui::onClick(cmdendnw, this, &frmmenub::cmdendnw_Click);

    // Tab goes down the column of buttons, then to the banner and the
    // buttons on the right.
    ui::nameFor(txtbanner, QStringLiteral("Banner"));
    QList<QWidget*> order;
    // The tab order follows ButtonLabels, which lists the buttons in row order from Setup to Exit
    // Program.
    for (const auto& [button, label] : ButtonLabels) order << findChild<QPushButton*>(QString::fromLatin1(button));
    order << txtbanner << cmdmc << cmdendnw;
    ui::tabChain(order);

    ui::onClick(cmdsetup, this, &frmmenub::cmdsetup_Click);
    ui::onClick(cmdenterhorses, this, &frmmenub::cmdenterhorses_Click);
    ui::onClick(cmdenterbettors, this, &frmmenub::cmdenterbettors_Click);
    ui::onClick(cmdbet, this, &frmmenub::cmdbet_Click);
    ui::onClick(cmdmulti, this, &frmmenub::cmdmulti_Click);
    ui::onClick(cmdpay, this, &frmmenub::cmdpay_Click);
    ui::onClick(cmdclearbets, this, &frmmenub::cmdclearbets_Click);
    ui::onClick(cmdbackup, this, &frmmenub::cmdbackup_Click);
    ui::onClick(cmdfix, this, &frmmenub::cmdfix_Click);
    ui::onClick(cmdexit, this, &frmmenub::cmdexit_Click);
}

// Each load refreshes the banner, so a race or banner changed on the setup screen shows here.
void frmmenub::Form_Load()
{
    txtbanner->setCellText(bannerText(state()));

    lblhorses->setText(QStringLiteral("For a new race, enter horses in UPDATE HORSES. You can also CHANGE horse "
                                      "information and SCRATCH horses here."));
    lblbettors->setText(QStringLiteral(
        "Then enter all bettor names at UPDATE BETTORS - you can also DELETE bettor names here"));
    lblbet->setText(QStringLiteral(
        "When all horses and bettors are entered you are ready to PLACE A BET on this race"));
    lblwinners->setText(QStringLiteral(
        "After the race enter winning horses, calculate payoffs, and pay winning bettors at PAY WINNERS"));
    lblclear->setText(QStringLiteral("BE CAREFUL - Clears all bets on this race - Prints a list of all bets in the "
                                     "bet files. Should also be used to refund bets on this race"));
    lblexit->setText(QStringLiteral(
        "Click EXIT PROGRAM to leave this program , saving all horses, bettors, and bets"));

    // A screen reader tells what each button does as the label beside it
    // says.
    for (const auto& [button, label] : ButtonLabels) {
        findChild<QPushButton*>(QString::fromLatin1(button))
            ->setAccessibleDescription(findChild<QLabel*>(QString::fromLatin1(label))->text());
    }

    // The pool colours are filled before the clear caption and the journal, outside their try
    // blocks.
    FillPoolColours(state());

    // The rest is done as far as it goes: a failure is skipped without a word
    // and the next step still runs. A missing data directory only leaves the
    // journal closed; every later writer of the bets files opens them itself.
    try {
        cmdclearbets->setText(clearBetsCaption(state()));
    } catch (const RuntimeError&) {
    }
    try {
        // The journal reopened is the one for the race that the state currently holds.
        reopenBetsBackupJournal(state(), state().currentRace());
    } catch (const RuntimeError&) {
    }
}

void frmmenub::cmdsetup_Click()
{
    ui::ScreenManager::show(ui::ScreenId::Setup);
}

void frmmenub::cmdenterhorses_Click()
{
    // Satellite mode is tested first. With both modes set, the satellite message is the one shown.
    if (isYes(state().SatelliteComputerMode)) {
        platform::msgBox(QStringLiteral("Horses update not permitted in satellite computer mode"));
        return;
    }
    if (isYes(state().MainComputerMode)) {
        platform::msgBox(QStringLiteral("Horses update not permitted in multiple computer mode"));
        return;
    }
    ui::ScreenManager::show(ui::ScreenId::Horses);
}

void frmmenub::cmdenterbettors_Click()
{
    // Only satellite mode blocks the bettor update; main computer mode still allows it.
    if (isYes(state().SatelliteComputerMode)) {
        platform::msgBox(QStringLiteral("Bettor update not permitted in satellite computer mode"));
        return;
    }
    ui::ScreenManager::show(ui::ScreenId::Bettors);
}

void frmmenub::cmdbet_Click()
{
    ui::ScreenManager::show(ui::ScreenId::BetSheet);
}

void frmmenub::cmdmulti_Click()
{
    ui::ScreenManager::show(ui::ScreenId::ExoticSheet);
}

void frmmenub::cmdpay_Click()
{
    ui::ScreenManager::show(ui::ScreenId::PayWinners);
}

// Clearing and refunding the current race is done by the command table, not by this screen.
void frmmenub::cmdclearbets_Click()
{
    ui::runCommand(ui::CommandId::ClearAndRefundRace);
}

void frmmenub::cmdbackup_Click()
{
    ui::runCommand(ui::CommandId::UseBackupFiles);
}

void frmmenub::cmdmc_Click()
{
    ui::ScreenManager::show(ui::ScreenId::MultipleComputers);
}

void frmmenub::cmdfix_Click()
{
    ui::ScreenManager::show(ui::ScreenId::FixFiles);
}

void frmmenub::cmdexit_Click()
{
    ui::ScreenManager::exitProgram();
}

// The nine working buttons are switched together. cmdsetup is switched only when withSetup is true
// and otherwise keeps its state. StartNetworkMode disables only the nine; cmdendnw_Click enables
// all ten.
void frmmenub::setWorkingButtonsEnabled(bool on, bool withSetup)
{
    static const char* const working[] = {"cmdenterhorses", "cmdenterbettors", "cmdbet", "cmdmulti", "cmdpay",
                                          "cmdclearbets",   "cmdbackup",       "cmdfix", "cmdexit"};
    for (const char* name : working) findChild<QPushButton*>(QString::fromLatin1(name))->setEnabled(on);
    if (withSetup) findChild<QPushButton*>(QStringLiteral("cmdsetup"))->setEnabled(on);
}

// Forwards to the free function of the same name.
QString frmmenub::GetCompName()
{
    return qv::GetCompName();
}

// The buttons are disabled only when the start command reports success. On failure the menu stays
// fully usable.
void frmmenub::StartNetworkMode()
{
    // The networked bet sheet is loaded, which reads the share's files, but
    // not shown.
    if (!ui::runCommand(ui::CommandId::StartNetworkedBetting)) return;
    setWorkingButtonsEnabled(false, false);
}

void frmmenub::cmdendnw_Click()
{
    // All buttons, including Setup, are enabled again only if the end command succeeds.
    if (ui::runCommand(ui::CommandId::EndNetworkedBetting)) setWorkingButtonsEnabled(true, true);
}

}  // namespace qv
