#include "shared_screens/bettor_finder.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QRect>

#include "common/state.h"
#include "platform/errors.h"
#include "shared_screens/bettor_list.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/guard.h"
#include "ui/typed_keys.h"

namespace qv {

namespace {

using Options = BettorFinderOptions;

const QChar BackspaceKey(8);
// A character code 0 ends the text of a text box.
const QChar EndOfText(0);
const QString ResetMark = QStringLiteral("zzz");
const QString BettorListName = QStringLiteral("Bettors");

constexpr int LabelHeight = 20;
constexpr int BoxTop = 22;  // below the label's top
constexpr int BoxHeight = 26;
constexpr int ListTop = 52;
constexpr int ResetGap = 4;
constexpr int ResetHeight = 30;

}  // namespace

BettorFinder::BettorFinder(QWidget* parent, const BettorFinderOptions& options) : QObject(parent), options_(options)
{
    const int x = options_.left;
    const int y = options_.top;
    const int w = options_.width;
    QLabel* lblbettor = ui::makeLabel(parent, QStringLiteral("lblbettor"), QStringLiteral("ENTER BETTOR NAME"),
                                      QRect(x, y, w, LabelHeight));
    txtname = ui::makeTextCell(
        parent, QStringLiteral("txtname"), QString(), QRect(x, y + BoxTop, w, BoxHeight),
        QStringLiteral("Enter the first few characters of the bettor name until the bettor name appears below or "
                       "click on a name below once it is visible-doubleclick to reset list"));
    txtname->installEventFilter(this);
    ui::labelFor(lblbettor, txtname);
    lstentries = new QListWidget(parent);
    lstentries->setObjectName(QStringLiteral("lstentries"));
    lstentries->setGeometry(x, y + ListTop, w, options_.listHeight);
    lstentries->setToolTip(QStringLiteral("Click to select a bettor name"));
    lstentries->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::nameFor(lstentries, BettorListName);
    // Enter on the list picks the bettor of its current line, as a click on
    // that line does.
    ui::onKeys(lstentries, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (QListWidgetItem* item = lstentries->currentItem()) emit lstentries->itemClicked(item);
    });
    cmdreset =
        ui::makeButton(parent, QStringLiteral("cmdreset"), options_.resetCaption,
                       QRect(x, y + ListTop + options_.listHeight + ResetGap, options_.resetWidth, ResetHeight),
                       options_.resetTooltip);

    ui::onSignal(txtname, &ui::TextCell::doubleClicked, this, &BettorFinder::txtname_DblClick);
    // F5, a key that types nothing, does what a double-click on the box does
    // (every key that types something is the box's).
    ui::onKeys(txtname, {Qt::Key_F5}, [this] { txtname_DblClick(); });
    ui::onClick(cmdreset, this, &BettorFinder::cmdreset_Click);
}

bool BettorFinder::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != txtname || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace) {
        // Counted or not, the box then deletes the character before the caret.
        if (options_.backspace == Options::Backspace::Counted) ui::guarded([&] { txtname_KeyPress(BackspaceKey); });
        return QObject::eventFilter(watched, event);
    }
    const QString typed = ui::typedText(*key);
    // Keys that type nothing (arrows and the like; Tab and Shift+Tab, which
    // move the focus on) and Delete edit the box as usual; the backspace
    // character too.
    if (typed.isEmpty() || key->key() == Qt::Key_Delete) return QObject::eventFilter(watched, event);
    const bool leftToTheBox = options_.controlKeys == Options::ControlKeys::Typed
                                  ? typed == QString(BackspaceKey)
                                  : !typed.front().isPrint();
    if (leftToTheBox) return QObject::eventFilter(watched, event);
    for (const QChar ch : typed) ui::guarded([&] { txtname_KeyPress(ch); });
    // The handler has put the whole text in the box.
    return true;
}

void BettorFinder::txtname_KeyPress(QChar KeyAscii)
{
    FinderState& s = finder_;
    if (options_.reset == Options::Reset::StartsAtA && txtname->text() == ResetMark) {
        txtname->setText(QStringLiteral("a"));
    } else if (KeyAscii == BackspaceKey) {
        if (options_.backspace == Options::Backspace::Counted) {
            s.BackspaceCount += 1;
            if (s.BackspaceCount == 2)
                s.TypedPrefix = txtname->text().chopped(qMin<qsizetype>(1, txtname->text().size()));
        }
        return;
    }
    s.BackspaceCount = 0;
    s.TypedPrefix = txtname->text() + KeyAscii;
    QString shown = s.TypedPrefix.toUpper();
    if (const qsizetype end = shown.indexOf(EndOfText); end >= 0) shown.truncate(end);
    txtname->setText(shown);
    search();
    // The first Backspace pressed after a typed character is the second one
    // counted.
    if (options_.backspace == Options::Backspace::Counted) s.BackspaceCount = 1;
}

void BettorFinder::txtname_DblClick()
{
    if (options_.reset == Options::Reset::StartsAtA) {
        cmdreset_Click();
        return;
    }
    txtname->setText(ResetMark);
    txtname_KeyPress(EndOfText);
}

void BettorFinder::cmdreset_Click()
{
    if (options_.reset == Options::Reset::StartsAtA) {
        txtname->setText(ResetMark);
        finder_.TypedPrefix.clear();
        txtname_KeyPress(EndOfText);
        return;
    }
    finder_.TypedPrefix.clear();
    txtname->setText(QString());
    search();
}

void BettorFinder::search()
{
    if (options_.searchFailure == Options::SearchFailure::Reported) {
        ui::guarded([&] { listFrom(txtname->text()); });
    } else {
        try {
            listFrom(txtname->text());
        } catch (const RuntimeError&) {
        }
    }
    txtname->setFocus();
    txtname->end(false);
}

bool BettorFinder::listFrom(const QString& text)
{
    if (options_.roster == Options::Roster::Table) {
        SortBettorsByName(state(), state());
        return fillBettorList(lstentries, text);
    }
    return fillBettorList(lstentries, listBettorsFrom(roster_, text));
}

void BettorFinder::keepRosterAsRead()
{
    if (options_.roster == Options::Roster::AsRead) roster_ = listedBettorsByName(state(), state());
}

bool BettorFinder::pick(const QListWidgetItem& item)
{
    const QString name = pickBettorOfLine(item);
    txtname->setCellText(name);
    // The list is rebuilt from the picked name on.
    return listFrom(name);
}

}  // namespace qv
