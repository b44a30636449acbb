#include "exchange/ui/ExchangeUi.h"

#include "document/DocCommandSlots.h"
#include "document/FernixDoc.h"
#include "exchange/ui/StlImportWnd.h"
#include "foundation/AppFacade.h"
#include "views/FrameParts.h"

namespace {

constexpr uint32_t kCmdImportStl = 32925;
constexpr uint32_t kCmdImportStep = 33002;

void ShowImportWindow(CFernixDoc& doc, uint32_t id)
{
    if (auto* host = dynamic_cast<IStlImportWindowHost*>(GetAppFacade().GetMainFrame()))
        host->ShowStlImportWindow(&doc, id == kCmdImportStl);
}

} // namespace

void RegisterExchangeUi()
{
    TFrameParts& parts = GetFrameParts();
    if (!parts.stlImportWindow)
        parts.stlImportWindow = [](QWidget&, CObject* dataSet) -> IStlImportWindow* {
            auto* window = new CStlImportWnd();
            window->SetDataSet(dataSet);
            return window;
        };
    CDocCommandSlots::Fill(kCmdImportStl, {ShowImportWindow});
}
