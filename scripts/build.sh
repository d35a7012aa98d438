#!/bin/sh
# Configures and builds into build/ (programs in build/bin/). With ccache
# installed, compiles go through it; its base folder is this checkout, so a
# fresh clone elsewhere (CI) reuses what an earlier build compiled.
#   scripts/build.sh [BUILD_DIR [extra cmake options...]]
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build}
[ "$#" -gt 0 ] && shift
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    CCACHE_BASEDIR=$(pwd)
    CCACHE_NOHASHDIR=1
    export CCACHE_BASEDIR CCACHE_NOHASHDIR
fi
cmake -S . -B "$dir" -G Ninja $launcher "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
