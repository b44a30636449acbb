// Whether the texts of a window fit their controls as the user sees them: labels, buttons, check
// boxes, group titles, combo boxes' shown entries, table and tree headers and the items of lists
// and trees. Each page of each tab bar is brought to the front in turn, as for PageFitFaults.
#pragma once

#include <QtCore/QStringList>

#include <string>

class QWidget;

namespace fxtest {

// One line per text wider than its control ("" when all fit). Controls whose object name is in
// `byDesign` (they scroll or elide on purpose) are left out, and so is everything inside them.
std::string TextFitFaults(QWidget& window, const QStringList& byDesign = {});

} // namespace fxtest
