#!/usr/bin/env bash
# End-to-end check of the main window: the real program on a virtual X screen shows a window
# named "... Tesk V2" within 30 s; its picture is saved in the output folder and must be at
# least 1130 x 564 pixels and not of one colour. The program is ended by its pid.
# Usage: mainwindow.sh <Tesk program> <output folder>
# Exit 77 (skipped) when the X tools are missing.
set -uo pipefail
program=$1
out=$2

for tool in xvfb-run Xvfb xauth xdotool import identify; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/install-deps.sh installs it)"
        exit 77
    fi
done
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# Inside the X session: start, wait for the window, take its picture, end the program.
inner=$(cat <<'INNER'
set -uo pipefail
program=$1 out=$2
"$program" -NoNagScreens -MultiInstance >"$out/Tesk.log" 2>&1 &
pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name "Tesk V2" 2>/dev/null | head -n 1)
status=0
if [ -z "$wid" ]; then
    echo "FAIL: no window named \"Tesk V2\" within 30 s"
    status=1
else
    # The window is mapped; give it one moment to paint.
    sleep 1
    if ! import -window "$wid" "$out/mainwindow.png"; then
        echo "FAIL: the window's picture could not be taken"
        status=1
    else
        read -r width height colours < <(identify -format '%w %h %k\n' "$out/mainwindow.png")
        echo "window $wid: ${width} x ${height}, $colours colours, $out/mainwindow.png"
        if [ "$width" -lt 1130 ] || [ "$height" -lt 564 ]; then
            echo "FAIL: the window is smaller than 1130 x 564"
            status=1
        fi
        if [ "$colours" -le 1 ]; then
            echo "FAIL: the window shows one colour only"
            status=1
        fi
    fi
fi
kill -TERM "$pid" 2>/dev/null
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
kill -KILL "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
INNER
)

env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb HOME="$home" XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" XDG_RUNTIME_DIR="$home" \
    xvfb-run -a -s "-screen 0 1366x768x24" bash -c "$inner" inner "$program" "$out"
status=$?
[ $status -eq 0 ] || { echo "--- program output ---"; cat "$out/Tesk.log" 2>/dev/null | tail -n 40; }
exit $status
