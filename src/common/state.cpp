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

bool bettorPicked(const FieldValue& selected)
{
    return !selected.isEmpty() && !selected.toText().isEmpty();
}

void resetState()
{
    holder() = std::make_unique<ProgramState>();
    setFileContext(QString());
}

void ProgramState::sizeRefundTables()
{
    const int bets = toIndex(MaxBets.toNumber());
    RefundRows.resize(bets, 5);
    RefundTypes.resize(bets);
}

void ProgramState::sizeCapacityTables()
{
    sizeBetTables();
    sizeBettorTables();
}

void ProgramState::sizeBetTables()
{
    BetTable.resize(toIndex(MaxBets.toNumber()), 4);
    sizeRefundTables();
}

void ProgramState::sizeBettorTables()
{
    const int bettors = toIndex(MaxBettors.toNumber());
    BettorTable.resize(bettors, 2);
    WinningTickets.resize(bettors, 7);
    SortedBettors.resize(bettors, 6);
    PayoffList.resize(bettors, 3);
    ImportedBettors.resize(bettors, 2);
    BettorNumberMap.resize(bettors, 2);
}

}  // namespace qv
