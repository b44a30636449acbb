/*
 * Keeps one process-wide factory and makes panel views through it, falling back to a placeholder
 * while none is installed.
 */
#include "views/PanelView.h"

#include "views/PlaceholderView.h"

namespace {

TPanelViewFactory& InstalledFactory()
{
    // Built on first use, so installing a factory does not depend on static initialisation order.
    static TPanelViewFactory factory;
    return factory;
}

} // namespace

TPanelViewFactory SetPanelViewFactory(TPanelViewFactory factory)
{
    TPanelViewFactory previous = std::move(InstalledFactory());
    InstalledFactory() = std::move(factory);
    return previous;
}

IPanelView* CreatePanelView(int32_t projection, CFernixDoc* doc, QWidget* parent)
{
    if (projection < 0 || projection >= IPanelView::kProjectionCount)
        return nullptr;
    if (const TPanelViewFactory& factory = InstalledFactory())
        return factory(projection, doc, parent);
    return new CPlaceholderView(projection, doc, parent);
}
