#include "ui/placeholder.h"

#include "ui/controls.h"
#include "ui/guard.h"

namespace qv::ui {

PlaceholderScreen::PlaceholderScreen(const QString& title, std::function<void()> back)
    : back_(std::move(back))
{
    setWindowTitle(title);
    QLabel* label = makeLabel(this, QStringLiteral("lblplaceholder"), title + QStringLiteral(" is not built yet"),
                              QRect(312, 300, 400, 40));
    label->setAlignment(Qt::AlignCenter);
    // A long title goes on to a second line rather than being cut.
    label->setWordWrap(true);
    QPushButton* ret = makeButton(this, QStringLiteral("cmdreturn"), QStringLiteral("Return"), QRect(437, 380, 150, 40));
    onClick(ret, this, &PlaceholderScreen::cmdreturn_Click);
}

void PlaceholderScreen::cmdreturn_Click()
{
    if (back_) back_();
}

}  // namespace qv::ui
