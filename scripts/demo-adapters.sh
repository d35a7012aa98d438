#!/bin/sh
# The utility on a PC with two adapters, all inside a private network
# namespace: two veth links (192.0.2.0/25 and 198.51.100.0/25, documentation
# addresses), each leading to a namespace of its own with simulated gateways;
# one of them still has an address of another network (203.0.113.200).
#   scripts/demo-adapters.sh [--search]
# --search presses 搜索设备 once the window is up (needs xdotool and X).
# The adapter choice is remembered in a settings folder of this run only.
set -eu
if [ "${KVR_PRIVATE_NETNS:-}" != 1 ]; then
    exec "$(dirname "$0")/netns-run" "$0" "$@"
fi
# Never build links in a namespace that has any adapter but loopback.
if [ "$(ip -o link show | cut -d: -f2 | tr -d ' ')" != lo ]; then
    echo "$0: this namespace has adapters besides lo; refusing" >&2
    exit 2
fi
bin=$(cd "$(dirname "$0")/.." && pwd)/build/bin
work=$(mktemp -d)
pids=
cleanup() {
    for pid in $pids; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# link NUMBER LOCAL PEER CONFIG: a veth pair to a new namespace holding the
# gateways of CONFIG (extra addresses of the peer side follow CONFIG).
link() {
    unshare -n sleep 100000 &
    holder=$!
    pids="$pids $holder"
    sleep 0.2
    ip link add "kvrlink$1" type veth peer name gwlink netns "/proc/$holder/ns/net"
    ip addr add "$2/25" dev "kvrlink$1"
    ip link set "kvrlink$1" up
    config=$4
    shift 4
    nsenter --net="/proc/$holder/ns/net" sh -c "
        ip link set lo up
        ip link set gwlink up
        for address in $*; do ip addr add \$address dev gwlink; done"
    nsenter --net="/proc/$holder/ns/net" "$bin/kvr-gateway-sim" --config "$config" >/dev/null &
    pids="$pids $!"
}

cat >"$work/office.txt" <<'GATEWAYS'
name=办公室网关 ip=192.0.2.10 mac=00-1c-50-0a-00-10
name=仓库网关 ip=192.0.2.11 mac=00-1c-50-0a-00-11 user-password=1234
GATEWAYS
cat >"$work/machine.txt" <<'GATEWAYS'
name=产线网关-1 ip=198.51.100.10 mac=00-1c-50-0b-00-10
name=出厂设置网关 ip=203.0.113.200 mac=00-1c-50-0b-00-20
GATEWAYS
link 0 192.0.2.1 192.0.2.2 "$work/office.txt" 192.0.2.2/25 192.0.2.10/25 192.0.2.11/25
link 1 198.51.100.1 198.51.100.2 "$work/machine.txt" 198.51.100.2/25 198.51.100.10/25 203.0.113.200/32
# The office link holds the default route, as on a real PC.
ip route replace default via 192.0.2.2 dev kvrlink0
sleep 0.5

export XDG_CONFIG_HOME="$work/config"
if [ "${1:-}" = --search ]; then
    (
        window=$(xdotool search --sync --name '^KVR-508$' | head -n 1)
        sleep 1
        xdotool windowfocus --sync "$window" key Return
    ) &
fi
# In the background, so that a stop signal reaches the cleanup at once.
"$bin/kvr-508" &
app=$!
pids="$pids $app"
wait "$app"
