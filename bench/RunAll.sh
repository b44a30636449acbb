#!/bin/sh
# Runs every benchmark program of a folder, then fails naming those that failed. They run on an X
# server of their own, as make test runs the window tests on Xvfb: the 3-D view's benchmark draws
# with OpenGL on a display, and a machine without one (or a desktop's own) needs none.
#   bench/RunAll.sh FOLDER
set -u
here=$(dirname "$0")
if [ "${FX_BENCH_DISPLAY_OWN:-}" != 1 ]; then
    FX_BENCH_DISPLAY_OWN=1 exec sh "$here/../tests/OnOwnDisplay.sh" sh "$0" "$@"
fi
folder=${1:?usage: RunAll.sh FOLDER}
failed=""
for b in "$folder"/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    echo "== $b"
    "$b" || failed="$failed ${b##*/}"
done
if [ -n "$failed" ]; then
    echo "Benchmarks that failed:$failed"
    exit 1
fi
