/*
 * Helpers for tests that work on program values. sameValue accepts two values only when their
 * kinds match and their contents are equal, and otherwise fails with both sides shown as kind and
 * content. visitRace fills the race suffixes in the program-wide state and sets the banner and the
 * current race.
 */
#include "support/values.h"

#include <string>

#include "common/file_names.h"
#include "common/state.h"

namespace qv::test {

::testing::AssertionResult sameValue(const FieldValue& actual, const FieldValue& expected)
{
    // Contents are compared only after the kinds agree, so a number 1 and the text "1" always fall
    // through to the failure.
    if (actual.kind() == expected.kind()) {
        if (actual.isEmpty()) return ::testing::AssertionSuccess();
        if (actual.isNumber() && actual.rawNumber() == expected.rawNumber()) return ::testing::AssertionSuccess();
        if (actual.isText() && actual.rawText() == expected.rawText()) return ::testing::AssertionSuccess();
    }
    // Each side is written as "empty", "number N" or quoted text, so the failure message shows
    // which kind each side has.
    auto show = [](const FieldValue& v) -> std::string {
        if (v.isEmpty()) return "empty";
        if (v.isNumber()) return "number " + std::to_string(v.rawNumber());
        return "text \"" + v.rawText().toStdString() + "\"";
    };
    return ::testing::AssertionFailure() << "got " << show(actual) << ", expected " << show(expected);
}

void visitRace(int race, const QString& banner)
{
    ProgramState& s = state();
    for (int k = 1; k <= RaceCount; ++k) s.RaceSuffix(k) = raceSuffix(k);
    s.Banner = FieldValue::text(banner);
    s.CurrentRace = FieldValue::number(race);
}

}  // namespace qv::test
