// What model-side code asks of the program it runs in, one small interface per need: the units
// table, the profile and its defaults, the colour table, the session log and the update
// listeners, what the program is running, how it is installed and what its windows do.
// CModelServices keeps them all for a program (or a test) without windows; the document holds a
// TModelServices and hands on what its algorithms use.
#pragma once

#include "foundation/AppProfile.h"
#include "foundation/BoxGeometry.h"
#include "foundation/ColorLookupTable.h"
#include "foundation/ListenerArray.h"
#include "foundation/ProgramInstallation.h"
#include "foundation/UpdateListener.h"
#include "foundation/WindowActions.h"

#include <QtCore/QString>

#include <cassert>
#include <cstdint>
#include <memory>

class CObject;
class CProfile;
class CSessionLog;
class CUnitsTable;

// The one units table of the run, and the notice that a current unit changed.
class IUnitsService
{
public:
    // Never null; users keep plain pointers and never delete it.
    virtual CUnitsTable* GetUnitsTable() = 0;
    // After a current unit changed: the listeners get hint 0x2, then the table is stored.
    virtual void OnUnitsChanged() = 0;

protected:
    virtual ~IUnitsService() = default;
};

// The profile store and the settings record read from it, with the options the model reads.
class IProfileService
{
public:
    virtual CProfile& GetProfile() = 0;
    virtual const CProfile& GetProfile() const = 0;
    virtual CAppProfile& GetAppProfile() = 0;
    virtual const CAppProfile& GetAppProfile() const = 0;

    const TAppDefaultValues& GetDefaultValues() const { return GetAppProfile().initDefaults; }
    void SetDefaultValues(const TAppDefaultValues& values) { GetAppProfile().initDefaults = values; }
    // "&Undo Depth": undo steps kept per file (0 = no undo).
    int32_t GetUndoDepth() const { return GetAppProfile().misc.undoDepth; }
    void SetUndoDepth(int32_t depth) { GetAppProfile().misc.undoDepth = depth; }
    // "Enable Autosave" and "S&ave Period (sec)".
    bool GetAutosave() const { return GetAppProfile().misc.autosave != 0; }
    void SetAutosave(bool on) { GetAppProfile().misc.autosave = on ? 1 : 0; }
    int32_t GetAutosavePeriod() const { return GetAppProfile().misc.autosavePeriod; }
    void SetAutosavePeriod(int32_t seconds) { GetAppProfile().misc.autosavePeriod = seconds; }
    // Leaves the preprocessed model without visible-edge lists (the views then draw no edges):
    // the "&Large Model Rendering" option, off by default.
    bool GetSuppressEdgeLists() const { return GetAppProfile().misc.largeModelRendering != 0; }
    void SetSuppressEdgeLists(bool on) { GetAppProfile().misc.largeModelRendering = on ? 1 : 0; }
    // The size of the room of a new document ("-LastEnclosureSize"), metres.
    const TPoint3d& GetDefaultRoomSize() const { return GetAppProfile().lastEnclosureSize; }
    void SetDefaultRoomSize(const TPoint3d& size) { GetAppProfile().lastEnclosureSize = size; }
    // Undo levels of the object library ("Undo &Depth for Libraries"); 0, the default, turns
    // its undo off.
    int GetLibraryUndoDepth() const { return GetAppProfile().misc.libraryUndoDepth; }
    void SetLibraryUndoDepth(int depth) { GetAppProfile().misc.libraryUndoDepth = depth; }
    // The "confirm delete" and "confirm disable" preferences.
    bool GetConfirmDelete() const { return GetAppProfile().misc.confirmDelete != 0; }
    void SetConfirmDelete(bool on) { GetAppProfile().misc.confirmDelete = on ? 1 : 0; }
    bool GetConfirmDisable() const { return GetAppProfile().misc.confirmDisable != 0; }
    void SetConfirmDisable(bool on) { GetAppProfile().misc.confirmDisable = on ? 1 : 0; }

protected:
    virtual ~IProfileService() = default;
};

