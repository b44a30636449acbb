#!/bin/sh
# The heated plane channel on OpenFOAM's k-epsilon with wall functions, as a yardstick for the
# turbulent channel cases of tests/flowsolver/TurbulentChannelTest.cpp: periodic along x (3 x N x 1
# cells, height 1 m, bulk speed 1 m/s held by meanVelocityForce), a uniform heat source taken out
# through both walls held at one temperature (alphatJayatillekeWallFunction, Pr 0.71, Pr_t 0.9),
# buoyantBoussinesqSimpleFoam without gravity. Prints the Fanning friction against Dean's
# correlation and the Nusselt number on the hydraulic diameter against Dittus-Boelter.
# The heat is taken out evenly (the tests' fully developed cases take it by each cell's flow); the
# test KEpsilonMatchesAStandardCodesThermalWallFunctionOnTheSameMesh runs this problem and holds
# the figures of nutUSpaldingWallFunction with E 9.0, the wall shear law the project's model uses.
# OpenFOAM is a yardstick only; nothing here is needed to build or test the product.
#   bench/channel_anchor.sh WORKDIR RE_DH N [nutkWallFunction|nutUSpaldingWallFunction] [E] [ITERATIONS]
set -eu
work=${1:?work folder}; re=${2:?Re_Dh}; n=${3:?cells across}
nut=${4:-nutkWallFunction}; e=${5:-9.8}; iterations=${6:-24000}
command -v buoyantBoussinesqSimpleFoam > /dev/null || { echo "OpenFOAM is not installed: nothing to compare"; exit 0; }
export FOAM_ETC=${FOAM_ETC:-/usr/share/openfoam/etc} WM_PROJECT_DIR=${WM_PROJECT_DIR:-/usr/share/openfoam}
nu=$(python3 -c "print(2.0 / float('$re'))")
d=$work/channel_${re}_${n}_${nut}_${e}
rm -rf "$d"; mkdir -p "$d/0" "$d/constant" "$d/system"; cd "$d"
foam() { printf 'FoamFile { version 2.0; format ascii; class %s; object %s; }\n' "$1" "$2"; }
{ foam dictionary blockMeshDict; cat << B; } > system/blockMeshDict
convertToMeters 1;
vertices ( (0 0 0) (0.3 0 0) (0.3 1 0) (0 1 0) (0 0 0.1) (0.3 0 0.1) (0.3 1 0.1) (0 1 0.1) );
blocks ( hex (0 1 2 3 4 5 6 7) (3 $n 1) simpleGrading (1 1 1) );
boundary (
  left { type cyclic; neighbourPatch right; faces ((0 4 7 3)); }
  right { type cyclic; neighbourPatch left; faces ((1 2 6 5)); }
  walls { type wall; faces ((0 1 5 4) (3 7 6 2)); }
  frontBack { type empty; faces ((0 3 2 1) (4 5 6 7)); }
);
B
{ foam dictionary controlDict; cat << B; } > system/controlDict
application buoyantBoussinesqSimpleFoam; startFrom startTime; startTime 0; stopAt endTime; endTime $iterations; deltaT 1;
writeControl timeStep; writeInterval $iterations; purgeWrite 0; writeFormat ascii; writePrecision 10; writeCompression off;
timeFormat general; timePrecision 6; runTimeModifiable false;
B
{ foam dictionary fvSchemes; cat << 'B'; } > system/fvSchemes
ddtSchemes { default steadyState; } gradSchemes { default Gauss linear; }
divSchemes { default none; div(phi,U) bounded Gauss linearUpwind grad(U); div(phi,T) bounded Gauss upwind;
  div(phi,k) bounded Gauss upwind; div(phi,epsilon) bounded Gauss upwind; div((nuEff*dev2(T(grad(U))))) Gauss linear; }
laplacianSchemes { default Gauss linear corrected; } interpolationSchemes { default linear; } snGradSchemes { default corrected; }
wallDist { method meshWave; }
B
{ foam dictionary fvSolution; cat << 'B'; } > system/fvSolution
solvers { p_rgh { solver PCG; preconditioner DIC; tolerance 1e-10; relTol 0.01; }
  "(U|T|k|epsilon)" { solver PBiCGStab; preconditioner DILU; tolerance 1e-12; relTol 0.1; } }
