// Whether every page of a paged dialog has room for its fields, as the user meets them: each
// page of each tab bar shown in the window is brought to the front in turn, as a click on its tab
// would, and the window is laid out again (a window may grow to a page's wish).
#pragma once

#include <string>

class QWidget;

namespace fxtest {

// The containers each page then shows that are squeezed below their minimum size (their fields
// overlap or vanish) or that reach past the window, one line each; "" when every page fits. Each
// tab bar is left on the tab it showed before.
std::string PageFitFaults(QWidget& window);

} // namespace fxtest
