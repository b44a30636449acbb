// The serialisable classes of the design studies, registered at start-up.
#pragma once

void RegisterStudiesClasses();

// The answers the node tree asks of the studies (which constraint kinds every node offers).
void InstallStudiesServices();
