# Sourced by the build scripts: with ccache installed, compiles go through it
# (CMAKE_CXX_COMPILER_LAUNCHER in $ccache_launcher), based at the checkout, so
# that a fresh clone elsewhere (CI) reuses what an earlier build compiled.
ccache_launcher=""
if command -v ccache >/dev/null 2>&1; then
    ccache_launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
    CCACHE_BASEDIR=$(pwd)
    CCACHE_NOHASHDIR=1
    export CCACHE_BASEDIR CCACHE_NOHASHDIR
fi
