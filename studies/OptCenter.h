// The document's optimisation study: the definition rows (case definitions, objective functions,
// constraints), the study settings, the case map with its results, and the best case found.
// Running the study is not kept here.
#pragma once

#include "foundation/UpdateListener.h"
#include "platform/RuntimeClass.h"
#include "studies/GridSettingsUpdater.h"
#include "studies/OptCaseInstance.h"
#include "studies/OptCenterCase.h"
#include "studies/OptStudyListener.h"
#include "studies/PatternSearch.h"
#include "solver/OptimizationRun.h"

#include <QtCore/QString>

#include <cfloat>
#include <cstdint>
#include <vector>

class CAppFacade;
class CFernixDoc;
class CObject;
struct TCaseTreeNode;

class IOptCaseLauncher;

class COptCenter : public CObject, public IUpdateListener, public IOptimizationRun
{
    FX_DECLARE_SERIAL(COptCenter)

public:
    static constexpr uint32_t kSchema = 6;

    enum Method : int32_t { kParametricStudy = 0, kOptimisationStudy = 1 };

    // Listens to the application, so rows of destroyed nodes go.
    COptCenter();
    ~COptCenter() override;
    COptCenter(const COptCenter&) = delete;
    COptCenter& operator=(const COptCenter&) = delete;

    // Loading empties the study first (ClearAll) and takes the archive's document.
    void Serialize(CArchive& ar) override;

    // The document whose model the cases change and whose file they copy; not owned.
    CFernixDoc* GetDocument() const { return m_doc; }
    void SetDocument(CFernixDoc* doc) { m_doc = doc; }

    // ---- Definition rows (each change marks the map stale) -------------------------------------
    // A new row at position (-1 or past the end appends). With a model row and a position, a case
    // definition takes its parameter and parameter type; the other rows copy only its kind.
    COptCaseInstance* InsertCaseInstance(int32_t position, const COptCaseInstance* model);
    CObjFuncInstance* InsertObjFuncInstance(int32_t position, const CObjFuncInstance* model);
    CConstraintInstance* InsertConstraintInstance(int32_t position, const CConstraintInstance* model);
    void RemoveCaseInstance(int32_t index);
    void RemoveObjFuncInstance(int32_t index);
    void RemoveConstraintInstance(int32_t index);
    void RemoveAllCaseInstances();
    void RemoveAllObjFuncInstances();
    void RemoveAllConstraintInstances();
    COptCaseInstance* GetCaseInstance(int32_t index) const { return m_caseDefs[size_t(index)].get(); }
    CObjFuncInstance* GetObjFuncInstance(int32_t index) const { return m_objFuncs[size_t(index)].get(); }
    CConstraintInstance* GetConstraintInstance(int32_t index) const { return m_constraints[size_t(index)].get(); }
    int32_t GetCaseInstanceCount() const { return int32_t(m_caseDefs.size()); }
    int32_t GetObjFuncInstanceCount() const { return int32_t(m_objFuncs.size()); }
    int32_t GetConstraintInstanceCount() const { return int32_t(m_constraints.size()); }

    // ---- Cases --------------------------------------------------------------------------------
    COptCenterCase* GetCase(int32_t index) const { return m_cases[size_t(index)].get(); }
    int32_t GetCaseCount() const { return int32_t(m_cases.size()); }
    // Appends a case (owned from now on).
    void AddCase(COptCenterCase* optCase);
    // Deletes every case and clears the map-stale flag.
    void ClearCases();
    // Deletes the rows and the cases and forgets the best case.
    void ClearAll();
    bool IsMapUpToDate() const { return m_mapStale == 0; }
    // The case being run, or null while none is (current index -1).
    COptCenterCase* GetCurrentCase() const;
    int32_t GetCurrentCaseIndex() const { return m_currentCase; }
    int32_t CountRunningCases() const;
    bool HasRunningServerCase() const;
    // The first case at or after first that waits or diverged (a restart), or -1.
    int32_t FindNextRunnableCase(int32_t first) const;
    // An earlier case with the same parameter values (relative 1e-5), or -1. A case with
    // constraint parts has none: its penalty depends on more than its values.
    int32_t FindDuplicateCase(int32_t index) const;
    // The objective (weighted, scaled results), the constraint penalty with the factor, and
    // their sum; DBL_MAX, 0 and DBL_MAX for an index outside the list. A solved, feasible case
    // not worse than the best becomes the best (ties to the later one).
    void EvaluateCase(int32_t index, double penaltyFactor, double& objective, double& penalty, double& total);
    // The map has cases and its first case has a part for this object and type or kind.
    bool IsParamInCaseMap(const CNodeObj* object, int32_t paramType) const;
    bool IsObjFuncInCaseMap(const CNodeObj* object, int32_t kind) const;
    bool IsConstraintInCaseMap(const CNodeObj* object, int32_t kind) const;
    // A row's new sense and weight, or relation and limit, in every case's matching parts; the
    // best case is then found again by evaluating every case with the factor 1.
    void UpdateObjFuncInCases(const CNodeObj* object, int32_t kind, int32_t sense, double weight);
    void UpdateConstraintInCases(const CNodeObj* object, int32_t kind, int32_t relation, double limit);
    int32_t GetMapStale() const { return m_mapStale; }
    void SetMapStale(int32_t stale) { m_mapStale = stale; }

