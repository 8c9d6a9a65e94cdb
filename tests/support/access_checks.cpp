/*
 * Accessibility checks that screen tests run over a widget tree. unnamedControls lists the visible
 * focusable controls whose accessible name is blank. cutCaptions measures the text of each visible
 * label, button, line edit and combo box against the room its style gives it, and each header
 * title and table cell against the view's size hint, listing "name: text" for any that would be
 * cut. tabWalk follows the focus chain from a widget and lists where Tab stops. Widgets inside
 * combo and spin boxes are skipped, and every list names a widget by its object name or, failing
 * that, its class name.
 */
#include "support/access_checks.h"

#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTextDocument>
#include <QWidget>

namespace qv::test {

namespace {

QString nameOf(const QWidget* w)
{
    // An unnamed widget is reported by its class, such as "QLineEdit".
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A part of a compound control (the line edit of a combo box or spin box)
// is named by the control.
bool partOfControl(const QWidget* w)
{
    // The loop walks every ancestor, not just the parent, so a part nested deeper inside a combo
    // or spin box is still caught.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

// Worked examples: "&Save" becomes "Save", "A&&B" becomes "A&B", and a trailing "&" is kept
// because no character follows it.
QString withoutMnemonic(QString text)
{
    // "&&" is a shown ampersand, a lone "&" marks the mnemonic.
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text.at(i);
    }
    return out;
}

// The widest line of a caption.
int captionWidth(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    // A multi-line caption is as wide as its widest line, so "Bets\nHorses" is measured as
    // "Horses".
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

bool labelFits(const QLabel* label)
{
    QString text = label->text();
    if (text.isEmpty())
        return true;
    // Rich text is turned into plain text with the label's font, so the tags themselves are not
    // measured.
    if (Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setHtml(text);
        text = doc.toPlainText();
    }
    // QLabel treats "&" as a mnemonic only when it has a buddy; otherwise the "&" is shown and
    // must be measured.
    if (label->buddy())
        text = withoutMnemonic(text);
    // The room is the contents rect shrunk by the margin on every side.
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                      -label->margin());
    const QFontMetrics fm = label->fontMetrics();
    if (label->wordWrap()) {
        const QRect needed = fm.boundingRect(room, int(label->alignment()) | Qt::TextWordWrap, text);
        // Height gets one pixel of slack; width gets none.
        return needed.height() <= room.height() + 1 && needed.width() <= room.width();
    }
    const int lines = int(text.count(QLatin1Char('\n'))) + 1;
    // n lines need n line spacings less one leading; for example, 2 lines with spacing 16 and
    // leading 1 need 31 pixels, plus the same one pixel of slack.
    return captionWidth(fm, text) <= room.width() && lines * fm.lineSpacing() - fm.leading() <= room.height() + 1;
}

bool buttonFits(const QAbstractButton* b)
{
    const QString text = withoutMnemonic(b->text());
    if (text.isEmpty())
        return true;
    QStyleOptionButton opt;
    opt.initFrom(b);
    // The style is given the raw text, mnemonic included, while the width is measured on the
    // stripped text.
    opt.text = b->text();
    QRect room;
    // The contents rect depends on the kind of button; for radio and check boxes it leaves out the
    // indicator.
    if (qobject_cast<const QRadioButton*>(b))
        room = b->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, b);
    else if (qobject_cast<const QCheckBox*>(b))
        room = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    else
        room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    int needed = captionWidth(b->fontMetrics(), text);
    if (!b->icon().isNull())
        needed += b->iconSize().width() + 4;
    return needed <= room.width();
}

bool lineEditFits(const QLineEdit* e)
{
    const QString text = e->text();
    // Password and other echo modes do not show the text itself, so they are not checked.
    if (text.isEmpty() || e->echoMode() != QLineEdit::Normal)
        return true;
    int frame = 0;
    if (e->hasFrame())
        frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    const QMargins m = e->textMargins();
    // The box keeps two pixels each side of its text.
    const int room = e->width() - 2 * frame - m.left() - m.right() - 4;
    return e->fontMetrics().horizontalAdvance(text) <= room;
}

bool comboFits(const QComboBox* c)
{
    const QString text = c->currentText();
    if (text.isEmpty())
        return true;
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    // The edit field excludes the drop-down arrow, so text is measured against the part that shows
    // it.
    const QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return c->fontMetrics().horizontalAdvance(text) <= room.width();
}

// A header elides a title its section is narrower than the header's own
// size hint for it (the text at its exact width, rounded up, its margins, the
// sort mark's room).
void checkHeader(const QHeaderView* h, QStringList& cut)
{
    if (!h->model() || h->isHidden())
        return;
    const int count = h->count();
    for (int i = 0; i < count; ++i) {
        if (h->isSectionHidden(i))
            continue;
        const QString title = h->model()->headerData(i, h->orientation(), Qt::DisplayRole).toString();
        if (title.isEmpty())
            continue;
        // Each section narrower than its hint adds an entry "header: title".
        if (h->sectionSizeHint(i) > h->sectionSize(i))
            cut << nameOf(h) + QStringLiteral(": ") + title;
    }
}

// A table elides a text its cell is narrower than the view's own size hint
// for it; the cell is the column less the grid line. Columns and rows kept
// out of sight are left out.
void checkTableCells(const QTableView* t, QStringList& cut)
{
    const QAbstractItemModel* model = t->model();
    if (!model)
        return;
    // When the grid is shown, its line takes a pixel from the column; for example, a hint of 60 in
    // a 60-pixel column gives 61 > 60, which is reported.
    const int gridLine = t->showGrid() ? 1 : 0;
    for (int c = 0; c < model->columnCount(); ++c) {
        // Zero-width columns count as out of sight, just like hidden ones.
        if (t->isColumnHidden(c) || t->columnWidth(c) == 0)
            continue;
        for (int r = 0; r < model->rowCount(); ++r) {
            if (t->isRowHidden(r))
                continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            if (t->sizeHintForIndex(index).width() + gridLine > t->columnWidth(c))
                cut << nameOf(t) + QStringLiteral(": ") + text;
        }
    }
}

}  // namespace

QStringList unnamedControls(QWidget* root)
{
    QStringList unnamed;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Only controls that take focus by Tab or by click are checked, so plain labels are passed
        // over.
        if (!(w->focusPolicy() & Qt::TabFocus) && !(w->focusPolicy() & Qt::ClickFocus))
            continue;
        if (!w->isVisibleTo(root) || partOfControl(w))
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        // A control with no interface, or with a name that is only whitespace, counts as unnamed.
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << nameOf(w);
    }
    return unnamed;
}

