#!/bin/sh
# Runs the flow benchmark's cases against their OpenFOAM yardsticks on one thread, each pair side
# by side through farm-bench (ours and OpenFOAM in turn, RUNS times), and prints a table of the
# ratios with the machine's load:
#   cavity    the 129 x 129 lid-driven cavity at Re 100 (simpleFoam, laminar, SIMPLEC);
#   room      the 6 x 3 x 4 m room at 120 x 60 x 80 isothermal (simpleFoam laminar: the anchors'
#             room without its heat, buoyancy, turbulence and rack);
#   heated    the differentially heated cavity at Ra 1e5, 80 x 80 graded 4
#             (buoyantBoussinesqSimpleFoam, laminar);
#   warmroom  the room laminar with buoyancy and the rack's 5 kW, without the rack's resistance
#             (buoyantBoussinesqSimpleFoam, laminar).
# Seconds per iteration are processor seconds from each solver's own clock (OpenFOAM's
# ExecutionTime, the benchmark's cpu-s/iteration), the first iteration left out, so that a busy
# machine's waits count on neither side. For the two cavities OpenFOAM runs once more writing
# every SETTLE_EVERY iterations, so that the iteration after which its watched quantity stays
# within 0.1 % of the final value is found by the same rule as ours (to within that interval); the
# rooms run a fixed count, for time only.
# With THREADS=N in the environment (rooms only) ours runs on N threads and OpenFOAM on N MPI
# ranks of the same mesh (a simple split), and the times are wall-clock seconds (OpenFOAM's
# ClockTime), since processor time counts every thread; peak memory is then left out, OpenFOAM's
# ranks being processes of their own.
# OpenFOAM is a yardstick only; nothing here is needed to build or test the product.
#   bench/flow_anchor.sh ANCHORS BENCH WORKDIR [RUNS] [ROOM_ITERATIONS] [CASES]
#     ANCHORS: the solver-anchors folder; BENCH: the built bench_flowsolver; RUNS: pairs per case
#     (3); CASES: a list of the names above (all four)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
anchors=$(cd "${1:?anchors folder}" && pwd); bench=$(realpath "${2:?bench_flowsolver}"); work=${3:?work folder}
runs=${4:-3}; room_it=${5:-30}; cases=${6:-cavity room heated warmroom}; settle_every=${SETTLE_EVERY:-25}
threads=${THREADS:-1}
command -v simpleFoam > /dev/null || { echo "simpleFoam is not installed: nothing to compare"; exit 0; }
command -v farm-bench > /dev/null || { echo "farm-bench is not on PATH: cannot time side by side"; exit 1; }
export FOAM_ETC=${FOAM_ETC:-/usr/share/openfoam/etc} WM_PROJECT_DIR=${WM_PROJECT_DIR:-/usr/share/openfoam}
export OMP_NUM_THREADS=1
mkdir -p "$work"
work=$(cd "$work" && pwd)

foam() { printf 'FoamFile { version 2.0; format ascii; class %s; object %s; }\n' "$1" "$2"; }

# The anchors' room on the 120 x 60 x 80 mesh, laminar, its iteration count set, no function objects.
room_case() {
    rm -rf "$1"; cp -r "$anchors/room" "$1"
    (
        cd "$1"
        rm -f 0/k 0/epsilon 0/nut
        sed -i "s/NX NY NZ/120 60 80/" system/blockMeshDict
        case $threads in 2) split="2 1 1";; 4) split="2 1 2";; 8) split="2 2 2";; *) split="$threads 1 1";; esac
        sed -i "s/NP/$threads/; s/NSPLIT/$split/" system/decomposeParDict
        sed -i "s/ENDT/$room_it/g; /^functions/,\$d" system/controlDict
        { foam dictionary turbulenceProperties; echo 'simulationType laminar;'; } > constant/turbulenceProperties
        blockMesh > log.blockMesh 2>&1; topoSet > log.topoSet 2>&1; createPatch -overwrite > log.createPatch 2>&1
    )
}

prepare_cavity() {
    python3 "$anchors/gen_cavity.py" lid 100 129 "$1" > /dev/null
    (cd "$1" && blockMesh > log.blockMesh 2>&1)
    echo simpleFoam
}

prepare_heated() {
    python3 "$anchors/gen_cavity.py" dvd 1e5 80 4 "$1" > /dev/null
    (cd "$1" && blockMesh > log.blockMesh 2>&1)
    echo buoyantBoussinesqSimpleFoam
}

prepare_room() {
    room_case "$1"
    (
        cd "$1"
        rm -f 0/T 0/p_rgh 0/alphat constant/fvOptions constant/g
        sed -i "s/application [a-zA-Z]*;/application simpleFoam;/" system/controlDict
        { foam dictionary transportProperties; printf 'transportModel Newtonian;\nnu 1.5e-05;\n'; } > constant/transportProperties
        { foam volScalarField p; cat << 'P'; } > 0/p
dimensions [0 2 -2 0 0 0 0]; internalField uniform 0;
boundaryField { walls { type zeroGradient; } tile { type zeroGradient; } return { type fixedValue; value uniform 0; } }
P
        { foam dictionary fvSolution; cat << 'S'; } > system/fvSolution
solvers { p { solver GAMG; smoother GaussSeidel; tolerance 1e-8; relTol 0.01; } U { solver PBiCGStab; preconditioner DILU; tolerance 1e-8; relTol 0.1; } }
SIMPLE { consistent yes; nNonOrthogonalCorrectors 0; residualControl { p 1e-6; U 1e-7; } }
relaxationFactors { equations { U 0.9; } }
S
        sed -i 's/div(phi,T)[^;]*;//; s/div(phi,k)[^;]*;//; s/div(phi,epsilon)[^;]*;//' system/fvSchemes
    )
    echo simpleFoam
}

