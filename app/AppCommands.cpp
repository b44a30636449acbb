// The application's own commands and their states.
#include "app/AppObj.h"

#include "app/AboutDlg.h"
#include "app/CommandTable.h"
#include "app/FXDocManager.h"
#include "app/MainFrameWnd.h"
#include "app/MruPainting.h"
#include "app/TipDlg.h"
#include "app/UpdateCheck.h"
#include "document/FernixDoc.h"
#include "foundation/RecentFileList.h"
#include "foundation/TextHelpers.h"
#include "foundation/Versions.h"
#include "foundation/WindowLayout.h"
#include "foundation/ui/ModalRunner.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtGui/QColor>
#include <QtWidgets/QColorDialog>

namespace {

constexpr uint32_t kHintRedraw = 0x1;

QColor ToQColor(uint32_t c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

uint32_t FromQColor(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | static_cast<uint32_t>(c.green()) << 8 |
           static_cast<uint32_t>(c.blue()) << 16;
}

} // namespace

bool CAppObj::OnCommand(uint32_t id)
{
    CFernixDoc* doc = GetActiveDocument();
    QWidget* frame = GetMainFrame();
    const TAppDialogHooks& hooks = m_dialogHooks;
    if (id >= ID_FILE_MRU_1 && id < ID_FILE_MRU_1 + 16) {
        m_docManager->OpenRecentFile(static_cast<int>(id - ID_FILE_MRU_1));
        return true;
    }
    switch (id) {
    case ID_FILE_NEW: m_docManager->OnFileNew(); return true;
    case ID_FILE_OPEN: m_docManager->OnFileOpen(); return true;
    case ID_APP_EXIT:
        if (CMainFrameWnd* main = GetMainFrameWnd())
            main->close();
        return true;
    case ID_APP_ABOUT: CAboutDlg(*this, frame).DoModal(); return true;
    case ID_HELP_CHECK_FOR_UPDATES: OnCheckForUpdates(); return true;
    case ID_HELP_SUPPORT: ShowSupportMessage(); return true;
    case ID_HELP_TIP_OF_THE_DAY: CTipDlg(GetAppProfile(), frame).DoModal(); return true;
    case ID_TOOLS_UNITS_SETUP: RunUnitsSetup(frame); return true;
    case ID_PAINT_SELECT_COLOR: SelectColorForPainting(); return true;
    case ID_PAINT_SELECT_TEXTURE: SelectTextureForPainting(); return true;
    case ID_TOOLS_CALCULATOR: StartCalculator(); return true;
    case ID_VIEW_CONVERGENCE_MONITOR: ShowMonitorWindow(GetWindowLayout().monitorVisible == 0); return true;
    case ID_VIEW_ADD_SECOND_WINDOW: OpenSecondWindow(); return true;
    case ID_VIEW_SHOW_ANCHOR_LINES: ToggleOption(&TMiscOptions::showAnchorLines, true); return true;
    case ID_VIEW_SHOW_SNAP_GRID: ToggleOption(&TMiscOptions::showSnapGrid, true); return true;
    case ID_VIEW_SNAP_TO_ANCHOR_LINES: ToggleOption(&TMiscOptions::snapToAnchorLines, false); return true;
    case ID_VIEW_SNAP_TO_GRID: ToggleOption(&TMiscOptions::snapToGrid, false); return true;
    default: break;
    }
    // The dialogs of other subsystems: a command whose dialog is missing is disabled, so it
    // does not reach here.
    switch (id) {
    case ID_TOOLS_OPTIONS:
        if (hooks.preferences && hooks.preferences(doc, frame))
            NotifyUpdate(nullptr, kHintRedraw, 0, nullptr);
        return hooks.preferences != nullptr;
    case ID_TOOLS_MATERIALS:
        if (hooks.editMaterials)
            hooks.editMaterials(frame);
        return hooks.editMaterials != nullptr;
    case ID_EDIT_FIND_OBJECT:
        if (hooks.findObject && doc)
            hooks.findObject(*doc, frame);
        return hooks.findObject != nullptr;
    case ID_TOOLS_LIBRARY:
        if (hooks.dataCentreLibrary)
            hooks.dataCentreLibrary(frame);
        return hooks.dataCentreLibrary != nullptr;
    case ID_TOOLS_IC_PACKAGES_LIBRARY:
        if (hooks.packagesLibrary)
            hooks.packagesLibrary(frame);
        return hooks.packagesLibrary != nullptr;
    case ID_TOOLS_PCB_COMPONENTS_LIBRARY:
        if (hooks.pcbComponentsLibrary && doc)
            hooks.pcbComponentsLibrary(*doc, frame);
        return hooks.pcbComponentsLibrary != nullptr;
    case ID_TOOLS_OPTIMIZATION:
        if (hooks.optimisationCentre && doc && !m_optimisationWindow)
            OpenOptimisationWindow(*doc);
        return hooks.optimisationCentre != nullptr;
    case ID_TOOLS_PARAMETRIZATION:
        if (hooks.parametrization && doc)
            hooks.parametrization(*doc);
        return hooks.parametrization != nullptr;
    case ID_SOLVE_SERVERS:
        if (hooks.selectServers)
            SelectSolverServers(frame);
        return hooks.selectServers != nullptr;
    case ID_SOLVE_BATCH_PROCESSING:
        if (hooks.batchQueue && !IsOptimisationLocked() && !m_batchDialogOpen)
            RunBatchProcessing();
        return hooks.batchQueue != nullptr;
    default: return false;
    }
}

bool CAppObj::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    const CFernixDoc* doc = GetActiveDocument();
    const TAppDialogHooks& hooks = m_dialogHooks;
    const bool locked = IsOptimisationLocked();
    const bool gridMode = doc && doc->GetMode() == CFernixDoc::kModeGrid;
    const bool networkRun = m_solverRuns && m_solverRuns->IsNetworkRunActive();
    const CAppProfile& profile = GetAppProfile();
    const auto snap = [&](int32_t value) { return TCommandState{!gridMode, !gridMode && value != 0}; };
    if (id >= ID_FILE_MRU_1 && id < ID_FILE_MRU_1 + 16) {
        const int index = static_cast<int>(id - ID_FILE_MRU_1);
        state = {!locked && index < GetRecentFiles().GetCount(), false};
        return true;
    }
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN: state = {!locked, false}; return true;
    case ID_APP_EXIT:
    case ID_APP_ABOUT:
    case ID_HELP_CHECK_FOR_UPDATES:
    case ID_HELP_SUPPORT:
    case ID_TOOLS_UNITS_SETUP:
    case ID_PAINT_SELECT_COLOR: state = {true, false}; return true;
    case ID_HELP_TIP_OF_THE_DAY: state = {HasTipsToShow(), false}; return true;
    case ID_PAINT_SELECT_TEXTURE: state = {hooks.texturesManager != nullptr && m_textures != nullptr, false}; return true;
    case ID_TOOLS_CALCULATOR: state = {!GetToolPaths().tarvolin.isEmpty(), false}; return true;
    case ID_VIEW_ADD_SECOND_WINDOW: state = {m_secondWindow == nullptr && doc != nullptr, false}; return true;
    case ID_VIEW_CONVERGENCE_MONITOR:
        state = {doc && doc->HasMonitorData() && !networkRun, GetWindowLayout().monitorVisible != 0};
        return true;
    case ID_VIEW_SHOW_ANCHOR_LINES: state = snap(profile.misc.showAnchorLines); return true;
    case ID_VIEW_SHOW_SNAP_GRID: state = snap(profile.misc.showSnapGrid); return true;
    case ID_VIEW_SNAP_TO_ANCHOR_LINES: state = snap(profile.misc.snapToAnchorLines); return true;
    case ID_VIEW_SNAP_TO_GRID: state = snap(profile.misc.snapToGrid); return true;
    case ID_TOOLS_OPTIONS: state = {hooks.preferences != nullptr, false}; return true;
    case ID_TOOLS_MATERIALS: state = {hooks.editMaterials != nullptr, false}; return true;
    case ID_EDIT_FIND_OBJECT: state = {hooks.findObject != nullptr && doc, false}; return true;
    case ID_TOOLS_LIBRARY: state = {hooks.dataCentreLibrary != nullptr, false}; return true;
    case ID_TOOLS_IC_PACKAGES_LIBRARY: state = {hooks.packagesLibrary != nullptr, false}; return true;
    case ID_TOOLS_PCB_COMPONENTS_LIBRARY: state = {hooks.pcbComponentsLibrary != nullptr && doc, false}; return true;
    case ID_TOOLS_OPTIMIZATION:
        state = {hooks.optimisationCentre != nullptr && doc && !m_optimisationWindow, false};
        return true;
    case ID_TOOLS_PARAMETRIZATION: state = {hooks.parametrization != nullptr && doc, false}; return true;
    case ID_SOLVE_SERVERS: state = {hooks.selectServers != nullptr && !networkRun && !IsBatchRun(), false}; return true;
    case ID_SOLVE_BATCH_PROCESSING:
        state = {hooks.batchQueue != nullptr && !locked && !m_batchDialogOpen, false};
        return true;
    default: return false;
    }
}

