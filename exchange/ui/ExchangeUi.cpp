#include "exchange/ui/ExchangeUi.h"

#include "document/DocCommandSlots.h"
#include "exchange/ui/DXFImportDlg.h"
#include "document/DocProperties.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "exchange/ConversionLibrary.h"
#include "exchange/RackClipboardImport.h"
#include "exchange/StepExport.h"
#include "exchange/StlExport.h"
#include "exchange/ui/DxfImportDlgs.h"
#include "exchange/ui/ExportStlFileDialog.h"
#include "exchange/ui/HvacImportDlg.h"
#include "exchange/ui/IdfImportDlg.h"
#include "exchange/ui/StlImportWnd.h"
#include "foundation/AppFacade.h"
#include "platform/StringTable.h"
#include "views/FrameParts.h"

namespace {

constexpr uint32_t kCmdImportStl = 32925;
constexpr uint32_t kCmdImportStep = 33002;
constexpr uint32_t kCmdImportDxf = 32807;
constexpr uint32_t kCmdImportHvac = 32809;
constexpr uint32_t kCmdImportBoardLayout = 32811;
constexpr uint32_t kCmdImportRackData = 33044;
constexpr uint32_t kCmdImportIdf = 32810;
constexpr uint32_t kCmdExportStl = 32978;
constexpr uint32_t kCmdExportStep = 33014;
constexpr uint32_t kExportProblemsId = 45904;
constexpr uint32_t kStepNotWrittenId = 45905;

void ShowImportWindow(CFernixDoc& doc, uint32_t id)
{
    if (auto* host = dynamic_cast<IStlImportWindowHost*>(GetAppFacade().GetMainFrame()))
        host->ShowStlImportWindow(&doc, id == kCmdImportStl);
}

bool HasStepConversion(const CFernixDoc&, uint32_t)
{
    return CConversionLibrary().HasEntry(LutrixEntry::kLutrix);
}

void ExportStlFile(CFernixDoc& doc, uint32_t)
{
    CExportStlFileDialog dialog(false, GetAppFacade().GetMainFrame());
    if (!dialog.Run())
        return;
    CPreprocModelData* model = doc.GetModelData().AsPreprocModelData();
    if (!model)
        return;
    QStringList problems;
    {
        CWaitCursor wait;
        ExportStl(dialog.GetPath(), dialog.GetFormat() == CExportStlFileDialog::kBinary, dialog.GetUnit(),
                  dialog.IsSingleFile(), *model, problems);
    }
    // A declined replacement lists nothing; anything not written is told.
    if (!problems.isEmpty())
        AfxMessageBox(LoadString(kExportProblemsId).replace(QLatin1String("%s"), problems.join(QLatin1Char('\n'))),
                      MB_OK | MB_ICONWARNING, kExportProblemsId);
}

bool HasStepExport(const CFernixDoc&, uint32_t)
{
    return CConversionLibrary().HasStepExportEntries();
}

void ExportStepFile(CFernixDoc& doc, uint32_t)
{
    CExportStlFileDialog dialog(true, GetAppFacade().GetMainFrame());
    if (!dialog.Run())
        return;
    CPreprocModelData* model = doc.GetModelData().AsPreprocModelData();
    if (!model)
        return;
    const CDocProperties* about = doc.GetDocProperties();
    QStringList problems;
    bool written = false;
    {
        CWaitCursor wait;
        written = ExportStep(*model, dialog.GetPath(), dialog.GetUnit(), about ? about->m_strAuthor : QString(),
                             about ? about->m_strCompany : QString(), problems, CConversionLibrary());
    }
    if (!written)
        AfxMessageBox(LoadString(kStepNotWrittenId).replace(QLatin1String("%s"), dialog.GetPath()),
                      MB_OK | MB_ICONWARNING, kStepNotWrittenId);
    else if (!problems.isEmpty())
        AfxMessageBox(LoadString(kExportProblemsId).replace(QLatin1String("%s"), problems.join(QLatin1Char('\n'))),
                      MB_OK | MB_ICONWARNING, kExportProblemsId);
}

} // namespace

void RegisterExchangeUi()
{
    TFrameParts& parts = GetFrameParts();
    if (!parts.stlImportWindow)
        // Owned by the main window and kept above it, also once a dialog of the main window closes.
        parts.stlImportWindow = [](QWidget& frame, CObject* dataSet) -> IStlImportWindow* {
            auto* window = new CStlImportWnd(&frame);
            window->SetDataSet(dataSet);
            return window;
        };
    CDocCommandSlots::Fill(kCmdImportStl, {ShowImportWindow});
    CDocCommandSlots::Fill(kCmdImportStep, {ShowImportWindow, HasStepConversion});
    CDocCommandSlots::Fill(kCmdExportStl, {ExportStlFile});
    CDocCommandSlots::Fill(kCmdExportStep, {ExportStepFile, HasStepExport});
    CDocCommandSlots::Fill(kCmdImportDxf, {[](CFernixDoc& doc, uint32_t) { OnImportDxf(doc); }});
    CDocCommandSlots::Fill(kCmdImportHvac, {[](CFernixDoc& doc, uint32_t) { OnImportHvac(doc); }});
    CDocCommandSlots::Fill(kCmdImportBoardLayout, {[](CFernixDoc& doc, uint32_t) { OnImportBoardLayout(doc); }});
    CDocCommandSlots::Fill(kCmdImportRackData, {[](CFernixDoc& doc, uint32_t) { OnImportRackData(doc); }});
    CDocCommandSlots::Fill(kCmdImportIdf, {[](CFernixDoc& doc, uint32_t) { OnImportIdf(doc); },
                                           [](const CFernixDoc&, uint32_t) {
                                               return GetAppFacade().GetModelLoaderClsid(nullptr);
                                           }});
    TBoardLayerImportSlot::Set(&GetDxfLayerImportDialog());
}
