// The status line's hint for the mouse tool a view has: what its buttons and wheel do there.
#pragma once

#include <QtCore/QString>

// The hint of a mouse mode (CDocViewState's) in the plan views or in the 3-D view; the plan
// views' paint modes select, so they get the select hint.
QString ToolHintOf(int mouseMode, bool planView);
