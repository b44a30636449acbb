// Registers the serialisable classes of the solver runs. Safe to call more than once.
#pragma once
void RegisterSolverClasses();
