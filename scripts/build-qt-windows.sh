#!/bin/bash
# Builds (once) a static Qt 6 kit for 64-bit Windows (x86_64-w64-mingw32,
# POSIX threads) from Debian's own qt6-base source, the same version as the
# installed host Qt, and caches it in /var/cache/kvr-508/:
#   /var/cache/kvr-508/qt-VERSION-mingw64-static-HASH/
# HASH covers the Debian version, the configure options, the flags, the
# toolchain and the compiler version, so a change to any of them builds a new
# kit. A kit is complete when it holds the file .complete (written last); then
# this script only prints its path. Progress goes to stderr, and the only line
# on stdout is the kit's path, so:
#   kit=$(scripts/build-qt-windows.sh)
#   cmake -DCMAKE_TOOLCHAIN_FILE="$kit/lib/cmake/Qt6/qt.toolchain.cmake" \
#         -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" ...
# The build (about 40 CPU-minutes, 2.2 GB of build tree) runs at the lowest
# CPU and I/O priority in /var/tmp/kvr-508-qt-build/; a failed build is kept
# there and resumed by the next run, a successful one is removed.
# Environment: KVR_QT_CACHE (default /var/cache/kvr-508),
#              KVR_QT_SCRATCH (default /var/tmp/kvr-508-qt-build),
#              KVR_QT_JOBS (default 2).
set -eu

cache=${KVR_QT_CACHE:-/var/cache/kvr-508}
scratch_root=${KVR_QT_SCRATCH:-/var/tmp/kvr-508-qt-build}
jobs=${KVR_QT_JOBS:-2}

say() { echo "build-qt-windows: $*" >&2; }

# Heavy commands only use idle CPU and disk time.
low="nice -n 19"
command -v ionice >/dev/null 2>&1 && low="$low ionice -c3"

# --- host packages ---------------------------------------------------------
. "$(dirname "$0")/install-packages.sh"
install_missing dpkg-dev g++-mingw-w64-x86-64-posix cmake ninja-build perl xz-utils \
    qt6-base-dev qt6-base-dev-tools

# --- what to build ---------------------------------------------------------
debver=$(dpkg-query -W -f='${Version}' qt6-base-dev)   # e.g. 6.4.2+dfsg-10
qtver=${debver%%[+~-]*}                                # e.g. 6.4.2

# -fno-ipa-ra: without it, GCC lets Qt code keep values in call-clobbered
# registers across a call to an inline template (e.g. std::mt19937's
# operator()) it "knows" does not touch them; when the linker picks another
# copy of that template (the program's, compiled differently) it crashes.
flags="-fno-ipa-ra"

options="-release -static -nomake examples -nomake tests
 -no-feature-network -no-feature-sql -no-feature-printsupport -no-dbus
 -no-opengl -no-feature-concurrent -no-feature-xml -no-feature-tabletevent
 -no-feature-direct2d1_1
 -qt-zlib -qt-pcre -qt-libpng -qt-harfbuzz -qt-freetype -no-libjpeg
 -no-icu -no-fontconfig"

# The toolchain used to build the kit: the compilers only (the project's
# cmake/mingw-w64-x86_64.cmake also sets _WIN32_WINNT and friends, which Qt
# sets itself).
toolchain_text='set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)'

compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
mingw=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev 2>/dev/null || true)

hash=$(printf '%s\n' "$debver" "$options" "$flags" "$toolchain_text" "$compiler" "$mingw" |
    sha256sum | cut -c1-10)
name="qt-$qtver-mingw64-static-$hash"
kit="$cache/$name"

if [ -f "$kit/.complete" ]; then
    say "kit: $kit (cached)"
    echo "$kit"
    exit 0
fi

# --- one build at a time ---------------------------------------------------
mkdir -p "$cache" "$scratch_root"
exec 9>"$scratch_root/.lock"
if ! flock -n 9; then
    say "waiting for another build of the kit to finish"
    flock 9
fi
if [ -f "$kit/.complete" ]; then      # built by the run we waited for
    say "kit: $kit (cached)"
    echo "$kit"
    exit 0
fi

scratch="$scratch_root/$name"
mkdir -p "$scratch"
say "building $name in $scratch (Debian qt6-base $debver)"
printf '%s\n' "$toolchain_text" >"$scratch/toolchain.cmake"

# --- source ------------------------------------------------------------------
src="$scratch/src"
if [ ! -f "$src/.extracted" ]; then
    say "fetching source: qt6-base $debver"
    # A private apt set-up with deb-src entries made from the system's own
    # sources: the system's lists and caches are left alone.
    apt="$scratch/apt"
    rm -rf "$apt" "$scratch/dl" "$src"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$scratch/dl"
    : >"$apt/sources.list"
    if [ -f /etc/apt/sources.list ]; then
        sed -n 's/^\([[:space:]]*\)deb\([[:space:]]\)/\1deb-src\2/p' /etc/apt/sources.list \
            >"$apt/sources.list"
    fi
    for f in /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        sed -n 's/^\([[:space:]]*\)deb\([[:space:]]\)/\1deb-src\2/p' "$f" \
            >"$apt/sources.list.d/$(basename "$f")"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        sed 's/^\([[:space:]]*Types:\).*$/\1 deb-src/I' "$f" >"$apt/sources.list.d/$(basename "$f")"
    done
    aptopts="-o Dir::Etc::SourceList=$apt/sources.list
             -o Dir::Etc::SourceParts=$apt/sources.list.d
             -o Dir::State::Lists=$apt/lists
             -o Dir::Cache=$apt/cache
             -o APT::Sandbox::User=root"
    # shellcheck disable=SC2086
    apt-get $aptopts -qq update >&2
    # shellcheck disable=SC2086
    (cd "$scratch/dl" && apt-get $aptopts -q source --download-only "qt6-base=$debver" >&2)
    dsc=$(ls "$scratch/dl"/qt6-base_*.dsc)
    say "unpacking $(basename "$dsc")"
    $low dpkg-source -x "$dsc" "$src" >&2
    rm -rf "$apt" "$scratch/dl"
    touch "$src/.extracted"
fi

# --- configure -----------------------------------------------------------------
build="$scratch/build"
if [ ! -f "$build/.configured" ]; then
    say "configuring"
    rm -rf "$build"
    mkdir -p "$build"
    # shellcheck disable=SC2086
    (cd "$build" && $low "$src/configure" -prefix "$kit" $options \
        -qt-host-path /usr \
        -- -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$scratch/toolchain.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags") >&2
    touch "$build/.configured"
fi

# --- build and install ---------------------------------------------------------
say "building (with $jobs jobs, nice 19)"
$low cmake --build "$build" --parallel "$jobs" >&2

say "installing into $kit"
rm -rf "$kit"
$low cmake --install "$build" >&2
# shellcheck disable=SC2086
printf 'Qt %s (Debian %s), static, x86_64-w64-mingw32 (posix threads)\nflags: %s\noptions: %s\ncompiler: %s\nmingw-w64: %s\n' \
    "$qtver" "$debver" "$flags" "$(printf '%s ' $options)" "$compiler" "$mingw" >"$kit/kvr-508-kit.txt"
touch "$kit/.complete"

say "removing the build tree $scratch"
rm -rf "$scratch"

say "kit: $kit"
echo "$kit"
