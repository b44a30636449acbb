// The frame's parts of this program: the parameters bar's mode bars and the objects manager,
// each taking part in the frame's idle pass.
#include "views/FrameParts.h"

#include "app/MainFrameWnd.h"
#include "app/ObjectsManagerWnd.h"
#include "app/ParametersBar.h"

namespace {

class CFrameParametersBar : public CParametersBar, public IFrameIdleUi
{
public:
    using CParametersBar::CParametersBar;
    void UpdateCommandUi(CCommandRouter& /*router*/) override { UpdateCommandButtons(); }
};

class CFrameObjectsManager : public CObjectsManagerWnd, public IFrameIdleUi
{
public:
    using CObjectsManagerWnd::CObjectsManagerWnd;
    void UpdateCommandUi(CCommandRouter& /*router*/) override { UpdateButtons(); }
};

} // namespace

void InstallFrameParts()
{
    TFrameParts& parts = GetFrameParts();
    if (!parts.parametersBar)
        parts.parametersBar = [](QWidget&, QWidget* pane) { return new CFrameParametersBar(pane); };
    if (!parts.objectsManager)
        parts.objectsManager = [](QWidget& frame) { return new CFrameObjectsManager(&frame); };
}
