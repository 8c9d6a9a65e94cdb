/*
 * Keeps one map, shared by the whole program, from command id to function. Registering replaces an
 * entry, or erases it when the function is empty; running looks the id up and calls a copy of the
 * function.
 */
#include "ui/commands.h"

#include <map>
#include <stdexcept>
#include <string>

namespace qv::ui {

namespace {

std::map<CommandId, std::function<bool()>>& commands()
{
    // A function-local static, so the map exists on first use whatever order the statics of other
    // files are built in.
    static std::map<CommandId, std::function<bool()>> registered;
    return registered;
}

}  // namespace

void registerCommand(CommandId id, std::function<bool()> run)
{
    if (run)
        commands()[id] = std::move(run);
    else
        commands().erase(id);
}

bool isRegistered(CommandId id)
{
    return commands().count(id) != 0;
}

bool runCommand(CommandId id)
{
    const auto found = commands().find(id);
    if (found == commands().end())
        throw std::logic_error("no command registered under id " + std::to_string(static_cast<int>(id)));
    // A copy: the command may register commands itself.
    const std::function<bool()> run = found->second;
    return run();
}

}  // namespace qv::ui
