/*
 * Maps a projection number to a new plan or 3-D view and hands that mapping to the panel area as
 * its factory; nothing uses it until InstallPanelViewFactory runs.
 */
#include "views/PanelViewFactory.h"

#include "views/2DView.h"
#include "views/3DView.h"
#include "views/PanelView.h"

IPanelView* CreateProjectionView(int32_t projection, CFernixDoc* doc, QWidget* parent)
{
    if (projection >= 0 && projection < IPanelView::kPerspective)
        return new C2DView(projection, false, doc, parent);
    if (projection == IPanelView::kPerspective)
        return new C3DView(false, doc, parent);
    return nullptr;
}

void InstallPanelViewFactory()
{
    SetPanelViewFactory(&CreateProjectionView);
}
