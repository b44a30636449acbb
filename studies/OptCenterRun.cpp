// COptCenter's runs: Start and Stop, the choice of the next case (the waiting cases of a
// parametric study; the global map and then the search's points of an optimisation study), the
// start of a case through the launcher with its values applied, and the end of each case with
// its answer read, its files kept in the study folder and its evaluation.
#include "studies/OptCenter.h"

#include "checks/ModelErrorsCSpcFixes.h"
#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "document/PreprocModelData.h"
#include "document/SolverSettings.h"
#include "foundation/AppFacade.h"
#include "foundation/ExprComp.h"
#include "foundation/FileHelpers.h"
#include "grid/GridAndElements.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "studies/CmdParameterFormulaEval.h"
#include "studies/CmdParametersLib.h"
#include "studies/OptCaseLauncher.h"
#include "studies/OptKinds.h"
#include "studies/OptStudyTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Replaces the server name of a case whose start on its locked server failed; the server itself
// has been released just before.
constexpr const char* kServersBusy = "Servers busy";

// Moves a result file over the target: a rename when both lie on one volume, else copy and remove.
void MoveResult(const QString& from, const QString& to)
{
    // A missing source returns before the target is removed, so an older result under that name
    // survives when the new run left none.
    if (from.isEmpty() || to.isEmpty() || !QFileInfo::exists(from))
        return;
    // Neither QFile::rename nor QFile::copy overwrites an existing file, so the old target has to
    // go first.
    QFile::remove(to);
    // The source is removed only after a successful copy; when the copy fails too, the result
    // stays where it was.
    if (!QFile::rename(from, to) && QFile::copy(from, to))
        QFile::remove(from);
}

} // namespace

// Without a launcher set in m_launcher, one function-local static serves every COptCenter of the
// process, so state kept in it is shared between them.
IOptCaseLauncher& COptCenter::Launcher()
{
    static CSolverCaseLauncher landed;
    return m_launcher ? *m_launcher : landed;
}

// An index of -2 tells the listener that the whole list changed; with wholeList set, the index
// passed in is ignored.
void COptCenter::NotifyProgress(int32_t state, int32_t index, bool wholeList)
{
    if (m_listener)
        m_listener->NotifyProgress(state, wholeList ? -2 : index);
}

