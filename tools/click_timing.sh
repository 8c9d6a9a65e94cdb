#!/usr/bin/env bash
# Times the program's busiest clicks on a real display, from the click to
# its last paint, at the default event and at ten times its size
# (tests/display/click_timing_test.cpp, ctest label "timing"), with the
# program built for release in build-release. The figures go to standard
# output, one line each ("[ click timing ] <size> | <click> | <median> ms");
# run it on a quiet machine.
set -euo pipefail
source "$(dirname "$0")/setup.sh"
qv_install_missing
QV_BUILD="$QV_ROOT/build-release"
qv_fresh_generator "$QV_BUILD"
cmake -S "$QV_ROOT" -B "$QV_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$QV_BUILD" -j"$(nproc)" --target tests_display
# One desktop to a process, as under ctest.
for event in DefaultEvent TenTimesEvent; do
    "$QV_BUILD/tests/display/tests_display" --gtest_filter="ClickTiming.$event"
done
