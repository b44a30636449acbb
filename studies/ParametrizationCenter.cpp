#include "studies/ParametrizationCenter.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "model/tree/NodeObj.h"
#include "platform/Archive.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CParametrizationCenter, CObject, VERSIONABLE_SCHEMA | CParametrizationCenter::kSchema)

namespace {
// Property changes: a row or part whose node no longer offers its parameter type.
constexpr uint32_t kHintProperties = 0x800;

bool Offers(const CNodeObj* node, int32_t type)
{
    return node->HasParam(type);
}
} // namespace

CParametrizationCenter::CParametrizationCenter() : m_app(&GetAppFacade())
{
    m_app->GetUpdateListeners().Add(this);
}

CParametrizationCenter::~CParametrizationCenter()
{
    m_app->GetUpdateListeners().Remove(this);
}

void CParametrizationCenter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        fx::WriteOwnedList(ar, m_rows);
        fx::WriteOwnedList(ar, m_cases);
        WriteIntArray(ar, m_columnWidths);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ClearAll();
    fx::ReadOwnedList(ar, m_rows);
    fx::ReadOwnedList(ar, m_cases);
    m_columnWidths.RemoveAll();
    ReadIntArray(ar, m_columnWidths);
}

COptCaseInstance* CParametrizationCenter::InsertDefinition(int32_t position)
{
    auto row = std::make_unique<COptCaseInstance>();
    row->SetParameter(fx::MakeRef<CCmdParameter>().Get());
    COptCaseInstance* inserted = row.get();
    if (position < 0 || size_t(position) >= m_rows.size())
        m_rows.push_back(std::move(row));
    else
        m_rows.insert(m_rows.begin() + position, std::move(row));
    return inserted;
}

void CParametrizationCenter::RemoveDefinition(int32_t index)
{
    if (index >= 0 && size_t(index) < m_rows.size())
        m_rows.erase(m_rows.begin() + index);
}

void CParametrizationCenter::RemoveAllDefinitions()
{
    m_rows.clear();
}

void CParametrizationCenter::AddCase(COptCenterCase* optCase)
{
    m_cases.emplace_back(optCase);
}

void CParametrizationCenter::ClearCases()
{
    m_cases.clear();
}

int32_t CParametrizationCenter::CountSelectedCases() const
{
    return int32_t(std::count_if(m_cases.begin(), m_cases.end(),
                                 [](const auto& c) { return c->state == kCaseSelected; }));
}

void CParametrizationCenter::ClearAll()
{
    ClearCases();
    RemoveAllDefinitions();
}

void CParametrizationCenter::OnDocUpdate(const void*, uint32_t hintLow, uint32_t hintHigh, CObject* object)
{
    // Every case is checked, not only the first: parts hold plain node pointers.
    const auto anyPart = [this](const auto& test) {
        return std::any_of(m_cases.begin(), m_cases.end(), [&](const auto& c) {
            return std::any_of(c->caseParts.begin(), c->caseParts.end(), [&](const auto& p) { return test(*p); });
        });
    };
    if ((hintHigh & kHintHighNodeDestroyed) && object) {
        const size_t before = m_rows.size();
        std::erase_if(m_rows, [object](const auto& row) { return static_cast<CObject*>(row->GetObject()) == object; });
        if (m_rows.size() != before ||
            anyPart([object](const COptCenterCasePart& p) { return static_cast<CObject*>(p.object) == object; }))
            ClearCases();
    }
    if (hintLow & kHintProperties) {
        const size_t before = m_rows.size();
        std::erase_if(m_rows, [](const auto& row) {
            return row->GetObject() && !Offers(row->GetObject(), row->GetParamType());
        });
        if (m_rows.size() != before ||
            anyPart([](const COptCenterCasePart& p) { return p.object && !Offers(p.object, p.paramType); }))
            ClearCases();
    }
}

CArchive& operator>>(CArchive& ar, CParametrizationCenter*& study)
{
    study = ReadObjectOf<CParametrizationCenter>(ar);
    return ar;
}