    // ---- Best case (index -1 and DBL_MAX values when none) ---------------------------------------
    int32_t GetBestCase() const { return m_bestCase; }
    double GetBestObjective() const { return m_bestObjective; }
    double GetBestPenalty() const { return m_bestPenalty; }
    void SetBestCase(int32_t index, double objective, double penalty);
    void ResetBestCase() { SetBestCase(-1, DBL_MAX, DBL_MAX); }

    // ---- Settings -----------------------------------------------------------------------------
    int32_t GetDetailsShown() const { return m_details; }
    void SetDetailsShown(int32_t shown) { m_details = shown; }
    int32_t GetMethod() const { return m_method; }
    void SetMethod(int32_t method) { m_method = method; }
    int32_t GetFixCloseLines() const { return m_fixCloseLines; }
    void SetFixCloseLines(int32_t fix) { m_fixCloseLines = fix; }
    double GetUnconvergedPrecision() const { return m_unconvergedPrecision; }
    void SetUnconvergedPrecision(double precision) { m_unconvergedPrecision = precision; }
    int32_t GetCasesPerParameter() const { return m_casesPerParameter; }
    void SetCasesPerParameter(int32_t cases) { m_casesPerParameter = cases; }
    double GetSearchPrecision() const { return m_searchPrecision; }
    void SetSearchPrecision(double precision) { m_searchPrecision = precision; }

    // ---- Case map ---------------------------------------------------------------------------------
    // The window that shows the log, the progress and the questions (not owned), or null.
    void SetListener(IOptStudyListener* listener) { m_listener = listener; }
    IOptStudyListener* GetListener() const { return m_listener; }
    // Method 0: every combination of the parameters' values, each saved as a case file in the
    // study folder. Method 1: the corners of the parameter box are tried on the model, then a
    // space-filling global map is made. The log tells what was accepted and refused.
    void BuildCaseMap();
    // A line of the log.
    void Log(const QString& text);
    // The cases of method 1's global map (the search's follow them); 0 for method 0.
    int32_t GetMapCaseCount() const { return m_numMapCases; }
    // Records the values of the first case's parts and every grid's settings (switching the grids
    // to automatic generation); false when a value cannot be read.
    bool SaveModelState(const fx::TOwnedList<COptCenterCase>& cases);
    // The recorded values and grid settings back, the model data rebuilt, the change announced.
    void RestoreModel();

    // ---- Runs -------------------------------------------------------------------------------------
    // How cases start (not owned); the landed solver runs when none is given.
    void SetLauncher(IOptCaseLauncher* launcher) { m_launcher = launcher; }
    // The page's "Network" box: method 0 runs as many cases at once as free servers are found.
    void SetNetwork(bool on) { m_network = on; }
    bool GetNetwork() const { return m_network; }
    bool IsRunning() const { return m_running; }
    // Runs the study: the waiting cases (method 0), or the map and then the search (method 1).
    void Start();
    // Ends a run: the search joined, the run-ended notices, and the message that it ended.
    void Stop();
    // The page's Stop: no case starts any more and the running solvers are asked to stop; the
    // run ends with the end of the running case.
    void RequestStop();
    // Records the end of a case and goes on with the next one.
    void OnCaseFinished(bool ok, bool duplicate, int32_t source, bool noResult, int32_t index);
    // The request for the current case; false when it could not be written (an old file is
    // removed first, so an old answer is never read as new).
    bool WriteObjFuncFile(const QString& path) override;
    // The answer of the case at index: true, with its values stored, when it is complete and
    // belongs to that case.
    bool ReadObjFuncFile(const QString& path, int32_t caseIndex);
    // Why the answer beside output.dat could not be read: the solver's own reason when it gave one.
    static QString UnansweredReason(const QString& answerPath);
    // The request's bytes for the case.
    QByteArray FormatObjFuncRequest(int32_t caseIndex) const;
    void OnCaseFinished(bool ok, int caseIndex) override;
    // Tells the listener a case's state, or (state, -2) for the whole list; -1 is the end.
    void NotifyProgress(int32_t state, int32_t index, bool wholeList = false);
    // The search's exchange, for the tests that follow it.
    CPatternSearch& GetSearch() { return m_search; }

