/*
 * Builds the setup screen and handles its commands. The constructor lays out the widgets, sets the
 * tab order and wires each click to its handler; pressing Enter in the banner box reaches
 * txtbanner1_KeyPress through ui::guarded. Form_Load reads the settings into settingsLoad_, which
 * starts as complete. If that read failed, refusedWithoutSettings refuses the commands that write
 * a file: clearing files, switching receipts, picking the race, taking the banner and GO TO MENU.
 * The procedures at the end only forward to ui::runCommand or to the capacity steps.
 */
#include "setup/screens/frminitb.h"

#include <QFont>

#include "common/banner.h"
#include "common/file_error.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "setup/go_to_menu.h"
#include "setup/screens/frmdirb.h"
#include "setup/screens/frmmenub.h"
#include "setup/screens/setup_dialogs.h"
#include "setup/setup_commands.h"
#include "setup/setup_load.h"
#include "transfer/capacity_help.h"
#include "ui/commands.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

// The key code that the banner box's returnPressed connection passes. txtbanner1_KeyPress acts
// only on this value, so other keys just edit the box.
constexpr int KeyEnter = 13;

// Columns of the button block in the middle of the screen.
constexpr int BlockLeft = 160;
// Three buttons of 168 and two gaps of 12 give a block width of 528. The path and banner boxes
// span exactly the button grid.
constexpr int ButtonWidth = 168;
constexpr int ButtonGap = 12;
constexpr int BlockWidth = 3 * ButtonWidth + 2 * ButtonGap;
// The column on the right: banner display, "GO TO MENU", instructions, exit.
constexpr int RightLeft = 700;
constexpr int RightWidth = 304;
constexpr int ButtonHeight = 55;

// Row tops start at 230 and step by 70 (a button height of 55 plus 15). Columns step by 180 from
// 160. For example, row 2, column 1 gives the rectangle (340, 370, 168, 55).
QRect blockButton(int row, int column)
{
    return QRect(BlockLeft + column * (ButtonWidth + ButtonGap), 230 + row * (ButtonHeight + 15), ButtonWidth,
                 ButtonHeight);
}

}  // namespace

