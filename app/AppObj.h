// CAppObj, the one application object of FernixDC: the facade the model side sees, the window host
// of the window library, the font table, the application's command target, and the start-up and
// shut-down sequence. It owns the router and the command table, the document manager, the
// textures and materials containers, the recent paintings, the instance counter and the
// companions' handles.
#pragma once

#include "app/AppDialogHooks.h"
#include "foundation/AppFacade.h"
#include "foundation/AppServices.h"
#include "foundation/CommandRouter.h"
#include "foundation/FontLookupTable.h"
#include "foundation/ui/WindowHost.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CAppLibraries;
class CCommandTable;
class CFernixDoc;
class CFXDocManager;
class CIdlePass;
class CInstalledLibrary;
class IPanelView;
class CMainFrameWnd;
class CMaterialsContainer;
class CMessageBoxPrompt;
class CMruPainting;
class CSignalBridge;
class CTexturesLibsContainer;
class QFont;
class QObject;
class TSharedMemory;
struct TCommandLineInfo;

class CAppObj : public CAppFacade, public IWindowHost, public IFontLookupTable, public ICommandTarget
{
public:
    enum ELibrary : int { kObjectsLibrary, kPcbLibrary, kMaterialsLibrary, kLibraryCount };

    // The name is the caption of every message box; the program folder is the executable's
    // unless one is given (tests start the program from the build's folder of companions).
    explicit CAppObj(QString appName = QStringLiteral("FernixDC"), QString programFolder = {});
    ~CAppObj() override;

    // ---- Start-up and shut-down (AppStartup.cpp) ------------------------------------------------
    // The start-up sequence; false ends the program at once (ExitInstance still runs).
    bool InitInstance(const QStringList& arguments);
    // The shut-down sequence; answers the exit code.
    int ExitInstance();
    // The steps that ran, in order ("1", "5", "6" ... "18.1" ... "32"), and what went wrong.
    const QStringList& GetStartupTrace() const { return m_trace; }
    const QString& GetStartupError() const { return m_startupError; }
    // SIGTERM, SIGINT or SIGHUP arrived: open dialogs are cancelled, then the window closes.
    void OnTerminationRequest();
    bool WasTerminationRequested() const { return m_terminationRequested; }
    // True between a successful profile load and the exit that writes it back.
    bool IsProfileLoaded() const { return m_profileLoaded; }
    // The window that prompts and file dialogs stand over: the batch dialog while it runs over
    // the minimised main window, else the main window.
    QWidget* GetDialogOwner() const;

    // ---- What the shell owns ---------------------------------------------------------------------
    CCommandRouter& GetRouter() { return m_router; }
    CCommandTable& GetCommandTable() { return *m_commands; }
    CFXDocManager& GetDocManager() { return *m_docManager; }
    CFernixDoc* GetActiveDocument() const;
    CMainFrameWnd* GetMainFrameWnd() const;
    CMruPainting& GetMruPainting() { return *m_mruPainting; }
    CTexturesLibsContainer* GetTexturesContainer() const override { return m_textures.get(); }
    void RefreshTexturesManager() override;
    CMaterialsContainer* GetMaterialsContainer() const { return m_materials.get(); }
    TAppDialogHooks& GetDialogHooks() { return m_dialogHooks; }
    CIdlePass& GetIdlePass() { return *m_idle; }
    bool IsSplashEnabled() const { return m_splashEnabled; }

    // Services of other subsystems, installed at start-up (not owned; null for none).
    void SetLibraryManager(ELibrary library, IAppLibraryManager* manager);
    IAppLibraryManager* GetLibraryManager(ELibrary library) const { return m_libraries[library]; }
    // The application's own three managers (AppLibraries.h), installed at construction.
    CAppLibraries& GetLibraryManagers() { return *m_libraryManagers; }
    void SetPackagesManager(IAppLibrariesManager* manager) { m_packages = manager; }
    IAppLibrariesManager* GetPackagesManager() const { return m_packages; }
    void SetDataCentreManager(IAppLibrariesManager* manager) { m_dataCentre = manager; }
    IAppLibrariesManager* GetDataCentreManager() const { return m_dataCentre; }
    void SetSolverRuns(IAppSolverRuns* runs) { m_solverRuns = runs; }

