#!/usr/bin/env bash
# Installs what is missing, builds and starts Quintavel.
set -euo pipefail
source "$(dirname "$0")/tools/setup.sh"
qv_install_missing
qv_build
exec "$QV_BUILD/src/quintavel" "$@"
