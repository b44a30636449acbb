#!/bin/sh
# Runs make bench's runner with no DISPLAY over a folder of stand-in benchmarks: one that needs an
# X display (as the 3-D view's does), one that fails, and files that are no benchmarks. The one
# that needs a display gets one, the failed one is named, the others are left alone.
#   BenchRunnerTest.sh RUNNER
set -u
runner=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/fx-benchrunner-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

mkdir "$scratch/bench"
cat >"$scratch/bench/bench_views_on_display" <<'SCRIPT'
#!/bin/sh
xdpyinfo >/dev/null 2>&1 || { echo "could not connect to display"; exit 1; }
echo "drew on $DISPLAY"
SCRIPT
cat >"$scratch/bench/bench_fails" <<'SCRIPT'
#!/bin/sh
exit 3
SCRIPT
printf '#!/bin/sh\necho ran a file that is no benchmark\n' >"$scratch/bench/bench_not_executable"
chmod +x "$scratch/bench/bench_views_on_display" "$scratch/bench/bench_fails"

out=$(env -u DISPLAY sh "$runner" "$scratch/bench" 2>&1)
status=$?
echo "$out"
[ $status -eq 1 ] || fail "a failed benchmark ends the run with 1, not $status"
echo "$out" | grep -q '^drew on :' || fail "the benchmark that needs a display had none"
echo "$out" | grep -qx 'Benchmarks that failed: bench_fails' || fail "the failed benchmark is not named alone"
echo "$out" | grep -q 'no benchmark' && fail "a file that is not executable was run"

rm "$scratch/bench/bench_fails"
env -u DISPLAY sh "$runner" "$scratch/bench" >/dev/null 2>&1 || fail "a run of benchmarks that all pass failed"

[ $failures -eq 0 ] && echo "bench runner: all checks passed"
[ $failures -eq 0 ]
