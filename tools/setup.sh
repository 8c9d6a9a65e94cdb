#!/usr/bin/env bash
# Installs what the build needs (when missing) and builds Quintavel.
# Sourced by run.sh and test.sh; works as root or as a user with sudo.
set -euo pipefail

QV_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QV_BUILD="${QV_BUILD:-$QV_ROOT/build}"

# The fuzz targets need clang, libclang-rt-14-dev (libFuzzer and the
# sanitizers) and llvm-14 (llvm-symbolizer, for source lines in reports).
# The program's X11 colormap fix builds against libxcb. The real-display
# tests need an X server (xvfb), a window manager (openbox), a session bus
# (dbus) with the accessibility bus and registry (at-spi2-core), and Xlib,
# XTest, X DAMAGE, Xft and libatspi to build against.
qv_packages=(g++ cmake make ninja-build pkg-config qt6-base-dev libgl1-mesa-dev libxcb1-dev libgtest-dev libgmock-dev
             libbenchmark-dev fonts-liberation clang libclang-rt-14-dev llvm-14
             xvfb openbox dbus at-spi2-core libx11-dev libxtst-dev libxdamage-dev libxft-dev libatspi2.0-dev)

qv_install_missing() {
    local missing=()
    for p in "${qv_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# A build folder that another generator made is configured afresh.
qv_fresh_generator() {
    local cache="$1/CMakeCache.txt"
    if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
        rm -rf "$cache" "$1/CMakeFiles"
    fi
}

# Configures the build folder and builds the given targets (all when none).
qv_build() {
    qv_fresh_generator "$QV_BUILD"
    cmake -S "$QV_ROOT" -B "$QV_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    local targets=()
    for t in "$@"; do targets+=(--target "$t"); done
    cmake --build "$QV_BUILD" -j"$(nproc)" "${targets[@]}"
}
