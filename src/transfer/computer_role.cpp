#include "transfer/computer_role.h"

#include "common/field_value.h"
#include "common/state.h"

namespace qv {

namespace {

const FieldValue Yes = FieldValue::text(QStringLiteral("yes"));
const FieldValue No = FieldValue::text(QStringLiteral("no"));

}  // namespace

void StartComputerRoleVisit()
{
    ProgramState& s = state();
    s.MainComputerMode = No;
    s.SatelliteComputerMode = No;
}

void DecideComputerRole(const std::function<bool()>& isMain)
{
    ProgramState& s = state();
    const bool unset =
        textEquals(s.MainComputerMode, QStringLiteral("no")) && textEquals(s.SatelliteComputerMode, QStringLiteral("no"));
    if (unset && !isMain()) {
        s.SatelliteComputerMode = Yes;
        s.MainComputerMode = No;
        return;
    }
    s.MainComputerMode = Yes;
}

void SetSingleComputerMode()
{
    StartComputerRoleVisit();
}

}  // namespace qv
