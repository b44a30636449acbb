// Whether every page of a paged dialog has room for its fields, as the user meets them: each
// page of each tab bar shown in the window is brought to the front in turn, as a click on its tab
// would, and the window is laid out again (a window may grow to a page's wish).
#pragma once

#include <QtCore/QString>

#include <functional>
#include <string>

class QWidget;

namespace fxtest {

// Each page of each tab bar shown in the window brought to the front in turn, as a click on its
// tab would, the window laid out again, then visited with the tab's text. Each tab bar is left on
// the tab it showed before.
void ForEachTabPage(QWidget& window, const std::function<void(const QString& tab)>& visit);
// Lets the window settle: a page's wish reaches it through layout requests each level posts.
void SettleWindow(QWidget& window);
// Whether the widget lies on a scroll area's viewport within the window: the area scrolls to
// whatever the widget shows beyond it.
bool IsScrolledIn(const QWidget& widget, const QWidget& window);

// The containers each page then shows that are squeezed below their minimum size (their fields
// overlap or vanish) or that reach past the window, one line each; "" when every page fits. Each
// tab bar is left on the tab it showed before.
std::string PageFitFaults(QWidget& window);

} // namespace fxtest
