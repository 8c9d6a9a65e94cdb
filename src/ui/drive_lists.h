#pragma once
// The three lists with which a screen picks a file or a folder: the drives,
// the folders of the chosen drive and the files of the chosen folder. Paths
// are drive-letter paths ("C:\Quintavel"; a drive's root is "C:\"). A change
// that cannot be made (a drive that is gone, a folder that does not exist)
// throws qv::RuntimeError and leaves the list as it was.
#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QString>

namespace qv::ui {

// The drive letters of the platform, shown as "C:". Nothing is selected
// until a drive is chosen.
class DriveList : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    // The chosen drive ("C:"), or "" when none is chosen.
    QString drive() const;
    // Chooses the drive a path starts with ("D:\Data" chooses "D:"); emits
    // driveChanged when that changes the choice. Error 68 when the letter is
    // not one of the listed drives.
    void setDrive(const QString& path);
    // Goes back to the drive chosen before the last change, without a signal
    // (for a change the screen could not follow).
    void undoChange();

    // For a screen whose pick runs at once: the arrow keys, Page Up, Page
    // Down, Home and End open the list instead of choosing the next drive,
    // and the wheel passes over the closed list, so that drives are looked
    // through in the open list and only Enter there (or a click) picks one.
    // Typing a drive's letter still picks that drive, as a click on it does.
    void setBrowseInOpenList(bool on) { browseInOpenList_ = on; }
    bool browsesInOpenList() const { return browseInOpenList_; }

signals:
    // A drive chosen by the operator or by setDrive.
    void driveChanged(const QString& drive);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void onIndexChanged(int index);

    bool browseInOpenList_ = false;

    int previous_ = -1;  // the choice before the last change
    int last_ = -1;
};

// A drive-letter folder path in its shown form: the letter upper case, "\"
// separators, no doubled or final separator except the root's ("C:\").
QString normalFolderPath(const QString& folder);

// The folders of the chosen drive: the path from the drive's root down to the
// current folder, then the current folder's subfolders, each indented by its
// depth. Activating an entry (double click, Enter) makes it the current
// folder. Each drive keeps its own current folder while the list lives.
class DirList : public QListWidget {
    Q_OBJECT

public:
    explicit DirList(QWidget* parent = nullptr);

    // The current folder, "" before one is set.
    QString path() const { return path_; }
    // Makes a folder current; emits pathChanged when it differs from the
    // current one. Error 76 for a folder that does not exist, 68 for a drive
    // that is not there.
    void setPath(const QString& folder);
    // Makes the current folder of a drive ("D:") current: the one last shown
    // on that drive, or its root.
    void setDrive(const QString& drive);
    // The folder an entry stands for.
    static QString folderOf(const QListWidgetItem* item);

signals:
    void pathChanged(const QString& path);

private:
    void onActivated(QListWidgetItem* item);

    QString path_;
    QHash<QChar, QString> current_;  // per drive letter
};

// The files of a folder, in name order, one selectable at a time. Enter on
// the file already picked picks it again, as a click on it does.
class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    // The folder shown, "" before one is set.
    QString path() const { return path_; }
    // Shows the files of a folder. Error 76 for a folder that does not
    // exist, 68 for a drive that is not there.
    void setPath(const QString& folder);
    // The selected file's name, "" when none.
    QString fileName() const;

signals:
    // A file picked with the mouse or the keyboard.
    void fileClicked(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString path_;
};

}  // namespace qv::ui