void CAppObj::RunBatchProcessing()
{
    // The main window steps aside while the queue runs; its state comes back after.
    QWidget* frame = GetMainFrame();
    const Qt::WindowStates before = frame ? frame->windowState() : Qt::WindowNoState;
    if (frame)
        frame->showMinimized();
    m_batchDialogOpen = true;
    struct TRestore
    {
        CAppObj& app;
        QWidget* frame;
        Qt::WindowStates before;
        ~TRestore()
        {
            app.m_batchDialogOpen = false;
            if (frame) {
                frame->setWindowState(before & ~Qt::WindowMinimized);
                frame->show();
            }
        }
    } restore{*this, frame, before};
    m_dialogHooks.batchQueue(m_router);
}

void CAppObj::ToggleOption(int32_t TMiscOptions::*option, bool redraw)
{
    int32_t& value = GetAppProfile().misc.*option;
    value = value ? 0 : 1;
    if (redraw)
        NotifyUpdate(nullptr, kHintRedraw, 0, nullptr);
}

void CAppObj::OnCheckForUpdates()
{
    TUpdateCheckOptions options;
    options.url = QUrl(GetUpdateUrl());
    // The installed release: the product library's version, else the program's own.
    const QString& dravint = GetToolPaths().dravint;
    const uint32_t library = dravint.isEmpty() ? kUnknownVersion : GetFileVersion(dravint);
    options.installedVersion = (library == kUnknownVersion ? GetProgramVersion() : library) >> 16;
    TUpdateCheckResult result;
    {
        CWaitCursor wait;
        result = CheckForUpdates(options);
    }
    AppendLogLine(QStringLiteral("Update check: %1 answered %2 after %3 request(s).")
                      .arg(options.url.toString())
                      .arg(result.httpStatus)
                      .arg(result.attempts));
    AfxMessageBox(LoadString(result.messageId), MB_OK | MB_ICONINFORMATION, result.messageId);
}