    // ---- The facade ------------------------------------------------------------------------------
    QString GetAppTitle() const override { return m_appName; }
    QString GetProgramFolder() const override;
    bool IsMainWindowEnabled() const override;
    QWidget* GetMainFrame() const override;
    // Queued: the command runs once the event queue reaches it.
    bool PostMainWindowCommand(uint32_t commandId) override;
    CCommandRouter* GetCommandRouter() override { return &m_router; }
    IRecentPaintings* GetRecentPaintings() override;
    bool IsSolverRunning() const override;
    CDocFacade* GetSolverRunDocument() const override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    // Each library manager, the IC-package and data-centre managers, on exit the texture
    // libraries, then a running solver (OK stops it); false at the first refusal.
    bool QueryCloseCase(bool exiting) override;
    QString PromptSaveFileName(const QString& filter, const QString& initialName) override;
    QString PromptOpenFileName(const QString& filter, const QString& initialName) override;
    QString PromptOpenFileName(const QString& filter, const QString& initialName, const QString& title) override;
    QStringList PromptOpenFileNames(const QString& filter, const QString& initialName) override;
    QString PromptOpenFileNameReadOnly(const QString& filter, const QString& initialName, bool& readOnly) override;
    QString PromptFolder(const QString& title, const QString& initialFolder) override;
    bool SelectSolverServers(QWidget* parent) override;
    bool OpenInPostProcessor(const QString& path, bool use64) override;
    CInstalledLibrary* GetConversionLibrary() const override;
    CObject* GetObjectsLibrary() const override;
    IAppLibraryManager* GetPcbLibraryManager() const override { return m_libraries[kPcbLibrary]; }
    // The contents of the library the materials manager holds open.
    const CMaterialsContainer* GetMaterialsLibraryContainer() const override;
    void ShowMonitorWindow(bool show) override;
    void Beep() override;
    void ShowStatusPaneText(int pane, const QString& text) override;
    QMenu* GetShortcutPopup(int popup) override;
    void SetModelCheckResult(int32_t conflicts, int32_t warnings) override;
    // The geometry import window for a data set, in STL (stl) or STEP mode.
    void ShowStlImportWindow(CObject* dataSet, bool stl);
    // The main frame's active panel view and its first 3-D view; null without them.
    IPanelView* GetActivePanelView() const;
    IPanelView* Get3DPanelView() const;
    const CMaterialObj* SelectMaterial(QWidget* parent, const CRuntimeClass* const* allowedClasses,
                                       const CMaterialObj* probe, uint32_t compareMask) override;
    const CMaterialObj* SelectMaterials(QWidget* parent, const CMaterialObj** surface, bool withSurface,
                                        const CRuntimeClass* const* allowedClasses, const CMaterialObj* probeSolid,
                                        const CMaterialObj* probeSurface, uint32_t compareMask) override;

