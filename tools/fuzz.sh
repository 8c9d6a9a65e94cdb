#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang and runs them.
#
#   tools/fuzz.sh              short run of each target (what test.sh does):
#                              the seeds, then a fixed number of new inputs;
#                              stops at the first finding
#   tools/fuzz.sh long [SECS [TARGET...]]
#                              the night's run: each target (or those named)
#                              until it has run QV_FUZZ_LONG_RUNS inputs (ten
#                              million) or for SECS seconds (3000), going on
#                              after a finding. QV_FUZZ_AT_ONCE targets run at
#                              a time (2), each in libFuzzer's fork mode on
#                              QV_FUZZ_WORKERS processes (the cores shared
#                              out among them: 4 on 8 cores); the next target
#                              starts when one ends. 17 targets take at most
#                              9 x 3000 s, seven and a half hours; at 2,000
#                              inputs a second a process, a target reaches
#                              ten million in 21 minutes. The corpus grows in
#                              <fuzz build>/corpus; at the end each target's
#                              is merged, minimized, back into
#                              fuzz/corpus/<target> (which stays as it was
#                              when the merge fails), and a table gives each
#                              target's inputs, inputs a second, coverage,
#                              corpus files before and after and findings.
#   tools/fuzz.sh speed [TARGET...]
#                              each target (or those named) alone, one after
#                              another, in one process: QV_FUZZ_SPEED_RUNS
#                              inputs (20000) grown from its corpus with a
#                              fixed seed, stopped after QV_FUZZ_SPEED_SECS
#                              (600); prints inputs a second and peak
#                              resident size. The corpus is left as it is.
#
# A crash, sanitizer report, stray exception, hang or broken promise is a
# finding: the run fails and the input is saved in fuzz/findings/<target>/.
# An input is a hang when it runs for QV_FUZZ_TIMEOUT seconds (120 by
# default): far beyond what any input takes, so that a slow or loaded machine
# gives the same verdict as an idle one.
#
# The short run is meant to be the same run every time on a machine: a seed
# alone does not make it so. The coverage that steers the fuzzer includes
# the sanitizer's cache of checked types, whose slots follow the addresses
# of the program, and Qt seeds its hashes at random; and the fuzzer learns
# mutations from the values the program compares, among them the paths of
# its files, the random names of the file layer's temporary files and its
# lock tokens. The short run fixes all of these: address layout not
# randomized where the system allows it, a fixed hash seed, a temporary
# folder of a fixed name (made from the fuzz build's path) holding each
# target's drive under a fixed name (QV_FUZZ_DRIVE, which also gives the
# file layer fixed random numbers); and it does not read its corpus folder
# again while it runs. The speed run is fixed the same way.
#
# The targets' temporary drive is a folder in memory (/dev/shm, else the
# usual temporary folder), removed after the run.
# The fuzz build is $QV_BUILD-fuzz (build-fuzz/ by default).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

QV_FUZZ_BUILD="${QV_FUZZ_BUILD:-${QV_BUILD}-fuzz}"
QV_FUZZ_RUNS="${QV_FUZZ_RUNS:-10000}"
QV_FUZZ_TIMEOUT="${QV_FUZZ_TIMEOUT:-120}"
QV_FUZZ_LONG_RUNS="${QV_FUZZ_LONG_RUNS:-10000000}"
QV_FUZZ_AT_ONCE="${QV_FUZZ_AT_ONCE:-2}"
QV_FUZZ_SPEED_RUNS="${QV_FUZZ_SPEED_RUNS:-20000}"
QV_FUZZ_SPEED_SECS="${QV_FUZZ_SPEED_SECS:-600}"

qv_fuzz_build() {
    qv_fresh_generator "$QV_FUZZ_BUILD"
    CC=clang CXX=clang++ cmake -S "$QV_ROOT" -B "$QV_FUZZ_BUILD" -G Ninja -DQV_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=Debug >/dev/null
    cmake --build "$QV_FUZZ_BUILD" -j"$(nproc)"
}

