/*
 * Builds the multiple-computer screen: a left column of numbered step texts and buttons, coloured
 * by the computer each step belongs to, beside a read-only tips panel. Each of the four transfer
 * buttons opens one thumb-drive window over this screen, which stays loaded beneath. When a drive
 * window brings the screen back, the role its transfer set is still there. One return button
 * settles the computer's role with a yes-or-no question before the menu; the other sets
 * single-computer mode first.
 */
#include "transfer/screens/frmmc.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QTextEdit>

#include "common/state.h"
#include "platform/dialogs.h"
#include "transfer/screens/drive_screens.h"
#include "transfer/computer_role.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

// Red marks main-computer steps, light blue satellite steps and green steps for both, as the tips
// panel tells the operator.
const QColor MainColour(0xFF, 0x00, 0x00);
const QColor SatelliteColour(0x00, 0xFF, 0xFF);
const QColor BothColour(0x00, 0xFF, 0x00);

// Tool tip shared by the buttons of steps 5, 9 and 11; the step 3 button that saves bettors and
// horses has none.
const QString TransferTip = QStringLiteral(
    "Copy Bets, Horses, and Bettors files to the A: disk - allows use of multiple computers to take bets and then "
    "combine bets files for one payoff");

// One line per entry, joined with newlines into the tips panel; the first line also serves as the
// panel's accessible name.
const QStringList Tips = {
    "Tips for running a multiple computer event",
    "",
    "- IMPORTANT: Multiple computer status is not saved if you exit the",
    "program. You must return to this screen and exit in Multiple Computer",
    "mode to re-establish Multiple Computer status.",
    "",
    "- Pre-enter as many guest names as possible or as guests arrive enter",
    "their names on the main computer. Late arrivals can only be entered on",
    "the main computer.",
    "",
    "- Use bet sheets - don't allow bettors to work directly with computer entry",
    "people",
    "",
    "- If you are printing receipts, have the the Bettor bring the Bet Sheet to",
    "one of the computers.",
    "",
    "- Use a cashier to receive and check bet sheets checking math, making",
    "change, checking for bets on scratched horses",
    "",
    "- Once satellite computers have received the Bettor and Horse files,",
    "changes to the Horse file cannot be made until all bets from the",
    "satellite computers have been loaded into the main computer.",
    "",
    "- Bettors can be added on the main computer but not deleted or changed",
    "until the satellite bets have been loaded back on the main computer",
    "",
    "- The RED items on the left of this screen apply to the main computer",
    "",
    "- The LIGHT BLUE items apply to satellite computers",
    "",
    "- The GREEN items apply to both the Main and Satellite computers",
};

// 8 points unless a caller asks otherwise; the style hint lets a sans-serif face stand in where
// the named font is missing.
QFont sansSerif(int points = 8)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSize(points);
    return f;
}

// A step text: a read-only box of one or more lines, announced by `title`
// (the step it tells, or the role it stands for). Tab walks on through it.
QTextEdit* stepText(QWidget* parent, const char* name, const QString& title, const QStringList& lines, QRect geometry,
                    const QColor& colour)
{
    auto* t = new QTextEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    ui::nameFor(t, title);
    // Tab moves focus to the next control instead of staying in the box, so the keyboard can walk
    // the whole column.
    t->setTabChangesFocus(true);
    t->setReadOnly(true);
    t->setPlainText(lines.join(QLatin1Char('\n')));
    t->setGeometry(geometry);
    t->setFont(sansSerif());
    // With no vertical scroll bar each box shows only the lines its height holds, so a step with
    // more lines needs a taller rectangle, as step 8's four lines get 76 pixels.
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui::fillBackground(t, colour);
    return t;
}

// A step button; the two longest captions take a smaller size to fit on the
// button's line.
QPushButton* stepButton(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                        const QColor& colour, const QString& tip = {}, int points = 8)
{
    QPushButton* b = ui::makeButton(parent, QString::fromLatin1(name), caption, geometry, tip);
    b->setFont(sansSerif(points));
    ui::fillBackground(b, colour);
    return b;
}

}  // namespace

