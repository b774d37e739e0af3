#!/usr/bin/env bash
# How many announced amplifiers an mDNS daemon with a record cache of a given size lists: for
# each size, a private namespace of scripts/in-dnssd-ns.sh with that cache-entries-max, a rig of
# <count> simulated OCA amplifiers (sim.sh's plan, 63 a subnet from subnet 10) started one
# simulator at a time while a browser resolves every service (as the application's does), and
# the fewest services that avahi-browse lists in the three minutes after the rig is up: the
# records with a TTL of 120 s are asked for again within that time, as they are while online.
# Usage: scripts/dnssd-capacity.sh <count> <cache entries>...
#   e.g. scripts/dnssd-capacity.sh 4000 4096 16384 24576
# Environment: TESK_SIM_BIN, the folder of oca-test-device (default: build/release/bin);
# TESK_CAPACITY_AT_ONCE=1 starts every simulator at once, as a rig that is switched on together
# (what the daemon loses then in its socket is not the cache's).
# Needs root (the namespaces). Prints one line a size:
#   cache-entries-max <n>: <listed> of <count> amplifiers listed (about <records> records each)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
    sed -n '8,9p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
}

if [ "${1:-}" = --inside ]; then
    count=$2
    work=$(mktemp -d)
    # The simulators' input: open as long as this script runs (they end at its end of file).
    mkfifo "$work/input"
    exec 3<>"$work/input"
    pids=()
    cleanup() {
        for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
        wait 2>/dev/null || true
        rm -rf "$work"
    }
    trap cleanup EXIT
    rigs=()
    for ((first = 0; first < count; first += 63)); do
        left=$((count - first))
        rigs+=("Tovan:$((10 + first / 63)).01:$((left < 63 ? left : 63))")
    done
    # The application's browser: every service found is resolved, and stays watched.
    avahi-browse -pr _oca._tcp >/dev/null 2>&1 &
    pids+=($!)
    listed() {
        timeout 60 avahi-browse -tp _oca._tcp 2>/dev/null | grep -c '^+' || true
    }
    # One simulator at a time, each once its announcements are listed (at most 20 s): a rig that
    # starts at once overflows the daemon's socket, and what it loses there is not the cache's.
    expected=0
    while read -r program words; do
        [ "$program" = oca-test-device ] || continue
        # shellcheck disable=SC2086 # the plan's words carry no spaces
        "$TESK_SIM_BIN/oca-test-device" $words <&3 >"$work/sim-${#pids[@]}.log" 2>&1 &
        pids+=($!)
        expected=$((expected + $(sed -n 's/.*--count \([0-9]*\).*/\1/p' <<<"$words")))
        for _ in $(seq 1 40); do
            [ "${TESK_CAPACITY_AT_ONCE:-}" = 1 ] || [ "$(listed)" -ge "$expected" ] && break
            sleep 0.5
        done
    done < <(TESK_SIM_BIN=$TESK_SIM_BIN bash "$root/scripts/sim.sh" --plan "$work/settings" "${rigs[@]}")
    # The fewest listed in three minutes, a look every 10 s.
    fewest=$(listed)
    end=$((SECONDS + 180))
    while [ "$SECONDS" -lt "$end" ]; do
        sleep 10
        now=$(listed)
        [ "$now" -lt "$fewest" ] && fewest=$now
    done
    echo "$fewest"
    exit 0
fi

[ "$#" -ge 2 ] || usage
count=$1
shift
case "$count" in '' | *[!0-9]*) usage ;; esac
[ "$count" -ge 1 ] && [ "$count" -le $((90 * 63)) ] || { echo "dnssd-capacity.sh: count from 1 to $((90 * 63))" >&2; exit 2; }
bin=${TESK_SIM_BIN:-$root/build/release/bin}
[ -x "$bin/oca-test-device" ] || { echo "dnssd-capacity.sh: no $bin/oca-test-device (TESK_SIM_BIN)" >&2; exit 2; }
for entries in "$@"; do
    case "$entries" in '' | *[!0-9]*) usage ;; esac
    got=$(unshare --net --mount env TESK_DNSSD_CACHE_ENTRIES="$entries" TESK_SIM_BIN="$bin" \
        "$root/scripts/in-dnssd-ns.sh" bash "$0" --inside "$count" | tail -1)
    case "$got" in
        '' | *[!0-9]*) echo "dnssd-capacity.sh: the run with $entries entries failed" >&2; exit 1 ;;
    esac
    each=$(awk -v e="$entries" -v n="$got" 'BEGIN { if (n > 0) printf "%.1f", e / n; else print "-" }')
    if [ "$got" -lt "$count" ]; then
        echo "cache-entries-max $entries: $got of $count amplifiers listed (about $each records each)"
    else
        echo "cache-entries-max $entries: $got of $count amplifiers listed"
    fi
done
