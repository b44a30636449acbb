#include "exchange/ui/ExchangeUi.h"

#include "document/DocCommandSlots.h"
#include "document/FernixDoc.h"
#include "exchange/RackClipboardImport.h"
#include "exchange/ui/DxfImportDlgs.h"
#include "exchange/ui/HvacImportDlg.h"
#include "exchange/ui/StlImportWnd.h"
#include "foundation/AppFacade.h"
#include "views/FrameParts.h"

namespace {

constexpr uint32_t kCmdImportStl = 32925;
constexpr uint32_t kCmdImportStep = 33002;
constexpr uint32_t kCmdImportDxf = 32807;
constexpr uint32_t kCmdImportHvac = 32809;
constexpr uint32_t kCmdImportBoardLayout = 32811;
constexpr uint32_t kCmdImportRackData = 33044;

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
    CDocCommandSlots::Fill(kCmdImportDxf, {[](CFernixDoc& doc, uint32_t) { OnImportDxf(doc); }});
    CDocCommandSlots::Fill(kCmdImportHvac, {[](CFernixDoc& doc, uint32_t) { OnImportHvac(doc); }});
    CDocCommandSlots::Fill(kCmdImportBoardLayout, {[](CFernixDoc& doc, uint32_t) { OnImportBoardLayout(doc); }});
    CDocCommandSlots::Fill(kCmdImportRackData, {[](CFernixDoc& doc, uint32_t) { OnImportRackData(doc); }});
}
