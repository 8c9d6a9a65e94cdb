#include "common/state.h"

#include <memory>

#include "platform/file_context.h"

namespace qv {

namespace {
std::unique_ptr<ProgramState>& holder()
{
    static std::unique_ptr<ProgramState> s = std::make_unique<ProgramState>();
    return s;
}
}  // namespace

ProgramState& state() { return *holder(); }

void resetState()
{
    holder() = std::make_unique<ProgramState>();
    // The text the last step left goes too: a run starts with none, which
    // titles a failure raised with none before any step.
    setFileContext(QString());
}

void ProgramState::sizeRefundTables() { qv::sizeRefundTables(*this, *this); }

void ProgramState::sizeCapacityTables()
{
    sizeBetTables();
    sizeBettorTables();
}

void ProgramState::sizeBetTables() { qv::sizeBetTables(*this, *this); }

void ProgramState::sizeBettorTables() { qv::sizeBettorTables(*this, *this, *this); }

}  // namespace qv
