#pragma once
// Test backend for message and input boxes: the test scripts the boxes it
// expects, in order, with the answer to give. A box that is not expected, or
// that differs from the script, fails the test and throws ScriptViolation, so
// a program that would ask again in a loop stops at once. A box shown while
// the program holds a lock file (platform::LockFile) fails the test too:
// every other computer would wait for the person to answer it.
#include <QString>
#include <QStringList>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs.h"

namespace qv::platform {

// Deliberately not a qv::RuntimeError: the program's error handlers must not
// swallow it.
class ScriptViolation : public std::exception {
public:
    explicit ScriptViolation(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

class ScriptedDialogs : public DialogsBackend {
public:
    // Installs itself as the dialogs backend; the destructor puts back the
    // one installed before and reports expectations that were never used.
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // A message box with this title, text and buttons, answered with answer.
    void expectMessage(const QString& title, const QString& text, MsgButtons buttons, MsgAnswer answer);
    // An input box with this title and prompt, answered with answer ("" = Cancel).
    // When expectedDefault is given, the box's default answer must match it.
    void expectInput(const QString& title, const QString& prompt, const QString& answer,
                     std::optional<QString> expectedDefault = std::nullopt);

    // Reports the expectations not used so far, and forgets them.
    void verifyDone();
    int remaining() const { return static_cast<int>(script_.size()); }
    // Where the last input box was asked to stand (nothing: where the
    // system puts it).
    std::optional<QPoint> lastInputPosition() const { return lastInputPosition_; }
    // Every box asked so far, one line each.
    QString log() const { return log_.join(QLatin1Char('\n')); }
    // Called with each box as it is shown, before it is answered: the test
    // looks at what stands while the program waits for a person.
    void watch(std::function<void(const QString& asked)> watcher) { watcher_ = std::move(watcher); }

    MsgAnswer message(const QString& title, const QString& text, MsgButtons buttons) override;
    QString input(const QString& title, const QString& prompt, const QString& defaultAnswer,
                  std::optional<QPoint> position) override;

private:
    struct Expected {
        bool isInput = false;
        QString title;
        QString text;  // message text or input prompt
        MsgButtons buttons = MsgButtons::OK;
        MsgAnswer answer = MsgAnswer::OK;
        QString inputAnswer;
        std::optional<QString> expectedDefault;
    };

    static QString describe(const Expected& e);
    [[noreturn]] void violation(const QString& asked, const QString& problem);
    void shown(const QString& asked);

    DialogsBackend* previous_ = nullptr;
    std::deque<Expected> script_;
    QStringList log_;
    std::optional<QPoint> lastInputPosition_;
    std::function<void(const QString&)> watcher_;
};

QString buttonsName(MsgButtons buttons);
QString answerName(MsgAnswer answer);

}  // namespace qv::platform
