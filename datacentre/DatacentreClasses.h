// The serialisable classes of the data-centre equipment, registered at start-up, and the room's
// node ids installed for the model.
#pragma once

void RegisterDatacentreClasses();
// What the program asks of the equipment: its insert commands, its placement in the room and a
// new project's raised floor, in front of the parametric objects' answers.
void InstallDatacentreServices();
