/*
 * Keeps an ordered list of raw record pointers that it owns, taking records in and handing them
 * out as unique_ptr. Insertions funnel through InsertAt, and searches for a given record go
 * through IndexOf, whose -1 the callers turn into a fallback position, a refusal or null. Records
 * are matched by address, not by name; the name checker only reads the list.
 */
#include "model/materials/MaterialsContainer.h"

#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"

#include <algorithm>

FX_IMPLEMENT_SERIAL(CMaterialsContainer, CObject, CMaterialsContainer::kSchema)

CMaterialsContainer::~CMaterialsContainer()
{
    RemoveAll();
}

int32_t CMaterialsContainer::Add(std::unique_ptr<CMaterialObj> material)
{
    return InsertAt(m_materials.GetCount(), std::move(material));
}

int32_t CMaterialsContainer::InsertAt(int32_t index, std::unique_ptr<CMaterialObj> material)
{
    if (!material)
        return -1;
    // With three records, index 7 becomes 3 and appends, while -2 becomes 0.
    index = std::clamp(index, 0, m_materials.GetCount());
    m_materials.InsertAt(index, material.get());
    material.release(); // the array owns it now; InsertAt threw before this when memory ran out
    return index;
}

int32_t CMaterialsContainer::InsertNear(std::unique_ptr<CMaterialObj> material, const CMaterialObj* reference,
                                        bool before)
{
    const int32_t at = reference ? IndexOf(reference) : -1;
    if (at < 0)
        return InsertAt(before ? 0 : m_materials.GetCount(), std::move(material));
    // For a reference at 2, before inserts at 2 and pushes the reference to 3; otherwise the new
    // record lands at 3.
    return InsertAt(before ? at : at + 1, std::move(material));
}

int32_t CMaterialsContainer::IndexOf(const CMaterialObj* material) const
{
    if (!material)
        return -1;
    for (int32_t i = 0; i < m_materials.GetCount(); ++i)
        if (m_materials[i] == material)
            return i;
    return -1;
}

bool CMaterialsContainer::Remove(const CMaterialObj* material)
{
    // A missing record yields -1, which RemoveAt refuses, so no separate check is needed.
    return RemoveAt(IndexOf(material));
}

std::unique_ptr<CMaterialObj> CMaterialsContainer::Detach(const CMaterialObj* material)
{
    const int32_t index = IndexOf(material);
    if (index < 0)
        return nullptr;
    std::unique_ptr<CMaterialObj> taken(m_materials[index]);
    m_materials.RemoveAt(index);
    return taken;
}

bool CMaterialsContainer::RemoveAt(int32_t index)
{
    if (index < 0 || index >= m_materials.GetCount())
        return false;
    // The pointer is fetched first because removing the slot loses it.
    CMaterialObj* material = m_materials[index];
    m_materials.RemoveAt(index);
    delete material;
    return true;
}

void CMaterialsContainer::RemoveAll()
{
    for (CMaterialObj* material : m_materials)
        delete material;
    m_materials.RemoveAll();
}

CMaterialObj* CMaterialsContainer::FindNearest(const CMaterialObj* probe, uint32_t ignoreMask,
                                               double* distance) const
{
    if (!probe)
        return nullptr;
    CMaterialObj* nearest = nullptr;
    // Starting at DBL_MAX with a strict comparison means records that are not comparable are never
    // chosen, and on a tie the earlier one stays.
    double best = DBL_MAX;
    for (CMaterialObj* material : m_materials) {
        const double d = material->Distance(probe, ignoreMask);
        if (d < best) {
            best = d;
            nearest = material;
        }
    }
    if (nearest && distance)
        *distance = best;
    return nearest;
}

void CMaterialsContainer::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_materials.GetCount();
        for (const CMaterialObj* material : m_materials)
            ar.WriteObject(material);
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, 2); // every record is at least a two-byte tag
    // The reservation is capped so that a huge count in a file cannot demand the memory up front;
    // the array still grows past the cap as records arrive.
    m_materials.Reserve(std::min<int32_t>(m_materials.GetCount() + count, CArchive::kReserveCap));
    for (int32_t i = 0; i < count; ++i) {
        CMaterialObj* material = ReadObjectOf<CMaterialObj>(ar);
        if (!material)
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("a materials list holds an empty record"));
        // A back reference to a record of this list would make two owners of one record.
        if (IndexOf(material) >= 0)
            AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                     QStringLiteral("a materials list holds the same record twice"));
        // Records are added one at a time, so those read before an exception remain in the list,
        // owned by it.
        Add(std::unique_ptr<CMaterialObj>(material));
    }
}

bool CMaterialNameChecker::IsNameValid(const QString& name) const
{
    return !name.isEmpty();
}

bool CMaterialNameChecker::IsNameAcceptable(const QString& name) const
{
    if (!m_container)
        return true;
    for (int32_t i = 0; i < m_container->GetCount(); ++i) {
        const CMaterialObj* material = m_container->GetAt(i);
        // Skipping the excluded record lets a material being renamed keep its present name.
        if (material != m_exclude && material->GetName() == name)
            return false;
    }
    return true;
}
