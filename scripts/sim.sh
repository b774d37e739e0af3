#!/usr/bin/env bash
# Starts rigs of simulated amplifiers and the application, to try it without hardware.
# Usage: scripts/sim.sh [--box ostra-tcp|ostra-udp|nesko-pty] [--rig-only] [--fresh]
#                       <model>:<remote id>:<count> ... [-- <application arguments>]
#   e.g. scripts/sim.sh Tovan:1.01:2 Vantor:1.05:2 Mirra:2.01:2 Kelo:3.01:2
#        scripts/sim.sh --plan <settings folder> <rigs...>: prints the rig's programs, one a line
# OCA models start as oca-test-device --amp, CAN models all in one can-amp-sim behind one box
# at 127.0.0.1. The simulators and the application are built first, in the tree of
# scripts/run.sh (build/release, or TESK_BUILD_DIR), which is configured when missing.
# The application runs with settings of its own (XDG_CONFIG_HOME in sim.sh's settings folder,
# build/release/sim-settings or TESK_SIM_SETTINGS): the box's address among its dedicated box
# addresses, the box's stored interface, no web search. The folder is kept from run to run, so
# what the application stored (interfaces ticked Active, recent projects) is there next time;
# only what is missing is seeded. --fresh starts from fresh settings. The user's own settings
# are never read or changed.
# As root, everything runs in a private network and mount namespace with its own system bus
# and mDNS daemon (only /run/dbus and /run/avahi-daemon are made private, so the display
# connection keeps working): the OCA amplifiers announce themselves there and listen on all of
# its interfaces, and nothing reaches the LAN. Otherwise the OCA amplifiers run with --no-dnssd
# (not announced: the application does not find them by itself) and everything listens on
# loopback only.
# Each rig logs to rig<n>.log in a temporary folder (named at the start, TESK_SIM_RIGS for the
# application) and takes the line commands of testing/ampsim/README.md written to rig<n>.in
# there.
# The rigs stop when the application ends, or (--rig-only) at EOF or Ctrl-C.
# --plan prints what a run starts, each program's name and arguments in words without spaces
# (the end-to-end session starts its rig from it), and seeds the settings below the folder.
# Environment: TESK_SIM_BIN, the folder of ready-built oca-test-device and can-amp-sim (then
# nothing is built); TESK_APP, the application (default: Tesk beside them); TESK_SIM_SETTINGS,
# the settings folder (default: sim-settings in the build tree); TESK_SIM_BOX_PORT, the Ethernet
# box's port on 127.0.0.1 (default 10001; a free one when it is taken; 0 any).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
    sed -n '3,6p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

box=ostra-tcp
rigs=()
app_args=()
plan_dir=""
rig_only=0
fresh=0
parse() {
    while [ "$#" -gt 0 ]; do
        case "$1" in
        --box)
            [ "$#" -ge 2 ] || usage
            box=$2
            shift 2
            ;;
        --plan)
            [ "$#" -ge 2 ] || usage
            plan_dir=$2
            shift 2
            ;;
        --rig-only)
            rig_only=1
            shift
            ;;
        --fresh)
            fresh=1
            shift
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
}
parse "$@"

# The programs: built in scripts/run.sh's tree (before any namespace: as the calling user).
build=${TESK_BUILD_DIR:-$root/build/release}
if [ -z "${TESK_SIM_BIN:-}" ] && [ -z "$plan_dir" ] && [ "${TESK_SIM_INSIDE:-}" != 1 ]; then
    if [ ! -f "$build/build.ninja" ]; then
        echo "sim.sh: configuring and building the application first (scripts/run.sh)"
        TESK_RUN_NO_START=1 "$root/scripts/run.sh"
    fi
    echo "sim.sh: building the simulators and the application in $build"
    cmake --build "$build" -j "${TESK_JOBS:-$(nproc)}" --target oca-test-device can-amp-sim Tesk
fi
bin=${TESK_SIM_BIN:-$build/bin}
for program in oca-test-device can-amp-sim; do
    if [ ! -x "$bin/$program" ]; then
        echo "sim.sh: $bin/$program is missing (TESK_SIM_BIN names a folder without it)" >&2
        exit 1
    fi
done

# As root and not yet inside: again inside private namespaces with their own bus and daemon.
# The caller's mount namespace goes along: the script inside compares its own with it.
if [ -z "$plan_dir" ] && [ "${TESK_SIM_INSIDE:-}" != 1 ] && [ "${TESK_DNSSD_NETNS:-}" != 1 ] &&
    [ "$(id -u)" = 0 ] && command -v unshare >/dev/null && command -v avahi-daemon >/dev/null &&
    command -v dbus-daemon >/dev/null; then
    exec unshare --net --mount env TESK_SIM_INSIDE=1 TESK_DNSSD_KEEP_RUN=1 TESK_SIM_BIN="$bin" \
        TESK_DNSSD_OUTER_MNT="$(readlink /proc/self/ns/mnt)" \
        "$root/scripts/in-dnssd-ns.sh" "$0" "$@"
fi

# The settings the application starts with: no web search (its question would come first),
# added only where the file does not say it yet, so that everything else stored stays.
# The box's part comes from can-amp-sim once it listens (--app-settings).
seed_settings() {
    local file="$1/Quorvel GmbH/Tesk V2.conf"
    mkdir -p "$(dirname "$file")"
    if [ ! -e "$file" ]; then
        printf '[WebUpdate]\nWebUpdateMode=0\n' >"$file"
    elif ! grep -q '^WebUpdateMode=' "$file"; then
        printf '\n[WebUpdate]\nWebUpdateMode=0\n' >>"$file"
    fi
}

