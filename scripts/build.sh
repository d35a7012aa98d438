#!/bin/sh
# Configures and builds into build/ (programs in build/bin/).
#   scripts/build.sh [BUILD_DIR [extra cmake options...]]
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build}
[ "$#" -gt 0 ] && shift
cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
