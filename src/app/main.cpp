// Quintavel: the betting pool of a horse-racing event.
#include <QApplication>

#include "app/screen_registry.h"
#include "common/file_error.h"
#include "common/file_names.h"
#include "common/state.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/gui/end_signals.h"
#include "platform/gui/real_busy.h"
#include "platform/gui/real_dialogs.h"
#include "platform/gui/real_printer.h"
#include "platform/gui/real_screen.h"
#include "platform/printer.h"
#include "ui/accessibility.h"
#include "ui/error_report.h"
#include "ui/guard.h"
#include "ui/screen_manager.h"

namespace {

// Printouts become PDF files beside the settings file when no printer is
// installed; before the settings drive is known, or when it is no drive
// any more, drive C's folder is used.
QString printoutsFolder()
{
    const QString folder = qv::printoutsFolderPath(qv::state());
    const QString drive = qv::state().InitDrive;
    if (!drive.isEmpty() && qv::platform::Drives::isDrive(drive.at(0))) return folder;
    return QStringLiteral("C:") + folder.mid(drive.size());
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(qv::platform::programTitle());
    // The program's accessible forms, before any window is made: a control
    // keeps the form it was first presented by.
    qv::ui::installAccessibility();

    qv::platform::RealDialogs dialogs;
    qv::platform::setDialogsBackend(&dialogs);
    qv::platform::RealBusy busy;
    qv::platform::setBusyBackend(&busy);
    qv::platform::RealPrinter printer(printoutsFolder);
    qv::platform::setPrinterBackend(&printer);
    qv::platform::installRealScreen();
    qv::ui::setErrorReporter([](const qv::RuntimeError& e) { qv::FileErrorReport(e); });

    // A logout, a shutdown or Ctrl+C closes the program as its own exit
    // does: the screen in use leaves as it does on the way out (the roster
    // saves its bettors).
    qv::platform::EndSignals endSignals([] { qv::ui::ScreenManager::exitWhenNoHandler(); },
                                        [] { qv::ui::ScreenManager::endNow(); });

    qv::registerAllScreens();
    // The program starts on the setup screen, whose load asks its questions
    // as a handler does.
    qv::ui::guarded([] { qv::ui::ScreenManager::show(qv::ui::ScreenId::Setup); });

    // Closed before it got going (asked to end while its first questions
    // were open), it has nothing to run.
    const int rc = qv::ui::ScreenManager::current() ? app.exec() : 0;
    qv::platform::Printer::flushAtExit();
    qv::ui::ScreenManager::unloadAll();
    qv::platform::setPrinterBackend(nullptr);
    qv::platform::setBusyBackend(nullptr);
    qv::platform::setDialogsBackend(nullptr);
    return rc;
}
