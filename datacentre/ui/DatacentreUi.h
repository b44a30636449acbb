// The window side of the data-centre equipment: how the views draw CRAC units, cooling devices,
// racks and tiles, and their property dialogs.
#pragma once

void RegisterDatacentreUi();
