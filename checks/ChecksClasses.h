// The serialisable classes of the model check, and the report records of the properties
// classes, registered at start-up.
#pragma once

void RegisterChecksClasses();
