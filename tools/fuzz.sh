#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and runs them.
#
#   tools/fuzz.sh              short run of each target (what test.sh does):
#                              the seeds, then a fixed number of new inputs;
#                              stops at the first finding
#   tools/fuzz.sh long [SECS]  each target for SECS seconds (default 600), all
#                              at once, going on after a finding; the corpus
#                              grows in <fuzz build>/corpus
#
# A crash, sanitizer report, stray exception, hang or broken promise is a
# finding: the run fails and the input is saved in fuzz/findings/<target>/.
# An input is a hang when it runs for QV_FUZZ_TIMEOUT seconds (120 by
# default): far beyond what any input takes, so that a slow or loaded machine
# gives the same verdict as an idle one.
#
# The short run is the same run every time on a machine: the fixed seed
# alone does not make it so, because the coverage that steers the fuzzer
# includes the sanitizer's cache of checked types, whose slots follow the
# addresses of the program, and Qt seeds its hashes at random. The short run
# fixes both (address layout not randomized where the system allows it), and
# does not read its corpus folder again while it runs.
#
# The targets' temporary drive is a folder in memory (/dev/shm, else the
# usual temporary folder), removed after the run.
# The fuzz build is $QV_BUILD-fuzz (build-fuzz/ by default).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

QV_FUZZ_BUILD="${QV_FUZZ_BUILD:-${QV_BUILD}-fuzz}"
QV_FUZZ_RUNS="${QV_FUZZ_RUNS:-4000}"
QV_FUZZ_TIMEOUT="${QV_FUZZ_TIMEOUT:-120}"

qv_fuzz_build() {
    qv_fresh_generator "$QV_FUZZ_BUILD"
    CC=clang CXX=clang++ cmake -S "$QV_ROOT" -B "$QV_FUZZ_BUILD" -G Ninja -DQV_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$QV_FUZZ_BUILD" -j"$(nproc)"
}

# qv_fuzz_run <short|long> <seconds>: every target at once; fails when one
# has a finding.
qv_fuzz_run() {
    local mode="$1" seconds="$2" t
    local -a targets pids
    read -r -a targets < <(tr ';' ' ' < "$QV_FUZZ_BUILD/fuzz-targets.txt")
    local logs="$QV_FUZZ_BUILD/logs" stamp="$QV_FUZZ_BUILD/run-started"
    mkdir -p "$logs"
    touch "$stamp"  # inputs saved by earlier runs are not this run's findings

    # The temporary drives (and the fork mode's work files) in memory.
    qv_fuzz_tmp=$(mktemp -d -p /dev/shm quintavel-fuzz.XXXXXX 2>/dev/null || mktemp -d -t quintavel-fuzz.XXXXXX)
    trap 'rm -rf "$qv_fuzz_tmp"' EXIT
    local -a run=(env QV_FUZZ_TMPDIR="$qv_fuzz_tmp" TMPDIR="$qv_fuzz_tmp")
    if [ "$mode" = short ]; then
        run+=(QT_HASH_SEED=0)
        if setarch "$(uname -m)" -R true 2>/dev/null; then
            run+=(setarch "$(uname -m)" -R)
        else
            echo "fuzz: address layout randomized (setarch -R refused); the short run may try other inputs each time"
        fi
    fi

    for t in "${targets[@]}"; do
        local corpus="$QV_FUZZ_BUILD/corpus/$t" findings="$QV_ROOT/fuzz/findings/$t"
        local -a how=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds")
        if [ "$mode" = short ]; then
            # The short run starts from the seeds alone, every time.
            corpus="$QV_FUZZ_BUILD/short-corpus/$t"
            rm -rf "$corpus"
            how=(-runs="$QV_FUZZ_RUNS" -seed=1 -reload=0)
        fi
        mkdir -p "$corpus" "$findings"
        "${run[@]}" "$QV_FUZZ_BUILD/fuzz/fuzz_$t" "${how[@]}" -timeout="$QV_FUZZ_TIMEOUT" \
            -report_slow_units="$QV_FUZZ_TIMEOUT" -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$findings/" "$corpus" "$QV_ROOT/fuzz/corpus/$t" >"$logs/$t.log" 2>&1 &
        pids+=($!)
    done
    local failed=0 i
    for i in "${!targets[@]}"; do
        t="${targets[$i]}"
        local log="$logs/$t.log" findings="$QV_ROOT/fuzz/findings/$t" rc=0 last runs secs rate found
        wait "${pids[$i]}" || rc=$?
        # The last status line: "#4000 DONE ... exec/s: 160 ..." of a short
        # run, "#2945: ... time: 67s ..." of the fork mode.
        last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
        runs=$(grep -oE '^#[0-9]+' <<<"$last" | tr -d '#' || true)
        secs=$(grep -oE 'time: [0-9]+s' <<<"$last" | grep -oE '[0-9]+' || true)
        if [ -n "$runs" ] && [ -n "$secs" ] && [ "$secs" -gt 0 ]; then
            rate=$((runs / secs))
        else
            rate=$(grep -oE 'exec/s: [0-9]+' <<<"$last" | grep -oE '[0-9]+$' || true)
        fi
        runs="${runs:-?} inputs (${rate:-?}/s)"
        found=$(find "$findings" -type f -newer "$stamp" | wc -l)
        if [ "$rc" -eq 0 ] && [ "$found" -eq 0 ]; then
            echo "fuzz_$t: $runs, no finding"
            rmdir "$findings" 2>/dev/null || true
        else
            failed=1
            echo "fuzz_$t: $runs, FINDING: $found new input(s) in fuzz/findings/$t/, log $log"
            grep -hE 'runtime error|ERROR: ([A-Za-z]+Sanitizer|libFuzzer)|FINDING|terminate called|what\(\)' "$log" |
                sed -E 's/0x[0-9a-f]+/0x.../g' | sort | uniq -c | head -n 20 || true
            [ "$mode" = long ] || tail -n 40 "$log"
        fi
    done
    rmdir "$QV_ROOT/fuzz/findings" 2>/dev/null || true
    return "$failed"
}

if ! command -v clang++ >/dev/null; then
    echo "clang++ not found: fuzz targets not built"
    exit 0
fi
qv_fuzz_build
case "${1:-short}" in
    short) qv_fuzz_run short 0 ;;
    long) qv_fuzz_run long "${2:-600}" ;;
    *) echo "usage: $0 [short | long [seconds]]" >&2; exit 2 ;;
esac
