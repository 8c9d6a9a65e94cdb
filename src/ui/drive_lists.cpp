/*
 * Provides three widgets for picking a drive, a folder and a file; this file does not connect them
 * to one another. DriveList lists drive letters and keeps its last two indices so a change can be
 * undone without a signal. DirList shows the path from the root down to a folder, then that
 * folder's subfolders, with each row holding its full path, and it remembers a folder per drive
 * letter. FileList lists a folder's files and reports a pick made by the current row changing, a
 * click or Enter. Each setPath reads the disk before touching the list, so a failure leaves the
 * list as it was.
 */
#include "ui/drive_lists.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStringList>

#include "platform/errors.h"
#include "platform/files.h"
#include "ui/guard.h"

namespace qv::ui {

using platform::Files;

namespace {

QString childPath(const QString& parent, const QString& name)
{
    // Avoids a doubled separator when the parent is a root: "C:\" with "Data" gives "C:\Data", and
    // "C:\Data" with "Old" gives "C:\Data\Old".
    return parent.endsWith(u'\\') ? parent + name : parent + u'\\' + name;
}

QString driveName(QChar letter)
{
    // Upper-cases the letter so "d" gives "D:", the text the drive list's items are matched
    // against.
    return QString(letter.toUpper()) + u':';
}

}  // namespace

// ------------------------------------------------------------ DriveList

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    for (const QString& letter : platform::Drives::letters()) addItem(letter + u':');
    // The connection is made only after the list is filled, so the index changes from addItem and
    // from this reset emit no driveChanged.
    setCurrentIndex(-1);
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::onIndexChanged);
}

QString DriveList::drive() const
{
    return currentIndex() >= 0 ? currentText() : QString();
}

void DriveList::setDrive(const QString& path)
{
    // Takes the path's first character as the letter, so "d:\data" finds "D:". An empty path or an
    // unlisted letter gives -1 and throws before the current choice changes.
    const int index = path.isEmpty() ? -1 : findText(driveName(path[0]));
    if (index < 0) throw RuntimeError(err::DeviceUnavailable);
    setCurrentIndex(index);
}

void DriveList::undoChange()
{
    // With signals blocked, onIndexChanged does not run, so last_ is set by hand. previous_ is
    // left alone and now equals last_, so a second undo changes nothing.
    const QSignalBlocker block(this);
    setCurrentIndex(previous_);
    last_ = previous_;
}

