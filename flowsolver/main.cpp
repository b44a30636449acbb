// Solver: the flow-and-heat solver FernixDC and Kestrun start on a task folder (SolverRun.h).
#include "flowsolver/run/SolverRun.h"

int main(int argc, char** argv)
{
    return flowsolver::RunSolver(argc, argv);
}