// Checks the conditions, registers the run and starts the first case only. The later cases follow
// from OnCaseFinished, which goes through ContinueAfterCase to RunNext. The two early refusals
// return before any run state is set, so they need no Stop().
void COptCenter::Start()
{
    m_endReason.clear();
    GetStudyFolder();
    if (m_studyFolder.isEmpty() || !m_doc) {
        Log(QStringLiteral("The project has not been saved yet, so it has no study folder: save the project first"));
        AfxMessageBox(QString::fromLatin1(fx::kOptCannotStart), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A precision of 0 (or none) makes the search's tolerances 0: it would never converge.
    if (m_method == kOptimisationStudy && !(std::isfinite(m_searchPrecision) && m_searchPrecision > 0.0)) {
        Log(QStringLiteral("The optimization precision must be a number above 0"));
        AfxMessageBox(QString::fromLatin1(fx::kOptCannotStart), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // From here on the run is registered with the application, so a failure must leave through
    // Stop(), which takes these settings back.
    m_app->SetOptimizationRunning(true);
    SetOptimizationRun(this);
    m_running = true;
    // The RunNext methods raise the index before they use it, so -1 makes case 0 the first.
    m_currentCase = -1;
    m_stopRequested = 0;
    if (!PrepareStudyFolder(true, false)) {
        AfxMessageBox(QString::fromLatin1(fx::kOptCannotCreateFolder), MB_OK | MB_ICONINFORMATION);
        Stop();
        return;
    }
    // These lists hold plain pointers to rows owned by the study. They are emptied so that no
    // pointer to a row of an earlier run is used; PrepareOptimisationRun fills them again.
    m_runIndependent.clear();
    m_runFunctions.clear();
    m_runObjectives.clear();
    m_runConstraints.clear();
    if (m_network)
        Launcher().RescanServers();
    if (!RunNext())
        Stop();
}

// Only asks for the end: the flag is read in ContinueAfterCase when a case reports its end, and
// that is where Stop() is called. Until then the run stays registered.
void COptCenter::RequestStop()
{
    if (!m_running)
        return;
    m_stopRequested = 1;
    Launcher().RequestStop();
}

// Ends the run at once and takes back what Start() set. It can be reached deep inside RunNext,
// when a case ends without a solver run; m_stopRequested stays 1 so that the loops still on the
// stack see that the run is over. Start() sets it to 0 again.
void COptCenter::Stop()
{
    m_running = false;
    m_app->SetOptimizationRunning(false);
    m_app->SetOptimizationCaseName(QString());
    // Another study may have registered itself as the run; its registration is left alone.
    if (GetOptimizationRun() == this)
        SetOptimizationRun(nullptr);
    m_search.Stop();
    m_currentCase = -1;
    m_stopRequested = 1;
    NotifyProgress(0, -1);
    NotifyProgress(0, -1, true);
    m_history.clear();
    // The exchange empties the member while reading it, so the reason is reported once and a later
    // Stop() does not repeat it.
    const QString reason = std::exchange(m_endReason, QString());
    if (!reason.isEmpty()) {
        // The run ended before it could do anything: say why, not that it completed.
        Log(reason);
        AfxMessageBox(QString::fromLatin1(fx::kOptCannotStart), MB_OK | MB_ICONINFORMATION);
        return;
    }
    AfxMessageBox(QStringLiteral("Optimization completed"), MB_OK | MB_ICONINFORMATION);
}

// The reason has to be stored before the call, because Stop() reads it to choose between the
// failure message and the completion message.
void COptCenter::StopWithReason(const QString& reason)
{
    m_endReason = reason;
    Stop();
}

// True means that a case is running, or that the run was already carried on or ended inside the
// call. False means that nothing more can be started, and the callers answer it with Stop().
bool COptCenter::RunNext()
{
    return m_method == kOptimisationStudy ? RunNextOptimisation() : RunNextParametric();
}

// Tries the runnable cases in order until RunCases takes one. A case that cannot start gets its
// end state there and the loop goes on behind it, so one bad case does not end the study.
bool COptCenter::RunNextParametric()
{
    // The index becomes 0 only on the first call after Start(), so the best case is reset once per
    // run.
    if (++m_currentCase == 0)
        ResetBestCase();
    for (int32_t next = FindNextRunnableCase(m_currentCase); next >= 0; next = FindNextRunnableCase(next + 1)) {
        m_currentCase = next;
        if (RunCases(true))
            return true;
        if (m_stopRequested)
            return true; // the run already ended inside
    }
    return false;
}

// Collects the usable rows into the run lists and resets the penalty and search state. It is
// called once per run, before the first case; on false m_endReason holds the text that Stop()
// reports.
bool COptCenter::PrepareOptimisationRun()
{
    // Fixes the border between the two kinds of case: indexes below this count are map cases, and
    // those appended later are points of the search.
    m_numMapCases = GetCaseCount();
    m_search.Stop();
    m_runIndependent.clear();
    m_runFunctions.clear();
    m_runObjectives.clear();
    m_runConstraints.clear();
    QString reason;
    for (const auto& row : m_caseDefs) {
        const CCmdParameter* p = row->GetParameter();
        if (!p)
            continue;
        if (p->GetKind() == CCmdParameter::kIndependent && p->GetValueCount() > 0 && row->Validate(reason))
            m_runIndependent.push_back(row.get());
        else if (p->GetKind() == CCmdParameter::kFunction)
            m_runFunctions.push_back(row.get());
    }
    // A formula gets values only for the independent parameters in m_runIndependent. A function
    // that depends on anything else, such as a rejected row or another function, could not be
    // evaluated and is dropped.
    std::erase_if(m_runFunctions, [this](COptCaseInstance* row) {
        const CCmdParameter& p = *row->GetParameter();
        for (int32_t d = 0; d < p.GetDependsOnCount(); ++d)
            if (std::none_of(m_runIndependent.begin(), m_runIndependent.end(),
                             [&](const COptCaseInstance* r) { return r->GetParameter() == p.GetDependsOnAt(d); }))
                return true;
        return false;
    });
    for (const auto& row : m_objFuncs)
        if (row->Validate(reason))
            m_runObjectives.push_back(row.get());
    for (const auto& row : m_constraints)
        if (row->Validate(reason))
            m_runConstraints.push_back(row.get());
    if (m_runIndependent.empty() || m_runObjectives.empty()) {
        m_endReason = QStringLiteral("The study has no valid independent parameter or objective function");
        return false;
    }
    for (const COptCaseInstance* row : m_runIndependent) {
        // Equal bounds leave the search no range: its tolerance would be 0.
        if (fx::ParamMin(*row->GetParameter()) == fx::ParamMax(*row->GetParameter())) {
            m_endReason = QStringLiteral("Parameter %1 has less than two values").arg(row->GetParameter()->GetParamName());
            return false;
        }
    }
    TSearchExchange& ex = m_search.Exchange();
    // With n parameters the buffer has n + 1 entries. A point uses the first n of them, in the
    // order of m_runIndependent, and the total of a case goes back in entry 0.
    ex.point.assign(m_runIndependent.size() + 1, 0.0);
    ex.integer.clear();
    for (const COptCaseInstance* row : m_runIndependent)
        ex.integer.push_back(IsIntegerParamType(row->GetParamType()) ? 1 : 0);
    // Each restart of the search divides the penalty factor by this value: 1, then 0.25, then
    // 0.0625.
    m_penaltyDivisor = 4.0;
    m_runSearchPrecision = m_searchPrecision;
    m_penaltyFactor = 1.0;
    m_lastPenalty = 0.0;
    m_history.clear();
    m_searchRestarted = false;
    return true;
}

// Stops a search that is still there and, if start is set, begins a new one. It starts from the
// middle of each range or, with fromBuffer, from the point in the exchange buffer, which the
// caller must have filled beforehand.
void COptCenter::StartPatternSearchThread(bool start, bool fromBuffer)
{
    m_search.Stop();
    if (!start)
        return;
    TSearchExchange& ex = m_search.Exchange();
    PatternSearchParams params;
    params.n = int32_t(m_runIndependent.size());
    double smallestRange = DBL_MAX;
    for (size_t i = 0; i < m_runIndependent.size(); ++i) {
        const CCmdParameter& p = *m_runIndependent[i]->GetParameter();
        const double low = fx::ParamMin(p), high = fx::ParamMax(p);
        const double x = fromBuffer ? ex.point[i] : (low + high) * 0.5;
        params.start.push_back(x);
        // The first step is half the distance to the farther bound. For the range 0 to 10 a start
        // at 5 gives 2.5, and a start at 2 gives 0.5 * max(2, 8) = 4.
        params.initialSteps.push_back(0.5 * std::max(x - low, high - x));
        params.lower.push_back(low);
        params.upper.push_back(high);
        smallestRange = std::min(smallestRange, high - low);
    }
    params.evaluationLimit = 1000;
    // The narrowest range sets the step tolerance for all parameters: with ranges of 10 and 0.5
    // and a precision of 0.01 it is 0.005. Equal bounds would make it 0, which is why
    // PrepareOptimisationRun refuses them.
    params.stepTolerance = m_runSearchPrecision * smallestRange;
    params.valueTolerance = m_runSearchPrecision;
    m_search.Start(params);
}

bool COptCenter::StartSearch(bool fromBuffer)
{
    if (m_runIndependent.empty())
        return false;
    StartPatternSearchThread(true, fromBuffer);
    return true;
}

// Builds a waiting case from a point and adds it to the list as the last step, so a failure leaves
// the list unchanged. The independent values come first in caseParts, in the order of the point;
// RunNextOptimisation relies on this when it reads a start point back from a case.
bool COptCenter::AppendCase(const std::vector<double>& point, const std::vector<COptCaseInstance*>& independent,
                            const std::vector<COptCaseInstance*>& functions,
                            const std::vector<CObjFuncInstance*>& objectives,
                            const std::vector<CConstraintInstance*>& constraints, int32_t mapFlag)
{
    auto optCase = std::make_unique<COptCenterCase>();
    optCase->state = kCaseWaiting;
    optCase->mapFlag = mapFlag;
    std::vector<TParameterValue> values;
    for (size_t j = 0; j < independent.size(); ++j) {
        auto part = std::make_unique<COptCenterCasePart>();
        part->object = independent[j]->GetObject();
        part->paramType = independent[j]->GetParamType();
        part->value = point[j];
        values.push_back({independent[j]->GetParameter(), point[j]});
        optCase->caseParts.push_back(std::move(part));
    }
    const CCmdParametersLib* library = dynamic_cast<CCmdParametersLib*>(m_doc->GetCmdParametersLib());
    for (COptCaseInstance* row : functions) {
        if (!row->GetParameter() || !row->GetObject()) {
            m_endReason = QStringLiteral("A function row has no parameter or object");
            return false;
        }
        auto part = std::make_unique<COptCenterCasePart>();
        part->object = row->GetObject();
        part->paramType = row->GetParamType();
        // A formula may have no value at this point, and evaluation then throws. The exception is
        // turned into an end reason and false, which ends the run through Stop().
        try {
            part->value = EvaluateParameterFormula(library, *row->GetParameter(), values);
        } catch (const TEEEBase&) {
            m_endReason = QStringLiteral("Function %1 cannot be evaluated at the search's point").arg(row->GetParameter()->GetParamName());
            return false;
        }
        optCase->caseParts.push_back(std::move(part));
    }
    AddObjFuncParts(*optCase, objectives);
    for (const CConstraintInstance* row : constraints) {
        auto part = std::make_unique<COptCenterConstraintPart>();
        part->object = row->GetObject();
        part->kind = row->GetKind();
        part->relation = row->GetRelation();
        part->limit = row->GetLimit();
        optCase->constraintParts.push_back(std::move(part));
    }
    // Before the push the count equals the index that the new case will get.
    optCase->SetDefaultName(GetCaseCount());
    m_cases.push_back(std::move(optCase));
    return true;
}

// Runs the map cases first, one per call, and then the points of the search, each appended as a
// new case. When the search ends with a penalty still above the precision, it is restarted from
// the best feasible case with a smaller factor. False ends the run.
bool COptCenter::RunNextOptimisation()
{
    const bool first = ++m_currentCase == 0;
    if (first && !PrepareOptimisationRun())
        return false;
    const size_t n = m_runIndependent.size();
    TSearchExchange& ex = m_search.Exchange();
    if (m_numMapCases == 0) {
        if (first) {
            ResetBestCase();
            ClearCases();
            NotifyProgress(0, -2, true);
            if (!StartSearch(false))
                return false;
        }
    } else {
        NotifyProgress(0, -2, true);
        if (m_currentCase < m_numMapCases) {
            const int32_t next = FindNextRunnableCase(m_currentCase);
            if (next >= 0 && next < m_numMapCases) {
                m_currentCase = next;
                // The result can be ignored: in an optimisation study a case that does not start
                // goes through EndWithoutRun to OnCaseFinished, which moves the run on by itself.
                RunCases(false);
                return true;
            }
            // No map case is left to run, so the index jumps to the first place behind the map.
            // With 5 map cases (0 to 4) it becomes 5, which is what starts the search below.
            m_currentCase = m_numMapCases;
        }
        // The index can reach this value a second time, when the first search case was a duplicate
        // and was erased. The flag then keeps the running search from being started again.
        if (m_currentCase == m_numMapCases && !m_searchRestarted) {
            bool fromBuffer = false;
            if (m_bestCase != -1) {
                // The search starts from the map case with the lowest total, the earlier one on a
                // tie. If no map case has a total, it starts from the middle of the ranges.
                int32_t best = -1;
                for (int32_t i = 0; i < m_numMapCases; ++i)
                    if (GetCase(i)->mapFlag == 1 && GetCase(i)->total < DBL_MAX &&
                        (best < 0 || GetCase(i)->total < GetCase(best)->total))
                        best = i;
                if (best >= 0 && GetCase(best)->caseParts.size() >= n) {
                    for (size_t i = 0; i < n; ++i)
                        ex.point[i] = GetCase(best)->caseParts[i]->value;
                    fromBuffer = true;
                }
            }
            if (!StartSearch(fromBuffer))
                return false;
        }
    }
    // Blocks until the search thread has a new point or has ended. Both are announced by the same
    // event, so searchEnded must be checked before the point is used.
    ex.pointReady.Wait();
    ex.pointReady.Reset();
    if (ex.searchEnded) {
        m_search.JoinEnded();
        // The last case's penalty is within the precision, so its constraints count as met and the
        // run is complete.
        if (m_lastPenalty <= m_runSearchPrecision) {
            NotifyProgress(0, -2, true);
            return false;
        }
        const THistory* restart = nullptr;
        // The total must be tested as well as the feasible flag: a case without a result is
        // recorded with penalty 0, hence as feasible, but with a total of DBL_MAX.
        for (const THistory& h : m_history)
            if (h.feasible && h.total < DBL_MAX && (!restart || h.total < restart->total))
                restart = &h;
        if (!restart || restart->index >= GetCaseCount())
            return false;
        const COptCenterCase& from = *GetCase(restart->index);
        for (size_t i = 0; i < n && i < from.caseParts.size(); ++i)
            ex.point[i] = from.caseParts[i]->value;
        // The restart entry points into m_history, so its case is read before the clear. The next
        // round compares only totals made with the new factor.
        m_history.clear();
        m_penaltyFactor /= m_penaltyDivisor;
        if (!StartSearch(true))
            return false;
        ex.pointReady.Wait();
        ex.pointReady.Reset();
        if (ex.searchEnded)
            return false;
    }
    if (!AppendCase(std::vector<double>(ex.point.begin(), ex.point.begin() + long(n)), m_runIndependent, m_runFunctions,
                    m_runObjectives, m_runConstraints, 0))
        return false;
    m_currentCase = GetCaseCount() - 1;
    NotifyProgress(0, -2, true);
    return RunCases(false);
}

// Raises the anchor tolerance of groups in which the grid check finds lines too close together,
// then rebuilds the grid. RunCases calls it after the case's values are applied, because the gaps
// depend on the geometry of that case.
void COptCenter::AdjustAnchorTolerances()
{
    m_doc->GetGridPipeline().GetSolverGrid(true);
    // The check alone: the pre-run check would fix the findings away before they are read here.
    m_doc->GetModelData().CheckModel();
    CModelErrorsCSpcFixes fixes(*m_doc);
    fixes.CollectWarnings();
    if (fixes.GetWarnings().empty())
        return;
    fixes.CollectZones();
    const auto* grid = dynamic_cast<const CGridAndElements*>(&m_doc->GetGridPipeline());
    const double extent = grid ? grid->GetModelExtent() : 0.0;
    if (!(extent > 0.0))
        return;
    for (const TSavedGridSettings& record : m_modelState.GetGrids()) {
        double gap = 0.0;
        // Takes the largest gap in any of the three directions over all zones of this group. The
        // zone with the IDS_ROOM text is the package root and is not looked up by path.
        for (const TCloseSpcZone& zone : fixes.GetZones()) {
            CNodeObj* node = zone.zonePath == LoadString(IDS_ROOM)
                                 ? m_doc->GetPackageRoot()
                                 : FindNodeByPath(m_doc->GetCurrentContainer(), zone.zonePath);
            if (node == record.group)
                gap = std::max({gap, zone.gap[0], zone.gap[1], zone.gap[2]});
        }
        CGridGenSettings* settings = GetGroupGridSettings(record.group);
        if (gap <= 0.0 || !settings)
            continue;
        // The gap is made relative to the model extent and limited to 0.1: a gap of 0.01 in an
        // extent of 2 gives 0.005, while a gap of 0.5 would give 0.25 and is cut to 0.1.
        const double t = std::min(gap / extent, 0.1);
        if (record.anchorTolerance[0] < t) {
            std::fill(std::begin(settings->m_dAnchorTolerance), std::end(settings->m_dAnchorTolerance), t);
            settings->m_bAnchorToleranceIsotropic = 1;
        }
    }
    m_doc->NotifyUpdate(nullptr, 0x10200, 0, nullptr);
    m_doc->GetGridPipeline().RebuildAll();
}

// Undoes a case's changes to the model. The restart settings are put back separately, from the
// copies RunCases took before its first case.
void COptCenter::RestoreCaseModel()
{
    RestoreModel();
    if (m_restartSaved && m_doc && m_doc->GetSolverSettings()) {
        m_doc->GetSolverSettings()->m_bRestart = m_savedRestart;
        m_doc->GetSolverSettings()->m_strRestartFile = m_savedRestartFile;
    }
}

// Applies the values of the current case and starts it; on the first call of a networked
// parametric run it starts as many waiting cases as servers could be locked. True means that the
// last case of the list was started or that its end has already moved the run on; false leaves the
// next step to the caller.
bool COptCenter::RunCases(bool firstOfRun)
{
    std::vector<int32_t> list{m_currentCase};
    std::vector<std::unique_ptr<fx::IKestrun>> servers;
    QStringList names;
    if (firstOfRun && m_network) {
        for (int32_t i = FindNextRunnableCase(m_currentCase + 1); i >= 0; i = FindNextRunnableCase(i + 1))
            if (GetCase(i)->state == kCaseWaiting)
                list.push_back(i);
        const int32_t found = Launcher().LockFreeServers(int32_t(list.size()), servers, names);
        if (found <= 0) {
            AfxMessageBox(LoadString(IDP_NO_FREE_SERVERS), MB_OK | MB_ICONINFORMATION, IDP_NO_FREE_SERVERS);
            return false;
        }
        // The list is cut to the servers obtained: with 10 waiting cases and 3 servers the current
        // case and the next two remain, and the others wait for a server to become free.
        list.resize(size_t(std::min<int32_t>(found, int32_t(list.size()))));
    }
    if (CSolverSettings* settings = m_doc->GetSolverSettings()) {
        m_savedRestart = settings->m_bRestart;
        m_savedRestartFile = settings->m_strRestartFile;
        m_restartSaved = true;
    }
    for (size_t k = 0; k < list.size(); ++k) {
        const int32_t index = list[k];
        const bool last = k + 1 == list.size();
        m_currentCase = index;
        COptCenterCase& optCase = *GetCase(index);
        // The lock passes to the case, which holds it until it ends or fails to start.
        if (k < servers.size()) {
            optCase.server = std::move(servers[k]);
            optCase.serverName = names.value(int(k));
        }
        // A name that is no plain file name would have its files written outside the folder.
        if (CaseFilePath(optCase, ".hqd").isEmpty()) {
            Log(QStringLiteral("The case name \"%1\" is not a file name of the study folder: the case is not run").arg(optCase.name));
            optCase.server.reset();
            if (EndWithoutRun(optCase, index, kCaseNotStarted) && last)
                return true;
            continue;
        }
        // The state is saved before the first value is set, so a case refused halfway can be
        // undone: if the second of three values is refused, the first is already in the model.
        bool applied = SaveModelState(m_cases);
        for (const auto& part : optCase.caseParts)
            if (!applied || !part->object || !part->object->SetParam(part->paramType, part->value)) {
                applied = false;
                break;
            }
        if (!applied) {
            RestoreCaseModel();
            if (EndWithoutRun(optCase, index, kCaseInvalid) && last)
                return true;
            continue;
        }
        const int32_t duplicate = FindDuplicateCase(index);
        m_doc->ResetModelData();
        m_doc->GetModelData();
        m_doc->NotifyUpdate(nullptr, kHintTreeStructure, 0, nullptr);
        // A duplicate needs no solver run. OnCaseFinished copies the results of the source case,
        // restores the model and moves the run on; the index of -1 makes it work on m_currentCase.
        if (duplicate >= 0) {
            OnCaseFinished(true, true, duplicate, false, -1);
            if (last)
                return true;
            continue;
        }
        if (m_fixCloseLines)
            AdjustAnchorTolerances();
        QString restartFile;
        const bool steady = m_doc->GetSolverSettings() && !m_doc->GetSolverSettings()->IsTransient();
        // A steady case starts from a field file if one exists: a waiting case from that of the
        // case before it, a diverged case from its own. Case 0 has no predecessor, and transient
        // runs do not restart this way.
        if (optCase.state == kCaseWaiting && index > 0 && steady)
            restartFile = CaseFilePath(*GetCase(index - 1), ".fld");
        else if (optCase.state == kCaseDiverged && steady)
            restartFile = CaseFilePath(optCase, ".fld");
        const bool restart = !restartFile.isEmpty() && IsWritableFile(restartFile);
        bool started = false;
        if (optCase.state == kCaseWaiting || optCase.state == kCaseDiverged) {
            if (!optCase.server)
                m_app->SetOptimizationCaseName(optCase.name);
            started = Launcher().StartCase(*m_doc, optCase, index, restart ? &restartFile : nullptr);
        }
        if (started) {
            optCase.state = kCaseSolving;
            NotifyProgress(kCaseSolving, index);
            // A local case keeps its values in the model until OnCaseFinished. A server case has
            // to give the model back now, because the next case of the list applies its own values
            // to it.
            if (optCase.server) {
                // The server has the case's files; its project file is written now, with its values.
                SaveCaseFile(optCase);
                RestoreCaseModel();
            }
            if (last)
                return true;
            continue;
        }
        if (optCase.server) {
            optCase.server.reset();
            optCase.serverName = QString::fromLatin1(kServersBusy);
        }
        SaveCaseFile(optCase);
        RestoreCaseModel();
        if (EndWithoutRun(optCase, index, kCaseNotStarted) && last)
            return true;
    }
    return false;
}

// Records the end of a case that never reached the solver. True means that OnCaseFinished has
// already moved the run on, so the caller must not start another case; in a parametric study it
// returns false and the caller goes on.
bool COptCenter::EndWithoutRun(COptCenterCase& optCase, int32_t index, int32_t state)
{
    optCase.state = state;
    NotifyProgress(state, index);
    // The search waits for every point's total: this one has none.
    if (m_method != kOptimisationStudy)
        return false;
    OnCaseFinished(false, false, 0, true, -1);
    return true;
}

// The end of a real solver run, neither a duplicate nor without a result. A negative caseIndex
// stands for m_currentCase.
void COptCenter::OnCaseFinished(bool ok, int caseIndex)
{
    OnCaseFinished(ok, false, 0, false, caseIndex);
}

// Takes over the results of a case, or copies them from the source of a duplicate, works out its
// total, hands it to the search if the search asked for the point, and then moves the run on. With
// noResult no solver run took place and no answer is read.
void COptCenter::OnCaseFinished(bool ok, bool duplicate, int32_t source, bool noResult, int32_t index)
{
    const int32_t i = index >= 0 ? index : m_currentCase;
    if (i < 0 || i >= GetCaseCount())
        return;
    COptCenterCase& optCase = *GetCase(i);
    TSearchExchange& ex = m_search.Exchange();
    bool resultValid = !noResult;
    // Only these cases have a search thread waiting for their total; a map case just enters the
    // history.
    const bool searchCase = m_method == kOptimisationStudy && i >= m_numMapCases;
    if (duplicate) {
        SaveCaseFile(optCase);
        RestoreCaseModel();
        const COptCenterCase& from = *GetCase(source);
        optCase.state = from.state;
        optCase.total = from.total;
        optCase.penalty = from.penalty;
        for (size_t p = 0; p < optCase.funcParts.size() && p < from.funcParts.size(); ++p)
            optCase.funcParts[p]->result = from.funcParts[p]->result;
        for (size_t p = 0; p < optCase.constraintParts.size() && p < from.constraintParts.size(); ++p)
            optCase.constraintParts[p]->value = from.constraintParts[p]->value;
        if (m_method == kOptimisationStudy) {
            m_lastPenalty = optCase.penalty;
            m_history.push_back({i, optCase.penalty == 0.0, optCase.total});
            if (searchCase) {
                ex.lastResultValid = optCase.total < DBL_MAX;
                ex.point[0] = optCase.total;
                ex.resultReady.Set();
            }
        }
        if (searchCase) {
            // This destroys the case that optCase refers to, so it must not be used from here on.
            // Its total has already gone to the search.
            m_cases.erase(m_cases.begin() + i);
            // Example with 5 map cases: the duplicate at index 5 is erased and m_currentCase falls
            // to 4. The next RunNext raises it to 5 again, the value that starts the search, and
            // this flag prevents that.
            if (i == m_numMapCases)
                m_searchRestarted = true;
            if (index < 0)
                --m_currentCase;
            NotifyProgress(0, -2, true);
        }
        ContinueAfterCase();
        return;
    }

    // A server case's answer and results came back to its own folder; a local one's are where
    // the run and its settings put them.
    const bool onServer = !optCase.stagingFolder.isEmpty();
    const auto fetched = [&](const char* name, const QString& local) {
        return onServer ? QDir(optCase.stagingFolder).filePath(QString::fromLatin1(name)) : local;
    };
    const QString answer = fetched("objfunc.dat", QDir(m_app->GetPrivateTempFolder()).filePath(QStringLiteral("objfunc.dat")));
    // A case without values says why in the details, where the case map shows only its state.
    const auto readAnswer = [&] {
        const bool read = ReadObjFuncFile(answer, i);
        if (!read)
            Log(QStringLiteral("%1: no objective values came back: %2").arg(optCase.name, UnansweredReason(answer)));
        return read;
    };
    if (ok) {
        ok = readAnswer();
    } else if (!noResult) {
        const CSolverSettings* settings = m_doc->GetSolverSettings();
        // The larger of the two limits applies. With a solver precision of 0.0001 and a study
        // precision of 0.01, a last residual of 0.003 is accepted and one of 0.02 is not.
        const double precision = std::max(settings ? settings->m_dConvergencePrecision : 0.0, m_unconvergedPrecision);
        const double residual = Launcher().GetLastMaxResidual(*m_doc, optCase);
        const auto unconverged = [&](const char* relation, const char* verdict) {
            Log(QStringLiteral("%1: the solver ended without converging, its last residual %2 %3 %4: its objective "
                               "values %5")
                    .arg(optCase.name, QString::number(residual, 'g', 3), QString::fromLatin1(relation),
                         QString::number(precision, 'g', 3), QString::fromLatin1(verdict)));
        };
        if (residual < precision) {
            ok = readAnswer();
            if (ok)
                unconverged("below", "are read, as the Unconverged Case Precision allows");
        } else {
            unconverged("not below", "are not read");
        }
    }
    // An answer that was not read is no result, as a run without one.
    if (!ok)
        resultValid = false;
    // The project file is saved before the restore, while the case's values are still in the
    // model. For a server case RunCases did both at the start, so the lock must be tested here
    // before it is released below.
    if (!optCase.server) {
        SaveCaseFile(optCase);
        RestoreCaseModel();
    }
    optCase.server.reset();
    if (const CSolverSettings* settings = m_doc->GetSolverSettings()) {
        if (settings->m_bSaveFields)
            MoveResult(fetched("task.fld", settings->GetFieldsOutputPath()), CaseFilePath(optCase, ".fld"));
        if (settings->m_bSavePlot)
            MoveResult(fetched("task.plt", settings->GetPlotFilePath()), CaseFilePath(optCase, ".plt"));
    }
    // The fetched helper reads this folder, so it is cleared only after the last result file has
    // been moved.
    optCase.stagingFolder.clear();
    const QString fields = CaseFilePath(optCase, ".fld");
    // An unsolved case that left a field file counts as diverged, and RunCases can restart it from
    // that file. The test looks in the study folder, so it must follow the move above.
    optCase.state = ok ? kCaseSolved : (!fields.isEmpty() && IsWritableFile(fields) ? kCaseDiverged : kCaseNotStarted);
    double objective = 0.0, penalty = 0.0, total = DBL_MAX;
    EvaluateCase(i, m_penaltyFactor, objective, penalty, total);
    if (!std::isfinite(total) || total >= DBL_MAX)
        resultValid = false;
    if (resultValid) {
        optCase.total = total;
        optCase.penalty = penalty;
    } else {
        // DBL_MAX is the worst possible total, so a failed point cannot be taken for an
        // improvement.
        optCase.total = DBL_MAX;
        optCase.penalty = 0.0;
    }
    m_lastPenalty = optCase.penalty;
    m_history.push_back({i, optCase.penalty == 0.0, optCase.total});
    if (searchCase) {
        // The flag and the total must be written before the event is set, because the search
        // thread may read them as soon as it wakes. The total overwrites the first coordinate of
        // the point.
        ex.lastResultValid = resultValid;
        ex.point[0] = optCase.total;
        ex.resultReady.Set();
    }
    NotifyProgress(optCase.state, i, i % 2 == 1);
    ContinueAfterCase();
}

// Decides what follows the end of a case. After a stop request on the network the run ends only
// with its last case: with three running, the first two ends just return and the third calls
// Stop().
void COptCenter::ContinueAfterCase()
{
    if (m_stopRequested) {
        if (!m_network || CountRunningCases() == 0)
            Stop();
        return;
    }
    // Without this return RunNext would find nothing to start and the run would be stopped while
    // other servers are still solving.
    if (m_network && CountRunningCases() > 0) {
        // Ends of the other servers' cases come on their own; a free server takes the next case.
        if (FindNextRunnableCase(0) < 0)
            return;
    }
    if (!RunNext())
        Stop();
}
