#!/usr/bin/env bash
# Installs what is missing, builds the application (no tests, no benchmarks) and runs it.
# scripts/sim.sh builds the simulators in the same tree when it first needs them.
# Environment: TESK_JOBS, the parallel build jobs (default: the number of processors, as in
# scripts/test.sh); TESK_BUILD_DIR, the build tree (default: build/release).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"

build=${TESK_BUILD_DIR:-$root/build/release}
jobs=${TESK_JOBS:-$(nproc)}
case "$jobs" in
'' | *[!0-9]* | 0)
    echo "run.sh: TESK_JOBS must be a number of jobs above 0, not '$jobs'" >&2
    exit 2
    ;;
esac
# The configuration is the preset "release" (CMakePresets.json), which scripts/test.sh builds,
# tests, installs and starts as its optimised tree: what this builds is what the tests run.
cmake -S "$root" --preset release -B "$build"
# Only the application and what it links, once it exists; until then the libraries.
if cmake --build "$build" --target help | grep -q '^Tesk:'; then
    cmake --build "$build" -j "$jobs" --target Tesk
else
    cmake --build "$build" -j "$jobs"
fi

app="$build/bin/Tesk"
# TESK_RUN_NO_START=1: only the build (scripts/sim.sh starts the application itself).
[ "${TESK_RUN_NO_START:-}" != 1 ] || exit 0
if [ ! -x "$app" ]; then
    echo "The application is not built yet: only its libraries exist so far."
    exit 0
fi
exec "$app" "$@"
