#pragma once
// Stands in for a screen that is not built yet: says so and offers the way
// back.
#include <QString>
#include <functional>

#include "ui/screen.h"

namespace qv::ui {

class PlaceholderScreen : public Screen {
    Q_OBJECT

public:
    // title names the missing screen; back is run by the "Return" button
    // (object name "cmdreturn").
    PlaceholderScreen(const QString& title, std::function<void()> back);

    void cmdreturn_Click();

private:
    std::function<void()> back_;
};

}  // namespace qv::ui
