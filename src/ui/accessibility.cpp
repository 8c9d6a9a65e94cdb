#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <QWindow>

#include "ui/guard.h"
#include "ui/item_view_access.h"
#include "ui/text_cell.h"

namespace qv::ui {

namespace {

// The text of a caption as read out: "&" marks the key of a mnemonic and
// "&&" stands for "&".
QString withoutMnemonic(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    return out;
}

// A button, a check box or an option button (a race button among them), as
// Qt presents it, whose press and toggle do nothing while a modal box keeps
// the input from its window (blockedByModal), as a click there does nothing.
class ButtonAccessible : public QAccessibleWidget {
public:
    explicit ButtonAccessible(QAbstractButton* b) : QAccessibleWidget(b)
    {
        addControllingSignal(b->isCheckable() ? QStringLiteral("toggled(bool)") : QStringLiteral("clicked()"));
    }

    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }

    QAccessible::Role role() const override
    {
        const QAbstractButton* b = button();
        const auto* push = qobject_cast<const QPushButton*>(b);
        if (push && push->menu())
            return QAccessible::ButtonMenu;
        if (b->isCheckable())
            return b->autoExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s;
        if (t == QAccessible::Name) {
            s = widget()->accessibleName();
            if (s.isEmpty())
                s = withoutMnemonic(button()->text());
        } else if (t == QAccessible::Accelerator) {
            const auto* push = qobject_cast<const QPushButton*>(button());
            if (push && push->isDefault())
                s = QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText);
            else
                s = QKeySequence::mnemonic(button()->text()).toString(QKeySequence::NativeText);
        }
        return s.isEmpty() ? QAccessibleWidget::text(t) : s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        s.checkable = b->isCheckable();
        s.checked = b->isChecked();
        if (const auto* box = qobject_cast<const QCheckBox*>(b))
            s.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        s.pressed = b->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(b)) {
            s.defaultButton = push->isDefault();
            s.hasPopup = push->menu() != nullptr;
        }
        return s;
    }

    // A check box or an option button is where a click takes: its mark and
    // its caption.
    QRect rect() const override
    {
        QAbstractButton* b = button();
        if (!b->isVisible())
            return {};
        QStyle::SubElement area = QStyle::SE_CustomBase;
        if (qobject_cast<QCheckBox*>(b))
            area = QStyle::SE_CheckBoxClickRect;
        else if (qobject_cast<QRadioButton*>(b))
            area = QStyle::SE_RadioButtonClickRect;
        if (area == QStyle::SE_CustomBase)
            return QAccessibleWidget::rect();
        QStyleOptionButton option;
        option.initFrom(b);
        option.text = b->text();
        option.icon = b->icon();
        option.iconSize = b->iconSize();
        option.state |= b->isChecked() ? QStyle::State_On : QStyle::State_Off;
        if (b->isDown())
            option.state |= QStyle::State_Sunken;
        return b->style()->subElementRect(area, &option, b).translated(b->mapToGlobal(QPoint(0, 0)));
    }

    QStringList actionNames() const override
    {
        QStringList names;
        if (widget()->isEnabled()) {
            const QAccessible::Role r = role();
            if (r == QAccessible::ButtonMenu)
                names << showMenuAction();
            else if (r == QAccessible::RadioButton || button()->isCheckable())
                names << toggleAction();
            else
                names << pressAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        if (!widget()->isEnabled())
            return;
        if (action == pressAction() || action == showMenuAction() || action == toggleAction()) {
            if (blockedByModal(widget()))
                return;
            auto* push = qobject_cast<QPushButton*>(button());
            if (action == toggleAction())
                button()->toggle();
            else if (push && push->menu())
                push->showMenu();
            else
                button()->animateClick();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction())
            return {button()->shortcut().toString()};
        return {};
    }
};

