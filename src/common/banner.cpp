#include "common/banner.h"

#include "common/state.h"

namespace qv {

QString currentRaceSuffix()
{
    const ProgramState& s = state();
    return s.RaceSuffix(s.currentRace());
}

QString bannerText()
{
    return state().Banner.toText() + currentRaceSuffix();
}

}  // namespace qv
