#include "studies/OptCenter.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/tree/NodeObj.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(COptCenter, CObject, VERSIONABLE_SCHEMA | COptCenter::kSchema)

namespace {

template <class T>
T* InsertRow(fx::TOwnedList<T>& rows, int32_t position, std::unique_ptr<T> row)
{
    T* inserted = row.get();
    if (position < 0 || size_t(position) >= rows.size())
        rows.push_back(std::move(row));
    else
        rows.insert(rows.begin() + position, std::move(row));
    return inserted;
}

template <class T>
void RemoveRow(fx::TOwnedList<T>& rows, int32_t index)
{
    if (index >= 0 && size_t(index) < rows.size())
        rows.erase(rows.begin() + index);
}

template <class T>
bool RemoveRowsOf(fx::TOwnedList<T>& rows, const CObject* node)
{
    const size_t before = rows.size();
    std::erase_if(rows, [node](const std::unique_ptr<T>& row) {
        return static_cast<const CObject*>(row->GetObject()) == node;
    });
    return rows.size() != before;
}

template <class T>
bool AnyPartOf(const fx::TOwnedList<T>& parts, const CObject* node)
{
    return std::any_of(parts.begin(), parts.end(),
                       [node](const std::unique_ptr<T>& part) { return static_cast<const CObject*>(part->object) == node; });
}

} // namespace

COptCenter::COptCenter() : m_app(&GetAppFacade())
{
    m_app->GetUpdateListeners().Add(this);
}

COptCenter::~COptCenter()
{
    m_app->GetUpdateListeners().Remove(this);
}

void COptCenter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteOwnedList(ar, m_caseDefs);
        fx::WriteOwnedList(ar, m_objFuncs);
        ar << m_mapStale << m_details;
        fx::WriteOwnedList(ar, m_cases);
        fx::WriteOwnedList(ar, m_constraints);
        ar << m_bestCase << m_bestObjective << m_bestPenalty << m_method;
        ar << m_fixCloseLines << m_unconvergedPrecision;
        ar << m_casesPerParameter << m_searchPrecision;
        return;
    }
    const uint32_t schema = CheckArchiveSchema(ar, kSchema);
    ClearAll();
    fx::ReadOwnedList(ar, m_caseDefs);
    fx::ReadOwnedList(ar, m_objFuncs);
    ar >> m_mapStale >> m_details;
    if (schema >= 1)
        fx::ReadOwnedList(ar, m_cases);
    m_method = kParametricStudy;
    if (schema >= 2) {
        fx::ReadOwnedList(ar, m_constraints);
        ar >> m_bestCase >> m_bestObjective >> m_bestPenalty >> m_method;
    }
    m_fixCloseLines = 1;
    m_unconvergedPrecision = 0.01;
    if (schema >= 3)
        ar >> m_fixCloseLines >> m_unconvergedPrecision;
    m_casesPerParameter = 5;
    if (schema >= 4) {
        if (schema <= 5) {
            int32_t dropped = 0;
            ar >> dropped;
        }
        ar >> m_casesPerParameter;
    }
    m_searchPrecision = 0.01;
    if (schema >= 5)
        ar >> m_searchPrecision;
}

COptCaseInstance* COptCenter::InsertCaseInstance(int32_t position, const COptCaseInstance* model)
{
    auto row = std::make_unique<COptCaseInstance>();
    if (model && position != -1) {
        row->SetParameter(model->GetParameter());
        row->SetParamType(model->GetParamType());
    }
    m_mapStale = 1;
    return InsertRow(m_caseDefs, position, std::move(row));
}

CObjFuncInstance* COptCenter::InsertObjFuncInstance(int32_t position, const CObjFuncInstance* model)
{
    auto row = std::make_unique<CObjFuncInstance>();
    if (model && position != -1)
        row->SetKind(model->GetKind());
    m_mapStale = 1;
    return InsertRow(m_objFuncs, position, std::move(row));
}

CConstraintInstance* COptCenter::InsertConstraintInstance(int32_t position, const CConstraintInstance* model)
{
    auto row = std::make_unique<CConstraintInstance>();
    if (model && position != -1)
        row->SetKind(model->GetKind());
    m_mapStale = 1;
    return InsertRow(m_constraints, position, std::move(row));
}

void COptCenter::RemoveCaseInstance(int32_t index)
{
    RemoveRow(m_caseDefs, index);
    m_mapStale = 1;
}

void COptCenter::RemoveObjFuncInstance(int32_t index)
{
    RemoveRow(m_objFuncs, index);
    m_mapStale = 1;
}

void COptCenter::RemoveConstraintInstance(int32_t index)
{
    RemoveRow(m_constraints, index);
    m_mapStale = 1;
}

void COptCenter::RemoveAllCaseInstances()
{
    m_caseDefs.clear();
    m_mapStale = 1;
}

void COptCenter::RemoveAllObjFuncInstances()
{
    m_objFuncs.clear();
    m_mapStale = 1;
}

void COptCenter::RemoveAllConstraintInstances()
{
    m_constraints.clear();
    m_mapStale = 1;
}

void COptCenter::AddCase(COptCenterCase* optCase)
{
    m_cases.emplace_back(optCase);
}

void COptCenter::ClearCases()
{
    m_cases.clear();
    m_mapStale = 0;
}

void COptCenter::ClearAll()
{
    RemoveAllCaseInstances();
    RemoveAllObjFuncInstances();
    RemoveAllConstraintInstances();
    ClearCases();
    ResetBestCase();
}

void COptCenter::SetBestCase(int32_t index, double objective, double penalty)
{
    m_bestCase = index;
    m_bestObjective = objective;
    m_bestPenalty = penalty;
}

void COptCenter::OnDocUpdate(const void*, uint32_t, uint32_t hintHigh, CObject* object)
{
    if (!(hintHigh & kHintHighNodeDestroyed) || !object)
        return;
    bool removed = RemoveRowsOf(m_caseDefs, object);
    removed = RemoveRowsOf(m_objFuncs, object) || removed;
    removed = RemoveRowsOf(m_constraints, object) || removed;
    // Parts keep pointers too: a part of a row removed earlier must not outlive its node.
    const bool inCases = std::any_of(m_cases.begin(), m_cases.end(), [object](const auto& c) {
        return AnyPartOf(c->caseParts, object) || AnyPartOf(c->funcParts, object) ||
               AnyPartOf(c->constraintParts, object);
    });
    if (removed || inCases) {
        const int32_t stale = m_mapStale;
        ClearCases();
        m_mapStale = stale;
    }
}

CArchive& operator>>(CArchive& ar, COptCenter*& study)
{
    study = ReadObjectOf<COptCenter>(ar);
    return ar;
}
