#include "roster/screens/frmhorsesb.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <algorithm>
#include <optional>

#include "common/banner.h"
#include "common/file_error.h"
#include "common/file_pair.h"
#include "common/horses_file.h"
#include "common/pool_colours.h"
#include "common/race_bets.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "roster/bet_sheets.h"
#include "roster/refunds.h"
#include "roster/screens/roster_commands.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/banner_box.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"
#include "ui/load_notice.h"

namespace qv {

using platform::MsgAnswer;
using platform::MsgButtons;

namespace {

// The rows: post, pool, number and name from left to right.
constexpr int FirstRowTop = 70;
constexpr int RowStep = 31;
constexpr int RowHeight = 27;
constexpr int PostLeft = 10;
constexpr int PostWidth = 40;
constexpr int PoolLeft = 55;
constexpr int PoolWidth = 40;
constexpr int NumberLeft = 100;
constexpr int NumberWidth = 60;
constexpr int NameLeft = 165;
constexpr int NameWidth = 205;
constexpr int TitleTop = 45;

// The commands in the middle, the instructions and the message on the right.
// The middle column is as wide as its longest caption needs in the buttons'
// font (within MiddleWidthMost); the right column takes the rest.
constexpr int MiddleLeft = 385;
constexpr int MiddleWidthLeast = 180;
constexpr int MiddleWidthMost = 270;
constexpr int ColumnGap = 12;
constexpr int ScreenRight = 1014;
constexpr int ButtonHeight = 44;

const QString DownloadCaption = QStringLiteral("DOWNLOAD HORSES FROM LOCAL FILE");

QRect rowRect(int left, int width, int index)
{
    return QRect(left, FirstRowTop + index * RowStep, width, RowHeight);
}

// The width the commands' column needs: that of a button showing the longest
// caption whole in the screen's font.
int middleWidth(const QWidget* screen)
{
    QPushButton probe(DownloadCaption);
    probe.setFont(screen->font());
    return std::clamp(probe.sizeHint().width(), MiddleWidthLeast, MiddleWidthMost);
}

// A multi-line box holds its lines with LF; the program keeps them with CR LF.
QString toBoxLines(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString fromBoxLines(QString text)
{
    return text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

}  // namespace

frmhorsesb::frmhorsesb()
{
    setWindowTitle(QStringLiteral("Update Horses"));

    const int middleWide = middleWidth(this);
    const int rightLeft = MiddleLeft + middleWide + ColumnGap;
    const int rightWidth = ScreenRight - rightLeft;
    auto commandRect = [&](int top) { return QRect(MiddleLeft, top, middleWide, ButtonHeight); };

    txtbanner = ui::makeTextCell(this, QStringLiteral("txtbanner"), QString(), QRect(10, 8, 560, 30));
    ui::styleBannerBox(txtbanner, 14);

    lblpost = ui::makeLabel(this, QStringLiteral("lblpost"), QStringLiteral("POST"),
                            QRect(PostLeft, TitleTop, PostWidth, 22), QStringLiteral("Post position in this race"));
    lblpool = ui::makeLabel(this, QStringLiteral("lblpool"), QStringLiteral("POOL"),
                            QRect(PoolLeft, TitleTop, PoolWidth, 22),
                            QStringLiteral("See instruction intext box on the right"));
    lblnum = ui::makeLabel(this, QStringLiteral("lblnum"), QStringLiteral("NUMBER"),
                           QRect(NumberLeft, TitleTop, NumberWidth, 22),
                           QStringLiteral("Number that the horse is wearing"));
    lblhorse = ui::makeLabel(this, QStringLiteral("lblhorse"), QStringLiteral("HORSE"),
                             QRect(NameLeft, TitleTop, NameWidth, 22), QStringLiteral("Name of the horse"));

    for (int i = 0; i < PostCount; ++i) {
        const HorseRow design = designRow(i + 1);
        txtpost[i] = ui::makeTextCell(this, ui::controlName("txtpost", i), design.post, rowRect(PostLeft, PostWidth, i));
        txtpost[i]->setLocked(true);
        txtpool[i] = ui::makeTextCell(this, ui::controlName("txtpool", i), design.pool, rowRect(PoolLeft, PoolWidth, i));
        txtnumber[i] =
            ui::makeTextCell(this, ui::controlName("txtnumber", i), design.number, rowRect(NumberLeft, NumberWidth, i));
        txthorse[i] = ui::makeTextCell(this, ui::controlName("txthorse", i), design.name, rowRect(NameLeft, NameWidth, i));
    }

    fraround = new QGroupBox(QStringLiteral("Race"), this);
    fraround->setObjectName(QStringLiteral("fraround"));
    fraround->setGeometry(MiddleLeft, TitleTop, middleWide, 150);
    // The race buttons have no tooltip of their own and show the frame's.
    fraround->setToolTip(QStringLiteral(
        "Establishes which race is betting. Uses  bet file and horses file for the selected race number"));
    optrace = new ui::RaceButtons(fraround, 3);
    optrace->setGeometry(10, 22, middleWide - 20, 118);

    cmdupdatehorses = ui::makeButton(
        this, QStringLiteral("cmdupdatehorses"), QStringLiteral("UPDATE HORSES"), commandRect(210),
        QStringLiteral("Read the horses from this screen and update the horse file for this race."));
    cmdclearhorses = ui::makeButton(this, QStringLiteral("cmdclearhorses"), QStringLiteral("CLEAR HORSES"),
                                    commandRect(264),
                                    QStringLiteral("Clear all horses for this race - must clear all bets first"));
    cmdscratch = ui::makeButton(this, QStringLiteral("cmdscratch"), QStringLiteral("SCRATCH A HORSE"), commandRect(318),
                                QStringLiteral("Delete this horse and update any bettor's accounts who may have "
                                               "already bet this horse."));
    cmdprint = ui::makeButton(this, QStringLiteral("cmdprint"), QStringLiteral("PRINT BET SHEET"), commandRect(372),
                              QStringLiteral("Print a list of all horses for betting"));
    cmdGo = ui::makeButton(this, QStringLiteral("cmdGo"), DownloadCaption, commandRect(426),
                           QStringLiteral("Load the horse names of all 12 races from the race card file derbyday.txt "
                                          "in the data directory"));
    cmdmainmenu = ui::makeButton(this, QStringLiteral("cmdmainmenu"), QStringLiteral("MAIN MENU"), commandRect(690),
                                 QStringLiteral("Return to the main menu."));

    lblpoolinfo = ui::makeLabel(this, QStringLiteral("lblpoolinfo"), QString(), QRect(rightLeft, 8, rightWidth, 430));
    lblpoolinfo->setTextFormat(Qt::PlainText);
    lblpoolinfo->setWordWrap(true);
    lblpoolinfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont infoFont = lblpoolinfo->font();
    infoFont.setPointSize(8);
    lblpoolinfo->setFont(infoFont);

    // A fixed caption in a box of its own, wrapped to the box.
    Text1 = ui::makeLabel(
        this, QStringLiteral("Text1"),
        QStringLiteral("Message to be printed on the bet sheet - make changes as needed - click UPDATE MESSAGE"),
        QRect(rightLeft, 442, rightWidth, 34));
    Text1->setFrameShape(QFrame::Box);
    Text1->setWordWrap(true);
    txtmsg = new QPlainTextEdit(this);
    txtmsg->setObjectName(QStringLiteral("txtmsg"));
    txtmsg->setGeometry(rightLeft, 480, rightWidth, 160);
    txtmsg->setPlainText(toBoxLines(defaultSheetMessage()));
    cmdmsg = ui::makeButton(this, QStringLiteral("cmdmsg"), QStringLiteral("  UPDATE  MESSAGE"),
                            QRect(rightLeft, 650, 200, 40),
                            QStringLiteral("Updates the message printed on the bet sheet."));

    // What a screen reader announces: each box by its column's title and its
    // post, the message by the caption over it. Up and Down move within a
    // column.
    ui::nameFor(txtbanner, QStringLiteral("Banner"));
    QList<QList<QWidget*>> grid;
    for (int i = 0; i < PostCount; ++i) {
        const QString post = QStringLiteral("post %1").arg(i + 1);
        ui::nameCell(txtpost[i], lblpost->text(), post);
        ui::nameCell(txtpool[i], lblpool->text(), post);
        ui::nameCell(txtnumber[i], lblnum->text(), post);
        ui::nameCell(txthorse[i], lblhorse->text(), post);
        grid.append({txtpost[i], txtpool[i], txtnumber[i], txthorse[i]});
    }
    ui::linkGridRows(grid);
    ui::labelFor(Text1, txtmsg);
    // Tab leaves the message for UPDATE MESSAGE instead of typing a tab.
    txtmsg->setTabChangesFocus(true);

    ui::onSignal(optrace, &ui::RaceButtons::raceClicked, this, &frmhorsesb::optrace_Click);
    ui::onClick(cmdupdatehorses, this, &frmhorsesb::cmdupdatehorses_Click);
    ui::onClick(cmdclearhorses, this, &frmhorsesb::cmdclearhorses_Click);
    ui::onClick(cmdscratch, this, &frmhorsesb::cmdscratch_Click);
    ui::onClick(cmdprint, this, &frmhorsesb::cmdprint_Click);
    ui::onClick(cmdmsg, this, &frmhorsesb::cmdmsg_Click);
    ui::onClick(cmdGo, this, &frmhorsesb::cmdGo_Click);
    ui::onClick(cmdmainmenu, this, &frmhorsesb::cmdmainmenu_Click);
}

void frmhorsesb::Form_Load()
{
    // Tab goes through the number and name of each post first, then the
    // pools, then the posts; then the banner, the race buttons and the
    // commands in the middle, and the message on the right.
    QList<QWidget*> order;
    for (int i = 0; i < PostCount; ++i) order << txtnumber[i] << txthorse[i];
    for (ui::TextCell* pool : txtpool) order << pool;
    for (ui::TextCell* post : txtpost) order << post;
    order << txtbanner;
    for (int race = 1; race <= ui::RaceButtons::Count; ++race) order << optrace->button(race);
    order << cmdupdatehorses << cmdclearhorses << cmdscratch << cmdprint << cmdGo << cmdmainmenu << txtmsg << cmdmsg;
    ui::tabChain(order);

    betsLoad_ = LoadRaceBets(state(), state());
    if (betsLoad_.isFailed()) FileErrorReport(betsLoad_.failure());
    showBanner();
    try {
        lblpoolinfo->setText(horsesInstructions());
        const ProgramState& s = state();
        if (!textEquals(s.SheetMessage, QString())) txtmsg->setPlainText(toBoxLines(s.SheetMessage.toText()));

        readField();
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

void frmhorsesb::showBanner()
{
    txtbanner->setCellText(bannerText(state()));
}

void frmhorsesb::setRow(int post, const HorseRow& row)
{
    const int i = post - 1;
    txtpost[i]->setCellText(row.post);
    txtpool[i]->setCellText(row.pool);
    txtnumber[i]->setCellText(row.number);
    txthorse[i]->setCellText(row.name);
}

HorseRows frmhorsesb::rows() const
{
    HorseRows r;
    for (int i = 0; i < PostCount; ++i)
        r[i] = HorseRow{txtpost[i]->text(), txtpool[i]->text(), txtnumber[i]->text(), txthorse[i]->text()};
    return r;
}

void frmhorsesb::readField()
{
    int lastShown = 0;
    fieldLoad_ = ReadCurrentField(state(), state(), [this, &lastShown](int post, const HorseRecord& record) {
        showRecord(post, record);
        lastShown = post;
    });
    if (fieldLoad_.notice()) {
        // The backup holds the field the horses file lacks: the file is not
        // rebuilt from the screen (a save would then write it over the
        // backup), and saves are refused until the two are in line.
        ui::reportLoadNotice(fieldLoad_);
        return;
    }
    if (fieldLoad_.isComplete()) return;
    if (!fieldIsMissingOrShort(fieldLoad_)) {
        FileErrorReport(fieldLoad_.failure());
        return;
    }

    // Every horses file holds 21 records: the rows not read get their
    // design texts (they still hold them at a load) and the file is written
    // anew from the screen.
    for (int post = lastShown + 1; post <= PostCount; ++post) setRow(post, designRow(post));
    const HorseRows current = rows();
    try {
        RebuildHorsesFile(state(), state(), current,
                          [&](int post) { paintName(post, FieldValue::text(current[post - 1].pool)); });
        // The file now holds the rows shown.
        fieldLoad_ = LoadStatus::complete();
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

void frmhorsesb::showRecord(int post, const HorseRecord& record)
{
    const int i = post - 1;
    txtpost[i]->setCellText(record.post.toText());
    txtpool[i]->setCellText(record.pool.toText());
    txtnumber[i]->setCellText(record.number.toText());
    // An empty post of the race-card import shows no name at all, so that
    // saving the rows writes "" for it and not a blank that looks like a
    // horse; its colour stays as it was.
    if (isEmptySlotName(record.name)) {
        txthorse[i]->setCellText(QString());
        return;
    }
    txthorse[i]->setCellText(record.name.toText());
    paintName(post, record.pool);
}

void frmhorsesb::paintName(int post, const FieldValue& pool)
{
    if (const std::optional<std::uint32_t> rgb = poolColour(state(), pool)) {
        paintName(post, *rgb);
        return;
    }
    // A pool without a colour keeps the default background.
    txthorse[post - 1]->setPalette(QPalette());
}

void frmhorsesb::paintName(int post, std::uint32_t rgb)
{
    ui::fillBox(txthorse[post - 1], QColor::fromRgb(rgb));
}

bool frmhorsesb::refusedRows(const HorseRows& current)
{
    const std::optional<HorseRowsRefusal> refusal = horseRowsRefusal(current);
    if (!refusal) return false;
    platform::msgBox(refusal->message, MsgButtons::OK, refusal->title);
    if (refusal->poolReset) txtpool[*refusal->poolReset - 1]->setCellText(QStringLiteral("0"));
    return true;
}

bool frmhorsesb::saveRows()
{
    // Rows that show only part of the race's field would replace the rest.
    if (refusedAfterFailedLoad(fieldLoad_, loaded::RaceHorses)) return false;
    const HorseRows current = rows();
    if (refusedRows(current)) return false;
    try {
        SaveHorseRows(state(), state(), current,
                      [&](int post) { paintName(post, FieldValue::text(current[post - 1].pool)); });
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return false;
    }
    return true;
}

QString frmhorsesb::messageText() const
{
    return fromBoxLines(txtmsg->toPlainText());
}

void frmhorsesb::optrace_Click(int Index)
{
    for (int post = 1; post <= PostCount; ++post) {
        setRow(post, HorseRow{});
        paintName(post, colours::Cyan);
    }
    ProgramState& s = state();
    s.CurrentRace = FieldValue::number(Index);
    showBanner();
    // The bets of the race now shown, so that CLEAR HORSES checks the race
    // it clears.
    betsLoad_ = LoadRaceBets(state(), state());
    if (betsLoad_.isFailed()) FileErrorReport(betsLoad_.failure());
    readField();
}

void frmhorsesb::cmdupdatehorses_Click()
{
    if (platform::msgBox(horses::SaveQuestion, MsgButtons::YesNo, horses::Title) != MsgAnswer::Yes) return;
    saveRows();
}

void frmhorsesb::cmdclearhorses_Click()
{
    // Bets that could not be read may still stand on the field.
    if (refusedAfterFailedLoad(betsLoad_, loaded::RaceBets)) return;
    if (raceHasBets(state())) {
        platform::msgBox(QStringLiteral("Must clear all bets first"), MsgButtons::OK, QStringLiteral("Clear horses"));
        return;
    }
    if (platform::msgBox(QStringLiteral("Clear All Horses?"), MsgButtons::OKCancel, horses::Title) != MsgAnswer::OK)
        return;
    for (int post = 1; post <= PostCount; ++post)
        setRow(post, HorseRow{QString::number(post), QStringLiteral("0"), QString(), QString()});
    try {
        WriteClearedField(state(), state());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return;
    }
    platform::msgBox(clearedMessage(state()), MsgButtons::OK, horses::Title);
}

void frmhorsesb::cmdscratch_Click()
{
    // The scratch writes every row back: the rows must pass the checks of a
    // save first.
    if (refusedRows(rows())) return;
    if (platform::msgBox(refund::ScratchQuestion, MsgButtons::YesNo, horses::Title) != MsgAnswer::Yes) return;
    int post = 0;
    try {
        post = scratchPostAnswer(platform::inputBox(refund::PostPrompt, refund::PostTitle, QStringLiteral("0")));
    } catch (const RuntimeError& e) {
        // Reported under the context the last file step left.
        FileErrorReport(e);
        return;
    }
    if (post == 0) return;
    if (post < 1 || post > PostCount || txthorse[post - 1]->text().isEmpty()) {
        // The report of no error at all, under its own title.
        FileErrorReportAs(refund::InvalidPostContext, RuntimeError(0, refund::InvalidPostContext));
        return;
    }
    const QString name = txthorse[post - 1]->text();
    if (platform::msgBox(refund::scratchQuestion(name), MsgButtons::OKCancel, horses::Title) != MsgAnswer::OK) return;

    const RefundResult result = ScratchPostBets(state(), state(), state(), post, name);
    if (reportRefundStopped(result)) return;
    betsLoad_ = result.reloadWarning ? LoadStatus::failed(*result.reloadWarning) : LoadStatus::complete();

    // The bets have left the files and the list's job is ended (unless
    // receipts are off): the horse leaves the field before any box, so that
    // a program closed while one waits leaves no horse whose bets are
    // already refunded.
    txtpool[post - 1]->setCellText(QStringLiteral("0"));
    txtnumber[post - 1]->setCellText(QString());
    txthorse[post - 1]->setCellText(QString());
    const HorseRows after = rows();
    std::optional<RuntimeError> horsesFailure;
    try {
        // The live horses file only, number as typed; HorseTable follows, so
        // a bet sheet printed now does not offer the scratched horse.
        RebuildHorsesFile(state(), state(), after, [](int) {});
    } catch (const RuntimeError& e) {
        horsesFailure = e;
    }

    reportRefundWarnings(result, refund::ScratchTitle);
    if (horsesFailure) {
        // The horse is still in the horses file: the scratch is not
        // complete, and is not called so.
        FileErrorReportAs(horses::OutputContext, *horsesFailure);
        return;
    }
    platform::msgBox(refund::scratchedMessage(name), MsgButtons::OK, horses::Title);
}

void frmhorsesb::cmdprint_Click()
{
    runPrintBetSheets(messageText());
}

void frmhorsesb::cmdmsg_Click()
{
    state().SheetMessage = FieldValue::text(messageText());
    platform::msgBox(QStringLiteral("Bet Sheet message updated"), MsgButtons::OK, horses::Title);
}

void frmhorsesb::cmdGo_Click()
{
    // After a completed import the screen loads again and shows the current
    // race's new field; after a reported failure it stays as it is.
    if (RunRaceCardImport()) ui::ScreenManager::show<frmhorsesb>();
}

bool frmhorsesb::leave()
{
    const bool save =
        platform::msgBox(horses::SaveQuestion, MsgButtons::YesNo, horses::Title) == MsgAnswer::Yes;
    return !save || saveRows();
}

void frmhorsesb::cmdmainmenu_Click()
{
    if (leave()) ui::ScreenManager::show(ui::ScreenId::Menu);
}

void frmhorsesb::Form_QueryUnload()
{
    leave();
}

}  // namespace qv
