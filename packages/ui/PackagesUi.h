// The IC packages' windows as the program reaches them. The package pages register their panels
// here (ChipPagesPanel.h), so every dialog that shows pages finds them.
#pragma once

void RegisterPackagesUi();
