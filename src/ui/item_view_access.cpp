#include "ui/item_view_access.h"

#include <QAccessible>
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTableView>
#include <utility>

#include "ui/accessibility.h"

namespace qv::ui {

namespace {

// A line of a list or a cell of a grid: Qt's own item, which reports the
// focus only while its view holds the keyboard focus. It holds Qt's item by
// its id, so an item that Qt drops (its rows changed) leaves it invalid.
class ItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ItemAccessible(QAbstractItemView* view, QAccessible::Id item) : view_(view), item_(item) {}

    QAccessibleInterface* item() const { return view_ ? QAccessible::accessibleInterface(item_) : nullptr; }

    bool isValid() const override
    {
        QAccessibleInterface* i = item();
        return i && i->isValid();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QAccessibleInterface* i = item();
        return i ? i->window() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // A cell of a grid that shows nothing is announced by where it is, its
    // column's title and its row ("Amount, row 1"), as nameCell names one.
    QString text(QAccessible::Text t) const override
    {
        QAccessibleInterface* i = item();
        if (!i) return {};
        const QString shown = i->text(t);
        QAccessibleTableCellInterface* cell = i->tableCellInterface();
        if (t != QAccessible::Name || !shown.trimmed().isEmpty() || !cell || i->role() != QAccessible::Cell ||
            !view_->model())
            return shown;
        const QString column =
            view_->model()->headerData(cell->columnIndex(), Qt::Horizontal).toString().trimmed();
        if (column.isEmpty()) return shown;
        return cellName(column, QStringLiteral("row %1").arg(cell->rowIndex() + 1));
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (QAccessibleInterface* i = item()) i->setText(t, text);
    }
    QRect rect() const override
    {
        QAccessibleInterface* i = item();
        return i ? i->rect() : QRect();
    }
    QAccessible::Role role() const override
    {
        QAccessibleInterface* i = item();
        return i ? i->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessibleInterface* i = item();
        if (!i) return {};
        QAccessible::State s = i->state();
        if (!view_->hasFocus()) s.focused = false;
        return s;
    }
    // The item's table cell is Qt's item's own: its table is the view's
    // form, found through the view. Its actions are Qt's item's too, but
    // for one a modal box keeps from the view, which does nothing.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        QAccessibleInterface* i = item();
        if (!i) return nullptr;
        if (t == QAccessible::ActionInterface)
            return i->actionInterface() ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
        return i->interface_cast(t);
    }

    QStringList actionNames() const override
    {
        QAccessibleActionInterface* a = actions();
        return a ? a->actionNames() : QStringList();
    }
    QString localizedActionDescription(const QString& name) const override
    {
        QAccessibleActionInterface* a = actions();
        return a ? a->localizedActionDescription(name) : QString();
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        QAccessibleActionInterface* a = actions();
        return a ? a->keyBindingsForAction(name) : QStringList();
    }
    void doAction(const QString& name) override
    {
        QAccessibleActionInterface* a = actions();
        if (a && view_ && !blockedByModal(view_)) a->doAction(name);
    }

private:
    QAccessibleActionInterface* actions() const
    {
        QAccessibleInterface* i = item();
        return i ? i->actionInterface() : nullptr;
    }

    QPointer<QAbstractItemView> view_;
    const QAccessible::Id item_;
};

// A list or grid: Qt's own table form (held by its id), its lines and cells
// handed out as ItemAccessible, and named by the caption of its label.
class ItemViewAccessible : public QAccessibleInterface, public QAccessibleTableInterface {
public:
    ItemViewAccessible(QAbstractItemView* view, QAccessible::Id qtForm) : view_(view), qtForm_(qtForm) {}
    ~ItemViewAccessible() override { dropItems(); }

    QAccessibleInterface* qt() const { return view_ ? QAccessible::accessibleInterface(qtForm_) : nullptr; }
    QAccessibleTableInterface* qtTable() const
    {
        QAccessibleInterface* q = qt();
        return q ? q->tableInterface() : nullptr;
    }

