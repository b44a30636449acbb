// The window side of the data-centre equipment: how the views draw CRAC units, cooling devices,
// racks and tiles.
#pragma once

void RegisterDatacentreUi();
