#!/bin/sh
# Installs what is missing, builds, and starts the KVR-508 utility.
#   scripts/start.sh          the utility on this machine's network
#   scripts/start.sh --demo   the utility with simulated gateways, inside a
#                             private network namespace (nothing leaves the
#                             machine)
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build
if [ "${1:-}" = "--demo" ]; then
    exec scripts/demo.sh
fi
exec build/bin/kvr-508 "$@"
