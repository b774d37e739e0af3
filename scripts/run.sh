#!/usr/bin/env bash
# Installs what is missing, builds the application and runs it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

"$root/scripts/install-deps.sh"

build=${TESK_BUILD_DIR:-$root/build/release}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESK_BENCH=OFF
cmake --build "$build" -j "$(nproc)"

app="$build/bin/Tesk"
if [ ! -x "$app" ]; then
    echo "The application is not built yet: only its libraries exist so far."
    exit 0
fi
exec "$app" "$@"
