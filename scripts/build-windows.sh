#!/bin/sh
# Cross-builds the Windows programs with mingw-w64 (POSIX-threads variant,
# for std::thread) into build-windows/bin/: kvr-508-cli.exe,
# kvr-gateway-sim.exe and the unit and net test programs, each statically
# linked so it runs on a plain Windows without extra DLLs. Then packs
# build-windows/kvr-508-windows-VERSION.zip with the two programs and a short
# README. The window (Qt) is not built here: see README.md, "Windows".
#   scripts/build-windows.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build-windows}

. scripts/install-packages.sh
install_missing cmake ninja-build g++-mingw-w64-x86-64-posix googletest zip libcli11-dev nlohmann-json3-dev

. scripts/ccache-env.sh
cmake -S . -B "$dir" -G Ninja -DKVR_CORE_ONLY=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DKVR_GTEST_SOURCE_DIR=/usr/src/googletest $ccache_launcher >/dev/null
cmake --build "$dir" --parallel "$(nproc)"

# The zip: the two programs and a short README (CRLF line ends for Notepad).
version=$(sed -n 's/^project(kvr508 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
stage="$dir/kvr-508-windows-$version"
rm -rf "$stage" "$stage.zip"
mkdir -p "$stage"
cp "$dir/bin/kvr-508-cli.exe" "$dir/bin/kvr-gateway-sim.exe" "$stage/"
x86_64-w64-mingw32-strip "$stage"/*.exe
sed 's/$/\r/' docs/windows/README.txt >"$stage/README.txt"
(cd "$dir" && zip -qr "kvr-508-windows-$version.zip" "kvr-508-windows-$version")
echo "$dir/kvr-508-windows-$version.zip"
