// The grid's windows as the model reaches them: the Grid Settings sheet of the grid mode.
#pragma once

void RegisterGridUi();
