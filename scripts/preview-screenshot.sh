#!/bin/sh
# Takes the README's picture of the preview before a download: the demo's
# gateway without passwords is searched and clicked, a new user configuration
# is made and downloaded to it, and the dialog "这些设置将被更改" that lists
# what the write would change is shot (it is then cancelled: nothing is
# written). Runs under a virtual X server inside a private network namespace;
# needs build/bin/ built.
#   scripts/preview-screenshot.sh [OUT.png]   (default docs/changes-preview.png)
# The clicks are placed for the Chinese main window's layout; look at the
# picture after a change of that layout.
set -eu
cd "$(dirname "$0")/.."
if [ "${KVR_PRIVATE_NETNS:-}" != 1 ]; then
    for tool in xdotool import; do
        command -v "$tool" >/dev/null 2>&1 || {
            echo "preview-screenshot: needs xdotool and imagemagick (apt-get install xdotool imagemagick)" >&2
            exit 1
        }
    done
    exec scripts/netns-run "$0" "$@"
fi
out=${1:-docs/changes-preview.png}
locale=zh_CN.UTF-8
display=:$((150 + $$ % 100))
Xvfb "$display" -screen 0 1024x700x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
home=$(mktemp -d)
sim=""
app=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$home" XDG_RUNTIME_DIR="$home"
sleep 1
build/bin/kvr-gateway-sim --demo >/dev/null 2>&1 &
sim=$!
sleep 1

top_window() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | sort -n | tail -1; }
click_main() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep "${3:-1}"; }
key() {
    xdotool key --window "$(top_window)" "$@" 2>/dev/null || true
    sleep 1
    # KVR_SHOT_STEPS=PREFIX keeps a picture of the screen after every key.
    if [ -n "${KVR_SHOT_STEPS:-}" ]; then
        step=$((${step:-0} + 1))
        import -window root "$KVR_SHOT_STEPS-$step.png"
    fi
}

LANG=$locale LC_ALL=$locale build/bin/kvr-508 >/dev/null 2>&1 &
app=$!
sleep 2
main=$(top_window)
# The clicks are placed from the main window's right edge and its rows.
eval "$(xdotool getwindowgeometry --shell "$main")"
click_main $((WIDTH - 51)) 44 3     # search devices
click_main 250 97                   # first row: the gateway without passwords
click_main $((WIDTH - 51)) 194 2    # New
key Return                          # user configuration
key ctrl+Tab                        # the passwords page, where Enter presses OK
sheet=$(top_window)
eval "$(xdotool getwindowgeometry --shell "$sheet")"
xdotool mousemove --window "$sheet" $((WIDTH - 223)) $((HEIGHT - 22)) click 1   # OK
sleep 1
choice=$(top_window)
xdotool mousemove --window "$choice" 19 49 click 1       # "下载"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$choice")"
xdotool mousemove --window "$choice" $((WIDTH - 51)) 22 click 1   # OK: the gateway is read
sleep 2
import -window "$(top_window)" "$out"
key Escape                          # cancel: nothing is written
echo "picture in $out"
