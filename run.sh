#!/usr/bin/env bash
# Installs what is missing, builds the program (not its tests) and starts it.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qv_install_missing
qv_build quintavel
exec "$QV_BUILD/src/quintavel" "$@"