frmmc::frmmc()
{
    setWindowTitle(QStringLiteral("Multiple Computers"));
    // The left column is as wide as its longest step needs; the tips panel
    // keeps the rest, wider than its longest line.
    constexpr int X = 8;
    // Column width: the role panels split it into two 296-pixel halves with an 8-pixel gap,
    // txtmain from 8 and txtsat from 312, both ending at 608 = X + W.
    constexpr int W = 600;
    // Point size for the captions of cmdloadbh and cmdaddbets, which also get 44-pixel buttons
    // instead of 34.
    constexpr int SmallCaption = 7;

    QTextEdit* txtmain = stepText(this, "txtmain", QStringLiteral("Main computer"),
                                  {"Main Computer - Bettor Adds", "permitted - Bettor changes not",
                                   "permitted - Horse changes not", "permitted"},
                                  QRect(X, 6, W / 2 - 4, 70), MainColour);
    QTextEdit* txtsat = stepText(this, "txtsat", QStringLiteral("Satellite computer"),
                                 {"Satellite Computer - All changes to", "Horses or Bettors is disabled - send",
                                  "all new bettors to the main computer"},
                                 QRect(X + W / 2 + 4, 6, W / 2 - 4, 70), SatelliteColour);

    // Step 1 starts 8 pixels below the role panels, which end at 6 + 70 = 76.
    int y = 84;
    // Returns the top of the next row and moves y past it with a 6-pixel gap, so rows stack in
    // call order: Text4 at 84, Text1 at 118, cmdsavebh at 152, on down to cmdsing at 556.
    const auto next = [&y](int height) {
        const int top = y;
        y += height + 6;
        return top;
    };
    QTextEdit* Text4 = stepText(this, "Text4", QStringLiteral("Step 1"),
                                {"1. Enter Horses and Bettor names on the main computer"}, QRect(X, next(28), W, 28),
                                MainColour);
    QTextEdit* Text1 = stepText(this, "Text1", QStringLiteral("Step 2"), {"2. Insert a thumb drive in the main computer"},
                                QRect(X, next(28), W, 28), MainColour);
    QPushButton* cmdsavebh =
        stepButton(this, "cmdsavebh",
                   QStringLiteral("3. Click here  to Save Bettors, Horses from main computer to thumb drive"),
                   QRect(X, next(34), W, 34), MainColour);
    QTextEdit* Text3 = stepText(this, "Text3", QStringLiteral("Step 4"),
                                {"4. Insert the thumb drive from the main computer  in a satellite computer"},
                                QRect(X, next(28), W, 28), SatelliteColour);
    QPushButton* cmdloadbh = stepButton(
        this, "cmdloadbh",
        QStringLiteral("5. Click here to Load Bettors, Horses on satellite computers from thumb drive. Repeat this "
                       "step for each satellite computer"),
        QRect(X, next(44), W, 44), SatelliteColour, TransferTip, SmallCaption);
    QPushButton* cmdreturn =
        stepButton(this, "cmdreturn", QStringLiteral("6. Click here to return to Menu in Multiple Computer mode"),
                   QRect(X, next(34), W, 34), BothColour);
    QTextEdit* Text7 = stepText(this, "Text7", QStringLiteral("Step 7"), {"7. Bets are entered on all computers"},
                                QRect(X, next(28), W, 28), BothColour);
    QTextEdit* Text2 =
        stepText(this, "Text2", QStringLiteral("Step 8"),
                 {"8. After the race load bets from each satellite computer to a thumb drive.",
                  "A thumb drive will only hold bets for one computer. If you only have one",
                  "thumb drive, be sure to load the bets to the main computer after each load", "of bets to a thumb drive."},
                 QRect(X, next(76), W, 76), SatelliteColour);
    QPushButton* cmdsavebets = stepButton(
        this, "cmdsavebets", QStringLiteral("9. Click here to Save Bets from satellite computers to a thumb drive"),
        QRect(X, next(34), W, 34), SatelliteColour, TransferTip);
    QTextEdit* Text5 = stepText(this, "Text5", QStringLiteral("Step 10"),
                                {"10. Insert the thumb drive with bets into the main computer"},
                                QRect(X, next(28), W, 28), MainColour);
    QPushButton* cmdaddbets = stepButton(
        this, "cmdaddbets",
        QStringLiteral("11. Click here to Add New Bets to the main computer from a thumb drive. Repeat steps 10. and "
                       "11. for each satellite computer."),
        QRect(X, next(44), W, 44), MainColour, TransferTip, SmallCaption);
    QPushButton* cmdsing =
        stepButton(this, "cmdsing", QStringLiteral("Click here to return to Menu in Single Computer mode"),
                   QRect(X, next(34), W, 34), BothColour);

    auto* Text6 = new QTextEdit(this);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setReadOnly(true);
    // The tips panel starts 12 pixels right of the column, at 620, and is 1024 - 620 - 8 = 396
    // wide and 754 tall.
    Text6->setGeometry(X + W + 12, 6, 1024 - (X + W + 12) - 8, 754);
    QFont narrow(QStringLiteral("Arial Narrow"));
    narrow.setPointSize(9);
    Text6->setFont(narrow);
    Text6->setPlainText(Tips.join(QLatin1Char('\n')));
    ui::nameFor(Text6, Tips.front());
    Text6->setTabChangesFocus(true);

    // Tab walks the left column top to bottom, the two role panels side by
    // side above step 1, then the tips.
    ui::tabChain({txtmain, txtsat, Text4, Text1, cmdsavebh, Text3, cmdloadbh, cmdreturn, Text7, Text2, cmdsavebets,
                  Text5, cmdaddbets, cmdsing, Text6});

    ui::onClick(cmdsavebh, this, &frmmc::cmdsavebh_Click);
    ui::onClick(cmdloadbh, this, &frmmc::cmdloadbh_Click);
    ui::onClick(cmdsavebets, this, &frmmc::cmdsavebets_Click);
    ui::onClick(cmdaddbets, this, &frmmc::cmdaddbets_Click);
    ui::onClick(cmdreturn, this, &frmmc::cmdreturn_Click);
    ui::onClick(cmdsing, this, &frmmc::cmdsing_Click);
}

