// The serialisable classes of the data-centre equipment, registered at start-up.
#pragma once

void RegisterDatacentreClasses();
