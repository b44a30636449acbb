// The serialisable classes of the data-centre equipment, registered at start-up, and the room's
// node ids installed for the model.
#pragma once

void RegisterDatacentreClasses();
