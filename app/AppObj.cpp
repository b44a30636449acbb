#include "app/AppObj.h"

#include "app/AppLibraries.h"
#include "app/CommandTable.h"
#include "app/FXDocManager.h"
#include "app/IdlePass.h"
#include "app/MainFrameWnd.h"
#include "app/MessageBoxPrompt.h"
#include "app/MultiPanelWnd.h"
#include "app/MruPainting.h"
#include "app/SignalBridge.h"
#include "document/FernixDoc.h"
#include "document/MaterialsLib.h"
#include "document/ui/FindObjectDlg.h"
#include "document/ui/SelectMaterialDlg.h"
#include "foundation/InstalledLibrary.h"
#include "foundation/Versions.h"
#include "foundation/WindowLayout.h"
#include "foundation/ui/UnitsSetupDlg.h"
#include "foundation/UnitLabelListener.h"
#include "model/looks/TexturesLibsContainer.h"
#include "model/materials/BuiltInMaterials.h"
#include "model/materials/MaterialsContainer.h"
#include "platform/PostProcessorLink.h"
#include "platform/Profile.h"
#include "platform/SharedMemory.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "views/PanelView.h"
#include "views/ProjView.h"
#include "views/TexturesManagerDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtCore/QProcess>
#include <QtGui/QCursor>
#include <QtGui/QFont>
#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMenu>

namespace {

CAppObj* g_appObj = nullptr;

const QString kSupportSection = QStringLiteral("Support");
// The implementer's settings of the support address and the version page; the profile may name
// others ("Support/Address", "Support/UpdateUrl").
const QString kDefaultSupportAddress = QStringLiteral("support@kelb.example");
const QString kDefaultUpdateUrl = QStringLiteral("https://www.kelb.example/fernixdc/version.txt");

// The view whose drawing surface lies under the mouse cursor writes what it shows there into the
// status line (its rulers and corner label are not the view).
void TrackCursorOfViewUnderMouse()
{
    const QPoint cursor = QCursor::pos();
    QWidget* under = QApplication::widgetAt(cursor);
    for (QWidget* widget = under; widget; widget = widget->parentWidget())
        if (auto* view = dynamic_cast<CProjView*>(widget)) {
            if (under == view->GetCanvas())
                view->TrackCursor(view->GetCanvas()->mapFromGlobal(cursor));
            return;
        }
}

} // namespace

CAppObj* GetAppObj()
{
    return g_appObj;
}

CAppObj::CAppObj(QString appName, QString programFolder)
    : m_appName(std::move(appName)),
      m_programFolder(std::move(programFolder)),
      m_commands(std::make_unique<CCommandTable>(m_router)),
      m_idle(std::make_unique<CIdlePass>([this] {
          TrackCursorOfViewUnderMouse();
          NotifyIdleListeners(GetIdleListeners());
          m_commands->UpdateActions();
          if (CMainFrameWnd* frame = GetMainFrameWnd())
              frame->OnIdleUpdate();
      })),
      m_materials(CreateBuiltInMaterials()),
      m_docManager(std::make_unique<CFXDocManager>(GetRecentFiles(),
                                                   [this](CFernixDoc& doc) { return MakeMainFrame(doc); })),
      m_shared(std::make_unique<TSharedMemory>()),
      m_facadeScope(this),
      m_windowHostScope(this)
{
    g_appObj = this;
    m_router.SetTarget(CCommandRouter::kSlotApplication, this);
    m_commands->LoadShortcutMenu();
    m_mruPainting = std::make_unique<CMruPainting>(*this);
    m_libraryManagers = std::make_unique<CAppLibraries>(*this);
    m_dialogHooks.findObject = &RunFindObjectDlg;
    // The materials dialogs work on the library the materials manager holds open.
    IAppLibraryManager* materials = GetLibraryManager(kMaterialsLibrary);
    m_dialogHooks.editMaterials = [materials](QWidget* parent) { RunEditMaterialsDlg(materials, parent); };
    m_dialogHooks.selectMaterial = [materials](QWidget* parent, const CMaterialObj** surface, bool withSurface,
                                               const CRuntimeClass* const* allowedClasses,
                                               const CMaterialObj* probeSolid, const CMaterialObj* probeSurface,
                                               uint32_t compareMask, QString& lastSolid, QString& lastSurface) {
        return RunSelectMaterialDlg(materials, parent, surface, withSurface, allowedClasses, probeSolid, probeSurface,
                                    compareMask, lastSolid, lastSurface);
    };
}