frminitb::frminitb()
{
    setWindowTitle(QStringLiteral("Quintavel"));

    lbltitle = ui::makeLabel(this, QStringLiteral("lbltitle"), QStringLiteral("QUINTAVEL"), QRect(262, 10, 400, 44));
    QFont titleFont = lbltitle->font();
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    lbltitle->setFont(titleFont);
    lbltitle->setAlignment(Qt::AlignCenter);

    txtbanner = ui::makeTextCell(
        this, QStringLiteral("txtbanner"), QString(), QRect(RightLeft, 18, RightWidth, 28),
        QStringLiteral("Names this event and identifies which race is betting. Can be changed on the setup screen"));
    txtbanner->setLocked(true);

    // The frame holds the race buttons and lends them its tooltip.
    fraround = new QGroupBox(QStringLiteral("Race"), this);
    fraround->setObjectName(QStringLiteral("fraround"));
    fraround->setGeometry(20, 70, 120, 560);
    // The race buttons have no tooltip of their own and show the frame's.
    fraround->setToolTip(QStringLiteral(
        "Establishes which race is betting. Uses  bet file and horses file for the selected race number"));
    optrace = new ui::RaceButtons(fraround, 1);
    optrace->setGeometry(20, 30, 80, 510);
    // Race 1 is marked until Form_Load selects the stored race. It stays marked if the settings
    // read fails before that point.
    optrace->button(1)->setChecked(true);

    lblfiles = ui::makeLabel(this, QStringLiteral("lblfiles"), QStringLiteral("BETS\\HORSES\\BETTOR FILES DRIVE\\PATH"),
                             QRect(BlockLeft, 80, BlockWidth, 20));
    txtfiles = ui::makeTextCell(this, QStringLiteral("txtfiles"), QString(), QRect(BlockLeft, 102, BlockWidth, 26),
                                QStringLiteral("Current Drive/Path for storing Horses, Bettors, and Bets files-Change "
                                               "by clicking Change Drive/Path"));
    Label1 = ui::makeLabel(this, QStringLiteral("Label1"), QStringLiteral("BANNER"), QRect(BlockLeft, 150, BlockWidth, 20));
    txtbanner1 = ui::makeTextCell(
        this, QStringLiteral("txtbanner1"), QString(), QRect(BlockLeft, 172, BlockWidth, 26),
        QStringLiteral("Change banner text for this event by highlighting the text, changing the text, and pressing "
                       "enter - banner and race number are displayed on each screen to identify which race is being "
                       "bet"));

    cmdhorses = ui::makeButton(
        this, QStringLiteral("cmdhorses"), QStringLiteral("Clear All Horse Files"), blockButton(0, 0),
        QStringLiteral("Clear all Horse files. Horse are entered/changed  on the Horses update screen"));
    cmdbettors = ui::makeButton(
        this, QStringLiteral("cmdbettors"), QStringLiteral("Clear Bettors File"), blockButton(0, 1),
        QStringLiteral("Clears all names in the bettor file. Don't clear if you want to use the same bettor names in "
                       "the next round - bettor names are entered/changed on the bettor update screen"));
    cmdbets = ui::makeButton(this, QStringLiteral("cmdbets"), QStringLiteral("Clear ALL Bet Files"), blockButton(0, 2),
                             QStringLiteral("*** BE CAREFUL ***Clears all bets for ALL races - clear a single bet "
                                            "file and refund bets from the menu screen"));
    cmdprint = ui::makeButton(this, QStringLiteral("cmdprint"), QStringLiteral("Bet receipts will print"),
                              blockButton(1, 0),
                              QStringLiteral("Click to change between printing and not printing bet receipts"));
    cmdround = ui::makeButton(this, QStringLiteral("cmdround"), QStringLiteral("Round payoff to nearest "),
                              blockButton(1, 1),
                              QStringLiteral("Click to change bet payoff rounding to .01,.10,.25,.50,1.00"));
    cmdimpext = ui::makeButton(this, QStringLiteral("cmdimpext"), QStringLiteral("Import external files"),
                               blockButton(1, 2));
    Command1 = ui::makeButton(this, QStringLiteral("Command1"), QStringLiteral("Change Drive/Path"), blockButton(2, 0),
                              QStringLiteral("Change drive/path information for all files"));
    cmdrecptfont = ui::makeButton(this, QStringLiteral("cmdrecptfont"), QStringLiteral("Change Receipt Font"),
                                  blockButton(2, 1));
    for (QPushButton* b : {cmdhorses, cmdbettors, cmdbets, cmdprint, cmdround, cmdimpext, Command1, cmdrecptfont}) {
        // The longest captions ("Round payoff to nearest 0.25") fit the block's width.
        QFont f = b->font();
        // A point size of 8 for every block button keeps the captions inside the 168-wide buttons.
        f.setPointSize(8);
        b->setFont(f);
    }

    cmdok = ui::makeButton(this, QStringLiteral("cmdok"), QStringLiteral("GO TO MENU"), QRect(RightLeft, 70, RightWidth, 50),
                           QStringLiteral("If all information on this screen is OK, start program execution"));
    lblinst = ui::makeLabel(this, QStringLiteral("lblinst"), QString(), QRect(RightLeft, 135, RightWidth, 540));
    lblinst->setTextFormat(Qt::PlainText);
    lblinst->setWordWrap(true);
    lblinst->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdexit = ui::makeButton(this, QStringLiteral("cmdexit"), QStringLiteral("EXIT PROGRAM"), QRect(RightLeft, 690, RightWidth, 50),
                             QStringLiteral("Leave the program saving all information"));

    // A read-only note about display resolution that takes part in the tab order.
    txtsetup = new QTextEdit(this);
    txtsetup->setObjectName(QStringLiteral("txtsetup"));
    txtsetup->setGeometry(BlockLeft, 460, BlockWidth, 60);
    txtsetup->setReadOnly(true);
    txtsetup->setPlainText(QStringLiteral("Set display resolution to 1024 x 768 to see full screen. Select Control "
                                          "Panel, Display, Settings to make this change"));

    // The boxes are announced by the captions over them, the display boxes
    // by what they show. Tab goes down the race buttons on the left, the
    // middle column (the buttons row by row) and then the right column.
    ui::nameFor(txtbanner, QStringLiteral("Banner"));
    ui::labelFor(lblfiles, txtfiles);
    ui::labelFor(Label1, txtbanner1);
    ui::nameFor(txtsetup, QStringLiteral("Display resolution"));
    // The race buttons come first, in race order from 1 to RaceButtons::Count. Then come the
    // middle column and the right column.
    QList<QWidget*> order;
    for (int race = 1; race <= ui::RaceButtons::Count; ++race) order << optrace->button(race);
    order << txtfiles << txtbanner1 << cmdhorses << cmdbettors << cmdbets << cmdprint << cmdround << cmdimpext
          << Command1 << cmdrecptfont << txtsetup << txtbanner << cmdok << cmdexit;
    ui::tabChain(order);

    ui::onClick(cmdhorses, this, &frminitb::cmdhorses_Click);
    ui::onClick(cmdbettors, this, &frminitb::cmdbettors_Click);
    ui::onClick(cmdbets, this, &frminitb::cmdbets_Click);
    ui::onClick(cmdprint, this, &frminitb::cmdprint_Click);
    ui::onClick(cmdround, this, &frminitb::cmdround_Click);
    ui::onClick(cmdimpext, this, &frminitb::cmdimpext_Click);
    ui::onClick(Command1, this, &frminitb::Command1_Click);
    ui::onClick(cmdrecptfont, this, &frminitb::cmdrecptfont_Click);
    ui::onClick(cmdok, this, &frminitb::cmdok_Click);
    ui::onClick(cmdexit, this, &frminitb::cmdexit_Click);
    ui::onSignal(optrace, &ui::RaceButtons::raceClicked, this, &frminitb::optrace_Click);
    // Only Enter confirms a banner edit. optrace_Click discards an unconfirmed edit.
    connect(txtbanner1, &QLineEdit::returnPressed, this,
            [this] { ui::guarded([this] { txtbanner1_KeyPress(KeyEnter); }); });
}

