#!/bin/sh
# Takes a screenshot of a program's windows under a virtual X server, inside a
# private network namespace.
#   scripts/screenshot.sh OUT.png SECONDS COMMAND [ARGS...]
# SECONDS is how long the command runs before the picture is taken.
set -eu
if [ "${KVR_PRIVATE_NETNS:-}" != 1 ]; then
    exec "$(dirname "$0")/netns-run" "$0" "$@"
fi
out=$1; wait_s=$2; shift 2
display=:$((90 + $$ % 100))
Xvfb "$display" -screen 0 1024x640x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@" &
app=$!
sleep "$wait_s"
DISPLAY=$display import -window root "$out"
kill $app 2>/dev/null || true
wait $app 2>/dev/null || true
