#pragma once
// The questions a maintenance command asks in the middle of its steps and
// the notes it gives between them. The screen that runs the command answers
// and shows them, in the order the command asks.
#include <QString>
#include <functional>

namespace qv {

struct MaintenanceQuestions {
    // A Yes/No question under a title: true for Yes.
    std::function<bool(const QString& text, const QString& title)> yes;
    // An OK note under a title.
    std::function<void(const QString& text, const QString& title)> note;
};

}  // namespace qv
