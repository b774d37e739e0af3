#!/usr/bin/env bash
# Installs what is missing, builds everything and runs all tests.
# TESK_SANITIZE=OFF builds without AddressSanitizer/UBSan; TESK_BUILD_DIR picks the build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

"$root/scripts/install-deps.sh"

sanitize=${TESK_SANITIZE:-ON}
if [ "$sanitize" = ON ]; then flavour=asan; else flavour=plain; fi
build=${TESK_BUILD_DIR:-$root/build/test-$flavour}
jobs=$(nproc)

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DTESK_SANITIZE="$sanitize" -DTESK_BENCH=ON
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=offscreen

ctest_cmd=(ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600)

# Tests run in a private network namespace when this machine allows it.
if [ "$(id -u)" -eq 0 ] && unshare --net --mount true 2>/dev/null; then
    unshare --net --mount "$root/scripts/in-netns.sh" "${ctest_cmd[@]}"
else
    echo "No private network namespace here: tests that need one are skipped."
    "${ctest_cmd[@]}"
fi
