// The solver's dialogs as the model reaches them: the Solver Settings sheet becomes the solver
// settings' modal editor (the Solve menu's Settings command).
#pragma once

void RegisterSolverUi();