// The session log and the listeners that hear of every change of the model.
class ISessionLog
{
public:
    // Appends "%Y-%m-%d %H:%M:%S\t" + text + "\n" to the session log.
    virtual void AppendLogLine(const QString& text) = 0;
    // The current document's own listener first (unless updates are suppressed), then every
    // listener in order. A node's destructor sends (none, 0, 0x2, node).
    virtual void NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) = 0;
    // The listeners alone, in order (what a document adds after its own listeners).
    virtual void NotifyListeners(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) = 0;
    virtual TUpdateListenerArray& GetUpdateListeners() = 0;
    // Listeners called once each time the interface thread runs out of events (the document).
    virtual TIdleListenerArray& GetIdleListeners() = 0;

protected:
    virtual ~ISessionLog() = default;
};

// What the program is running now, which model code reads to stay silent where nobody can answer
// and to keep out of a run's way.
class IRunState
{
public:
    // The program runs the projects of its batch list: the project reader then shows no message
    // and the document reports no load or save failure.
    virtual bool IsBatchRun() const = 0;
    // A design study runs its cases: warnings of the model check then never stop a run.
    virtual bool IsOptimizationRunning() const = 0;
    // A solver run of this program is in progress.
    virtual bool IsSolverRunning() const = 0;
    // A batch list or a study runs, where nobody answers a question.
    bool IsUnattendedRun() const { return IsBatchRun() || IsOptimizationRunning(); }

protected:
    virtual ~IRunState() = default;
};

// The services a document holds and hands on, not owned. A service asked for that was never given
// stops a debug build at once instead of answering a default.
class TModelServices
{
public:
    TModelServices() = default;
    TModelServices(IUnitsService* units, IProfileService* profile, const IColorLookupTable* colors, ISessionLog* log,
                   const IRunState* runState, IProgramInstallation* installation, IWindowActions* windows)
        : m_units(units), m_profile(profile), m_colors(colors), m_log(log), m_runState(runState),
          m_installation(installation), m_windows(windows)
    {
    }

    IUnitsService& Units() const { return Checked(m_units); }
    CUnitsTable& UnitsTable() const { return *Units().GetUnitsTable(); }
    IProfileService& Profile() const { return Checked(m_profile); }
    const IColorLookupTable& Colors() const { return Checked(m_colors); }
    ISessionLog& Log() const { return Checked(m_log); }
    const IRunState& RunState() const { return Checked(m_runState); }
    IProgramInstallation& Installation() const { return Checked(m_installation); }
    IWindowActions& Windows() const { return Checked(m_windows); }

private:
    template <class T>
    static T& Checked(T* service)
    {
        assert(service && "a model service was asked for that the program never gave");
        return *service;
    }

    IUnitsService* m_units = nullptr;
    IProfileService* m_profile = nullptr;
    const IColorLookupTable* m_colors = nullptr;
    ISessionLog* m_log = nullptr;
    const IRunState* m_runState = nullptr;
    IProgramInstallation* m_installation = nullptr;
    IWindowActions* m_windows = nullptr;
};

