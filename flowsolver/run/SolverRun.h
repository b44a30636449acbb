// The Solver program's run: reads the list file on standard input and the task, grid and
// elements files it names, says in one line which physics it computes and which it leaves out,
// lists the elements it does not compute, then solves on the first grid block either the
// isothermal air flow (when something drives the air and no heat would travel in it) or the heat
// conduction in still air; appends one progress record per iteration, obeys the stop file,
// writes the result files the task asks for and ends its output with a status line. A model
// whose heat would travel in moving air ends as not solved, naming why.
//
// Test knobs (environment): FX_SOLVER_PACE_MS sleeps that long per iteration,
// FX_SOLVER_DIVERGE_AT=n reports divergence at iteration n, FX_SOLVER_CRASH_AT=n aborts at
// iteration n, FX_SOLVER_STOP_AT=n writes "TF" into the stop file after iteration n (as a user's
// Stop would), FX_SOLVER_NEGATIVE_FROM=n has the turbulence model's solves leave a cell below 0
// from iteration n on, FX_SOLVER_NO_STATUS=1 leaves out the status line, FX_SOLVER_NO_RESIDUALS=1 writes
// no progress file, FX_SOLVER_OBJFUNC_PARABOLOID=x,y,z answers a study's request from the centre
// of each object (ObjFunc.cpp).
#pragma once

namespace flowsolver {

int RunSolver(int argc, char** argv);

} // namespace flowsolver
