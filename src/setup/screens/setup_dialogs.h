#pragma once
// The setup screen's questions and notes as message and input boxes, and
// its commands as its buttons run them: every message, and a failure as the
// file error report. Only dialogs and the report are added to the commands,
// so this stays within Qt Core and the plain logic.
#include "common/file_error.h"
#include "common/state.h"
#include "platform/busy.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "setup/go_to_menu.h"
#include "setup/setup_commands.h"
#include "setup/setup_questions.h"
#include "ui/busy_steps.h"
#include "ui/error_report.h"

namespace qv {

inline SetupQuestions setupDialogs()
{
    using platform::MsgAnswer;
    using platform::MsgButtons;
    return {
        [](const QString& text, const QString& title) {
            return platform::msgBox(text, MsgButtons::OKCancel, title) != MsgAnswer::Cancel;
        },
        [](const QString& text, const QString& title) {
            return platform::msgBox(text, MsgButtons::YesNo, title) != MsgAnswer::No;
        },
        [](const QString& prompt, const QString& title, const QString& offered) {
            return platform::inputBox(prompt, title, offered);
        },
        [](const QString& text) { platform::msgBox(text); },
    };
}

inline void showNote(const SetupNote& note)
{
    platform::msgBox(note.text, platform::MsgButtons::OK, note.title);
}

// A clearing command's message, or the report of its first failure under
// the context of its step.
inline void showClearing(const ClearingOutcome& outcome)
{
    if (outcome.failure)
        FileErrorReport(*outcome.failure);
    else if (outcome.note)
        showNote(*outcome.note);
}

inline void runClearAllBetFiles()
{
    const platform::BusyWork busy(busystep::ClearingAllBetFiles);
    showClearing(ClearAllBetFiles(state(), state(), setupDialogs()));
}
inline void runClearBettorsFile() { showClearing(ClearBettorsFile(state(), state(), setupDialogs())); }
inline void runClearAllHorseFiles() { showClearing(ClearAllHorseFiles(state(), state(), setupDialogs())); }

// A settings rewrite, its failure reported; false after one.
inline bool rewriteSettingsOrReport(InitReserved rule)
{
    try {
        rewriteSettings(state(), rule);
        return true;
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        return false;
    }
}

// "GO TO MENU" up to the menu: true when the menu may be shown. A failure
// is reported and followed by the hint.
inline bool runGoToMenu(const QString& pathBoxText)
{
    if (const std::optional<QString> problem = goToMenuRefusal(pathBoxText)) {
        platform::msgBox(*problem);
        return false;
    }
    try {
        GoToMenu(state(), state(), pathBoxText);
    } catch (const RuntimeError& e) {
        FileErrorReport(e);
        platform::msgBox(go_to_menu::HintText, platform::MsgButtons::OK, go_to_menu::HintTitle);
        return false;
    }
    return true;
}

}  // namespace qv
