#!/bin/sh
# The periodic plane channel's friction and Nusselt number with the wall cells' centres swept
# across y+ 30 to 100, for the algebraic model and k-epsilon at Re_Dh 2e4 and 1e5, on uniform
# meshes and on meshes whose wall cells alone grow: the Fanning friction on Dean's correlation,
# Nu with both walls heated on Dittus-Boelter, on Gnielinski's form and on Colburn's analogy with
# Dean's friction. The cases are the flow solver's tests' own channel (TurbulentChannelTest.cpp),
# run from its test program; bench/channel_anchor.sh runs the same channel on OpenFOAM.
#   bench/channel_sweep.sh [BUILD_FOLDER]   (default: build)
set -eu
build=${1:-build}
program=$build/tests/flowsolver/tests_flowsolver
[ -x "$program" ] || { echo "$program is not built: cmake --build $build --target tests_flowsolver"; exit 1; }
OMP_NUM_THREADS=${OMP_NUM_THREADS:-2} OMP_WAIT_POLICY=PASSIVE "$program" --gtest_also_run_disabled_tests \
    --gtest_filter='TurbulentChannelSweep.*' | grep '^|'
