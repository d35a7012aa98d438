#!/bin/sh
# Runs the Windows programs of build-windows/bin/ under Wine (Debian's wine64),
# all inside one private network namespace (scripts/netns-run) so that Wine's
# sockets, which its wineserver opens, stay on loopback:
# 1. the unit test programs;
# 2. the net test programs (socket layer, discovery, report listener, TCP);
# 3. kvr-508-cli.exe against the Linux simulator (build/bin/kvr-gateway-sim
#    --demo): inf new (byte for byte the Linux program's file), discover, read
#    and write with a password, reset, listen.
# Wine's prefix is made afresh once per run in build-windows/wine-prefix.
#   scripts/test-windows.sh   (after scripts/build.sh and scripts/build-windows.sh)
set -eu
cd "$(dirname "$0")/.."

if [ "${KVR_PRIVATE_NETNS:-}" != 1 ]; then
    . scripts/install-packages.sh
    install_missing wine64
    exec scripts/netns-run "$0" "$@"
fi

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
win=build-windows/bin
linux=${KVR_LINUX_BIN:-build/bin}
work=build-windows/wine-test
export WINEPREFIX="$PWD/build-windows/wine-prefix"
export WINEDEBUG=-all
# No .NET or HTML engine: the programs are console programs.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

simulator=""
cleanup() {
    [ -n "$simulator" ] && kill "$simulator" 2>/dev/null || true
    "$wineserver" -k 2>/dev/null || true
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

started=$(date +%s)
rm -rf "$WINEPREFIX" "$work"
mkdir -p "$work"
"$wine" wineboot --init >/dev/null 2>&1
"$wineserver" -w
# One wine server for the whole stage, kept running until cleanup: between
# two programs a server that waits to exit can go away just as the next
# program connects to it ("wine client error: recvmsg: Connection reset").
"$wineserver" -p
echo "wine prefix made in $(($(date +%s) - started)) s"

# 1 and 2: the test programs.
for test in "$win"/unit_test_*.exe "$win"/net_test_*.exe; do
    if "$wine" "$test" --gtest_brief=1 >"$work/test.log" 2>&1; then
        echo "ok      $(basename "$test")"
    else
        cat "$work/test.log"
        fail "$(basename "$test")"
    fi
done

# 3. The command line against the Linux simulator.
cli() { "$wine" "$win/kvr-508-cli.exe" "$@"; }

"$linux/kvr-508-cli" inf new --mode user -o "$work/linux.inf" >/dev/null
if cli inf new --mode user -o "$work/windows.inf" >/dev/null && cmp "$work/linux.inf" "$work/windows.inf"; then
    echo "ok      inf new (same bytes as the Linux program)"
else
    fail "inf new"
fi

"$linux/kvr-gateway-sim" --demo >"$work/sim.log" 2>&1 &
simulator=$!
for _ in $(seq 50); do
    grep -q '^ready' "$work/sim.log" && break
    sleep 0.1
done

check() {  # check NAME PATTERN COMMAND...: COMMAND succeeds and prints PATTERN
    name=$1 pattern=$2
    shift 2
    if "$@" >"$work/out.txt" 2>"$work/err.txt" && grep -q "$pattern" "$work/out.txt"; then
        echo "ok      $name"
    else
        cat "$work/out.txt" "$work/err.txt"
        fail "$name"
    fi
}

check "discover" "127.0.0.5" cli discover
[ "$(grep -c '127\.0\.0\.[2-5]' "$work/out.txt")" -eq 4 ] || fail "discover lists the four gateways"
check "read with a password" "ok" \
    sh -c "echo 1234 | $wine $win/kvr-508-cli.exe read 127.0.0.3 --mode user --password-stdin -o $work/read.inf"
cli inf show "$work/read.inf" >"$work/read.txt" && grep -q '演示网关-密码' "$work/read.txt" ||
    fail "the file read shows the gateway's name"
check "write with a password" "ok" \
    sh -c "echo 1234 | $wine $win/kvr-508-cli.exe write 127.0.0.3 $work/read.inf --password-stdin"
check "wrong password fails" "failed" \
    sh -c "echo 9999 | $wine $win/kvr-508-cli.exe read 127.0.0.3 --mode user --password-stdin; [ \$? -eq 1 ]"
check "reset" "ok" cli reset 127.0.0.2
check "listen" "127.0.0." cli listen --seconds 7

echo "wine stage took $(($(date +%s) - started)) s"
[ "$failures" -eq 0 ] || { echo "$failures Windows check(s) failed" >&2; exit 1; }
