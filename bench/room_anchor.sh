#!/bin/sh
# The yardsticks' data-centre room made in a FernixDC document and run by the Solver program on one
# thread, beside OpenFOAM's buoyantBoussinesqSimpleFoam on the same mesh (laminar, or k-epsilon
# with wall functions as in the anchors), each for the same number of iterations; prints both
# runs' figures and their ratios (room_anchor.py). OpenFOAM is a yardstick only.
#   bench/room_anchor.sh ANCHORS BUILD WORKDIR NX NY NZ laminar|keps ITERATIONS
#     ANCHORS: the solver-anchors folder; BUILD: the build folder (bench/room_task, app/Solver)
# The OpenFOAM case is the anchors' room with a flow-weighted return temperature and the speed at
# the four probes the FernixDC project holds added to its controls.
set -eu
anchors=$(cd "${1:?anchors folder}" && pwd); build=$(cd "${2:?build folder}" && pwd); work=${3:?work folder}
nx=$4 ny=$5 nz=$6 model=$7 iterations=$8
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$work"; work=$(cd "$work" && pwd)
export OMP_NUM_THREADS=1

ours=$work/fernix_${model}_${nx}x${ny}x${nz}
rm -rf "$ours"
"$build/bench/room_task" "$ours" "$nx" "$ny" "$nz" "$model" "$iterations" rack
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
theirs=$work/foam_${model}_${nx}x${ny}x${nz}
"$copy/run_room.sh" "$nx" "$ny" "$nz" 1 "$iterations" "$theirs"
python3 "$here/room_anchor.py" compare "$ours" "$theirs"
