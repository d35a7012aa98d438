#!/bin/sh
# Builds the programs as a Release build in build/ (or BUILD_DIR) and makes
# the Debian package with CPack: BUILD_DIR/package/kvr-508_VERSION_ARCH.deb.
# Prints the package's path as its last line.
#   scripts/package.sh [BUILD_DIR [extra cmake options...]]
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build}
[ "$#" -gt 0 ] && shift

# dpkg-shlibdeps (dpkg-dev) finds the dependencies, rsvg-convert
# (librsvg2-bin) renders the PNG icons, file tells CPack what to strip.
for tool in dpkg-shlibdeps rsvg-convert file; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "package.sh: $tool is missing; run scripts/install-deps.sh" >&2
        exit 1
    fi
done

scripts/build.sh "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
rm -f "$dir"/package/*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/package/*.deb)
echo "$deb"
