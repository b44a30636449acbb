/*
 * Keeps the ordered list of named parameters and reads and writes it. Each entry stands for one
 * reference, taken by Insert or on loading and given back by RemoveAll, while Remove leaves it to
 * the caller. Loading follows a fixed order: the old entries go, the stored ones come in, their
 * links are checked, and quantities are mapped last. A refused archive leaves the library empty
 * and ends in an exception.
 */
#include "studies/CmdParametersLib.h"

#include "document/DocServices.h"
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
    // The entries are moved to a local array first, so a release that leads back to the library
    // does not meet parameters already released.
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
    // This has to wait until the whole list is read: a link may point to a parameter stored
    // further on, which would look like a stranger before then.
    CheckLinks(ar);
    // Without this condition an index already in the current layout would be changed as well, for
    // instance 13 to 14.
    if (NeedsQuantityRemap(ServicesOf(ar.m_pDocument).Units().GetUnitsTable())) {
        for (CCmdParameter* parameter : m_parameters)
            parameter->SetQuantity(RemapLoadedQuantity(parameter->GetQuantity()));
    }
}

namespace {
int32_t Occurrences(const TCmdParameterArray& links, const CCmdParameter* parameter)
{
    return static_cast<int32_t>(std::count(links.begin(), links.end(), parameter));
}
} // namespace

// Links are plain pointers, kept on both sides. One to a parameter that the library does not hold
// would outlive its target, and one stored on one side only would stay behind when its partner
// goes (ClearLinks mends the mirrored side). Files written by the program have neither.
void CCmdParametersLib::CheckLinks(CArchive& ar)
{
    std::set<CCmdParameter*> strangers;
    bool mirrored = true;
    for (const CCmdParameter* parameter : m_parameters) {
        // Counts are compared, not mere presence: a parameter that lists its source twice must be
        // listed twice by that source.
        for (CCmdParameter* target : parameter->m_dependsOn) {
            if (IndexOf(target) < 0)
                strangers.insert(target);
            else if (Occurrences(parameter->m_dependsOn, target) != Occurrences(target->m_usedBy, parameter))
                mirrored = false;
        }
        // The same test from the other end catches a link that stands in m_usedBy alone, which the
        // loop above never meets.
        for (CCmdParameter* target : parameter->m_usedBy) {
            if (IndexOf(target) < 0)
                strangers.insert(target);
            else if (Occurrences(parameter->m_usedBy, target) != Occurrences(target->m_dependsOn, parameter))
                mirrored = false;
        }
    }
    if (!strangers.empty())
        RefuseLinks(ar, strangers, QStringLiteral("a parameter is linked with one outside the parameter library"));
    // The set of strangers is empty here, because RefuseLinks does not return and would already
    // have thrown for them.
    if (!mirrored)
        RefuseLinks(ar, strangers, QStringLiteral("a link between two parameters is stored on one side only"));
    // Dropping comes after both checks, since it relies on every source being in the library and
    // on a matching entry on the other side.
    DropLinksToDependentParameters(ServicesOf(ar.m_pDocument).Log());
}

void CCmdParametersLib::RefuseLinks(CArchive& ar, const std::set<CCmdParameter*>& strangers, const QString& reason)
{
    // All link arrays are emptied before any object goes, so none is left pointing at a deleted
    // parameter.
    for (CCmdParameter* parameter : m_parameters) {
        parameter->m_dependsOn.RemoveAll();
        parameter->m_usedBy.RemoveAll();
    }
    // Parameters that only a link delivered have no owner at all.
    for (CCmdParameter* stranger : strangers) {
        stranger->m_dependsOn.RemoveAll();
        stranger->m_usedBy.RemoveAll();
    }
    // Strangers may be linked with each other, hence the separate pass after their links are
    // emptied. The set names each one once, however many links lead to it, so none is deleted
    // twice; one with a reference belongs to another owner and stays.
    for (CCmdParameter* stranger : strangers)
        if (stranger->GetRefCount() == 0)
            delete stranger;
    RemoveAll();
    AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(), reason);
}

// Only independent parameters give values to others; a link to another kind is dropped on both
// sides, and the name then evaluates as 0.0 until the formula is bound again.
void CCmdParametersLib::DropLinksToDependentParameters(ISessionLog& log)
{
    for (CCmdParameter* user : m_parameters) {
        // Runs backwards so that RemoveAt does not shift entries still to be visited.
        for (int32_t i = user->m_dependsOn.GetCount() - 1; i >= 0; --i) {
            CCmdParameter* source = user->m_dependsOn[i];
            if (source->GetKind() == CCmdParameter::kIndependent)
                continue;
            user->m_dependsOn.RemoveAt(i);
            // Takes out one matching entry per dropped link. If the link is stored twice, the
            // outer loop comes round twice and both sides stay equal.
            for (int32_t j = source->m_usedBy.GetCount() - 1; j >= 0; --j)
                if (source->m_usedBy[j] == user) {
                    source->m_usedBy.RemoveAt(j);
                    break;
                }
            log.AppendLogLine(
                QStringLiteral("The parameter '%1' took its values from '%2', which is not an independent parameter; "
                               "the link was dropped.")
                    .arg(user->GetParamName(), source->GetParamName()));
        }
    }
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
    // In a list of three without a reference parameter, the index is 0 or 3. With the reference at
    // 1, it becomes 1 for before and 2 for after.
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
    // Links are not touched here, so partners go on pointing at the parameter until ClearLinks is
    // called on it.
    m_parameters.RemoveAt(index);
    return true;
}

// Maps in a single step and does not look the result up again: 17 becomes 20 and does not go on to
// 28. An index that is not in the table comes back unchanged.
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
    // A null table, or one with no loaded version, gives false, and the stored indices stay as
    // they were read.
    return table && table->GetVersion() == CUnitsTable::kCurrentVersion && table->HasLoadedVersion() &&
           table->GetLoadedVersion() != table->GetVersion();
}

CArchive& operator>>(CArchive& ar, CCmdParametersLib*& library)
{
    library = ReadObjectOf<CCmdParametersLib>(ar);
    return ar;
}
