#include "studies/CmdParametersLib.h"

#include "foundation/AppFacade.h"
#include "foundation/ArchiveHelpers.h"
#include "foundation/ObjectArrayArchive.h"
#include "foundation/UnitsTable.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>
#include <set>

FX_IMPLEMENT_SERIAL(CCmdParametersLib, CObject, VERSIONABLE_SCHEMA | CCmdParametersLib::kSchema)


CCmdParametersLib::~CCmdParametersLib()
{
    RemoveAll();
}

void CCmdParametersLib::RemoveAll()
{
    TCmdParameterArray released = std::move(m_parameters);
    for (CCmdParameter* parameter : released)
        parameter->Release();
}

void CCmdParametersLib::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCmdParameterArray(ar, m_parameters);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    RemoveAll();
    ReadObjectArray<CCmdParameter>(ar, [&](CCmdParameter* parameter) {
        if (!parameter)
            return; // a null entry holds nothing
        parameter->AddRef();
        m_parameters.Add(parameter);
    });
    CheckLinks(ar);
    if (NeedsQuantityRemap(GetAppFacade().GetUnitsTable())) {
        for (CCmdParameter* parameter : m_parameters)
            parameter->SetQuantity(RemapLoadedQuantity(parameter->GetQuantity()));
    }
}

// Links are plain pointers: one to a parameter that the library does not hold would outlive its
// target. Files written by the program never have them.
void CCmdParametersLib::CheckLinks(CArchive& ar)
{
    std::set<CCmdParameter*> strangers;
    for (const CCmdParameter* parameter : m_parameters) {
        for (const TCmdParameterArray* links : {&parameter->m_dependsOn, &parameter->m_usedBy})
            for (CCmdParameter* target : *links)
                if (IndexOf(target) < 0)
                    strangers.insert(target);
    }
    if (strangers.empty())
        return;
    for (CCmdParameter* parameter : m_parameters) {
        parameter->m_dependsOn.RemoveAll();
        parameter->m_usedBy.RemoveAll();
    }
    // Parameters that only a link delivered have no owner at all.
    for (CCmdParameter* stranger : strangers) {
        stranger->m_dependsOn.RemoveAll();
        stranger->m_usedBy.RemoveAll();
    }
    for (CCmdParameter* stranger : strangers)
        if (stranger->GetRefCount() == 0)
            delete stranger;
    RemoveAll();
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                             QStringLiteral("a parameter is linked with one outside the parameter library"));
}

int32_t CCmdParametersLib::IndexOf(const CCmdParameter* parameter) const
{
    const auto it = std::find(m_parameters.begin(), m_parameters.end(), parameter);
    return it == m_parameters.end() ? -1 : static_cast<int32_t>(it - m_parameters.begin());
}

CCmdParameter* CCmdParametersLib::FindByName(const QString& name) const
{
    for (CCmdParameter* parameter : m_parameters)
        if (parameter->GetParamName() == name)
            return parameter;
    return nullptr;
}

bool CCmdParametersLib::Insert(CCmdParameter* parameter, const CCmdParameter* reference, bool before)
{
    int32_t index = before ? 0 : m_parameters.GetCount();
    if (reference) {
        const int32_t at = IndexOf(reference);
        if (at < 0)
            return false;
        index = before ? at : at + 1;
    }
    parameter->AddRef();
    m_parameters.InsertAt(index, parameter);
    return true;
}

bool CCmdParametersLib::Remove(CCmdParameter* parameter)
{
    const int32_t index = IndexOf(parameter);
    if (index < 0)
        return false;
    m_parameters.RemoveAt(index);
    return true;
}

int32_t RemapLoadedQuantity(int32_t quantity)
{
    static constexpr struct
    {
        int32_t from, to;
    } kMap[] = {{2, 2}, {-1, -1}, {10, 9}, {13, 14}, {17, 20}, {19, 25}, {20, 28}};
    for (const auto& entry : kMap)
        if (entry.from == quantity)
            return entry.to;
    return quantity;
}

bool NeedsQuantityRemap(const CUnitsTable* table)
{
    return table && table->GetVersion() == CUnitsTable::kCurrentVersion && table->HasLoadedVersion() &&
           table->GetLoadedVersion() != table->GetVersion();
}

CArchive& operator>>(CArchive& ar, CCmdParametersLib*& library)
{
    library = ReadObjectOf<CCmdParametersLib>(ar);
    return ar;
}
