// The geometry exchange's windows as the program reaches them: the frame's import window and the
// File menu's import and export commands.
#pragma once

void RegisterExchangeUi();