    // ---- Services of the shell --------------------------------------------------------------------
    const QFont* GetFont(int32_t index) const override;
    // "Pre-processor version:\t..." and the companions' lines, built once.
    QString GetComponentVersionsText();
    // Starts the calculator; false, after message 467, when it cannot be started.
    bool StartCalculator();
    // The support address and the version page of the update check: settings of the profile
    // (section "Support", values "Address" and "UpdateUrl").
    QString GetSupportAddress() const override;
    QString GetUpdateUrl() const;
    // The drop-down slot of a popup of the shortcut menu; -1 for the popups without one.
    static int DropDownSlotOfPopup(int popup);
    // Checks the item of the slot's command in its popup and unchecks the others.
    void CheckDropDownMenuItem(int popup);
    // 32939: the study window for the document, with the document's editing locked while it lives.
    void OpenOptimisationWindow(CFernixDoc& doc);
    // Closes the study window by its own rules; false when it stays open.
    bool CloseOptimisationWindow();
    // The optimisation study window closed: the case may be replaced and edited again.
    void OnOptimisationClosed();
    bool IsOptimisationLocked() const { return m_optimisationWindow != nullptr; }
    QObject* GetOptimisationWindow() const { return m_optimisationWindow; }
    // The end of a solver run (the frame's queued call): to the solver runs.
    void OnSolverFinished(intptr_t runIndex, intptr_t elapsedMs);
    // The second window on the document (33052), or null; it tells when it closes.
    CMainFrameWnd* GetSecondWindow() const;
    void OpenSecondWindow();
    void OnSecondWindowClosed(CMainFrameWnd* window);
    // Runs the units set-up; true on OK (the change is announced and stored).
    bool RunUnitsSetup(QWidget* parent);

    // ---- The application's commands (AppCommands.cpp) ---------------------------------------------
    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;

private:
    bool RunStartupSteps(const TCommandLineInfo& commandLine);
    void Step(const char* number, const QString& what);
    bool Fail(const QString& message);
    void OpenSessionLogFile();
    void CreateFonts();
    void DeleteFonts();
    bool ProcessCommandLine(const TCommandLineInfo& commandLine);
    std::unique_ptr<CMainFrameWnd> MakeMainFrame(CFernixDoc& doc);
    void ShowSupportMessage();
    void OnCheckForUpdates();
    void SelectColorForPainting();
    void SelectTextureForPainting();
    void ToggleOption(int32_t TMiscOptions::*option, bool redraw);
    // 32770: the batch queue dialog with the main window minimised.
    void RunBatchProcessing();

    QString m_appName;
    QString m_programFolder; // empty: the executable's
    CCommandRouter m_router;
    std::unique_ptr<CCommandTable> m_commands;
    std::unique_ptr<CIdlePass> m_idle;
    std::unique_ptr<CMessageBoxPrompt> m_prompt;
    IPrompt* m_previousPrompt = nullptr;
    bool m_promptInstalled = false;
    std::unique_ptr<CMaterialsContainer> m_materials;
    std::unique_ptr<CMruPainting> m_mruPainting;
    std::unique_ptr<CTexturesLibsContainer> m_textures;
    std::unique_ptr<CFXDocManager> m_docManager;
    TAppDialogHooks m_dialogHooks;
    QString m_lastSolidMaterial;
    QString m_lastSurfaceMaterial;
    std::unique_ptr<TSharedMemory> m_shared;
    std::unique_ptr<CSignalBridge> m_signals;
    std::unique_ptr<CInstalledLibrary> m_lutrix;
    std::array<std::unique_ptr<QFont>, 7> m_fonts; // by index; 3 is the system's
    std::array<IAppLibraryManager*, kLibraryCount> m_libraries{};
    std::unique_ptr<CAppLibraries> m_libraryManagers;
    IAppLibrariesManager* m_packages = nullptr;
    IAppLibrariesManager* m_dataCentre = nullptr;
    IAppSolverRuns* m_solverRuns = nullptr;
    QObject* m_optimisationWindow = nullptr;
    CFernixDoc* m_optimisationDoc = nullptr; // the document the window locked
    QPointer<CMainFrameWnd> m_secondWindow; // a child window of the main frame
    QString m_componentVersions;
    QStringList m_trace;
    QString m_startupError;
    bool m_traceToLog = false;
    bool m_instanceCounted = false;
    bool m_profileLoaded = false;
    bool m_unitsLoaded = false;
    bool m_splashEnabled = false;
    bool m_terminationRequested = false;
    bool m_batchDialogOpen = false;
    int m_waitCursorDepth = 0;
    CAppFacadeScope m_facadeScope;
    CWindowHostScope m_windowHostScope;
};

// The application object of the process (null before it is made).
CAppObj* GetAppObj();
