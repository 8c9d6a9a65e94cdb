#pragma once
// Message and input boxes shown on the screen.
#include "platform/dialogs.h"

namespace qv::platform {

class RealDialogs : public DialogsBackend {
public:
    MsgAnswer message(const QString& title, const QString& text, MsgButtons buttons) override;
    QString input(const QString& title, const QString& prompt, const QString& defaultAnswer,
                  std::optional<QPoint> position) override;
};

}  // namespace qv::platform
