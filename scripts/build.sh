#!/bin/sh
# Configures and builds into build/ (programs in build/bin/), through ccache
# when it is installed (scripts/ccache-env.sh).
#   scripts/build.sh [BUILD_DIR [extra cmake options...]]
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build}
[ "$#" -gt 0 ] && shift
. scripts/ccache-env.sh
cmake -S . -B "$dir" -G Ninja $ccache_launcher "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