    // ---- Study folder ---------------------------------------------------------------------------
    // The project path up to its last "." (all of it without one) and "-Optimization/"; empty for
    // a project never saved,
    // which has no folder of its own to put one in. Creates nothing.
    QString GetStudyFolder();
    // Empties an existing folder (empty set) or creates a missing one (create set); false on the
    // first failure and for a project never saved. Links inside are removed, never followed.
    bool PrepareStudyFolder(bool create, bool empty);

    // A destroyed node takes its rows with it, and then every case; the map-stale flag stays.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

private:
    fx::TOwnedList<COptCaseInstance> m_caseDefs;
    fx::TOwnedList<CObjFuncInstance> m_objFuncs;
    fx::TOwnedList<CConstraintInstance> m_constraints;
    fx::TOwnedList<COptCenterCase> m_cases;
    int32_t m_mapStale = 1;
    int32_t m_details = 1;
    int32_t m_method = kParametricStudy;
    int32_t m_bestCase = -1;
    double m_bestObjective = DBL_MAX;
    double m_bestPenalty = DBL_MAX;
    int32_t m_fixCloseLines = 1;
    double m_unconvergedPrecision = 0.01;
    int32_t m_casesPerParameter = 5;
    double m_searchPrecision = 0.01;
    CAppFacade* m_app; // the application whose listeners this study joined
    CFernixDoc* m_doc = nullptr;

    // Run state (never stored).
    int32_t m_currentCase = -1;
    int32_t m_numMapCases = 0;
    QString m_studyFolder;
    IOptStudyListener* m_listener = nullptr;
    CCaseModelState m_modelState;

    // Run state of a method-1 run.
    struct THistory
    {
        int32_t index;
        bool feasible;
        double total;
    };
    IOptCaseLauncher* m_launcher = nullptr;
    bool m_network = false;
    int32_t m_stopRequested = 1;
    bool m_running = false;
    bool m_searchRestarted = false;
    double m_penaltyFactor = 1.0;
    double m_penaltyDivisor = 4.0;
    double m_lastPenalty = 0.0;
    double m_runSearchPrecision = 0.01;
    std::vector<THistory> m_history;
    std::vector<COptCaseInstance*> m_runIndependent, m_runFunctions;
    std::vector<CObjFuncInstance*> m_runObjectives;
    std::vector<CConstraintInstance*> m_runConstraints;
    CPatternSearch m_search;
    QString m_endReason; // why a run ends without its own message
    // The solver settings' restart choice as the user left it.
    int32_t m_savedRestart = 0;
    QString m_savedRestartFile;
    bool m_restartSaved = false;

    IOptCaseLauncher& Launcher();
    bool RunNext();
    bool RunNextParametric();
    bool RunNextOptimisation();
    bool RunCases(bool firstOfRun);
    bool PrepareOptimisationRun();
    bool StartSearch(bool fromBuffer);
    void StartPatternSearchThread(bool start, bool fromBuffer);
    // A new waiting case at the point of the independent rows, the function rows computed from it,
    // with the objective and constraint parts of the rows; false (with the reason) when a function
    // row cannot be computed.
    bool AppendCase(const std::vector<double>& point, const std::vector<COptCaseInstance*>& independent,
                    const std::vector<COptCaseInstance*>& functions, const std::vector<CObjFuncInstance*>& objectives,
                    const std::vector<CConstraintInstance*>& constraints, int32_t mapFlag);
    // A case that ends without a run: its state and notice, and for the search its (missing)
    // result; true when the search was told.
    bool EndWithoutRun(COptCenterCase& optCase, int32_t index, int32_t state);
    void AdjustAnchorTolerances();
    void RestoreCaseModel();
    void ContinueAfterCase();
    void StopWithReason(const QString& reason);

    // Case map steps.
    void BuildParametricMap();
    void BuildOptimisationMap();
    // The children of one level below the parent, recursively; false once the leaves passed the
    // bound (the tree is then incomplete).
    bool BuildCaseTree(TCaseTreeNode* parent, const std::vector<COptCaseInstance*>& valid, int32_t level,
                       std::vector<TCaseTreeNode*>& leaves, bool extremesOnly);
    // A new case with one part per node from the root to the leaf.
    std::unique_ptr<COptCenterCase> MakeCaseFromLeaf(const TCaseTreeNode* leaf) const;
    void AddObjFuncParts(COptCenterCase& optCase, const std::vector<CObjFuncInstance*>& rows) const;
    void ShowCannotStart();
    // The case file path in the study folder, empty when the name would leave the folder.
    QString CaseFilePath(const COptCenterCase& optCase, const char* extension) const;
    // Saves the document (with the case's values applied) as the case's file; a log line when
    // it cannot be written.
    void SaveCaseFile(const COptCenterCase& optCase);
};

CArchive& operator>>(CArchive& ar, COptCenter*& study);
