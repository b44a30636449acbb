/*
 * Links the document's picture requests to a live 3-D view. The view is looked up again at each
 * save, so the slot keeps no view pointer that could outlast its panel.
 */
#include "foundation/ui/WindowHost.h"
#include "views/3DPictureSlot.h"

#include "foundation/AppFacade.h"
#include "views/3DView.h"
#include "views/PanelView.h"

void C3DPictureSlot::SaveViewPicture(CFernixDoc& doc, const QString& path)
{
    if (C3DView* view = m_finder ? m_finder(doc) : nullptr)
        view->SaveStandardViewPicture(path);
}

void InstallViewPictureSlot()
{
    // Static, so the registered address stays valid after this function returns.
    static C3DPictureSlot slot([](CFernixDoc&) -> C3DView* {
        auto* frame = dynamic_cast<IPanelFrame*>(GetWindowHost().GetMainFrame());
        IPanelView* view = frame ? frame->Get3DPanelView() : nullptr;
        return view ? dynamic_cast<C3DView*>(view->GetWidget()) : nullptr;
    });
    TServiceSlot<IProjectThumbnail>::Set(&slot);
}
