// The library works inside the program: OpenCASCADE's reports (transfer statistics, syntax
// errors of a damaged file) would go to the program's standard output, so they are dropped.
#pragma once

// Removes OpenCASCADE's console printers, once per process.
void QuietMessages();