// A text cell as an editable text that can also be pressed: its name comes
// from its own accessible name or the label whose buddy it is, its value is
// the text it holds, and the press action clicks it as the mouse does. An
// edit (the value set, text inserted, deleted or replaced) is typed into the
// box (TextCell::typeOver), so the screen takes it as typing.
class TextCellAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
public:
    explicit TextCellAccessible(TextCell* cell) : QAccessibleWidget(cell, QAccessible::EditableText) {}

    TextCell* cell() const { return static_cast<TextCell*>(widget()); }

    // A locked or disabled box takes no edit: it offers no editable text,
    // so a client's edit fails as on any text that cannot be edited, rather
    // than being answered done and dropped. An edit that comes all the same
    // (through the value, or from a client that asked before the box was
    // locked) is refused by typeOver.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface)
            return takesEdits() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
        return QAccessibleWidget::interface_cast(t);
    }

    bool takesEdits() const { return !cell()->isReadOnly() && cell()->isEnabled(); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return cell()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            cell()->typeOver(0, characterCount(), text);
    }

    void deleteText(int startOffset, int endOffset) override { cell()->typeOver(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { cell()->typeOver(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        cell()->typeOver(startOffset, endOffset, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = takesEdits();
        s.readOnly = !takesEdits();
        s.selectableText = true;
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (cell()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override
    {
        if (action == pressAction()) {
            if (cell()->isEnabled() && !blockedByModal(cell()))
                cell()->click();
            return;
        }
        QAccessibleWidget::doAction(action);
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action == pressAction() && cell()->clickKeys() != TextCell::ClickKeys::None)
            return {QStringLiteral("Enter")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

    // The text, the caret and the selection, as the box holds them.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !cell()->hasSelectedText())
            return;
        *startOffset = cell()->selectionStart();
        *endOffset = *startOffset + cell()->selectedText().size();
    }
    int selectionCount() const override { return cell()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            cell()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            cell()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return cell()->cursorPosition(); }
    void setCursorPosition(int position) override { cell()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        if (startOffset > endOffset)
            return {};
        return cell()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(cell()->text().size()); }
    QRect characterRect(int offset) const override
    {
        // The caret's place before the character, as wide as the character.
        const QString t = cell()->text();
        if (offset < 0 || offset >= t.size())
            return {};
        TextCell* c = cell();
        const int saved = c->cursorPosition();
        c->setCursorPosition(offset);
        QRect r = c->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        c->setCursorPosition(saved);
        r.setWidth(c->fontMetrics().horizontalAdvance(t.at(offset)));
        return QRect(c->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return cell()->cursorPositionAt(cell()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int endIndex) override { cell()->setCursorPosition(endIndex); }
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

// A group of controls titled by a caption (the race buttons): announced as
// a group, by its name or the caption of its label or of the box it stands
// in.
class GroupAccessible : public QAccessibleWidget {
public:
    explicit GroupAccessible(QWidget* group) : QAccessibleWidget(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const QString caption = labelCaption(widget());
            if (!caption.isEmpty()) return caption;
        }
        return QAccessibleWidget::text(t).trimmed();
    }
};

QAccessibleInterface* programControls(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("qv::ui::TextCell"))
        return new TextCellAccessible(static_cast<TextCell*>(object));
    if (className == QLatin1String("qv::ui::RaceButtons"))
        return new GroupAccessible(static_cast<QWidget*>(object));
    // Asked before Qt's own forms, for the classes Qt presents as buttons.
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox") ||
        className == QLatin1String("QRadioButton") || className == QLatin1String("QAbstractButton"))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object));
    return itemViewAccessible(className, object);
}

// The boxes of a grid, row by row (rows may differ in length, and hold no
// box where a row has none), each watched for the keys that move in it.
class GridKeys : public QObject {
public:
    GridKeys(QObject* parent, const QList<QList<QWidget*>>& rows) : QObject(parent)
    {
        for (const QList<QWidget*>& row : rows) {
            QList<QPointer<QWidget>> kept;
            for (QWidget* w : row) {
                kept.append(w);
                if (w)
                    w->installEventFilter(this);
            }
            rows_.append(kept);
        }
    }

protected:
    // The row and column of a box of the grid; false for any other.
    bool find(const QWidget* box, int* row, int* column) const
    {
        for (int r = 0; r < rows_.size(); ++r) {
            const int c = int(rows_[r].indexOf(box));
            if (c >= 0) {
                *row = r;
                *column = c;
                return true;
            }
        }
        return false;
    }

    // The first box from (row, column) on, a step of (rowStep, columnStep)
    // at a time, that shows, is enabled and `takes`; nullptr when none.
    QWidget* next(int row, int column, int rowStep, int columnStep, bool (*takes)(const QWidget*)) const
    {
        for (int r = row + rowStep, c = column + columnStep; r >= 0 && r < rows_.size() && c >= 0;
             r += rowStep, c += columnStep) {
            if (columnStep != 0 && c >= rows_[r].size())
                break;
            QWidget* box = c < rows_[r].size() ? rows_[r][c].data() : nullptr;
            if (box && box->isVisibleTo(box->window()) && box->isEnabled() && takes(box))
                return box;
        }
        return nullptr;
    }

    // Up and Down: to the box of the same column in the row above or
    // below that `takes`; the first or last row goes nowhere.
    bool upOrDown(QWidget* box, const QKeyEvent* key, bool (*takes)(const QWidget*)) const
    {
        const bool up = key->key() == Qt::Key_Up;
        int row = 0;
        int column = 0;
        if (!find(box, &row, &column))
            return false;
        if (QWidget* target = next(row, column, up ? -1 : 1, 0, takes))
            target->setFocus(up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }

    QList<QList<QPointer<QWidget>>> rows_;
};

bool plainKey(const QKeyEvent* key)
{
    return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isTabStop(const QWidget* w)
{
    return w->focusPolicy() & Qt::TabFocus;
}

bool takesFocus(const QWidget* w)
{
    return w->focusPolicy() != Qt::NoFocus;
}

// Up and Down among the rows of a grid of text boxes.
class GridRows : public GridKeys {
public:
    using GridKeys::GridKeys;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) || !plainKey(key))
            return false;
        return upOrDown(static_cast<QWidget*>(watched), key, isTabStop);
    }
};

// Whether Left or Right leaves the box: a box that takes typing keeps the
// key for its caret until the caret stands at the edge of the text (or the
// whole text is selected, as Tab and the arrows leave it).
bool atTextEdge(const QWidget* box, bool right)
{
    const auto* edit = qobject_cast<const QLineEdit*>(box);
    if (!edit || edit->isReadOnly())
        return true;
    const int length = int(edit->text().size());
    if (edit->selectedText().size() == length)
        return true;
    return edit->cursorPosition() == (right ? length : 0);
}

// A grid that Tab stops at once, at its current cell: only that box is a
// Tab stop, and a Tab from any box of the grid takes none of them.
class OneStopGrid : public GridKeys {
public:
    OneStopGrid(QObject* parent, const QList<QList<QWidget*>>& rows, const QList<QWidget*>& stops)
        : GridKeys(parent, rows)
    {
        for (QWidget* w : stops)
            if (w)
                stops_.append(w);
        keepStop();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            if (stops_.contains(box))
                current_ = box;
            keepStop();
            return false;
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::EnabledChange:
            keepStop();
            return false;
        case QEvent::KeyPress:
            return keyPress(box, static_cast<QKeyEvent*>(event));
        default:
            return false;
        }
    }

private:
    static bool usable(const QWidget* w) { return w && w->isVisibleTo(w->window()) && w->isEnabled(); }

    // The current cell, or the first stop that can take the focus when it
    // cannot, is the grid's one Tab stop.
    void keepStop()
    {
        if (leaving_)
            return;
        QWidget* stop = usable(current_) ? current_.data() : nullptr;
        for (int i = 0; !stop && i < stops_.size(); ++i)
            if (usable(stops_[i]))
                stop = stops_[i];
        setStop(stop);
    }

    void setStop(const QWidget* stop)
    {
        for (const QList<QPointer<QWidget>>& row : rows_)
            for (QWidget* w : row)
                if (w)
                    setTabStop(w, w == stop);
    }

    bool keyPress(QWidget* box, QKeyEvent* key)
    {
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            if (leaving_ || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                return false;
            // Out of the grid from whichever box has the focus, a locked one
            // the arrows reached too: no box of the grid is a stop on the way.
            leaving_ = true;
            setStop(nullptr);
            const QPointer<OneStopGrid> self(this);
            QCoreApplication::sendEvent(box, key);
            if (!self)
                return true;
            leaving_ = false;
            keepStop();
            return true;
        }
        if (!plainKey(key))
            return false;
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            return upOrDown(box, key, takesFocus);
        const bool right = key->key() == Qt::Key_Right;
        if ((!right && key->key() != Qt::Key_Left) || !atTextEdge(box, right))
            return false;
        int row = 0;
        int column = 0;
        if (!find(box, &row, &column))
            return false;
        if (QWidget* target = next(row, column, 0, right ? 1 : -1, takesFocus))
            target->setFocus(right ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

    QList<QPointer<QWidget>> stops_;
    QPointer<QWidget> current_;
    bool leaving_ = false;  // a Tab is taking the focus out of the grid
};

// The keys a control hands to an action instead of handling them itself.
class KeyAction : public QObject {
public:
    KeyAction(QWidget* control, const QList<int>& keys, const std::function<void()>& action)
        : QObject(control), keys_(keys), action_(action)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods != Qt::NoModifier || !keys_.contains(key->key())) return QObject::eventFilter(watched, event);
        if (!key->isAutoRepeat()) guarded([&] { action_(); });
        return true;
    }

private:
    const QList<int> keys_;
    const std::function<void()> action_;
};

// Whether an assistive technology has no use for the event: it tells of a
// control of a window that is not on the display. A screen is built and
// loaded before its window shows, and a window going away hides before its
// controls do, so every control of a screen change would be announced one
// by one (its name, its text, its caret, shown, hidden) while no client can
// reach it. The window's own events still go out (shown, hidden, its title),
// and a client reads the controls of a window once it shows, as they are
// then. A table's model change is never sent on: Qt's own table form takes
// it before the handler sees it, and the bridge sends nothing for it.
bool unseenByClients(const QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TableModelChanged) return true;
    QObject* object = event->object();
    if (!object || !object->isWidgetType()) return false;
    const auto* control = static_cast<const QWidget*>(object);
    if (control->isWindow()) return false;
    // A window that shows takes its controls in before the display maps it,
    // and one that hides leaves the display before its controls hide.
    const QWidget* window = control->window();
    const QWindow* onDisplay = window->windowHandle();
    return !window->isVisible() || !onDisplay || !onDisplay->isVisible();
}

