/*
 * Builds the exotic summary window as a list above a centred PRINT button, fills the list from
 * LoadExoticSummary when the screen loads, and prints the listed lines. A load failure, whether
 * carried in the summary's status or thrown as a RuntimeError, goes to FileErrorReport, and no
 * lines are appended. Printing reads back whatever the list holds at that moment.
 */
#include "exotics/screens/frmsummmulti.h"

#include <QFont>
#include <QPushButton>

#include "common/file_error.h"
#include "common/state.h"
#include "exotics/exotic_summary.h"
#include "platform/errors.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/line_list.h"
#include "ui/print_copies.h"

namespace qv {

namespace {
constexpr QSize WindowSize{480, 360};
}  // namespace

frmsummmulti::frmsummmulti() : ui::Screen(WindowSize)
{
    setWindowTitle(exotic_summary::Caption);
    lstsumm = new QListWidget(this);
    lstsumm->setObjectName(QStringLiteral("lstsumm"));
    // A 10-pixel margin on each side and 70 pixels kept free at the bottom for the button: the
    // list is 460 by 290 in the 480 by 360 window.
    lstsumm->setGeometry(10, 10, WindowSize.width() - 20, WindowSize.height() - 70);
    QFont times(QStringLiteral("Times New Roman"));
    times.setStyleHint(QFont::Serif);
    times.setPointSize(10);
    lstsumm->setFont(times);
    // No caption titles the list: it is announced by the window's title.
    ui::nameFor(lstsumm, exotic_summary::Caption);
    // Centred under the list: x = 240 - 60 = 180, and y = 360 - 50 = 310, so the 40-pixel-high
    // button ends 10 pixels above the window's bottom edge.
    QPushButton* cmdprint = ui::makeButton(this, QStringLiteral("cmdprint"), QStringLiteral("PRINT"),
                                           QRect(WindowSize.width() / 2 - 60, WindowSize.height() - 50, 120, 40));
    ui::onClick(cmdprint, this, &frmsummmulti::cmdprint_Click);
}

void frmsummmulti::Form_Load()
{
    ui::guarded([&] {
        try {
            const ExoticSummary summary = LoadExoticSummary(state());
            if (summary.status.isFailed()) {
                FileErrorReport(summary.status.failure());
                return;
            }
            ui::appendLines(lstsumm, summary.lines);
        } catch (const RuntimeError& e) {
            FileErrorReport(e);
        }
    });
}

QStringList frmsummmulti::lines() const
{
    QStringList texts;
    for (int i = 0; i < lstsumm->count(); ++i) texts << lstsumm->item(i)->text();
    return texts;
}

void frmsummmulti::cmdprint_Click()
{
    const int copies = askCopiesUnlimited(exotic_summary::CopiesPrompt, exotic_summary::PrintTitle);
    // A count of 0 ends the print before anything is read or printed.
    if (copies == 0) return;
    // The texts are copied once, before printCopies runs, so every call of the print lambda prints
    // the same lines.
    const QStringList printed = lines();
    printCopies(exotic_summary::PrintTitle, copies, [&] { printExoticSummary(printed); });
}

}  // namespace qv