    bool isValid() const override
    {
        QAccessibleInterface* q = qt();
        return q && q->isValid();
    }
    QObject* object() const override { return view_.data(); }
    QWindow* window() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->window() : nullptr;
    }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->relations(match) : QList<QPair<QAccessibleInterface*, QAccessible::Relation>>();
    }
    // The current line or cell is the focused one only while the view
    // holds the keys.
    QAccessibleInterface* focusChild() const override
    {
        QAccessibleInterface* q = qt();
        return q && view_->hasFocus() ? ours(q->focusChild()) : nullptr;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* q = qt();
        return q ? ours(q->childAt(x, y)) : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->parent() : nullptr;
    }
    QAccessibleInterface* child(int index) const override
    {
        QAccessibleInterface* q = qt();
        return q ? ours(q->child(index)) : nullptr;
    }
    int childCount() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->childCount() : 0;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        QAccessibleInterface* q = qt();
        if (!q || !child) return -1;
        if (const auto* mine = dynamic_cast<const ItemAccessible*>(child)) return q->indexOfChild(mine->item());
        return q->indexOfChild(child);
    }
    QString text(QAccessible::Text t) const override
    {
        QAccessibleInterface* q = qt();
        if (t == QAccessible::Name && view_ && view_->accessibleName().isEmpty()) {
            const QString caption = labelCaption(view_);
            if (!caption.isEmpty()) return caption;
        }
        return q ? q->text(t) : QString();
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (QAccessibleInterface* q = qt()) q->setText(t, text);
    }
    QRect rect() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->rect() : QRect();
    }
    QAccessible::Role role() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->role() : QAccessible::NoRole;
    }
    QAccessible::State state() const override
    {
        QAccessibleInterface* q = qt();
        return q ? q->state() : QAccessible::State();
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface) return qtTable() ? static_cast<QAccessibleTableInterface*>(this) : nullptr;
        QAccessibleInterface* q = qt();
        return q ? q->interface_cast(t) : nullptr;
    }

    // ------------------------------------------------------------ the table
    QAccessibleInterface* caption() const override { return qtTable() ? qtTable()->caption() : nullptr; }
    QAccessibleInterface* summary() const override { return qtTable() ? qtTable()->summary() : nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return qtTable() ? ours(qtTable()->cellAt(row, column)) : nullptr;
    }
    int selectedCellCount() const override { return qtTable() ? qtTable()->selectedCellCount() : 0; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (qtTable())
            for (QAccessibleInterface* c : qtTable()->selectedCells()) cells << ours(c);
        return cells;
    }
    QString columnDescription(int column) const override
    {
        return qtTable() ? qtTable()->columnDescription(column) : QString();
    }
    QString rowDescription(int row) const override { return qtTable() ? qtTable()->rowDescription(row) : QString(); }
    int selectedColumnCount() const override { return qtTable() ? qtTable()->selectedColumnCount() : 0; }
    int selectedRowCount() const override { return qtTable() ? qtTable()->selectedRowCount() : 0; }
    int columnCount() const override { return qtTable() ? qtTable()->columnCount() : 0; }
    int rowCount() const override { return qtTable() ? qtTable()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return qtTable() ? qtTable()->selectedColumns() : QList<int>(); }
    QList<int> selectedRows() const override { return qtTable() ? qtTable()->selectedRows() : QList<int>(); }
    bool isColumnSelected(int column) const override { return qtTable() && qtTable()->isColumnSelected(column); }
    bool isRowSelected(int row) const override { return qtTable() && qtTable()->isRowSelected(row); }
    // A selection asked while a modal box keeps the input from the view is
    // refused, as a click on a line there does nothing.
    bool selectRow(int row) override { return selectable() && qtTable()->selectRow(row); }
    bool selectColumn(int column) override { return selectable() && qtTable()->selectColumn(column); }
    bool unselectRow(int row) override { return selectable() && qtTable()->unselectRow(row); }
    bool unselectColumn(int column) override { return selectable() && qtTable()->unselectColumn(column); }
    // Qt's form renumbers or drops its items; the items handed out go, and
    // a client reads them afresh.
    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        if (QAccessibleTableInterface* t = qtTable()) t->modelChange(event);
        dropItems();
    }

private:
    bool selectable() const { return qtTable() && view_ && !blockedByModal(view_); }

    // The item handed out for one of Qt's: the same one each time it is
    // asked for. Headers and anything else that takes no focus are Qt's.
    QAccessibleInterface* ours(QAccessibleInterface* qtItem) const
    {
        if (!qtItem || qtItem->object()) return qtItem;
        const QAccessible::Role r = qtItem->role();
        if (r != QAccessible::Cell && r != QAccessible::ListItem && r != QAccessible::TreeItem) return qtItem;
        const QAccessible::Id qtId = QAccessible::uniqueId(qtItem);
        if (const QAccessible::Id kept = items_.value(qtId))
            if (QAccessibleInterface* mine = QAccessible::accessibleInterface(kept)) return mine;
        auto* mine = new ItemAccessible(view_, qtId);
        items_.insert(qtId, QAccessible::registerAccessibleInterface(mine));
        return mine;
    }

    void dropItems()
    {
        const QHash<QAccessible::Id, QAccessible::Id> items = std::exchange(items_, {});
        for (const QAccessible::Id id : items) QAccessible::deleteAccessibleInterface(id);
    }

    QPointer<QAbstractItemView> view_;
    const QAccessible::Id qtForm_;
    mutable QHash<QAccessible::Id, QAccessible::Id> items_;  // Qt's item -> ours
};

}  // namespace

QAccessibleInterface* itemViewAccessible(const QString& className, QObject* object)
{
    // Qt's own form is made first, through Qt's factory (this one standing
    // aside meanwhile), and kept in Qt's cache under an id of its own; the
    // form made here is put in the cache after it and is the one the view
    // is found by from then on. Both go when the view goes.
    static bool makingQtForm = false;
    if (makingQtForm || !object || !object->isWidgetType()) return nullptr;
    if (!qobject_cast<QListView*>(object) && !qobject_cast<QTableView*>(object)) return nullptr;
    if (className != QLatin1String(object->metaObject()->className())) return nullptr;
    makingQtForm = true;
    QAccessibleInterface* qtForm = QAccessible::queryAccessibleInterface(object);
    makingQtForm = false;
    if (!qtForm) return nullptr;
    return new ItemViewAccessible(static_cast<QAbstractItemView*>(object), QAccessible::uniqueId(qtForm));
}

QString labelCaption(const QWidget* control)
{
    const QWidget* parent = control ? control->parentWidget() : nullptr;
    if (!parent) return {};
    for (const QObject* o : parent->children())
        if (const auto* label = qobject_cast<const QLabel*>(o); label && label->buddy() == control)
            return label->text().trimmed();
    return {};
}

}  // namespace qv::ui