// Whether the event tells of a focus the keyboard is not on. A list or grid
// announces its current line as focused whenever the line changes, also
// while another control holds the keys (a display filling the viewer's grid
// from its button, a paid line taken out of the payoff list), and a control
// that gives the focus up announces itself once more as it goes: a client
// that believed them would act on a control the keys do not reach. A view
// that takes the focus is announced as Qt announces it, its current line
// then reporting the focus (ui/item_view_access.h).
bool focusElsewhere(const QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Focus) return false;
    QObject* object = event->object();
    return object && object->isWidgetType() && !static_cast<const QWidget*>(object)->hasFocus();
}

// The control a label titles (labelFor) whose name is the label's caption
// as it reads, when the event tells the label's caption changed.
QWidget* namedByLabel(const QAccessibleEvent* event)
{
    if (event->type() != QAccessible::NameChanged) return nullptr;
    const auto* label = qobject_cast<const QLabel*>(event->object());
    QWidget* control = label ? label->buddy() : nullptr;
    return control && control->accessibleName().isEmpty() ? control : nullptr;
}

void sendUnlessUnseen(QAccessibleEvent* event)
{
    if (!toldToClients(event)) return;
    // Handed back to the platform's bridge: without a handler installed,
    // the update goes to it.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
    // A label's new caption renames the control it titles.
    if (QWidget* renamed = namedByLabel(event)) {
        QAccessibleEvent named(renamed, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
    }
}

}  // namespace

