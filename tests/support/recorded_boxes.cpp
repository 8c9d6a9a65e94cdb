/*
 * Installs itself as the dialogs backend for its lifetime, records every message box as "title:
 * text" and answers it as someone going ahead would. reportedErrors later scans those records for
 * the report text of each of a fixed set of error numbers.
 */
#include "support/recorded_boxes.h"

#include <gtest/gtest.h>

#include "common/file_error.h"
#include "platform/errors.h"

namespace qv::test {

using platform::MsgAnswer;
using platform::MsgButtons;

// The backend in place before is kept so the destructor can restore it; nested instances must
// therefore end in reverse order.
RecordedBoxes::RecordedBoxes() : previous_(platform::dialogsBackend())
{
    platform::setDialogsBackend(this);
}

RecordedBoxes::~RecordedBoxes()
{
    platform::setDialogsBackend(previous_);
}

QSet<int> RecordedBoxes::reportedErrors() const
{
    QSet<int> found;
    // A number is found once however many boxes hold its report, and trimming keeps the report's
    // outer spaces from blocking a match.
    for (const int number : {5, 6, 7, 9, 13, 52, 53, 55, 57, 61, 62, 68, 70, 71, 75, 76}) {
        const QString report = fileErrorText(RuntimeError(number)).trimmed();
        for (const QString& box : shown_) {
            if (box.contains(report)) found.insert(number);
        }
    }
    return found;
}

MsgAnswer RecordedBoxes::message(const QString& title, const QString& text, MsgButtons buttons)
{
    shown_ << title + QStringLiteral(": ") + text;
    switch (buttons) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel: return MsgAnswer::OK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    }
    return MsgAnswer::OK;
}

QString RecordedBoxes::input(const QString& title, const QString& prompt, const QString&, std::optional<QPoint>)
{
    ADD_FAILURE() << "an input box was not expected: " << title.toStdString() << ": " << prompt.toStdString();
    return QString();
}

}  // namespace qv::test
