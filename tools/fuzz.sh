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
# The fuzz build is $QV_BUILD-fuzz (build-fuzz/ by default).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

QV_FUZZ_BUILD="${QV_FUZZ_BUILD:-${QV_BUILD}-fuzz}"
QV_FUZZ_RUNS="${QV_FUZZ_RUNS:-4000}"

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
    for t in "${targets[@]}"; do
        local corpus="$QV_FUZZ_BUILD/corpus/$t" findings="$QV_ROOT/fuzz/findings/$t"
        local -a how=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds")
        if [ "$mode" = short ]; then
            # The short run starts from the seeds alone, every time.
            corpus="$QV_FUZZ_BUILD/short-corpus/$t"
            rm -rf "$corpus"
            how=(-runs="$QV_FUZZ_RUNS" -seed=1)
        fi
        mkdir -p "$corpus" "$findings"
        "$QV_FUZZ_BUILD/fuzz/fuzz_$t" "${how[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            -artifact_prefix="$findings/" "$corpus" "$QV_ROOT/fuzz/corpus/$t" >"$logs/$t.log" 2>&1 &
        pids+=($!)
    done
    local failed=0 i
    for i in "${!targets[@]}"; do
        t="${targets[$i]}"
        local log="$logs/$t.log" findings="$QV_ROOT/fuzz/findings/$t" rc=0 runs found
        wait "${pids[$i]}" || rc=$?
        runs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
        found=$(find "$findings" -type f -newer "$stamp" | wc -l)
        if [ "$rc" -eq 0 ] && [ "$found" -eq 0 ]; then
            echo "fuzz_$t: ${runs:-?} inputs, no finding"
            rmdir "$findings" 2>/dev/null || true
        else
            failed=1
            echo "fuzz_$t: ${runs:-?} inputs, FINDING: $found new input(s) in fuzz/findings/$t/, log $log"
            grep -hE 'runtime error|ERROR: [A-Za-z]+Sanitizer|FINDING|terminate called|what\(\)' "$log" |
                sed -E 's/0x[0-9a-f]+/0x.../g' | sort | uniq -c | head -n 20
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