// The order matters. The load is prepared and the instructions and an early rounding caption are
// shown before the settings file is read. Only after a successful read are the boxes filled and
// the printer question asked. After a failed read, the failure is reported and the load stops,
// leaving settingsLoad_ failed and the boxes empty. A failure in the fill step is reported, and
// the steps after it, including finishSetupLoad, do not run.
void frminitb::Form_Load()
{
    prepareSetupLoad(state());
    lblinst->setText(setupInstructions());
    try {
        cmdround->setText(roundCaption(state()));
    } catch (const RuntimeError&) {
        // An index the settings file brought; the caption is set again
        // after the read, where a bad index is reported.
    }
    if (const std::optional<QString> problem = displaySizeProblem()) platform::msgBox(*problem);

    QString storedDirectory;
    // The same state is passed for each state group the read takes. storedDirectory receives the
    // directory named in the settings file, and the path box below uses it.
    settingsLoad_ = readSetupSettings(state(), state(), state(), state(), setupDialogs(), &storedDirectory);
    // settingsLoad_ is kept for the whole visit to the screen. Every later refusedWithoutSettings
    // check consults it.
    if (settingsLoad_.isFailed()) {
        FileErrorReport(settingsLoad_.failure());
        return;
    }
    try {
        const ProgramState& s = state();
        txtbanner->setCellText(bannerText(state()));
        // The path box shows the directory the commands will use: an empty
        // stored directory means the default folder.
        txtfiles->setCellText(setupDataPath(state(), storedDirectory));
        txtbanner1->setCellText(s.Banner.toText());
        setSetupPrinterFont();
        // This marks the race the settings made current, replacing the provisional race 1.
        optrace->select(s.currentRace());
        // Tab enters the race buttons at the race chosen.
        optrace->button(s.currentRace())->setFocus();
        // The printer answer is taken before the receipt caption is read, so the caption reflects
        // it. If receiptCaption gives nothing, the button keeps its previous text.
        askPrinterAttached(state(), setupDialogs());
        if (const std::optional<QString> caption = receiptCaption(state())) cmdprint->setText(*caption);
        cmdround->setText(roundCaption(state()));
        finishSetupLoad(state());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

// This delegates the check and its message to refusedAfterFailedLoad, naming the settings as the
// load that failed.
bool frminitb::refusedWithoutSettings()
{
    return refusedAfterFailedLoad(settingsLoad_, loaded::Settings);
}

void frminitb::cmdhorses_Click()
{
    if (refusedWithoutSettings()) return;
    runClearAllHorseFiles();
}

void frminitb::cmdbettors_Click()
{
    if (refusedWithoutSettings()) return;
    runClearBettorsFile();
}

void frminitb::cmdbets_Click()
{
    if (refusedWithoutSettings()) return;
    runClearAllBetFiles();
}

// The receipt switch is flipped in the state, then shown on the button, then written to the
// Constants section of the settings file. A write failure is reported by rewriteSettingsOrReport,
// and the flipped state and caption remain.
void frminitb::cmdprint_Click()
{
    if (refusedWithoutSettings()) return;
    switchPrintReceipts(state());
    if (const std::optional<QString> caption = receiptCaption(state())) cmdprint->setText(*caption);
    rewriteSettingsOrReport(InitReserved::Constants);
}

// This advances the rounding index and shows its caption. Only the state and the button change
// here; this handler writes no file and makes no settings check.
void frminitb::cmdround_Click()
{
    nextRoundIndex(state());
    cmdround->setText(roundCaption(state()));
}

// This opens the bettor-name import screen through the screen manager.
void frminitb::cmdimpext_Click()
{
    ui::ScreenManager::show(ui::ScreenId::ImportBettors);
}

void frminitb::Command1_Click()
{
    ui::ScreenManager::show<frmdirb>();
}

// The receipt font button only shows this message.
void frminitb::cmdrecptfont_Click()
{
    platform::msgBox(QStringLiteral("Font change no longer supported"));
}

// Index is the race number that the race buttons report. When the setting is allowed, the new race
// is stored in the state first, then both banner boxes are refreshed. The banner display shows the
// race through bannerText. Finally the Constants section is rewritten.
void frminitb::optrace_Click(int Index)
{
    if (refusedWithoutSettings()) {
        // The settings do not say which race is current: none is marked.
        optrace->clearSelection();
        return;
    }
    setCurrentRace(state(), Index);
    // An edit of the banner not confirmed with Enter is dropped.
    txtbanner1->setCellText(state().Banner.toText());
    txtbanner->setCellText(bannerText(state()));
    rewriteSettingsOrReport(InitReserved::Constants);
}

// takeBanner either returns a message explaining why the text is refused, or takes the text into
// the state. A refused banner changes nothing: the box keeps the operator's text for correction.
// When the banner is accepted, the display box is updated before the store. A failed store is
// reported, but the new banner stays in the state and on screen.
void frminitb::txtbanner1_KeyPress(int KeyAscii)
{
    if (KeyAscii != KeyEnter) return;
    if (refusedWithoutSettings()) return;
    if (const std::optional<QString> problem = takeBanner(state(), txtbanner1->text())) {
        platform::msgBox(*problem);
        return;
    }
    txtbanner->setCellText(bannerText(state()));
    try {
        showNote(storeBannerSettings(state()));
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

// runGoToMenu reports a failure itself and returns false, which keeps the setup screen shown. The
// menu is shown only on success.
void frminitb::cmdok_Click()
{
    if (refusedWithoutSettings()) return;
    if (runGoToMenu(txtfiles->text())) ui::ScreenManager::show<frmmenub>();
}

void frminitb::cmdexit_Click()
{
    ui::ScreenManager::exitProgram();
}

// Runs the export-disk command through the command table.
void frminitb::ExportToFloppy()
{
    ui::runCommand(ui::CommandId::ExportToFloppy);
}

void frminitb::ImportFromFloppy()
{
    ui::runCommand(ui::CommandId::ImportFromFloppy);
}

// CycleMaxBets returns captions, which are discarded here. Only the change to the state remains.
void frminitb::CycleMaxBets()
{
    // The captions have no control to show them on this screen.
    (void)qv::CycleMaxBets(state(), state());
}

// Same as CycleMaxBets: only the capacity state changes.
void frminitb::CycleMaxBettors()
{
    (void)qv::CycleMaxBettors(state(), state(), state());
}

// The satellite transfer procedures only forward to their command ids.
void frminitb::ImportSatelliteBets()
{
    ui::runCommand(ui::CommandId::ImportSatelliteBets);
}

void frminitb::LoadSatelliteFiles()
{
    ui::runCommand(ui::CommandId::LoadSatelliteFiles);
}

void frminitb::ExportSatelliteBets()
{
    ui::runCommand(ui::CommandId::ExportSatelliteBets);
}

void frminitb::ExportMainFiles()
{
    // Back to this screen from the export screen afterwards.
    ui::runCommand(ui::CommandId::ExportMainFiles);
}

// Opens the help window through its command id.
void frminitb::ShowHelpText()
{
    ui::runCommand(ui::CommandId::ShowHelpText);
}

}  // namespace qv