# The rig's programs, one a line: program name (in $bin) and arguments. $1: the settings folder,
# $2: a folder for the USB box's pty link.
plan() {
    local config=$1 links=$2 can=() n=0 model remid count objects
    # This run's own serial numbers: the mDNS daemon may still announce an earlier run's.
    local serials=$((7000000 + ($$ % 10000) * 1000))
    for rig in "${rigs[@]}"; do
        IFS=: read -r model remid count <<<"$rig"
        # A model with driver objects of its own in the OCA table is an OCA amplifier.
        if ! objects=$("$bin/oca-test-device" --amp "$model" --list-objects); then
            echo "sim.sh: no model $model in the driver database" >&2
            return 1
        fi
        if grep -q '^0x1' <<<"$objects"; then
            # Announced, on every interface of a private namespace (oca-test-device tells).
            echo "oca-test-device --amp $model --remid $remid --count $count" \
                "--serial-base $((serials + 100 * n))${dnssd:+ $dnssd}"
            n=$((n + 1))
        else
            can+=(--rig "$model:$remid:$count")
        fi
    done
    if [ "${#can[@]}" -gt 0 ]; then
        # A fixed port, so that the box has the same name (and its tick Active) run after run.
        echo "can-amp-sim ${can[*]} --box $box --bind 127.0.0.1 --port $box_port" \
            "--ident 127.0.0.1 --pty-link $links/nesko0 --app-settings $config"
    fi
}

# The Ethernet box's port (can-amp-sim takes a free one, and says so, when it is taken).
box_port=${TESK_SIM_BOX_PORT:-10001}
if ! [[ "$box_port" =~ ^[0-9]+$ ]] || [ "$box_port" -gt 65535 ]; then
    echo "sim.sh: TESK_SIM_BOX_PORT is not a port: $box_port" >&2
    exit 2
fi

# Announced only inside the private namespace with its own mDNS daemon.
dnssd=--no-dnssd
if [ "${TESK_SIM_INSIDE:-}" = 1 ] || [ "${TESK_DNSSD_NETNS:-}" = 1 ]; then
    dnssd=""
fi
if [ -n "$plan_dir" ]; then
    seed_settings "$plan_dir"
    plan "$plan_dir" "$plan_dir"
    exit 0
fi

if [ -z "$dnssd" ]; then
    echo "sim.sh: private network namespace with its own system bus and mDNS daemon"
else
    echo "sim.sh: not root (or no unshare, avahi-daemon, dbus-daemon): the OCA amplifiers run" \
        "with --no-dnssd and are not announced; everything listens on 127.0.0.1"
fi

work=$(mktemp -d /tmp/tesk-sim.XXXXXX)
pids=()
fds=()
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
trap stop_rigs EXIT
trap 'exit 130' INT TERM

# Starts a program whose input is a pipe this shell holds, beside its log (rigN.log gives
# rigN.in), so that line commands written into it reach the program; its output goes to log,
# its errors to log.err. Sets last_pid.
start() {
    local log=$1
    shift
    local fifo="${log%.log}.in"
    mkfifo "$fifo"
    "$@" <"$fifo" >"$log" 2>"$log.err" &
    last_pid=$!
    local fd
    exec {fd}>"$fifo"
    fds+=("$fd")
    pids+=("$last_pid")
}

# Waits (at most 120 s) for "ready" in log; prints what a person can use of the start-up lines
# (the settings lines went into the application's settings).
wait_ready() {
    local log=$1 pid=$2
    for _ in $(seq 1 1200); do
        if grep -qx ready "$log"; then
            grep -v -e '^ready$' -e '^setting ' -e '^seed ' "$log" | sed 's/^/  /'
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

# The settings outlive the run; --fresh drops the application's settings file first.
config=${TESK_SIM_SETTINGS:-$build/sim-settings}
if [ "$fresh" = 1 ]; then
    rm -f "$config/Quorvel GmbH/Tesk V2.conf"
fi
seed_settings "$config"
plan_lines=$(plan "$config" "$work")
echo "sim.sh: each rig logs to $work/rig<n>.log (errors: rig<n>.log.err) and takes line" \
    "commands written to $work/rig<n>.in (testing/ampsim/README.md); the folder goes when" \
    "sim.sh ends"
# The application (or a stand-in) finds the rigs' folder here.
export TESK_SIM_RIGS=$work
n=0
while read -r program args; do
    n=$((n + 1))
    read -ra words <<<"$args"
    echo "rig$n: $program ${words[*]}"
    start "$work/rig$n.log" "$bin/$program" "${words[@]}"
    wait_ready "$work/rig$n.log" "$last_pid"
done <<<"$plan_lines"

app=${TESK_APP:-$bin/Tesk}
if [ "$rig_only" = 0 ] && [ -x "$app" ]; then
    echo "sim.sh: starting $app with the settings in $config (kept for the next run;" \
        "--fresh starts anew)"
    status=0
    XDG_CONFIG_HOME=$config "$app" "${app_args[@]}" || status=$?
    exit $status
fi
[ "$rig_only" = 1 ] || echo "sim.sh: no application at $app (TESK_APP)"
echo "sim.sh: the rigs run until EOF or Ctrl-C; the application's settings: $config"
cat >/dev/null || true
