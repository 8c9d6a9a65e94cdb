#!/usr/bin/env bash
# Installs what is missing, builds and runs every test (offscreen), then
# builds the fuzz targets and gives each a short run.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qv_install_missing
qv_build
export QT_QPA_PLATFORM=offscreen
(cd "$QV_BUILD" && ctest --output-on-failure -j"$(nproc)" --timeout 300)
"$QV_ROOT/tools/fuzz.sh"
