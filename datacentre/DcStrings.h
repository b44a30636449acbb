// The string ids of the names the data-centre builds give their parts.
#pragma once

#include <cstdint>

namespace dcstr {
} // namespace dcstr
