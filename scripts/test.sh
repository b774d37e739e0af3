#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
#   TESK_SANITIZE=OFF  build the main tree without AddressSanitizer/UBSan
#   TESK_TSAN=OFF      skip the ThreadSanitizer run of the tests labelled "tsan"
#   TESK_OPTIMISED=OFF skip the run of the suites in an optimised (Release) build
#   TESK_FUZZ=OFF      skip the bounded libFuzzer runs (they need clang)
#   TESK_FUZZ_SECONDS  seconds per fuzz target (default 20)
#   TESK_FUZZ_CORPUS   folder of the fuzz targets' corpora (default build/fuzz-corpus)
#   TESK_JOBS          parallel build and test jobs (default: the number of processors)
#   TESK_BUILD_DIR     build folder of the main build
#   TESK_PRUNE=ON      remove each build folder as soon as its runs are done (CI sets it: the
#                      folders together need more disk than a CI machine may have)
#
# The trees, all built with clang (it builds them in about half the system gcc's time):
# AddressSanitizer/UBSan with every suite and the fuzz targets, ThreadSanitizer with the "tsan"
# suites, and the optimised one, scripts/run.sh's configuration (the preset "release"), with
# every suite once more, the benchmark programs, the check that each source compiles on its own,
# and the install. All keep line tables only as debug information and compile the libraries in
# unity units; the AddressSanitizer and optimised trees link their test programs
# position-dependent (smaller).
# At the end a table gives each phase's wall time and the peak size of the build folders.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

