#!/bin/sh
# Runs a command on an X server of its own, so that what it reads back from the screen is only
# what it drew there. Xvfb picks a free display itself and names it (-displayfd), so any number
# can start at once under ctest -j; the server ends with the command, whose status is passed on.
# Without Xvfb the command is skipped (status 77).
#   OnOwnDisplay.sh COMMAND [ARGUMENT...]
set -u
command -v Xvfb >/dev/null 2>&1 || { echo "no Xvfb: skipped"; exit 77; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fx-display-XXXXXX") || exit 1
xvfb=
cleanup() {
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null
        wait "$xvfb" 2>/dev/null
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# The display's number arrives on descriptor 3 once the server takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb=$!
tries=0
until grep -q '^[0-9][0-9]*$' "$scratch/display" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt 200 ] || ! kill -0 "$xvfb" 2>/dev/null; then
        echo "the X server did not start:" >&2
        cat "$scratch/xvfb.log" >&2
        exit 1
    fi
    sleep 0.05
done
DISPLAY=:$(cat "$scratch/display")
export DISPLAY
"$@"