QStringList cutCaptions(QWidget* root, const QStringList& unseen)
{
    QStringList cut;
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Names in unseen let the caller leave out controls by object name.
        if (!w->isVisibleTo(root) || unseen.contains(w->objectName()) || partOfControl(w))
            continue;
        bool fits = true;
        QString caption;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            fits = labelFits(l);
            caption = l->text();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            fits = buttonFits(b);
            caption = b->text();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            fits = lineEditFits(e);
            caption = e->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            fits = comboFits(c);
            caption = c->currentText();
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            // Headers and tables add their own entries; fits stays true, so no second entry is
            // added below.
            checkHeader(h, cut);
        } else if (auto* t = qobject_cast<QTableView*>(w)) {
            checkTableCells(t, cut);
        }
        if (!fits)
            cut << nameOf(w) + QStringLiteral(": ") + caption;
    }
    return cut;
}

QStringList tabWalk(QWidget* root, QWidget* first)
{
    QStringList walk;
    QWidget* w = first;
    do {
        // Only enabled, visible, Tab-focusable widgets are listed, but the walk still passes
        // through the others.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(root) && w->isEnabled())
            walk << nameOf(w);
        w = w->nextInFocusChain();
    } while (w && w != first && root->isAncestorOf(w));
    return walk;
}

}  // namespace qv::test
