#pragma once
// The two race-file maintenance commands of the main menu as its buttons run
// them: their questions and notes as message boxes, a failure as the file
// error report. Only dialogs and the report are added to the commands, so
// this stays within Qt Core and the plain logic.
#include "common/file_error.h"
#include "common/state.h"
#include "maintenance/clear_race.h"
#include "maintenance/maintenance_questions.h"
#include "maintenance/restore_backups.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "ui/error_report.h"

namespace qv {

inline MaintenanceQuestions maintenanceDialogs()
{
    return {
        [](const QString& text, const QString& title) {
            return platform::msgBox(text, platform::MsgButtons::YesNo, title) == platform::MsgAnswer::Yes;
        },
        [](const QString& text, const QString& title) { platform::msgBox(text, platform::MsgButtons::OK, title); },
    };
}

// "Use Backup Files".
inline void runUseBackupFiles()
{
    try {
        UseBackupFiles(state(), maintenanceDialogs());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
    }
}

// "Clear/Refund RaceN Bets".
inline void runClearAndRefundRace()
{
    try {
        ClearAndRefundRace(state(), state(), state(), maintenanceDialogs());
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        endRefundPrinting(state());
    }
}

}  // namespace qv
