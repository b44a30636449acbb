// The serialisable classes of the model check, registered at start-up.
#pragma once

void RegisterChecksClasses();
