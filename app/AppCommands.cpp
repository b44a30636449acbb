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
#include "platform/StringTable.h"

#include <QtGui/QColor>
#include <QtWidgets/QColorDialog>

namespace {

// The command ids of the application's table.
enum : uint32_t {
    kCmdFileNew = 57600,
    kCmdFileOpen = 57601,
    kCmdAppExit = 57665,
    kCmdAbout = 57664,
    kCmdCheckUpdates = 33048,
    kCmdSupport = 33049,
    kCmdTipOfTheDay = 32921,
    kCmdOptions = 32769,
    kCmdUnitsSetup = 32886,
    kCmdMaterials = 32882,
    kCmdFindObject = 32881,
    kCmdDataCentreLibrary = 33041,
    kCmdPackagesLibrary = 33021,
    kCmdPcbComponentsLibrary = 32883,
    kCmdSelectColor = 32936,
    kCmdSelectTexture = 32937,
    kCmdCalculator = 32879,
    kCmdMonitor = 32903,
    kCmdShowAnchorLines = 32912,
    kCmdShowSnapGrid = 32914,
    kCmdSnapToAnchorLines = 32915,
    kCmdSnapToGrid = 32916,
    kCmdOptimisation = 32939,
    kCmdParametrization = 33020,
    kCmdServers = 32952,
    kCmdBatchProcessing = 32770,
    kCmdSecondWindow = 33052,
};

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
    if (id >= CCommandTable::kFirstRecentFile && id < CCommandTable::kFirstRecentFile + 16) {
        m_docManager->OpenRecentFile(static_cast<int>(id - CCommandTable::kFirstRecentFile));
        return true;
    }
    switch (id) {
    case kCmdFileNew: m_docManager->OnFileNew(); return true;
    case kCmdFileOpen: m_docManager->OnFileOpen(); return true;
    case kCmdAppExit:
        if (CMainFrameWnd* main = GetMainFrameWnd())
            main->close();
        return true;
    case kCmdAbout: CAboutDlg(*this, frame).DoModal(); return true;
    case kCmdCheckUpdates: OnCheckForUpdates(); return true;
    case kCmdSupport: ShowSupportMessage(); return true;
    case kCmdTipOfTheDay: CTipDlg(GetAppProfile(), frame).DoModal(); return true;
    case kCmdUnitsSetup: RunUnitsSetup(frame); return true;
    case kCmdSelectColor: SelectColorForPainting(); return true;
    case kCmdSelectTexture: SelectTextureForPainting(); return true;
    case kCmdCalculator: StartCalculator(); return true;
    case kCmdMonitor: ShowMonitorWindow(GetWindowLayout().monitorVisible == 0); return true;
    case kCmdSecondWindow: OpenSecondWindow(); return true;
    case kCmdShowAnchorLines: ToggleOption(&TMiscOptions::showAnchorLines, true); return true;
    case kCmdShowSnapGrid: ToggleOption(&TMiscOptions::showSnapGrid, true); return true;
    case kCmdSnapToAnchorLines: ToggleOption(&TMiscOptions::snapToAnchorLines, false); return true;
    case kCmdSnapToGrid: ToggleOption(&TMiscOptions::snapToGrid, false); return true;
    default: break;
    }
    // The dialogs of other subsystems: a command whose dialog is missing is disabled, so it
    // does not reach here.
    switch (id) {
    case kCmdOptions:
        if (hooks.preferences && hooks.preferences(doc, frame))
            NotifyUpdate(nullptr, kHintRedraw, 0, nullptr);
        return hooks.preferences != nullptr;
    case kCmdMaterials:
        if (hooks.editMaterials)
            hooks.editMaterials(frame);
        return hooks.editMaterials != nullptr;
    case kCmdFindObject:
        if (hooks.findObject && doc)
            hooks.findObject(*doc, frame);
        return hooks.findObject != nullptr;
    case kCmdDataCentreLibrary:
        if (hooks.dataCentreLibrary)
            hooks.dataCentreLibrary(frame);
        return hooks.dataCentreLibrary != nullptr;
    case kCmdPackagesLibrary:
        if (hooks.packagesLibrary)
            hooks.packagesLibrary(frame);
        return hooks.packagesLibrary != nullptr;
    case kCmdPcbComponentsLibrary:
        if (hooks.pcbComponentsLibrary && doc)
            hooks.pcbComponentsLibrary(*doc, frame);
        return hooks.pcbComponentsLibrary != nullptr;
    case kCmdOptimisation:
        if (hooks.optimisationCentre && doc && !m_optimisationWindow)
            OpenOptimisationWindow(*doc);
        return hooks.optimisationCentre != nullptr;
    case kCmdParametrization:
        if (hooks.parametrization && doc)
            hooks.parametrization(*doc);
        return hooks.parametrization != nullptr;
    case kCmdServers:
        if (hooks.selectServers)
            SelectSolverServers(frame);
        return hooks.selectServers != nullptr;
    case kCmdBatchProcessing:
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
    if (id >= CCommandTable::kFirstRecentFile && id < CCommandTable::kFirstRecentFile + 16) {
        const int index = static_cast<int>(id - CCommandTable::kFirstRecentFile);
        state = {!locked && index < GetRecentFiles().GetCount(), false};
        return true;
    }
    switch (id) {
    case kCmdFileNew:
    case kCmdFileOpen: state = {!locked, false}; return true;
    case kCmdAppExit:
    case kCmdAbout:
    case kCmdCheckUpdates:
    case kCmdSupport:
    case kCmdUnitsSetup:
    case kCmdSelectColor: state = {true, false}; return true;
    case kCmdTipOfTheDay: state = {HasTipsToShow(), false}; return true;
    case kCmdSelectTexture: state = {hooks.texturesManager != nullptr && m_textures != nullptr, false}; return true;
    case kCmdCalculator: state = {!GetToolPaths().tarvolin.isEmpty(), false}; return true;
    case kCmdSecondWindow: state = {m_secondWindow == nullptr && doc != nullptr, false}; return true;
    case kCmdMonitor:
        state = {doc && doc->HasMonitorData() && !networkRun, GetWindowLayout().monitorVisible != 0};
        return true;
    case kCmdShowAnchorLines: state = snap(profile.misc.showAnchorLines); return true;
    case kCmdShowSnapGrid: state = snap(profile.misc.showSnapGrid); return true;
    case kCmdSnapToAnchorLines: state = snap(profile.misc.snapToAnchorLines); return true;
    case kCmdSnapToGrid: state = snap(profile.misc.snapToGrid); return true;
    case kCmdOptions: state = {hooks.preferences != nullptr, false}; return true;
    case kCmdMaterials: state = {hooks.editMaterials != nullptr, false}; return true;
    case kCmdFindObject: state = {hooks.findObject != nullptr && doc, false}; return true;
    case kCmdDataCentreLibrary: state = {hooks.dataCentreLibrary != nullptr, false}; return true;
    case kCmdPackagesLibrary: state = {hooks.packagesLibrary != nullptr, false}; return true;
    case kCmdPcbComponentsLibrary: state = {hooks.pcbComponentsLibrary != nullptr && doc, false}; return true;
    case kCmdOptimisation:
        state = {hooks.optimisationCentre != nullptr && doc && !m_optimisationWindow, false};
        return true;
    case kCmdParametrization: state = {hooks.parametrization != nullptr && doc, false}; return true;
    case kCmdServers: state = {hooks.selectServers != nullptr && !networkRun && !IsBatchRun(), false}; return true;
    case kCmdBatchProcessing:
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
    const QString project = doc ? doc->GetTitle() : LoadString(357);
    AfxMessageBox(FillTextPattern(LoadString(1739), {project, GetSupportAddress()}), MB_OK | MB_ICONINFORMATION, 1739);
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