const CMaterialsContainer* CAppObj::GetMaterialsLibraryContainer() const
{
    const IAppLibraryManager* manager = GetLibraryManager(kMaterialsLibrary);
    const auto* library = manager ? dynamic_cast<const CMaterialsLib*>(manager->GetLibrary()) : nullptr;
    return library ? library->GetContainer() : nullptr;
}

CAppObj::~CAppObj()
{
    // Updates no longer reach a document that is going; the parts go in the order that lets
    // each reach what it still needs.
    SetUpdateSuppressed(true);
    m_docManager.reset();
    m_libraryManagers.reset(); // after the document, which may work inside the object library
    m_mruPainting.reset();
    m_textures.reset();
    m_materials.reset();
    m_signals.reset();
    m_lutrix.reset();
    if (m_promptInstalled)
        SetPrompt(m_previousPrompt);
    if (g_appObj == this)
        g_appObj = nullptr;
}

// ---- The facade ----------------------------------------------------------------------------------

QString CAppObj::GetProgramFolder() const
{
    return m_programFolder.isEmpty() ? CAppFacade::GetProgramFolder() : m_programFolder;
}

CFernixDoc* CAppObj::GetActiveDocument() const
{
    return m_docManager ? m_docManager->GetDocument() : nullptr;
}

CMainFrameWnd* CAppObj::GetMainFrameWnd() const
{
    return m_docManager ? m_docManager->GetMainFrame() : nullptr;
}

QWidget* CAppObj::GetMainFrame() const
{
    return GetMainFrameWnd();
}

bool CAppObj::IsMainWindowEnabled() const
{
    const CMainFrameWnd* frame = GetMainFrameWnd();
    return frame && frame->isEnabled();
}

bool CAppObj::PostMainWindowCommand(uint32_t commandId)
{
    CMainFrameWnd* frame = GetMainFrameWnd();
    if (!frame)
        return false;
    QMetaObject::invokeMethod(
        frame,
        [this, commandId] {
            m_router.OnCommand(commandId);
            m_idle->Arm();
        },
        Qt::QueuedConnection);
    return true;
}

IRecentPaintings* CAppObj::GetRecentPaintings()
{
    return m_mruPainting.get();
}

bool CAppObj::IsSolverRunning() const
{
    return m_solverRuns && m_solverRuns->IsSolverRunning();
}

CDocFacade* CAppObj::GetSolverRunDocument() const
{
    return m_solverRuns ? m_solverRuns->GetRunDocFacade() : nullptr;
}

