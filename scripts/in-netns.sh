#!/usr/bin/env bash
# Runs a command inside a private network namespace: loopback with multicast and a
# veth pair on TEST-NET addresses, so no test traffic can leave this machine.
# Usage: unshare --net --mount scripts/in-netns.sh <command...>
set -euo pipefail

# Only in a fresh network namespace (nothing but lo): never on this machine's own network.
links=$(ip -o link show | awk -F': ' '{print $2}' | tr '\n' ' ')
if [ "$links" != "lo " ]; then
    echo "in-netns.sh: not in a fresh network namespace (run it as: unshare --net --mount $0 <command...>)" >&2
    exit 2
fi

ip link set lo up
ip link set lo multicast on
ip link add tesk0 type veth peer name tesk1
ip link set tesk0 address 02:00:00:00:00:01
ip link set tesk1 address 02:00:00:00:00:02
ip addr add 192.0.2.1/24 dev tesk0
ip addr add 192.0.2.2/24 dev tesk1
for dev in tesk0 tesk1; do
    ip link set "$dev" multicast on
    ip link set "$dev" up
done
ip route add 224.0.0.0/4 dev tesk0 2>/dev/null || true
# --- OCP.1 socket tests ---
# 192.0.2.20: a second sender address; 192.0.2.30: a fixed neighbour whose MAC nobody
# owns, so a connect to it is never answered.
ip addr add 192.0.2.20/32 dev tesk1
ip neigh add 192.0.2.30 lladdr 02:00:00:00:00:99 dev tesk0 nud permanent
# --- end OCP.1 socket tests ---

export TESK_TEST_NETNS=1
exec "$@"