prepare_warmroom() {
    room_case "$1"
    (
        cd "$1"
        { foam volScalarField alphat; cat << 'A'; } > 0/alphat
dimensions [0 2 -1 0 0 0 0]; internalField uniform 0; boundaryField { ".*" { type calculated; value uniform 0; } }
A
        # The rack's heat source alone: its Darcy-Forchheimer resistance is left out on both sides.
        sed -i '/^rackResistance/,$d' constant/fvOptions
    )
    echo buoyantBoussinesqSimpleFoam
}

# Processor seconds per iteration from OpenFOAM's clock, the first iteration (start-up) left out.
# ExecutionTime (processor) is field 3 of OpenFOAM's line, ClockTime (wall) field 7.
clock_field=3; ours_time=cpu-s/iteration; time_kind=processor
[ "$threads" -gt 1 ] && clock_field=7 ours_time=s/iteration time_kind=wall-clock
per_iteration() {
    grep '^ExecutionTime' "$1" | awk -v f=$clock_field '{ t[NR] = $f } END { if (NR > 1) print (t[NR] - t[1]) / (NR - 1) }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
ours_field() { awk -v k="$2" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }' "$1" | median; }
ratio() { [ -n "$1" ] && [ -n "$2" ] && [ "$1" != - ] && [ "$2" != - ] && echo "$1 / $2" | bc -l | xargs printf '%.2f' || printf -- '-'; }
cells_of() { case $1 in cavity) echo 16641;; heated) echo 6400;; *) echo 576000;; esac; }

table=$work/table.txt
printf '%-9s %10s %10s %6s | %8s %8s %6s | %8s %8s %6s | %s\n' case "ours ${time_kind%%-*}" "OF ${time_kind%%-*}" ratio \
    'ours set' 'OF set' ratio 'ours B/c' 'OF B/c' ratio 'load 1-min before / after' > "$table"
for name in $cases; do
    dir=$work/of_$name
    app=$(prepare_$name "$dir")
    if [ "$threads" -gt 1 ]; then
        case $name in room|warmroom) ;; *) echo "$name runs on one thread only"; continue;; esac
        (cd "$dir" && decomposePar > log.decompose 2>&1)
        app="mpirun --allow-run-as-root --oversubscribe -np $threads $app -parallel"
    fi
    settled_of=-
    case $name in cavity|heated)
        # Once more writing every few iterations, for the iteration its quantity settles at.
        settle=$work/settle_$name; rm -rf "$settle"; cp -r "$dir" "$settle"
        sed -i "s/writeInterval [0-9]*;/writeInterval $settle_every;/" "$settle/system/controlDict"
        (cd "$settle" && nice $app > log.solve 2>&1 && postProcess -func writeCellCentres > log.cc 2>&1)
        kind=lid parameter=100; [ "$name" = heated ] && kind=dvd parameter=1e5
        settled_of=$(python3 "$here/flow_anchor_settle.py" "$anchors" $kind "$settle" $parameter | awk '{ print $1 }')
        ;;
    esac
    iterations=20000; case $name in room|warmroom) iterations=$room_it;; esac
    rm -f "$dir"/log.run.* "$dir"/rss.* "$work/ours_$name.txt"
    before=$(cut -d' ' -f1 /proc/loadavg)
    farm-bench -n "$runs" --warmup 0 --timeout 3600 \
        --vs "sh -c 'cd $dir && exec nice /usr/bin/time -f %M -o rss.\$\$ $app > log.run.\$\$ 2>&1'" \
        -- sh -c "exec nice $bench $name $iterations $threads >> $work/ours_$name.txt 2> /dev/null" \
        > "$work/farm_$name.txt" 2>&1
    after=$(cut -d' ' -f1 /proc/loadavg)
    of_s=$(for log in "$dir"/log.run.*; do per_iteration "$log"; done | median)
    of_peak=$(cat "$dir"/rss.* | median)
    of_peak=$(echo "$of_peak * 1024 / $(cells_of $name)" | bc -l | xargs printf '%.0f')
    ours_s=$(ours_field "$work/ours_$name.txt" $ours_time); ours_peak=$(ours_field "$work/ours_$name.txt" peak)
    [ "$threads" -gt 1 ] && of_peak=- && ours_peak=-
    ours_settled=$(ours_field "$work/ours_$name.txt" after)
    [ "$settled_of" = - ] && ours_settled=-
    printf '%-9s %10.4f %10.4f %6s | %8s %8s %6s | %8s %8s %6s | %s / %s\n' \
        "$name$( [ "$threads" -gt 1 ] && echo "/$threads")" "$ours_s" "$of_s" \
        "$(ratio "$ours_s" "$of_s")" "$ours_settled" "$settled_of" \
        "$( [ "$settled_of" = - ] && echo - || ratio "$ours_settled" "$settled_of")" \
        "$ours_peak" "$of_peak" "$(ratio "$ours_peak" "$of_peak")" "$before" "$after" >> "$table"
done
echo "ours (each run):"; cat "$work"/ours_*.txt
echo
echo "ours on $threads thread(s), OpenFOAM on as many ranks; median of $runs runs each, measured in turn" \
     "(ours, OpenFOAM) by farm-bench; $time_kind s/iteration;" \
     "goals: s/it ratio <= 0.5, settled ratio <= 1, memory ratio <= 0.5; rooms: a fixed $room_it iterations," \
     "for time only"
cat "$table"