phases=()
peak_kb=0
phase_started=0
phase_begin() { phase_started=$(date +%s); }
# phase_end <name> [detail]: records the wall time since phase_begin.
phase_end() {
    phases+=("$(printf '%-34s %6ss  %s' "$1" "$(( $(date +%s) - phase_started ))" "${2:-}")")
    echo "== Phase done: ${phases[-1]}"
}
# note_size <tree>: notes the size of the build folders, called after every build, when a tree is
# largest, and sets tree_size to the tree's own size for the phase table. One pass of du.
tree_size=""
note_size() {
    local kb dir total=0 tree_kb=""
    while read -r kb dir; do
        total=$((total + kb))
        [ "$dir" = "$1" ] && tree_kb=$kb
    done < <(du -sk "$root/build"/* 2>/dev/null)
    [ -n "$tree_kb" ] || tree_kb=$(du -sk "$1" 2>/dev/null | cut -f1)
    [ "$total" -gt "$peak_kb" ] && peak_kb=$total
    tree_size=$(numfmt --to=iec --from-unit=1024 "${tree_kb:-0}")
    return 0
}
run_started=$(date +%s)

phase_begin
"$root/scripts/install-deps.sh"
phase_end "install"

sanitize=${TESK_SANITIZE:-ON}
if [ "$sanitize" = ON ]; then flavour=asan; else flavour=plain; fi
build=${TESK_BUILD_DIR:-$root/build/test-$flavour}
tbuild="$root/build/test-tsan"
obuild="$root/build/test-optimised"
jobs=${TESK_JOBS:-$(nproc)}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan-suppressions.txt}
export QT_QPA_PLATFORM=offscreen

# Compiler of the test trees.
test_cc=()
fuzz=OFF
if command -v clang >/dev/null && command -v clang++ >/dev/null; then
    test_cc=(env CC=clang CXX=clang++)
    # The fuzz targets are built in the sanitizer tree; they need clang.
    [ "${TESK_FUZZ:-ON}" = ON ] && [ "$sanitize" = ON ] && fuzz=ON
fi

# Whether this machine gives us private network namespaces.
have_netns() {
    [ "$(id -u)" -eq 0 ] && unshare --net --mount true 2>/dev/null
}

# Runs a command in a private network namespace when this machine allows it.
in_netns() {
    if have_netns; then
        unshare --net --mount "$root/scripts/in-netns.sh" "$@"
    else
        echo "No private network namespace here: tests that need one are skipped."
        "$@"
    fi
}

# Number of suites ctest would run in <tree> with the given label options.
count_suites() {
    local tree=$1
    shift
    ctest --test-dir "$tree" -N "$@" | sed -n 's/^Total Tests: *//p'
}

prune=${TESK_PRUNE:-OFF}
# A build folder whose runs are done goes when pruning.
drop_tree() {
    [ "$prune" = ON ] || return 0
    echo "Removing $(basename "$1") ($(du -sh "$1" | cut -f1))"
    rm -rf "$1"
}

# Once a tree is built its runs need its programs and shared libraries, not what they were made
# from: when pruning, its objects, static archives and precompiled headers go. (The suites that
# build a target of their own, the private-header probes, compile only that target's one unit.)
drop_objects() {
    [ "$prune" = ON ] || return 0
    find "$1" -path '*/CMakeFiles/*' \( -name '*.o' -o -name '*.pch' \) -delete
    [ -d "$1/lib" ] && find "$1/lib" -name '*.a' -delete
    return 0
}

status=0

# Every source of a tree's unity units compiled on its own (scripts/check-compile-alone.py, with
# each unit's flags and precompiled header, so before drop_objects): a source that lacks an
# include builds inside its unit, where a neighbour includes the header first, and then fails in
# any build without unity units.
check_alone() {
    python3 "$root/scripts/check-compile-alone.py" "$1" -j "$jobs"
}

# One moc cache for the three trees of this run (cmake/TeskMocCache.cmake); gone at its end.
TESK_MOC_CACHE_DIR=$(mktemp -d)
export TESK_MOC_CACHE_DIR
trap 'rm -rf "$TESK_MOC_CACHE_DIR"' EXIT

# OCP.1 cross-check peer: the "aes70" npm package in a temporary folder (the test skips without it).
if command -v node >/dev/null && command -v npm >/dev/null; then
    aes70_dir=$(mktemp -d)
    trap 'rm -rf "$aes70_dir" "$TESK_MOC_CACHE_DIR"' EXIT
    if timeout 120 npm install --silent --prefix "$aes70_dir" aes70 >/dev/null 2>&1; then
        export TESK_AES70_NODE_MODULES="$aes70_dir/node_modules"
    else
        echo "The aes70 npm package could not be installed: the OCP.1 cross-check test skips."
    fi
fi

# --- The main build: all suites under AddressSanitizer and UBSan ---
phase_begin
"${test_cc[@]}" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTESK_SANITIZE="$sanitize" -DTESK_FUZZ="$fuzz" -DTESK_BENCH=OFF -DTESK_LINE_TABLES=ON \
    -DTESK_LINKER_THREADS=1 \
    -DTESK_UNITY=ON -DTESK_MOC_CACHE=ON -DTESK_NO_PIE=ON >/dev/null
phase_end "sanitizer tree: configure"
phase_begin
cmake --build "$build" -j "$jobs"
note_size "$build"
phase_end "sanitizer tree: build" "$tree_size"
# Without the optimised tree, whose sources are checked beside its suites, this tree's are.
if [ "${TESK_OPTIMISED:-ON}" != ON ]; then
    phase_begin
    check_alone "$build" || status=1
    phase_end "sanitizer tree: sources alone"
fi
drop_objects "$build"

# The ThreadSanitizer tree, then the optimised tree, build beside the sanitizer tree's runs, at
# the lowest priority: the suites wait on peers, processes and timers for about half of their
# time, and the builds take the processors they leave idle without slowing them. The optimised
# tree's build begins when the ThreadSanitizer tree's ends (a file tells it), so the latter is
# done when its suites are due.
tsan=${TESK_TSAN:-ON}
optimised=${TESK_OPTIMISED:-ON}
# The configuration of scripts/run.sh, the preset "release" of CMakePresets.json: the Release
# type at -O2 with line tables, linked with --as-needed as Debian's gcc links (a library whose
# code a program never calls is left out), so a suite that passes only in the other build types
# or only with clang's linking fails here, and what a newcomer builds is what is tested,
# installed and started. The preset's test programs' own code, which this tree does not set out
# to test, is compiled at -O0 (at -O1 three of the largest took 36 s to compile instead of 20 s).
configure_optimised() {
    cmake -S "$root" --preset release -B "$obuild" >/dev/null
}
tsan_pid=""
tsan_done=$(mktemp -u)
if [ "$tsan" = ON ]; then
    tsan_log=$(mktemp)
    tsan_started=$(date +%s)
    (
        rc=0
        {
            "${test_cc[@]}" cmake -S "$root" -B "$tbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
                -DTESK_TSAN=ON -DTESK_BENCH=OFF -DTESK_LINE_TABLES=ON -DTESK_LINKER_THREADS=1 \
                -DTESK_UNITY=ON -DTESK_MOC_CACHE=ON "-DTESK_PEER_PROGRAMS=$build/bin" >/dev/null \
            && nice -n 19 cmake --build "$tbuild" -j "$jobs" --target tesk_tsan_tests \
            && drop_objects "$tbuild"
        } || rc=1
        touch "$tsan_done"
        exit $rc
    ) >"$tsan_log" 2>&1 &
    tsan_pid=$!
else
    touch "$tsan_done"
fi
obuild_pid=""
if [ "$optimised" = ON ]; then
    obuild_log=$(mktemp)
    (
        while [ ! -e "$tsan_done" ]; do sleep 1; done
        date +%s >"$obuild_log.started"
        configure_optimised && nice -n 19 cmake --build "$obuild" -j "$jobs"
    ) >"$obuild_log" 2>&1 &
    obuild_pid=$!
fi

# DNS-SD tests: a private system bus and mDNS daemon (scripts/in-dnssd-ns.sh), one suite at a
# time, as they share the daemon; the general runs leave the label out.
if have_netns; then
    echo "== DNS-SD tests"
    phase_begin
    unshare --net --mount "$root/scripts/in-dnssd-ns.sh" \
        ctest --test-dir "$build" -L dnssd --output-on-failure --timeout 600 || status=1
    phase_end "sanitizer tree: DNS-SD suites" "$(count_suites "$build" -L dnssd) suites"
else
    echo "No private namespace here: the DNS-SD tests are skipped."
fi

echo "== Tests"
main_log=$(mktemp)
trap 'rm -rf "${aes70_dir:-}" "$main_log" "$TESK_MOC_CACHE_DIR"' EXIT
phase_begin
in_netns ctest --test-dir "$build" -LE dnssd --output-on-failure -j "$jobs" --timeout 600 \
    2>&1 | tee "$main_log" || status=1
phase_end "sanitizer tree: suites" "$(count_suites "$build" -LE dnssd) suites"

# --- Bounded libFuzzer runs of the sanitizer tree's fuzz targets, as many at once as jobs ---
# Each target fuzzes its corpus in build/fuzz-corpus/<target> (outside the trees, so it stays
# when they are pruned and grows from run to run), begun from and read beside its seed folder.
if [ "$fuzz" = ON ]; then
    fuzz_dir=$(mktemp -d)
    corpus_root=${TESK_FUZZ_CORPUS:-$root/build/fuzz-corpus}
    fuzz_one() {
        local fuzzer=$1 name corpus log seeds=() runs
        name=$(basename "$fuzzer")
        corpus="$corpus_root/$name"
        log="$fuzz_dir/$name.log"
        mkdir -p "$corpus"
        [ -d "$build/fuzz-seeds/$name" ] && seeds=("$build/fuzz-seeds/$name")
        if LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0" \
            in_netns "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 "$corpus" "${seeds[@]}" >"$log" 2>&1; then
            runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
            echo "== Fuzzed $name for ${seconds}s: no finding (${runs:-?} runs)"
        else
            echo "== Fuzzing $name failed:"
            tail -40 "$log"
            return 1
        fi
    }
    phase_begin
    fuzzers=()
    for fuzzer in "$build"/fuzz/*; do
        [ -x "$fuzzer" ] && fuzzers+=("$fuzzer")
    done
    # Every target gets the same 20 s, however many there are.
    seconds=${TESK_FUZZ_SECONDS:-20}
    running=()
    for fuzzer in "${fuzzers[@]}"; do
        if [ ${#running[@]} -ge "$jobs" ]; then
            wait "${running[0]}" || status=1
            running=("${running[@]:1}")
        fi
        fuzz_one "$fuzzer" &
        running+=($!)
    done
    for pid in "${running[@]}"; do
        wait "$pid" || status=1
    done
    rm -rf "$fuzz_dir"
    phase_end "sanitizer tree: fuzz runs" "${#fuzzers[@]} targets, ${seconds}s each"
elif [ "${TESK_FUZZ:-ON}" = ON ]; then
    echo "The fuzz targets need clang and the sanitizer tree: not fuzzed."
fi

# --- ThreadSanitizer runs of the tests labelled "tsan" ---
tsan_built=OFF
if [ -n "$tsan_pid" ]; then
    phase_begin
    if wait "$tsan_pid"; then
        tsan_built=ON
    else
        echo "== The ThreadSanitizer build failed:"
        tail -60 "$tsan_log"
        status=1
    fi
    rm -f "$tsan_log"
    note_size "$tbuild"
    tsan_took=$(( $(date +%s) - tsan_started ))
    phase_end "ThreadSanitizer tree: rest of build" \
        "built beside the runs above in ${tsan_took}s, $tree_size"
fi

if [ "$tsan_built" = ON ]; then
    if [ -n "$(ctest --test-dir "$tbuild" -N -L tsan | grep 'Test *#')" ]; then
        echo "== ThreadSanitizer run"
        phase_begin
        in_netns ctest --test-dir "$tbuild" -L tsan -LE dnssd --output-on-failure -j "$jobs" \
            --timeout 600 || status=1
        phase_end "ThreadSanitizer tree: suites" \
            "$(count_suites "$tbuild" -L tsan -LE dnssd) suites"
        if have_netns; then
            echo "== DNS-SD ThreadSanitizer run"
            phase_begin
            unshare --net --mount "$root/scripts/in-dnssd-ns.sh" \
                ctest --test-dir "$tbuild" -L dnssd -L tsan --output-on-failure \
                --timeout 600 || status=1
            phase_end "ThreadSanitizer tree: DNS-SD suites" \
                "$(count_suites "$tbuild" -L dnssd -L tsan) suites"
        fi
    fi
    drop_tree "$tbuild"
fi
# Its suites started this tree's oca-test-device as their peer.
drop_tree "$build"

# --- The suites once more in an optimised build: faults that only optimised code shows. ---
# This tree also builds the benchmark programs, so they keep compiling (unoptimised: they are
# not run here), but only after the suites' programs: they build beside the suites' run at the
# lowest priority (target tesk_benches), on the processors the waiting suites leave idle. The
# libraries are compiled at -O2; the test programs' own code, which this tree does not set out
# to test, at -O0 (at -O1 three of the largest took 36 s to compile instead of 20 s).
if [ "$optimised" = ON ]; then
    phase_begin
    obuild_failed=0
    wait "$obuild_pid" || obuild_failed=1
    cat "$obuild_log"
    if [ "$obuild_failed" = 1 ]; then
        echo "== The optimised tree's build failed."
        exit 1
    fi
    obuild_started=$(cat "$obuild_log.started")
    rm -f "$obuild_log" "$obuild_log.started" "$tsan_done"
    note_size "$obuild"
    phase_end "optimised tree: rest of build" "configured and built in \
$(( $(date +%s) - obuild_started ))s, begun beside the sanitizer tree's runs, $tree_size"
    bench_log=$(mktemp)
    bench_started=$(date +%s)
    nice -n 19 cmake --build "$obuild" -j "$jobs" --target tesk_benches >"$bench_log" 2>&1 &
    bench_pid=$!
    # Beside the suites too, as the benchmark programs build.
    alone_log=$(mktemp)
    alone_started=$(date +%s)
    nice -n 19 python3 "$root/scripts/check-compile-alone.py" "$obuild" -j "$jobs" \
        >"$alone_log" 2>&1 &
    alone_pid=$!
    # The suites wait on peers, processes and timers for about four fifths of their time here
    # (110 CPU seconds in 640 s of suites): three times as many run at once as there are jobs
    # (on 2 processors 105 s instead of 175 s at twice as many).
    echo "== Optimised build run"
    phase_begin
    in_netns ctest --test-dir "$obuild" -LE dnssd --output-on-failure -j "$((jobs * 3))" \
        --timeout 600 \
        || status=1
    phase_end "optimised tree: suites" "$(count_suites "$obuild" -LE dnssd) suites"
    phase_begin
    if ! wait "$bench_pid"; then
        echo "== The benchmark programs' build failed:"
        tail -60 "$bench_log"
        status=1
    fi
    rm -f "$bench_log"
    note_size "$obuild"
    phase_end "optimised tree: rest of benchmark build" \
        "built beside the run above in $(( $(date +%s) - bench_started ))s, $tree_size"
    phase_begin
    alone_failed=0
    wait "$alone_pid" || alone_failed=1
    if [ "$alone_failed" = 1 ]; then
        echo "== A source compiles only inside its unity unit:"
        cat "$alone_log"
        status=1
    fi
    phase_end "optimised tree: sources alone" "$(tail -1 "$alone_log" | sed 's/^check-compile-alone: //'), \
checked beside the runs above in $(( $(date +%s) - alone_started ))s"
    rm -f "$alone_log"
    # The optimised tree installed into a temporary prefix; the installed application started.
    phase_begin
    if have_netns; then
        in_netns "$root/scripts/check-install.sh" "$obuild" || status=1
    else
        echo "No private network namespace here: the installed application is not started."
    fi
    phase_end "optimised tree: install and start"
    drop_tree "$obuild"
fi

echo "== Phases (wall time; $jobs jobs on $(nproc) processors)"
printf '%s\n' "${phases[@]}"
printf '%-34s %6ss\n' "total" "$(( $(date +%s) - run_started ))"
echo "Peak size of the build folders: $(( peak_kb / 1024 )) MiB"

# The main run's summary closes the output.
echo "== Tests (summary of the main run)"
sed -n '/tests passed, /,$p' "$main_log"
exit $status
