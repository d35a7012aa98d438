#!/bin/sh
# Starts the utility beside four simulated gateways, so that every button can
# be tried without hardware. It runs inside a private network namespace; where
# none can be made (no root, user namespaces disabled) the gateways and the
# search keep to loopback addresses instead (127.0.0.x, 127.255.255.255).
set -eu
cd "$(dirname "$0")/.."
if [ "${KVR_PRIVATE_NETNS:-}" != 1 ] && [ "${KVR_DEMO_LOOPBACK:-}" != 1 ]; then
    if scripts/netns-run true >/dev/null 2>&1; then
        exec scripts/netns-run "$0" "$@"
    fi
    echo "No private network namespace here: the demo keeps to loopback addresses."
    KVR_DEMO_LOOPBACK=1
    export KVR_DEMO_LOOPBACK
fi
sim_options=--demo
if [ "${KVR_DEMO_LOOPBACK:-}" = 1 ]; then
    sim_options="--demo --loopback-only"
    KVR_DEMO_BROADCAST=127.255.255.255
    export KVR_DEMO_BROADCAST
fi
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    runtime_dir=$XDG_RUNTIME_DIR
else
    runtime_dir=""
fi
sim_output=$(mktemp)
sim_pid=""
cleanup() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -f "$sim_output"
    [ -n "$runtime_dir" ] && rm -rf "$runtime_dir"
    return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

build/bin/kvr-gateway-sim $sim_options >"$sim_output" &
sim_pid=$!
# The gateways listen before the window opens, so the first search finds them.
tries=0
until grep -qx ready "$sim_output"; do
    if ! kill -0 "$sim_pid" 2>/dev/null || [ "$tries" -ge 100 ]; then
        echo "The simulated gateways did not start." >&2
        cat "$sim_output" >&2
        exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
done
grep -vx ready "$sim_output" || true
build/bin/kvr-508 "$@"
