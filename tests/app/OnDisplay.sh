#!/bin/sh
# Runs a test program on the X display (make test's Xvfb); without a display the test is skipped.
[ -n "$DISPLAY" ] || { echo "no X display: skipped"; exit 77; }
exec "$@"
