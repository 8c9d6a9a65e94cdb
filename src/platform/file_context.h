#pragma once
// The file or step in progress, named by the program's own texts ("Bets
// input", "Horses output"). The file layer keeps it: a file call given a
// context makes it the file context, and a failed file call carries the
// file context as its title (RuntimeError::context), so its report shows the
// step that failed even when later steps have moved on. A failure raised
// with none (an index outside a table, an overflow, a printer fault) is
// titled by the error report with the text the last step left here. Logic
// hands its titles on as values and never reads it (FileContextMark keeps it
// only to put it back).
#include <QString>
#include <exception>
#include <utility>

#include "platform/errors.h"

namespace qv {

const QString& fileContext();
void setFileContext(const QString& context);

// The file context as a command found it, taken up again once the command's
// steps, whose contexts only titled their own failures, have all succeeded:
// a later step that reports under the text the last step left (a file call
// given no context, a failure raised with none) then finds the command's.
class FileContextMark {
public:
    FileContextMark() : context_(fileContext()) {}
    void resume() const { setFileContext(context_); }

private:
    QString context_;
};

// Passes a caught failure on (from inside its catch block) with the file
// context naming its step again, after a step that tried to put things back
// moved the context on: a failing file call leaves the context so, and a
// later report under the text the last step left (one that shows the
// failure in a box of its own sets none) must find the step that failed.
[[noreturn]] inline void passOn(const RuntimeError& failure)
{
    setFileContext(failure.context());
    std::rethrow_exception(std::current_exception());
}

// Raises a failure with the file context naming its step, as a failing file
// call leaves it (see passOn).
template <typename Failure>
[[noreturn]] void raise(const Failure& failure)
{
    setFileContext(failure.context());
    throw failure;
}

// Runs a step whose title is `context` without making it the file context:
// the reading of a file already open under its context (InputFile::context).
// A failure raised with none met in it (an item past the end, a text where
// a number belongs, a row beyond a table) takes that title; one that names
// its own step keeps it.
template <typename Step>
decltype(auto) titledWith(const QString& context, Step&& step)
{
    try {
        return std::forward<Step>(step)();
    } catch (RuntimeError& e) {
        if (e.context().isEmpty()) e.setContext(context);
        throw;
    }
}

// Runs a step under its own title: the file context names it while the step
// runs, and a failure leaving it carries that title whatever file or step
// beneath it failed.
template <typename Step>
decltype(auto) underContext(const QString& context, Step&& step)
{
    setFileContext(context);
    try {
        return std::forward<Step>(step)();
    } catch (RuntimeError& e) {
        e.setContext(context);
        setFileContext(context);
        throw;
    }
}

}  // namespace qv