# qv_fuzz_targets [TARGET...]: the targets named (with or without fuzz_),
# else all of them, into the array qv_targets; an unknown name is an error.
qv_fuzz_targets() {
    local -a all
    read -r -a all < <(tr ';' ' ' < "$QV_FUZZ_BUILD/fuzz-targets.txt")
    qv_targets=()
    if [ $# -eq 0 ]; then
        qv_targets=("${all[@]}")
        return
    fi
    local name
    for name in "$@"; do
        name="${name#fuzz_}"
        if [[ " ${all[*]} " != *" $name "* ]]; then
            echo "fuzz: no target $name (the targets: ${all[*]})" >&2
            exit 2
        fi
        qv_targets+=("$name")
    done
}

# qv_fuzz_setup <fixed|free>: the temporary drives (and the fork mode's work
# files) in memory, the log folder, and the command prefix qv_run; "fixed"
# also pins the hash seed and the address layout.
qv_fuzz_setup() {
    qv_logs="$QV_FUZZ_BUILD/logs"
    qv_stamp="$QV_FUZZ_BUILD/run-started"
    mkdir -p "$qv_logs"
    touch "$qv_stamp"  # inputs saved by earlier runs are not this run's findings
    if [ "$1" = fixed ]; then
        # A fixed run needs a fixed folder: some targets compare its name
        # with the paths they read, so a random name would steer the inputs.
        # It is named after the fuzz build, so two checkouts do not share it.
        local base=/dev/shm
        [ -d "$base" ] && [ -w "$base" ] || base="${TMPDIR:-/tmp}"
        qv_fuzz_tmp="$base/quintavel-fuzz.$(printf '%s' "$QV_FUZZ_BUILD" | cksum | cut -c1-6)"
        rm -rf "$qv_fuzz_tmp"
        mkdir -p "$qv_fuzz_tmp"
    else
        qv_fuzz_tmp=$(mktemp -d -p /dev/shm quintavel-fuzz.XXXXXX 2>/dev/null || mktemp -d -t quintavel-fuzz.XXXXXX)
    fi
    trap 'rm -rf "$qv_fuzz_tmp"' EXIT
    qv_run=(env QV_FUZZ_TMPDIR="$qv_fuzz_tmp" TMPDIR="$qv_fuzz_tmp")
    if [ "$1" = fixed ]; then
        qv_run+=(QT_HASH_SEED=0)
        if setarch "$(uname -m)" -R true 2>/dev/null; then
            qv_run+=(setarch "$(uname -m)" -R)
        else
            echo "fuzz: address layout randomized (setarch -R refused); the run may try other inputs each time"
        fi
    fi
}

# qv_fuzz_common <target>: the options every run of the target shares, into
# the array qv_common.
qv_fuzz_common() {
    qv_common=(-timeout="$QV_FUZZ_TIMEOUT" -report_slow_units="$QV_FUZZ_TIMEOUT" -rss_limit_mb=2048
               -print_final_stats=1 -artifact_prefix="$QV_ROOT/fuzz/findings/$1/")
}

# qv_fuzz_found <target>: how many inputs this run saved in the target's
# findings folder.
qv_fuzz_found() {
    find "$QV_ROOT/fuzz/findings/$1" -type f -newer "$qv_stamp" 2>/dev/null | wc -l
}

# qv_fuzz_report <target> <log>: the kinds of fault a finding's log shows.
qv_fuzz_report() {
    grep -hE 'runtime error|ERROR: ([A-Za-z]+Sanitizer|libFuzzer)|FINDING|terminate called|what\(\)' "$2" |
        sed -E 's/0x[0-9a-f]+/0x.../g' | sort | uniq -c | head -n 20 || true
}

# qv_fuzz_short: every target at once, from its seeds alone, with a fixed
# seed; fails when one has a finding.
qv_fuzz_short() {
    local t
    local -a pids
    qv_fuzz_targets
    qv_fuzz_setup fixed
    for t in "${qv_targets[@]}"; do
        # The short run starts from the seeds alone, every time.
        local corpus="$QV_FUZZ_BUILD/short-corpus/$t"
        rm -rf "$corpus"
        mkdir -p "$corpus" "$QV_ROOT/fuzz/findings/$t"
        qv_fuzz_common "$t"
        QV_FUZZ_DRIVE="$qv_fuzz_tmp/drive-$t" "${qv_run[@]}" "$QV_FUZZ_BUILD/fuzz/fuzz_$t" -runs="$QV_FUZZ_RUNS" -seed=1 -reload=0 \
            "${qv_common[@]}" "$corpus" "$QV_ROOT/fuzz/corpus/$t" >"$qv_logs/$t.log" 2>&1 &
        pids+=($!)
    done
    local failed=0 i
    for i in "${!qv_targets[@]}"; do
        t="${qv_targets[$i]}"
        local log="$qv_logs/$t.log" rc=0 last runs rate found
        wait "${pids[$i]}" || rc=$?
        # The last status line: "#10000 DONE ... exec/s: 1250 ...".
        last=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
        runs=$(grep -oE '^#[0-9]+' <<<"$last" | tr -d '#' || true)
        rate=$(grep -oE 'exec/s: [0-9]+' <<<"$last" | grep -oE '[0-9]+$' || true)
        runs="${runs:-?} inputs (${rate:-?}/s)"
        found=$(qv_fuzz_found "$t")
        if [ "$rc" -eq 0 ] && [ "$found" -eq 0 ]; then
            echo "fuzz_$t: $runs, no finding"
            rmdir "$QV_ROOT/fuzz/findings/$t" 2>/dev/null || true
        else
            failed=1
            echo "fuzz_$t: $runs, FINDING: $found new input(s) in fuzz/findings/$t/, log $log"
            qv_fuzz_report "$t" "$log"
            tail -n 40 "$log"
        fi
    done
    rmdir "$QV_ROOT/fuzz/findings" 2>/dev/null || true
    return "$failed"
}

# qv_fuzz_long_one <target> <seconds> <workers>: one target of the long run,
# then the merge of its corpus; the figures go to <logs>/<target>.result as
# "rc inputs seconds cov ft files-before files-after merge".
qv_fuzz_long_one() {
    local t="$1" seconds="$2" workers="$3"
    local grown="$QV_FUZZ_BUILD/corpus/$t" kept="$QV_ROOT/fuzz/corpus/$t"
    local log="$qv_logs/$t.log" mlog="$qv_logs/$t.merge.log" rc=0 mrc=0 merge
    local before after last runs secs cov ft
    mkdir -p "$grown" "$kept" "$QV_ROOT/fuzz/findings/$t"
    before=$(find "$kept" -type f | wc -l)
    qv_fuzz_common "$t"
    "${qv_run[@]}" "$QV_FUZZ_BUILD/fuzz/fuzz_$t" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 \
        -ignore_ooms=1 -runs="$QV_FUZZ_LONG_RUNS" -max_total_time="$seconds" \
        "${qv_common[@]}" "$grown" "$kept" >"$log" 2>&1 || rc=$?

    # The fork mode prints "#2945: cov: 4343 ft: 4813 corp: 121 exec/s 542
    # ... time: 67s ..." when a job brings something new, then "fuzzed for
    # 10000123 iterations" when it stops on the count, and "exiting: 0 time:
    # 1250s" at the very end. Stopped on the time, it gives no count after
    # its last status line: the table then shows that line's count as a
    # floor (">=") and its inputs a second up to that line.
    last=$(grep -E '^#[0-9]+: ' "$log" | tail -n 1 || true)
    runs=$(grep -oE 'fuzzed for [0-9]+ iterations' "$log" | grep -oE '[0-9]+' | tail -n 1 || true)
    if [ -n "$runs" ]; then
        secs=$(grep -oE 'exiting: [0-9-]+ time: [0-9]+s' "$log" | grep -oE '[0-9]+s$' | tr -d s | tail -n 1 || true)
    else
        runs=$(grep -oE '^#[0-9]+' <<<"$last" | tr -d '#' || true)
        [ -z "$runs" ] || runs=">=$runs"
        secs=$(grep -oE 'time: [0-9]+s' <<<"$last" | grep -oE '[0-9]+' || true)
    fi
    cov=$(grep -oE 'cov: [0-9]+' <<<"$last" | grep -oE '[0-9]+' || true)
    ft=$(grep -oE 'ft: [0-9]+' <<<"$last" | grep -oE '[0-9]+' || true)

    # The merge goes into a fresh folder, which replaces the checked-in
    # corpus only when the merge went through and kept something.
    local fresh="$QV_FUZZ_BUILD/merged/$t" old="$QV_FUZZ_BUILD/merged/$t.old"
    rm -rf "$fresh" "$old"
    mkdir -p "$fresh"
    "${qv_run[@]}" "$QV_FUZZ_BUILD/fuzz/fuzz_$t" -merge=1 "${qv_common[@]}" \
        "$fresh" "$kept" "$grown" >"$mlog" 2>&1 || mrc=$?
    after=$(find "$fresh" -type f | wc -l)
    if [ "$mrc" -eq 0 ] && [ "$after" -gt 0 ] && mv "$kept" "$old" && mv "$fresh" "$kept"; then
        rm -rf "$old"
        merge=merged
    else
        [ -d "$kept" ] || mv "$old" "$kept"
        rm -rf "$fresh"
        after="$before"
        merge=failed
    fi
    echo "$rc ${runs:-?} ${secs:-?} ${cov:-?} ${ft:-?} $before $after $merge" >"$qv_logs/$t.result"
}

# qv_fuzz_long <seconds> [TARGET...]: the targets a few at a time, then the
# table; fails on a finding or a failed merge.
qv_fuzz_long() {
    local seconds="$1" t
    shift
    qv_fuzz_targets "$@"
    qv_fuzz_setup free
    local at_once="$QV_FUZZ_AT_ONCE"
    [ "$at_once" -ge 1 ] || at_once=1
    local workers="${QV_FUZZ_WORKERS:-$(( $(nproc) / at_once ))}"
    [ "$workers" -ge 1 ] || workers=1
    echo "fuzz: ${#qv_targets[@]} targets, $at_once at a time on $workers processes each," \
        "each until $QV_FUZZ_LONG_RUNS inputs or $seconds s; logs in $qv_logs"
    for t in "${qv_targets[@]}"; do
        rm -f "$qv_logs/$t.result"
        while [ "$(jobs -rp | wc -l)" -ge "$at_once" ]; do
            wait -n || true
        done
        echo "fuzz: $(date -u +%H:%M:%S) fuzz_$t starts"
        qv_fuzz_long_one "$t" "$seconds" "$workers" &
    done
    wait || true

    local failed=0 rc runs secs cov ft before after merge rate found
    printf '\n%-18s %10s %8s %7s %7s %8s %7s %s\n' target inputs "inputs/s" cov ft "corpus" after findings
    for t in "${qv_targets[@]}"; do
        rc="?" runs="?" secs="?" cov="?" ft="?" before="?" after="?" merge=failed
        [ -f "$qv_logs/$t.result" ] && read -r rc runs secs cov ft before after merge <"$qv_logs/$t.result"
        rate="?"
        if [[ "${runs#>=}" =~ ^[0-9]+$ && "$secs" =~ ^[0-9]+$ ]] && [ "$secs" -gt 0 ]; then
            rate=$((${runs#>=} / secs))
        fi
        found=$(qv_fuzz_found "$t")
        local note="$found"
        [ "$merge" = merged ] || note="$note, merge failed (corpus kept), log $qv_logs/$t.merge.log"
        [ "$rc" = 0 ] || note="$note, exit $rc"
        printf '%-18s %10s %8s %7s %7s %8s %7s %s\n' "$t" "$runs" "$rate" "$cov" "$ft" "$before" "$after" "$note"
        if [ "$found" -ne 0 ] || [ "$merge" != merged ] || [ "$rc" != 0 ]; then
            failed=1
        fi
        [ "$found" -ne 0 ] || rmdir "$QV_ROOT/fuzz/findings/$t" 2>/dev/null || true
    done
    echo "inputs/s: all $workers processes of a target together; corpus, after: its files in fuzz/corpus before and after the merge"
    for t in "${qv_targets[@]}"; do
        [ "$(qv_fuzz_found "$t")" -eq 0 ] && continue
        echo
        echo "fuzz_$t: FINDING in fuzz/findings/$t/, log $qv_logs/$t.log"
        qv_fuzz_report "$t" "$qv_logs/$t.log"
    done
    rmdir "$QV_ROOT/fuzz/findings" 2>/dev/null || true
    return "$failed"
}

# qv_fuzz_speed [TARGET...]: each target alone in one process, with its
# final figures; fails on a finding.
qv_fuzz_speed() {
    local t failed=0
    qv_fuzz_targets "$@"
    qv_fuzz_setup fixed
    printf '%-18s %8s %9s %8s %s\n' target inputs "inputs/s" "rss MB" findings
    for t in "${qv_targets[@]}"; do
        # New inputs go to a scratch folder: the corpus stays as it is.
        local scratch="$qv_fuzz_tmp/speed-$t" log="$qv_logs/$t.speed.log" rc=0 runs rate rss found
        mkdir -p "$scratch" "$QV_ROOT/fuzz/findings/$t"
        qv_fuzz_common "$t"
        QV_FUZZ_DRIVE="$qv_fuzz_tmp/drive-$t" "${qv_run[@]}" "$QV_FUZZ_BUILD/fuzz/fuzz_$t" -runs="$QV_FUZZ_SPEED_RUNS" \
            -max_total_time="$QV_FUZZ_SPEED_SECS" -seed=1 -reload=0 "${qv_common[@]}" \
            "$scratch" "$QV_ROOT/fuzz/corpus/$t" >"$log" 2>&1 || rc=$?
        rm -rf "$scratch"
        runs=$(grep -oE 'stat::number_of_executed_units:[[:space:]]*[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1 || true)
        rate=$(grep -oE 'stat::average_exec_per_sec:[[:space:]]*[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1 || true)
        rss=$(grep -oE 'stat::peak_rss_mb:[[:space:]]*[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1 || true)
        found=$(qv_fuzz_found "$t")
        local note="$found"
        if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
            failed=1
            note="$note, exit $rc, log $log"
        else
            rmdir "$QV_ROOT/fuzz/findings/$t" 2>/dev/null || true
        fi
        printf '%-18s %8s %9s %8s %s\n' "$t" "${runs:-?}" "${rate:-?}" "${rss:-?}" "$note"
        [ "$failed" -eq 0 ] || [ "$found" -eq 0 ] || qv_fuzz_report "$t" "$log"
    done
    rmdir "$QV_ROOT/fuzz/findings" 2>/dev/null || true
    return "$failed"
}

if ! command -v clang++ >/dev/null; then
    echo "clang++ not found: fuzz targets not built"
    exit 0
fi
mode="${1:-short}"
[ $# -eq 0 ] || shift
case "$mode" in
    short) [ $# -eq 0 ] || { echo "usage: $0 [short]" >&2; exit 2; }
           qv_fuzz_build && qv_fuzz_short ;;
    long) seconds="${1:-3000}"
          [ $# -eq 0 ] || shift
          [[ "$seconds" =~ ^[0-9]+$ ]] || { echo "usage: $0 long [SECS [TARGET...]]" >&2; exit 2; }
          qv_fuzz_build && qv_fuzz_long "$seconds" "$@" ;;
    speed) qv_fuzz_build && qv_fuzz_speed "$@" ;;
    *) echo "usage: $0 [short | long [SECS [TARGET...]] | speed [TARGET...]]" >&2; exit 2 ;;
esac