bool toldToClients(const QAccessibleEvent* event)
{
    return !unseenByClients(event) && !focusElsewhere(event);
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(programControls);
        QAccessible::installUpdateHandler(sendUnlessUnseen);
        return true;
    }();
    (void)installed;
}

void labelFor(QLabel* label, QWidget* control)
{
    label->setBuddy(control);
}

void onKeys(QWidget* control, const QList<int>& keys, const std::function<void()>& action)
{
    new KeyAction(control, keys, action);
}

void nameFor(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
}

void nameCell(QWidget* cell, const QString& column, const QString& row)
{
    cell->setAccessibleName(cellName(column, row));
}

QString cellName(const QString& column, const QString& row)
{
    return column + QStringLiteral(", ") + row;
}

void tabChain(const QList<QWidget*>& controls)
{
    QWidget* previous = nullptr;
    for (QWidget* w : controls) {
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

namespace {

// What keeps a grid's keys: the parent of its first box.
QObject* gridOwner(const QList<QList<QWidget*>>& rows)
{
    for (const QList<QWidget*>& row : rows)
        for (QWidget* w : row)
            if (w)
                return w->parentWidget() ? static_cast<QObject*>(w->parentWidget()) : w;
    return nullptr;
}

}  // namespace

void setTabStop(QWidget* control, bool stop)
{
    const int policy = control->focusPolicy();
    control->setFocusPolicy(Qt::FocusPolicy(stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus));
}

void linkGridRows(const QList<QList<QWidget*>>& rows)
{
    if (QObject* owner = gridOwner(rows))
        new GridRows(owner, rows);
}

void linkGridAsOneStop(const QList<QList<QWidget*>>& rows, const QList<QWidget*>& stops)
{
    if (QObject* owner = gridOwner(rows))
        new OneStopGrid(owner, rows, stops);
}

bool blockedByModal(const QWidget* control)
{
    const QWidget* window = control->window();
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == window)
        return false;
    if (modal->windowModality() == Qt::WindowModal) {
        // A box over one window keeps the input from that window and from
        // the windows it stands over in turn.
        for (const QWidget* over = modal->parentWidget(); over; over = over->parentWidget()) {
            if (over->window() == window)
                return true;
        }
        return false;
    }
    // A box over the whole program leaves the input to itself and to the
    // windows it opens.
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        if (w == modal)
            return false;
    }
    return true;
}

}  // namespace qv::ui
