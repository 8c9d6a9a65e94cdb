/*
 * Plays the dialogs backend from a script: expectMessage and expectInput queue the expected boxes,
 * and each message or input call logs the box, checks the lock-file count and calls the watcher,
 * then takes the front of the queue and compares it. An empty queue or a mismatch adds a gtest
 * failure and throws ScriptViolation; otherwise the scripted answer is appended to the box's log
 * line and returned. The destructor puts back the previous backend and reports any expectations
 * left unused.
 */
#include "platform/testing/scripted_dialogs.h"

#include <gtest/gtest.h>

#include "platform/lock_file.h"

namespace qv::platform {

QString buttonsName(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return QStringLiteral("OK");
    case MsgButtons::OKCancel: return QStringLiteral("OKCancel");
    case MsgButtons::YesNo: return QStringLiteral("YesNo");
    case MsgButtons::YesNoCancel: return QStringLiteral("YesNoCancel");
    }
    // Reached only for a value outside the four listed enumerators.
    return QStringLiteral("?");
}

QString answerName(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::OK: return QStringLiteral("OK");
    case MsgAnswer::Cancel: return QStringLiteral("Cancel");
    case MsgAnswer::Yes: return QStringLiteral("Yes");
    case MsgAnswer::No: return QStringLiteral("No");
    }
    return QStringLiteral("?");
}

namespace {
QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

QString describeMessage(const QString& title, const QString& text, MsgButtons buttons)
{
    return QStringLiteral("message %1 %2 [%3]").arg(quoted(title), quoted(text), buttonsName(buttons));
}

QString describeInput(const QString& title, const QString& prompt, const QString& defaultAnswer)
{
    return QStringLiteral("input %1 %2 default %3").arg(quoted(title), quoted(prompt), quoted(defaultAnswer));
}
}  // namespace

ScriptedDialogs::ScriptedDialogs() : previous_(dialogsBackend())
{
    setDialogsBackend(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    // Restored only while this is still the installed backend, so one installed later stays in
    // place.
    if (dialogsBackend() == this)
        setDialogsBackend(previous_);
    // A test that ends with boxes still scripted fails here, after the backend is put back.
    verifyDone();
}

void ScriptedDialogs::expectMessage(const QString& title, const QString& text, MsgButtons buttons,
                                    MsgAnswer answer)
{
    Expected e;
    e.title = title;
    e.text = text;
    e.buttons = buttons;
    e.answer = answer;
    script_.push_back(std::move(e));
}

void ScriptedDialogs::expectInput(const QString& title, const QString& prompt, const QString& answer,
                                  std::optional<QString> expectedDefault)
{
    Expected e;
    e.isInput = true;
    e.title = title;
    e.text = prompt;
    e.inputAnswer = answer;
    e.expectedDefault = std::move(expectedDefault);
    script_.push_back(std::move(e));
}

void ScriptedDialogs::verifyDone()
{
    if (script_.empty())
        return;
    QStringList unused;
    for (const auto& e : script_)
        unused << QStringLiteral("  ") + describe(e);
    // Each unused box is listed in the same form as an asked box, so it can be compared with the
    // log.
    ADD_FAILURE() << script_.size() << " scripted box(es) unused:\n" << unused.join(QLatin1Char('\n')).toStdString();
    script_.clear();
}

QString ScriptedDialogs::describe(const Expected& e)
{
    if (e.isInput)
        return describeInput(e.title, e.text, e.expectedDefault.value_or(QStringLiteral("(any)")));
    return describeMessage(e.title, e.text, e.buttons);
}

void ScriptedDialogs::violation(const QString& asked, const QString& problem)
{
    // The problem comes first and the box actually asked follows, so the failure reads expected
    // against actual.
    const QString msg = problem + QStringLiteral("\n  actual:   ") + asked;
    ADD_FAILURE() << msg.toStdString();
    // The failure is added before the throw, so the test fails even if something catches the
    // exception.
    throw ScriptViolation(msg.toStdString());
}

void ScriptedDialogs::shown(const QString& asked)
{
    // Logged before any check, so the log also shows a box that then breaks the script; the answer
    // is appended to this line later.
    log_ << asked;
    if (LockFile::heldCount() > 0)
        ADD_FAILURE() << "box shown while a lock file is held, so every other computer waits for it: "
                      << asked.toStdString();
    // The watcher runs before the script is consulted, so it sees the box even when it then
    // violates the script.
    if (watcher_)
        watcher_(asked);
}

MsgAnswer ScriptedDialogs::message(const QString& title, const QString& text, MsgButtons buttons)
{
    const QString asked = describeMessage(title, text, buttons);
    shown(asked);
    if (script_.empty())
        violation(asked, QStringLiteral("unexpected message box (script is empty)"));
    // Taken off the queue before the comparison, so a box that differs still uses up its script
    // entry.
    const Expected e = script_.front();
    script_.pop_front();
    // A scripted input box met by a message counts as a difference, just like a changed title,
    // text or buttons.
    if (e.isInput || e.title != title || e.text != text || e.buttons != buttons)
        violation(asked, QStringLiteral("message box differs from the script\n  expected: ") + describe(e));
    // Extends the line shown just pushed, e.g. message "T" "X" [YesNo] -> Yes.
    log_.back() += QStringLiteral(" -> ") + answerName(e.answer);
    return e.answer;
}

QString ScriptedDialogs::input(const QString& title, const QString& prompt, const QString& defaultAnswer,
                               std::optional<QPoint> position)
{
    // Stored before any check, so lastInputPosition reflects this box even when it breaks the
    // script.
    lastInputPosition_ = position;
    const QString asked = describeInput(title, prompt, defaultAnswer);
    shown(asked);
    if (script_.empty())
        violation(asked, QStringLiteral("unexpected input box (script is empty)"));
    const Expected e = script_.front();
    script_.pop_front();
    // The default is compared only when the script gave one.
    if (!e.isInput || e.title != title || e.text != prompt
        || (e.expectedDefault && *e.expectedDefault != defaultAnswer))
        violation(asked, QStringLiteral("input box differs from the script\n  expected: ") + describe(e));
    // Extends the logged line, e.g. input "T" "P" default "D" -> "abc".
    log_.back() += QStringLiteral(" -> ") + quoted(e.inputAnswer);
    return e.inputAnswer;
}

}  // namespace qv::platform