void DriveList::keyPressEvent(QKeyEvent* event)
{
    // The keypad modifier is masked out so the arrows of the numeric pad count as plain keys.
    // Other keys, such as a drive letter, fall through to the combo box.
    if (browseInOpenList_ && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->accept();
            showPopup();
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

void DriveList::wheelEvent(QWheelEvent* event)
{
    if (browseInOpenList_) {
        // The ignored event passes to the parent, so the wheel over the closed list never steps
        // the drive.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void DriveList::onIndexChanged(int index)
{
    // Shifts the history that undoChange uses. A change to -1 (nothing chosen) is recorded but not
    // signalled.
    previous_ = last_;
    last_ = index;
    if (index >= 0) emit driveChanged(drive());
}

// ------------------------------------------------------------ paths

QString normalFolderPath(const QString& folder)
{
    // A path without a drive letter comes back unchanged. Tracing "c:/data/./old/": the rest
    // becomes "\data\.\old\", its steps are data, . and old, the "." is dropped, and the result is
    // "C:\data\old"; "c:" alone gives "C:\".
    if (folder.size() < 2 || folder[1] != u':') return folder;
    QString rest = folder.mid(2);
    rest.replace(u'/', u'\\');
    QStringList steps;
    for (const QString& step : rest.split(u'\\', Qt::SkipEmptyParts)) {
        if (step != u".") steps.append(step);
    }
    return driveName(folder[0]) + u'\\' + steps.join(u'\\');
}

// ------------------------------------------------------------ DirList

DirList::DirList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Goes through the guard, so a folder that fails to list when its entry is activated is
    // reported rather than escaping into the event loop.
    onSignal(this, &QListWidget::itemActivated, this, &DirList::onActivated);
}

QString DirList::folderOf(const QListWidgetItem* item)
{
    // The full path is kept under Qt::UserRole because the shown text is only the indented last
    // step.
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void DirList::setPath(const QString& folder)
{
    const QString target = normalFolderPath(folder);
    // Listing first: a folder that cannot be listed changes nothing.
    const QStringList subfolders = Files::directories(target);

    // left(3) is the root "C:\" because normalFolderPath always writes a separator after the
    // colon; the rest splits into the steps from the root to the target.
    const QString root = target.left(3);
    const QStringList steps = target.mid(3).split(u'\\', Qt::SkipEmptyParts);
    {
        // Blocked so that clearing and rebuilding emit no selection signals for a half-built list.
        const QSignalBlocker block(this);
        clear();
        auto add = [this](const QString& shown, const QString& path, int depth) {
            // Two spaces of indent per depth: for "C:\Data\Old" the rows read "C:\", "  Data", "
            // Old", then its subfolders at six spaces.
            auto* item = new QListWidgetItem(QString(2 * depth, u' ') + shown, this);
            item->setData(Qt::UserRole, path);
        };
        QString path = root;
        add(root, root, 0);
        for (int i = 0; i < steps.size(); ++i) {
            path = childPath(path, steps[i]);
            add(steps[i], path, i + 1);
        }
        // Row steps.size() is the current folder itself, the last row of the path from the root
        // (row 0).
        setCurrentRow(static_cast<int>(steps.size()));
        for (const QString& name : subfolders) add(name, childPath(target, name), static_cast<int>(steps.size()) + 1);
    }

    const bool changed = target != path_;
    path_ = target;
    // Stored even when nothing changed, keyed by the upper-case letter, so the drive remembers the
    // folder last shown.
    current_.insert(target[0], target);
    if (changed) emit pathChanged(path_);
}

void DirList::setDrive(const QString& drive)
{
    if (drive.isEmpty()) throw RuntimeError(err::DeviceUnavailable);
    const QString root = driveName(drive[0]) + u'\\';
    // A drive not visited before falls back to its root.
    const QString remembered = current_.value(root[0], root);
    // When the root itself fails, the error is rethrown so a missing drive reaches the caller; a
    // failure of the second setPath(root) propagates as well.
    try {
        setPath(remembered);
    } catch (const RuntimeError&) {
        // The folder last shown there is gone: start again at the root.
        if (remembered == root) throw;
        setPath(root);
    }
}

void DirList::onActivated(QListWidgetItem* item)
{
    // Activating the current folder's own row sets the same path, so it emits no pathChanged.
    if (item) setPath(folderOf(item));
}

// ------------------------------------------------------------ FileList

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, when the list has no current item, is not reported.
        if (row >= 0) emit fileClicked(item(row)->text());
    });
    // A click on the file already picked picks it again.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (it && it == currentItem()) emit fileClicked(it->text());
    });
}

void FileList::setPath(const QString& folder)
{
    const QString target = normalFolderPath(folder);
    // Read before the list is cleared, so a folder that fails throws with the old names and path_
    // still in place.
    const QStringList names = Files::files(target);
    {
        // Blocked so that refilling emits no currentRowChanged, and so no fileClicked.
        const QSignalBlocker block(this);
        clear();
        addItems(names);
    }
    path_ = target;
}

void FileList::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter reports the current file even when it is already picked; with no current item, Enter
    // goes to the list widget.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentItem()) {
        event->accept();
        emit fileClicked(currentItem()->text());
        return;
    }
    QListWidget::keyPressEvent(event);
}

QString FileList::fileName() const
{
    const QListWidgetItem* it = currentItem();
    return it ? it->text() : QString();
}

}  // namespace qv::ui
