#!/bin/sh
# Makes docs/main-window.png, the README's picture: FernixDC under a private X server with a
# window manager, after Start Solver on the project: the main window, the convergence monitor
# (its legend panel folded) and the post-processor's speed slice across the run's flow with its
# arrows. `make screenshot` runs it on the data-centre sample after the build; run it again
# whenever the window changes.
#   docs/main-window.sh [PROGRAM [PROJECT [PICTURE]]]
set -eu
program=${1:-build/app/FernixDC}
project=${2:-resources/samples/DataCentre.hqd}
picture=${3:-docs/main-window.png}
[ -x "$program" ] || { echo "no program at $program: build it first (make build)" >&2; exit 1; }
[ -f "$project" ] || { echo "no project at $project" >&2; exit 1; }

# A home of its own, so the picture shows the program as a new user first sees it.
home=$(mktemp -d)
xvfb= wm= app= viewer=
cleanup() {
    for pid in $viewer $app $wm $xvfb; do kill "$pid" 2>/dev/null || true; done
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
# The post-processor hands a plot file to a running one of this user through the runtime folder:
# a folder of its own keeps the run's results out of any other Quandrel window.
mkdir -m 700 "$home/run"
HOME=$home XDG_RUNTIME_DIR=$home/run XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache \
    QT_QPA_PLATFORM=xcb "$program" "$copy" >/dev/null 2>&1 &
app=$!

# wait_window SECONDS TITLE: the first visible window whose title matches, or nothing when none
# shows in time (the test after each call, since a pipeline's status is that of its last command).
wait_window() {
    timeout "$1" xdotool search --sync --onlyvisible --name "$2" 2>/dev/null | head -n 1
}

# The main window carries the project's name in its title.
name=$(basename "$project" | sed 's/\.[^.]*$//')
main=$(wait_window 60 "$name"); [ -n "$main" ] || {
    echo "the main window did not show" >&2; exit 1; }
sleep 2
# The tip of the day greets a new user, sometimes a while after the main window on a busy
# machine (keys meant for the menus would go to it): close it (Escape), then give the main window
# the keys.
tip=$(wait_window 20 "Tip of the Day")
[ -z "$tip" ] || xdotool windowactivate --sync "$tip" key Escape
xdotool windowactivate --sync "$main"
sleep 1
# Solve|Start|Start runs the solver; the monitor follows the run.
xdotool key alt+s s s
monitor=$(wait_window 30 "Convergence Monitor"); [ -n "$monitor" ] || {
    echo "the solver did not start" >&2; exit 1; }
# The run ends with a question whose title is the program's own name; Yes opens the results.
question=$(wait_window 600 '^FernixDC$'); [ -n "$question" ] || {
    echo "the run did not end within ten minutes" >&2; exit 1; }
xdotool windowactivate --sync "$question" key Return
viewer_window=$(wait_window 60 "Quandrel"); [ -n "$viewer_window" ] || {
    echo "the post-processor did not open (the run may have ended without results)" >&2; exit 1; }
viewer=$(xdotool getwindowpid "$viewer_window" 2>/dev/null || true)
# The monitor goes down to the left over the plan view, the post-processor beside it.
xdotool windowsize "$monitor" 640 420 windowmove "$monitor" 10 560
xdotool windowsize "$viewer_window" 1000 880 windowmove "$viewer_window" 670 100
xdotool windowactivate --sync "$viewer_window"
sleep 1
# The field list opens on the temperature: Speed, the slice normal to X, then the slider to
# layer 13, which on the data-centre sample cuts across both rows and the cold aisle.
xdotool key s
sleep 0.5
xdotool key Tab x
sleep 0.5
xdotool key Tab Home
for step in 1 2 3 4 5 6 7 8 9 10 11 12; do xdotool key Right; done
# The monitor's legend panel covers the end of the curves: its strip's own button folds it.
xdotool mousemove --window "$monitor" 516 34 click 1
xdotool windowactivate --sync "$viewer_window"
sleep 2
mkdir -p "$(dirname "$picture")"
import -window root "$picture"
echo "wrote $picture"
