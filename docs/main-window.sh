#!/bin/sh
# Makes docs/main-window.png, the README's picture: FernixDC on the sample under a private X
# server with a window manager, the objects manager open beside the main window. `make
# screenshot` runs it after the build; run it again whenever the window changes.
#   docs/main-window.sh [PROGRAM [PROJECT [PICTURE]]]
set -eu
program=${1:-build/app/FernixDC}
project=${2:-resources/samples/Sample.hqd}
picture=${3:-docs/main-window.png}
[ -x "$program" ] || { echo "no program at $program: build it first (make build)" >&2; exit 1; }
[ -f "$project" ] || { echo "no project at $project" >&2; exit 1; }

# A home of its own, so the picture shows the program as a new user first sees it.
home=$(mktemp -d)
xvfb= wm= app=
cleanup() {
    for pid in $app $wm $xvfb; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$home"
}
trap cleanup EXIT INT TERM

# SCREENSHOT_DISPLAY names the display number to use; otherwise the first free one from 90.
display=${SCREENSHOT_DISPLAY:-90}
if [ -z "${SCREENSHOT_DISPLAY:-}" ]; then
    while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
fi
Xvfb ":$display" -screen 0 1680x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=":$display"
tries=0
until xdpyinfo >/dev/null 2>&1; do
    tries=$((tries + 1)); [ $tries -lt 100 ] || { echo "the X server did not start" >&2; exit 1; }
    sleep 0.1
done
openbox >/dev/null 2>&1 &
wm=$!

# The program opens a copy, so nothing it saves on its own touches the project given.
copy=$home/$(basename "$project")
cp "$project" "$copy"
HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
    QT_QPA_PLATFORM=xcb "$program" "$copy" >/dev/null 2>&1 &
app=$!

# The main window carries the project's name in its title.
name=$(basename "$project" | sed 's/\.[^.]*$//')
main=$(timeout 60 xdotool search --sync --onlyvisible --name "$name" | head -n 1) || {
    echo "the main window did not show" >&2; exit 1; }
sleep 2
# The tip of the day greets a new user: close it (Escape) and give the main window the keys.
for tip in $(xdotool search --onlyvisible --name "Tip of the Day" 2>/dev/null); do
    xdotool windowactivate --sync "$tip" key Escape
done
xdotool windowactivate --sync "$main"
sleep 1
# B shows the objects manager. A new user's main window fills the screen, so the manager goes
# over the right part of the views, below the toolbars.
xdotool key b
manager=$(timeout 20 xdotool search --sync --onlyvisible --name "Objects Manager" | head -n 1) || {
    echo "the objects manager did not show" >&2; exit 1; }
xdotool windowsize "$manager" 456 760 windowmove "$manager" 1220 110
sleep 2
mkdir -p "$(dirname "$picture")"
import -window root "$picture"
echo "wrote $picture"