// All the model services of a program without windows (a test, a batch tool): its own profile
// store, settings, units table, session log and listeners, the program as built, with its
// private temporary folder (removed with its contents when the services go); nothing runs in it
// and it has no windows. The application's facade is one.
class CModelServices : public IUnitsService,
                       public IProfileService,
                       public IColorLookupTable,
                       public ISessionLog,
                       public IRunState,
                       public IProgramInstallation,
                       public IWindowActions
{
public:
    CModelServices();
    ~CModelServices() override;
    CModelServices(const CModelServices&) = delete;
    CModelServices& operator=(const CModelServices&) = delete;

    // The services as a document holds them.
    TModelServices Services() { return {this, this, this, this, this, this, this}; }

    CProfile& GetProfile() override { return *m_profile; }
    const CProfile& GetProfile() const override { return *m_profile; }
    CAppProfile& GetAppProfile() override { return *m_appProfile; }
    const CAppProfile& GetAppProfile() const override { return *m_appProfile; }

    // LoadUnitsTable reads the table from the profile (section "Units Table", entry "Data") and
    // answers 1 when the stored table is of the current layout; else it builds the built-in table
    // and answers 0. The first GetUnitsTable loads it when start-up has not.
    int LoadUnitsTable();
    CUnitsTable* GetUnitsTable() override;
    // Writes the table back to the profile; false when it could not be written.
    bool SaveUnitsTable();
    // Unless the document is being replaced, the document's listener and then the listeners get
    // hint 0x2; then the table is stored.
    void OnUnitsChanged() override;

    // The colour table: the profile's view colours (0-17) and monitor colours (100-117) with the
    // fixed colours between them, the kinds' colours (200-237), 0 for every other id.
    uint32_t GetColor(int32_t id) const override;

    void AppendLogLine(const QString& text) override;
    CSessionLog& GetSessionLog();
    void NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    void NotifyListeners(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    TUpdateListenerArray& GetUpdateListeners() override { return m_updateListeners; }
    TIdleListenerArray& GetIdleListeners() override { return m_idleListeners; }
    // The current document's update listener (null: no document); not owned.
    void SetDocumentListener(IUpdateListener* listener) { m_docListener = listener; }
    IUpdateListener* GetDocumentListener() const { return m_docListener; }
    // Set while the application replaces its document: its listener is then not told.
    bool IsUpdateSuppressed() const { return m_suppressUpdates; }
    void SetUpdateSuppressed(bool on) { m_suppressUpdates = on; }

    // No batch list, study or solver runs here.
    bool IsBatchRun() const override { return false; }
    bool IsOptimizationRunning() const override { return false; }
    bool IsSolverRunning() const override { return false; }

    QString GetAppTitle() const override;
    QString GetDocExtension() const override;
    uint32_t GetProgramVersion() const override;
    QString GetProgramFolder() const override;
    const TToolPaths& GetToolPaths() const override;
    // Looks for the companions again (the program folder changed).
    void LocateTools();
    QString GetPrivateTempFolder() override;
    CPrivateTempDir* GetPrivateTempDir() override;
    const QString& GetPrivateTempFolderError() const override { return m_tempDirError; }
    // Removes the folder with everything in it (exit); a later use makes a new one.
    void RemovePrivateTempFolder();
    // None without a setting of the application.
    QString GetSupportAddress() const override { return {}; }

    // No windows: nothing is chosen, shown or posted, and a case may always be replaced.
    QString PromptSaveFileName(const QString& filter, const QString& initialName) override;
    QString PromptOpenFileName(const QString& filter, const QString& initialName) override;
    QString PromptOpenFileName(const QString& filter, const QString& initialName, const QString& title) override;
    QStringList PromptOpenFileNames(const QString& filter, const QString& initialName) override;
    QString PromptOpenFileNameReadOnly(const QString& filter, const QString& initialName, bool& readOnly) override;
    QString PromptFolder(const QString& title, const QString& initialFolder) override;
    bool OpenInPostProcessor(const QString& /*path*/, bool /*use64*/) override { return false; }
    bool IsMainWindowEnabled() const override { return false; }
    bool PostMainWindowCommand(uint32_t /*commandId*/) override { return false; }
    void ShowMonitorWindow(bool /*show*/) override {}
    void Beep() override {}
    void ShowStatusPaneText(int /*pane*/, const QString& /*text*/) override {}
    void SetModelCheckResult(int32_t /*conflicts*/, int32_t /*warnings*/) override {}
    void BeginWaitCursor() override {}
    void EndWaitCursor() override {}
    bool QueryCloseCase(bool /*exiting*/) override { return true; }

private:
    std::unique_ptr<CProfile> m_profile;
    std::unique_ptr<CAppProfile> m_appProfile;
    std::unique_ptr<CSessionLog> m_log;
    std::unique_ptr<CUnitsTable> m_unitsTable;
    IUpdateListener* m_docListener = nullptr;
    TUpdateListenerArray m_updateListeners;
    TIdleListenerArray m_idleListeners;
    bool m_suppressUpdates = false;
    mutable std::unique_ptr<TToolPaths> m_tools;
    bool m_tempDirTried = false; // the folder is made once, at first use
    QString m_tempDirError;
    std::unique_ptr<CPrivateTempDir> m_tempDir;
};
