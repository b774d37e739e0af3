#!/usr/bin/env bash
# Regenerates the golden screenshots of the GUI tests on purpose. The changed PNGs in
# */tests/golden/ are then reviewed like code before they are committed.
#   TESK_BUILD_DIR  build folder (default build/dev; configured when missing)
#   $1              ctest -R pattern of the suites with goldens (default: the GUI library's).
# Of the font-DPI and pixel-ratio runs (..._dpi<n>_x<r>) only those at 96 dpi and ratio 2 write:
# they hold the "@2x" goldens; the others compare with the same files as the plain run or those.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TESK_BUILD_DIR:-$root/build/dev}
pattern=${1:-GuiLib_tst}
exclude='_dpi(72|144)_x|_dpi96_x1'

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTESK_SANITIZE=ON -DTESK_BENCH=ON
fi
cmake --build "$build" -j "$(nproc)"

export PENVIK_UPDATE_GOLDENS=1 QT_QPA_PLATFORM=offscreen
if [ "$(id -u)" -eq 0 ] && unshare --net --mount true 2>/dev/null; then
    unshare --net --mount "$root/scripts/in-netns.sh" ctest --test-dir "$build" -R "$pattern" -E "$exclude" --output-on-failure
else
    ctest --test-dir "$build" -R "$pattern" -E "$exclude" --output-on-failure
fi
git -C "$root" status --short -- '*/golden/*'
