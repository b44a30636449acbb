#!/bin/sh
# The yardsticks' data-centre room made in a FernixDC document and run by the Solver program on one
# thread, beside OpenFOAM's buoyantBoussinesqSimpleFoam on the same mesh (laminar, or k-epsilon
# with wall functions as in the anchors), each for the same number of iterations; prints both
# runs' figures and their ratios (room_anchor.py). OpenFOAM is a yardstick only.
#   bench/room_anchor.sh ANCHORS BUILD WORKDIR NX NY NZ laminar|keps ITERATIONS [WALL [E [CONVECTION [SIDES]]]]
#     ANCHORS: the solver-anchors folder; BUILD: the build folder (bench/room_task, app/Solver)
#     WALL, E: OpenFOAM's wall function of the eddy viscosity and its log-law constant (the anchors'
#       nutkWallFunction 9.8; nutUSpaldingWallFunction 9.0 is the wall shear law FernixDC uses)
#     CONVECTION: anchor (OpenFOAM's momentum by linearUpwind as the anchors', ours hybrid), first
#       (OpenFOAM's momentum by upwind, ours hybrid: upwind without the diffusion wherever the cell
#       Peclet number passes 2, about half the faces of the 72,000-cell room), second (momentum and
#       temperature by the MUSCL-limited scheme in both codes, ours by the task's Second)
#     SIDES: closed (the rack as Start Solver writes it: plates close its sides and top) or open
#       (those plates left out, as OpenFOAM's rack has no walls: the two codes' numerics on one room)
# On the anchors' 72,000-cell grid the probes' speeds depend on the momentum's scheme more than on
# either code (k-epsilon, the slowest probe: OpenFOAM 0.134 m/s by linearUpwind, 0.090 by upwind and
# Spalding's wall law once settled at 6,000 iterations; ours 0.079 by hybrid): compare runs of the same
# CONVECTION. Those figures are of a rack open on its sides; ours is now written as Start Solver
# writes it, closed by plates on its two sides and its top, which take its heat by the wall law, and
# OpenFOAM's passes air and heat across them against 100 times its depth's resistance. At 3,000
# iterations ours does not settle: its rack swings between about 340 and 390 K (370.7 K over the
# last 500) against OpenFOAM's 307.2 K; open on its sides (SIDES open) it settled at 306.6 K, and a
# rack resisting the flow alike on every axis (the porous volume's coefficients) at 301 K.
# The OpenFOAM case is the anchors' room with a flow-weighted return temperature and the speed at
# the four probes the FernixDC project holds added to its controls.
set -eu
anchors=$(cd "${1:?anchors folder}" && pwd); build=$(cd "${2:?build folder}" && pwd); work=${3:?work folder}
nx=$4 ny=$5 nz=$6 model=$7 iterations=$8
wall=${9:-nutkWallFunction} e=${10:-9.8} convection=${11:-anchor} sides=${12:-closed}
case $sides in closed) opensides=;; open) opensides=open-sides;; *)
    echo "room_anchor.sh: unknown sides $sides (closed or open)" >&2; exit 2;; esac
case $wall in nutkWallFunction|nutUSpaldingWallFunction) ;; *) echo "room_anchor.sh: unknown wall function $wall" >&2; exit 2;; esac
case $convection in anchor) second=;; first) second=;; second) second=second;; *)
    echo "room_anchor.sh: unknown convection $convection (anchor, first or second)" >&2; exit 2;; esac
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"; work=$(cd "$work" && pwd)
export OMP_NUM_THREADS=1

ours=$work/fernix_${model}_${nx}x${ny}x${nz}_${convection}_${sides}
rm -rf "$ours"
"$build/bench/room_task" "$ours" "$nx" "$ny" "$nz" "$model" "$iterations" rack $second $opensides
(cd "$ours" && nice /usr/bin/time -f "%U %S" -o cpu.txt "$build/app/Solver" < batch.dat > output.dat 2>&1)

command -v buoyantBoussinesqSimpleFoam > /dev/null || { python3 "$here/room_anchor.py" fernix "$ours"; exit 0; }
copy=$work/anchors; rm -rf "$copy"; cp -r "$anchors" "$copy"; chmod -R u+w "$copy"
python3 - "$copy/room/system/controlDict" << 'PY'
import sys
path = sys.argv[1]
text = open(path).read().rstrip()
assert text.endswith('}')
text = text[:-1] + '''
  retTw { type surfaceFieldValue; libs ("libfieldFunctionObjects.so"); fields (T); operation weightedAverage;
          weightField phi; regionType patch; name return; writeFields false; log true; }
  probes { type probes; libs ("libsampling.so"); fields (U T);
           probeLocations ( (3.05 1.05 1.05) (3.05 2.55 3.45) (1.05 1.55 2.05) (4.55 0.55 3.05) ); }
}
'''
open(path, 'w').write(text)
PY
[ "$model" = keps ] || sed -i 's/simulationType RAS;/simulationType laminar;/' "$copy/room/constant/turbulenceProperties"
# The wall function and its E on every wall patch of the wall-bounded fields.
sed -i "s/walls { type nutkWallFunction;/walls { type $wall; E $e;/" "$copy/room/0/nut"
sed -i "s/walls { type epsilonWallFunction;/walls { type epsilonWallFunction; E $e;/" "$copy/room/0/epsilon"
sed -i "s/walls { type kqRWallFunction;/walls { type kqRWallFunction; E $e;/" "$copy/room/0/k"
case $convection in
first) sed -i 's/div(phi,U) bounded Gauss linearUpwind grad(U);/div(phi,U) bounded Gauss upwind;/' "$copy/room/system/fvSchemes";;
second) sed -i 's/div(phi,U) bounded Gauss linearUpwind grad(U);/div(phi,U) bounded Gauss MUSCL;/;
                s/div(phi,T) bounded Gauss upwind;/div(phi,T) bounded Gauss MUSCL;/' "$copy/room/system/fvSchemes";;
esac
theirs=$work/foam_${model}_${nx}x${ny}x${nz}_${wall}_${e}_${convection}
"$copy/run_room.sh" "$nx" "$ny" "$nz" 1 "$iterations" "$theirs"
python3 "$here/room_anchor.py" compare "$ours" "$theirs"
