#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
#   TESK_SANITIZE=OFF  build without AddressSanitizer/UBSan
#   TESK_TSAN=OFF      skip the ThreadSanitizer run of the tests labelled "tsan"
#   TESK_OPTIMISED=OFF skip the run of the suites in an optimised (RelWithDebInfo) build
#   TESK_FUZZ=OFF      skip the bounded libFuzzer runs (they need clang)
#   TESK_FUZZ_SECONDS  seconds per fuzz target (default 20)
#   TESK_BUILD_DIR     build folder of the main build
#   TESK_PRUNE=ON      remove each build folder as soon as its runs are done (CI sets it: the
#                      folders together need more disk than a CI machine may have)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/install-deps.sh"

sanitize=${TESK_SANITIZE:-ON}
if [ "$sanitize" = ON ]; then flavour=asan; else flavour=plain; fi
build=${TESK_BUILD_DIR:-$root/build/test-$flavour}
tbuild="$root/build/test-tsan"
obuild="$root/build/test-optimised"
jobs=$(nproc)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan-suppressions.txt}
export QT_QPA_PLATFORM=offscreen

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

prune=${TESK_PRUNE:-OFF}
# A build folder whose runs are done goes when pruning.
drop_tree() {
    [ "$prune" = ON ] || return 0
    echo "Removing $(basename "$1") ($(du -sh "$1" | cut -f1))"
    rm -rf "$1"
}

status=0

# OCP.1 cross-check peer: the "aes70" npm package in a temporary folder (the test skips without it).
if command -v node >/dev/null && command -v npm >/dev/null; then
    aes70_dir=$(mktemp -d)
    trap 'rm -rf "$aes70_dir"' EXIT
    if timeout 120 npm install --silent --prefix "$aes70_dir" aes70 >/dev/null 2>&1; then
        export TESK_AES70_NODE_MODULES="$aes70_dir/node_modules"
    else
        echo "The aes70 npm package could not be installed: the OCP.1 cross-check test skips."
    fi
fi

# --- The main build: all suites under AddressSanitizer and UBSan ---
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTESK_SANITIZE="$sanitize" -DTESK_BENCH=ON
cmake --build "$build" -j "$jobs"

# DNS-SD tests: a private system bus and mDNS daemon (scripts/in-dnssd-ns.sh), one suite at a
# time, as they share the daemon; the general runs leave the label out.
if have_netns; then
    echo "== DNS-SD tests"
    unshare --net --mount "$root/scripts/in-dnssd-ns.sh" \
        ctest --test-dir "$build" -L dnssd --output-on-failure --timeout 600 || status=1
else
    echo "No private namespace here: the DNS-SD tests are skipped."
fi

echo "== Tests"
main_log=$(mktemp)
trap 'rm -rf "${aes70_dir:-}" "$main_log"' EXIT
in_netns ctest --test-dir "$build" -LE dnssd --output-on-failure -j "$jobs" --timeout 600 \
    2>&1 | tee "$main_log" || status=1
drop_tree "$build"

# --- ThreadSanitizer build of the tests labelled "tsan" ---
if [ "${TESK_TSAN:-ON}" = ON ]; then
    cmake -S "$root" -B "$tbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESK_TSAN=ON -DTESK_BENCH=OFF >/dev/null
    cmake --build "$tbuild" -j "$jobs" --target tesk_tsan_tests
    if [ -n "$(ctest --test-dir "$tbuild" -N -L tsan | grep 'Test *#')" ]; then
        echo "== ThreadSanitizer run"
        in_netns ctest --test-dir "$tbuild" -L tsan -LE dnssd --output-on-failure -j "$jobs" --timeout 600 || status=1
        if have_netns; then
            echo "== DNS-SD ThreadSanitizer run"
            unshare --net --mount "$root/scripts/in-dnssd-ns.sh" \
                ctest --test-dir "$tbuild" -L dnssd -L tsan --output-on-failure \
                --timeout 600 || status=1
        fi
    fi
    drop_tree "$tbuild"
fi

# --- The suites once more in an optimised build: faults that only optimised code shows ---
if [ "${TESK_OPTIMISED:-ON}" = ON ]; then
    cmake -S "$root" -B "$obuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DTESK_BENCH=OFF >/dev/null
    cmake --build "$obuild" -j "$jobs"
    echo "== Optimised build run"
    in_netns ctest --test-dir "$obuild" -LE dnssd --output-on-failure -j "$jobs" --timeout 600 \
        || status=1
    drop_tree "$obuild"
fi

# --- Bounded libFuzzer runs, when clang is there ---
if [ "${TESK_FUZZ:-ON}" = ON ] && command -v clang++ >/dev/null; then
    fbuild="$root/build/fuzz"
    CC=clang CXX=clang++ cmake -S "$root" -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DTESK_FUZZ=ON -DTESK_BENCH=OFF >/dev/null
    cmake --build "$fbuild" -j "$jobs" --target tesk_fuzzers
    seconds=${TESK_FUZZ_SECONDS:-20}
    for fuzzer in "$fbuild"/fuzz/*; do
        [ -x "$fuzzer" ] || continue
        echo "== Fuzzing $(basename "$fuzzer") for ${seconds}s"
        corpus=$(mktemp -d)
        in_netns "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=0 "$corpus" >"$corpus.log" 2>&1 \
            || { tail -40 "$corpus.log"; status=1; }
        rm -rf "$corpus" "$corpus.log"
    done
    drop_tree "$fbuild"
fi

# The main run's summary closes the output.
echo "== Tests (summary of the main run)"
sed -n '/tests passed, /,$p' "$main_log"
exit $status
