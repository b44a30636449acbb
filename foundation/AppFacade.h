// The application as the model-side libraries see it: message boxes, file dialogs, the main
// window's services and the open libraries, over the model services (ModelServices.h) it keeps.
// One instance serves the process; the application shell installs its own, derived from this
// one, with the windows' own services in its window host (foundation/ui/WindowHost.h).
#pragma once

#include "foundation/ModelServices.h"
#include "foundation/TexturesLibsServices.h"
#include "platform/Prompt.h"

#include <QtCore/QSize>
#include <QtCore/QStringList>

#include <cstdint>
#include <memory>

class CCommandRouter;
class IAppLibraryManager;
class CDocFacade;
class CInstalledLibrary;
class CObject;
class CMaterialsContainer;
class CTexturesLibsContainer;
class IRecentPaintings;
class CRecentFileList;
class CWindowLayout;

class CAppFacade : public CModelServices, public ITexturesLibsContainerListener
{
public:
    CAppFacade();
    ~CAppFacade() override;
    CAppFacade(const CAppFacade&) = delete;
    CAppFacade& operator=(const CAppFacade&) = delete;

    // The window layout, stored beside the settings record.
    CWindowLayout& GetWindowLayout() { return *m_layout; }
    // Reads the record and the layout from the store: a stored version below 4.0.101 or above
    // the program's resets the layout, below 5.55.500 or above the program's the settings.
    void LoadProfile();
    // True when the last LoadProfile read the stored layout record (not the defaults).
    bool IsLayoutLoaded() const { return m_layoutLoaded; }
    // Writes version, installation folder, layout, settings and recent files to the store.
    void SaveProfile();
    // The primary screen's size, which decides whether stored placements still apply.
    virtual QSize GetScreenSize() const;
    // The projects opened last ("Recent File List", "File1" ... "File8"), newest first.
    CRecentFileList& GetRecentFiles() { return *m_recentFiles; }
    virtual void AddToRecentFileList(const QString& path);

    // A message box through the process prompt (AskUser), captioned with the application title.
    virtual int DoMessageBox(const QString& text, uint32_t type, uint32_t promptId);

    // The run state: set while the application runs the projects of its batch list, and while a
    // design study runs its cases.
    bool IsBatchRun() const override { return m_batchRun; }
    void SetBatchRun(bool on) { m_batchRun = on; }
    bool IsOptimizationRunning() const override { return m_optimizationRunning; }
    void SetOptimizationRunning(bool on) { m_optimizationRunning = on; }
    // The name of the study's case in progress, which the convergence monitor's title shows.
    const QString& GetOptimizationCaseName() const { return m_optimizationCaseName; }
    void SetOptimizationCaseName(const QString& name) { m_optimizationCaseName = name; }
    // The object library that its manager holds open (a CObjLib), or null; not owned. The
    // document edits its objects as tree kind 3 and hands their undo to it.
    virtual CObject* GetObjectsLibrary() const { return m_objectsLibrary; }
    void SetObjectsLibrary(CObject* library) { m_objectsLibrary = library; }
    // The board-component library's manager (its library a CPcbLib); null without a shell.
    virtual IAppLibraryManager* GetPcbLibraryManager() const { return nullptr; }

    // ---- Companions -----------------------------------------------------------------------------
    // The conversion library, or null when it was not loaded.
    virtual CInstalledLibrary* GetConversionLibrary() const { return nullptr; }
    // True, and the class id when asked for, when a board model loader is installed
    // (InstallModelLoaderClsid).
    virtual bool GetModelLoaderClsid(QByteArray* clsid) const;
    // The object the solver run state keeps for the open case; dropped on every update that
    // carries hint 0x20 (the case was replaced). Not owned.
    CObject* GetCachedReference() const { return m_cachedReference; }
    void SetCachedReference(CObject* object) { m_cachedReference = object; }

    // Milliseconds of a monotonic clock; wraps like a 32-bit tick count. Tests inject their own.
    virtual uint32_t GetTickCount() const;

