// The application as the model-side libraries see it: profile, version, temporary folder, log,
// message boxes and confirmations, preferences and paths. One instance serves the process; the
// application shell installs its own, derived from this one.
#pragma once

#include "foundation/BoxGeometry.h"
#include "foundation/ColorLookupTable.h"
#include "foundation/ListenerArray.h"
#include "foundation/TexturesLibsServices.h"
#include "foundation/UpdateListener.h"
#include "platform/Prompt.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class CMaterialObj;
class CObject;
class CMaterialsContainer;
class CPrivateTempDir;
class CProfile;
class CSessionLog;
class CUnitsTable;
class QWidget;
struct CRuntimeClass;

// Values that the user's profile keeps for new objects.
struct TAppDefaultValues
{
    double ambientTemperature = 293.15;     // K
    double ambientPressure = 101325.0;      // Pa
    double enteringAirTemperature = 293.15; // K
    double gaugePressure = 0.0;             // Pa
    double conductivity = 0.1;              // W/(m K)
    double density = 2702.31;               // kg/m^3
    double heatCapacity = 879.265;          // J/(kg K)
    double emissivity = 0.9;
    double solarAbsorptivity = 0.9;
    // New projects' settings: flow regime 0 none, 1 laminar, 2 turbulent; radiation 0 off, 1 fast,
    // 2 advanced; run kind 0 steady, 1 transient.
    int32_t flowRegime = 2;
    int32_t radiationMode = 1;
    int32_t runKind = 0;
};

// Full paths of the companion programs in the program folder; empty where the file is missing.
struct TComponentPaths
{
    QString dravint;  // "Dravint.dll"
    QString quandrel; // "Quandrel.exe"
    QString solver;   // "Solver.exe"
};

