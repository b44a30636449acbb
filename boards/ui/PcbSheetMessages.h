// The messages and questions of the board dialogs: the parametric board's sheet, its pages and
// small dialogs, and the component library.
#pragma once

#include <cstdint>

namespace pcbmsg {

} // namespace pcbmsg