void CAppObj::ShowSupportMessage()
{
    const CFernixDoc* doc = GetActiveDocument();
    const QString project = doc ? doc->GetTitle() : LoadString(IDS_UNTITLED);
    AfxMessageBox(FillTextPattern(LoadString(IDP_SUPPORT), {project, GetSupportAddress()}), MB_OK | MB_ICONINFORMATION, IDP_SUPPORT);
}

void CAppObj::SelectColorForPainting()
{
    CAppProfile& profile = GetAppProfile();
    QColorDialog dialog(ToQColor(profile.viewColors.newComponents), GetMainFrame());
    dialog.setOptions(QColorDialog::DontUseNativeDialog);
    for (int i = 0; i < CAppProfile::kCustomColorCount; ++i)
        QColorDialog::setCustomColor(i, ToQColor(profile.customColors[i]));
    const bool chosen = GetModalRunner().RunStandardDialog(dialog) == QDialog::Accepted;
    // The custom colours the user edited are kept whatever the answer, as the dialog shows them.
    for (int i = 0; i < CAppProfile::kCustomColorCount; ++i)
        profile.customColors[i] = FromQColor(QColorDialog::customColor(i));
    if (chosen)
        m_mruPainting->AddColor(FromQColor(dialog.selectedColor()));
}

void CAppObj::SelectTextureForPainting()
{
    if (!m_dialogHooks.texturesManager || !m_textures)
        return;
    for (CTexture* texture : m_dialogHooks.texturesManager(*m_textures, GetMainFrame()))
        m_mruPainting->AddTexture(texture);
}
