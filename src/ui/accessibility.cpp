#include "ui/accessibility.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <QWindow>

#include "ui/guard.h"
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

QAccessibleInterface* programControls(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("qv::ui::TextCell"))
        return new TextCellAccessible(static_cast<TextCell*>(object));
    // Asked before Qt's own forms, for the classes Qt presents as buttons.
    if (className == QLatin1String("QPushButton") || className == QLatin1String("QCheckBox") ||
        className == QLatin1String("QRadioButton") || className == QLatin1String("QAbstractButton"))
        return new ButtonAccessible(static_cast<QAbstractButton*>(object));
    return nullptr;
}

// Up and Down among the rows of a grid of text boxes.
class GridRows : public QObject {
public:
    GridRows(QObject* parent, const QList<QList<QWidget*>>& rows) : QObject(parent)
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
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool up = key->key() == Qt::Key_Up;
        if ((!up && key->key() != Qt::Key_Down) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        for (int r = 0; r < rows_.size(); ++r) {
            const int c = int(rows_[r].indexOf(static_cast<QWidget*>(watched)));
            if (c < 0)
                continue;
            for (int to = up ? r - 1 : r + 1; to >= 0 && to < rows_.size(); to += up ? -1 : 1) {
                QWidget* target = c < rows_[to].size() ? rows_[to][c].data() : nullptr;
                if (target && target->isVisibleTo(target->window()) && target->isEnabled() &&
                    (target->focusPolicy() & Qt::TabFocus)) {
                    target->setFocus(up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                    return true;
                }
            }
            // The first or last row: the key goes nowhere.
            return true;
        }
        return false;
    }

private:
    QList<QList<QPointer<QWidget>>> rows_;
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

void sendUnlessUnseen(QAccessibleEvent* event)
{
    if (unseenByClients(event)) return;
    // Handed back to the platform's bridge: without a handler installed,
    // the update goes to it.
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

}  // namespace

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
    if (qobject_cast<QAbstractItemView*>(control))
        control->setAccessibleName(label->text().trimmed());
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

void linkGridRows(const QList<QList<QWidget*>>& rows)
{
    QObject* owner = nullptr;
    for (const QList<QWidget*>& row : rows)
        for (QWidget* w : row)
            if (w && !owner)
                owner = w->parentWidget() ? static_cast<QObject*>(w->parentWidget()) : w;
    if (owner)
        new GridRows(owner, rows);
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
