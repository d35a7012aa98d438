#!/bin/sh
# Takes the pictures of the user manual from the demo: the main window after a
# search, each page of the configuration sheet in user and background
# configuration, the report listener, the preview of a download, and the wait
# of a read from a gateway that never answers, in Chinese and in English, into
# res/manual/images/ (PNG, each window with its title bar). The README's
# pictures of the window in docs/ are copies of some of them.
# Runs under a virtual X server with a window manager inside a private network
# namespace; needs build/bin/ built.
#   scripts/manual-screenshots.sh
# The clicks are placed relative to the main window's layout (its buttons on
# the right edge); look at the pictures after a change of that layout.
set -eu
cd "$(dirname "$0")/.."
if [ "${KVR_PRIVATE_NETNS:-}" != 1 ]; then
    for tool in xdotool import openbox; do
        command -v "$tool" >/dev/null 2>&1 || {
            echo "manual-screenshots: needs xdotool, imagemagick and openbox (apt-get install xdotool imagemagick openbox)" >&2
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
wm=""
cleanup() {
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb HOME="$home" XDG_RUNTIME_DIR="$home"
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
build/bin/kvr-gateway-sim --demo >/dev/null 2>&1 &
sim=$!
sleep 1

# The newest visible window of the utility (the one opened last).
top_window() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | sort -n | tail -1; }
# The top window with its title bar, into |$out/$1|.
shoot() { import -frame -window "$(top_window)" "$out/$1"; }
# Clicks at x y relative to the main window.
click_main() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep "${3:-1}"; }
# Clicks the main window's button in |row| (0: search devices, 1: search at
# IP, 2: user configuration, 3: background configuration, 4: IP address
# report); the buttons stand 28 to 30 pixels apart at the right edge.
click_button() {
    eval "$(xdotool getwindowgeometry --shell "$main")"
    click_main $((WIDTH - 80)) $((42 + $1 * 29)) "${2:-1}"
}
# Starts the utility in the language |$1| (zh or en) with no settings saved.
start_utility() {
    case $1 in zh) locale=zh_CN.UTF-8 ;; en) locale=en_US.UTF-8 ;; esac
    rm -rf "$home/.config"
    LANG=$locale LC_ALL=$locale build/bin/kvr-508 >/dev/null 2>&1 &
    app=$!
    sleep 2
    main=$(top_window)
}
# The first row of the device list, below the adapter choice and the headings.
click_first_row() { click_main 250 93; }
next_tab() { xdotool key --window "$(top_window)" ctrl+Tab; sleep 0.5; }
# Cancel, the sheet's second button from the right.
close_sheet() {
    sheet=$(top_window)
    eval "$(xdotool getwindowgeometry --shell "$sheet")"
    xdotool mousemove --window "$sheet" $((WIDTH - 138)) $((HEIGHT - 24)) click 1
    sleep 1
}

for lang in zh en; do
    start_utility "$lang"
    click_button 0 7                    # search devices (at most 5 s)
    click_first_row                     # the gateway without passwords
    shoot "main-window-$lang.png"

    click_button 2 2                    # user configuration
    shoot "sheet-user-network-$lang.png"; next_tab
    shoot "sheet-user-passwords-$lang.png"; next_tab
    shoot "sheet-user-report-$lang.png"
    close_sheet

    click_button 3 2                    # background configuration
    shoot "sheet-background-network-$lang.png"; next_tab
    shoot "sheet-background-passwords-$lang.png"; next_tab
    shoot "sheet-background-report-$lang.png"; next_tab
    shoot "sheet-background-background-$lang.png"
    close_sheet

    click_button 4                      # IP address report
    report=$(top_window)
    eval "$(xdotool getwindowgeometry --shell "$report")"
    xdotool mousemove --window "$report" $((WIDTH - 127)) 22 click 1   # Start
    sleep 11                            # the demo gateways report every 5 s
    shoot "report-window-$lang.png"

    # The preview of a download: a new user configuration, sent to the
    # gateway without passwords; its dialog is shot, then cancelled.
    click_button 5 2                    # New
    # Keys to the window that has the focus: the dialogs the window manager
    # has just given it.
    xdotool key Return; sleep 1         # user configuration
    xdotool key ctrl+Tab; sleep 0.5     # the passwords page
    sheet=$(top_window)
    eval "$(xdotool getwindowgeometry --shell "$sheet")"
    xdotool mousemove --window "$sheet" $((WIDTH - 223)) $((HEIGHT - 22)) click 1   # OK
    sleep 1
    choice=$(top_window)
    xdotool mousemove --window "$choice" 19 49 click 1; sleep 0.5   # the download choice
    eval "$(xdotool getwindowgeometry --shell "$choice")"
    xdotool mousemove --window "$choice" $((WIDTH - 51)) 22 click 1  # OK: the gateway is read
    sleep 2
    shoot "changes-preview-$lang.png"
    xdotool key Escape; sleep 0.5       # nothing is written
    kill "$app"; wait "$app" 2>/dev/null || true
    app=""
done

# The README's pictures of the window.
for lang in zh en; do
    cp "$out/main-window-$lang.png" "docs/main-window-$lang.png"
    cp "$out/sheet-background-background-$lang.png" "docs/sheet-background-$lang.png"
done
cp "$out/main-window-zh.png" docs/main-window.png
cp "$out/main-window-zh.png" docs/device-list.png
cp "$out/sheet-user-network-zh.png" docs/sheet-caption.png
cp "$out/sheet-user-network-zh.png" docs/sheet-user-ethernet.png
cp "$out/sheet-background-background-zh.png" docs/sheet-background.png
cp "$out/changes-preview-zh.png" docs/changes-preview.png
kill "$sim"; wait "$sim" 2>/dev/null || true
# One gateway that answers the search but never a configuration request.
printf 'name=silent-gw ip=127.0.0.2 fault=silent\n' >"$home/silent.conf"
build/bin/kvr-gateway-sim --config "$home/silent.conf" >/dev/null 2>&1 &
sim=$!
sleep 1
for lang in zh en; do
    start_utility "$lang"
    click_button 0 7
    click_first_row
    click_button 2 2                    # user configuration: the wait window opens
    # The main window with its title bar and the wait window over it: the
    # screen, trimmed of the empty (black) desktop around them.
    import -window root "$home/screen.png"
    convert "$home/screen.png" -trim +repage "$out/busy-reading-$lang.png"
    kill "$app"; wait "$app" 2>/dev/null || true
    app=""
done
cp "$out/busy-reading-zh.png" docs/busy-reading.png
echo "pictures in $out and docs/"
