/*
 * Shows each payoff stage message in turn with an OK button; an empty title goes as none, so the
 * box shows the program's title.
 */
#include "payoffs/screens/payoff_messages.h"

#include <optional>

#include "platform/dialogs.h"

namespace qv {

void showPayoffMessages(const std::vector<PayoffMessage>& messages)
{
    for (const PayoffMessage& m : messages) {
        platform::msgBox(m.text, platform::MsgButtons::OK,
                         m.title.isEmpty() ? std::nullopt : std::optional<QString>(m.title));
    }
}

}  // namespace qv
