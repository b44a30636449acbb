// The damaged-input tables now serve every test program; this name stays for the model's tests.
#pragma once

#include "common/DamagedInputs.h"
