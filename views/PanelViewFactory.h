// The views the main frame's panels hold: a plan view for each of the six axis projections and
// the 3-D view for the perspective.
#pragma once

#include <cstdint>

class CFernixDoc;
class IPanelView;
class QWidget;

// The view of a projection 0-6 as a child of parent; null for any other projection.
IPanelView* CreateProjectionView(int32_t projection, CFernixDoc* doc, QWidget* parent);
// Installs CreateProjectionView as the client area's factory (at start-up).
void InstallPanelViewFactory();
