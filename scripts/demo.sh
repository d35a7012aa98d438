#!/bin/sh
# Starts the utility beside a few simulated gateways, inside a private network
# namespace, so that every button can be tried without hardware.
set -eu
cd "$(dirname "$0")/.."
if [ "${KVR_PRIVATE_NETNS:-}" != 1 ]; then
    exec scripts/netns-run "$0" "$@"
fi
sim_pid=""
if [ -x build/bin/kvr-gateway-sim ]; then
    build/bin/kvr-gateway-sim --demo &
    sim_pid=$!
fi
trap '[ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true' EXIT INT TERM
build/bin/kvr-508 "$@"
