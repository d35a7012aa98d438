#!/bin/sh
# Makes the Debian package (scripts/package.sh), checks it with lintian
# (an error fails), unpacks it into a scratch root and runs the programs
# installed there: `kvr-508-cli --version` must print the CMake project
# version, `kvr-508-cli inf new` must write the same file as the build's
# program, the simulator and the window must start. `cmake --install` must
# install the same tree as the package.
#   scripts/test-package.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
dir=${1:-build}
started=$(date +%s)

deb=$(scripts/package.sh "$dir" | tail -n 1)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Depends

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kvr-package-root.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
root=$scratch/deb
fail() { echo "test-package: $*" >&2; exit 1; }

# lintian prints E: for errors, W: for warnings; only errors fail.
status=0
lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v 'running with root privileges' "$scratch/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors on $deb"
dpkg-deb -x "$deb" "$root"
bin=$root/usr/bin

for program in kvr-508 kvr-508-cli kvr-gateway-sim; do
    [ -x "$bin/$program" ] || fail "$program is not installed in /usr/bin"
    file "$bin/$program" | grep -q ', stripped' || fail "$program is not stripped"
done
for manual in KVR-508_V10_UM.html KVR-508_V10_UM_EN.html images; do
    [ -e "$root/usr/share/kvr-508/manual/$manual" ] || fail "manual $manual is not installed"
done

# The one version: what --version prints ends in the CMake project version.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$dir/CMakeCache.txt")
printed=$("$bin/kvr-508-cli" --version | head -n 1)
[ "${printed##* }" = "$version" ] ||
    fail "installed kvr-508-cli --version printed '$printed', the project version is $version"

"$bin/kvr-508-cli" inf new --mode user -o "$scratch/installed.inf"
"$dir/bin/kvr-508-cli" inf new --mode user -o "$scratch/built.inf"
cmp "$scratch/installed.inf" "$scratch/built.inf" ||
    fail "the installed kvr-508-cli writes another new file than the build's"
"$bin/kvr-508-cli" inf show "$scratch/installed.inf" >/dev/null
"$bin/kvr-gateway-sim" --help >/dev/null

# The window starts (offscreen, in a private network namespace) and keeps
# running until it is stopped.
status=0
QT_QPA_PLATFORM=offscreen HOME=$scratch XDG_CONFIG_HOME=$scratch/config \
    timeout 3 scripts/netns-run "$bin/kvr-508" >"$scratch/window.log" 2>&1 || status=$?
[ "$status" -eq 124 ] || { cat "$scratch/window.log" >&2; fail "the installed kvr-508 ended with status $status"; }

# cmake --install puts the same files in the same places.
DESTDIR=$scratch/cmake-install cmake --install "$dir" --prefix /usr --strip >/dev/null
(cd "$root" && find . -not -type d | sort) >"$scratch/deb.list"
(cd "$scratch/cmake-install" && find . -not -type d | sort) >"$scratch/install.list"
diff -u "$scratch/deb.list" "$scratch/install.list" ||
    fail "cmake --install installs another tree than the package"

echo "package_ok=1 package_step_seconds=$(( $(date +%s) - started ))"
