/*
 * Builds the bettor-name import screen as three columns placed at fixed positions: read-only
 * instructions, then the drive, directory and file lists with the path box, and then the record
 * list, the buttons and the log. Each list follows the one before it. A drive change moves the
 * directory list, a directory change moves the file list, and clicking a file writes its full path
 * into the path box. "List selected file" reads whatever the path box holds into lstrecord. "Add
 * selected names" passes the selected rows to ImportBettorNames, which adds them to the
 * destination chosen through lstoutfile_Click.
 */
#include "roster/screens/frmimportb.h"

#include <QFrame>

#include "common/file_error.h"
#include "common/state.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "roster/bettor_import.h"
#include "roster/roster.h"
#include "ui/accessibility.h"
#include "ui/busy_steps.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/line_list.h"
#include "ui/screen_manager.h"

namespace qv {

namespace {

// Columns: instructions, then the file pickers, then the items and the log.
constexpr int MiddleLeft = 310;
// The columns leave 20-pixel gaps: the instructions end at 290, the middle column runs from 310 to
// 630, and the right column runs from 650 to 1014.
constexpr int MiddleWidth = 320;
constexpr int RightLeft = 650;
constexpr int RightWidth = 364;

// Title of the report when a drive or folder of the lists cannot be shown.
const QString ListContext = QStringLiteral("Import directory");

// Joins the lines with a newline after each one, the last included. The short lines keep the text
// inside the 280-pixel box, and each empty entry gives a blank line between steps.
QString instructions()
{
    const QStringList lines = {
        QStringLiteral("The program will read Comma "),
        QStringLiteral("Separated Variable or Tab "),
        QStringLiteral("Separated Variable files "),
        QStringLiteral("containing name fields as "),
        QStringLiteral("input. Programs such as "),
        QStringLiteral("Outlook, Excel, and Word "),
        QStringLiteral("have \"export\" or \"save as\" "),
        QStringLiteral("functions that allows creation "),
        QStringLiteral("of these formats."),
        QString(),
        QStringLiteral("Bettor Name field should be "),
        QStringLiteral("in Last Name, First Name "),
        QStringLiteral("format as the program sorts "),
        QStringLiteral("the bettor name file in alpha "),
        QStringLiteral("sequence."),
        QString(),
        QStringLiteral("Start by selecting the Drive, "),
        QStringLiteral("Directory folder, and file to be "),
        QStringLiteral("imported"),
        QString(),
        QStringLiteral("Select a file where these "),
        QStringLiteral("names will be added"),
        QString(),
        QStringLiteral("Click \"List selected file\""),
        QString(),
        QStringLiteral("Select the names in the list to "),
        QStringLiteral("be added. Hold the \"Shift\" "),
        QStringLiteral("key or \"Ctrl\" key to make "),
        QStringLiteral("multiple selections."),
        QString(),
        QStringLiteral("Click Add selected names to "),
        QStringLiteral("add these names to the "),
        QStringLiteral("selected file"),
    };
    QString text;
    // All 33 entries get a newline, so the text ends with one.
    for (const QString& line : lines) text += line + u'\n';
    return text;
}

// A caption in a box of its own, as the captions of the lists are.
QLabel* caption(QWidget* parent, const QString& name, const QString& text, QRect geometry)
{
    // Plain text, so the quotes in a caption show as they are and are never read as markup.
    QLabel* l = ui::makeLabel(parent, name, text, geometry);
    l->setTextFormat(Qt::PlainText);
    // The sunken panel marks each caption off from the list under it.
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

// Names and places a widget that is created without a helper, and returns it typed as given so it
// can go straight into its member. An empty tooltip leaves the tooltip untouched.
template <class W>
W* placed(W* w, const char* name, QRect geometry, const QString& tooltip = {})
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    if (!tooltip.isEmpty()) w->setToolTip(tooltip);
    return w;
}

// Failures of all three lists share the one report title, ListContext.
void reportListFailure(const RuntimeError& e)
{
    FileErrorReportAs(ListContext, e);
}

}  // namespace

// Creates each widget with an absolute rectangle and no layout, then names the widgets for
// accessibility, sets the tab order and connects the handlers.
frmimportb::frmimportb()
{
    setWindowTitle(QStringLiteral("Import external files"));

    txtmessage = placed(new QTextEdit(this), "txtmessage", QRect(10, 10, 280, 748));
    txtmessage->setReadOnly(true);
    txtmessage->setPlainText(instructions());

    Text1 = caption(this, QStringLiteral("Text1"), QStringLiteral("Select drive containing import file"),
                    QRect(MiddleLeft, 10, MiddleWidth, 24));
    Drive1 = placed(new ui::DriveList(this), "Drive1", QRect(MiddleLeft, 38, MiddleWidth, 26));
    txtdir = caption(this, QStringLiteral("txtdir"), QStringLiteral("Select directory location of import file"),
                     QRect(MiddleLeft, 74, MiddleWidth, 24));
    Dir1 = placed(new ui::DirList(this), "Dir1", QRect(MiddleLeft, 102, MiddleWidth, 200));
    Text7 = caption(this, QStringLiteral("Text7"), QStringLiteral("Select file to be imported"),
                    QRect(MiddleLeft, 312, MiddleWidth, 24));
    File1 = placed(new ui::FileList(this), "File1", QRect(MiddleLeft, 340, MiddleWidth, 180));
    // The path box that the lists fill and that cmdget_Click reads. It holds only the last thing
    // chosen: a drive, a directory or a file.
    txtdrivedir = ui::makeTextCell(this, QStringLiteral("txtdrivedir"), QString(), QRect(MiddleLeft, 530, MiddleWidth, 28));
    Text4 = caption(this, QStringLiteral("Text4"), QStringLiteral("ADD names to this selected file\n"),
                    QRect(MiddleLeft, 572, MiddleWidth, 40));
    // Left empty here; Form_Load adds its entry.
    lstoutfile = placed(new QListWidget(this), "lstoutfile", QRect(MiddleLeft, 616, MiddleWidth, 56),
                        QStringLiteral("Click on the \"QUINTAVEL file to add the import records to"));
    cmdreturn = ui::makeButton(this, QStringLiteral("cmdreturn"), QStringLiteral("Return to Setup"),
                               QRect(MiddleLeft, 692, MiddleWidth, 55));

    Text6 = caption(this, QStringLiteral("Text6"), QStringLiteral("Contents of imported record"),
                    QRect(RightLeft, 10, RightWidth, 24));
    lstrecord = placed(new QListWidget(this), "lstrecord", QRect(RightLeft, 38, RightWidth, 380));
    // Shift and Ctrl selections, as the instructions describe. cmdimport_Click collects every
    // selected row.
    lstrecord->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cmdget = ui::makeButton(this, QStringLiteral("cmdget"), QStringLiteral("List selected file"),
                            QRect(RightLeft, 428, 175, 45), QStringLiteral("Display all the fields in one record"));
    // Placed at 650 + 364 - 175 = 839, so its right edge lines up with the right column at 1014.
    cmdimport = ui::makeButton(
        this, QStringLiteral("cmdimport"), QStringLiteral("Add selected names"), QRect(RightLeft + RightWidth - 175, 428, 175, 45),
        QStringLiteral("Add the selected name field to the selected QUINTAVEL file checking for duplicates - display a "
                       "log of added and duplicate names"));
    lstlog = placed(new QListWidget(this), "lstlog", QRect(RightLeft, 483, RightWidth, 264));

    // Each list is announced by the caption over it; the boxes without one
    // by what they hold. Tab goes down the instructions, the middle column
    // and then the right one.
    ui::nameFor(txtmessage, QStringLiteral("Instructions"));
    ui::labelFor(Text1, Drive1);
    // Each caption labels the list directly beneath it.
    for (auto [label, list] : {std::pair<QLabel*, QListWidget*>{txtdir, Dir1}, {Text7, File1}, {Text4, lstoutfile},
                               {Text6, lstrecord}})
        ui::labelFor(label, list);
    ui::nameFor(txtdrivedir, QStringLiteral("Path of the import file"));
    ui::nameFor(lstlog, QStringLiteral("Log of added and duplicate names"));
    ui::tabChain({txtmessage, Drive1, Dir1, File1, txtdrivedir, lstoutfile, cmdreturn, lstrecord, cmdget, cmdimport,
                  lstlog});

    ui::onSignal(Drive1, &ui::DriveList::driveChanged, this, &frmimportb::Drive1_Change);
    ui::onSignal(Dir1, &ui::DirList::pathChanged, this, &frmimportb::Dir1_Change);
    ui::onSignal(File1, &ui::FileList::fileClicked, this, &frmimportb::File1_Click);
    ui::onSignal(lstoutfile, &QListWidget::itemSelectionChanged, this, &frmimportb::lstoutfile_Click);
    ui::onClick(cmdget, this, &frmimportb::cmdget_Click);
    ui::onClick(cmdimport, this, &frmimportb::cmdimport_Click);
    ui::onClick(cmdreturn, this, &frmimportb::cmdreturn_Click);
}

// Clears the listed record and points the lists at the data directory, the directory first and
// then the drive. Each step has its own try block, so a failure in one is reported and the rest of
// the load still runs.
void frmimportb::Form_Load()
{
    lstrecord->clear();
    const QString& dataPath = state().DataPath;
    try {
        Dir1->setPath(dataPath);
    } catch (const RuntimeError& e) {
        reportListFailure(e);
    }
    try {
        // Takes the first three characters as the drive: for example, "C:\DATA" gives "C:\".
        Drive1->setDrive(dataPath.left(3));
    } catch (const RuntimeError& e) {
        reportListFailure(e);
    }
    txtdrivedir->clear();
    // The destination entry. Selecting it runs lstoutfile_Click.
    lstoutfile->addItem(QStringLiteral("Bettors"));
}

void frmimportb::Drive1_Change()
{
    // The chosen drive goes into the shared state before the directory list is moved.
    state().TransferDrive = Drive1->drive();
    try {
        Dir1->setDrive(Drive1->drive());
    } catch (const RuntimeError& e) {
        // A drive that is not ready: the lists stay as they were.
        Drive1->undoChange();
        reportListFailure(e);
        return;
    }
    // The path box shows the drive only after the directory list has followed it.
    txtdrivedir->setCellText(Drive1->drive());
}

void frmimportb::Dir1_Change()
{
    // The path box shows the directory before the file list is moved, so it keeps showing the
    // directory even when listing the files fails.
    txtdrivedir->setCellText(Dir1->path());
    try {
        File1->setPath(Dir1->path());
    } catch (const RuntimeError& e) {
        reportListFailure(e);
    }
}

void frmimportb::File1_Click()
{
    // Joins the directory and the file with a backslash: "C:\DATA" and "NAMES.CSV" give
    // "C:\DATA\NAMES.CSV".
    txtdrivedir->setCellText(File1->path() + u'\\' + File1->fileName());
}

void frmimportb::cmdget_Click()
{
    // Cleared first, so an empty path box or a failed read leaves no items from an earlier file.
    lstrecord->clear();
    const QString path = txtdrivedir->text();
    // With nothing chosen there is nothing to read; the message asks for a file name.
    if (path.isEmpty()) {
        platform::msgBox(importmsg::MissingFileName);
        return;
    }
    try {
        // Each line that listImportFile returns becomes one selectable row.
        ui::appendLines(lstrecord, listImportFile(path));
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

// Runs on each selection change and passes on the text of the first selected row. When nothing is
// selected, no destination is chosen.
void frmimportb::lstoutfile_Click()
{
    for (int row = 0; row < lstoutfile->count(); ++row) {
        if (lstoutfile->item(row)->isSelected()) {
            chooseImportDestination(state(), lstoutfile->item(row)->text());
            return;
        }
    }
}

void frmimportb::cmdimport_Click()
{
    // Held for the whole handler, the early returns included.
    const platform::BusyWork busy(busystep::ImportingBettorNames);
    // Cleared first, so a refused import shows an empty log beside its message.
    lstlog->clear();
    QStringList selected;
    // Collects the selected rows in list order, top to bottom, whatever order they were clicked
    // in.
    for (int row = 0; row < lstrecord->count(); ++row) {
        if (lstrecord->item(row)->isSelected()) selected.append(lstrecord->item(row)->text());
    }
    const BettorImport result = ImportBettorNames(state(), state(), selected);
    // NoDestination and Full end with a message box only. Stopped and Logged go on to the failure
    // report and the log.
    switch (result.outcome) {
    case BettorImport::Outcome::NoDestination:
        platform::msgBox(importmsg::NoDestination);
        return;
    case BettorImport::Outcome::Full:
        platform::msgBox(rostermsg::Full, platform::MsgButtons::OK, rostermsg::NameErrorTitle);
        return;
    case BettorImport::Outcome::Stopped:
    case BettorImport::Outcome::Logged:
        break;
    }
    // A save that did not write both files is reported before the log shows
    // what it kept.
    if (result.pairFailure) {
        FileErrorReport(*result.pairFailure);
    } else if (result.failure) {
        FileErrorReport(*result.failure);
    }
    // The log is shown whether the import was Stopped or Logged.
    ui::appendLines(lstlog, result.log);
}

void frmimportb::cmdreturn_Click()
{
    // Leaves the screen as it is; the next Form_Load clears the record list and sets the lists
    // again.
    ui::ScreenManager::show(ui::ScreenId::Setup);
}

}  // namespace qv