void CAppObj::BeginWaitCursor()
{
    if (m_waitCursorDepth++ == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CAppObj::EndWaitCursor()
{
    if (m_waitCursorDepth > 0 && --m_waitCursorDepth == 0 &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

bool CAppObj::QueryCloseCase(bool exiting)
{
    for (IAppLibraryManager* manager : m_libraries)
        if (manager && !manager->QuerySaveLibrary())
            return false;
    for (IAppLibrariesManager* manager : {m_packages, m_dataCentre})
        if (manager && !manager->QueryCloseAll())
            return false;
    if (exiting && m_textures && !m_textures->SaveModifiedLibraries())
        return false;
    if (!IsSolverRunning())
        return true;
    const uint32_t message = exiting ? 707 : 973;
    if (AfxMessageBox(LoadString(message), MB_OKCANCEL, message) != IDOK)
        return false;
    m_solverRuns->StopSolver();
    return true;
}

QWidget* CAppObj::GetDialogOwner() const
{
    // The main window is minimised under the batch dialog: a window over it could stay unseen.
    if (m_batchDialogOpen)
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
    return GetMainFrame();
}

QString CAppObj::PromptSaveFileName(const QString& filter, const QString& initialName)
{
    return RunFileDialog(false, QString(), filter, initialName, GetDialogOwner());
}

QString CAppObj::PromptOpenFileName(const QString& filter, const QString& initialName)
{
    return PromptOpenFileName(filter, initialName, QString());
}

QString CAppObj::PromptOpenFileName(const QString& filter, const QString& initialName, const QString& title)
{
    return RunFileDialog(true, title, filter, initialName, GetDialogOwner());
}

QStringList CAppObj::PromptOpenFileNames(const QString& filter, const QString& initialName)
{
    return RunOpenFilesDialog(QString(), filter, initialName, GetDialogOwner());
}

QString CAppObj::PromptOpenFileNameReadOnly(const QString& filter, const QString& initialName, bool& readOnly)
{
    return RunOpenReadOnlyDialog(QString(), filter, initialName, readOnly, GetDialogOwner());
}

// The program's own folder dialog: its path field shows the folder under the selection.
QString CAppObj::PromptFolder(const QString& title, const QString& initialFolder)
{
    QFileDialog dialog(GetDialogOwner(), title, initialFolder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                   : QString();
}

void CAppObj::RefreshTexturesManager()
{
    if (CTexturesManagerDlg* manager = CTexturesManagerDlg::GetOpen())
        manager->RefreshTree();
}

bool CAppObj::SelectSolverServers(QWidget* parent)
{
    if (!m_dialogHooks.selectServers || !m_dialogHooks.selectServers(parent))
        return false;
    if (m_solverRuns)
        m_solverRuns->RescanSolverServers();
    return true;
}

bool CAppObj::OpenInPostProcessor(const QString& path, bool use64)
{
    const TToolPaths& tools = GetToolPaths();
    if (fx::HandToPostProcessor(use64 ? tools.quandrel64 : tools.quandrel, path))
        return true;
    AfxMessageBox(LoadString(IDP_CANNOT_START_QUANDREL), MB_OK | MB_ICONERROR, IDP_CANNOT_START_QUANDREL);
    return false;
}

bool CAppObj::StartCalculator()
{
    const QString& program = GetToolPaths().tarvolin;
    if (!program.isEmpty() && QProcess::startDetached(program, {}))
        return true;
    AfxMessageBox(LoadString(IDP_CANNOT_START_TARVOLIN), MB_OK | MB_ICONERROR, IDP_CANNOT_START_TARVOLIN);
    return false;
}

CInstalledLibrary* CAppObj::GetConversionLibrary() const
{
    return m_lutrix && m_lutrix->IsLoaded() ? m_lutrix.get() : nullptr;
}

CObject* CAppObj::GetObjectsLibrary() const
{
    const IAppLibraryManager* manager = m_libraries[kObjectsLibrary];
    return manager ? manager->GetLibrary() : CAppFacade::GetObjectsLibrary();
}

void CAppObj::SetLibraryManager(ELibrary library, IAppLibraryManager* manager)
{
    static constexpr CCommandRouter::ESlot kSlots[] = {CCommandRouter::kSlotObjectsLibrary,
                                                       CCommandRouter::kSlotPcbLibrary,
                                                       CCommandRouter::kSlotMaterialsLibrary};
    m_libraries[library] = manager;
    m_router.SetTarget(kSlots[library], manager);
}

void CAppObj::ShowStatusPaneText(int pane, const QString& text)
{
    if (CMainFrameWnd* frame = GetMainFrameWnd())
        frame->ShowStatusPaneText(pane, text);
}

QMenu* CAppObj::GetShortcutPopup(int popup)
{
    if (popup < 0 || popup >= CCommandTable::kShortcutPopupCount)
        return nullptr;
    return m_commands->ShortcutPopup(static_cast<CCommandTable::EShortcutPopup>(popup));
}

void CAppObj::SetModelCheckResult(int32_t conflicts, int32_t warnings)
{
    if (CMainFrameWnd* frame = GetMainFrameWnd())
        frame->SetModelCheckResult(conflicts, warnings);
}

void CAppObj::ShowStlImportWindow(CObject* dataSet, bool stl)
{
    if (CMainFrameWnd* frame = GetMainFrameWnd())
        frame->ShowStlImportWindow(dataSet, stl);
}

IPanelView* CAppObj::GetActivePanelView() const
{
    const CMainFrameWnd* frame = GetMainFrameWnd();
    return frame ? frame->GetActivePanelView() : nullptr;
}

IPanelView* CAppObj::Get3DPanelView() const
{
    const CMainFrameWnd* frame = GetMainFrameWnd();
    return frame ? frame->Get3DPanelView() : nullptr;
}

void CAppObj::OnSolverFinished(intptr_t runIndex, intptr_t elapsedMs)
{
    if (m_solverRuns)
        m_solverRuns->OnSolverFinished(runIndex, elapsedMs);
}

CMainFrameWnd* CAppObj::GetSecondWindow() const
{
    return m_secondWindow;
}

void CAppObj::OpenSecondWindow()
{
    CMainFrameWnd* main = GetMainFrameWnd();
    CFernixDoc* doc = GetActiveDocument();
    if (m_secondWindow || !main || !doc)
        return;
    m_secondWindow = new CMainFrameWnd(*this, doc, true, main);
    m_secondWindow->setWindowFlag(Qt::Window);
    m_secondWindow->setAttribute(Qt::WA_DeleteOnClose);
    m_secondWindow->setWindowTitle(doc->GetTitle());
    m_secondWindow->move(main->pos() + QPoint(50, 50));
    m_secondWindow->show();
    // The views of the new window fill themselves as after a new document.
    CMultiPanelWnd* area = m_secondWindow->GetPanelArea();
    for (int i = 0; i < CMultiPanelWnd::kPanelCount; ++i)
        if (IPanelView* view = area->GetPanelView(i))
            view->OnDocUpdate(nullptr, 0x20, 0, nullptr);
}

void CAppObj::OnSecondWindowClosed(CMainFrameWnd* window)
{
    if (window == m_secondWindow)
        m_secondWindow = nullptr;
}

void CAppObj::ShowMonitorWindow(bool show)
{
    if (CMainFrameWnd* frame = GetMainFrameWnd())
        frame->ShowMonitorWindow(show);
    else
        GetWindowLayout().monitorVisible = show ? 1 : 0;
}

void CAppObj::Beep()
{
    QApplication::beep();
}

const CMaterialObj* CAppObj::SelectMaterial(QWidget* parent, const CRuntimeClass* const* allowedClasses,
                                            const CMaterialObj* probe, uint32_t compareMask)
{
    return SelectMaterials(parent, nullptr, false, allowedClasses, probe, nullptr, compareMask);
}

const CMaterialObj* CAppObj::SelectMaterials(QWidget* parent, const CMaterialObj** surface, bool withSurface,
                                             const CRuntimeClass* const* allowedClasses,
                                             const CMaterialObj* probeSolid, const CMaterialObj* probeSurface,
                                             uint32_t compareMask)
{
    if (surface)
        *surface = nullptr;
    if (!m_dialogHooks.selectMaterial)
        return nullptr;
    return m_dialogHooks.selectMaterial(parent, surface, withSurface, allowedClasses, probeSolid, probeSurface,
                                        compareMask, m_lastSolidMaterial, m_lastSurfaceMaterial);
}

// ---- Services of the shell --------------------------------------------------------------------

const QFont* CAppObj::GetFont(int32_t index) const
{
    return index >= 1 && index < static_cast<int32_t>(m_fonts.size()) ? m_fonts[index].get() : nullptr;
}

QString CAppObj::GetComponentVersionsText()
{
    if (!m_componentVersions.isEmpty())
        return m_componentVersions;
    QString text = LoadString(IDS_VERSION_PREPROCESSOR) + FormatVersion(GetProgramVersion()) + QStringLiteral("\r\n");
    const TToolPaths& tools = GetToolPaths();
    const auto line = [&](uint32_t label, const QString& path) {
        const uint32_t version = path.isEmpty() ? kUnknownVersion : GetFileVersion(path);
        if (version != kUnknownVersion)
            text += LoadString(label) + FormatVersion(version) + QStringLiteral("\r\n");
    };
    line(1036, tools.solvers[0]);
    line(1037, tools.quandrel);
    m_componentVersions = text;
    return text;
}

QString CAppObj::GetSupportAddress() const
{
    return const_cast<CAppObj*>(this)->GetProfile().GetProfileString(kSupportSection, QStringLiteral("Address"),
                                                                     kDefaultSupportAddress);
}

QString CAppObj::GetUpdateUrl() const
{
    return const_cast<CAppObj*>(this)->GetProfile().GetProfileString(kSupportSection, QStringLiteral("UpdateUrl"),
                                                                     kDefaultUpdateUrl);
}

int CAppObj::DropDownSlotOfPopup(int popup)
{
    switch (popup) {
    case CCommandTable::kStlImport: return 0;
    case CCommandTable::kSelectHeatSink: return 1;
    case CCommandTable::kSelectHeatSinkPcb: return 2;
    case CCommandTable::kSelectFan: return 3;
    case CCommandTable::kSelectComplexGeom: return 4;
    case CCommandTable::kSelectGridBlock: return 5;
    case CCommandTable::kSelectBaffle: return 6;
    case CCommandTable::kSelectIcPackage: return 7;
    case CCommandTable::kSelectQuandrel: return 8;
    case CCommandTable::kSelectSolver: return 9;
    case CCommandTable::kSelectRestartSolver: return 10;
    case CCommandTable::kSelectMeasureTool: return 11;
    default: return -1;
    }
}

void CAppObj::CheckDropDownMenuItem(int popup)
{
    const int slot = DropDownSlotOfPopup(popup);
    const int32_t command = GetAppProfile().GetDropDownCommand(slot);
    if (slot < 0 || command == -1)
        return;
    QMenu* menu = m_commands->ShortcutPopup(static_cast<CCommandTable::EShortcutPopup>(popup));
    for (QAction* action : menu->actions())
        if (action->isCheckable())
            action->setChecked(action->data().toUInt() == static_cast<uint32_t>(command));
}

void CAppObj::OpenOptimisationWindow(CFernixDoc& doc)
{
    // Editing, Undo and Redo wait while the study dialog edits the study in place.
    doc.SetEditorLock(true);
    QObject* window = m_dialogHooks.optimisationCentre(doc, m_router);
    if (!window) {
        doc.SetEditorLock(false);
        return;
    }
    m_optimisationWindow = window;
    m_optimisationDoc = &doc;
    QObject::connect(window, &QObject::destroyed, [this, window] {
        if (m_optimisationWindow == window)
            OnOptimisationClosed();
    });
}

bool CAppObj::CloseOptimisationWindow()
{
    auto* window = qobject_cast<QWidget*>(m_optimisationWindow);
    if (!window)
        return true;
    // The window's own close rules decide (a running study keeps it, and the program, open).
    if (!window->close())
        return false;
    // It goes now, while the document it edits is still there.
    delete window;
    return true;
}

void CAppObj::OnOptimisationClosed()
{
    m_optimisationWindow = nullptr;
    if (m_optimisationDoc)
        m_optimisationDoc->SetEditorLock(false);
    m_optimisationDoc = nullptr;
}

bool CAppObj::RunUnitsSetup(QWidget* parent)
{
    return EditUnits(parent);
}