void frmmc::Form_Load()
{
    // A fresh load starts a role visit on the shared state; the drive windows bring this screen
    // back already loaded so that a fresh load does not set both role flags back to no.
    StartComputerRoleVisit(state());
}

// The transfer windows open over this screen, which stays loaded beneath.

void frmmc::cmdsavebh_Click()
{
    // Step 3, main computer: the window that saves bettors and horses to a drive.
    ui::ScreenManager::openWindow<frmdrive>();
}

void frmmc::cmdloadbh_Click()
{
    // Step 5, each satellite: loads bettors and horses from the drive.
    ui::ScreenManager::openWindow<frmsatdrv>();
}

void frmmc::cmdsavebets_Click()
{
    // Step 9, each satellite: saves its bets to the drive.
    ui::ScreenManager::openWindow<frmsatun>();
}

void frmmc::cmdaddbets_Click()
{
    // Step 11, main computer: adds one satellite's bets from the drive to its own.
    ui::ScreenManager::openWindow<frmmainld>();
}

void frmmc::cmdreturn_Click()
{
    // The question handed over counts any answer but No as yes, so only an explicit No gives
    // false; the menu is shown once the role is decided.
    DecideComputerRole(state(), [] {
        return platform::msgBox(role::MainQuestion, platform::MsgButtons::YesNo) != platform::MsgAnswer::No;
    });
    ui::ScreenManager::show(ui::ScreenId::Menu);
}

void frmmc::cmdsing_Click()
{
    // Sets single-computer mode on the shared state before leaving for the menu, the counterpart
    // of step 6.
    SetSingleComputerMode(state());
    ui::ScreenManager::show(ui::ScreenId::Menu);
}

}  // namespace qv
