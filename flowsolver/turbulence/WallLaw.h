// Spalding's law of the wall: one smooth profile through the viscous sublayer, the buffer layer
// and the log layer, y+ = u+ + (exp(k u+) - 1 - k u+ - (k u+)^2/2 - (k u+)^3/6) / E. The
// turbulence models take their near-wall velocity scale and their wall shear from it.
#pragma once

namespace flowsolver {

constexpr double kKarman = 0.41;
constexpr double kWallLawE = 9.0;

double SpaldingYPlus(double uPlus);
// dy+/du+: the effective viscosity over the laminar one in a layer of constant shear.
double SpaldingSlope(double uPlus);
// u+ at a given y+; Newton from guess when it is above 0 (a u+ near the answer, such as the same
// wall cell's of the last iteration, which saves most of the steps), else from a bound above the
// answer.
double SpaldingUPlus(double yPlus, double guess = 0.0);
// u+ from the local Reynolds number U y / nu = u+ y+, where the friction velocity is unknown.
double SpaldingUPlusFromReynolds(double reynolds);

} // namespace flowsolver
