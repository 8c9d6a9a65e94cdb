#pragma once
// Run-time errors of the program. Every failure that a handler may report
// carries one of the old run-time error numbers and its text.
#include <QString>
#include <exception>
#include <string>

namespace qv {

namespace err {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIOError = 57;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int DeviceUnavailable = 68;
constexpr int PermissionDenied = 70;
constexpr int DiskNotReady = 71;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
}  // namespace err

// The platform's text for an error number ("File not found" for 53).
QString errorText(int number);

// A failure with its error number and the context it was met in: the file
// or step that failed (see file_context.h), which titles its report.
class RuntimeError : public std::exception {
public:
    // Raised with none: a failure of the program's own steps (an index
    // outside a table, an overflow, a printer fault). The step that knows its
    // title gives it one; otherwise the error report titles it with the text
    // the last step left as the file context.
    explicit RuntimeError(int number);
    RuntimeError(int number, QString context);
    int number() const { return number_; }
    QString text() const { return errorText(number_); }
    const QString& context() const { return context_; }
    // Names the step a failure is reported under, for a step whose failures
    // all carry its own title whatever file beneath it failed.
    void setContext(const QString& context) { context_ = context; }
    // The same failure under the title of the step that reports it.
    RuntimeError withContext(const QString& context) const
    {
        RuntimeError e = *this;
        e.setContext(context);
        return e;
    }
    // What the failure left that its report must tell besides the error
    // ("Bets Race1 may now end in a part record"); empty for most failures.
    const QString& note() const { return note_; }
    RuntimeError withNote(const QString& note) const
    {
        RuntimeError e = *this;
        e.note_ = note;
        return e;
    }
    // A failure met once the change was made: a file replaced or deleted
    // whose folder could not be synced. The change stands, but may not be
    // on the disk (the note says so); the step has not changed nothing.
    bool changeMade() const { return changeMade_; }
    RuntimeError withChangeMade() const
    {
        RuntimeError e = *this;
        e.changeMade_ = true;
        return e;
    }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    int number_;
    QString context_;
    QString note_;
    bool changeMade_ = false;
    std::string what_;
};

}  // namespace qv
