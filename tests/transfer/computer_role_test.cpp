/*
 * Tests DecideComputerRole against each starting pair of role flags. The answer callback must be
 * called only when both flags are "no". A Yes makes the computer the main one, and a No makes it a
 * satellite. A satellite flag that is already set gets the main flag set beside it.
 */
#include "transfer/computer_role.h"

#include <gtest/gtest.h>

#include "common/field_value.h"
#include "common/state.h"

namespace qv {
namespace {

FieldValue text(const char* t) { return FieldValue::text(QString::fromLatin1(t)); }

// Leaving the multiple-computer steps: the question is put only when no
// transfer set a role, and its answer decides the flags.
TEST(ComputerRole, TheQuestionIsPutOnlyWhenNoTransferSetTheRole)
{
    struct Case {
        const char* name;
        const char* main;
        const char* satellite;
        bool answer;  // Yes = main computer
        bool asked;
        const char* mainAfter;
        const char* satelliteAfter;
    };
    // For "no"/"yes" nothing is asked and the flags become "yes"/"yes". For "no"/"no" the answer
    // decides which flag becomes "yes".
    const Case cases[] = {
        {"neither set, Yes", "no", "no", true, true, "yes", "no"},
        {"neither set, No", "no", "no", false, true, "no", "yes"},
        {"main set by a transfer", "yes", "no", false, false, "yes", "no"},
        {"satellite set by a transfer: main taken, satellite kept", "no", "yes", false, false, "yes", "yes"},
    };
    ProgramState& s = state();
    // The two flags live in the shared program state, so they are saved here and put back after
    // the loop for the tests that follow.
    const FieldValue mainBefore = s.MainComputerMode;
    const FieldValue satelliteBefore = s.SatelliteComputerMode;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.MainComputerMode = text(c.main);
        s.SatelliteComputerMode = text(c.satellite);
        bool asked = false;
        // The callback records that it was called and returns the case's answer, so any unexpected
        // question shows up as asked.
        DecideComputerRole(s, [&] {
            asked = true;
            return c.answer;
        });
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(s.MainComputerMode.toText(), QString::fromLatin1(c.mainAfter));
        EXPECT_EQ(s.SatelliteComputerMode.toText(), QString::fromLatin1(c.satelliteAfter));
    }
    s.MainComputerMode = mainBefore;
    s.SatelliteComputerMode = satelliteBefore;
}

}  // namespace
}  // namespace qv