class CAppFacade : public IColorLookupTable,
                   public ITexturesLibsContainerListener,
                   public ITexturesLibsContainerSettingsStorage
{
public:
    CAppFacade();
    ~CAppFacade() override;
    CAppFacade(const CAppFacade&) = delete;
    CAppFacade& operator=(const CAppFacade&) = delete;

    // "FernixDC": the caption of every message box.
    virtual QString GetAppTitle() const;
    // The folder of the running executable, without a trailing separator.
    virtual QString GetProgramFolder() const;
    // The project file extension, ".hqd".
    virtual QString GetDocExtension() const;

    virtual CProfile& GetProfile();
    virtual const TAppDefaultValues& GetDefaultValues() const;
    virtual void SetDefaultValues(const TAppDefaultValues& values);

    // The packed program version and its ten-character text ("16.00.0000").
    virtual uint32_t GetProgramVersion() const;
    QString GetProgramVersionText() const;

    // The private temporary folder (without a trailing separator), made at first use; empty when
    // it cannot be made. Removed with its contents when the facade goes.
    virtual QString GetPrivateTempFolder();
    CPrivateTempDir* GetPrivateTempDir(); // null when it cannot be made

    // Appends "%Y-%m-%d %H:%M:%S\t" + text + "\n" to the session log.
    virtual void AppendLogLine(const QString& text);
    CSessionLog& GetSessionLog();

    // A message box through the process prompt, captioned with the application title. A box of
    // OK, OK/Cancel, Yes/No/Cancel or Yes/No buttons without an icon gets the warning icon.
    // promptId is the message's string id (0 for none). Answers IDOK ... IDNO.
    virtual int DoMessageBox(const QString& text, uint32_t type, uint32_t promptId);

    // Yes/No questions asked only while the matching preference is on; true without asking
    // when it is off, else true only for Yes.
    virtual bool ConfirmDelete();          // 700, preference "confirm delete"
    virtual bool ConfirmDeleteSelected();  // 1523, preference "confirm delete"
    virtual bool ConfirmDisableSelected(); // 1525, preference "confirm disable"
    bool GetConfirmDelete() const { return m_confirmDelete; }
    void SetConfirmDelete(bool on) { m_confirmDelete = on; }
    bool GetConfirmDisable() const { return m_confirmDisable; }
    void SetConfirmDisable(bool on) { m_confirmDisable = on; }

    // Set while the application runs the projects of its batch list: then the project reader
    // shows no message and the document reports no load or save failure.
    bool IsBatchRun() const { return m_batchRun; }
    void SetBatchRun(bool on) { m_batchRun = on; }
    // Set while a design study runs its cases: warnings of the model check then never stop a run.
    bool IsOptimizationRunning() const { return m_optimizationRunning; }
    void SetOptimizationRunning(bool on) { m_optimizationRunning = on; }
    // Tells the other running instances that this one copied an object, so that they forget the
    // object they copied last; nothing without a user interface.
    virtual void BroadcastObjectCopied() {}
    // Undo levels of the object library ("Undo &Depth for Libraries"); 0, the default, turns
    // its undo off.
    virtual int GetLibraryUndoDepth() const { return m_libraryUndoDepth; }
    void SetLibraryUndoDepth(int depth) { m_libraryUndoDepth = depth; }
    // The object library that its manager holds open (a CObjLib), or null; not owned. The
    // document edits its objects as tree kind 3 and hands their undo to it.
    virtual CObject* GetObjectsLibrary() const { return m_objectsLibrary; }
    void SetObjectsLibrary(CObject* library) { m_objectsLibrary = library; }

    virtual TComponentPaths GetComponentPaths() const;

    // A Save As file dialog with an overwrite prompt: the path chosen, or empty on Cancel. The
    // filter is in the "Name (*.ext)|*.ext||" form. Without a user interface nothing is chosen.
    virtual QString PromptSaveFileName(const QString& filter, const QString& initialName);

    // ---- Preferences the document reads -------------------------------------------------------
    // "&Undo Depth": undo steps kept per file (0 = no undo).
    int32_t GetUndoDepth() const { return m_undoDepth; }
    void SetUndoDepth(int32_t depth) { m_undoDepth = depth; }
    // "Enable Autosave" and "S&ave Period (sec)".
    bool GetAutosave() const { return m_autosave; }
    void SetAutosave(bool on) { m_autosave = on; }
    int32_t GetAutosavePeriod() const { return m_autosavePeriod; }
    void SetAutosavePeriod(int32_t seconds) { m_autosavePeriod = seconds; }
    // Leaves the preprocessed model without visible-edge lists (the views then draw no edges); a
    // profile option, off by default.
    bool GetSuppressEdgeLists() const { return m_suppressEdgeLists; }
    void SetSuppressEdgeLists(bool on) { m_suppressEdgeLists = on; }
    // The size of the room of a new document ("-LastEnclosureSize"), metres.
    const TPoint3d& GetDefaultRoomSize() const { return m_defaultRoomSize; }
    void SetDefaultRoomSize(const TPoint3d& size) { m_defaultRoomSize = size; }

    // Milliseconds of a monotonic clock; wraps like a 32-bit tick count. Tests inject their own.
    virtual uint32_t GetTickCount() const;

    // ---- Main window --------------------------------------------------------------------------
    // Without a user interface there is no main window: it is not enabled and takes no command.
    virtual bool IsMainWindowEnabled() const { return false; }
    // The main window, the owner of the dialogs the model opens; null without one.
    virtual QWidget* GetMainFrame() const { return nullptr; }
    // Posts a command to the main window; false when there is none.
    virtual bool PostMainWindowCommand(uint32_t /*commandId*/) { return false; }
    // A solver run of this program is in progress.
    virtual bool IsSolverRunning() const { return false; }
    // The wait cursor while long work runs; calls nest and balance. Nothing without a user
    // interface. CWaitCursor pairs them for a scope.
    virtual void BeginWaitCursor() {}
    virtual void EndWaitCursor() {}
    // Before a case is replaced or the program exits: lets the libraries save and stops a running
    // solver after asking; false when the user cancels. Without a user interface: true.
    virtual bool QueryCloseCase(bool /*exiting*/) { return true; }

    // ---- Update notification ----------------------------------------------------------------
    // The current document's own listener first (unless updates are suppressed), then every
    // application listener in order. A node's destructor sends (none, 0, 0x2, node).
    virtual void NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object);
    // The application's listeners alone, in order (what a document adds after its own listeners).
    virtual void NotifyListeners(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object);
    // The current document's update listener (null: no document); not owned.
    void SetDocumentListener(IUpdateListener* listener) { m_docListener = listener; }
    IUpdateListener* GetDocumentListener() const { return m_docListener; }
    TUpdateListenerArray& GetUpdateListeners() { return m_updateListeners; }
    // Set while the application replaces its document: its listener is then not told.
    bool IsUpdateSuppressed() const { return m_suppressUpdates; }
    void SetUpdateSuppressed(bool on) { m_suppressUpdates = on; }

    // Listeners called once each time the interface thread runs out of events (the document).
    TIdleListenerArray& GetIdleListeners() { return m_idleListeners; }
    // Nothing while idle work is suspended.
    void OnIdle()
    {
        if (m_idleSuspensions == 0)
            NotifyIdleListeners(m_idleListeners);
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

    // ---- Colours and materials ----------------------------------------------------------------
    // The colour table: here the new-components colour (15) and the kinds' colours (200-237) as
    // the program ships them, 0 for every other id; the shell adds its profile colours.
    uint32_t GetColor(int32_t id) const override;
    // The contents of the open materials library; none here.
    virtual const CMaterialsContainer* GetMaterialsLibraryContainer() const { return nullptr; }
    // The Select Material dialog: the record chosen (owned by its list), or null on Cancel.
    // allowedClasses is a null-terminated list of material classes (null: any). Without a user
    // interface nothing is chosen.
    virtual const CMaterialObj* SelectMaterial(QWidget* parent, const CRuntimeClass* const* allowedClasses,
                                               const CMaterialObj* probe, uint32_t compareMask);
    // The same with a second choice of a surface when withSurface is set. On Cancel null, and
    // *surface null.
    virtual const CMaterialObj* SelectMaterials(QWidget* parent, const CMaterialObj** surface, bool withSurface,
                                                const CRuntimeClass* const* allowedClasses,
                                                const CMaterialObj* probeSolid, const CMaterialObj* probeSurface,
                                                uint32_t compareMask);

    // The one units table of the run. LoadUnitsTable reads it from the profile (section "Units
    // Table", entry "Data") and answers 1 when the stored table is of the current layout; else it
    // builds the built-in table and answers 0. The first GetUnitsTable loads it when start-up has
    // not. Users keep plain pointers and never delete the table.
    int LoadUnitsTable();
    CUnitsTable* GetUnitsTable();
    // Writes the table back to the profile; false when it could not be written.
    bool SaveUnitsTable();
    // After a current unit changed: unless the document is being replaced, the document's
    // listener and then the application's listeners get hint 0x2; then the table is stored.
    virtual void OnUnitsChanged();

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
    // The user's texture libraries, kept in the profile's section "Settings" as two archive
    // images: "Settings-TexturesLibraries" (the paths) and "Settings-TexturesLibrariesReadOnly"
    // (one int flag a path). Loading gives as many entries as the shorter image holds.
    void LoadLibraryList(TTextureLibraryList& list) override;
    void SaveLibraryList(const TTextureLibraryList& list) override;

private:
    bool Confirm(bool preference, uint32_t stringId);

    std::unique_ptr<CProfile> m_profile;
    std::unique_ptr<CSessionLog> m_log;
    bool m_tempDirTried = false; // the folder is made once, at first use
    std::unique_ptr<CPrivateTempDir> m_tempDir;
    std::unique_ptr<CUnitsTable> m_unitsTable;
    int m_libraryUndoDepth = 0;
    CObject* m_objectsLibrary = nullptr;
    TAppDefaultValues m_defaults;
    bool m_confirmDelete = true;
    bool m_confirmDisable = true;
    bool m_batchRun = false;
    bool m_optimizationRunning = false;
    int32_t m_undoDepth = 100;
    bool m_autosave = true;
    bool m_suppressEdgeLists = false;
    int32_t m_autosavePeriod = 600;
    TPoint3d m_defaultRoomSize{9.144, 3.048, 9.144};
    IUpdateListener* m_docListener = nullptr;
    TUpdateListenerArray m_updateListeners;
    TIdleListenerArray m_idleListeners;
    bool m_suppressUpdates = false;
    int m_idleSuspensions = 0;
};

// The facade of the process: the one installed, else a built-in CAppFacade.
CAppFacade& GetAppFacade();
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
