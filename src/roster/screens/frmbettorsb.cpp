#include "roster/screens/frmbettorsb.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>

#include <vector>

#include "common/banner.h"
#include "common/clear_guard.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/file_pair.h"
#include "common/records.h"
#include "common/roster_file.h"
#include "common/share_lock.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "roster/refunds.h"
#include "roster/roster.h"
#include "roster/roster_merge.h"
#include "roster/screens/roster_commands.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/banner_box.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/line_list.h"
#include "ui/screen_manager.h"
#include "ui/load_notice.h"
#include "ui/typed_keys.h"

namespace qv {

using platform::MsgAnswer;
using platform::MsgButtons;

namespace {

constexpr int KeyEnter = 13;
constexpr int KeyDelete = 127;

// Three columns of equal width under the banner.
constexpr int ColumnWidth = 300;
constexpr int ColumnTop = 80;
constexpr int BottomTop = 670;
constexpr int ButtonHeight = 55;

int columnLeft(int column) { return 20 + column * (ColumnWidth + 42); }

const QString BettorsTitle = QStringLiteral("Bettors");

const QString ReadOnlyMessage = QStringLiteral(
    "The Bettors file could not be read completely. Bettors cannot be added, deleted or cleared now, and leaving "
    "this screen will not save the roster. Repair the file with Fix Files or Use Backup Files on the main menu.");
const QString AddsBlockedMessage = QStringLiteral(
    "The bet files could not be searched for the bettor numbers in use, so no bettor can be added now.");

QLabel* titleLabel(QWidget* parent, const QString& name, const QString& caption, QRect geometry)
{
    QLabel* l = ui::makeLabel(parent, name, caption, geometry);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(12);
    l->setFont(f);
    return l;
}

QLabel* adviceLabel(QWidget* parent, const QString& name, QRect geometry)
{
    QLabel* l = ui::makeLabel(parent, name, QString(), geometry);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// Inserts a name at its place in the sorted name list. The rows are laid
// out in cells of the widest name (ui::fillLineList): a wider name widens
// them all.
void insertSorted(QListWidget* list, const QString& name)
{
    int at = 0;
    while (at < list->count() && !bettorNameLess(name, list->item(at)->text())) ++at;
    ui::insertLine(list, at, name);
}

}  // namespace

frmbettorsb::frmbettorsb()
{
    setWindowTitle(QStringLiteral("Update Bettors"));

    txtbanner = ui::makeTextCell(this, QStringLiteral("txtbanner"), QString(), QRect(560, 20, 444, 32),
                                 QStringLiteral("Race name - can be changed on setup screen"));
    ui::styleBannerBox(txtbanner, 14);

    // The add column.
    const int add = columnLeft(0);
    Label1 = titleLabel(this, QStringLiteral("Label1"), QStringLiteral("ADD A BETTOR"), QRect(add, ColumnTop, ColumnWidth, 28));
    lblenter = adviceLabel(this, QStringLiteral("lblenter"), QRect(add, ColumnTop + 36, ColumnWidth, 200));
    Label4 = titleLabel(this, QStringLiteral("Label4"), QStringLiteral("NEW BETTOR NAME"),
                        QRect(add, ColumnTop + 250, ColumnWidth, 28));
    txtbettorname = ui::makeTextCell(this, QStringLiteral("txtbettorname"), QString(),
                                     QRect(add, ColumnTop + 282, ColumnWidth, 30),
                                     QStringLiteral("Enter bettor name to be added here and press 'Enter'"));

    // The name list.
    const int list = columnLeft(1);
    Label3 = titleLabel(this, QStringLiteral("Label3"), QStringLiteral("BETTOR LIST"), QRect(list, ColumnTop, ColumnWidth, 28));
    cbobettornames = new QListWidget(this);
    cbobettornames->setObjectName(QStringLiteral("cbobettornames"));
    cbobettornames->setGeometry(list, ColumnTop + 36, ColumnWidth, BottomTop - ColumnTop - 56);
    cbobettornames->setSelectionMode(QAbstractItemView::SingleSelection);
    cbobettornames->installEventFilter(this);

    // The delete column.
    const int del = columnLeft(2);
    Label2 = titleLabel(this, QStringLiteral("Label2"), QStringLiteral("DELETE A BETTOR"), QRect(del, ColumnTop, ColumnWidth, 28));
    lblcombo = adviceLabel(this, QStringLiteral("lblcombo"), QRect(del, ColumnTop + 36, ColumnWidth, 240));
    cmddelete = ui::makeButton(this, QStringLiteral("cmddelete"), QStringLiteral("DELETE A BETTOR"),
                               QRect(del, ColumnTop + 290, ColumnWidth, ButtonHeight),
                               QStringLiteral("Delete selected bettor, returning any bets - "));

    // Along the bottom.
    cmdreturn = ui::makeButton(this, QStringLiteral("cmdreturn"), QStringLiteral("MAIN MENU"),
                               QRect(columnLeft(0), BottomTop, ColumnWidth, ButtonHeight),
                               QStringLiteral("Return to main menu"));
    cmdbetsheet = ui::makeButton(this, QStringLiteral("cmdbetsheet"), QStringLiteral("Return to Bet Sheet"),
                                 QRect(columnLeft(1), BottomTop, ColumnWidth, ButtonHeight),
                                 QStringLiteral("Return to Bet Sheet"));
    cmdclearbettors = ui::makeButton(this, QStringLiteral("cmdclearbettors"), QStringLiteral("CLEAR ALL BETTORS"),
                                     QRect(columnLeft(2), BottomTop, ColumnWidth, ButtonHeight),
                                     QStringLiteral("Clear all bettors - must clear all bets first"));

    // The boxes are announced by the titles over them. Tab goes down each
    // column in turn: the add column with MAIN MENU under it, the name list
    // with Return to Bet Sheet, then the banner and the delete column with
    // CLEAR ALL BETTORS.
    ui::nameFor(txtbanner, QStringLiteral("Banner"));
    ui::labelFor(Label4, txtbettorname);
    ui::labelFor(Label3, cbobettornames);
    ui::tabChain({txtbettorname, cmdreturn, cbobettornames, cmdbetsheet, txtbanner, cmddelete, cmdclearbettors});

    ui::onClick(cmddelete, this, &frmbettorsb::cmddelete_Click);
    ui::onClick(cmdclearbettors, this, &frmbettorsb::cmdclearbettors_Click);
    ui::onClick(cmdreturn, this, &frmbettorsb::cmdreturn_Click);
    ui::onClick(cmdbetsheet, this, &frmbettorsb::cmdbetsheet_Click);
    connect(txtbettorname, &QLineEdit::returnPressed, this,
            [this] { ui::guarded([this] { txtbettorname_KeyPress(KeyEnter); }); });
}

void frmbettorsb::Form_Load()
{
    try {
        txtbanner->setCellText(bannerText(state()));
    } catch (const RuntimeError&) {
        // No race chosen yet: the banner stays empty.
    }
    lblenter->setText(QStringLiteral("Enter bettor name as LASTNAME-FIRSTNAME and press enter.\r\n\r\n"
                                     "Separate LASTNAME-FIRSTNAME with a dash e.g. SMITH-JOHN.\r\n\r\n"
                                     "Names are displayed in alphabetical sequence."));
    lblcombo->setText(QStringLiteral("Use the scroll bar to move through list.\r\n\r\n"
                                     "Click on name to be deleted.\r\n\r\n"
                                     "Click 'DELETE A BETTOR' to delete a bettor name.\r\n\r\n"
                                     "Click CLEAR ALL BETTORS to delete all bettors."));
    loadRoster();
}

bool frmbettorsb::loadRoster()
{
    cbobettornames->clear();
    const LoadStatus read = readRoster(state(), state(), MissingRoster::Create);
    if (read.isFailed()) FileErrorReport(read.failure());
    // The list shows what the table holds, also when the read stopped part way.
    ui::fillLineList(cbobettornames, sortedRosterNames(state()));
    // The bet files are searched for the numbers in use when a bettor is
    // added, not on every load: a keystroke in the name list loads again.
    numbersSearched_ = false;
    loadedRoster_ = recordsOfBettorRows(state());

    if (read.isFailed()) {
        setReadOnly();
        platform::msgBox(ReadOnlyMessage, MsgButtons::OK, BettorsTitle);
        return false;
    }
    if (read.notice()) {
        // The backup holds bettors that Bettors lacks: a save would write
        // the smaller roster over both, so the screen takes no changes
        // until the two are in line.
        setReadOnly();
        ui::reportLoadNotice(read);
        return false;
    }
    return true;
}

bool frmbettorsb::searchNumbersInUse()
{
    if (numbersSearched_) return true;
    try {
        raiseNextBettorPastNumbersInUse(state(), state());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        addsBlocked_ = true;
        txtbettorname->setEnabled(false);
        platform::msgBox(AddsBlockedMessage, MsgButtons::OK, BettorsTitle);
        return false;
    }
    numbersSearched_ = true;
    return true;
}

void frmbettorsb::setReadOnly()
{
    readOnly_ = true;
    txtbettorname->setEnabled(false);
    cmddelete->setEnabled(false);
    cmdclearbettors->setEnabled(false);
}

void frmbettorsb::txtbettorname_KeyPress(int KeyAscii)
{
    if (KeyAscii != KeyEnter || readOnly_ || addsBlocked_) return;
    if (txtbettorname->text().isEmpty()) return;

    const QString name = upperBettorName(txtbettorname->text());
    txtbettorname->setText(name);
    if (const std::optional<QString> problem = bettorNameProblem(name)) {
        platform::msgBox(*problem);
        return;
    }
    if (findBettorRow(state(), name) != 0) {
        platform::msgBox(rostermsg::Duplicate, MsgButtons::OK, rostermsg::NameErrorTitle);
        return;
    }
    if (!searchNumbersInUse()) return;
    if (!rosterHasRoomFor(state(), 1)) {
        platform::msgBox(rostermsg::Full, MsgButtons::OK, rostermsg::NameErrorTitle);
        return;
    }
    placeBettor(state(), name);
    insertSorted(cbobettornames, name);
    platform::msgBox(name + QStringLiteral(" added"), MsgButtons::OK, BettorsTitle);
    txtbettorname->clear();
}

bool frmbettorsb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbobettornames && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow and page keys type no character and move the selection;
        // Tab moves the focus on.
        const QString typed = ui::typedText(*key);
        if (typed.isEmpty()) return false;
        const int ascii = typed.at(0).unicode();
        if (ascii == KeyDelete) return false;
        ui::guarded([&] { cbobettornames_KeyPress(ascii); });
        return true;
    }
    return ui::Screen::eventFilter(watched, event);
}

