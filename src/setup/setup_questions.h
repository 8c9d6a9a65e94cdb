#pragma once
// The questions the setup screen's load and commands ask in the middle of
// their steps, and the notes they give. The screen answers and shows them,
// in the order the steps ask.
#include <QString>
#include <functional>

namespace qv {

struct SetupQuestions {
    // An OK/Cancel question under a title: false for Cancel.
    std::function<bool(const QString& text, const QString& title)> okCancel;
    // A Yes/No question under a title: false for No.
    std::function<bool(const QString& text, const QString& title)> yesNo;
    // An input box under a title, offering an answer; the answer given.
    std::function<QString(const QString& prompt, const QString& title, const QString& offered)> input;
    // An OK note under the program's own title.
    std::function<void(const QString& text)> note;
};

// A message that is not a failure, for the screen to show under its title.
struct SetupNote {
    QString text;
    QString title;
};

}  // namespace qv
