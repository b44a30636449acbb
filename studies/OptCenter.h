// The document's optimisation study: the definition rows (case definitions, objective functions,
// constraints), the study settings, the case map with its results, and the best case found.
// Running the study is not kept here.
#pragma once

#include "foundation/UpdateListener.h"
#include "platform/RuntimeClass.h"
#include "studies/OptCaseInstance.h"
#include "studies/OptCenterCase.h"

#include <cfloat>
#include <cstdint>

class CAppFacade;

class COptCenter : public CObject, public IUpdateListener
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

    // Loading empties the study first (ClearAll).
    void Serialize(CArchive& ar) override;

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
};

CArchive& operator>>(CArchive& ar, COptCenter*& study);