    // The solver servers' settings, profile section "Starter": the file whose text is the access
    // token ("TokenFile") and the PEM file of their certificate authority ("TlsRootCertificates");
    // empty when not set.
    virtual QString GetStarterTokenFile() const;
    virtual QString GetStarterTlsFile() const;
    // The router of the application's commands, which the windows outside the main frame route
    // their commands through; null without a user interface.
    virtual CCommandRouter* GetCommandRouter() { return nullptr; }
    // The document of the solver run in progress, or of the last one once it ended; null for none.
    virtual CDocFacade* GetSolverRunDocument() const { return nullptr; }

    // A case replaced (hint 0x20) drops the run state's reference before the listeners hear it.
    void NotifyListeners(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    // The idle listeners, nothing while idle work is suspended.
    void OnIdle()
    {
        if (m_idleSuspensions == 0)
            NotifyIdleListeners(GetIdleListeners());
    }
    // While a progress dialog's worker changes the model, idle work (autosave) must not read it.
    // Suspensions nest.
    void BeginIdleSuspension() { ++m_idleSuspensions; }
    void EndIdleSuspension()
    {
        if (m_idleSuspensions > 0)
            --m_idleSuspensions;
    }
    bool IsIdleSuspended() const { return m_idleSuspensions > 0; }

    // The contents of the open materials library; none here.
    virtual const CMaterialsContainer* GetMaterialsLibraryContainer() const { return nullptr; }

    // ---- Texture libraries ------------------------------------------------------------------
    // The texture container's changes as update hints to the document and the application's
    // listeners: high word 0x1 after placeholders were bound again, 0x40000000 after textures in
    // use became placeholders, 0x80000000 after an edit (a rename or Save As also refreshes the
    // open texture manager).
    void OnTexturesReset() override;
    void OnLibrariesChanged() override;
    void OnTextureEditedRedraw() override;
    void OnTextureEdited() override;
    // The open texture manager shows its tree again; nothing without a user interface.
    virtual void RefreshTexturesManager() {}
    // The application's texture libraries, whose GL textures the views release; null for none.
    virtual CTexturesLibsContainer* GetTexturesContainer() const { return nullptr; }
    // The colours and textures used last for painting; null without a user interface.
    virtual IRecentPaintings* GetRecentPaintings() { return nullptr; }

private:
    std::unique_ptr<CWindowLayout> m_layout;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    CObject* m_cachedReference = nullptr;
    CObject* m_objectsLibrary = nullptr;
    bool m_batchRun = false;
    bool m_layoutLoaded = false;
    bool m_optimizationRunning = false;
    QString m_optimizationCaseName;
    int m_idleSuspensions = 0;
};

// The facade of the process: the one installed, else a built-in CAppFacade.
CAppFacade& GetAppFacade();
// The installed board model loader's class id, process-wide; empty when none is installed.
void InstallModelLoaderClsid(const QByteArray& clsid);
// Installs a facade (not owned; null brings back the built-in one) and returns the previous.
CAppFacade* SetAppFacade(CAppFacade* facade);

// Installs a facade for a scope and restores the previous one.
class CAppFacadeScope
{
public:
    explicit CAppFacadeScope(CAppFacade* facade) : m_previous(SetAppFacade(facade)) {}
    ~CAppFacadeScope() { SetAppFacade(m_previous); }
    CAppFacadeScope(const CAppFacadeScope&) = delete;
    CAppFacadeScope& operator=(const CAppFacadeScope&) = delete;

private:
    CAppFacade* m_previous;
};

// A message box of the application (GetAppFacade().DoMessageBox).
int AfxMessageBox(const QString& text, uint32_t type = MB_OK, uint32_t promptId = 0);
// The same with the text of a string id, which is also the prompt id.
int AfxMessageBox(uint32_t stringId, uint32_t type = MB_OK);

// The application's wait cursor for the time of a scope, ended on every way out.
class CWaitCursor
{
public:
    CWaitCursor() { GetAppFacade().BeginWaitCursor(); }
    ~CWaitCursor() { GetAppFacade().EndWaitCursor(); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
