#!/usr/bin/env bash
# Runs a command with a private system bus and mDNS daemon, inside a private network namespace
# so nothing reaches this machine's bus or interfaces.
# Usage: unshare --net --mount scripts/in-dnssd-ns.sh <command...>
# Exports TESK_DNSSD_NETNS=1 (the DNS-SD tests skip without it) and TESK_DNSSD_EMPTY_BUS, the
# address of a second system bus on which no mDNS daemon runs.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "$#" -eq 0 ]; then
    echo "usage: unshare --net --mount $0 <command...>" >&2
    exit 2
fi
# Refuse to run outside fresh private namespaces: the daemons must never meet the machine's
# own. A fresh network namespace holds only lo; the mount namespace must differ from the
# caller's: TESK_DNSSD_OUTER_MNT when the caller read it before unshare (a caller that may
# have ended by now, as a detached one), else that of the parent (unshare runs this script
# directly). Unreadable namespace links count as shared.
refuse() {
    echo "in-dnssd-ns.sh: $1 (run it as: unshare --net --mount $0 <command...>)" >&2
    exit 2
}
links=$(ip -o link show | awk -F': ' '{print $2}' | tr '\n' ' ')
[ "$links" = "lo " ] || refuse "not in a fresh network namespace"
own_mnt=$(readlink /proc/self/ns/mnt 2>/dev/null || true)
parent_mnt=${TESK_DNSSD_OUTER_MNT:-$(readlink "/proc/$PPID/ns/mnt" 2>/dev/null || true)}
if [ -z "$own_mnt" ] || [ -z "$parent_mnt" ] || [ "$own_mnt" = "$parent_mnt" ]; then
    refuse "not in a private mount namespace"
fi

# Private /run and a private, empty static-services folder. With TESK_DNSSD_KEEP_RUN=1 only
# /run/dbus and /run/avahi-daemon are made private (a display connection under /run keeps
# working) and the daemons' own files go to a private folder under /tmp.
mount --make-rprivate /
if [ "${TESK_DNSSD_KEEP_RUN:-}" = 1 ]; then
    state=$(mktemp -d /tmp/tesk-dnssd.XXXXXX)
    mount -t tmpfs -o mode=755 tesk-state "$state"
    for dir in /run/dbus /run/avahi-daemon; do
        mkdir -p "$dir"
        mount -t tmpfs -o mode=755 tesk-run "$dir"
    done
else
    state=/run/tesk-dnssd
    mount -t tmpfs -o mode=755 tesk-run /run
fi
mkdir -p /run/dbus /run/avahi-daemon "$state/services" "$state/empty-bus"
if [ -d /etc/avahi/services ]; then
    mount --bind "$state/services" /etc/avahi/services
fi

# Network: loopback and the veth pair of the general test namespace.
"$root/scripts/in-netns.sh" true

# The daemon's record cache holds about two records for each amplifier of a rig here (they
# share the namespace's host name): its default of 4,096 held 1,962 of 2,200 and lost the rest;
# 16,384 held all of 4,000, the largest rig the OCA loop serves (scripts/dnssd-capacity.sh).
# TESK_DNSSD_CACHE_ENTRIES sets another size.
cache_entries=${TESK_DNSSD_CACHE_ENTRIES:-16384}
case "$cache_entries" in
    '' | *[!0-9]*) echo "in-dnssd-ns.sh: TESK_DNSSD_CACHE_ENTRIES must be a number" >&2; exit 2 ;;
esac

conf=$state/avahi-daemon.conf
cat >"$conf" <<EOF
[server]
host-name=tesk-dnssd
domain-name=local
use-ipv4=yes
use-ipv6=no
allow-interfaces=tesk0
enable-dbus=yes
ratelimit-interval-usec=0
ratelimit-burst=0
clients-max=16384
objects-per-client-max=4096
cache-entries-max=$cache_entries

[wide-area]
enable-wide-area=no

[publish]
publish-addresses=yes
publish-hinfo=no
publish-workstation=no
publish-domain=no
publish-aaaa-on-ipv4=no
publish-a-on-ipv6=no

[reflector]
enable-reflector=no

[rlimits]
EOF

# The system bus with room for a big rig of 2,000 amplifiers: every simulated amplifier opens
# its own clients of the mDNS daemon, each a bus connection of this user (the system bus
# allows 256), and a rig that starts connects them in bursts. The mDNS daemon's own client
# limit is raised above (its [server] section).
bus_conf=$state/system-bus.conf
cat >"$bus_conf" <<'EOF'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/system.conf</include>
  <limit name="max_connections_per_user">16384</limit>
  <limit name="max_completed_connections">16384</limit>
  <limit name="max_incomplete_connections">1024</limit>
  <limit name="max_match_rules_per_connection">8192</limit>
  <limit name="max_replies_per_connection">8192</limit>
  <limit name="max_names_per_connection">2048</limit>
  <limit name="auth_timeout">30000</limit>
</busconfig>
EOF

dbus_pid=""
empty_bus_pid=""
avahi_pid=""
stop_all() {
    for pid in "$avahi_pid" "$empty_bus_pid" "$dbus_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    # Give them at most 3 s to end.
    for _ in $(seq 1 30); do
        alive=0
        for pid in "$avahi_pid" "$empty_bus_pid" "$dbus_pid"; do
            [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && alive=1
        done
        [ $alive -eq 0 ] && break
        sleep 0.1
    done
    if [ "$state" != /run/tesk-dnssd ]; then
        umount "$state" 2>/dev/null && rmdir "$state" 2>/dev/null || true
    fi
}
trap stop_all EXIT

dbus-daemon --config-file="$bus_conf" --fork --print-pid=3 3>"$state/dbus.pid"
dbus_pid=$(cat "$state/dbus.pid")
empty_bus="unix:path=$state/empty-bus/socket"
dbus-daemon --config-file=/usr/share/dbus-1/system.conf --address="$empty_bus" --fork \
    --nopidfile --print-pid=3 3>"$state/empty-bus.pid"
empty_bus_pid=$(cat "$state/empty-bus.pid")

avahi-daemon -f "$conf" --no-rlimits --no-chroot -D
# Ready when the daemon's server reports the running state (2) on the bus, at most 10 s.
ready=0
for _ in $(seq 1 100); do
    [ -z "$avahi_pid" ] && [ -s /run/avahi-daemon/pid ] && avahi_pid=$(cat /run/avahi-daemon/pid)
    if dbus-send --system --print-reply --reply-timeout=500 --dest=org.freedesktop.Avahi / \
        org.freedesktop.Avahi.Server.GetState 2>/dev/null | grep -q 'int32 2'; then
        ready=1
        break
    fi
    sleep 0.1
done
if [ $ready -ne 1 ]; then
    echo "in-dnssd-ns.sh: avahi-daemon did not become ready within 10 s" >&2
    exit 1
fi

export TESK_DNSSD_NETNS=1
export TESK_DNSSD_EMPTY_BUS="$empty_bus"
status=0
"$@" || status=$?
exit $status
