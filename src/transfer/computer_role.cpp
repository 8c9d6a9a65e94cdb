/*
 * Sets the two role flags to the text values "yes" and "no": a visit of the screen clears both,
 * leaving it decides between main and satellite, and single-computer mode clears both again.
 */
#include "transfer/computer_role.h"

#include "common/field_value.h"

namespace qv {

namespace {

const FieldValue Yes = FieldValue::text(QStringLiteral("yes"));
const FieldValue No = FieldValue::text(QStringLiteral("no"));

}  // namespace

void StartComputerRoleVisit(EventSettings& event)
{
    event.MainComputerMode = No;
    event.SatelliteComputerMode = No;
}

void DecideComputerRole(EventSettings& event, const std::function<bool()>& isMain)
{
    // isMain is called only while both flags hold "no"; after a transfer has set either flag,
    // leaving simply sets the main flag to "yes".
    const bool unset = textEquals(event.MainComputerMode, QStringLiteral("no")) &&
                       textEquals(event.SatelliteComputerMode, QStringLiteral("no"));
    if (unset && !isMain()) {
        event.SatelliteComputerMode = Yes;
        event.MainComputerMode = No;
        return;
    }
    event.MainComputerMode = Yes;
}

void SetSingleComputerMode(EventSettings& event)
{
    StartComputerRoleVisit(event);
}

}  // namespace qv