void frmbettorsb::cbobettornames_KeyPress(int /*KeyAscii*/)
{
    platform::msgBox(QStringLiteral("Must select bettor name from drop down list"), MsgButtons::OK,
                     QStringLiteral("Bettor name"));
    // A fresh load from the Bettors file: changes not yet saved are dropped.
    ui::ScreenManager::show<frmbettorsb>();
}

void frmbettorsb::cmddelete_Click()
{
    if (isYes(state().MainComputerMode)) {
        platform::msgBox(QStringLiteral("Bettor delete not permitted in multiple computer mode"));
        return;
    }
    if (readOnly_) return;
    ProgramState& s = state();
    QListWidgetItem* item = cbobettornames->currentItem();
    const QString name = item && item->isSelected() ? item->text() : QString();
    if (name.isEmpty()) {
        platform::msgBox(refund::SelectFirst);
        return;
    }
    if (name == AnyBettorName) {
        platform::msgBox(refund::CantDeleteAnyBettor);
        return;
    }
    if (platform::msgBox(refund::deleteQuestion(name), MsgButtons::OKCancel, QStringLiteral("Bettors")) != MsgAnswer::OK)
        return;
    const auto rowOf = [&]() -> int {
        const int rows = bettorRowsInUse(state(), state());
        for (int row = 1; row <= rows; ++row) {
            if (s.BettorTable(row, 2).toText() == name) return row;
        }
        return 0;
    };
    const int row = rowOf();
    if (row == 0) {
        platform::msgBox(refund::NameNotFound, MsgButtons::OK, refund::DeleteTitle);
        return;
    }
    s.SelectedBettorNumber = s.BettorTable(row, 1);

    const RefundResult result = DeleteBettorBets(s, s, s.SelectedBettorNumber.toNumber(), name);
    if (reportRefundStopped(result)) return;
    // The bets have left the files and the list's job is ended; the bettor
    // leaves the roster in memory (the files lose it when the roster is
    // saved on leaving) before any box is shown.
    const int deleted = rowOf();
    if (deleted != 0) {
        s.BettorTable(deleted, 1) = FieldValue::number(DeletedBettorNumber);
        s.BettorTable(deleted, 2) = FieldValue::text(QString());
    }
    delete cbobettornames->takeItem(cbobettornames->row(item));

    reportRefundWarnings(result, refund::DeleteTitle);
}