SIMPLE { momentumPredictor yes; nNonOrthogonalCorrectors 0; pRefCell 0; pRefValue 0; }
relaxationFactors { fields { p_rgh 0.7; } equations { U 0.5; T 0.7; "(k|epsilon)" 0.5; } }
B
{ foam uniformDimensionedVectorField g; echo 'dimensions [0 1 -2 0 0 0 0]; value (0 0 0);'; } > constant/g
{ foam dictionary transportProperties; echo "transportModel Newtonian; nu $nu; beta 0; TRef 0; Pr 0.71; Prt 0.9;"; } > constant/transportProperties
{ foam dictionary turbulenceProperties; echo 'simulationType RAS; RAS { RASModel kEpsilon; turbulence on; printCoeffs on; }'; } > constant/turbulenceProperties
{ foam dictionary fvOptions; cat << 'B'; } > constant/fvOptions
drive { type meanVelocityForce; active yes; selectionMode all; fields (U); Ubar (1 0 0); }
heat { type scalarSemiImplicitSource; active yes; selectionMode all; volumeMode specific; injectionRateSuSp { T (1 0); } }
B
field() {
    { foam "$2" "$1"; cat << B; } > "0/$1"
dimensions $3; internalField uniform $4;
boundaryField { left { type cyclic; } right { type cyclic; } frontBack { type empty; } walls { $5 } }
B
}
field U volVectorField "[0 1 -1 0 0 0 0]" "(1 0 0)" "type noSlip;"
field p volScalarField "[0 2 -2 0 0 0 0]" 0 "type calculated; value uniform 0;"
field p_rgh volScalarField "[0 2 -2 0 0 0 0]" 0 "type fixedFluxPressure; value uniform 0;"
field T volScalarField "[0 0 0 1 0 0 0]" 0 "type fixedValue; value uniform 0;"
field k volScalarField "[0 2 -2 0 0 0 0]" 0.00375 "type kqRWallFunction; value uniform 0.00375;"
field epsilon volScalarField "[0 2 -3 0 0 0 0]" 0.0005 "type epsilonWallFunction; E $e; value uniform 0.0005;"
field nut volScalarField "[0 2 -1 0 0 0 0]" 0 "type $nut; E $e; value uniform 0;"
field alphat volScalarField "[0 2 -1 0 0 0 0]" 0 "type alphatJayatillekeWallFunction; Prt 0.9; E $e; value uniform 0;"
blockMesh > log.blockMesh 2>&1
nice buoyantBoussinesqSimpleFoam > log.solve 2>&1
python3 - "$d" "$re" "$n" "$iterations" << 'P'
import math, re, sys
d, re_dh, n, last = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
def field(name):
    text = open(f'{d}/{last}/{name}').read()
    m = re.search(r'internalField\s+nonuniform\s+List<(\w+)>\s*(\d+)\s*\(', text)
    body = text[m.end():]
    if m.group(1) == 'vector':
        return [float(v.split()[0]) for v in re.findall(r'\(([^()]*)\)', body)[:int(m.group(2))]]
    return [float(x) for x in body.split(')')[0].split()[:int(m.group(2))]]
u, t, k = field('U'), field('T'), field('k')
rows = range(n)  # the middle column of three; cells run along x first
speed = [u[3 * j + 1] for j in rows]
bulk = sum(speed) / n
bulk_t = sum(speed[j] * t[3 * j + 1] for j in rows) / sum(speed)
nu = 2.0 / re_dh
# The source of 1 K/s leaves through the two walls: q / (rho c_p) = 0.5 K m/s each, walls at T = 0.
nusselt = 0.5 * 2.0 / (nu / 0.71 * bulk_t)
gradient = float(re.findall(r'pressure gradient = ([0-9.eE+-]+)', open(f'{d}/log.solve').read())[-1])
friction = gradient * 0.5 / (0.5 * bulk * bulk)
re_real = 2.0 * bulk / nu
dean = 0.073 * (0.5 * re_real) ** -0.25
dittus = 0.023 * re_real ** 0.8 * 0.71 ** 0.4
y_star = 0.09 ** 0.25 * math.sqrt(k[1]) * 0.5 / n / nu
residual = re.findall(r'Solving for T, Initial residual = ([0-9.eE+-]+)', open(f'{d}/log.solve').read())[-1]
print(f'OpenFOAM channel Re_Dh {re_real:.4g}, {n} cells across: Cf {friction:.5f}, Dean {dean:.5f} '
      f'({100 * (friction / dean - 1):+.2f} %), wall y* {y_star:.1f}; Nu {nusselt:.2f}, Dittus-Boelter {dittus:.2f} '
      f'({100 * (nusselt / dittus - 1):+.2f} %); T residual {residual} after {last} iterations')
P
