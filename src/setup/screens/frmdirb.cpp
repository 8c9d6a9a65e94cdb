#include "setup/screens/frmdirb.h"

#include <QFrame>

#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "setup/data_directory.h"
#include "setup/screens/frminitb.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

constexpr int ListLeft = 40;
constexpr int ListWidth = 420;
constexpr int RightLeft = 520;
constexpr int RightWidth = 300;

QString instructions()
{
    const QStringList lines = {
        QStringLiteral("To create a new directory"),
        QString(),
        QStringLiteral("Double click on the parent"),
        QStringLiteral("directory in the list"),
        QString(),
        QStringLiteral("Click Create New Directory"),
        QString(),
        QStringLiteral("Enter the new directory name"),
        QStringLiteral("without a backslash (\\)"),
    };
    return lines.join(u'\n');
}

// A caption in a box of its own, as the captions of the lists are.
QLabel* caption(QWidget* parent, const QString& name, const QString& text, QRect geometry)
{
    QLabel* l = ui::makeLabel(parent, name, text, geometry);
    l->setTextFormat(Qt::PlainText);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

template <class W>
W* placed(W* w, const char* name, QRect geometry)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

}  // namespace

frmdirb::frmdirb()
{
    setWindowTitle(QStringLiteral("Data directory"));

    Text1 = caption(this, QStringLiteral("Text1"), QStringLiteral("Click on desired drive below "),
                    QRect(ListLeft, 20, ListWidth, 24));
    Drive1 = placed(new ui::DriveList(this), "Drive1", QRect(ListLeft, 48, ListWidth, 26));
    txtdir = caption(this, QStringLiteral("txtdir"), QStringLiteral("Double Click on desired directory below "),
                     QRect(ListLeft, 90, ListWidth, 24));
    Dir1 = placed(new ui::DirList(this), "Dir1", QRect(ListLeft, 118, ListWidth, 400));
    Text2 = caption(this, QStringLiteral("Text2"), QStringLiteral("Current drive/path"), QRect(ListLeft, 534, ListWidth, 24));
    txtdrivedir = ui::makeTextCell(this, QStringLiteral("txtdrivedir"), QString(), QRect(ListLeft, 562, ListWidth, 28));
    txtdrivedir->setLocked(true);

    cmdnew = ui::makeButton(this, QStringLiteral("cmdnew"), QStringLiteral("Create New Directory"),
                            QRect(RightLeft, 118, RightWidth, 55),
                            QStringLiteral("Double click on the parent directory for the new directory and click "
                                           "Create New Directory"));
    Text3 = ui::makeLabel(this, QStringLiteral("Text3"), instructions(), QRect(RightLeft, 190, RightWidth, 200));
    Text3->setTextFormat(Qt::PlainText);
    Text3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdreturn = ui::makeButton(this, QStringLiteral("cmdreturn"), QStringLiteral("Return to Setup"),
                               QRect(ListLeft, 640, ListWidth, 55));

    // Each list and the path box are announced by the caption over them. Tab
    // goes down the left column, then to the command on the right.
    ui::labelFor(Text1, Drive1);
    ui::labelFor(txtdir, Dir1);
    ui::labelFor(Text2, txtdrivedir);
    ui::tabChain({Drive1, Dir1, txtdrivedir, cmdreturn, cmdnew});

    ui::onSignal(Drive1, &ui::DriveList::driveChanged, this, &frmdirb::Drive1_Change);
    ui::onSignal(Dir1, &ui::DirList::pathChanged, this, &frmdirb::Dir1_Change);
    ui::onClick(cmdnew, this, &frmdirb::cmdnew_Click);
    ui::onClick(cmdreturn, this, &frmdirb::cmdreturn_Click);
}

void frmdirb::Form_Load()
{
    const QString dataPath = state().DataPath;
    if (platform::Files::dirExists(dataPath)) {
        // A change of the list: it stores the directory the screen opens at.
        Dir1->setPath(dataPath);
    } else {
        // The data directory is gone: the lists open as near to it as they
        // can, and nothing is stored until the operator chooses.
        const QString nearest = nearestExistingDirectory(dataPath);
        quiet_ = true;
        try {
            if (!nearest.isEmpty()) Dir1->setPath(nearest);
        } catch (const RuntimeError&) {
            // The lists stay empty; a drive can still be chosen.
        }
        quiet_ = false;
    }
    showDriveOf(dataPath);
    showDataPath();
}

void frmdirb::Dir1_Change()
{
    if (quiet_) return;
    const QString path = Dir1->path();
    if (const std::optional<QString> problem = unstorableDirectoryProblem(path)) {
        platform::msgBox(*problem);
        return;
    }
    // A drive's root is never the data directory: the one in use stays.
    if (!path.endsWith(u'\\')) setDataPath(state(), path);
    showAndStore();
}

void frmdirb::Drive1_Change()
{
    if (quiet_) return;
    try {
        Dir1->setDrive(Drive1->drive());
    } catch (const RuntimeError&) {
        // A drive that cannot be read: the lists stay where they were.
        Drive1->undoChange();
        FileErrorReport(RuntimeError(err::PathNotFound));
        return;
    }
    // Until a directory below it is chosen, the drive itself is the data
    // directory; it is stored with the next choice.
    setDataPath(state(), Drive1->drive());
    showDataPath();
}

void frmdirb::cmdnew_Click()
{
    const QString name =
        platform::inputBox(QStringLiteral("Enter new directory name"), QStringLiteral("Directory"), QString());
    if (name.isEmpty()) return;
    try {
        Dir1->setPath(makeNewDirectory(Dir1->path(), name));
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return;
    }
    showDriveOf(state().DataPath);
    showAndStore();
}

void frmdirb::cmdreturn_Click()
{
    ui::ScreenManager::show<frminitb>();
}

void frmdirb::showDataPath()
{
    txtdrivedir->setCellText(withoutFinalBackslash(state().DataPath));
}

void frmdirb::showAndStore()
{
    showDataPath();
    try {
        storeDataDirectory(state(), txtdrivedir->text());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

void frmdirb::showDriveOf(const QString& path)
{
    quiet_ = true;
    try {
        Drive1->setDrive(path.left(3));
    } catch (const RuntimeError&) {
        // A drive that is not there: none is shown.
    }
    quiet_ = false;
}

}  // namespace qv
