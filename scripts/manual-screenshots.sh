#!/bin/sh
# Takes the pictures of the user manual from the demo: the main window after a
# search, each page of the configuration sheet in user and background
# configuration, and the report listener, in Chinese and in English, into
# res/manual/images/ (PNG, cropped to the window). Runs under a virtual X
# server inside a private network namespace; needs build/bin/ built.
#   scripts/manual-screenshots.sh
# The clicks are placed relative to the main window's layout; look at the
# pictures after a change of that layout.
set -eu
cd "$(dirname "$0")/.."
if [ "${KVR_PRIVATE_NETNS:-}" != 1 ]; then
    for tool in xdotool import; do
        command -v "$tool" >/dev/null 2>&1 || {
            echo "manual-screenshots: needs xdotool and imagemagick (apt-get install xdotool imagemagick)" >&2
            exit 1
        }
    done
    exec scripts/netns-run "$0" "$@"
fi
out=res/manual/images
mkdir -p "$out"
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

# The newest visible window of the utility (the one on top, without a window
# manager).
top_window() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | sort -n | tail -1; }
shoot() { import -window "$(top_window)" "$out/$1"; }
# Clicks at x y relative to the main window.
click_main() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep "${3:-1}"; }
next_tab() { xdotool key --window "$(top_window)" ctrl+Tab; sleep 0.5; }
# Cancel, the sheet's second button from the right.
close_sheet() {
    sheet=$(top_window)
    eval "$(xdotool getwindowgeometry --shell "$sheet")"
    xdotool mousemove --window "$sheet" $((WIDTH - 138)) $((HEIGHT - 24)) click 1
    sleep 1
}

for lang in zh en; do
    case $lang in zh) locale=zh_CN.UTF-8 ;; en) locale=en_US.UTF-8 ;; esac
    rm -rf "$home/.config"
    LANG=$locale LC_ALL=$locale build/bin/kvr-508 >/dev/null 2>&1 &
    app=$!
    sleep 2
    main=$(top_window)
    click_main 686 40 3                 # search devices
    click_main 250 58                   # first row: the gateway without passwords
    shoot "main-window-$lang.png"

    click_main 686 96 2                 # user configuration
    shoot "sheet-user-network-$lang.png"; next_tab
    shoot "sheet-user-passwords-$lang.png"; next_tab
    shoot "sheet-user-report-$lang.png"
    close_sheet

    click_main 686 124 2                # background configuration
    shoot "sheet-background-network-$lang.png"; next_tab
    shoot "sheet-background-passwords-$lang.png"; next_tab
    shoot "sheet-background-report-$lang.png"; next_tab
    shoot "sheet-background-background-$lang.png"
    close_sheet

    click_main 686 152                  # IP address report
    report=$(top_window)
    eval "$(xdotool getwindowgeometry --shell "$report")"
    xdotool mousemove --window "$report" $((WIDTH - 127)) 22 click 1   # Start
    sleep 11                            # the demo gateways report every 5 s
    shoot "report-window-$lang.png"
    kill "$app"; wait "$app" 2>/dev/null || true
    app=""
done
echo "pictures in $out"
