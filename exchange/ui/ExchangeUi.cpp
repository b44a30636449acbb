/*
 * Ties the File menu's import and export commands to their handlers. RegisterExchangeUi fills a
 * slot per command id and installs the factory of the import window; a handler then receives the
 * document and the command's id through its slot. The import handlers pass the document on, while
 * the two export handlers run a save dialog, write the model and afterwards report what failed.
 * The STEP and IDF slots also carry a second function, which asks whether the needed converter or
 * loader is present.
 */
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
#include "foundation/ui/WindowHost.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "views/FrameParts.h"

namespace {

// Serves both the STL and the STEP import; the id only chooses the window's mode. The cast gives
// null when there is no main frame or it does not host the window, and the command then does
// nothing.
void ShowImportWindow(CFernixDoc& doc, uint32_t id)
{
    if (auto* host = dynamic_cast<IStlImportWindowHost*>(GetWindowHost().GetMainFrame()))
        host->ShowStlImportWindow(&doc, id == ID_FILE_IMPORT_STL);
}

bool HasStepConversion(const CFernixDoc&, uint32_t)
{
    return CConversionLibrary().HasEntry(LutrixEntry::kLutrix);
}

void ExportStlFile(CFernixDoc& doc, uint32_t)
{
    CExportStlFileDialog dialog(false, GetWindowHost().GetMainFrame());
    if (!dialog.Run())
        return;
    // Looked up only after the dialog is accepted. A document that holds no preprocessor model
    // ends the command without a message.
    CPreprocModelData* model = doc.GetModelData().AsPreprocModelData();
    if (!model)
        return;
    QStringList problems;
    {
        // The inner block ends the wait cursor before a message box can open.
        CWaitCursor wait;
        ExportStl(dialog.GetPath(), dialog.GetFormat() == CExportStlFileDialog::kBinary, dialog.GetUnit(),
                  dialog.IsSingleFile(), *model, problems);
    }
    // A declined replacement lists nothing; anything not written is told.
    if (!problems.isEmpty())
        AfxMessageBox(LoadString(IDP_STL_EXPORT_PROBLEMS).replace(QLatin1String("%s"), problems.join(QLatin1Char('\n'))),
                      MB_OK | MB_ICONWARNING, IDP_STL_EXPORT_PROBLEMS);
}

bool HasStepExport(const CFernixDoc&, uint32_t)
{
    return CConversionLibrary().HasStepExportEntries();
}

void ExportStepFile(CFernixDoc& doc, uint32_t)
{
    CExportStlFileDialog dialog(true, GetWindowHost().GetMainFrame());
    if (!dialog.Run())
        return;
    CPreprocModelData* model = doc.GetModelData().AsPreprocModelData();
    if (!model)
        return;
    const CDocProperties* about = doc.GetDocProperties();
    QStringList problems;
    // Kept apart from problems because there are two outcomes: false brings a message with the
    // path alone, true with a non-empty list brings the list.
    bool written = false;
    {
        CWaitCursor wait;
        written = ExportStep(*model, dialog.GetPath(), dialog.GetUnit(), about ? about->m_strAuthor : QString(),
                             about ? about->m_strCompany : QString(), problems, CConversionLibrary());
    }
    if (!written)
        AfxMessageBox(LoadString(IDP_STEP_EXPORT_NOT_WRITTEN).replace(QLatin1String("%s"), dialog.GetPath()),
                      MB_OK | MB_ICONWARNING, IDP_STEP_EXPORT_NOT_WRITTEN);
    else if (!problems.isEmpty())
        AfxMessageBox(LoadString(IDP_STL_EXPORT_PROBLEMS).replace(QLatin1String("%s"), problems.join(QLatin1Char('\n'))),
                      MB_OK | MB_ICONWARNING, IDP_STL_EXPORT_PROBLEMS);
}

} // namespace

void RegisterExchangeUi()
{
    TFrameParts& parts = GetFrameParts();
    // A factory that is already installed stays, so calling this twice keeps the first one. The
    // command slots below have no such test.
    if (!parts.stlImportWindow)
        // Owned by the main window and kept above it, also once a dialog of the main window closes.
        parts.stlImportWindow = [](QWidget& frame, CObject* dataSet) -> IStlImportWindow* {
            auto* window = new CStlImportWnd(&frame);
            window->SetDataSet(dataSet);
            return window;
        };
    CDocCommandSlots::Fill(ID_FILE_IMPORT_STL, {ShowImportWindow});
    CDocCommandSlots::Fill(ID_FILE_IMPORT_STEP, {ShowImportWindow, HasStepConversion});
    CDocCommandSlots::Fill(ID_FILE_EXPORT_STL, {ExportStlFile});
    CDocCommandSlots::Fill(ID_FILE_EXPORT_STEP, {ExportStepFile, HasStepExport});
    CDocCommandSlots::Fill(ID_FILE_IMPORT_DXF, {[](CFernixDoc& doc, uint32_t) { OnImportDxf(doc); }});
    CDocCommandSlots::Fill(ID_FILE_IMPORT_HVAC, {[](CFernixDoc& doc, uint32_t) { OnImportHvac(doc); }});
    CDocCommandSlots::Fill(ID_FILE_IMPORT_BOARD_LAYOUT, {[](CFernixDoc& doc, uint32_t) { OnImportBoardLayout(doc); }});
    CDocCommandSlots::Fill(ID_FILE_IMPORT_RACK_DATA, {[](CFernixDoc& doc, uint32_t) { OnImportRackData(doc); }});
    // The second function makes the same loader test that CIdfImportProgressPage::StartLoading
    // repeats before it creates a loader.
    CDocCommandSlots::Fill(ID_FILE_IMPORT_IDF, {[](CFernixDoc& doc, uint32_t) { OnImportIdf(doc); },
                                           [](const CFernixDoc&, uint32_t) {
                                               return GetAppFacade().GetModelLoaderClsid(nullptr);
                                           }});
    TBoardLayerImportSlot::Set(&GetDxfLayerImportDialog());
}
