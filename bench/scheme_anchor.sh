#!/bin/sh
# Our convection schemes beside OpenFOAM's on steady laminar cases where both settle, compared cell
# by cell on the same uniform mesh (bench/scheme_anchor.py): ours upwind against OpenFOAM's upwind,
# ours bounded second order against OpenFOAM's linearUpwind (the same face value where the flow is
# smooth: the limiter's (1 + r) / 2) and its MUSCL (whose limiter for a vector takes |U|^2, one for
# all components, where ours limits each component). Each run's status line tells whether it settled.
#   lid     the lid-driven cavity at Re 1000 on CELLS^2 (simpleFoam)
#   heated  the differentially heated cavity at Ra 1e6, uniform CELLS^2 (buoyantBoussinesqSimpleFoam)
#   jetbox  a 3 x 1.5 x 2 m box at CELLS per metre, nu 2.5e-3 m2/s: a 0.5 x 0.5 m floor face blowing
#           1 m/s in, a ceiling opening at 0 Pa (simpleFoam; the jet's Reynolds number 200)
# OpenFOAM is a yardstick only; nothing here is needed to build or test the product.
#   bench/scheme_anchor.sh ANCHORS BUILD WORKDIR [CASES]
#     ANCHORS: the solver-anchors folder; BUILD: the build folder (bench/scheme_fields);
#     CASES: NAME:CELLS words (lid:32 lid:64 heated:40 jetbox:10); OF_ITERATIONS caps OpenFOAM's
#     runs that do not settle (5000)
set -eu
anchors=$(cd "${1:?anchors folder}" && pwd); build=$(cd "${2:?build folder}" && pwd); work=${3:?work folder}
cases=${4:-lid:32 lid:64 heated:40 jetbox:10}; of_iterations=${OF_ITERATIONS:-5000}
here=$(cd "$(dirname "$0")" && pwd)
command -v simpleFoam > /dev/null || { echo "simpleFoam is not installed: nothing to compare"; exit 0; }
export FOAM_ETC=${FOAM_ETC:-/usr/share/openfoam/etc} WM_PROJECT_DIR=${WM_PROJECT_DIR:-/usr/share/openfoam}
export OMP_NUM_THREADS=1
mkdir -p "$work"; work=$(cd "$work" && pwd)

foam() { printf 'FoamFile { version 2.0; format ascii; class %s; object %s; }\n' "$1" "$2"; }

jetbox_case() {
    n=$2
    mkdir -p "$1/0" "$1/constant" "$1/system"
    { foam dictionary blockMeshDict; cat << B; } > "$1/system/blockMeshDict"
scale 1;
vertices ( (0 0 0) (3 0 0) (3 1.5 0) (0 1.5 0) (0 0 2) (3 0 2) (3 1.5 2) (0 1.5 2) );
blocks ( hex (0 1 2 3 4 5 6 7) ($((3 * n)) $((3 * n / 2)) $((2 * n))) simpleGrading (1 1 1) );
boundary ( walls { type wall; faces ( (0 4 7 3) (2 6 5 1) (1 5 4 0) (3 7 6 2) (0 3 2 1) (4 5 6 7) ); } );
B
    { foam dictionary topoSetDict; cat << 'B'; } > "$1/system/topoSetDict"
actions (
  { name tileFaces; type faceSet; action new; source boxToFace; box (1.2 -0.01 0.3) (1.7 0.01 0.8); }
  { name returnFaces; type faceSet; action new; source boxToFace; box (1.2 1.49 1.5) (1.7 1.51 2.0); }
);
B
    { foam dictionary createPatchDict; cat << 'B'; } > "$1/system/createPatchDict"
pointSync false;
patches ( { name tile; patchInfo { type patch; } constructFrom set; set tileFaces; }
          { name return; patchInfo { type patch; } constructFrom set; set returnFaces; } );
B
    { foam dictionary controlDict; cat << 'B'; } > "$1/system/controlDict"
application simpleFoam; startFrom startTime; startTime 0; stopAt endTime; endTime 20000; deltaT 1;
writeControl timeStep; writeInterval 20000; purgeWrite 0; writeFormat ascii; writePrecision 10;
writeCompression off; timeFormat general; timePrecision 6; runTimeModifiable false;
B
    { foam dictionary fvSchemes; cat << 'B'; } > "$1/system/fvSchemes"
ddtSchemes { default steadyState; } gradSchemes { default Gauss linear; }
divSchemes { default none; div(phi,U) bounded Gauss linearUpwind grad(U); div((nuEff*dev2(T(grad(U))))) Gauss linear; }
laplacianSchemes { default Gauss linear corrected; } interpolationSchemes { default linear; } snGradSchemes { default corrected; }
B
    { foam dictionary fvSolution; cat << 'B'; } > "$1/system/fvSolution"
solvers { p { solver GAMG; smoother GaussSeidel; tolerance 1e-10; relTol 0.01; } U { solver PBiCGStab; preconditioner DILU; tolerance 1e-12; relTol 0.1; } }
SIMPLE { consistent yes; nNonOrthogonalCorrectors 0; residualControl { p 1e-6; U 1e-7; } }
relaxationFactors { equations { U 0.9; } }
B
    { foam dictionary transportProperties; printf 'transportModel Newtonian;\nnu 2.5e-3;\n'; } > "$1/constant/transportProperties"
    { foam dictionary turbulenceProperties; echo 'simulationType laminar;'; } > "$1/constant/turbulenceProperties"
    { foam volVectorField U; cat << 'B'; } > "$1/0/U"
dimensions [0 1 -1 0 0 0 0]; internalField uniform (0 0 0);
boundaryField { walls { type noSlip; } tile { type fixedValue; value uniform (0 1 0); } return { type inletOutlet; inletValue uniform (0 0 0); value uniform (0 0 0); } }
B
    { foam volScalarField p; cat << 'B'; } > "$1/0/p"
dimensions [0 2 -2 0 0 0 0]; internalField uniform 0;
boundaryField { walls { type zeroGradient; } tile { type zeroGradient; } return { type fixedValue; value uniform 0; } }
B
    (cd "$1" && blockMesh > log.blockMesh 2>&1 && topoSet > log.topoSet 2>&1 && createPatch -overwrite > log.createPatch 2>&1)
}

