// The serialisable classes of the IC packages, and the services they give the document and the
// load-time upgrade, installed at start-up.
#pragma once

void RegisterPackagesClasses();
