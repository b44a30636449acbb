// The serialisable classes of the design studies, registered at start-up.
#pragma once

void RegisterStudiesClasses();