void frmbettorsb::cmdclearbettors_Click()
{
    ProgramState& s = state();
    if (isYes(s.MainComputerMode)) {
        platform::msgBox(QStringLiteral("Bettor clear not permitted in multiple computer mode"));
        return;
    }
    if (readOnly_) return;

    bool mayClear = false;
    try {
        mayClear = rosterMayBeCleared(state());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return;
    }
    if (!mayClear) {
        platform::msgBox(clearing::BetsFirst, MsgButtons::OK, rosterclear::Title);
        return;
    }
    if (platform::msgBox(rosterclear::Question, MsgButtons::OKCancel, clearing::QuestionTitle) == MsgAnswer::Cancel)
        return;
    try {
        clearRoster(state(), state());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return;
    }
    if (!loadRoster()) return;
    platform::msgBox(rosterclear::Done, MsgButtons::OK, rosterclear::DoneTitle);
}

bool frmbettorsb::saveRoster()
{
    if (readOnly_) return true;
    try {
        if (!platform::Drives::isSharePath(state().DataPath)) {
            writeRosterPair(state(), state());
            return true;
        }
        if (saveRosterToShare(state(), state(), loadedRoster_) == SharedRosterSave::Busy) {
            platform::msgBox(sharelock::BusyMessage);
            return false;
        }
        return true;
    } catch (const PairError& e) {
        FileErrorReport(e);
        // A backup that came to hold more bettors during the visit refuses
        // every save until Use Backup Files on the main menu: the screen
        // may be left, nothing written. A Bettors file that took the roster
        // while its backup did not stays here, as any failed save does.
        return e.kind() == PairError::Kind::BackupAhead;
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return false;
    }
}

void frmbettorsb::Form_QueryUnload()
{
    saveRoster();
}

void frmbettorsb::cmdreturn_Click()
{
    if (saveRoster()) ui::ScreenManager::show(ui::ScreenId::Menu);
}

void frmbettorsb::cmdbetsheet_Click()
{
    if (saveRoster()) ui::ScreenManager::show(ui::ScreenId::BetSheet);
}

}  // namespace qv
