#pragma once
// Test helpers for program values.
#include <gtest/gtest.h>

#include "common/field_value.h"

namespace qv::test {

// Same kind and same value (a number 1 is not the text "1").
::testing::AssertionResult sameValue(const FieldValue& actual, const FieldValue& expected);

// The program-wide state as the setup load leaves it for a race: race
// suffixes filled, the banner and the current race set.
void visitRace(int race, const QString& banner = QStringLiteral("Kentucky Derby"));

}  // namespace qv::test
