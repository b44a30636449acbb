// The solver's dialogs as the model reaches them: the Solver Settings sheet becomes the solver
// settings' modal editor (the Solve menu's Settings command), and the frame gets its convergence
// monitor window.
#pragma once

void RegisterSolverUi();
