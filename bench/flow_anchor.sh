#!/bin/sh
# Runs the OpenFOAM yardsticks of the flow benchmark and ours back to back on one thread and
# prints the ratios: the 129 x 129 lid-driven cavity at Re 100 (simpleFoam, laminar, SIMPLEC) and
# the 6 x 3 x 4 m room at 120 x 60 x 80 isothermal (simpleFoam laminar: the anchors' room without
# its heat, buoyancy, turbulence and rack). OpenFOAM is a yardstick only; nothing here is needed
# to build or test the product.
#   bench/flow_anchor.sh ANCHORS BENCH WORKDIR [ROOM_ITERATIONS]
#     ANCHORS: the solver-anchors folder; BENCH: the built bench_flowsolver
set -eu
anchors=$(cd "${1:?anchors folder}" && pwd); bench=${2:?bench_flowsolver}; work=${3:?work folder}; room_it=${4:-30}
command -v simpleFoam > /dev/null || { echo "simpleFoam is not installed: nothing to compare"; exit 0; }
export FOAM_ETC=${FOAM_ETC:-/usr/share/openfoam/etc} WM_PROJECT_DIR=${WM_PROJECT_DIR:-/usr/share/openfoam}
export OMP_NUM_THREADS=1
mkdir -p "$work"

# Runs a command into its log; its peak resident memory (KB) into log.rss.
measure() {
    log=$1; shift
    /usr/bin/time -f "%M" -o "$log.rss" nice "$@" > "$log" 2>&1
}

# Seconds per iteration from the solver's own clock, the first iteration (start-up) left out.
per_iteration() {
    grep '^ExecutionTime' "$1" | awk '{ t[NR] = $3 } END { print (t[NR] - t[1]) / (NR - 1) }'
}

# The cavity: OpenFOAM to its residual limits (p 1e-6, U 1e-7).
lid=$work/lid_100_129; rm -rf "$lid"
python3 "$anchors/gen_cavity.py" lid 100 129 "$lid" > /dev/null
(cd "$lid" && blockMesh > log.blockMesh 2>&1)
(cd "$lid" && measure log.solve simpleFoam)
lid_it=$(grep -c '^Time = ' "$lid/log.solve"); lid_s=$(per_iteration "$lid/log.solve"); lid_peak=$(cat "$lid/log.solve.rss")

# The room without heat: simpleFoam laminar on the anchors' mesh and patches.
room=$work/room_iso; rm -rf "$room"; cp -r "$anchors/room" "$room"
(
    cd "$room"
    rm -f 0/T 0/p_rgh 0/k 0/epsilon 0/nut 0/alphat constant/fvOptions constant/g
    sed -i "s/NX NY NZ/120 60 80/" system/blockMeshDict
    sed -i "s/application [a-zA-Z]*;/application simpleFoam;/; s/ENDT/$room_it/g; /^functions/,\$d" system/controlDict
    printf 'FoamFile { version 2.0; format ascii; class dictionary; object turbulenceProperties; }\nsimulationType laminar;\n' \
        > constant/turbulenceProperties
    printf 'FoamFile { version 2.0; format ascii; class dictionary; object transportProperties; }\ntransportModel Newtonian;\nnu 1.5e-05;\n' \
        > constant/transportProperties
    cat > 0/p << 'P'
FoamFile { version 2.0; format ascii; class volScalarField; object p; }
dimensions [0 2 -2 0 0 0 0]; internalField uniform 0;
boundaryField { walls { type zeroGradient; } tile { type zeroGradient; } return { type fixedValue; value uniform 0; } }
P
    cat > system/fvSolution << 'S'
FoamFile { version 2.0; format ascii; class dictionary; object fvSolution; }
solvers { p { solver GAMG; smoother GaussSeidel; tolerance 1e-8; relTol 0.01; } U { solver PBiCGStab; preconditioner DILU; tolerance 1e-8; relTol 0.1; } }
SIMPLE { consistent yes; nNonOrthogonalCorrectors 0; residualControl { p 1e-6; U 1e-7; } }
relaxationFactors { equations { U 0.9; } }
S
    sed -i 's/div(phi,T)[^;]*;//; s/div(phi,k)[^;]*;//; s/div(phi,epsilon)[^;]*;//' system/fvSchemes
    blockMesh > log.blockMesh 2>&1; topoSet > log.topoSet 2>&1; createPatch -overwrite > log.createPatch 2>&1
)
(cd "$room" && measure log.solve simpleFoam)
room_n=$(grep -c '^Time = ' "$room/log.solve"); room_s=$(per_iteration "$room/log.solve"); room_peak=$(cat "$room/log.solve.rss")

# Ours, the same cases.
ours=$(nice "$bench" cavity 2> /dev/null; nice "$bench" room "$room_it" 2> /dev/null)
echo "$ours"
field() { echo "$ours" | awk -v c="$1" -v k="$2" '$1 == c { for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }'; }
cells_lid=16641; cells_room=576000
printf 'cavity: OpenFOAM %d iterations to its limits, %.4f s/iteration (its clock, first iteration left out), peak %.0f bytes/cell\n' \
    "$lid_it" "$lid_s" "$(echo "$lid_peak * 1024 / $cells_lid" | bc -l)"
printf 'room:   OpenFOAM %d iterations, %.4f s/iteration (its clock, first iteration left out), peak %.0f bytes/cell\n' \
    "$room_n" "$room_s" "$(echo "$room_peak * 1024 / $cells_room" | bc -l)"
ratio() { echo "$1 / $2" | bc -l | xargs printf '%.2f'; }
printf 'ratios ours / OpenFOAM: cavity s/iteration %s (goal <= 0.5), settled iterations / OpenFOAM iterations %s (goal <= 1), peak memory %s (goal <= 0.5)\n' \
    "$(ratio "$(field cavity s/iteration)" "$lid_s")" "$(ratio "$(field cavity after)" "$lid_it")" \
    "$(ratio "$(field cavity peak)" "$(echo "$lid_peak * 1024 / $cells_lid" | bc -l)")"
printf 'ratios ours / OpenFOAM: room s/iteration %s (goal <= 0.5), peak memory %s (goal <= 0.5)\n' \
    "$(ratio "$(field room s/iteration)" "$room_s")" \
    "$(ratio "$(field room peak)" "$(echo "$room_peak * 1024 / $cells_room" | bc -l)")"
