#!/usr/bin/env bash
# Installs what is missing, builds everything, gives each fuzz target a
# short run (built with clang), then runs every test (offscreen); the test
# summary closes the output.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qv_install_missing
qv_build
"$QV_ROOT/tools/fuzz.sh"
export QT_QPA_PLATFORM=offscreen
cd "$QV_BUILD"
ctest --output-on-failure -j"$(nproc)" --timeout 300