# OpenFOAM's case NAME:CELLS with div(phi,U) (and div(phi,T)) by SCHEME; prints its status line.
foam_run() {
    name=$1 cells=$2 scheme=$3 dir=$4
    rm -rf "$dir"
    case $name in
    lid) python3 "$anchors/gen_cavity.py" lid 1000 "$cells" "$dir" > /dev/null; app=simpleFoam;;
    heated) python3 "$anchors/gen_cavity.py" dvd 1e6 "$cells" 1 "$dir" > /dev/null; app=buoyantBoussinesqSimpleFoam;;
    jetbox) jetbox_case "$dir" "$cells"; app=simpleFoam;;
    esac
    case $scheme in
    upwind) u='bounded Gauss upwind'; t=$u;;
    linearUpwind) u='bounded Gauss linearUpwind grad(U)'; t='bounded Gauss linearUpwind grad(T)';;
    MUSCL) u='bounded Gauss MUSCL'; t=$u;;
    esac
    sed -i "s/div(phi,U) [^;]*;/div(phi,U) $u;/; s/div(phi,T) [^;]*;/div(phi,T) $t;/" "$dir/system/fvSchemes"
    sed -i "s/endTime [0-9]*;/endTime $of_iterations;/; s/writeInterval [0-9]*;/writeInterval $of_iterations;/" \
        "$dir/system/controlDict"
    [ "$name" = jetbox ] || (cd "$dir" && blockMesh > log.blockMesh 2>&1)
    (cd "$dir" && nice $app > log.solve 2>&1 && postProcess -func writeCellCentres -latestTime > log.cc 2>&1)
    settled=NOT-settled; grep -q 'SIMPLE solution converged' "$dir/log.solve" && settled=settled
    echo "OpenFOAM $name $cells $scheme: $settled after $(grep -c '^Time = ' "$dir/log.solve") iterations"
}

for item in $cases; do
    name=${item%%:*} cells=${item#*:}
    case $name in lid) parameter=1000 scale=1;; heated) parameter=1e6 scale=max;; jetbox) parameter=2.5e-3 scale=1;;
    *) echo "scheme_anchor.sh: unknown case $name (lid, heated or jetbox)" >&2; exit 2;; esac
    base=$work/${name}_$cells
    echo "== $name on $cells cells$( [ "$name" = jetbox ] && echo ' per metre')"
    for scheme in upwind second; do
        nice "$build/bench/scheme_fields" "$name" "$cells" "$parameter" "$scheme" "${base}_ours_$scheme.txt" || true
    done
    for scheme in upwind linearUpwind MUSCL; do
        foam_run "$name" "$cells" "$scheme" "${base}_of_$scheme"
    done
    compare() { printf '%-44s ' "$1"; python3 "$here/scheme_anchor.py" "$2" "$3" "$scale"; }
    compare "ours upwind vs OpenFOAM upwind:" "${base}_ours_upwind.txt" "${base}_of_upwind"
    compare "ours second order vs OpenFOAM linearUpwind:" "${base}_ours_second.txt" "${base}_of_linearUpwind"
    compare "ours second order vs OpenFOAM MUSCL:" "${base}_ours_second.txt" "${base}_of_MUSCL"
    compare "OpenFOAM MUSCL vs OpenFOAM linearUpwind:" "${base}_of_MUSCL" "${base}_of_linearUpwind"
done
