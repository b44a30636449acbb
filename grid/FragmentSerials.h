// Fragment serial numbers run over the whole process and are written into the elements file;
// tests that compare written files byte for byte start them at a known value.
#pragma once

#include <cstdint>

// The next fragment made gets value + 1.
void SetFragmentSerialStart(int32_t value);
