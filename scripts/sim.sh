#!/usr/bin/env bash
# Starts rigs of simulated amplifiers and the application, to try it without hardware.
# Usage: scripts/sim.sh [--box ostra-tcp|ostra-udp|nesko-pty] <model>:<remote id>:<count> ...
#                       [-- <application arguments>]
#   e.g. scripts/sim.sh Tovan:1.01:2 Vantor:1.05:10 Mirra:2.01:4 Kelo:3.01:4
# OCA models start as oca-test-device --amp, CAN models all in one can-amp-sim behind one box
# at 127.0.0.1.
# As root, everything runs in a private network and mount namespace with its own system bus
# and mDNS daemon (only /run/dbus and /run/avahi-daemon are made private, so the display
# connection keeps working): the OCA amplifiers announce themselves there and nothing reaches
# the LAN. Otherwise the OCA amplifiers run with --no-dnssd (not announced: the application
# does not find them by itself) and everything listens on loopback only.
# The rigs stop when the application ends, or (without the application) at EOF or Ctrl-C.
# Environment: TESK_SIM_BIN, the folder of oca-test-device and can-amp-sim (default
# build/dev/bin); TESK_APP, the application (default: Tesk beside them or in build/release/bin).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
    sed -n '3,5p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

# As root and not yet inside: again inside private namespaces with their own bus and daemon.
if [ "${TESK_SIM_INSIDE:-}" != 1 ] && [ "$(id -u)" = 0 ] && command -v unshare >/dev/null &&
    command -v avahi-daemon >/dev/null && command -v dbus-daemon >/dev/null; then
    exec unshare --net --mount env TESK_SIM_INSIDE=1 TESK_DNSSD_KEEP_RUN=1 \
        "$root/scripts/in-dnssd-ns.sh" "$0" "$@"
fi

box=ostra-tcp
rigs=()
app_args=()
while [ "$#" -gt 0 ]; do
    case "$1" in
    --box)
        [ "$#" -ge 2 ] || usage
        box=$2
        shift 2
        ;;
    --)
        shift
        app_args=("$@")
        break
        ;;
    -h | --help) usage ;;
    *:*:*)
        rigs+=("$1")
        shift
        ;;
    *)
        echo "sim.sh: not a rig: $1" >&2
        usage
        ;;
    esac
done
[ "${#rigs[@]}" -gt 0 ] || usage

bin=${TESK_SIM_BIN:-$root/build/dev/bin}
need() {
    if [ ! -x "$bin/$1" ]; then
        echo "sim.sh: $bin/$1 is not built (cmake --build build/dev --target $1)" >&2
        exit 1
    fi
}
need oca-test-device

inside=0
dnssd=(--no-dnssd)
if [ "${TESK_SIM_INSIDE:-}" = 1 ]; then
    inside=1
    dnssd=()
    echo "sim.sh: private network namespace with its own system bus and mDNS daemon"
else
    echo "sim.sh: not root (or no unshare, avahi-daemon, dbus-daemon): the OCA amplifiers run" \
        "with --no-dnssd and are not announced; everything listens on 127.0.0.1"
fi

work=$(mktemp -d /tmp/tesk-sim.XXXXXX)
pids=()
stop_rigs() {
    # Their input closes with this shell's descriptors; then at most 10 s each.
    for fd in "${fds[@]:-}"; do
        [ -n "$fd" ] && eval "exec $fd>&-" 2>/dev/null || true
    done
    for pid in "${pids[@]:-}"; do
        [ -n "$pid" ] || continue
        for _ in $(seq 1 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$pid" 2>/dev/null && kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
fds=()
trap stop_rigs EXIT
trap 'exit 130' INT TERM

# Starts a program whose input is a pipe this shell holds; its output goes to log. Sets
# last_pid.
start() {
    local log=$1
    shift
    local fifo="$work/in.$RANDOM$RANDOM"
    mkfifo "$fifo"
    "$@" <"$fifo" >"$log" 2>"$log.err" &
    last_pid=$!
    local fd
    exec {fd}>"$fifo"
    fds+=("$fd")
    pids+=("$last_pid")
}

# Waits (at most 120 s) for "ready" in log; prints the start-up lines.
wait_ready() {
    local log=$1 pid=$2
    for _ in $(seq 1 1200); do
        if grep -qx ready "$log"; then
            grep -v '^ready$' "$log" | sed 's/^/  /'
            return 0
        fi
        if ! kill -0 "$pid" 2>/dev/null; then
            break
        fi
        sleep 0.1
    done
    echo "sim.sh: a rig did not start:" >&2
    cat "$log" "$log.err" | sed 's/^/  /' >&2
    exit 1
}

can_rigs=()
n=0
for rig in "${rigs[@]}"; do
    IFS=: read -r model remid count <<<"$rig"
    # A model with driver objects of its own in the OCA table is an OCA amplifier.
    if ! objects=$("$bin/oca-test-device" --amp "$model" --list-objects); then
        echo "sim.sh: no model $model in the driver database" >&2
        exit 1
    fi
    if grep -q '^0x1' <<<"$objects"; then
        n=$((n + 1))
        echo "OCA rig $model from $remid, $count amplifier(s):"
        start "$work/oca$n.log" "$bin/oca-test-device" --amp "$model" --remid "$remid" \
            --count "$count" "${dnssd[@]}"
        wait_ready "$work/oca$n.log" "$last_pid"
    else
        can_rigs+=(--rig "$model:$remid:$count")
    fi
done
if [ "${#can_rigs[@]}" -gt 0 ]; then
    need can-amp-sim
    echo "CAN rigs behind one $box box (the stored interface in the setting lines):"
    start "$work/can.log" "$bin/can-amp-sim" "${can_rigs[@]}" --box "$box" \
        --bind 127.0.0.1 --ident 127.0.0.1 --pty-link "$work/nesko0"
    wait_ready "$work/can.log" "$last_pid"
fi

app=${TESK_APP:-}
if [ -z "$app" ]; then
    for candidate in "$bin/Tesk" "$root/build/release/bin/Tesk"; do
        if [ -x "$candidate" ]; then
            app=$candidate
            break
        fi
    done
fi
if [ -n "$app" ]; then
    echo "sim.sh: starting $app"
    status=0
    "$app" "${app_args[@]}" || status=$?
    exit $status
fi
echo "sim.sh: no application found (TESK_APP); the rigs run until EOF or Ctrl-C" \
    "(inside: $inside)"
cat >/dev/null || true
