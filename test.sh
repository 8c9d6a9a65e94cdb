#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (offscreen).
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qv_install_missing
qv_build
export QT_QPA_PLATFORM=offscreen
cd "$QV_BUILD"
ctest --output-on-failure -j"$(nproc)" --timeout 300
